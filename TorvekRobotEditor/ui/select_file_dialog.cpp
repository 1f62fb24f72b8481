/*
 * Builds the file list dialog and keeps its list control in step with m_selection, which holds the
 * real data. Adding and removing change m_selection first and then rebuild the rows through Fill,
 * so a row's index is also its file's index in the selection. The buttons, the pop-up menu and the
 * list's keys lead to the same few methods. m_lastFolder is read at construction, moves with each
 * add that names a folder, and is written back when the dialog ends.
 */
#include "TorvekRobotEditor/ui/select_file_dialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <memory>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/select_folder_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace robot_editor {

namespace {
constexpr wchar_t kCurrentPath[] = L"CurrentPath";
constexpr int kListColorScheme = 103;
// The pop-up menu's items stand for 32829 and 32827 (menu ids stop at 32767).
constexpr int kMenuRemove = 21101;
constexpr int kMenuSelectAll = 21102;
}  // namespace

CSelectFileDialog::CSelectFileDialog(wxWindow* parent)
    : CSelectFileDialog(346u, L"ファイル選択", L"次へ", parent) {}

CSelectFileDialog::CSelectFileDialog(unsigned templateId, const wchar_t* caption,
                                     const wchar_t* okLabel, wxWindow* parent)
    : baseDialog(templateId, parent),
      m_keyState([](int key) { return wxGetKeyState(static_cast<wxKeyCode>(key)); }) {
  // The window has to exist before the controls below are made as its children.
  Create(caption);
  SetDialogIcon(LoadEditorBitmap(IDR_MAINFRAME, wxSize(32, 32)));
  m_lastFolder = qorm::filesystem::Path(ReadDialogString(kCurrentPath));

  auto* column = new wxBoxSizer(wxVERTICAL);
  m_hint = new wxStaticText(this, IDC_SELECT_FILE_HINT, L"");
  column->Add(m_hint, 0, wxALL | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, IDC_SELECT_FILE_ADD, L"ファイルを追加...");
  add->SetToolTip(L"対象ファイルを追加");
  auto* addFolder = new wxButton(this, IDC_SELECT_FILE_ADD_FOLDER, L"フォルダーを追加...");
  addFolder->SetToolTip(L"選択されたフォルダー内に含まれるすべてのファイルを追加(サブフォルダ内も含みます)");
  auto* remove = new wxButton(this, IDC_SELECT_FILE_REMOVE, L"選択ファイルを除外");
  remove->SetToolTip(L"選択ファイルを除外");
  for (wxButton* button : {add, addFolder, remove}) buttons->Add(button, 0, wxRIGHT, 6);
  column->Add(buttons, 0, wxLEFT | wxRIGHT, 8);

  m_list = new qorm::mfc::CxListCtrl(this, IDC_SELECT_FILE_LIST, wxDefaultPosition,
                                     wxSize(560, 280));
  m_list->SetColorScheme(kListColorScheme);
  m_list->AddColumn(L"ファイル名", wxLIST_FORMAT_LEFT, 160);
  m_list->AddColumn(L"パス", wxLIST_FORMAT_LEFT, 360);
  auto menu = std::make_unique<wxMenu>();
  // The part after the tab is shown as the shortcut; the keys themselves are handled by the list's
  // key handler below.
  menu->Append(kMenuRemove, L"除外\tDEL");
  menu->Append(kMenuSelectAll, L"すべて選択\tCtrl+A");
  m_list->SetContextMenu(std::move(menu));
  column->Add(m_list, 1, wxALL | wxEXPAND, 8);
  m_count = new wxStaticText(this, IDC_SELECT_FILE_COUNT, L"");
  column->Add(m_count, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  AddOkCancel(this, column, okLabel);
  SetSizerAndFit(column);

  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddFiles(); });
  addFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddFolder(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
  // Bound on the dialog, not on the list: menu commands are command events and travel up from the
  // list to its parent.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { RemoveSelected(); }, kMenuRemove);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_list->SelectAll(); }, kMenuSelectAll);
  // Removal is offered with a row selected, selecting all as soon as the list has a row.
  Bind(wxEVT_UPDATE_UI,
       [this](wxUpdateUIEvent& event) { event.Enable(m_list->GetSelectedIndex() >= 0); },
       kMenuRemove);
  Bind(wxEVT_UPDATE_UI,
       [this](wxUpdateUIEvent& event) { event.Enable(m_list->GetItemCount() > 0); },
       kMenuSelectAll);
  // Key-down codes for letters are upper case whatever Shift does, so comparing with 'A' is
  // enough.
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
      RemoveSelected();
    } else if (event.GetKeyCode() == 'A' && event.ControlDown()) {
      m_list->SelectAll();
    } else {
      // Passes other keys on to the control; without this the arrow keys would no longer move
      // through the list.
      event.Skip();
    }
  });
  // The selection is still empty here, so this just puts the count text for no files in place.
  Fill();
}

