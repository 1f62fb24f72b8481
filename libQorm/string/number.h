// Locale-independent number reading (atof/atoi rules) and number-to-text with fixed decimals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorm::string {

// Reads a number the way the C run-time's atof does: leading blanks are skipped, then the
// longest prefix that forms a number is taken (optional sign, digits with an optional '.',
// an optional exponent, or "inf"/"nan"). The decimal point is always '.', whatever the
// locale. Returns how many characters were used, blanks included, and stores the value;
// returns 0 and stores 0 when the text does not begin with a number. A value beyond the
// range of double becomes +-infinity, one too small for it becomes 0.
std::size_t ScanDouble(std::string_view text, double& value);
std::size_t ScanDouble(std::wstring_view text, double& value);

// Reads an integer the way atoi does: leading blanks, an optional sign, then decimal digits
// up to the first other character. Returns how many characters were used (0, and a value of
// 0, when there is no digit). A value beyond the range of int is clamped to INT_MIN/INT_MAX.
std::size_t ScanInt(std::string_view text, int& value);
std::size_t ScanInt(std::wstring_view text, int& value);

// atof / _wtof: the number at the start of the text, 0 when there is none (see ScanDouble).
double TextToDouble(std::string_view text);
double TextToDouble(std::wstring_view text);

// atoi / _wtoi: the integer at the start of the text, 0 when there is none; clamped on
// overflow (see ScanInt).
int TextToInt(std::string_view text);
int TextToInt(std::wstring_view text);

// Two-step half-up rounding to n decimals: y = floor(x*10^(n+1) + 0.5) / 10^(n+1), then
// floor(y*10^n + 0.5) / 10^n. The first step settles values such as 2.4999999 that sit just
// under a half at the next decimal.
double RoundDecimals(int n, double x);

// RoundDecimals(n, x) in fixed notation with n decimals ("%.nf"); a negative n counts as 0.
std::wstring DoubleToText(int n, double x);

// DoubleToText(n, x) without trailing zeros after the '.' and without a trailing '.', so
// 1.500 becomes 1.5 and 2.000 becomes 2.
std::wstring DoubleToShortText(int n, double x);

}  // namespace qorm::string
