#include "libQorm/util/version.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace qorm::util {
namespace {

// The leading integer of a field as the C runtime's atoi reads it: blanks, an optional
// sign, then digits up to the first other character; 0 without digits, clamped to int.
std::int32_t LeadingInt(std::wstring_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == L' ' || (field[i] >= L'\t' && field[i] <= L'\r'))) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == L'+' || field[i] == L'-')) negative = field[i++] == L'-';
  std::int64_t value = 0;
  for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i) {
    value = std::min<std::int64_t>(value * 10 + (field[i] - L'0'), std::int64_t{INT_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::wstring Version::Format() const {
  return std::to_wstring(major) + L'.' + std::to_wstring(minor) + L'.' + std::to_wstring(build) +
         L'.' + std::to_wstring(revision);
}

void Version::Parse(const std::wstring& text) {
  std::int32_t* parts[] = {&major, &minor, &build, &revision};
  std::wstring_view rest(text);
  for (std::int32_t* part : parts) {
    size_t dot = rest.find(L'.');
    *part = LeadingInt(rest.substr(0, dot));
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
