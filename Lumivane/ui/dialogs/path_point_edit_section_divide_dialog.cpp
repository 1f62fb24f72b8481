/*
 * Asks for a pitch and shows, while the user types, into how many parts it cuts a fixed distance.
 * DoModal builds the window once, then fills in the stored pitch on each call, and text changes in
 * the field lead to ShowCount. OnOK repeats the count with the range-checked pitch and accepts a
 * result of two or more, so pitch and count are set together.
 */
#include "Lumivane/ui/dialogs/path_point_edit_section_divide_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/point_range_ops.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

CPathPointEditSectionDivideDialog::CPathPointEditSectionDivideDialog(wxWindow* parent,
                                                                     double distance)
    : baseDialog(kTemplateId, parent), distance_(distance) {}

void CPathPointEditSectionDivideDialog::ShowCount() {
  auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(kPitchId));
  // No range check happens here, unlike in OnOK: SectionDivideCount gets whatever TextToDouble
  // makes of half-typed text, and 0 if the field is missing.
  const double typed = field ? qorm::string::TextToDouble(field->GetValue().ToStdWstring()) : 0;
  FindWindow(kCountId)->SetLabel(SectionCountText(SectionDivideCount(distance_, typed)));
}

int CPathPointEditSectionDivideDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"区間分割", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kHeadingId, L" 分割パラメータ"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(new wxStaticText(this, kDistanceId, SectionDistanceText(distance_)), 0,
              wxLEFT | wxRIGHT | wxTOP, gap * 2);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->Add(new wxStaticText(this, wxID_ANY, L"分割ピッチ"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new qorm::mfc::CxEdit(this, kPitchId, wxString(), wxDefaultPosition,
                                    wxSize(qorm::mfc::ScaleX(120), -1), wxTE_RIGHT),
              0);
    grid->Add(new wxStaticText(this, wxID_ANY, L"分割数"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, kCountId, L"---"), 0, wxALIGN_CENTER_VERTICAL);
    page->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    FinishWithOkCancel(*this, page, gap);
    AddControlId(kHeadingLabels, kHeadingId);
    InitLabels();
    SetNumericEdit(kPitchId);
    SetCenterOnStart(true, GetParent());
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent& event) {
          event.Skip();
          ShowCount();
        },
        kPitchId);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
      event.Skip();
      if (wxWindow* field = FindWindow(kPitchId)) field->SetFocus();
    });
  }
  pitch = LoadSectionPitch();
  SetNumericField(*this, kPitchId, pitch);
  // The explicit call brings the count label up to date for the loaded pitch without relying on a
  // text event from SetNumericField.
  ShowCount();
  return ShowModal();
}

void CPathPointEditSectionDivideDialog::OnOK() {
  double read = 0;
  // A failed read returns before pitch, count or the stored pitch change, and the dialog stays
  // open.
  if (!ReadDoubleInRange(kPitchId, kPitchMin, kPitchMax, read)) return;
  const int parts = SectionDivideCount(distance_, read);
  // A single part would divide nothing, so the pitch field gets the focus back and the dialog
  // stays open.
  if (parts <= 1) {
    FindWindow(kPitchId)->SetFocus();
    return;
  }
  pitch = read;
  count = parts;
  StoreSectionPitch(pitch);
  baseDialog::OnOK();
}

}  // namespace lumivane
