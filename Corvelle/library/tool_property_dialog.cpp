/*
 * Edits one cutting tool: form_ holds the record, the grid shows its rows and the preview is drawn
 * from it. What the user types reaches the record only through ReadGrid, so a type change, a shape
 * change and OK each call it before they use the form. RebuildGrid goes the other way, from the
 * form to the picture, grid, maker text and preview. The controls are filled on the first DoModal,
 * so SetTool has to come before it.
 */
#include "Corvelle/library/tool_property_dialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/guid_text.h"

namespace Corvelle {

namespace editor = qorm::cnc::editor;

namespace {

constexpr int kTypeComboId = 61015 - 40000;
constexpr int kMakerCommentId = 61102 - 40000;
constexpr int kTemplatePicture = 60121;
constexpr int kWire = 401;

const EditorSpec kSpec{60104, L"工具プロパティ", L"新規工具", 61006 - 40000, L"新規工具として登録"};

}  // namespace

CToolPropertyDialog::CToolPropertyDialog(int editMode, wxWindow* parent)
    : RecordEditorDialog(kSpec, editMode, parent), form_(editMode) {}

CToolPropertyDialog::~CToolPropertyDialog() = default;

int CToolPropertyDialog::DoModal() {
  // The combo pointer also marks whether the window has been built: a later DoModal goes straight
  // to ShowModal, with the controls and the form as they were left.
  if (type_combo_ == nullptr) {
    if (!CreateEditor()) return wxID_CANCEL;
    const int gap = FromDIP(6);
    auto* type_row = new wxBoxSizer(wxHORIZONTAL);
    type_row->Add(new wxStaticText(this, wxID_ANY, L"工具種別："), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    type_combo_ = new wxChoice(this, kTypeComboId);
    type_row->Add(type_combo_, 0, wxALIGN_CENTER_VERTICAL);
    maker_comment_ = new wxStaticText(this, kMakerCommentId, wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxST_NO_AUTORESIZE);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(type_row, 0, wxBOTTOM, gap);
    left->Add(new wxStaticLine(this), 0, wxEXPAND | wxBOTTOM, gap);
    left->Add(HeaderImage(), 0, wxBOTTOM, gap);
    left->Add(Grid(), 4, wxEXPAND | wxBOTTOM, gap);
    left->Add(maker_comment_, 1, wxEXPAND);
    LayOutEditor(left);
    Bind(wxEVT_CHOICE, &CToolPropertyDialog::OnSelchangeToolType, this, kTypeComboId);

    // Start comes before the controls are filled, as the type selection and the grid below are
    // taken from form_.tool.
    form_.Start();
    ApplyEditMode();
    for (const editor::ToolTypeItem& item : editor::ToolForm::TypeItems())
      type_combo_->Append(item.text);
    type_combo_->SetSelection(editor::ToolForm::IndexOfType(form_.tool.TYPE));
    // This picture stays when the type has no table entry, because RebuildGrid then returns before
    // it sets another.
    ShowHeaderPicture(kTemplatePicture);
    RebuildGrid();
  }
  return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CToolPropertyDialog::RebuildGrid() {
  // A type without a table entry keeps the grid, the picture and the preview as they are.
  const int bitmap = editor::ToolForm::BitmapOfType(form_.tool.TYPE);
  if (bitmap == 0) return;
  ShowHeaderPicture(bitmap);
  FillGrid(form_.Rows());
  maker_comment_->SetLabel(form_.tool.MAKERCOMMENT);
  // On the first build the dialog is not shown yet and the preview may have no usable context; the
  // base repeats the redraw once it shows.
  RefreshPreview();
}

void CToolPropertyDialog::ReadGrid() {
  form_.ReadGrid(GridValues());
}

void CToolPropertyDialog::RefreshPreview() {
  // A type without a table entry has no rows that could change it: its preview stays empty.
  if (editor::ToolForm::BitmapOfType(form_.tool.TYPE) == 0) return;
  wxBusyCursor wait;
  if (!BeginPreview()) return;
  for (const editor::PreviewPart& part : form_.PreviewParts()) AddPreviewMesh(part.mesh, part.preset);
  // The wire's guides are seen from inside: back faces stay drawn for the dialog's life.
  if (form_.tool.TYPE == kWire) Preview()->culling = 0;
  EndPreview();
}

void CToolPropertyDialog::OnSelchangeToolType(wxCommandEvent&) {
  const int selection = type_combo_->GetSelection();
  if (selection == wxNOT_FOUND) return;
  // The grid is read while its rows still belong to the old type, so pending edits are in the
  // record before ChangeType works on it.
  ReadGrid();
  const int index = editor::ToolForm::ResolvePick(selection);
  if (index < 0) return;
  // The combo moves to the resolved index, which need not be the one picked. SetSelection sends no
  // wxEVT_CHOICE, so this handler is not entered again.
  type_combo_->SetSelection(index);
  form_.ChangeType(editor::ToolForm::TypeItems()[static_cast<size_t>(index)].code);
  RebuildGrid();
}

void CToolPropertyDialog::OnShapeRowChanged() {
  ReadGrid();
  RefreshPreview();
}

void CToolPropertyDialog::AssignNewId() {
  previous_id_ = form_.tool.ID;
  form_.tool.ID = qorm::mfc::NewGuidText();
}

void CToolPropertyDialog::RestoreId() {
  form_.tool.ID = previous_id_;
}

void CToolPropertyDialog::OnOK() {
  ReadGrid();
  // Returning without the base call keeps the dialog open. The refused values are already in
  // form_, but RunToolEditor copies the record out only after wxID_OK.
  if (!form_.IsAcceptable()) {
    qorm::mfc::ShowWarningMessage(L"入力された工具パラメータに問題があります。\n内容を確認して下さい。",
                                  this);
    return;
  }
  RecordEditorDialog::OnOK();
}

}  // namespace Corvelle
