/*
 * Collects the conditions of an online tool search and turns the picked record into a tool. model_
 * holds the conditions: WriteControls copies them to the controls and ReadControls copies them
 * back, which OnSearch and OnWork do before they use the model. OnSearch passes a condition to
 * result_runner, and a picked record becomes result_tool and ends the dialog; otherwise the dialog
 * stays open. The work material levels are edited in a second dialog on a copy, taken over only on
 * OK. In both dialogs Create must succeed before Build adds the controls.
 */
#include "Corvelle/library/brevnik_find_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "Corvelle/library/brevnik_result_dialog.h"
#include "Corvelle/library/dimension_pictures.h"
#include "Corvelle/library/online_icon.h"
#include "Corvelle/online/brevnik_search.h"
#include "libQorm/mfc/controls/check_combo_box.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace Corvelle {

using namespace BrevnikLib;

namespace {
constexpr unsigned kFindTemplateId = 60158;
constexpr unsigned kWorkTemplateId = 60162;
// The button names the layout a click leads to, not the current one: the simple layout shows the
// text for the detailed search.
constexpr wchar_t kSimpleLabel[] = L"詳細検索 ↓";
constexpr wchar_t kDetailedLabel[] = L"簡易検索 ↑";
}  // namespace

// ---- work materials ---------------------------------------------------------------------

CBrevnikUsefullWorkDialog::CBrevnikUsefullWorkDialog(wxWindow* parent)
    : qorm::mfc::CxDialog(kWorkTemplateId, parent) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
  SetCenterOnStart(true, parent);
}

void CBrevnikUsefullWorkDialog::Build() {
  const int gap = FromDIP(6);
  // Six columns make three pairs of label and box per row, so 17 materials fill six rows, the last
  // with two pairs.
  auto* grid = new wxFlexGridSizer(6, gap, gap * 2);
  wxArrayString items;
  for (const wchar_t* text : UsefullWorkLevelTexts()) items.Add(text);
  for (int i = 0; i < kWorkMaterials; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, UsefullWorkLabels()[i]), 0, wxALIGN_CENTER_VERTICAL);
    // The boxes take consecutive ids. With 17 of them the last is 21043 + 16 = 21059, just below
    // the buttons' ids, which start at 21060.
    boxes_[i] = new wxChoice(this, kFirstBoxId + i, wxDefaultPosition, wxDefaultSize, items);
    // A level outside 0 to 2 shows as the first entry: 5 selects 0, and OK then stores 0.
    boxes_[i]->SetSelection(levels[i] >= 0 && levels[i] <= 2 ? levels[i] : 0);
    grid->Add(boxes_[i], 0, wxEXPAND);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* clear = new wxButton(this, kClearAllId, L"すべて指定解除");
  buttons->Add(clear);
  // Kept as the work list has them, but not offered.
  auto* acceptable = new wxButton(this, kAllAcceptableId, L"すべて可以上");
  auto* optimal = new wxButton(this, kAllOptimalId, L"すべて最適");
  // Hidden before the sizer is fitted, so the two buttons take no room in the row.
  acceptable->Hide();
  optimal->Hide();
  buttons->Add(acceptable);
  buttons->Add(optimal);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"));
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAll(0); });
  acceptable->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAll(1); });
  optimal->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAll(2); });
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
  SetSizerAndFit(column);
  SetResizeDirections(false, false);
}

// Changes levels at once, not on OK, so a caller must ignore the array after wxID_CANCEL.
void CBrevnikUsefullWorkDialog::SetAll(int level) {
  levels.fill(level);
  for (wxChoice* box : boxes_) box->SetSelection(level);
}

