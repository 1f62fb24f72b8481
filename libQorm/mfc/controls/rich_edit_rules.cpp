#include "libQorm/mfc/controls/rich_edit_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qorm::mfc {

LineSpacingExtras ComputeLineSpacing(int value, int textHeight) {
  const int spacing = std::clamp(value, 1, 100);
  int extra = static_cast<int>(std::lround((spacing - 20) * static_cast<double>(textHeight) / 20.0));
  extra = std::max(extra, 1 - textHeight);
  // floor division keeps the larger half (numerically) for the ascent, also when negative
  const int descent = extra >= 0 ? extra / 2 : -((-extra + 1) / 2);
  return {extra - descent, descent};
}

int WheelScrollLines(int delta, int linesPerNotch) {
  const int lines = (std::abs(delta) / 120) * linesPerNotch;
  return delta > 0 ? -lines : lines;
}

}  // namespace qorm::mfc
