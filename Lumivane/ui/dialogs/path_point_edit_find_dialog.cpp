/*
 * Asks what the point search should look for: one of four targets, a number with a tolerance or a
 * comment text, and whether to start from the first point. The constructor copies the kept record
 * into values, DoModal shows values, and OnOK replaces both. A single edit serves numbers and
 * text, so ShowTarget sets it up anew whenever the target changes.
 */
#include "Lumivane/ui/dialogs/path_point_edit_find_dialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

using D = CPathPointEditFindDialog;
// The position is the target number held in values.target. Build, Target and DoModal all index
// this table, and the labels in Build have to follow the same order.
constexpr int kTargetIds[] = {D::kXYZId, D::kIJKId, D::kFeedId, D::kCommentId};

// Null when the id is not found or belongs to another kind of control.
qorm::mfc::CxEdit* Edit(const wxWindow& window, int id) {
  return dynamic_cast<qorm::mfc::CxEdit*>(window.FindWindow(id));
}

}  // namespace

CPathPointEditFindDialog::CPathPointEditFindDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent), values(GetPointFindDialogValues()) {}

void CPathPointEditFindDialog::Build() {
  if (!Create(L"ポイント検索", wxDEFAULT_DIALOG_STYLE)) return;
  const int gap = qorm::mfc::ScaleX(6);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(new wxStaticText(this, kHeadingId, L" 検索対象"), 0, wxEXPAND | wxALL, gap);
  auto* targets = new wxBoxSizer(wxHORIZONTAL);
  const wchar_t* labels[] = {L"XYZ", L"IJK", L"Feed", L"Comment"};
  for (int t = 0; t < 4; ++t) {
    targets->Add(new wxRadioButton(this, kTargetIds[t], labels[t], wxDefaultPosition, wxDefaultSize,
                                   t == 0 ? wxRB_GROUP : 0),
                 0, wxRIGHT, gap * 2);
  }
  page->Add(targets, 0, wxALL, gap * 2);
  auto* fields = new wxFlexGridSizer(2, gap, gap);
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(this, wxID_ANY, L"検索値："), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(new qorm::mfc::CxEdit(this, kValueId, wxString(), wxDefaultPosition,
                                    wxSize(qorm::mfc::ScaleX(160), -1)),
              1, wxEXPAND);
  fields->Add(new wxStaticText(this, wxID_ANY, L"公差(±)："), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(new qorm::mfc::CxEdit(this, kToleranceId, wxString(), wxDefaultPosition,
                                    wxSize(qorm::mfc::ScaleX(160), -1), wxTE_RIGHT),
              1, wxEXPAND);
  page->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
  page->Add(new wxCheckBox(this, kFromBeginningId, L"先頭から検索"), 0, wxALL, gap * 2);
  FinishWithOkCancel(*this, page, gap, L"検索");
  AddControlId(kHeadingLabels, kHeadingId);
  InitLabels();
  SetNumericEdit(kToleranceId);
  SetCenterOnStart(true, GetParent());
  // Each handler captures its own t by value, since the loop variable is gone by the time a button
  // is clicked.
  for (int t = 0; t < 4; ++t) {
    Bind(
        wxEVT_RADIOBUTTON,
        [this, t](wxCommandEvent&) {
          ShowTarget(t);
          if (wxWindow* field = FindWindow(kValueId)) field->SetFocus();
        },
        kTargetIds[t]);
  }
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    if (wxWindow* field = FindWindow(kValueId)) field->SetFocus();
  });
}

int CPathPointEditFindDialog::Target() const {
  for (int t = 0; t < 4; ++t) {
    auto* button = dynamic_cast<wxRadioButton*>(FindWindow(kTargetIds[t]));
    if (button && button->GetValue()) return t;
  }
  return PointFindState::kXYZ;
}

// Switches the value edit between its two modes. A comment search makes it a left-aligned text
// edit and disables the tolerance; the other targets make it a right-aligned number edit with
// three decimals. The content comes from values, not from the field, so text typed for the
// previous target is replaced.
void CPathPointEditFindDialog::ShowTarget(int target) {
  qorm::mfc::CxEdit* value = Edit(*this, kValueId);
  if (!value) return;
  const bool comment = target == PointFindState::kComment;
  value->SetNumeric(!comment);
  value->SetDecimals(3);
  value->SetWindowStyleFlag(comment ? (value->GetWindowStyleFlag() & ~wxTE_RIGHT)
                                    : (value->GetWindowStyleFlag() | wxTE_RIGHT));
  value->ChangeValue(comment ? values.text : qorm::mfc::FieldNumberText(3, values.value));
  FindWindow(kToleranceId)->Enable(!comment);
}

int CPathPointEditFindDialog::DoModal() {
  if (GetHandle() == nullptr) Build();
  if (GetHandle() == nullptr) return wxID_CANCEL;
  // A stored target outside 0 to 3 falls back to 0, because it is used as an index into kTargetIds
  // next.
  const int target = values.target >= 0 && values.target < 4 ? values.target : 0;
  dynamic_cast<wxRadioButton*>(FindWindow(kTargetIds[target]))->SetValue(true);
  Edit(*this, kToleranceId)->ChangeValue(qorm::mfc::FieldNumberText(3, values.tolerance));
  dynamic_cast<wxCheckBox*>(FindWindow(kFromBeginningId))->SetValue(values.fromBeginning);
  ShowTarget(target);
  return ShowModal();
}

void CPathPointEditFindDialog::OnOK() {
  // Starts as a copy, so that a comment search, which skips the numeric branch, carries the
  // previous number and tolerance along.
  PointFindDialogValues read = values;
  read.target = Target();
  qorm::mfc::CxEdit* value = Edit(*this, kValueId);
  if (read.target != PointFindState::kComment) {
    value->Commit();
    Edit(*this, kToleranceId)->Commit();
    read.value = qorm::string::TextToDouble(value->GetValue().ToStdWstring());
    read.tolerance =
        qorm::string::TextToDouble(Edit(*this, kToleranceId)->GetValue().ToStdWstring());
    // A non-empty message refuses the input: the focus goes to the tolerance, the dialog stays
    // open, and neither values nor the kept record has been changed yet.
    if (const std::wstring warning = CheckFindTolerance(read.target, read.tolerance);
        !warning.empty()) {
      qorm::mfc::ShowWarningMessage(warning, this);
      FindWindow(kToleranceId)->SetFocus();
      return;
    }
  }
  read.text = value->GetValue().ToStdWstring();
  read.fromBeginning = dynamic_cast<wxCheckBox*>(FindWindow(kFromBeginningId))->GetValue();
  values = read;
  GetPointFindDialogValues() = read;
  baseDialog::OnOK();
}

}  // namespace lumivane
