/*
 * Edits a private copy of extension and program pairs in a three-column list and commits it after
 * OK. Add and Edit open a second dialog and hand its model to AddPairs or ChangePair; like
 * deletion, these change m_pairs first and then rebuild the list through Fill. Row i therefore
 * shows pair i, and the code uses a row number directly as an index into m_pairs. The stored
 * settings stay untouched until RunExtAssocCommand passes them with the edited copy to
 * CommitAssocChanges.
 */
#include "TorvekRobotEditor/ui/ext_assoc_dialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <memory>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/ext_assoc_edit_dialog.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace robot_editor {

namespace {
// Also the key under which the column layout is loaded and saved, so both calls must use the same
// number.
constexpr unsigned kTemplateId = 363u;
// The pop-up menu's items stand for 32860, 32862 and 32864 (menu ids stop at 32767).
constexpr int kMenuEdit = 21201;
constexpr int kMenuDelete = 21202;
constexpr int kMenuSelectAll = 21203;
}  // namespace

CExtAssocDialog::CExtAssocDialog(wxWindow* parent, std::vector<ExtAssocPair> pairs,
                                 std::wstring editorProgram)
    : baseDialog(kTemplateId, parent),
      m_pairs(std::move(pairs)),
      m_editorProgram(std::move(editorProgram)) {
  Create(L"拡張子関連付け");
  SetDialogIcon(LoadEditorBitmap(IDR_MAINFRAME, wxSize(16, 16)));

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, L"関連付けられている拡張子とアプリケーション："), 0,
              wxLEFT | wxRIGHT | wxTOP, 8);
  m_list = new qorm::mfc::CxListCtrl(this, IDC_ASSOC_LIST, wxDefaultPosition, wxSize(600, 300));
  m_list->AddColumn(L"拡張子", wxLIST_FORMAT_LEFT, 80);
  m_list->AddColumn(L"プログラム", wxLIST_FORMAT_LEFT, 120);
  m_list->AddColumn(L"パス", wxLIST_FORMAT_LEFT, 380);
  m_list->LoadColumnLayout(static_cast<int>(kTemplateId));
  auto menu = std::make_unique<wxMenu>();
  menu->Append(kMenuEdit, L"編集...");
  menu->Append(kMenuDelete, L"削除\tDEL");
  menu->Append(kMenuSelectAll, L"すべて選択\tCtrl+A");
  m_list->SetContextMenu(std::move(menu));
  column->Add(m_list, 1, wxEXPAND | wxALL, 8);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, IDC_ASSOC_ADD, L"追加...");
  auto* remove = new wxButton(this, IDC_ASSOC_DELETE, L"削除");
  bottom->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  bottom->Add(remove, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  bottom->Add(new wxStaticText(this, IDC_ASSOC_NOTE, L"指定された拡張子を任意のアプリケーションに関連付けます"),
              1, wxALIGN_CENTER_VERTICAL);
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  ok->SetDefault();
  bottom->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  bottom->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  column->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(column);

  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEdit(); }, kMenuEdit);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelected(); }, kMenuDelete);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_list->SelectAll(); }, kMenuSelectAll);
  // Edit and Delete are greyed out without a selection; Select All has no such handler and stays
  // available.
  for (int id : {kMenuEdit, kMenuDelete}) {
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.Enable(m_list->GetSelectedIndex() >= 0); }, id);
  }
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); });
  // Skip hands the remaining keys back to the list; without it the arrow keys and other built-in
  // navigation would stop working.
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
      DeleteSelected();
    } else if (event.GetKeyCode() == 'A' && event.ControlDown()) {
      m_list->SelectAll();
    } else {
      event.Skip();
    }
  });
  OnInitDialog();
  Fill();
}

