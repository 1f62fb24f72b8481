/*
 * Shows two point counts, taken before and after an optimisation, as a sentence and one bar each.
 * The first DoModal builds the window and its controls; later calls skip that part. Each call then
 * refills the chart and the sentence from `before` and `after`, so one object can run again with
 * new counts.
 */
#include "Lumivane/ui/dialogs/path_point_optimize_result_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/optimise_dialog_values.h"
#include "Lumivane/ui/dialogs/chart_ctrl.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CPathPointOptimizeResultDialog::CPathPointOptimizeResultDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

int CPathPointOptimizeResultDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(kOptimizeResultTitle, wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(6);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kHeadingId, L" 詳細"), 0, wxEXPAND | wxALL, gap);
    chart_ = new CNSChartCtrl(this, kChartId);
    page->Add(chart_, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    page->Add(new wxStaticText(this, kTextId, L""), 0, wxEXPAND | wxALL, gap);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    page->Add(ok, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizer(page);
    ok->SetDefault();
    AddControlId(kHeadingLabels, kHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  // The chart control is kept between runs, so it is reset before this run's brushes and values go
  // in.
  chart_->ResetChart();
  chart_->SetChartStyle(CNSChartCtrl::kBarChart);
  chart_->AddBrush(wxColour(255, 255, 0));
  chart_->AddBrush(wxColour(255, 0, 255));
  chart_->AddValue(before, kOptimizeResultBeforeLabel);
  chart_->AddValue(after, kOptimizeResultAfterLabel);
  FindWindow(kTextId)->SetLabel(OptimizeResultText(before, after));
  // The sentence's length depends on the counts, so the size is worked out again after the label
  // is set.
  GetSizer()->SetSizeHints(this);
  Fit();
  return ShowModal();
}

}  // namespace lumivane
