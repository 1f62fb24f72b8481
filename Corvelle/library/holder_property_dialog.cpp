/*
 * Edits one holder record through a property grid, a segment list and a 3D preview, all fed from
 * one form object that holds the record. Segment commands come from the button, a double click or
 * the popup, and every applied one ends in the same step, which refills the list, reads the grid
 * and rebuilds the preview. The grid is read into the form there and on OK. The controls are built
 * on the first modal run, and a static initialiser registers the editor for holder records.
 */
#include "Corvelle/library/holder_property_dialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Corvelle/library/holder_segment_dialog.h"
#include "Corvelle/library/record_editors.h"
#include "Corvelle/store/record_preview.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/guid_text.h"

namespace Corvelle {

namespace editor = qorm::cnc::editor;
using editor::SegmentCommand;
using editor::SegmentEdit;

namespace {

constexpr int kPicture = 60135;

const EditorSpec kSpec{60105, L"ホルダープロパティ", L"新規ホルダー", 61009 - 40000,
                       L"新規ホルダーとして登録"};

// The popup "ホルダーセグメント": its commands and what each runs.
struct PopupItem {
  int id;
  const wchar_t* label;
  SegmentCommand command;
};
// This table drives the event bindings, the popup's contents and the dispatch, and its order is
// the order shown. A new command that needs the segment dialog also needs its own branch in
// RunSegmentCommand.
constexpr PopupItem kPopupItems[] = {
    {CHolderPropertyDialog::kInsertSegmentCommand, L"挿入(&I)...", SegmentCommand::kInsert},
    {CHolderPropertyDialog::kSegmentPropertiesCommand, L"プロパティ(&R)...",
     SegmentCommand::kProperties},
    {CHolderPropertyDialog::kSegmentToFirstCommand, L"最上位へ移動(&T)", SegmentCommand::kToFirst},
    {CHolderPropertyDialog::kSegmentUpCommand, L"上へ移動(&U)", SegmentCommand::kUp},
    {CHolderPropertyDialog::kSegmentDownCommand, L"下へ移動(&L)", SegmentCommand::kDown},
    {CHolderPropertyDialog::kSegmentToLastCommand, L"最下位へ移動(&B)", SegmentCommand::kToLast},
    {CHolderPropertyDialog::kDeleteSegmentCommand, L"削除(&D)", SegmentCommand::kDelete},
};

bool RunHolderEditor(wxWindow* parent, qorm::cnc::Holder& record, int editMode) {
  CHolderPropertyDialog editor(editMode, parent);
  // Mode 0 starts from the form's own empty record. The caller's record is written only after OK,
  // so a cancel leaves it as it was.
  if (editMode != 0) editor.SetHolder(record);
  if (editor.DoModal() != wxID_OK) return false;
  record = editor.GetHolder();
  return true;
}

// The browser's add and edit commands of holder mode open this editor.
const bool kHolderEditorRegistered = (Editors().holder = &RunHolderEditor, true);

}  // namespace

CHolderPropertyDialog::CHolderPropertyDialog(int editMode, wxWindow* parent)
    : RecordEditorDialog(kSpec, editMode, parent), form_(editMode) {}

CHolderPropertyDialog::~CHolderPropertyDialog() = default;

int CHolderPropertyDialog::DoModal() {
  // The list doubles as the sign that the controls exist: a second run on the same object shows
  // them again without building or binding twice.
  if (list_ == nullptr) {
    if (!CreateEditor()) return wxID_CANCEL;
    const int gap = FromDIP(6);
    list_ = new qorm::mfc::CxListCtrl(this, kEditorListId, wxDefaultPosition,
                                      FromDIP(wxSize(380, 140)));
    list_->SetColorScheme(101);
    list_->EnableFullRowSelect();
    for (const wchar_t* heading : {L"上部径", L"高さ", L"下部径", L""})
      list_->AddColumn(heading, wxLIST_FORMAT_RIGHT, FromDIP(80));
    list_->LoadColumnLayout(static_cast<int>(kSpec.templateId));
    auto* add = new wxButton(this, kAddSegmentId, L"セグメント追加");
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(HeaderImage(), 0, wxBOTTOM, gap);
    left->Add(Grid(), 1, wxEXPAND | wxBOTTOM, gap);
    left->Add(new wxStaticText(this, wxID_ANY, L"セグメント"), 0, wxBOTTOM, gap);
    left->Add(list_, 1, wxEXPAND | wxBOTTOM, gap);
    left->Add(add, 0, wxALIGN_RIGHT);
    LayOutEditor(left);

    // The form is opened before the list and the grid are filled from it. The preview is not drawn
    // here but from the base class's OnInitDialogEx.
    form_.Open();
    ApplyEditMode();
    ShowHeaderPicture(kPicture);
    FillSegmentList();
    FillGrid(form_.Rows());

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditSegment(SegmentEdit::kAdd); }, kAddSegmentId);
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED,
        [this](wxListEvent&) { EditSegment(SegmentEdit::kProperties); }, kEditorListId);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CHolderPropertyDialog::OnSegmentPopup, this,
         kEditorListId);
    // Each handler captures its own copy of the id, since it runs long after the loop has ended.
    for (const PopupItem& item : kPopupItems)
      Bind(
          wxEVT_MENU, [this, id = item.id](wxCommandEvent&) { RunSegmentCommand(id); }, item.id);
  }
  const int result = ShowModal();
  // The column widths are kept after a cancel as well.
  list_->SaveColumnLayout(static_cast<int>(kSpec.templateId));
  return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

