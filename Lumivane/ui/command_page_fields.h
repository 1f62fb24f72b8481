// Builders shared by the parameter pages of the modelling commands.
#pragma once

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <string>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "libQorm/mfc/dialogs/range_validator.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane::command_page_fields {

// The page's header picture (160 x 72, item 1149) on top of `column`, and the two-column grid
// for its fields, which the caller fills and adds below it.
inline wxFlexGridSizer* AddHeaderAndFieldGrid(qorm::mfc::CxPropertyPage& page, wxSizer& column,
                                              const wxBitmap& bitmap) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* picture = new qorm::mfc::CxStaticImage(
      &page, qorm::mfc::CxPropertyPage::kHeaderImageId, wxDefaultPosition,
      wxSize(qorm::mfc::ScaleX(160), qorm::mfc::ScaleX(72)));
  picture->SetImage(bitmap);
  column.Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, gap);
  auto* grid = new wxFlexGridSizer(2, gap, gap);
  grid->AddGrowableCol(1);
  return grid;
}

// A labelled number field (expression-evaluating, 3 decimals) in `grid`, without a range.
inline qorm::mfc::CxEdit* AddFreeNumberField(qorm::mfc::CxPropertyPage& page, wxSizer& grid, int id,
                                             const wchar_t* label, double value) {
  grid.Add(new wxStaticText(&page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new qorm::mfc::CxEdit(&page, id, qorm::mfc::FieldNumberText(3, value),
                                     wxDefaultPosition, wxSize(qorm::mfc::ScaleX(110), -1));
  grid.Add(edit, 1, wxEXPAND);
  page.SetNumericEdit(id);
  return edit;
}

// A labelled number field as above whose OK is refused outside [low, high].
inline void AddNumberField(qorm::mfc::CxPropertyPage& page, wxSizer& grid, int id,
                           const wchar_t* label, double value, double low, double high) {
  AddFreeNumberField(page, grid, id, label, value)
      ->SetValidator(qorm::mfc::CxDoubleRangeValidator(low, high));
}

// Two radio buttons of a group in a row; `value` 0 checks the first.
inline wxSizer* AddRadioPair(qorm::mfc::CxPropertyPage& page, const wchar_t* label, int firstId,
                             const wchar_t* first, int secondId, const wchar_t* second, int value) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(&page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  auto* a = new wxRadioButton(&page, firstId, first, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* b = new wxRadioButton(&page, secondId, second);
  a->SetValue(value == 0);
  b->SetValue(value != 0);
  row->Add(a, 0, wxRIGHT, gap);
  row->Add(b, 0);
  return row;
}

// The number field `id` holds (its expression evaluated); 0 when it holds none.
inline double FieldNumber(wxWindow& page, int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
  if (edit == nullptr) return 0;
  return qorm::mfc::ParseFieldNumber(edit->GetValue().ToStdWstring()).value_or(0.0);
}

// 1 when radio `secondId` is checked, else 0.
inline int RadioValue(wxWindow& page, int secondId) {
  auto* radio = dynamic_cast<wxRadioButton*>(page.FindWindow(secondId));
  return radio != nullptr && radio->GetValue() ? 1 : 0;
}

}  // namespace lumivane::command_page_fields