int CBrevnikUsefullWorkDialog::DoModal() {
  if (!Create(L"被削材別適合条件", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
  Build();
  return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CBrevnikUsefullWorkDialog::OnOK() {
  // GetSelection gives -1 when nothing is selected, which is stored as level 0.
  for (int i = 0; i < kWorkMaterials; ++i) levels[i] = std::max(0, boxes_[i]->GetSelection());
  qorm::mfc::CxDialog::OnOK();
}

// ---- conditions -------------------------------------------------------------------------

CBrevnikFindDialog::CBrevnikFindDialog() : qorm::mfc::CxDialog(kFindTemplateId, nullptr) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
  SetOnlineIcon(*this);
  // A caller may replace this after construction. The record is copied out because the result
  // dialog, which holds the list, is gone when the runner returns. A negative pick leaves picked
  // empty, and OnSearch reports that as a failure.
  result_runner = [](wxWindow* owner, const BrevnikFindCondition& condition,
                     std::optional<ToolRecord>& picked) {
    CBrevnikFindResultDialog result(owner);
    result.condition = &condition;
    const int code = result.DoModal();
    if (code == wxID_OK && result.picked() >= 0) picked = result.records()[result.picked()];
    return code;
  };
}

void CBrevnikFindDialog::Build() {
  const int gap = FromDIP(6);
  auto* top = new wxFlexGridSizer(4, gap, gap * 2);
  top->AddGrowableCol(1);
  top->AddGrowableCol(3);
  top->Add(new wxStaticText(this, wxID_ANY, L"キーワード"), 0, wxALIGN_CENTER_VERTICAL);
  keyword_ = new qorm::mfc::CxEdit(this, kKeywordId);
  keyword_->SetToolTip(L"指定されたキーワードで製品名や型番等を検索できます");
  top->Add(keyword_, 1, wxEXPAND);
  auto* work = new wxButton(this, kWorkId, L"適合条件...");
  work->SetToolTip(L"被削材の条件を指定して検索");
  // Fills the third cell, so the button lands in the fourth column. Without it the button would
  // sit in a label column and the check box pairs after it would shift by one cell.
  top->AddSpacer(0);
  top->Add(work, 0, wxALIGN_RIGHT);
  for (int b = 0; b < kFindCheckBoxes; ++b) {
    const FindCheckBox& spec = FindCheckBoxes()[b];
    top->Add(new wxStaticText(this, wxID_ANY, spec.label), 0, wxALIGN_CENTER_VERTICAL);
    boxes_[b] = new qorm::mfc::CxCheckComboBox(this, spec.control_id - kBrevnikIdOffset,
                                               wxDefaultPosition, wxSize(FromDIP(160), -1));
    // Items go in by the order of the spec, so item i of the box pairs with model_.checks[b][i].
    for (const FindCheckItem& item : spec.items) boxes_[b]->AddString(item.text);
    boxes_[b]->SetAllItemsText(kFindAllItemsText);
    top->Add(boxes_[b], 1, wxEXPAND);
  }
  boxes_[kFindUse]->SetToolTip(L"使用用途を限定して検索");

  wxArrayString modes;
  for (const wchar_t* text : FindRangeModeTexts()) modes.Add(text);
  // Row r owns edits 2r and 2r + 1, so row 3 uses 6 and 7. The controls are created in the order
  // edit, mode, edit, which is also their Tab order.
  auto make_row = [&](int row, wxFlexGridSizer* grid) {
    const FindRangeRow& spec = FindRangeRows()[row];
    grid->Add(new wxStaticText(this, wxID_ANY, spec.label), 0, wxALIGN_CENTER_VERTICAL);
    range_edits_[2 * row] = new qorm::mfc::CxEdit(this, spec.first_id - kBrevnikIdOffset);
    mode_boxes_[row] = new wxChoice(this, spec.mode_id - kBrevnikIdOffset, wxDefaultPosition,
                                    wxDefaultSize, modes);
    range_edits_[2 * row + 1] = new qorm::mfc::CxEdit(this, spec.second_id - kBrevnikIdOffset);
    grid->Add(range_edits_[2 * row], 1, wxEXPAND);
    grid->Add(mode_boxes_[row], 0);
    grid->Add(range_edits_[2 * row + 1], 1, wxEXPAND);
    // The new mode must reach the model first, because EnableSecondEdits asks the model and not
    // the box. The handler outlives Build, so it captures this and none of Build's locals.
    mode_boxes_[row]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      ReadControls();
      EnableSecondEdits();
    });
  };
  auto new_grid = [&] {
    auto* grid = new wxFlexGridSizer(4, gap, gap);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    return grid;
  };
  auto* first_row = new_grid();
  // Row 0 has a grid of its own and stays visible in the simple layout; the other rows go into the
  // area that ApplyLayout hides.
  make_row(0, first_row);
  auto* detail_rows = new_grid();
  for (int row = 1; row < kBrevnikRangeRows; ++row) make_row(row, detail_rows);
  // This bitmap only gives the control its size, which UpdatePicture passes on when it draws the
  // real picture.
  picture_ = new wxStaticBitmap(this, kPictureId, wxBitmap(FromDIP(120), FromDIP(160)));
  auto* detail = new wxBoxSizer(wxHORIZONTAL);
  detail->Add(detail_rows, 1, wxEXPAND);
  detail->Add(picture_, 0, wxLEFT, gap * 2);
  detail_area_ = detail;

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  detail_button_ = new wxButton(this, kDetailId, kSimpleLabel);
  buttons->Add(detail_button_, 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, kResetId, L"検索条件リセット"));
  buttons->AddStretchSpacer();
  auto* search = new wxButton(this, kSearchId, L"検索...");
  search->SetDefault();
  buttons->Add(search, 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"));

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 0, wxEXPAND | wxALL, gap * 2);
  column->Add(first_row, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
  column->Add(detail, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
  column->AddStretchSpacer();
  column->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
  SetSizer(column);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kSearchId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetail(); }, kDetailId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, kResetId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnWork(); }, kWorkId);
  // The picture depends on the model, so the new check states are stored before it is redrawn.
  // Only this box is read; the other controls wait for ReadControls.
  boxes_[kFindToolType]->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
    boxes_[kFindToolType]->GetCheckStates(model_.checks[kFindToolType]);
    UpdatePicture();
    event.Skip();
  });

  keyword_->SetHintText(kFindKeywordHint);
  // Comes after the last control is created, since WriteControls and ApplyLayout between them use
  // the edits, boxes, picture, detail area and detail button.
  WriteControls();
  ApplyLayout();
  SetResizeDirections(false, false);
  search->SetFocus();
}