int CHolderPropertyDialog::SelectedSegment() const {
  return list_->GetSelectedIndex();
}

void CHolderPropertyDialog::FillSegmentList() {
  list_->Freeze();
  // Clearing the list also drops the selection, so callers that want a row selected must do so
  // after this call.
  list_->DeleteAllItems();
  int row = 0;
  for (const auto& cells : form_.SegmentRows()) {
    list_->AddItem(cells[0], -1, row);
    list_->SetItemText(row, 1, cells[1]);
    list_->SetItemText(row, 2, cells[2]);
    ++row;
  }
  list_->Thaw();
  list_->Refresh();
}

void CHolderPropertyDialog::ReadGrid() {
  form_.ReadGrid(GridValues());
}

void CHolderPropertyDialog::RefreshPreview() {
  wxBusyCursor wait;
  // Without a current OpenGL context nothing is cleared or added.
  if (!BeginPreview()) return;
  for (const auto& part : qorm::cnc::preview::ComposeHolder(form_.record).parts)
    AddPreviewMesh(part.mesh, part.preset);
  EndPreview();
}

void CHolderPropertyDialog::AfterSegmentCommand(int select) {
  FillSegmentList();
  // The selection follows the refill because the index refers to the new rows. The grid is read
  // before the preview so that the form is up to date when the holder is composed.
  if (select >= 0) list_->SelectItem(select);
  ReadGrid();
  RefreshPreview();
}

void CHolderPropertyDialog::EditSegment(SegmentEdit edit) {
  const int selection = SelectedSegment();
  // When the form gives no start values for this edit and selection, no dialog opens and nothing
  // changes.
  const auto start = form_.EditorValues(edit, selection);
  if (!start) return;
  CHolderSegmentDialog segment(this);
  segment.upper = start->topDiameter;
  segment.height = start->height;
  segment.lower = start->bottomDiameter;
  if (segment.DoModal() != wxID_OK) return;
  // The braces take upper, lower, height, while the dialog shows upper, height, lower. All three
  // are doubles, so a swapped pair would still compile.
  AfterSegmentCommand(
      form_.ApplyEdit(edit, selection, {segment.upper, segment.lower, segment.height}));
}

void CHolderPropertyDialog::RunSegmentCommand(int commandId) {
  for (const PopupItem& item : kPopupItems) {
    if (item.id != commandId) continue;
    const int selection = SelectedSegment();
    // The state is tested again here, so a command that arrives without the greyed popup item
    // still respects it.
    if (!form_.IsEnabled(item.command, selection)) return;
    // These two return early because EditSegment runs the closing step itself, and only if its
    // dialog ends with OK.
    if (item.command == SegmentCommand::kInsert) return EditSegment(SegmentEdit::kInsert);
    if (item.command == SegmentCommand::kProperties) return EditSegment(SegmentEdit::kProperties);
    AfterSegmentCommand(form_.Run(item.command, selection));
    return;
  }
}

void CHolderPropertyDialog::OnSegmentPopup(wxListEvent& event) {
  wxMenu popup;
  const int selection = SelectedSegment();
  for (const PopupItem& item : kPopupItems) {
    // The separators split the popup into three groups: insert and properties, the four moves, and
    // delete.
    if (item.command == SegmentCommand::kToFirst || item.command == SegmentCommand::kDelete)
      popup.AppendSeparator();
    popup.Append(item.id, item.label);
    popup.Enable(item.id, form_.IsEnabled(item.command, selection));
  }
  // The click position is relative to the list but PopupMenu expects the dialog's coordinates, so
  // it goes through screen coordinates.
  PopupMenu(&popup, ScreenToClient(list_->ClientToScreen(event.GetPoint())));
}

void CHolderPropertyDialog::OnOK() {
  // The grid is read first so that CanSave judges what is on screen. Returning before the base
  // call keeps the dialog open.
  ReadGrid();
  if (!form_.CanSave()) {
    qorm::mfc::ShowWarningMessage(editor::kHolderParameterWarning, this);
    return;
  }
  qorm::mfc::CxDialog::OnOK();
}

void CHolderPropertyDialog::AssignNewId() {
  // The old ID is kept so that RestoreId can undo the change when OK refuses the record.
  previous_id_ = form_.record.ID;
  form_.record.ID = qorm::mfc::NewGuidText();
}

void CHolderPropertyDialog::RestoreId() {
  form_.record.ID = previous_id_;
}

}  // namespace Corvelle