void CSelectFileDialog::SetHint(const std::wstring& hint) { m_hint->SetLabel(hint); }

// Rebuilds the whole list from m_selection in its order; callers change the selection first. The
// default of -1 leaves no row selected.
void CSelectFileDialog::Fill(int selectRow) {
  m_count->SetLabel(L"");
  // Holds back repainting until the function returns, so a long list is drawn once and not row by
  // row.
  wxWindowUpdateLocker freeze(m_list);
  m_list->DeleteAllItems();
  for (const qorm::filesystem::Path& path : m_selection.GetFiles()) {
    const int row = m_list->InsertItem(m_list->GetItemCount(), path.GetFileName());
    m_list->SetItemText(row, 1, path.GetParentPath().GetText());
  }
  // The index may lie past the end after a removal: 3 in a list now holding rows 0 to 2 selects
  // nothing.
  if (selectRow >= 0 && selectRow < m_list->GetItemCount()) {
    m_list->SelectItem(selectRow);
    m_list->EnsureVisible(selectRow);
  }
  // The widths follow the contents, so this has to wait until the rows are in.
  m_list->AutoSizeColumn(0);
  m_list->AutoSizeColumn(1);
  m_count->SetLabel(m_selection.CountText());
}

// The selection polls the callback while it adds. Fill runs even after Esc ended the add early, so
// the list shows whatever was taken up to then. An empty `paths` leaves the last folder as it was.
void CSelectFileDialog::AddFiles(const std::vector<qorm::filesystem::Path>& paths) {
  m_selection.Add(paths, [this] { return m_keyState(WXK_ESCAPE); });
  Fill();
  if (!paths.empty()) m_lastFolder = paths.front().GetParentPath();
}

// The inner block ends the busy cursor before the list is rebuilt. The folder becomes the last
// folder even when no file in it was added.
void CSelectFileDialog::AddFolder(const qorm::filesystem::Path& folder) {
  {
    wxBusyCursor wait;
    m_selection.AddFolder(folder, [this] { return m_keyState(WXK_ESCAPE); }, m_folderExtension);
  }
  Fill();
  m_lastFolder = folder;
}

// The selected rows can go to m_selection as they are because Fill inserts in the selection's
// order. Its result is the row to select next.
void CSelectFileDialog::RemoveSelected() {
  std::vector<int> rows;
  m_list->GetSelectedIndices(rows);
  if (rows.empty()) return;
  Fill(m_selection.Remove(rows));
}

void CSelectFileDialog::OnAddFiles() {
  qorm::mfc::CxSelectFileDialog dialog(true, {}, {}, this);
  dialog.EnableMultiSelect();
  dialog.SetFilter(m_filter);
  // With no folder remembered yet, the choice of starting folder is left to the file dialog.
  if (!m_lastFolder.GetText().empty()) dialog.SetInitialDirectory(m_lastFolder.GetText());
  if (dialog.DoModal() != qorm::mfc::IDOK) return;
  std::vector<qorm::filesystem::Path> paths;
  dialog.GetPathNames(paths);
  AddFiles(paths);
}

void CSelectFileDialog::OnAddFolder() {
  qorm::mfc::CxSelectFolderDialog dialog;
  dialog.parent = this;
  dialog.initial_folder = m_lastFolder.GetText();
  // A result other than 1 means no folder was chosen, and the list and last folder stay unchanged.
  if (dialog.DoModal() != 1) return;
  AddFolder(qorm::filesystem::Path(dialog.path));
}

void CSelectFileDialog::RememberFolder() { WriteDialogString(kCurrentPath, m_lastFolder.GetText()); }

// Returning without the base call is what keeps the dialog open after the warning.
void CSelectFileDialog::OnOK() {
  if (m_selection.GetFiles().empty()) {
    qorm::mfc::ShowWarningMessage(m_noFilesWarning, this);
    return;
  }
  baseDialog::OnOK();
}

// The folder is stored before the base class ends the dialog, and `code` is not looked at, so
// cancelling stores it too.
void CSelectFileDialog::EndModal(int code) {
  RememberFolder();
  baseDialog::EndModal(code);
}

}  // namespace robot_editor