void CBrevnikFindDialog::ApplyLayout() {
  const bool detailed = model_.detail() != 0;
  GetSizer()->Show(detail_area_, detailed, true);
  detail_button_->SetLabel(detailed ? kDetailedLabel : kSimpleLabel);
  detail_button_->Show(model_.ToggleVisible());
  UpdatePicture();
  Layout();
  // Renews the minimum size before Fit. The larger minimum of the detailed layout would otherwise
  // keep the window from shrinking.
  GetSizer()->SetSizeHints(this);
  Fit();
}

void CBrevnikFindDialog::UpdatePicture() {
  picture_->SetBitmap(DrawDimensionPicture(model_.PictureId(), picture_->GetSize()));
}

// ChangeValue and SetSelection send no events, so the handlers do not run while the model is being
// copied. That is why the second edits and the picture are updated explicitly at the end.
void CBrevnikFindDialog::WriteControls() {
  keyword_->ChangeValue(model_.keyword);
  for (int i = 0; i < 2 * kBrevnikRangeRows; ++i) range_edits_[i]->ChangeValue(model_.range_texts[i]);
  for (int row = 0; row < kBrevnikRangeRows; ++row) mode_boxes_[row]->SetSelection(model_.range_modes[row]);
  for (int b = 0; b < kFindCheckBoxes; ++b) {
    for (int i = 0; i < static_cast<int>(model_.checks[b].size()); ++i) {
      boxes_[b]->SetCheck(i, model_.checks[b][i]);
    }
  }
  EnableSecondEdits();
  UpdatePicture();
}

void CBrevnikFindDialog::ReadControls() {
  // The edit may be showing its hint text, so the flag goes along to keep the hint from being
  // taken for a keyword.
  model_.keyword = BrevnikFindModel::KeywordFromEdit(keyword_->GetValue().ToStdWstring(),
                                                     keyword_->IsShowingHint());
  for (int i = 0; i < 2 * kBrevnikRangeRows; ++i) {
    model_.range_texts[i] = range_edits_[i]->GetValue().ToStdWstring();
  }
  for (int row = 0; row < kBrevnikRangeRows; ++row) {
    // A box without a selection returns -1, which counts as mode 0.
    model_.range_modes[row] = std::max(0, mode_boxes_[row]->GetSelection());
  }
  for (int b = 0; b < kFindCheckBoxes; ++b) boxes_[b]->GetCheckStates(model_.checks[b]);
}

// Needs current modes in the model. Disabling an edit leaves its text in place, and ReadControls
// still copies that text.
void CBrevnikFindDialog::EnableSecondEdits() {
  for (int row = 0; row < kBrevnikRangeRows; ++row) {
    range_edits_[2 * row + 1]->Enable(model_.SecondEditEnabled(row));
  }
}

// Changes the layout alone. Typed values stay in the controls and reach the model at the next
// ReadControls.
void CBrevnikFindDialog::OnDetail() {
  model_.OpenDetail();
  ApplyLayout();
}

// Does not read the controls first, so whatever was typed is overwritten from the reset model.
void CBrevnikFindDialog::OnReset() {
  model_.Reset();
  WriteControls();
}

void CBrevnikFindDialog::OnWork() {
  ReadControls();
  CBrevnikUsefullWorkDialog dialog(this);
  // Material ids start at 1 and the dialog's array at 0, so id 17 is levels[16]. A cancel returns
  // before the copy back, leaving the model's levels unchanged.
  for (int id = 1; id <= kWorkMaterials; ++id) dialog.levels[id - 1] = model_.work_levels[id];
  if (dialog.DoModal() != wxID_OK) return;
  for (int id = 1; id <= kWorkMaterials; ++id) model_.work_levels[id] = dialog.levels[id - 1];
}

void CBrevnikFindDialog::OnSearch() {
  ReadControls();
  const BrevnikFindCondition condition = model_.Condition();
  std::optional<ToolRecord> picked;
  // Calling an empty std::function would throw, so a missing runner counts as a cancel.
  const int code = result_runner ? result_runner(this, condition, picked) : wxID_CANCEL;
  if (code != wxID_OK) return;  // the conditions stay for another search
  if (!picked) {
    qorm::mfc::ShowWarningMessage(BrevnikString(kStrToolInfoFailed), this);
    return;
  }
  // result_tool is filled before EndModal, so it is ready when DoModal returns wxID_OK.
  ConvertToTool(*picked, result_tool);
  EndModal(wxID_OK);
}

int CBrevnikFindDialog::DoModal() {
  if (!Create(L"Brevnik 工具検索条件", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
  Build();
  return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

}  // namespace Corvelle
