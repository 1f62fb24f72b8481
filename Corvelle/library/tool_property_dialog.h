// The tool editor: one cutting tool of the library in a type list, a grid of its dimensions
// by type, the picture of the type's dimensions, the maker's description and a 3D preview.
#pragma once

#include "Corvelle/library/record_editor_dialog.h"
#include "Corvelle/store/tool_form.h"

class wxChoice;
class wxStaticText;

namespace Corvelle {

// Build it on the stack with the edit mode (0 new tool), set the record of an existing tool,
// DoModal, and read the record after wxID_OK. A record whose ID changed was registered as a
// new tool ("新規工具として登録"): the caller inserts it instead of updating.
class CToolPropertyDialog : public RecordEditorDialog {
 public:
  explicit CToolPropertyDialog(int editMode, wxWindow* parent = nullptr);
  ~CToolPropertyDialog() override;

  void SetTool(const qorm::cnc::Tool& tool) { form_.tool = tool; }
  const qorm::cnc::Tool& GetTool() const { return form_.tool; }

  // wxID_OK with a valid record, or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
  void AssignNewId() override;
  void RestoreId() override;
  void OnShapeRowChanged() override;
  void RefreshPreview() override;

 private:
  void RebuildGrid();
  void ReadGrid();
  void OnSelchangeToolType(wxCommandEvent& event);

  qorm::cnc::editor::ToolForm form_;
  wxChoice* type_combo_ = nullptr;
  wxStaticText* maker_comment_ = nullptr;
  std::wstring previous_id_;  // the ID before register-as-new
};

}  // namespace Corvelle
