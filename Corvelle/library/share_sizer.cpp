/*
 * Lays out a row or column of items at their minimum sizes and divides the room beyond the sum of
 * those minimums by proportion. CalcMin refreshes the items' stored minimums and
 * RepositionChildren reads them back, so CalcMin has to run first after an item's contents change.
 * Hidden items are skipped in both passes.
 */
#include "Corvelle/library/share_sizer.h"

#include <algorithm>

namespace Corvelle {

wxSize ShareSizer::CalcMin() {
  wxSize total(0, 0);
  for (wxSizerItem* item : GetChildren()) {
    if (!item->IsShown()) continue;
    item->CalcMin();  // refreshes the item's minimum (a nested sizer's from its items)
    const wxSize with_border = item->GetMinSizeWithBorder();
    SizeInMajorDir(total) += GetSizeInMajorDir(with_border);
    SizeInMinorDir(total) = std::max(SizeInMinorDir(total), GetSizeInMinorDir(with_border));
  }
  return total;
}

void ShareSizer::RepositionChildren(const wxSize& min_size) {
  // When the sizer is smaller than its minimum, delta is 0: the items keep their minimum sizes and
  // run past the edge instead of shrinking.
  const int delta = std::max(0, GetSizeInMajorDir(m_size) - GetSizeInMajorDir(min_size));
  int shares = 0;
  wxSizerItem* last_sharing = nullptr;
  for (wxSizerItem* item : GetChildren()) {
    if (item->IsShown() && item->GetProportion() > 0) {
      shares += item->GetProportion();
      last_sharing = item;
    }
  }
  int handed_out = 0;
  int major_at = IsVertical() ? m_position.y : m_position.x;
  const int minor_room = GetSizeInMinorDir(m_size);
  for (wxSizerItem* item : GetChildren()) {
    if (!item->IsShown()) continue;
    const wxSize min = item->GetMinSizeWithBorder();
    int major = GetSizeInMajorDir(min);
    // With 100 spare pixels and three items of share 1, the first two get 33 each and the last
    // gets 100 - 66 = 34, so no pixel is lost to the integer division.
    if (shares > 0 && item->GetProportion() > 0) {
      // The last sharing item takes what rounding left over.
      const int share = item == last_sharing ? delta - handed_out
                                             : delta * item->GetProportion() / shares;
      handed_out += share;
      major += share;
    }
    int minor = GetSizeInMinorDir(min);
    int minor_at = IsVertical() ? m_position.x : m_position.y;
    const int flags = item->GetFlag();
    if ((flags & wxEXPAND) != 0) {
      minor = minor_room;
    } else if ((flags & (IsVertical() ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_CENTER_VERTICAL)) != 0) {
      minor_at += (minor_room - minor) / 2;
    } else if ((flags & (IsVertical() ? wxALIGN_RIGHT : wxALIGN_BOTTOM)) != 0) {
      minor_at += minor_room - minor;
    }
    wxPoint at;
    wxSize size;
    SizeInMajorDir(size) = major;
    SizeInMinorDir(size) = minor;
    if (IsVertical()) {
      at = wxPoint(minor_at, major_at);
    } else {
      at = wxPoint(major_at, minor_at);
    }
    item->SetDimension(at, size);
    major_at += major;
  }
}

}  // namespace Corvelle
