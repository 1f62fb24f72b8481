/*
 * Maps a scheme id to the property grid's colours and picks the id a new grid starts with. Both
 * functions work without a window, and the chosen id is meant to be passed to the colour lookup.
 */
#include "libQorm/mfc/skin/property_grid_scheme.h"

namespace qorm::mfc {
namespace {

// One light or dark scheme: cell and description colours, group colours, lines.
PropertyGridColors Scheme(ColorRef background, ColorRef text, ColorRef group_background,
                          ColorRef group_text, ColorRef line) {
  // The description area reuses the cell background and text, so those two are passed once and
  // placed twice.
  return {background, text, group_background, group_text, background, text, line};
}

}  // namespace

PropertyGridColors PropertyGridSchemeColors(int scheme) {
  constexpr ColorRef kBlack = Rgb(0, 0, 0);
  switch (scheme) {
    case 100:
      return Scheme(Rgb(53, 53, 53), Rgb(170, 170, 170), Rgb(76, 74, 72), Rgb(170, 170, 170),
                    Rgb(76, 74, 72));
    case 101:
      return Scheme(Rgb(250, 250, 250), kBlack, Rgb(250, 250, 250), kBlack, Rgb(238, 238, 238));
    case 102:
      return Scheme(Rgb(245, 245, 245), kBlack, Rgb(230, 230, 230), kBlack, Rgb(232, 232, 232));
    case 103:
      return Scheme(Rgb(250, 252, 252), kBlack, Rgb(230, 237, 240), kBlack, Rgb(232, 239, 242));
    case 104:
      return Scheme(Rgb(245, 252, 255), kBlack, Rgb(215, 231, 240), kBlack, Rgb(232, 239, 242));
    default: {
      // Every field starts empty, so setting one leaves the other six to the toolkit.
      PropertyGridColors colors;
      colors.group_text = Rgb(128, 128, 128);
      return colors;
    }
  }
}

int InitialPropertyGridScheme(bool dark_skin) {
  // Slot 381 holds a scheme id rather than a colour, hence the cast.
  return dark_skin ? static_cast<int>(GetThemeColor(381)) : 103;
}

}  // namespace qorm::mfc
