/*
 * Works on dialog items found by id below a parent window, checking an item's class with
 * dynamic_cast before using what only that class offers. Check box clicks pass through
 * ApplyCheckGroup to EnableGroup.
 */
#include "libQorm/mfc/dialogs/dialog_items.h"

#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <vector>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/window/window_helpers.h"

namespace qorm::mfc {

namespace {
// Item that shows the header image.
constexpr int kHeaderImageId = 1149;
}  // namespace

void SetStaticImage(wxWindow* parent, int id, const wxBitmap& bitmap) {
  wxWindow* item = parent->FindWindow(id);
  if (item == nullptr) return;
  auto* image = dynamic_cast<CxStaticImage*>(item);
  if (image == nullptr) {
    // The new control goes under the item's own parent, which may be nested below `parent`,
    // because the copied position is relative to that window.
    image = new CxStaticImage(item->GetParent(), id, item->GetPosition(), item->GetSize());
    // The sizer slot must be handed over before Destroy, since a window being destroyed leaves its
    // sizer and the slot would be lost.
    if (wxSizer* sizer = item->GetContainingSizer()) sizer->Replace(item, image, true);
    item->Destroy();
  }
  image->SetImage(bitmap);
  image->SetScaleMode(wxGenericStaticBitmap::Scale_AspectFit);
  image->Refresh();
}

void EnableGroup(wxWindow* parent, int group_id, bool enable) {
  std::vector<wxWindow*> controls;
  GetControlsInGroup(parent->FindWindow(group_id), controls);
  for (wxWindow* w : controls) w->Enable(enable);
}

void SetNumericEdit(wxWindow* parent, int id) {
  if (auto* edit = dynamic_cast<CxEdit*>(parent->FindWindow(id))) {
    edit->SetNumeric(true);
    edit->SetDecimals(3);
  }
}

void SetHeaderImage(wxWindow* parent, const wxBitmap& bitmap) {
  if (auto* image = dynamic_cast<CxStaticImage*>(parent->FindWindow(kHeaderImageId))) {
    image->SetImage(bitmap);
  }
}

void ApplyCheckGroup(wxWindow* parent, const std::map<int, int>& check_groups,
                     const wxCommandEvent& event) {
  const auto it = check_groups.find(event.GetId());
  if (it == check_groups.end()) return;
  auto* check = dynamic_cast<wxCheckBox*>(event.GetEventObject());
  if (check == nullptr) return;
  EnableGroup(parent, it->second, check->GetValue());
  // The check box may lie inside its own group box; without this, clearing it would disable it and
  // the group could not be switched on again.
  check->Enable();
}

}  // namespace qorm::mfc
