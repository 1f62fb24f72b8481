/*
 * Keeps a list of values and a list of colours and draws them as bars scaled to the largest value.
 * Nothing about the geometry is stored: GetBars works it out from the current client size, and
 * OnPaint draws what it returns, so a resize needs no more than a repaint. ResetChart empties both
 * lists but keeps the chart type.
 */
#include "Lumivane/ui/dialogs/chart_ctrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

CNSChartCtrl::CNSChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE) {
  // wxAutoBufferedPaintDC requires this style; the background is then left to OnPaint, which
  // clears it itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CNSChartCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Bar sizes depend on the whole client area, so a newly exposed strip is not enough to
    // repaint.
    Refresh();
    event.Skip();
  });
}

void CNSChartCtrl::ResetChart() {
  brushes_.clear();
  values_.clear();
  Refresh();
}

void CNSChartCtrl::SetChartStyle(int type) {
  type_ = type;
  Refresh();
}

// Requests no repaint; a colour added after the values shows at the next one.
void CNSChartCtrl::AddBrush(const wxColour& colour) { brushes_.push_back(colour); }

void CNSChartCtrl::AddValue(double value, const std::wstring& label) {
  values_.push_back({value, label});
  Refresh();
}

wxSize CNSChartCtrl::DoGetBestSize() const {
  return {qorm::mfc::ScaleX(300), qorm::mfc::ScaleY(180)};
}

wxRect CNSChartCtrl::PlotRect() const {
  const wxSize size = GetClientSize();
  const int side = qorm::mfc::ScaleX(16);
  const int top = qorm::mfc::ScaleY(22);     // room for the numbers above the bars
  const int bottom = qorm::mfc::ScaleY(24);  // room for the labels below
  // A control smaller than its margins gets an empty plot, not a negative one.
  return {side, top, std::max(0, size.x - 2 * side), std::max(0, size.y - top - bottom)};
}

// Three values 10, 0 and 5 in a plot 268 wide and 134 high get slots of 89 and bars 53 wide. The
// first bar is 134 high, the second is left out, and the third is 67 high and starts 2 * 89 + 18 =
// 196 right of the plot's left edge.
std::vector<CNSChartCtrl::Bar> CNSChartCtrl::GetBars() const {
  std::vector<Bar> bars;
  if (type_ != kBarChart || values_.empty()) return bars;
  double highest = 0;
  for (const Value& v : values_) highest = std::max(highest, v.value);
  // Without a positive value there is nothing to scale by, and the division below would be by
  // zero.
  if (highest <= 0) return bars;
  const wxRect plot = PlotRect();
  const int slot = plot.width / static_cast<int>(values_.size());
  const int width = slot * 3 / 5;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // Written as a negation so that a NaN is left out too.
    if (!(values_[i].value > 0)) continue;
    // A tiny positive value still gets one pixel and stays visible.
    const int height = std::max(1, static_cast<int>(plot.height * values_[i].value / highest));
    const int left = plot.x + static_cast<int>(i) * slot + (slot - width) / 2;
    // The colour follows the value's index, not the count of drawn bars, so a left-out value still
    // uses up its colour.
    const wxColour colour = brushes_.empty() ? *wxLIGHT_GREY : brushes_[i % brushes_.size()];
    bars.push_back({wxRect(left, plot.GetBottom() + 1 - height, width, height), colour, i});
  }
  return bars;
}

void CNSChartCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour back = GetParent() ? GetParent()->GetBackgroundColour()
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour text = GetParent() ? GetParent()->GetForegroundColour()
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  dc.SetBackground(wxBrush(back));
  dc.Clear();
  if (type_ != kBarChart || values_.empty()) return;
  dc.SetFont(GetFont());
  dc.SetTextForeground(text);
  const wxRect plot = PlotRect();
  const int slot = plot.width / static_cast<int>(values_.size());
  // The base line and each value's label under its slot, drawn or not.
  dc.SetPen(wxPen(text));
  // GetBottom() is the last row inside the plot, so the base line runs just below the bars' lowest
  // row.
  dc.DrawLine(plot.GetLeft(), plot.GetBottom() + 1, plot.GetRight() + 1, plot.GetBottom() + 1);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const wxSize extent = dc.GetTextExtent(values_[i].label);
    const int centre = plot.x + static_cast<int>(i) * slot + slot / 2;
    dc.DrawText(values_[i].label, centre - extent.x / 2, plot.GetBottom() + qorm::mfc::ScaleY(5));
  }
  for (const Bar& bar : GetBars()) {
    dc.SetPen(wxPen(bar.colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(bar.colour));
    dc.DrawRectangle(bar.rect);
    // `bar.value` is an index into values_, which gives the number to print.
    const std::wstring number = qorm::string::DoubleToShortText(3, values_[bar.value].value);
    const wxSize extent = dc.GetTextExtent(number);
    dc.DrawText(number, bar.rect.x + (bar.rect.width - extent.x) / 2,
                bar.rect.y - extent.y - qorm::mfc::ScaleY(3));
  }
}

}  // namespace lumivane
