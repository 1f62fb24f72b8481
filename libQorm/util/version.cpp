/*
 * Splits and joins dotted version numbers, and orders them by folding the four parts into one
 * double.
 */
#include "libQorm/util/version.h"

#include "libQorm/string/number.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace qorm::util {

std::wstring Version::Format() const {
  return std::to_wstring(major) + L'.' + std::to_wstring(minor) + L'.' + std::to_wstring(build) +
         L'.' + std::to_wstring(revision);
}

void Version::Parse(const std::wstring& text) {
  std::int32_t* parts[] = {&major, &minor, &build, &revision};
  std::wstring_view rest(text);
  for (std::int32_t* part : parts) {
    size_t dot = rest.find(L'.');
    *part = qorm::string::TextToInt(rest.substr(0, dot));
    // After the last dot the rest becomes empty, so "1.2" leaves build and revision at 0.
    rest = dot == rest.npos ? std::wstring_view() : rest.substr(dot + 1);
  }
}

double Version::Value() const {
  return major * 1e6 + minor * 1e3 + build + revision * 1e-4;
}

int Version::Compare(const Version& other) const {
  const double a = Value();
  const double b = other.Value();
  if (std::fabs(a - b) < 1e-6) return 0;
  return a < b ? -1 : 1;
}

}  // namespace qorm::util
