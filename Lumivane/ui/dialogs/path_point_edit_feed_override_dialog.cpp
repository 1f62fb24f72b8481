/*
 * Edits a feed override percentage, the feed range it applies to and the limits of the result.
 * DoModal builds the window if there is none yet, loads the record kept behind GetRangeRunValues
 * into values and lets Fill show it. While the dialog is up, handlers bound in Build keep the
 * slider and the percentage field in step; the field is the one that counts on OK. OnOK reads all
 * five fields and stores them together or not at all.
 */
#include "Lumivane/ui/dialogs/path_point_edit_feed_override_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace lumivane {

CPathPointEditFeedOverrideDialog::CPathPointEditFeedOverrideDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

// Returns without a window when Create fails; DoModal notices by testing the handle a second time.
void CPathPointEditFeedOverrideDialog::Build() {
  if (!Create(L"送り速度オーバーライド", wxDEFAULT_DIALOG_STYLE)) return;
  const int gap = qorm::mfc::ScaleX(7);
  const auto edit = [this](int id) {
    return new qorm::mfc::CxEdit(this, id, wxString(), wxDefaultPosition,
                                 wxSize(qorm::mfc::ScaleX(90), -1), wxTE_RIGHT);
  };
  const auto label = [this](const wchar_t* text) { return new wxStaticText(this, wxID_ANY, text); };
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(new wxStaticText(this, kHeadingId, L" オーバーライド"), 0,
            wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
  auto* percent = new wxBoxSizer(wxHORIZONTAL);
  auto* slider =
      new wxSlider(this, kSliderId, 100, kFeedSliderMin, kFeedSliderMax, wxDefaultPosition,
                   wxSize(qorm::mfc::ScaleX(200), -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  slider->SetPageSize(10);
  slider->SetTickFreq(10);
  percent->Add(slider, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  percent->Add(edit(kPercentId), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  percent->Add(label(L"%"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap * 2);
  percent->Add(new wxStaticText(this, kResetPercentId, L"初期化"), 0, wxALIGN_CENTER_VERTICAL);
  page->Add(percent, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);

  page->Add(new wxStaticText(this, kOptionHeadingId, L" オプション"), 0,
            wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
  auto* grid = new wxFlexGridSizer(4, gap, gap);
  grid->Add(label(L"対象範囲"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(edit(kFromId), 0);
  grid->Add(label(L"～"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(edit(kToId), 0);
  grid->Add(label(L"制限"), 0, wxALIGN_CENTER_VERTICAL);
  auto* minimum = new wxBoxSizer(wxHORIZONTAL);
  minimum->Add(label(L"最小値"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  minimum->Add(edit(kMinimumId), 0);
  grid->Add(minimum, 0);
  // Empty cell below the "～" of the first row, so that the maximum lands in the fourth column,
  // under the upper end of the range.
  grid->AddSpacer(0);
  auto* maximum = new wxBoxSizer(wxHORIZONTAL);
  maximum->Add(label(L"最大値"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  maximum->Add(edit(kMaximumId), 0);
  grid->Add(maximum, 0);
  page->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, kResetRangeId, L"初期化"), 0, wxALIGN_CENTER_VERTICAL);
  bottom->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  bottom->Add(ok, 0, wxRIGHT, gap);
  bottom->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
  page->Add(bottom, 0, wxEXPAND | wxALL, gap * 2);
  SetSizerAndFit(page);
  ok->SetDefault();
  AddControlId(kHeadingLabels, kHeadingId);
  AddControlId(kHeadingLabels, kOptionHeadingId);
  AddControlId(kLinkLabels, kResetPercentId);
  AddControlId(kLinkLabels, kResetRangeId);
  InitLabels();
  for (int id : {kPercentId, kFromId, kToId, kMinimumId, kMaximumId}) SetNumericEdit(id);
  SetCenterOnStart(true, GetParent());

  // Slider to field. ChangeValue sends no wxEVT_TEXT, so the handler below is not triggered and
  // cannot move the slider in turn.
  Bind(
      wxEVT_SLIDER,
      [this](wxCommandEvent& event) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(kPercentId)))
          field->ChangeValue(qorm::string::FormatText(L"%d", event.GetInt()));
      },
      kSliderId);
  // Field to slider, on each text change. The number is clamped to the slider's ends and rounded
  // to a whole step: with 87.6 typed and within those ends, the slider goes to 88 while the field
  // keeps 87.6. A number that is not finite leaves the slider where it is.
  Bind(
      wxEVT_TEXT,
      [this](wxCommandEvent& event) {
        event.Skip();
        const double typed = qorm::string::TextToDouble(event.GetString().ToStdWstring());
        if (auto* bar = dynamic_cast<wxSlider*>(FindWindow(kSliderId)); bar && std::isfinite(typed))
          bar->SetValue(static_cast<int>(
              std::lround(std::clamp<double>(typed, kFeedSliderMin, kFeedSliderMax))));
      },
      kPercentId);
  // Puts 100 into values, the field and the slider at once. The record kept for the run is not
  // touched until OK.
  Bind(
      qorm::mfc::EVT_STATIC_NOTIFY,
      [this](wxCommandEvent&) {
        values.percent = 100;
        SetNumericField(*this, kPercentId, values.percent);
        dynamic_cast<wxSlider*>(FindWindow(kSliderId))->SetValue(100);
      },
      kResetPercentId);
  // A default-constructed record supplies the starting numbers. Its percentage is left out, so
  // this link resets the range and the limits only.
  Bind(
      qorm::mfc::EVT_STATIC_NOTIFY,
      [this](wxCommandEvent&) {
        const FeedOverrideValues defaults;
        SetNumericField(*this, kFromId, defaults.from);
        SetNumericField(*this, kToId, defaults.to);
        SetNumericField(*this, kMinimumId, defaults.minimum);
        SetNumericField(*this, kMaximumId, defaults.maximum);
      },
      kResetRangeId);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    if (wxWindow* field = FindWindow(kPercentId)) field->SetFocus();
  });
}

void CPathPointEditFeedOverrideDialog::Fill() {
  SetNumericField(*this, kPercentId, values.percent);
  SetNumericField(*this, kFromId, values.from);
  SetNumericField(*this, kToId, values.to);
  SetNumericField(*this, kMinimumId, values.minimum);
  SetNumericField(*this, kMaximumId, values.maximum);
  // The slider takes whole steps between its ends, so a percentage beyond them is shown at the
  // nearer end while values keeps the full number.
  const double percent = std::clamp<double>(values.percent, kFeedSliderMin, kFeedSliderMax);
  dynamic_cast<wxSlider*>(FindWindow(kSliderId))->SetValue(static_cast<int>(std::lround(percent)));
}

int CPathPointEditFeedOverrideDialog::DoModal() {
  if (GetHandle() == nullptr) Build();
  if (GetHandle() == nullptr) return wxID_CANCEL;
  values = GetRangeRunValues().feedOverride;
  Fill();
  return ShowModal();
}

void CPathPointEditFeedOverrideDialog::OnOK() {
  // Collected in a local record, so that a refused field leaves both values and the kept record as
  // they were. The chain stops at the first read that fails, and the return keeps the dialog open.
  FeedOverrideValues read;
  if (!ReadDoubleInRange(kPercentId, kFeedPercentMin, kFeedPercentMax, read.percent) ||
      !ReadDoubleInRange(kFromId, kFeedLimitMin, kFeedLimitMax, read.from) ||
      !ReadDoubleInRange(kToId, kFeedLimitMin, kFeedLimitMax, read.to) ||
      !ReadDoubleInRange(kMinimumId, kFeedLimitMin, kFeedLimitMax, read.minimum) ||
      !ReadDoubleInRange(kMaximumId, kFeedLimitMin, kFeedLimitMax, read.maximum))
    return;
  values = read;
  GetRangeRunValues().feedOverride = read;
  baseDialog::OnOK();
}

}  // namespace lumivane