void CExtAssocDialog::Fill() {
  wxWindowUpdateLocker freeze(m_list);
  m_list->DeleteAllItems();
  for (const ExtAssocPair& pair : m_pairs) {
    // Appending at the current count keeps the rows in vector order. Extensions are stored without
    // a dot, so "nc" is shown as ".nc"; the second column shows just the file name of the path in
    // the third.
    const int row = m_list->InsertItem(m_list->GetItemCount(), L"." + pair.ext);
    m_list->SetItemText(row, 1, qorm::filesystem::Path(pair.app).GetFileName());
    m_list->SetItemText(row, 2, pair.app);
  }
}

void CExtAssocDialog::AddPairs(const ExtAssocEditModel& model) {
  // "This editor" is resolved to its path here, so a pair holds a plain path with no mark; OnEdit
  // recognises the editor again by comparing paths.
  const std::wstring app = model.otherApp ? model.app : m_editorProgram;
  if (model.rangeMode) {
    wxBusyCursor wait;
    AddAssocRange(m_pairs, model.rangeStart, model.rangeEnd, app);
  } else {
    SetAssocPair(m_pairs, model.ext, app);
  }
  Fill();
  // An empty list would give row -1, hence the check.
  if (m_list->GetItemCount() > 0) m_list->EnsureVisible(m_list->GetItemCount() - 1);
}

void CExtAssocDialog::ChangePair(int row, const ExtAssocEditModel& model) {
  if (row < 0 || row >= static_cast<int>(m_pairs.size())) return;
  // Read before Fill, which empties the list and would lose the scroll position.
  const int top = m_list->GetTopItem();
  m_pairs[static_cast<size_t>(row)].app = model.otherApp ? model.app : m_editorProgram;
  Fill();
  m_list->ScrollItemToTop(top);
}

void CExtAssocDialog::DeleteSelected() {
  std::vector<int> rows;
  if (m_list->GetSelectedIndices(rows) == 0) return;
  if (qorm::mfc::AskYesNo(kAssocDeleteQuestion, this) != qorm::mfc::IDYES) return;
  // Extensions are collected before anything is removed because row numbers shift: with rows 1 and
  // 3 selected, deleting row 1 first would move the old row 3 to 2.
  std::vector<std::wstring> exts;
  for (int row : rows) exts.push_back(m_pairs[static_cast<size_t>(row)].ext);
  RemoveAssocExtensions(m_pairs, exts);
  Fill();
}

void CExtAssocDialog::OnAdd() {
  CExtAssocEditDialog dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  AddPairs(dialog.GetModel());
}

void CExtAssocDialog::OnEdit() {
  const int row = m_list->GetSelectedIndex();
  if (row < 0 || row >= static_cast<int>(m_pairs.size())) return;
  const ExtAssocPair& pair = m_pairs[static_cast<size_t>(row)];
  // Program paths compare exactly: two names that differ in case are two programs here.
  const bool other = pair.app != m_editorProgram;
  // An existing pair opens with its extension fixed, so just the program can change, and
  // ChangePair takes nothing else from the model.
  CExtAssocEditDialog dialog(this, pair.ext, other, other ? pair.app : L"");
  if (dialog.ShowModal() != wxID_OK) return;
  ChangePair(row, dialog.GetModel());
}

void CExtAssocDialog::EndModal(int code) {
  m_list->SaveColumnLayout(static_cast<int>(kTemplateId));
  baseDialog::EndModal(code);
}

void RunExtAssocCommand(wxWindow* owner, ExtAssocSettings& stored, const ExtAssocApply& apply) {
  // The inner block destroys the dialog before the change is applied. GetPairs returns a reference
  // into it, so the list must be copied out while the dialog still exists.
  std::vector<ExtAssocPair> edited;
  {
    CExtAssocDialog dialog(owner, stored.pairs,
                           qorm::filesystem::Path::GetModulePath().GetText());
    if (dialog.ShowModal() != wxID_OK) return;
    edited = dialog.GetPairs();
  }
  wxBusyCursor wait;
  if (CommitAssocChanges(stored, edited, apply) != 0) {
    qorm::mfc::ShowWarningMessage(kAssocFailedMessage, owner);
  }
}

}  // namespace robot_editor
