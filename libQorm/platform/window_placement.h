// Window placements as profile text, and keeping a restored window on the displays.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qorm::mfc {

struct WindowPoint {
  int x = 0;
  int y = 0;
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where a window lies when shown normally, minimised and maximised.
struct WindowPlacement {
  int length = 0;  // set to sizeof(WindowPlacement) by ReadWindowPlacement
  int flags = 0;
  int showCmd = 0;
  WindowPoint ptMinPosition;
  WindowPoint ptMaxPosition;
  WindowRect rcNormalPosition;
};

// Profile section of the placement texts.
inline constexpr wchar_t kWindowPlacementSection[] = L"WindowPlacement";

// The placement as "flags(%d),showCmd(%d),ptMin(%d,%d),ptMax(%d,%d),rcNormal(%d,%d,%d,%d)".
// The label "flags" carries showCmd and the label "showCmd" carries flags, and rcNormal holds
// left, right, top, bottom, as profiles already written have it; ParseWindowPlacement takes
// every number back into the same field.
std::wstring FormatWindowPlacement(const WindowPlacement& placement);

// Reads a text of FormatWindowPlacement's form into `placement`. True only when all ten
// numbers were read; otherwise false, and the fields read so far are filled.
bool ParseWindowPlacement(std::wstring_view text, WindowPlacement& placement);

// When `rect` meets none of `displays` (the rectangles of the connected screens), moves it
// to the origin keeping its width and height. An empty list of displays leaves it as it is.
void KeepOnDisplays(WindowRect& rect, std::span<const WindowRect> displays);

// Reads the placement stored as entry `key` of section "WindowPlacement" of the application
// profile. Sets placement.length first. Returns false when the entry is missing or empty or
// not a complete placement text (the fields may then be partly filled). On success the
// normal rectangle is kept on `displays` (KeepOnDisplays).
bool ReadWindowPlacement(std::wstring_view key, WindowPlacement& placement,
                         std::span<const WindowRect> displays);

// Writes the placement text as entry `key` of section "WindowPlacement" of the application
// profile; returns the profile's result (false when it could not be written).
bool WriteWindowPlacement(std::wstring_view key, const WindowPlacement& placement);

}  // namespace qorm::mfc
