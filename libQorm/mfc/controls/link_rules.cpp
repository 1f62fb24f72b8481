/*
 * Works out a link's rectangle and the text of its lines without a window. The caller supplies the
 * measuring function, so the same rules serve whatever font it measures in. Cutting and wrapping
 * share one test for letters that stand as words, which keeps their break points alike.
 */
#include "libQorm/mfc/controls/link_rules.h"

#include <vector>

namespace qorm::mfc {

namespace {

constexpr std::wstring_view kEllipsis = L"...";

// Letters of the scripts written without blanks between words: each stands as a word.
bool IsWordOfItsOwn(wchar_t c) {
  // The last range takes in full-width digits and punctuation too. Hangul syllables lie outside
  // all three and break at blanks.
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef);
}

}  // namespace

LinkRect SizeLinkToText(const LinkRect& current, int text_width, int text_height,
                        bool vertical_centre, bool horizontal_centre) {
  LinkRect grown{current.x, current.y, text_width + 2 * kLinkTextMargin,
                 text_height + 2 * kLinkTextMargin};
  // Current x 10 and width 200 with a text of 80 give width 92 and x = 10 + 108 / 2 = 64. A text
  // wider than the old extent moves the edge outwards.
  if (horizontal_centre) grown.x = current.x + (current.width - grown.width) / 2;
  if (vertical_centre) grown.y = current.y + (current.height - grown.height) / 2;
  return grown;
}

std::wstring ElideAtWord(std::wstring_view text, int width,
                         const std::function<int(std::wstring_view)>& measure) {
  if (measure(text) <= width) return std::wstring(text);
  // Word ends, longest first: before a blank, or after a letter that is a word of its own.
  std::vector<size_t> ends;
  for (size_t i = text.size(); i-- > 1;) {
    // Only the first blank of a run counts, so "ab  cd" is cut to "ab..." with no blank before the
    // dots.
    if (text[i] == L' ' && text[i - 1] != L' ') ends.push_back(i);
    if (IsWordOfItsOwn(text[i - 1])) ends.push_back(i);
  }
  for (size_t end : ends) {
    std::wstring cut(text.substr(0, end));
    cut += kEllipsis;
    if (measure(cut) <= width) return cut;
  }
  for (size_t end = text.size(); end-- > 0;) {
    std::wstring cut(text.substr(0, end));
    cut += kEllipsis;
    // At end 0 the bare dots are returned even when they are wider than the width.
    if (measure(cut) <= width || end == 0) return cut;
  }
  return std::wstring(kEllipsis);
}

std::vector<std::wstring> WrapWords(std::wstring_view text, int width,
                                    const std::function<int(std::wstring_view)>& measure) {
  std::vector<std::wstring> lines;
  std::wstring line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'\n') {
      lines.push_back(std::move(line));
      line.clear();
      ++i;
      continue;
    }
    // The next word with the blanks before it.
    size_t end = i;
    while (end < text.size() && text[end] == L' ') ++end;
    if (end < text.size() && IsWordOfItsOwn(text[end])) {
      ++end;
    } else {
      while (end < text.size() && text[end] != L' ' && text[end] != L'\n' &&
             !IsWordOfItsOwn(text[end])) {
        ++end;
      }
    }
    std::wstring candidate = line + std::wstring(text.substr(i, end - i));
    // At 10 pixels a letter and width 50, "ab cd ef" gives "ab cd" and "ef". The test for an empty
    // line lets a word that is too wide stand alone instead of leaving an empty line before it.
    if (!line.empty() && measure(candidate) > width) {
      lines.push_back(std::move(line));
      size_t word = i;
      while (word < end && text[word] == L' ') ++word;
      line.assign(text.substr(word, end - word));
    } else {
      line = std::move(candidate);
    }
    i = end;
  }
  // Added even when empty: an empty text gives one empty line, and a final line break gives an
  // empty last line.
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace qorm::mfc
