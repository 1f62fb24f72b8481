// What the command censuses of dialogs share: the modal dialogs a click opens, recorded and
// closed as Cancel, and pop-up menus read as they open and chosen through the keyboard.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::test::census {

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

// Reads the pop-up menus that open on the watched windows and answers each as a user does
// with the menu open: the item to choose is activated in the open menu (the toolkit's own
// activation, which closes the menu and sends the item's command), or the menu is cancelled
// when there is none. Keys typed at the menu would race its keyboard grab; the activation
// does not.
class MenuReader {
 public:
  // Menus opened by `window` (the window a pop-up menu is shown on) are read.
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
    seen_ = false;
    items_.clear();
  }
  bool Seen() const { return seen_; }
  // Whether a menu read is still open: the next one opens only once it has closed.
  bool Open() const { return open_; }
  // The items of the last menu read, label -> enabled (separators left out).
  const std::map<std::wstring, bool>& Items() const { return items_; }

 private:
  void Opened(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (menu == nullptr || seen_) return;
    seen_ = true;
    open_ = true;
    void* target = nullptr;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      const std::wstring label = item->GetItemLabel().ToStdWstring();
      items_[label] = item->IsEnabled();
      if (target == nullptr && item->IsEnabled() && label == choose_) target = item->GetMenuItem();
    }
    void* shell = menu->m_menu;
    wxTheApp->CallAfter([shell, target] {
      using Activate = void (*)(void*, void*, int);
      using Cancel = void (*)(void*);
      static const auto activate =
          reinterpret_cast<Activate>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_activate_item"));
      static const auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_menu_shell_cancel"));
      ASSERT_TRUE(activate != nullptr && cancel != nullptr);
      if (target != nullptr) {
        activate(shell, target, 1);
      } else {
        cancel(shell);
      }
    });
  }
  void Closed(wxMenuEvent& event) {
    event.Skip();
    open_ = false;
  }

  std::wstring choose_;
  bool seen_ = false;
  bool open_ = false;
  std::map<std::wstring, bool> items_;
};

// Real X input for the journeys: a click of `button` at the centre of `rect` of `window`'s
// client area (its whole client area by default), as the pointer of a user.
inline void ClickAt(wxWindow* window, wxRect rect = {}, int button = wxMOUSE_BTN_LEFT) {
  if (rect.IsEmpty()) rect = window->GetClientRect();
  wxUIActionSimulator mouse;
  mouse.MouseMove(window->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
  PumpEvents(20);  // the pointer's motion reaches the window before the press
  mouse.MouseClick(button);
}

}  // namespace qorm::test::census
