/*
 * Lets the user pick 180 or 90 degrees as the arc division angle. The choice lives in the record
 * behind GetRangeRunValues, not in the dialog: DoModal checks the button that matches it and OnOK
 * writes the picked angle back, so a cancelled run changes nothing.
 */
#include "Lumivane/ui/dialogs/path_point_edit_arc_divide_dialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/point_range_ops.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CPathPointEditArcDivideDialog::CPathPointEditArcDivideDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

int CPathPointEditArcDivideDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"円弧分割", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kHeadingId, L" 分割パラメータ"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, L"分割角度"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             gap * 2);
    row->Add(
        new wxRadioButton(this, k180Id, L"180度", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
        wxRIGHT, gap * 2);
    row->Add(new wxRadioButton(this, k90Id, L"90度"), 0);
    page->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    FinishWithOkCancel(*this, page, gap);
    AddControlId(kHeadingLabels, kHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  // Only a stored 90 selects the 90 degree button; any other number shows as 180, and OK then
  // stores 180 unless the user switches.
  const int id = GetRangeRunValues().arcDivideAngle == 90 ? k90Id : k180Id;
  dynamic_cast<wxRadioButton*>(FindWindow(id))->SetValue(true);
  return ShowModal();
}

void CPathPointEditArcDivideDialog::OnOK() {
  // Reading one button is enough, as the two form a single group.
  const bool quarter = dynamic_cast<wxRadioButton*>(FindWindow(k90Id))->GetValue();
  GetRangeRunValues().arcDivideAngle = quarter ? 90 : 180;
  baseDialog::OnOK();
}

}  // namespace lumivane
