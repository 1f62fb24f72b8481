// What the command census cases of the programs share: modal dialogs recorded and closed as
// Cancel, pop-up menus read as they open and an item chosen through the keyboard, and the
// ribbon button bar's own mouse handling.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libQorm/mfc/ribbon_bar.h"
#include "libQorm/mfc/ribbon_quick_access.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::test {

// Closes every modal dialog as Cancel once it shows and keeps its title, while it lives.
class ModalRecorder : public wxModalDialogHook, public wxTimer {
 public:
  ModalRecorder() {
    Register();
    Start(15);
  }
  ~ModalRecorder() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    titles.push_back(dialog->GetTitle().ToStdWstring());
    open_.push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override { std::erase(open_, dialog); }
  void Notify() override {
    if (!open_.empty() && open_.back()->IsShown()) open_.back()->EndModal(wxID_CANCEL);
  }
  std::vector<std::wstring> titles;

 private:
  std::vector<wxDialog*> open_;
};

// Reads a pop-up menu when it opens (each item's label and whether it is enabled) and then
// chooses the item labelled `choose` with the arrow keys and Enter, as a user does, or
// closes the menu with Escape when `choose` is empty or not an enabled item. Bind Opened to
// wxEVT_MENU_OPEN of the window the menu pops up over.
class MenuReader {
 public:
  void Expect(std::wstring choose) {
    choose_ = std::move(choose);
    seen = false;
    items.clear();
  }
  void Opened(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (menu == nullptr || seen) return;
    seen = true;
    items.clear();
    int downs = 0;
    bool found = false;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      const std::wstring label = item->GetItemLabel().ToStdWstring();
      items[label] = item->IsEnabled();
      if (found || !item->IsEnabled()) continue;
      ++downs;
      if (!choose_.empty() && label == choose_) found = true;
    }
    wxTheApp->CallAfter([downs, found] {
      wxUIActionSimulator keys;
      if (!found) {
        keys.Char(WXK_ESCAPE);
        return;
      }
      for (int i = 0; i < downs; ++i) keys.Char(WXK_DOWN);
      keys.Char(WXK_RETURN);
    });
  }

  // Whether the item labelled `caption` of the menu known as `key` is enabled. The menu is
  // opened with `open` and read when it was not read since `read` was cleared, or when the
  // item is to be chosen (`click`). False, with a failure, when no menu opens or it lacks the
  // item.
  bool ItemEnabled(int key, const wchar_t* caption, bool click, const std::function<void()>& open) {
    if (click || !read.count(key)) {
      open();
      if (!PumpUntil([&] { return seen; }, 5000)) {
        ADD_FAILURE() << "no menu " << key;
        return false;
      }
      read[key] = items;
    }
    const auto it = read[key].find(caption);
    if (it == read[key].end()) {
      ADD_FAILURE() << "menu " << key << " lacks " << wxString(caption).utf8_string();
      return false;
    }
    return it->second;
  }

  bool seen = false;
  std::map<std::wstring, bool> items;                // of the menu last opened: label, enabled
  std::map<int, std::map<std::wstring, bool>> read;  // the menus read, by their keys

 private:
  std::wstring choose_;
};

// Presses and releases the left button over button `id` of `bar` through the bar's own mouse
// handling: on its upper part, or with `arrow` on the lower part, the drop-down of a hybrid
// button.
inline void ClickRibbonButton(wxRibbonButtonBar* bar, int id, bool arrow = false) {
  const wxRect rect = bar->GetItemRect(id);
  const wxPoint at(rect.x + rect.width / 2,
                   arrow ? rect.y + rect.height - 4 : rect.y + rect.height / 3);
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(at);
    mouse.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(mouse);
  }
}

// Releases the left button over the shown button `id` of the quick-access toolbar through the
// toolbar's own mouse handling (its buttons are 22 units wide, then the 14 of the arrow).
inline void ClickQuickAccess(qorm::mfc::CxQuickAccessBar* quick, int id) {
  const std::vector<int>& shown = quick->shown();
  const auto at = std::find(shown.begin(), shown.end(), id);
  ASSERT_NE(at, shown.end()) << id;
  const double button = quick->BestWidth() * 22.0 / (22.0 * shown.size() + 14.0);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(wxPoint(static_cast<int>((at - shown.begin() + 0.5) * button), 8));
  up.SetEventObject(quick);
  quick->GetEventHandler()->ProcessEvent(up);
}

// Opens the application menu as a click on the application button does (the bar drops the
// menu down itself when the skin shows no button).
inline void OpenApplicationMenu(qorm::mfc::CxRibbonBar& ribbon) {
  wxWindow* button = ribbon.FindWindow(qorm::mfc::CxRibbonBar::kApplicationButtonId);
  if (button != nullptr) {
    SendCommand(button, wxEVT_BUTTON);
  } else {
    ribbon.ShowApplicationMenu();
  }
}

// Every ribbon button bar inside `window`.
inline void CollectButtonBars(wxWindow* window, std::vector<wxRibbonButtonBar*>& bars) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child)) bars.push_back(bar);
    CollectButtonBars(child, bars);
  }
}

// The centre of `rect` of `window`'s client area on the screen.
inline wxPoint ScreenCentre(wxWindow* window, const wxRect& rect) {
  return window->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// A real click of the left button at `at` on the screen.
inline void ClickAt(const wxPoint& at) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(at);
  // The pointer's motion reaches the window before the press.
  PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
  mouse.MouseClick();
}

}  // namespace qorm::test
