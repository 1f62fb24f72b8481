/*
 * Looks up the colours of a report list by scheme id and works out what each cell is drawn in. The
 * schemes sit in a constant table and are handed out as copies, so a caller may alter its own
 * without touching the table. Resolve begins with the scheme's text and row background and lays
 * the owner's column and cell colours over them; it stores no result, so a changed scheme or
 * override shows at the next call. Parsing swatch text is independent of schemes and overrides.
 */
#include "libQorm/mfc/skin/list_colors.h"

#include <array>
#include <climits>

#include "libQorm/string/number.h"

namespace qorm::mfc {

namespace {

// A system marker with its top byte set, not a drawable RGB value, whereas kBlack stays black
// whatever the system's text colour is.
constexpr ColorRef kText = kSysWindowText;
constexpr ColorRef kBlack = Rgb(0, 0, 0);

// The initialisers are positional and must follow the field order of ListColorScheme. The striped
// flag comes from the id, so every scheme but 0 has it, even those whose two row colours are
// equal.
constexpr ListColorScheme Scheme(int id, ColorRef text, ColorRef background, ColorRef even,
                                 ColorRef odd, ColorRef grid, ColorRef header_text,
                                 ColorRef header_background, ColorRef header_border,
                                 bool own_grid) {
  return ListColorScheme{id,      text,        background,        even,          odd,
                         grid,    header_text, header_background, header_border, id != 0,
                         own_grid};
}

constexpr ColorRef kDarkText = Rgb(170, 170, 170);
constexpr ColorRef kDarkBack = Rgb(53, 53, 53);
constexpr ColorRef kDarkLine = Rgb(76, 74, 72);
constexpr ColorRef kDarkBorder = Rgb(95, 95, 95);

// Scheme 0 must stay first, because unknown ids copy kSchemes[0]. Ids 100 to 104 repeat the
// background in both row colours and so look plain; 200 to 207 alternate.
constexpr std::array kSchemes = {
    Scheme(0, kText, kSysWindow, kSysWindow, kSysWindow, kSysButtonShadow, kText, kSysWindow,
           kSysButtonShadow, false),
    Scheme(100, kDarkText, kDarkBack, kDarkBack, kDarkBack, kDarkLine, kDarkText, kDarkLine,
           kDarkBorder, false),
    Scheme(101, kText, Rgb(250, 250, 250), Rgb(250, 250, 250), Rgb(250, 250, 250),
           Rgb(238, 238, 238), kBlack, Rgb(250, 250, 250), Rgb(228, 228, 228), false),
    Scheme(102, kText, Rgb(245, 245, 245), Rgb(245, 245, 245), Rgb(245, 245, 245),
           Rgb(232, 232, 232), kBlack, Rgb(230, 230, 230), Rgb(192, 192, 192), false),
    Scheme(103, kText, Rgb(250, 252, 252), Rgb(250, 252, 252), Rgb(250, 252, 252),
           Rgb(232, 239, 242), kBlack, Rgb(230, 237, 240), Rgb(196, 196, 196), false),
    Scheme(104, kText, Rgb(245, 252, 255), Rgb(245, 252, 255), Rgb(245, 252, 255),
           Rgb(232, 239, 242), kBlack, Rgb(215, 231, 240), Rgb(196, 196, 196), false),
    Scheme(200, kDarkText, kDarkBack, Rgb(58, 58, 58), kDarkBack, kDarkLine, kDarkText, kDarkLine,
           kDarkBorder, false),
    Scheme(201, kText, Rgb(250, 250, 250), Rgb(250, 250, 250), Rgb(245, 245, 245),
           Rgb(238, 238, 238), kBlack, Rgb(250, 250, 250), Rgb(228, 228, 228), true),
    Scheme(202, kText, Rgb(245, 245, 245), Rgb(245, 245, 245), Rgb(234, 234, 234),
           Rgb(228, 228, 228), kBlack, Rgb(230, 230, 230), Rgb(192, 192, 192), true),
    Scheme(203, kText, Rgb(255, 255, 240), Rgb(255, 255, 240), Rgb(240, 255, 255),
           Rgb(242, 242, 242), kBlack, Rgb(250, 250, 250), Rgb(228, 228, 228), true),
    Scheme(204, kText, Rgb(240, 247, 249), Rgb(240, 247, 249), Rgb(232, 235, 242),
           Rgb(232, 232, 232), kBlack, Rgb(250, 250, 250), Rgb(228, 228, 228), true),
    Scheme(205, kText, Rgb(247, 250, 255), Rgb(247, 250, 255), Rgb(236, 243, 255),
           Rgb(230, 237, 249), kBlack, Rgb(250, 250, 250), Rgb(228, 228, 228), true),
    Scheme(206, kText, Rgb(250, 252, 252), Rgb(250, 252, 252), Rgb(240, 247, 250),
           Rgb(232, 239, 242), kBlack, Rgb(230, 237, 240), Rgb(196, 196, 196), true),
    Scheme(207, kText, Rgb(245, 252, 255), Rgb(245, 252, 255), Rgb(237, 244, 247),
           Rgb(227, 234, 237), kBlack, Rgb(215, 231, 240), Rgb(196, 196, 196), true),
};

}  // namespace

ListColorScheme GetListColorScheme(int id) {
  for (const ListColorScheme& scheme : kSchemes) {
    if (scheme.id == id) return scheme;
  }
  // Id 150, say, comes back as id 150 with the striped flag set, yet its rows look alike because
  // scheme 0 has the same colour for even and odd.
  ListColorScheme other = kSchemes[0];
  other.id = id;
  other.striped = true;
  return other;
}

ColorRef RowBackground(const ListColorScheme& scheme, int row) {
  if (!scheme.striped) return scheme.background;
  return row % 2 == 0 ? scheme.even_row : scheme.odd_row;
}

void ListCellColors::ClearColumns() {
  column_text_.clear();
  column_background_.clear();
}

void ListCellColors::ClearCells() {
  cell_text_.clear();
  cell_background_.clear();
}

// Keys sort by row and then column, so for row 4 the range runs from (4, INT_MIN) up to but
// excluding (5, INT_MIN), which covers every column. Needs row below INT_MAX, since row + 1 must
// not overflow. Cell backgrounds stay.
void ListCellColors::ClearCellTexts(int row) {
  cell_text_.erase(cell_text_.lower_bound({row, INT_MIN}), cell_text_.lower_bound({row + 1, INT_MIN}));
}

bool ListCellColors::empty() const {
  return column_text_.empty() && column_background_.empty() && cell_text_.empty() &&
         cell_background_.empty();
}

CellColors ListCellColors::Resolve(const ListColorScheme& scheme, int row, int column,
                                   bool selected) const {
  CellColors colors{scheme.text, RowBackground(scheme, row)};
  const auto apply = [](const auto& map, const auto& key, ColorRef& color) {
    const auto found = map.find(key);
    if (found != map.end()) color = found->second;
  };
  // Later calls overwrite earlier ones, so columns must come before cells for a cell's own colour
  // to win.
  apply(column_text_, column, colors.text);
  apply(column_background_, column, colors.background);
  apply(cell_text_, std::pair{row, column}, colors.text);
  apply(cell_background_, std::pair{row, column}, colors.background);
  // Comes last so that the selection fill also covers a cell's own background; the text colour is
  // kept.
  if (selected && scheme.id == kDarkListScheme) colors.background = kDarkSelection;
  return colors;
}

std::optional<ColorRef> ParseSwatchColor(std::wstring_view text) {
  if (text.find(L"$C=") == std::wstring_view::npos) return std::nullopt;
  const int value = string::TextToInt(text.substr(text.find(L'=') + 1));
  // Clearing the top byte keeps the result from being taken for a system colour marker: 0xffffffff
  // becomes 0x00ffffff, plain white.
  return static_cast<ColorRef>(value) & 0x00ffffff;
}

}  // namespace qorm::mfc
