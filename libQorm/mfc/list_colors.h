// Colour schemes of report lists and the colour-swatch cells.
#pragma once

#include <optional>
#include <string_view>

#include "libQorm/mfc/theme.h"

namespace qorm::mfc {

// Markers for the system's colours in a scheme; the top byte is never set in an RGB value.
inline constexpr ColorRef kSysWindowText = 0xff000008;
inline constexpr ColorRef kSysWindow = 0xff000005;
inline constexpr ColorRef kSysButtonShadow = 0xff000010;
constexpr bool IsSystemColor(ColorRef color) {
  return (color & 0xff000000) != 0;
}

// The scheme id of the dark list (the dark theme table's value 371).
inline constexpr int kDarkListScheme = 100;
// The scheme a list starts with.
inline constexpr int kDefaultListScheme = 103;

struct ListColorScheme {
  int id = 0;
  ColorRef text = kSysWindowText;
  ColorRef background = kSysWindow;  // the list's and the text's background
  ColorRef even_row = kSysWindow;
  ColorRef odd_row = kSysWindow;
  ColorRef grid = kSysButtonShadow;
  ColorRef header_text = kSysWindowText;
  ColorRef header_background = kSysWindow;
  ColorRef header_border = kSysButtonShadow;
  bool striped = false;   // header colouring and striped rows
  bool own_grid = false;  // the list draws its own grid lines
};

// The colours of scheme `id`: 0, 100-104 and 200-207; any other id gives scheme 0's colours
// with header colouring and striped rows on. Never fails.
ListColorScheme GetListColorScheme(int id);

// The background of `row` under `scheme`: the even or odd row colour with stripes, else the
// list background.
ColorRef RowBackground(const ListColorScheme& scheme, int row);

// The colour of a swatch cell: when `text` contains "$C=", the decimal number after its
// first "=" (0 when there is none) as 0x00BBGGRR, its top byte cleared; no value for any
// other text.
std::optional<ColorRef> ParseSwatchColor(std::wstring_view text);

}  // namespace qorm::mfc
