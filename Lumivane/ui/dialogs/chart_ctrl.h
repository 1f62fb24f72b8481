// A small chart control drawn with wxDC: bars of labelled values in the colours given.
#pragma once

#include <wx/control.h>

#include <string>
#include <vector>

namespace lumivane {

class CNSChartCtrl : public wxControl {
 public:
  // The chart type that draws one bar per value.
  static constexpr int kBarChart = 1;

  CNSChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

  // No values and no colours.
  void ResetChart();
  // The chart type; only kBarChart draws.
  void SetChartStyle(int type);
  int GetChartStyle() const { return type_; }
  // The colour of the next value's bar (colours repeat when there are more values).
  void AddBrush(const wxColour& colour);
  // A value with its label. A value not above 0 is kept but not drawn.
  void AddValue(double value, const std::wstring& label);
  std::size_t GetValueCount() const { return values_.size(); }

  // Where each drawn bar stands in the control (client coordinates), with its colour, in the
  // order of the values.
  struct Bar {
    wxRect rect;
    wxColour colour;
    std::size_t value;
  };
  std::vector<Bar> GetBars() const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  struct Value {
    double value;
    std::wstring label;
  };
  void OnPaint(wxPaintEvent& event);
  // The plot area: the client area without the margins for labels and numbers.
  wxRect PlotRect() const;

  int type_ = 0;
  std::vector<wxColour> brushes_;
  std::vector<Value> values_;
};

}  // namespace lumivane
