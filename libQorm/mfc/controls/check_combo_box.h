// A drop-down list whose items carry check marks, so one box picks any subset of its items.
#pragma once

#include <wx/combo.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

#include "libQorm/mfc/controls/check_combo_rules.h"

namespace qorm::mfc {

class CxCheckComboBox;

// The open list of a check combo box: one row per item, a check box at its left and the text
// after it.
class CheckListPopup : public wxVListBox, public wxComboPopup {
 public:
  explicit CheckListPopup(CxCheckComboBox* box);

  bool Create(wxWindow* parent) override;
  wxWindow* GetControl() override;
  wxString GetStringValue() const override;
  void OnPopup() override;
  wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

  // The height of a row: the font's line height plus 2.
  int RowHeight() const;
  // The width of the check box area at a row's left.
  int BoxWidth() const;
  // A left press at `point` (list coordinates), Ctrl held or not: see CheckComboModel.
  void Press(const wxPoint& point, bool ctrl);

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CxCheckComboBox* box_;
};

// The closed box shows the ticked items' texts joined by ", " (or the all-items text when
// every item is ticked), also as its tooltip. In the open list a click on an item's box, or
// with Ctrl, toggles it and keeps the list open; a click on its text leaves it the only ticked
// item and closes the list; Space toggles the current item; Escape closes. Every toggle sends
// the parent a wxEVT_COMBOBOX event with the box's id.
class CxCheckComboBox : public wxComboCtrl {
 public:
  CxCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

  // Appends an unticked item; returns its index.
  int AddString(const std::wstring& text);
  void ResetContent();
  int GetCount() const { return model_.GetCount(); }

  // Stores `check` (0 unticked) for the item and updates the shown text; a negative result
  // and no change for an index outside the list.
  int SetCheck(int index, int check);
  // The item's state; -1 outside the list.
  int GetCheck(int index) const { return model_.GetCheck(index); }
  void SetCheckAll(int check);
  int GetCheckStates(std::vector<int>& states) const { return model_.GetCheckStates(states); }
  int GetCheckedIndices(std::vector<int>& indices) const {
    return model_.GetCheckedIndices(indices);
  }
  // The text of the closed box.
  std::wstring GetDisplayText() const { return model_.GetDisplayText(); }
  // Shown when every item is ticked ("すべて" in the search conditions); empty: none.
  void SetAllItemsText(const std::wstring& text);

  CheckListPopup* GetPopup() const { return popup_; }
  CheckComboModel& model() { return model_; }

 private:
  friend class CheckListPopup;
  // Shows the display text in the box and its tooltip.
  void UpdateText();
  void NotifyToggle();

  CheckComboModel model_;
  CheckListPopup* popup_ = nullptr;  // owned by the control
};

}  // namespace qorm::mfc
