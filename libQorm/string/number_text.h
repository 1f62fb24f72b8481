// Number texts of the settings writer and the G-code reader (NC numbers, address words).
#pragma once

#include <string>
#include <string_view>

namespace qorm::string {

// DoubleToText with 6 decimals (x rounded to 6 decimals, "%.6f"): how settings store doubles.
std::wstring DoubleToText(double x);

// An NC coordinate: `text` read as atof does ('.' as the decimal point whatever the locale;
// 0 when it holds no number). When the text has no '.', the number counts in thousandths
// and is divided by 1000, as G-code allows ("1500" is 1.5, "1500." is 1500). The result is
// rounded to `decimals` decimals (RoundDecimals).
double ParseNcNumber(std::string_view text, int decimals);

// Finds the address word `word` (such as "X") with its value in `text` from index `start`
// on, with case. A hit after the first character counts only when the character before it
// is a digit, TAB, space, '+', '-' or '.' (so the X of "MAX10" does not); its value is the
// run of digits, TABs, spaces, '-' and '.' right after the word ('+' ends it), and a hit
// without such a character does not count. Returns the position of the first hit that
// counts and stores its value; returns -1 and stores an empty value when there is none,
// when `word` is empty, or when `start` lies outside the text.
int FindAddressValue(std::string_view text, std::string_view word, int start, std::string& value);

}  // namespace qorm::string
