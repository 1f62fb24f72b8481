// A box sizer that hands out the space beyond its items' minimum sizes by shares, so each
// item keeps its starting size and grows by its share of every change in the dialog's size
// (a template's "grow by 70 per cent of the change").
#pragma once

#include <wx/sizer.h>

namespace Corvelle {

// Items are added as to a wxBoxSizer; an item's proportion is its share of the change. The
// sizer's minimum is the sum of its items' minimums, so a small share never inflates it (a
// wxBoxSizer asks for min / proportion × total proportion, far more than any screen for an
// item of share 1 beside one of share 9).
class ShareSizer : public wxBoxSizer {
 public:
  using wxBoxSizer::wxBoxSizer;

  wxSize CalcMin() override;
  void RepositionChildren(const wxSize& min_size) override;
};

}  // namespace Corvelle
