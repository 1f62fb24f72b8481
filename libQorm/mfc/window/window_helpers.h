// Small helpers over windows: text, class names, descendants, group boxes, fonts, topmost.
#pragma once

#include <wx/font.h>

#include <string>
#include <vector>

class wxWindow;
class wxTopLevelWindow;

namespace qorm::mfc {

// The window's font; the default GUI font for null.
wxFont GetWndFont(const wxWindow* window);

// The window's label text; empty for null.
std::wstring GetWndText(const wxWindow* window);

// The window's own class name (e.g. "qorm::mfc::CxEdit" registers as its wx class); empty for
// null.
std::wstring GetWindowClassName(const wxWindow* window);

// The standard control class the window is built on: the first class in its ancestry that
// belongs to wx itself ("wxButton", "wxTextCtrl", ...), so a derived control is still
// recognised by its base; empty for null.
std::wstring GetRealWindowClass(const wxWindow* window);

// Clears `out`, fills it with every descendant of `window` (depth first, top-level windows
// such as owned dialogs excluded) and returns their count.
int GetChildWindows(const wxWindow* window, std::vector<wxWindow*>& out);

// A rectangle as Win32 gives it: right and bottom are one past the last pixel.
struct GroupRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Whether all four corners of `inner` lie inside `group`, right and bottom edges of the
// group excluded.
bool LiesInGroup(const GroupRect& group, const GroupRect& inner);

// Clears `out` and fills it with every descendant of the group box's parent, other than the
// box itself, that lies inside the box (LiesInGroup, in the parent's coordinates); returns
// the count, 0 when the box has no parent.
int GetControlsInGroup(const wxWindow* group_box, std::vector<wxWindow*>& out);

// Gives the window the focus and keeps it above other windows without moving it.
void BringToTopMost(wxTopLevelWindow* window);

// Gives the window the focus, then asks to keep it above other windows (`flag` true) or in
// the normal band (false), without moving, sizing or activating it. True when the request
// was made; false for null.
bool SetWindowTopMost(wxTopLevelWindow* window, bool flag);

// Sets `font` on every descendant of `window` and then on the window itself.
void SetFontOnChildren(wxWindow* window, const wxFont& font);

// Sets the window's label, repaints it at once (without erasing its background first) and
// returns the window, so a label changes while a long step still blocks the event loop.
// Null gives null.
wxWindow* SetWindowTextNow(wxWindow* window, const std::wstring& text);

}  // namespace qorm::mfc
