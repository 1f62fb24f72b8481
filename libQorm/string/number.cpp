#include "libQorm/string/number.h"

#include <fmt/xchar.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "libQorm/string/string_helpers.h"

namespace qorm::string {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAsciiBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// A value that from_chars finds out of range: strtod under the C locale tells overflow
// (+-HUGE_VAL) from underflow (0 or a subnormal), as atof would report it.
double OutOfRangeValue(std::string_view number) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  std::string copy(number);
  if (c_locale) return strtod_l(copy.c_str(), nullptr, c_locale);
  // Without a C locale object, fall back to the sign and the exponent's sign.
  bool negative = !copy.empty() && copy[0] == '-';
  bool tiny = copy.find("e-") != std::string::npos || copy.find("E-") != std::string::npos;
  double v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  return negative ? -v : v;
}

// Scans the magnitude of a number after its sign; returns the end or `first` when none.
const char* ScanMagnitude(const char* first, const char* last, double& value) {
  if (first == last || *first == '+' || *first == '-') return first;
  // Hexadecimal floating point ("0x1.8p3"), which the C run-time also reads.
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    auto [ptr, ec] = std::from_chars(first + 2, last, value, std::chars_format::hex);
    if (ec == std::errc() && ptr != first + 2) return ptr;
    if (ec == std::errc::result_out_of_range) {
      value = OutOfRangeValue(std::string_view(first, static_cast<std::size_t>(ptr - first)));
      return ptr;
    }
    value = 0;
    return first + 1;  // "0x" without hexadecimal digits reads as 0
  }
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    value = OutOfRangeValue(std::string_view(first, static_cast<std::size_t>(ptr - first)));
    return ptr;
  }
  if (ec != std::errc()) return first;
  return ptr;
}

std::size_t ScanDoubleAfterBlanks(std::string_view text, std::size_t i, double& value) {
  value = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const char* first = text.data() + i;
  double magnitude = 0;
  const char* end = ScanMagnitude(first, text.data() + text.size(), magnitude);
  if (end == first) return 0;
  value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(end - text.data());
}

std::size_t ScanIntAfterBlanks(std::string_view text, std::size_t i, int& value) {
  value = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !IsDigit(text[i])) return 0;
  const char* first = text.data() + i;
  const char* last = first;
  while (last < text.data() + text.size() && IsDigit(*last)) ++last;
  // The magnitude in 64 bits, then clamped to int with the sign applied.
  unsigned long long magnitude = 0;
  auto [ptr, ec] = std::from_chars(first, last, magnitude);
  (void)ptr;
  constexpr unsigned long long kMax = std::numeric_limits<int>::max();
  if (ec == std::errc::result_out_of_range || magnitude > kMax + 1) magnitude = kMax + 1;
  long long signed_value = negative ? -static_cast<long long>(magnitude)
                                    : static_cast<long long>(std::min(magnitude, kMax));
  value = static_cast<int>(signed_value);
  return static_cast<std::size_t>(last - text.data());
}

bool IsNumberCharacter(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
         c == L'.' || c == L'+' || c == L'-' || c == L'(' || c == L')' || c == L'_';
}

// Runs `scan` over a wide text's number: the ASCII characters that may belong to it, copied
// to bytes (on the stack for numbers of usual length, as this runs for every value read).
template <class Scan>
std::size_t ScanNumberCharacters(std::wstring_view text, Scan scan) {
  std::size_t n = 0;
  while (n < text.size() && IsNumberCharacter(text[n])) ++n;
  char buffer[64];
  std::string longer;
  char* bytes = buffer;
  if (n > sizeof buffer) {
    longer.resize(n);
    bytes = longer.data();
  }
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(text[i]);
  return scan(std::string_view(bytes, n));
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiBlank(text[i])) ++i;
  return i;
}

std::size_t SkipBlanks(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

}  // namespace

std::size_t ScanDouble(std::string_view text, double& value) {
  return ScanDoubleAfterBlanks(text, SkipBlanks(text), value);
}

std::size_t ScanDouble(std::wstring_view text, double& value) {
  std::size_t blanks = SkipBlanks(text);
  std::size_t used = ScanNumberCharacters(text.substr(blanks), [&value](std::string_view bytes) {
    return ScanDoubleAfterBlanks(bytes, 0, value);
  });
  return used == 0 ? 0 : blanks + used;
}

std::size_t ScanInt(std::string_view text, int& value) {
  return ScanIntAfterBlanks(text, SkipBlanks(text), value);
}

std::size_t ScanInt(std::wstring_view text, int& value) {
  std::size_t blanks = SkipBlanks(text);
  std::size_t used = ScanNumberCharacters(text.substr(blanks), [&value](std::string_view bytes) {
    return ScanIntAfterBlanks(bytes, 0, value);
  });
  return used == 0 ? 0 : blanks + used;
}

double TextToDouble(std::string_view text) {
  double v = 0;
  ScanDouble(text, v);
  return v;
}

double TextToDouble(std::wstring_view text) {
  double v = 0;
  ScanDouble(text, v);
  return v;
}

int TextToInt(std::string_view text) {
  int v = 0;
  ScanInt(text, v);
  return v;
}

int TextToInt(std::wstring_view text) {
  int v = 0;
  ScanInt(text, v);
  return v;
}

namespace {

// 10^n: exact from a table for the powers a double holds exactly, as pow gives them.
double PowerOfTen(int n) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n >= 0 && n < static_cast<int>(std::size(kPowers))) return kPowers[n];
  return std::pow(10.0, n);
}

}  // namespace

double RoundDecimals(int n, double x) {
  const double fine = PowerOfTen(n + 1);
  const double y = std::floor(x * fine + 0.5) / fine;
  const double scale = PowerOfTen(n);
  return std::floor(y * scale + 0.5) / scale;
}

std::wstring DoubleToText(int n, double x) {
  return fmt::format(L"{:.{}f}", RoundDecimals(n, x), n < 0 ? 0 : n);
}

std::wstring DoubleToShortText(int n, double x) {
  std::wstring text(Trim(DoubleToText(n, x)));
  if (text.find(L'.') != std::wstring::npos) {
    while (!text.empty() && text.back() == L'0') text.pop_back();
    TrimTrailingPeriods(text);
  }
  return text;
}

}  // namespace qorm::string
