// Rules of the link control that need no window: sizing to the text and eliding at a word.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::mfc {

// A rectangle in the parent's coordinates.
struct LinkRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LinkRect&) const = default;
};

// Room the link keeps around its text on every side.
inline constexpr int kLinkTextMargin = 6;

// The link's new rectangle for a text of `text_width` x `text_height` in the link font: the
// text plus kLinkTextMargin on every side. With a centring flag the new rectangle is centred
// within `current` along that axis (halves truncated) and keeps the current edge along the
// other; without either flag only the size changes.
LinkRect SizeLinkToText(const LinkRect& current, int text_width, int text_height,
                        bool vertical_centre, bool horizontal_centre);

// The text as one line of at most `width` pixels: unchanged when it fits, else cut after the
// last whole word that fits with "..." behind it (a blank, or the step between two
// ideographic or kana characters, ends a word), or after as many characters as fit when not
// even the first word does. `measure` gives a text's width in pixels.
std::wstring ElideAtWord(std::wstring_view text, int width,
                         const std::function<int(std::wstring_view)>& measure);

// The text broken into lines of at most `width` pixels at word ends (as ElideAtWord finds
// them; the blank at a break is dropped); a word wider than the width stands on a line of
// its own. Line breaks in the text are kept.
std::vector<std::wstring> WrapWords(std::wstring_view text, int width,
                                    const std::function<int(std::wstring_view)>& measure);

}  // namespace qorm::mfc
