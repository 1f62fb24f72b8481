/*
 * Asks for the three measures of one holder segment. The caller fills the public values, the modal
 * run builds the fields from them, and OK parses all three before it writes any back, so a refused
 * value or a cancel leaves them unchanged. Ids, captions, start values and the parse buffer share
 * the order upper, height, lower and must stay in step.
 */
#include "Corvelle/library/holder_segment_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Corvelle/store/holder_form.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/number.h"

namespace Corvelle {

namespace editor = qorm::cnc::editor;

namespace {
constexpr unsigned kTemplateId = 60136;
}  // namespace

CHolderSegmentDialog::CHolderSegmentDialog(wxWindow* parent)
    : qorm::mfc::CxDialog(kTemplateId, parent) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
}

void CHolderSegmentDialog::Build() {
  const int gap = FromDIP(6);
  auto* rows = new wxFlexGridSizer(2, gap, gap * 2);
  rows->AddGrowableCol(1);
  const std::pair<int, const wchar_t*> fields[] = {
      {kUpperId, L"上部径"}, {kHeightId, L"高さ"}, {kLowerId, L"下部径"}};
  const double values[] = {upper, height, lower};
  for (int i = 0; i < 3; ++i) {
    rows->Add(new wxStaticText(this, wxID_ANY, fields[i].second), 0, wxALIGN_CENTER_VERTICAL);
    fields_[i] = new qorm::mfc::CxEdit(this, fields[i].first,
                                       qorm::string::DoubleToShortText(3, values[i]),
                                       wxDefaultPosition, wxSize(FromDIP(140), -1));
    rows->Add(fields_[i], 1, wxEXPAND);
    SetNumericEdit(fields[i].first);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The stretching spacer takes the spare width and pushes both buttons to the right.
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(rows, 1, wxEXPAND | wxALL, gap * 2);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
  SetSizerAndFit(column);
  // The window is fitted to its contents, so resizing is switched off in both directions.
  SetResizeDirections(false, false);
  fields_[0]->SetFocus();
}

int CHolderSegmentDialog::DoModal() {
  // The fields need an existing parent window, so Build may only run after Create has succeeded.
  if (!Create(L"セグメント", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
  Build();
  return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CHolderSegmentDialog::OnOK() {
  double read[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    fields_[i]->Commit();
    if (!editor::HolderForm::ReadSegmentValue(fields_[i]->GetValue().ToStdWstring(), read[i])) {
      qorm::mfc::ShowWarningMessage(kSegmentRangeMessage, this);
      // Focus and selection let the next keystrokes replace the refused text.
      fields_[i]->SetFocus();
      fields_[i]->SelectAll();
      return;
    }
  }
  upper = read[0];
  height = read[1];
  lower = read[2];
  qorm::mfc::CxDialog::OnOK();
}

}  // namespace Corvelle
