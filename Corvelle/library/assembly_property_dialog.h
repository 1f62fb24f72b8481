// The assembly editor: the picked tool as one line, the holder stack in a list, the assembly's
// fields in the editors' property grid and a preview of the tool with its holders above it.
#pragma once

#include <string>

#include "Corvelle/library/record_editor_dialog.h"
#include "Corvelle/store/assembly_form.h"

class wxListEvent;
class wxStaticText;

namespace qorm::mfc {
class CxListCtrl;
}  // namespace qorm::mfc

namespace Corvelle {

// Build it on the stack with the edit mode (0 new assembly), set the library path the pickers
// open and the assembly of an existing one, DoModal, and read the assembly after wxID_OK. An
// assembly whose ID changed was registered as a new one ("新規アセンブリとして登録").
class CAssemblyPropertyDialog : public RecordEditorDialog {
 public:
  // Window ids of the controls and the list popup's commands (template numbers less 40000).
  static constexpr int kSelectToolId = 61006 - 40000;
  static constexpr int kAddHolderId = 61009 - 40000;
  static constexpr int kToolLineId = 60144 - 40000;
  static constexpr int kDeleteHolderCommand = 60045 - 40000;
  static constexpr int kChangeHolderCommand = 60047 - 40000;
  static constexpr int kInsertHolderCommand = 60049 - 40000;
  static constexpr int kHolderUpCommand = 60051 - 40000;
  static constexpr int kHolderDownCommand = 60053 - 40000;

  explicit CAssemblyPropertyDialog(int editMode, wxWindow* parent = nullptr);
  ~CAssemblyPropertyDialog() override;

  void SetLibraryPath(const std::wstring& path) { library_path_ = path; }
  void SetAssembly(const qorm::cnc::Assembly& assembly) { form_.record = assembly; }
  const qorm::cnc::Assembly& GetAssembly() const { return form_.record; }

  // wxID_OK with an acceptable assembly, or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
  void AssignNewId() override;
  void RestoreId() override;
  void RefreshPreview() override;
  void OnShapeRowChanged() override;

 private:
  int SelectedHolder() const;
  void FillHolderList();
  void ReadGrid();
  void SelectTool();
  // Runs the holder picker for the add button (0) or the insert or change command.
  void PickHolder(int commandId);
  void RunHolderCommand(int commandId);
  void OnHolderPopup(wxListEvent& event);

  qorm::cnc::editor::AssemblyForm form_;
  std::wstring previous_id_;  // the ID before a register-as-new
  std::wstring library_path_;
  wxStaticText* tool_line_ = nullptr;
  qorm::mfc::CxListCtrl* list_ = nullptr;
};

}  // namespace Corvelle
