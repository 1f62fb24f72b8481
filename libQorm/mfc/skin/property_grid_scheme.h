// The colour schemes of the property grid, without a window.
#pragma once

#include <optional>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// The colours a scheme gives the grid; an empty value leaves the toolkit's own colour.
struct PropertyGridColors {
  std::optional<ColorRef> background;
  std::optional<ColorRef> text;
  std::optional<ColorRef> group_background;
  std::optional<ColorRef> group_text;
  std::optional<ColorRef> description_background;
  std::optional<ColorRef> description_text;
  std::optional<ColorRef> line;
};

// Scheme 100 is the dark one, 101 to 104 light ones; every other id (0 included) keeps the
// toolkit's colours except grey group captions (128,128,128). Never fails.
PropertyGridColors PropertyGridSchemeColors(int scheme);

// The scheme a new grid takes: the value of skin colour 381 when `dark_skin` (its parent is
// a skinned dialog, page or sheet and the theme id is 3), else 103.
int InitialPropertyGridScheme(bool dark_skin);

}  // namespace qorm::mfc
