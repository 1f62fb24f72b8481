/*
 * Reads and writes number texts for settings and NC code, leaving the parsing and rounding rules
 * to the shared number routines. FindAddressValue hands back raw value characters, blanks
 * included, so turning them into a number is a separate step.
 */
#include "libQorm/string/number_text.h"

#include "libQorm/string/number.h"

namespace qorm::string {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// May stand right before an address word.
bool MayPrecedeWord(char c) {
  return IsDigit(c) || c == '\t' || c == ' ' || c == '+' || c == '-' || c == '.';
}

// May be part of an address word's value.
bool IsValueChar(char c) {
  return IsDigit(c) || c == '\t' || c == ' ' || c == '-' || c == '.';
}

}  // namespace

std::wstring DoubleToText(double x) {
  return DoubleToText(6, x);
}

double ParseNcNumber(std::string_view text, int decimals) {
  double value = TextToDouble(text);
  // The point is looked for in the whole text, not just in the part that was read as the number,
  // so "1500 Y2." stays 1500 while "1500 Y2" gives 1.5.
  if (text.find('.') == std::string_view::npos) value /= 1000;
  return RoundDecimals(decimals, value);
}

int FindAddressValue(std::string_view text, std::string_view word, int start, std::string& value) {
  value.clear();
  if (word.empty() || start < 0 || static_cast<size_t>(start) > text.size()) return -1;
  size_t from = static_cast<size_t>(start);
  for (;;) {
    const size_t hit = text.find(word, from);
    if (hit == std::string_view::npos) return -1;
    // A rejected hit moves the search on by one character: in "MAX X5" the X at 2 fails because of
    // the A before it, and the X at 4 gives "5".
    from = hit + 1;
    if (hit > 0 && !MayPrecedeWord(text[hit - 1])) continue;
    size_t end = hit + word.size();
    while (end < text.size() && IsValueChar(text[end])) ++end;
    if (end == hit + word.size()) continue;
    value.assign(text.substr(hit + word.size(), end - hit - word.size()));
    return static_cast<int>(hit);
  }
}

}  // namespace qorm::string
