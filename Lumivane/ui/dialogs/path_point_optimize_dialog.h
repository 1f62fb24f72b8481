// The optimise dialog (template 341): which phases run and within which tolerances.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Lumivane/edit/optimise_dialog_values.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointOptimizeDialog : public baseDialog {
 public:
  static constexpr int kHeadingId = 1102;
  static constexpr int kEnableXYId = 1051;
  static constexpr int kEnableZId = 1052;
  static constexpr int kEnableXYZId = 1053;
  static constexpr int kToleranceXYZId = 1049;
  static constexpr int kToleranceIJKId = 1050;
  static constexpr int kToleranceFeedId = 1009;
  static constexpr int kArcGroupId = 1122;
  static constexpr int kEnableArcId = 1104;
  static constexpr int kToleranceArcId = 1081;
  static constexpr int kToleranceArcIJKId = 1055;
  static constexpr int kArcBreakNoneId = 1131;
  static constexpr int kArcBreak180Id = 1004;
  static constexpr int kArcBreak90Id = 1005;
  static constexpr int kEnable3DArcId = 1126;
  static constexpr int kResetId = 1054;
  static constexpr int kFooterId = 1155;

  explicit CPathPointOptimizeDialog(wxWindow* parent);
  ~CPathPointOptimizeDialog() override;

  // Set before DoModal: 1 optimises the point editor's selected section.
  int sectionMode = 0;
  // The eleven settings: read from the profile when shown, taken from the controls on OK,
  // reset by "初期化", EnableArc also by its check box; stored when the dialog ends, also
  // after Cancel.
  OptimizeDialogValues values;
  // The caution before arcs are fitted: true for Yes. Shows the task dialog unless replaced.
  std::function<bool()> askArcCaution;

  // Builds the dialog, reads the stored values and runs it: wxID_OK or wxID_CANCEL.
  int DoModal();

  void EndModal(int code) override;
  bool Destroy() override;

 protected:
  void OnOK() override;

 private:
  void Build();
  void FillControls();
  void EnableArcGroup(bool enable);
  void StoreOnce();

  bool stored_ = false;
};

// Runs the optimise dialog over `parent`; the settings after OK, nothing after Cancel.
std::optional<OptimizeSettings> AskOptimizeSettings(wxWindow* parent, bool section);

}  // namespace lumivane
