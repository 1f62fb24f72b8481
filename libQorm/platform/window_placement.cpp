/*
 * Turns a window placement into one line of text and back, and keeps that text in the application
 * profile. Writing formats the numbers and hands them to the profile; reading fetches the entry,
 * walks it against the same format string and then brings the normal rectangle back onto a
 * display. Nothing is remembered here between calls.
 */
#include "libQorm/platform/window_placement.h"

#include <algorithm>
#include <climits>

#include "libQorm/platform/profile.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace qorm::mfc {
namespace {

// Both the printf format for writing and the pattern for parsing, so a changed label makes texts
// stored earlier fail to parse.
constexpr wchar_t kFormat[] =
    L"flags(%d),showCmd(%d),ptMin(%d,%d),ptMax(%d,%d),rcNormal(%d,%d,%d,%d)";

// Strict comparisons: rectangles that merely share an edge do not meet, and neither does one of
// zero width or height.
bool Intersects(const WindowRect& a, const WindowRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

std::wstring FormatWindowPlacement(const WindowPlacement& p) {
  // With flags 2 and showCmd 1 the text begins "flags(1),showCmd(2)".
  return string::FormatText(kFormat, p.showCmd, p.flags, p.ptMinPosition.x, p.ptMinPosition.y,
                            p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                            p.rcNormalPosition.right, p.rcNormalPosition.top,
                            p.rcNormalPosition.bottom);
}

bool ParseWindowPlacement(std::wstring_view text, WindowPlacement& p) {
  // Must keep the argument order of FormatWindowPlacement, or numbers land in other fields.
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
  // Stops at the tenth number, so the closing parenthesis and anything after it are not compared.
  for (size_t f = 0; f < format.size() && read < std::size(fields); ++f) {
    if (format[f] == L'%') {
      ++f;  // the 'd': blanks, sign and digits, as scanf reads them
      const size_t used = string::ScanInt(text.substr(pos), *fields[read]);
      if (used == 0) return false;
      pos += used;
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
  // On a single 1920x1080 display, {2000,100,2800,700} becomes {0,0,800,600}.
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
