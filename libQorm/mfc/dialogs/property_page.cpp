/*
 * Moves a page's bound values between variables, controls and stored settings, at moments its
 * sheet chooses. InitOnFirstActivation fills the controls and starts a one-shot timer that ends in
 * OnInitDialogEx; OnKillActive later reads the controls back and stores the values. The group,
 * numeric and header image methods forward to free functions shared with other dialogs.
 */
#include "libQorm/mfc/dialogs/property_page.h"

#include <wx/toplevel.h>

#include "libQorm/mfc/dialogs/dialog_items.h"
#include "libQorm/mfc/dialogs/property_sheet.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile_values.h"

namespace qorm::mfc {

CxPropertyPage::CxPropertyPage(wxWindow* book, unsigned template_id)
    : wxPanel(book, wxID_ANY),
      value_key_(DialogPlacementKey(template_id)),
      init_timer_(this, kInitTimerId) {
  Bind(wxEVT_CHECKBOX, &CxPropertyPage::OnCheckBox, this);
  Bind(wxEVT_TIMER, &CxPropertyPage::OnInitTimer, this, kInitTimerId);
}

CxPropertyPage::~CxPropertyPage() {
  init_timer_.Stop();
}

CxPropertySheet* CxPropertyPage::GetParentSheet() const {
  return dynamic_cast<CxPropertySheet*>(wxGetTopLevelParent(const_cast<CxPropertyPage*>(this)));
}

bool CxPropertyPage::IsSkinned() const {
  const CxPropertySheet* sheet = GetParentSheet();
  return sheet != nullptr && sheet->IsSkinned();
}

void CxPropertyPage::AddCheckGroup(int check_id, int group_id) {
  check_groups_[check_id] = group_id;
}

// The mfc:: prefix is needed here: an unqualified name would find this member, which takes no
// window argument.
void CxPropertyPage::EnableGroup(int group_id, bool enable) {
  mfc::EnableGroup(this, group_id, enable);
}

void CxPropertyPage::SetNumericEdit(int id) {
  mfc::SetNumericEdit(this, id);
}

void CxPropertyPage::SetHeaderImage(const wxBitmap& bitmap) {
  mfc::SetHeaderImage(this, bitmap);
}

// The flag is set before the sheet is told, because UpdateApplyButton reads it back through
// IsModified.
void CxPropertyPage::SetModified(bool modified) {
  modified_ = modified;
  if (CxPropertySheet* sheet = GetParentSheet()) sheet->UpdateApplyButton();
}

bool CxPropertyPage::OnKillActive() {
  // The controls' values are taken first, so what is stored is what the user sees.
  if (!Validate() || !TransferDataFromWindow()) return false;
  WriteBoundValues();
  return true;
}

void CxPropertyPage::InitOnFirstActivation() {
  if (initialised_) return;
  initialised_ = true;
  TransferDataToWindow();
  if (UseDarkSkin(IsSkinned())) ApplyDarkColours(this);
  init_timer_.StartOnce(100);
}

void CxPropertyPage::OnCheckBox(wxCommandEvent& event) {
  // Skipping lets other handlers of the same click run too.
  event.Skip();
  ApplyCheckGroup(this, check_groups_, event);
}

void CxPropertyPage::OnInitTimer(wxTimerEvent& /*event*/) {
  init_timer_.Stop();
  OnInitDialogEx();
}

}  // namespace qorm::mfc
