/*
 * Edits one assembly, a tool with a stack of holders, in a modal dialog. form_ holds the state: a
 * picked tool or a holder command changes the form first, and the tool line or holder list and the
 * preview are then redrawn from it. Grid values travel the other way, read into the form when a
 * shape row changes and again on OK. Tools and holders come from a library browser opened as a
 * picker. The library path and an existing assembly must be set before DoModal, which fills the
 * controls from the form.
 */
#include "Corvelle/library/assembly_property_dialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <tuple>

#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/library/record_editors.h"
#include "Corvelle/store/holder_form.h"
#include "Corvelle/store/record_preview.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/guid_text.h"

namespace Corvelle {

namespace editor = qorm::cnc::editor;
using editor::HolderCommand;

namespace {

constexpr int kPicture = 60143;
constexpr int kToolPickerMode = 0;
constexpr int kHolderPickerMode = 1;

const EditorSpec kSpec{60140, L"アセンブリプロパティ", L"新規アセンブリ", 61014 - 40000,
                       L"新規アセンブリとして登録"};

// The popup "アセンブリ": its commands and what each runs.
struct PopupItem {
  int id;
  const wchar_t* label;
  HolderCommand command;
};
// RunHolderCommand looks a command id up here, DoModal binds a menu handler per row, and
// OnHolderPopup shows the rows in this order, with its separator between delete and the two moves.
constexpr PopupItem kPopupItems[] = {
    {CAssemblyPropertyDialog::kInsertHolderCommand, L"挿入(&I)...", HolderCommand::kInsert},
    {CAssemblyPropertyDialog::kChangeHolderCommand, L"変更(&C)...", HolderCommand::kChange},
    {CAssemblyPropertyDialog::kDeleteHolderCommand, L"削除(&D)", HolderCommand::kDelete},
    {CAssemblyPropertyDialog::kHolderUpCommand, L"上へ移動(&U)", HolderCommand::kUp},
    {CAssemblyPropertyDialog::kHolderDownCommand, L"下へ移動(&L)", HolderCommand::kDown},
};

// The caller's record changes only after wxID_OK. In mode 0 its old contents are not loaded, so
// the form starts from its own new assembly.
bool RunAssemblyEditor(wxWindow* parent, qorm::cnc::Assembly& record, int editMode,
                       const std::wstring& libraryPath) {
  CAssemblyPropertyDialog editor(editMode, parent);
  editor.SetLibraryPath(libraryPath);
  if (editMode != 0) editor.SetAssembly(record);
  if (editor.DoModal() != wxID_OK) return false;
  record = editor.GetAssembly();
  return true;
}

// The browser's add and edit commands of assembly mode open this editor.
const bool kAssemblyEditorRegistered = (Editors().assembly = &RunAssemblyEditor, true);

}  // namespace

CAssemblyPropertyDialog::CAssemblyPropertyDialog(int editMode, wxWindow* parent)
    : RecordEditorDialog(kSpec, editMode, parent), form_(editMode) {}

CAssemblyPropertyDialog::~CAssemblyPropertyDialog() = default;

// The controls are built on the first call, with list_ as the marker, and a later call shows them
// again without refilling. If CreateEditor fails, list_ stays null and the next call tries again.
int CAssemblyPropertyDialog::DoModal() {
  if (list_ == nullptr) {
    if (!CreateEditor()) return wxID_CANCEL;
    const int gap = FromDIP(6);
    form_.Open();
    // SelectTool sets a new label later. wxST_NO_AUTORESIZE keeps the control at the width its row
    // gave it, and a tool line too long for that ends in an ellipsis.
    tool_line_ = new wxStaticText(this, kToolLineId, form_.ToolLine(), wxDefaultPosition,
                                  wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    tool_line_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    auto* select_tool = new wxButton(this, kSelectToolId, L"工具選択...");
    auto* add_holder = new wxButton(this, kAddHolderId, L"ホルダー追加...");
    list_ = new qorm::mfc::CxListCtrl(this, kEditorListId, wxDefaultPosition,
                                      FromDIP(wxSize(380, 120)));
    list_->SetColorScheme(101);
    list_->EnableFullRowSelect();
    const std::tuple<const wchar_t*, int, int> columns[] = {{L"種別", 120, wxLIST_FORMAT_LEFT},
                                                            {L"名称", 120, wxLIST_FORMAT_LEFT},
                                                            {L"高さ", 80, wxLIST_FORMAT_RIGHT},
                                                            {L"工具側", 80, wxLIST_FORMAT_LEFT},
                                                            {L"", 80, wxLIST_FORMAT_RIGHT}};
    for (const auto& [heading, width, format] : columns)
      list_->AddColumn(heading, format, FromDIP(width));
    // Follows AddColumn, since a stored layout can only apply to columns that exist. The save
    // after ShowModal uses the same template id as its key.
    list_->LoadColumnLayout(static_cast<int>(kSpec.templateId));

    auto* tool_row = new wxBoxSizer(wxHORIZONTAL);
    tool_row->Add(new wxStaticText(this, wxID_ANY, L"工具"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    tool_row->Add(tool_line_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    tool_row->Add(select_tool, 0);
    auto* holder_row = new wxBoxSizer(wxHORIZONTAL);
    holder_row->Add(new wxStaticText(this, wxID_ANY, L"ホルダー"), 1, wxALIGN_CENTER_VERTICAL);
    holder_row->Add(add_holder, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(HeaderImage(), 0, wxBOTTOM, gap);
    left->Add(Grid(), 1, wxEXPAND | wxBOTTOM, gap);
    left->Add(tool_row, 0, wxEXPAND | wxBOTTOM, gap);
    left->Add(holder_row, 0, wxEXPAND | wxBOTTOM, gap);
    left->Add(list_, 1, wxEXPAND);
    LayOutEditor(left);

    ApplyEditMode();
    ShowHeaderPicture(kPicture);
    FillHolderList();
    FillGrid(form_.Rows());

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SelectTool(); }, kSelectToolId);
    // 0 matches neither picker command, so PickHolder adds the holder without needing a selected
    // row.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PickHolder(0); }, kAddHolderId);
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED,
        [this](wxListEvent&) { RunHolderCommand(kChangeHolderCommand); }, kEditorListId);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CAssemblyPropertyDialog::OnHolderPopup, this,
         kEditorListId);
    // The id is copied into each handler, because the handlers run long after the loop has ended.
    for (const PopupItem& item : kPopupItems)
      Bind(
          wxEVT_MENU, [this, id = item.id](wxCommandEvent&) { RunHolderCommand(id); }, item.id);
  }
  const int result = ShowModal();
  // Saved after a cancel too, so the user's column layout does not depend on accepting the
  // assembly.
  list_->SaveColumnLayout(static_cast<int>(kSpec.templateId));
  return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

int CAssemblyPropertyDialog::SelectedHolder() const {
  return list_->GetSelectedIndex();
}

// Rebuilds the whole list. Row n is entry n of HolderRows, and the form's commands rely on this
// when they get a selected row. Deleting the items drops the selection, so callers select a row
// again afterwards.
void CAssemblyPropertyDialog::FillHolderList() {
  list_->Freeze();
  list_->DeleteAllItems();
  int row = 0;
  for (const auto& cells : form_.HolderRows()) {
    list_->AddItem(cells[0], -1, row);
    for (int column = 1; column < static_cast<int>(cells.size()); ++column)
      list_->SetItemText(row, column, cells[column]);
    ++row;
  }
  list_->Thaw();
  list_->Refresh();
}

void CAssemblyPropertyDialog::ReadGrid() {
  form_.ReadGrid(GridValues());
}

// Composes from form_.record, so an edit must have reached the form before this runs. When
// BeginPreview refuses, nothing is composed and EndPreview is not called.
void CAssemblyPropertyDialog::RefreshPreview() {
  wxBusyCursor wait;
  if (!BeginPreview()) return;
  const auto composition = qorm::cnc::preview::ComposeAssembly(form_.record);
  for (const auto& part : composition.parts) AddPreviewMesh(part.mesh, part.preset);
  EndPreview();
}

void CAssemblyPropertyDialog::OnShapeRowChanged() {
  ReadGrid();
  RefreshPreview();
}

void CAssemblyPropertyDialog::SelectTool() {
  CCorvelleDialog picker(this);
  // A browser that ended in another mode (a tool imported online in the holder picker, or the
  // reverse) hands back nothing.
  if (RunPicker(picker, library_path_, kToolPickerMode, 1) != wxID_OK ||
      picker.GetMode() != kToolPickerMode)
    return;
  // A refused tool brings a warning and leaves the tool line and preview as they were.
  if (!form_.TakeTool(picker.GetSelectedTool())) {
    qorm::mfc::ShowWarningMessage(editor::kWireToolWarning, this);
    return;
  }
  tool_line_->SetLabel(form_.ToolLine());
  RefreshPreview();
}

void CAssemblyPropertyDialog::PickHolder(int commandId) {
  // Taken before the picker opens and used after it closes. The row still fits, because the picker
  // is modal and the list cannot be changed meanwhile. Insert and change are also checked here,
  // before the user spends time picking.
  const int selection = SelectedHolder();
  if (commandId == kInsertHolderCommand && !form_.IsEnabled(HolderCommand::kInsert, selection))
    return;
  if (commandId == kChangeHolderCommand && !form_.IsEnabled(HolderCommand::kChange, selection))
    return;
  CCorvelleDialog picker(this);
  if (RunPicker(picker, library_path_, kHolderPickerMode, 2) != wxID_OK ||
      picker.GetMode() != kHolderPickerMode)
    return;
  const qorm::cnc::Holder holder = picker.GetSelectedHolder();
  // Stays -1 when a holder is added, and then no row is selected after the refill.
  int select = -1;
  if (commandId == kInsertHolderCommand) {
    select = form_.InsertHolder(selection, holder);
  } else if (commandId == kChangeHolderCommand) {
    select = form_.ChangeHolder(selection, holder);
  } else {
    form_.AddHolder(holder);
  }
  FillHolderList();
  if (select >= 0) list_->SelectItem(select);
  RefreshPreview();
}

void CAssemblyPropertyDialog::RunHolderCommand(int commandId) {
  // These two need a holder from the picker, which the form's Run has no argument for, so they
  // leave before the table is searched.
  if (commandId == kInsertHolderCommand || commandId == kChangeHolderCommand)
    return PickHolder(commandId);
  for (const PopupItem& item : kPopupItems) {
    if (item.id != commandId) continue;
    const int selection = SelectedHolder();
    if (!form_.IsEnabled(item.command, selection)) return;
    // The selection is the row before the command; the returned index is the row to select once
    // the list is rebuilt, or negative for none.
    const int select = form_.Run(item.command, selection);
    FillHolderList();
    if (select >= 0) list_->SelectItem(select);
    RefreshPreview();
    return;
  }
}

void CAssemblyPropertyDialog::OnHolderPopup(wxListEvent& event) {
  wxMenu popup;
  const int selection = SelectedHolder();
  for (const PopupItem& item : kPopupItems) {
    if (item.command == HolderCommand::kUp) popup.AppendSeparator();
    popup.Append(item.id, item.label);
    popup.Enable(item.id, form_.IsEnabled(item.command, selection));
  }
  // The event gives the point in the list's coordinates, but PopupMenu wants the dialog's. With
  // the list's client area at (10, 200), a click at (30, 15) opens the menu at (40, 215).
  PopupMenu(&popup, ScreenToClient(list_->ClientToScreen(event.GetPoint())));
}

// The grid is read first so that CanSave judges what is on screen. A refusal returns without the
// base call, which keeps the dialog open for correction.
void CAssemblyPropertyDialog::OnOK() {
  ReadGrid();
  if (!form_.CanSave()) {
    qorm::mfc::ShowWarningMessage(editor::kHolderParameterWarning, this);
    return;
  }
  qorm::mfc::CxDialog::OnOK();
}

// Keeps the old ID before replacing it. There is room for one, so RestoreId undoes the latest call
// and must not run before the first, while previous_id_ is still empty.
void CAssemblyPropertyDialog::AssignNewId() {
  previous_id_ = form_.record.ID;
  form_.record.ID = qorm::mfc::NewGuidText();
}

void CAssemblyPropertyDialog::RestoreId() {
  form_.record.ID = previous_id_;
}

}  // namespace Corvelle
