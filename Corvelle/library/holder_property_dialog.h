// The holder editor: the holder's descriptive fields in the editors' property grid, its
// segments in a list with their commands, and a preview of the revolved holder.
#pragma once

#include "Corvelle/library/record_editor_dialog.h"
#include "Corvelle/store/holder_form.h"

#include <string>

class wxListEvent;

namespace qorm::mfc {
class CxListCtrl;
}  // namespace qorm::mfc

namespace Corvelle {

// Build it on the stack with the edit mode (0 new holder), set the holder of an existing one,
// DoModal, and read the holder after wxID_OK. A holder whose ID changed was registered as a
// new holder ("新規ホルダーとして登録"): the caller inserts it instead of updating.
class CHolderPropertyDialog : public RecordEditorDialog {
 public:
  // Window ids of the segment button and the list popup's commands (template numbers less
  // 40000).
  static constexpr int kAddSegmentId = 61021 - 40000;
  static constexpr int kSegmentUpCommand = 60031 - 40000;
  static constexpr int kSegmentDownCommand = 60033 - 40000;
  static constexpr int kDeleteSegmentCommand = 60035 - 40000;
  static constexpr int kSegmentPropertiesCommand = 60037 - 40000;
  static constexpr int kSegmentToFirstCommand = 60038 - 40000;
  static constexpr int kSegmentToLastCommand = 60039 - 40000;
  static constexpr int kInsertSegmentCommand = 60041 - 40000;

  explicit CHolderPropertyDialog(int editMode, wxWindow* parent = nullptr);
  ~CHolderPropertyDialog() override;

  void SetHolder(const qorm::cnc::Holder& holder) { form_.record = holder; }
  const qorm::cnc::Holder& GetHolder() const { return form_.record; }

  // wxID_OK with a holder of at least one segment, or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
  void AssignNewId() override;
  void RestoreId() override;
  void RefreshPreview() override;

 private:
  int SelectedSegment() const;
  void FillSegmentList();
  void ReadGrid();
  // The end of every segment command: list filled, `select` selected (none for -1), grid
  // read, preview rebuilt. The modified flag stays as it is.
  void AfterSegmentCommand(int select);
  void EditSegment(qorm::cnc::editor::SegmentEdit edit);
  void RunSegmentCommand(int commandId);
  void OnSegmentPopup(wxListEvent& event);

  qorm::cnc::editor::HolderForm form_;
  std::wstring previous_id_;  // the ID before a register-as-new
  qorm::mfc::CxListCtrl* list_ = nullptr;
};

}  // namespace Corvelle
