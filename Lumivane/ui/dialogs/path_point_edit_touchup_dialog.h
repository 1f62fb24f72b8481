// The point detail dialog (template 335): one point's or several points' values as texts,
// with spin buttons, angle sliders and a live preview of the tool pose in the view.
#pragma once

#include "Lumivane/edit/point_detail_values.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

class wxSlider;
class wxSpinEvent;

namespace lumivane {

class PathPointEditor;

class CPathPointEditTouchupDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 335;
  static constexpr int kCoordinateGroupId = 1120, kAngleGroupId = 1119, kTypeGroupId = 1085;
  static constexpr int kCoordinateHeadingId = 1102, kAngleHeadingId = 1104, kTypeHeadingId = 1103;
  static constexpr int kXId = 1028, kYId = 1029, kZId = 1009;
  static constexpr int kXSpinId = 1113, kYSpinId = 1114, kZSpinId = 1115;
  static constexpr int kFeedLabelId = 1121, kFeedId = 1037, kCommentId = 1081, kVariableId = 1161,
                       kVariableButtonId = 1125;
  static constexpr int kIId = 1030, kJId = 1031, kKId = 1032;
  static constexpr int kISpinId = 1116, kJSpinId = 1117, kKSpinId = 1118;
  static constexpr int kISliderId = 1033, kJSliderId = 1034, kKSliderId = 1035;
  static constexpr int kIZeroId = 1038, kJZeroId = 1039, kKZeroId = 1040;
  static constexpr int kJointId = 1036, kLinearId = 1004, kC1Id = 1082, kC2Id = 1083, kC3Id = 1084;
  static constexpr int kInfoId = 1041;

  // `editor` receives the previews (hint 16); may be null.
  CPathPointEditTouchupDialog(wxWindow* parent, const PathPointEditor* editor);

  // Set before DoModal; after OK the texts and the type as the user left them.
  PointDetailValues values;

  // wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;

 private:
  void Build();
  void Fill();
  // Reads the edits, sends the preview the values ask for and moves the sliders.
  void Preview();
  void ReadControls(PointDetailValues& into) const;
  void OnSpin(wxSpinEvent& event, int editId, bool up, bool angle);
  void EditVariables();
  wxSlider* Slider(int id) const;

  const PathPointEditor* editor_;
  bool filling_ = false;
};

}  // namespace lumivane
