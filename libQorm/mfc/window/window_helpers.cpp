/*
 * Answers questions about wx windows and changes their font, label or topmost state, with null
 * accepted at the public entry points that take a window. The functions that need many windows
 * rely on GetChildWindows, which walks the tree depth first. Group membership is decided by
 * geometry alone, not by parentage.
 */
#include "libQorm/mfc/window/window_helpers.h"

#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace qorm::mfc {
namespace {

void CollectDescendants(const wxWindow* window, std::vector<wxWindow*>& out) {
  for (wxWindow* child : window->GetChildren()) {
    // Skipping a top-level window also skips everything below it, so an owned dialog keeps its own
    // font in SetFontOnChildren.
    if (child->IsTopLevel()) continue;
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

GroupRect ToGroupRect(const wxRect& r) {
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The window's rectangle in the client coordinates of `parent`.
wxRect RectIn(const wxWindow* window, const wxWindow* parent) {
  // Descendants at different depths have different parents, so going through screen coordinates
  // makes their rectangles comparable.
  const wxRect screen = window->GetScreenRect();
  return wxRect(parent->ScreenToClient(screen.GetTopLeft()), screen.GetSize());
}

}  // namespace

wxFont GetWndFont(const wxWindow* window) {
  return window != nullptr ? window->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

std::wstring GetWndText(const wxWindow* window) {
  return window != nullptr ? window->GetLabel().ToStdWstring() : std::wstring();
}

std::wstring GetWindowClassName(const wxWindow* window) {
  if (window == nullptr || window->GetClassInfo() == nullptr) return {};
  return window->GetClassInfo()->GetClassName();
}

std::wstring GetRealWindowClass(const wxWindow* window) {
  if (window == nullptr) return {};
  // Walks from the most derived class towards the base and stops at the first name starting with
  // "wx", so a class derived from wxButton under another prefix gives "wxButton".
  for (const wxClassInfo* info = window->GetClassInfo(); info != nullptr;
       info = info->GetBaseClass1()) {
    const std::wstring name = info->GetClassName();
    if (name.rfind(L"wx", 0) == 0) return name;
  }
  return {};
}

int GetChildWindows(const wxWindow* window, std::vector<wxWindow*>& out) {
  out.clear();
  if (window != nullptr) CollectDescendants(window, out);
  return static_cast<int>(out.size());
}

// The right and bottom of `inner` are already one past its last pixel, and they must still be less
// than the group's. With a group right of 110, an inner right of 109 passes and 110 fails.
bool LiesInGroup(const GroupRect& group, const GroupRect& inner) {
  auto inside = [&](int x, int y) {
    return x >= group.left && x < group.right && y >= group.top && y < group.bottom;
  };
  return inside(inner.left, inner.top) && inside(inner.right, inner.top) &&
         inside(inner.left, inner.bottom) && inside(inner.right, inner.bottom);
}

int GetControlsInGroup(const wxWindow* group_box, std::vector<wxWindow*>& out) {
  out.clear();
  const wxWindow* parent = group_box != nullptr ? group_box->GetParent() : nullptr;
  if (parent == nullptr) return 0;
  const GroupRect group = ToGroupRect(RectIn(group_box, parent));
  std::vector<wxWindow*> all;
  // Starting at the parent finds siblings of the box as well as its children.
  GetChildWindows(parent, all);
  for (wxWindow* w : all) {
    if (w == group_box) continue;
    if (LiesInGroup(group, ToGroupRect(RectIn(w, parent)))) out.push_back(w);
  }
  return static_cast<int>(out.size());
}

void BringToTopMost(wxTopLevelWindow* window) {
  SetWindowTopMost(window, true);
}

bool SetWindowTopMost(wxTopLevelWindow* window, bool flag) {
  if (window == nullptr) return false;
  window->SetFocus();
  const long style = window->GetWindowStyleFlag();
  // Changes just the one bit, so the window's other style flags stay as they were.
  window->SetWindowStyleFlag(flag ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
  return true;
}

void SetFontOnChildren(wxWindow* window, const wxFont& font) {
  if (window == nullptr) return;
  std::vector<wxWindow*> all;
  GetChildWindows(window, all);
  for (wxWindow* w : all) w->SetFont(font);
  window->SetFont(font);
}

wxWindow* SetWindowTextNow(wxWindow* window, const std::wstring& text) {
  if (window == nullptr) return nullptr;
  window->SetLabel(wxString(text));
  window->Refresh(false);
  // Refresh only marks the window for painting; Update does the painting before returning.
  window->Update();
  return window;
}

}  // namespace qorm::mfc
