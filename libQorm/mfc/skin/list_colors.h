// Colour schemes of report lists and the colour-swatch cells.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "libQorm/mfc/skin/theme.h"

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

// The dark theme's colours (GetThemeColor ids) of the catalogue's list and tree views: their
// background and their text.
inline constexpr int kDarkViewBackgroundId = 203;
inline constexpr int kDarkViewTextId = 101;

// The fill of a selected row under the dark scheme, in place of the system highlight.
inline constexpr ColorRef kDarkSelection = Rgb(76, 74, 72);

// The colours one cell is drawn in.
struct CellColors {
  ColorRef text = kSysWindowText;
  ColorRef background = kSysWindow;
  bool operator==(const CellColors&) const = default;
};

// Colours the owner gives to whole columns and to single cells (columns by id, rows by
// index), over a scheme's colours: a cell's own colour wins over its column's, which wins
// over the scheme's.
class ListCellColors {
 public:
  void SetColumnText(int column, ColorRef color) { column_text_[column] = color; }
  void SetColumnBackground(int column, ColorRef color) { column_background_[column] = color; }
  void SetCellText(int row, int column, ColorRef color) { cell_text_[{row, column}] = color; }
  void SetCellBackground(int row, int column, ColorRef color) {
    cell_background_[{row, column}] = color;
  }
  // Forgets the column colours (applying a scheme does so) / the cell colours.
  void ClearColumns();
  void ClearCells();
  // Forgets the text colours of the cells of `row`.
  void ClearCellTexts(int row);
  bool empty() const;

  // The colours of the cell at `row`, column id `column` under `scheme`; a selected row
  // under the dark scheme gets the dark selection fill as its background.
  CellColors Resolve(const ListColorScheme& scheme, int row, int column, bool selected) const;

 private:
  std::map<int, ColorRef> column_text_;
  std::map<int, ColorRef> column_background_;
  std::map<std::pair<int, int>, ColorRef> cell_text_;
  std::map<std::pair<int, int>, ColorRef> cell_background_;
};

// The colour of a swatch cell: when `text` contains "$C=", the decimal number after its
// first "=" (0 when there is none) as 0x00BBGGRR, its top byte cleared; no value for any
// other text.
std::optional<ColorRef> ParseSwatchColor(std::wstring_view text);

}  // namespace qorm::mfc
