// The browser's record actions: add, edit and delete through the editors and the store.
#include <optional>
#include <vector>

#include "Corvelle/library/brevnik_find_dialog.h"
#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/library/record_editors.h"
#include "Corvelle/store/browse_tree.h"
#include "Corvelle/store/record_actions.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/opengl/opengl_helper.h"

namespace Corvelle {

namespace browser = qorm::cnc::browser;

namespace {

// Runs the editor of the mode on `record`; false without an editor or after Cancel.
bool RunEditor(wxWindow* parent, qorm::cnc::Tool& record, int editMode, const std::wstring&) {
  // An editor that was never registered counts as Cancel, so nothing is saved. EditAndSave picks
  // among the three overloads by record type.
  const ToolEditorFn run = Editors().tool;
  return run != nullptr && run(parent, record, editMode);
}
bool RunEditor(wxWindow* parent, qorm::cnc::Holder& record, int editMode, const std::wstring&) {
  const HolderEditorFn run = Editors().holder;
  return run != nullptr && run(parent, record, editMode);
}
bool RunEditor(wxWindow* parent, qorm::cnc::Assembly& record, int editMode,
               const std::wstring& libraryPath) {
  const AssemblyEditorFn run = Editors().assembly;
  return run != nullptr && run(parent, record, editMode, libraryPath);
}

// Runs the editor on `record` (given id `givenId`, empty for a new record) and saves what it
// returns; the saved record's id, or nothing after Cancel or a failed save (warned).
template <class Record>
std::optional<std::wstring> EditAndSave(wxWindow* parent, qorm::cnc::Corvelle& store, int mode,
                                        Record record, const std::wstring& givenId,
                                        const std::wstring& libraryPath) {
  const int editMode = givenId.empty() ? 0 : 1;
  // The editor works on this function's own copy, so Cancel or a failed save leaves the caller's
  // record as it was.
  if (!RunEditor(parent, record, editMode, libraryPath)) return std::nullopt;
  const browser::SaveResult saved = browser::SaveRecord(store, record, givenId);
  if (saved.status != 0) {
    qorm::mfc::ShowWarningMessage(browser::SaveFailureText(mode, saved.inserted), parent);
    return std::nullopt;
  }
  // The editor may have changed the id, so the record's present one is returned and not `givenId`.
  return record.ID;
}

}  // namespace

// Starts from an empty record of the current mode; after Cancel or a failed save the list is not
// reloaded.
void BrowserWindow::AddRecord() {
  const int mode = dialog_.mode_;
  std::optional<std::wstring> id;
  {
    // An editor may draw in a context of its own. The saver's block ends before the refill, which
    // draws in the browser's preview again.
    const qorm::opengl::OpenGLContextSaver saver(&preview_->helper);
    switch (mode) {
      case browser::kToolMode:
        id = EditAndSave(&dialog_, store_, mode, qorm::cnc::Tool(), L"", dialog_.library_path_);
        break;
      case browser::kHolderMode:
        id = EditAndSave(&dialog_, store_, mode, qorm::cnc::Holder(), L"", dialog_.library_path_);
        break;
      case browser::kAssemblyMode:
        id = EditAndSave(&dialog_, store_, mode, qorm::cnc::Assembly(), L"",
                         dialog_.library_path_);
        break;
      default:
        break;
    }
  }
  if (id) RefillAndSelect(*id);
}

void BrowserWindow::ImportOnline() {
  if (!OnlineImportAllowed()) return;
  qorm::cnc::Tool tool;
  {
    const qorm::opengl::OpenGLContextSaver saver(&preview_->helper);
    CBrevnikFindDialog find;
    if (find.DoModal() != wxID_OK) return;
    // Copied out because the find dialog ends with this block.
    tool = find.result_tool;
  }
  // Tool mode, also when it is current: the tree and list start again from the root.
  SaveLayout();
  // Passing true would return at once if tool mode were already current. False also skips saving
  // the layout, which is why it is saved above, while the old mode still decides the key.
  ChangeMode(browser::kToolMode, false);
  // If the insert fails, the browser stays in tool mode.
  if (store_.InsertTool(tool) != 0) {
    qorm::mfc::ShowWarningMessage(kOnlineInsertFailedText, &dialog_);
    return;
  }
  RefillAndSelect(tool.ID);
}

// Goes from the row to the record through the item data, as sorting separates the two. The id
// passed on refers into records_, which stays unchanged until the refill at the end.
void BrowserWindow::EditRecord() {
  const int row = list_->GetSelectedIndex();
  if (row < 0) return;
  current_ = row;
  const int mode = dialog_.mode_;
  const int index = browser::RecordOfItem(records_, mode, list_->GetItemData(row));
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  std::optional<std::wstring> id;
  {
    const qorm::opengl::OpenGLContextSaver saver(&preview_->helper);
    switch (mode) {
      case browser::kToolMode:
        id = EditAndSave(&dialog_, store_, mode, records_.tools[i], records_.tools[i].ID,
                         dialog_.library_path_);
        break;
      case browser::kHolderMode:
        id = EditAndSave(&dialog_, store_, mode, records_.holders[i], records_.holders[i].ID,
                         dialog_.library_path_);
        break;
      case browser::kAssemblyMode:
        id = EditAndSave(&dialog_, store_, mode, records_.assemblies[i],
                         records_.assemblies[i].ID, dialog_.library_path_);
        break;
      default:
        break;
    }
  }
  if (id) RefillAndSelect(*id);
}

// Turns the selected rows into record ids before anything is deleted, because the refill gives
// rows and indices a new meaning.
void BrowserWindow::DeleteSelectedRecords() {
  std::vector<int> rows;
  list_->GetSelectedIndices(rows);
  std::vector<std::intptr_t> items;
  for (const int row : rows) items.push_back(list_->GetItemData(row));
  if (items.empty()) return;
  if (qorm::mfc::AskYesNo(L"選択されている項目を削除します。\nよろしいですか？", &dialog_) !=
      qorm::mfc::IDYES)
    return;
  const int mode = dialog_.mode_;
  // Failures are not reported: the list filled again shows what remains.
  browser::DeleteRecords(store_, mode, browser::RecordIdsOfItems(records_, mode, items));
  list_->ClearSelection();
  // Without a current row the grid shows a blank record and the preview stays empty.
  current_ = -1;
  FillList();
  FillGrid();
  FillPreview();
}

// The order matters: FillList loads records_ anew, and only then can the id be found and its row
// selected, which sets current_ for the grid and preview. If the shown category does not contain
// the record, no row is selected and both are blank.
void BrowserWindow::RefillAndSelect(const std::wstring& id) {
  preview_->MakeCurrent();
  current_ = -1;
  FillList();
  const int record = records_.IndexOf(dialog_.mode_, id);
  if (record >= 0) SelectRow(list_->FindItemByData(record));
  FillGrid();
  FillPreview();
}

}  // namespace Corvelle
