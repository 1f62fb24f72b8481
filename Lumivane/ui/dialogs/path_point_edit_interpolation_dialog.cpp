/*
 * Runs a modal dialog with two check boxes and carries their states through the run values behind
 * GetRangeRunValues. DoModal builds the window on first use, loads both boxes from those values
 * and shows it. OnOK writes the boxes back before it hands over to the base class, so Cancel
 * leaves the run values as they were.
 */
#include "Lumivane/ui/dialogs/path_point_edit_interpolation_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/point_range_ops.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CPathPointEditInterpolationDialog::CPathPointEditInterpolationDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

int CPathPointEditInterpolationDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"選択区間を補間", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kHeadingId, L" 補間パラメータ"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(new wxCheckBox(this, kXYZId, L"XYZを補間"), 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(new wxCheckBox(this, kIJKId, L"IJKを補間"), 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    FinishWithOkCancel(*this, page, gap);
    AddControlId(kHeadingLabels, kHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  // Loading sits outside the build block, so a reused window shows the kept values again and drops
  // ticks changed before an earlier Cancel.
  const RangeRunValues& kept = GetRangeRunValues();
  dynamic_cast<wxCheckBox*>(FindWindow(kXYZId))->SetValue(kept.interpolateXYZ);
  dynamic_cast<wxCheckBox*>(FindWindow(kIJKId))->SetValue(kept.interpolateIJK);
  return ShowModal();
}

void CPathPointEditInterpolationDialog::OnOK() {
  RangeRunValues& kept = GetRangeRunValues();
  kept.interpolateXYZ = dynamic_cast<wxCheckBox*>(FindWindow(kXYZId))->GetValue();
  kept.interpolateIJK = dynamic_cast<wxCheckBox*>(FindWindow(kIJKId))->GetValue();
  baseDialog::OnOK();
}

}  // namespace lumivane
