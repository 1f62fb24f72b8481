// What the command census cases share: modal dialogs recorded and closed as Cancel, pop-up
// menus read as they open and an item chosen in them, the ribbon button bar's and quick-access
// toolbar's own mouse handling, and real clicks for the journeys.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/ribbon_quick_access.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::test {

// Records every modal dialog that opens while it lives and closes it as Cancel once it is
// modal: the toolkit's own dialogs (file and font choosers) through their Cancel response,
// every other one through EndModal. Dialogs that were modal before it was made stay open.
class ModalRecorder : public wxModalDialogHook {
 public:
  ModalRecorder() {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseLast(); });
    timer_.Start(10);
  }
  ~ModalRecorder() override {
    timer_.Stop();
    Unregister();
  }
  ModalRecorder(const ModalRecorder&) = delete;
  ModalRecorder& operator=(const ModalRecorder&) = delete;

  // The titles of the dialogs closed so far, in order.
  std::vector<std::wstring> titles;
  // How many of them were the toolkit's own choosers.
  int native = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    open_.push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    std::erase(open_, dialog);
    if (closing_ == dialog) closing_ = nullptr;
  }

 private:
  // A GtkDialog underneath: one of the toolkit's choosers, which end through a response.
  static bool IsNativeDialog(wxDialog* dialog) {
    using TypeGetter = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    static const auto dialog_type = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_dialog_get_type"));
    static const auto is_a = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    return dialog_type != nullptr && is_a != nullptr && dialog->GetHandle() != nullptr &&
           is_a(dialog->GetHandle(), dialog_type()) != 0;
  }

  void CloseLast() {
    if (open_.empty() || closing_ == open_.back() || !open_.back()->IsModal()) return;
    wxDialog* dialog = open_.back();
    closing_ = dialog;
    titles.push_back(dialog->GetTitle().ToStdWstring());
    if (IsNativeDialog(dialog)) {
      ++native;
      static const auto respond =
          reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
      constexpr int kGtkResponseCancel = -6;
      if (respond != nullptr) respond(dialog->GetHandle(), kGtkResponseCancel);
    } else {
      dialog->EndModal(wxID_CANCEL);
    }
  }

  wxTimer timer_;
  std::vector<wxDialog*> open_;
  wxDialog* closing_ = nullptr;
};

// Reads a pop-up menu when it opens (each item's label and whether it is enabled) and then
// chooses the item labelled as Expect says, or closes the menu when there is none to choose.
// By default the item is activated in the open menu (the toolkit's own activation, which
// closes the menu and sends the item's command): keys typed at a menu race its keyboard grab
// when menus open in quick succession. A journey that wants the user's keys sets `byKeys`:
// the arrow keys and Enter, or Escape. Watch the window a menu pops up over, or bind Opened
// to its wxEVT_MENU_OPEN.
class MenuReader {
 public:
  void Watch(wxWindow* window) {
    window->Bind(wxEVT_MENU_OPEN, &MenuReader::Opened, this);
    window->Bind(wxEVT_MENU_CLOSE, &MenuReader::Closed, this);
  }
  void Unwatch(wxWindow* window) {
    window->Unbind(wxEVT_MENU_OPEN, &MenuReader::Opened, this);
    window->Unbind(wxEVT_MENU_CLOSE, &MenuReader::Closed, this);
  }

  // Before the menu opens: the label of the item to choose, empty to close it unchosen.
  void Expect(std::wstring choose) {
    choose_ = std::move(choose);
    seen = false;
    items.clear();
    *choice_ = Choice::kPending;
  }
  // Whether the item to choose was activated in the open menu. On a busy machine a menu can
  // close by itself right after it opened, before the activation reached it; the item's
  // command is then lost, and the caller opens the menu again.
  bool ChoiceMissedTheMenu() const { return *choice_ == Choice::kMissed; }
  // Whether the activation (or the closing) queued when the menu opened has run.
  bool Settled() const { return *choice_ != Choice::kPending; }
  // Whether a watched menu is still open: the next one opens only once it has closed.
  bool Open() const { return *open_state_; }

  void Opened(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (menu == nullptr || seen) return;
    seen = true;
    *open_state_ = true;
    items.clear();
    void* target = nullptr;
    int downs = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      const std::wstring label = item->GetItemLabel().ToStdWstring();
      items[label] = item->IsEnabled();
      if (target != nullptr || !item->IsEnabled()) continue;
      ++downs;
      if (!choose_.empty() && label == choose_) target = item->GetMenuItem();
    }
    if (byKeys) {
      wxTheApp->CallAfter([downs, found = target != nullptr] {
        wxUIActionSimulator keys;
        if (!found) {
          keys.Char(WXK_ESCAPE);
          return;
        }
        for (int i = 0; i < downs; ++i) keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
      });
      return;
    }
    void* shell = menu->m_menu;
    // The flags are shared with the queued call, which may run after this reader went.
    wxTheApp->CallAfter([shell, target, choice = choice_, open = open_state_] {
      using Activate = void (*)(void*, void*, int);
      using Cancel = void (*)(void*);
      static const auto activate =
          reinterpret_cast<Activate>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_activate_item"));
      static const auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_cancel"));
      ASSERT_TRUE(activate != nullptr && cancel != nullptr);
      if (target != nullptr && !*open) {
        *choice = Choice::kMissed;
      } else if (target != nullptr) {
        activate(shell, target, 1);
        *choice = Choice::kChosen;
      } else {
        cancel(shell);
        *choice = Choice::kChosen;
      }
    });
  }

  // Whether the item labelled `caption` of the menu known as `key` is enabled. The menu is
  // opened with `open` and read when it was not read since `read` was cleared, or when the
  // item is to be chosen (`click`). False, with a failure, when no menu opens or it lacks the
  // item.
  bool ItemEnabled(int key, const wchar_t* caption, bool click, const std::function<void()>& open) {
    if (click || !read.count(key)) {
      open();
      if (!PumpUntil([&] { return seen; })) {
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

  bool byKeys = false;
  bool seen = false;
  std::map<std::wstring, bool> items;                // of the menu last opened: label, enabled
  std::map<int, std::map<std::wstring, bool>> read;  // the menus read, by their keys

 private:
  void Closed(wxMenuEvent& event) {
    event.Skip();
    *open_state_ = false;
  }

  enum class Choice { kPending, kChosen, kMissed };

  std::wstring choose_;
  std::shared_ptr<Choice> choice_ = std::make_shared<Choice>(Choice::kPending);
  std::shared_ptr<bool> open_state_ = std::make_shared<bool>(false);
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

// A real click of `button` at `at` on the screen.
inline void ClickAt(const wxPoint& at, int button = wxMOUSE_BTN_LEFT) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(at);
  // The pointer's motion reaches the window before the press.
  PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
  mouse.MouseClick(button);
}

// A real click of `button` at the centre of `rect` of `window`'s client area (its whole
// client area by default).
inline void ClickAt(wxWindow* window, wxRect rect = {}, int button = wxMOUSE_BTN_LEFT) {
  if (rect.IsEmpty()) rect = window->GetClientRect();
  ClickAt(ScreenCentre(window, rect), button);
}

}  // namespace qorm::test
