/*
 * Connects a read-only combo control to a popup list of checkable rows, both working on the box's
 * one CheckComboModel. The popup turns presses and Space into model calls; the model changes the
 * checks and calls on_toggle, which NotifyToggle sends out as an event. UpdateText runs after
 * that, so during the event the model already has the new checks while the closed box still shows
 * the old text.
 */
#include "libQorm/mfc/controls/check_combo_box.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace qorm::mfc {

CheckListPopup::CheckListPopup(CxCheckComboBox* box) : box_(box) {}

bool CheckListPopup::Create(wxWindow* parent) {
  if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE)) {
    return false;
  }
  // These handlers run before the list box's own, which see an event only if it is skipped.
  Bind(wxEVT_LEFT_DOWN, &CheckListPopup::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, [](wxMouseEvent&) {});  // consumed: no selection is taken
  Bind(wxEVT_KEY_DOWN, &CheckListPopup::OnKeyDown, this);
  Bind(wxEVT_MOTION, &CheckListPopup::OnMotion, this);
  return true;
}

wxWindow* CheckListPopup::GetControl() {
  return this;
}

wxString CheckListPopup::GetStringValue() const {
  return box_->GetDisplayText();
}

void CheckListPopup::OnPopup() {
  SetItemCount(box_->GetCount());
  // Makes the first row current so that Space has a target at once.
  SetSelection(box_->GetCount() > 0 ? 0 : wxNOT_FOUND);
  Refresh();
}

wxSize CheckListPopup::GetAdjustedSize(int minWidth, int, int maxHeight) {
  // An empty list keeps the height of one row. With a character height of 16, three items need 18
  // * 3 + 4 = 58 pixels, cut to maxHeight.
  const int height = std::min(maxHeight, RowHeight() * std::max(1, box_->GetCount()) + 4);
  return wxSize(minWidth, height);
}

int CheckListPopup::RowHeight() const {
  return GetCharHeight() + 2;
}

int CheckListPopup::BoxWidth() const {
  return GetCharHeight();
}

void CheckListPopup::Press(const wxPoint& point, bool ctrl) {
  const int index = VirtualHitTest(point.y);
  // A press below the last row hits no item and leaves the list open.
  if (index == wxNOT_FOUND) return;
  SetSelection(index);
  const bool closes = box_->model_.ClickItem(index, point.x < BoxWidth(), ctrl);
  box_->UpdateText();
  Refresh();
  // Closing comes last, after the box and the rows show the new checks.
  if (closes) Dismiss();
}

void CheckListPopup::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  const int index = static_cast<int>(n);
  const bool selected = IsSelected(n);
  const int box = BoxWidth();
  const wxRect check(rect.x + 1, rect.y + 1, box, rect.height - 2);
  // The renderer wants a non-const window, while this drawing method is const.
  wxRendererNative::Get().DrawCheckBox(const_cast<CheckListPopup*>(this), dc, check,
                                       box_->GetCheck(index) != 0 ? int{wxCONTROL_CHECKED} : 0);
  dc.SetTextForeground(
      wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  const wxString text = L" " + box_->model_.GetItemText(index);
  const wxRect area(rect.x + box + 6, rect.y, rect.width - box - 6, rect.height);
  dc.DrawLabel(wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, area.width), area,
               wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

wxCoord CheckListPopup::OnMeasureItem(size_t) const {
  return RowHeight();
}

void CheckListPopup::OnLeftDown(wxMouseEvent& event) {
  Press(event.GetPosition(), event.ControlDown());
}

void CheckListPopup::OnMotion(wxMouseEvent& event) {
  const int index = VirtualHitTest(event.GetPosition().y);
  // The current row follows the pointer, so Space toggles the row under it.
  if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(index);
}

void CheckListPopup::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_SPACE:
      // Without a current row the selection is -1, which the model ignores.
      box_->model_.Space(GetSelection());
      box_->UpdateText();
      Refresh();
      return;
    case WXK_ESCAPE:
      Dismiss();
      return;
    default:
      // Other keys, such as the arrows, go on to the list box's own handling.
      event.Skip();
  }
}

CxCheckComboBox::CxCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : wxComboCtrl(parent, id, wxString(), pos, size, wxCB_READONLY) {
  popup_ = new CheckListPopup(this);
  SetPopupControl(popup_);
  // The model calls this only from Toggle, so SetCheck, SetCheckAll and ResetContent send no
  // event.
  model_.on_toggle = [this] { NotifyToggle(); };
  UpdateText();
}

int CxCheckComboBox::AddString(const std::wstring& text) {
  const int index = model_.AddItem(text);
  UpdateText();
  return index;
}

void CxCheckComboBox::ResetContent() {
  model_.Clear();
  UpdateText();
}

int CxCheckComboBox::SetCheck(int index, int check) {
  const int result = model_.SetCheck(index, check);
  if (result >= 0) UpdateText();
  return result;
}

void CxCheckComboBox::SetCheckAll(int check) {
  model_.SetCheckAll(check);
  UpdateText();
}

void CxCheckComboBox::SetAllItemsText(const std::wstring& text) {
  model_.all_items_text = text;
  UpdateText();
}

void CxCheckComboBox::UpdateText() {
  const wxString text = model_.GetDisplayText();
  SetText(text);
  SetToolTip(text);
  if (popup_ != nullptr && popup_->GetHandle() != nullptr) {
    // The row count must follow the model even while the list is open: drawing a row whose item is
    // gone would make GetItemText throw. Before Create the popup has no native window, hence the
    // handle test.
    popup_->SetItemCount(model_.GetCount());
    popup_->Refresh();
  }
}

void CxCheckComboBox::NotifyToggle() {
  wxCommandEvent event(wxEVT_COMBOBOX, GetId());
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

}  // namespace qorm::mfc
