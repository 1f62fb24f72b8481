/*
 * Shows a read-only combo control whose drop-down list has a check box in each row. The items,
 * their checks and the closed control's text live in `model_`; the popup stores none of them and
 * reads them through `box_`. Clicks and the space key go from the popup to the model, after which
 * UpdateText carries the new text to the control and its tooltip and redraws the list. The model's
 * `on_toggle` leads to NotifyToggle, which tells the program through a wxEVT_COMBOBOX event.
 */
#include "libQorm/mfc/check_combo_box.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

namespace qorm::mfc {

// The open list: one row per item, a check box at its left and the text after it.
class CheckListPopup : public wxVListBox, public wxComboPopup {
 public:
  explicit CheckListPopup(CxCheckComboBox* box) : box_(box) {}

  bool Create(wxWindow* parent) override {
    if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE)) {
      return false;
    }
    // Handlers added with Bind run before the list's own, and OnLeftDown does not skip its event,
    // so the base class never handles the press itself.
    Bind(wxEVT_LEFT_DOWN, &CheckListPopup::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, [](wxMouseEvent&) {});  // consumed: no selection is taken
    Bind(wxEVT_KEY_DOWN, &CheckListPopup::OnKeyDown, this);
    Bind(wxEVT_MOTION, &CheckListPopup::OnMotion, this);
    return true;
  }
  wxWindow* GetControl() override { return this; }
  wxString GetStringValue() const override { return box_->GetDisplayText(); }
  void OnPopup() override {
    // The row count is taken anew at each opening, and the first row is selected so that the space
    // key has a target at once.
    SetItemCount(box_->GetCount());
    SetSelection(box_->GetCount() > 0 ? 0 : wxNOT_FOUND);
    Refresh();
  }
  wxSize GetAdjustedSize(int minWidth, int, int maxHeight) override {
    // With a character height of 16 a row takes 18, so five items need 18 * 5 + 4 = 94. An empty
    // list still gets the height of one row.
    const int height = std::min(maxHeight, RowHeight() * std::max(1, box_->GetCount()) + 4);
    return wxSize(minWidth, height);
  }

  // The height of a row: the font's line height plus 2.
  int RowHeight() const { return GetCharHeight() + 2; }
  // The width of the check box area at the row's left.
  int BoxWidth() const { return GetCharHeight(); }
  // The item under a point of the list, wxNOT_FOUND outside the items.
  int ItemAt(const wxPoint& point) const { return VirtualHitTest(point.y); }

  // A press at `point` with Ctrl held or not; the list closes for a click on the text.
  void Press(const wxPoint& point, bool ctrl) {
    const int index = ItemAt(point);
    if (index == wxNOT_FOUND) return;
    SetSelection(index);
    // The model decides whether the click closes the list. With a character height of 16, x from 0
    // to 15 counts as the check box.
    const bool closes = box_->model_.ClickItem(index, point.x < BoxWidth(), ctrl);
    box_->UpdateText();
    Refresh();
    if (closes) Dismiss();
  }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const int index = static_cast<int>(n);
    const bool selected = IsSelected(n);
    const int box = BoxWidth();
    wxRect check(rect.x + 1, rect.y + 1, box, rect.height - 2);
    // The renderer wants a non-const window while this method is const, hence the cast.
    wxRendererNative::Get().DrawCheckBox(const_cast<CheckListPopup*>(this), dc, check,
                                         box_->GetCheck(index) != 0 ? int{wxCONTROL_CHECKED} : 0);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                              : wxSYS_COLOUR_WINDOWTEXT));
    const wxString text = L" " + box_->model_.GetItemText(index);
    // The text starts 6 beyond the box width: in a row 200 wide with a box of 16 it begins at 22
    // and has 178 left before it is shortened with an ellipsis.
    const wxRect area(rect.x + box + 6, rect.y, rect.width - box - 6, rect.height);
    dc.DrawLabel(wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, area.width), area,
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  wxCoord OnMeasureItem(size_t) const override { return RowHeight(); }

 private:
  void OnLeftDown(wxMouseEvent& event) { Press(event.GetPosition(), event.ControlDown()); }
  void OnMotion(wxMouseEvent& event) {
    const int index = ItemAt(event.GetPosition());
    // The highlight follows the pointer; outside the items the last row keeps it, so the space key
    // still acts on that row.
    if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(index);
  }
  void OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
      case WXK_SPACE:
        box_->model_.Space(GetSelection());
        box_->UpdateText();
        // Without a selection GetSelection gives -1, which would turn into a huge row number as
        // size_t; row 0 is refreshed instead.
        RefreshRow(static_cast<size_t>(std::max(0, GetSelection())));
        return;
      case WXK_ESCAPE:
        Dismiss();
        return;
      default:
        // Other keys pass on to the list, which keeps its own arrow and page movement.
        event.Skip();
    }
  }

  CxCheckComboBox* box_;
};

CxCheckComboBox::CxCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : wxComboCtrl(parent, id, wxString(), pos, size, wxCB_READONLY) {
  popup_ = new CheckListPopup(this);
  // From here the combo control owns the popup and deletes it; `popup_` is only a plain pointer
  // for UpdateText.
  SetPopupControl(popup_);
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
  // A negative result means the model did not take the change, so the text stays as it is.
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
  // The popup object exists before its window does, and the row count can be set only once Create
  // has made the window.
  if (popup_ != nullptr && popup_->GetHandle() != nullptr) {
    popup_->SetItemCount(model_.GetCount());
    popup_->Refresh();
  }
}

void CxCheckComboBox::NotifyToggle() {
  wxCommandEvent event(wxEVT_COMBOBOX, GetId());
  event.SetEventObject(this);
  // Handlers run before this returns. When a click or the space key fires `on_toggle`, that is
  // before UpdateText, so they still find the control's previous text.
  ProcessWindowEvent(event);
}

}  // namespace qorm::mfc
