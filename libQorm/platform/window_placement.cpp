#include "libQorm/platform/window_placement.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "libQorm/platform/profile.h"

namespace qorm::mfc {
namespace {

constexpr wchar_t kFormat[] =
    L"flags(%d),showCmd(%d),ptMin(%d,%d),ptMax(%d,%d),rcNormal(%d,%d,%d,%d)";

// Reads one "%d" at `pos` as the C run-time's scanf does (blanks, sign, at least one digit).
// A number beyond the range of int does not count as read.
bool ScanInt(std::wstring_view text, size_t& pos, int& out) {
  while (pos < text.size() && std::iswspace(static_cast<wint_t>(text[pos]))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
    negative = text[pos++] == L'-';
  }
  const size_t digits = pos;
  long long value = 0;
  for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
    value = value * 10 + (text[pos] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (pos == digits) return false;
  value = negative ? -value : value;
  if (value > INT_MAX || value < INT_MIN) return false;
  out = static_cast<int>(value);
  return true;
}

bool Intersects(const WindowRect& a, const WindowRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

std::wstring FormatWindowPlacement(const WindowPlacement& p) {
  wchar_t text[160];
  std::swprintf(text, 160, kFormat, p.showCmd, p.flags, p.ptMinPosition.x, p.ptMinPosition.y,
                p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                p.rcNormalPosition.right, p.rcNormalPosition.top, p.rcNormalPosition.bottom);
  return text;
}

bool ParseWindowPlacement(std::wstring_view text, WindowPlacement& p) {
  int* const fields[] = {&p.showCmd,
                         &p.flags,
                         &p.ptMinPosition.x,
                         &p.ptMinPosition.y,
                         &p.ptMaxPosition.x,
                         &p.ptMaxPosition.y,
                         &p.rcNormalPosition.left,
                         &p.rcNormalPosition.right,
                         &p.rcNormalPosition.top,
                         &p.rcNormalPosition.bottom};
  const std::wstring_view format = kFormat;
  size_t pos = 0;
  size_t read = 0;
  for (size_t f = 0; f < format.size() && read < std::size(fields); ++f) {
    if (format[f] == L'%') {
      ++f;  // the 'd'
      if (!ScanInt(text, pos, *fields[read])) return false;
      ++read;
    } else if (pos < text.size() && text[pos] == format[f]) {
      ++pos;
    } else {
      return false;
    }
  }
  return read == std::size(fields);
}

void KeepOnDisplays(WindowRect& rect, std::span<const WindowRect> displays) {
  if (displays.empty()) return;
  for (const WindowRect& display : displays) {
    if (Intersects(rect, display)) return;
  }
  // Computed wide: a stored rectangle may span more than an int can hold.
  auto extent = [](int from, int to) {
    const long long d = static_cast<long long>(to) - from;
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
  };
  rect = {0, 0, extent(rect.left, rect.right), extent(rect.top, rect.bottom)};
}

bool ReadWindowPlacement(std::wstring_view key, WindowPlacement& placement,
                         std::span<const WindowRect> displays) {
  placement.length = sizeof(WindowPlacement);
  const std::wstring text =
      platform::ApplicationProfile().GetString(kWindowPlacementSection, key, L"");
  if (text.empty() || !ParseWindowPlacement(text, placement)) return false;
  KeepOnDisplays(placement.rcNormalPosition, displays);
  return true;
}

bool WriteWindowPlacement(std::wstring_view key, const WindowPlacement& placement) {
  return platform::ApplicationProfile().WriteString(kWindowPlacementSection, key,
                                                    FormatWindowPlacement(placement));
}

}  // namespace qorm::mfc
