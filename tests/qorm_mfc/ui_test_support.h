// Helpers for UI tests: running the event loop for a while and saving screenshots.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "tests/support/build_paths.h"

namespace qorm::test {

// Starts the wx application on first use: X11 backend, wx asserts fail the running test.
// False when it cannot start (no display).
bool StartWxApp();

// Base of the tests that need windows.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartWxApp()) << "no display"; }
};

// Base of the UI tests that read and write settings: an application profile in memory, and
// the theme id put back after the test.
class ProfileUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::SetApplicationProfile(&profile_);
    saved_theme_ = mfc::GetColorTheme();
  }
  void TearDown() override {
    mfc::SetColorTheme(saved_theme_);
    platform::SetApplicationProfile(nullptr);
  }
  // The text stored as `entry` of "DialogData"; "<missing>" when there is none.
  std::wstring Data(const std::wstring& entry) {
    return profile_.GetString(mfc::kDialogDataSection, entry, L"<missing>");
  }

  platform::MemoryProfile profile_;
  int saved_theme_ = 0;
};

// Runs pending events, timers and idle handlers for about `ms` milliseconds.
inline void PumpEvents(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

// Runs pending events, timers and idle handlers until `done` holds or `timeout_ms` has passed;
// true when it holds. Use it wherever a case waits for something to happen: a loaded machine
// delivers events late, so a fixed pump is only for checking that something does NOT happen.
inline bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// True when the keyboard focus is on `window` or on a window inside it.
inline bool HasFocusWithin(const wxWindow* window) {
  for (const wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
    if (w == window) return true;
  return false;
}

// True once `window`, a top-level window that was destroyed, is gone (its deletion is delayed
// to the next idle time). Compares the pointer only.
inline bool Deleted(const wxWindow* window) {
  return !wxPendingDelete.Member(const_cast<wxWindow*>(window));
}

// True once every window destroyed so far is deleted (the toolkit deletes destroyed top-level
// windows, and objects scheduled for destruction, at the next idle time). A case waits for it
// before its end, so that nothing it made outlives it.
inline bool NothingLeftToDelete() {
  return wxPendingDelete.IsEmpty();
}

// Waits until `window` is on the screen, then has it draw all of itself at once; true when it
// showed within `timeout_ms`. For screenshots and pixel checks of a window just shown.
inline bool PumpUntilShown(const wxWindow* shown, int timeout_ms = 10000) {
  auto* window = const_cast<wxWindow*>(shown);
  if (!PumpUntil([window] { return window->IsShownOnScreen(); }, timeout_ms)) return false;
  window->Refresh();
  window->Update();
  wxTheApp->Yield(true);
  wxTheApp->ProcessPendingEvents();
  return true;
}

// Sends a command event of `type` (wxEVT_BUTTON, wxEVT_CHECKBOX...) from `control` as a click
// would; `int_value` is the check state for check boxes.
inline void SendCommand(wxWindow* control, wxEventType type, int int_value = 0) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(int_value);
  control->GetEventHandler()->ProcessEvent(event);
}

// Sends Enter to `control` as the key hook sees it; true when nobody swallowed the key.
inline bool SendEnter(wxWindow* control) {
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(enter);
  return enter.GetSkipped();
}

// Sends `key` to `window` as the key hook sees it (Escape, Enter, Tab...).
inline void SendKey(wxWindow* window, int key) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// The modal dialog that is showing, or null.
inline wxDialog* ShownModalDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

// Looks for a modal dialog every few milliseconds and runs an action on it once (see
// WhenModalShown).
class ModalDialogPoll : public wxTimer {
 public:
  ModalDialogPoll(std::function<void(wxDialog*)> act, int timeout_ms)
      : act_(std::move(act)),
        end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms)) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog != nullptr && dialog->IsModal()) before_.push_back(dialog);
    }
    Start(5);
  }
  // True once the action ran (or the time ran out) and Notify has returned.
  bool Finished() const { return finished_ && !notifying_; }

  void Notify() override {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog != nullptr && dialog->IsModal() &&
          std::find(before_.begin(), before_.end(), dialog) == before_.end())
        found = dialog;
    }
    if (found == nullptr && std::chrono::steady_clock::now() < end_) return;
    Stop();
    // The action may run nested event loops (and start other polls) before it returns.
    notifying_ = true;
    const std::function<void(wxDialog*)> act = std::move(act_);
    if (found == nullptr) {
      ADD_FAILURE() << "no modal dialog";
    } else {
      act(found);
    }
    // What the action queued (helpers that delete themselves) runs now, before the dialog's
    // loop may end and leave it queued past the case.
    wxTheApp->ProcessPendingEvents();
    notifying_ = false;
    finished_ = true;
  }

 private:
  std::function<void(wxDialog*)> act_;
  std::chrono::steady_clock::time_point end_;
  std::vector<wxDialog*> before_;
  bool notifying_ = false;
  bool finished_ = false;
};

// Runs `act` on the modal dialog once it shows (call before what shows it: ShowModal, DoModal,
// a click or a key). A timer looks for it every few milliseconds, from within the dialog's own
// event loop once it runs, so a key or click that reaches the program late still finds its
// dialog; after `timeout_ms` without one the case fails. Dialogs that were modal already when
// this was called are not taken (a dialog opened from another one's `act`).
inline void WhenModalShown(std::function<void(wxDialog*)> act, int timeout_ms = 10000) {
  // The toolkit still reads a timer after its Notify returns, so finished polls go only at the
  // next call; the list is never freed (reachable at exit, so no leak report).
  static auto* polls = new std::vector<std::unique_ptr<ModalDialogPoll>>;
  polls->erase(std::remove_if(polls->begin(), polls->end(),
                              [](const auto& poll) { return poll->Finished(); }),
               polls->end());
  polls->push_back(std::make_unique<ModalDialogPoll>(std::move(act), timeout_ms));
}

// Runs `act(true)` once a pop-up menu shown on `window` is open and drawn, from within the
// menu's own loop (to picture it, then click beside it to close it); `act(false)` after 500
// ticks of 20 ms without one, so that the menu never stays open (ticks, not a time: a loaded
// machine slows the menu and the timer alike). Lives until the menu closed.
class WhenMenuOpen {
 public:
  WhenMenuOpen(wxWindow* window, std::function<void(bool)> act)
      : window_(window), act_(std::move(act)) {
    window_->Bind(wxEVT_MENU_OPEN, &WhenMenuOpen::Opened, this);
    timer_.Bind(wxEVT_TIMER, &WhenMenuOpen::Tick, this);
    timer_.Start(20);
  }
  ~WhenMenuOpen() {
    timer_.Stop();
    window_->Unbind(wxEVT_MENU_OPEN, &WhenMenuOpen::Opened, this);
  }
  WhenMenuOpen(const WhenMenuOpen&) = delete;
  WhenMenuOpen& operator=(const WhenMenuOpen&) = delete;

 private:
  // GTK's calls, looked up in the running process (GTK is loaded with wx), so that the tests
  // need no GTK headers of their own.
  template <class F>
  static F Gtk(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
  // The menu opens (is mapped) before it is drawn: the act waits for its drawing.
  void Opened(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (menu == nullptr || menu_ != nullptr) return;
    const auto connect = Gtk<unsigned long (*)(void*, const char*, void*, void*, void*, int)>(
        "g_signal_connect_data");
    if (connect == nullptr) return;
    menu_ = menu->m_menu;
    constexpr int kConnectAfter = 1;
    drawn_handler_ = connect(menu_, "draw", reinterpret_cast<void*>(&WhenMenuOpen::Drawn), this,
                             nullptr, kConnectAfter);
  }
  static int Drawn(void*, void*, void* self) {
    static_cast<WhenMenuOpen*>(self)->drawn_ = true;
    return 0;  // the drawing goes on
  }
  // Acts on the tick after the one that saw the menu drawn: the drawing reaches the screen at
  // the end of the toolkit's frame.
  void Tick(wxTimerEvent&) {
    if (drawn_) ++ticks_drawn_;
    if (ticks_drawn_ < 2 && --ticks_left_ > 0) return;
    timer_.Stop();
    // The menu is still open here: its handler goes before this object can.
    if (drawn_handler_ != 0) {
      Gtk<void (*)(void*, unsigned long)>("g_signal_handler_disconnect")(menu_, drawn_handler_);
      drawn_handler_ = 0;
    }
    act_(drawn_);
  }

  wxWindow* window_;
  std::function<void(bool)> act_;
  wxTimer timer_;
  GtkWidget* menu_ = nullptr;
  unsigned long drawn_handler_ = 0;
  bool drawn_ = false;
  int ticks_drawn_ = 0;
  int ticks_left_ = 500;
};

// Drops what a text selection offered as the X primary selection: the clipboard keeps that
// data until it is cleared, which the leak checker would report at exit.
inline void ClearPrimarySelection() {
  wxTheClipboard->UsePrimarySelection(true);
  wxTheClipboard->Clear();
  wxTheClipboard->UsePrimarySelection(false);
}

// Copies what the screen shows of `window` into a PNG file; false when it cannot be saved.
inline bool SaveScreenshot(const wxWindow* window, const std::filesystem::path& file) {
  const wxRect r = window->GetScreenRect();
  wxBitmap bitmap(r.width, r.height);
  {
    wxMemoryDC memory(bitmap);
    wxWindowDC source(const_cast<wxWindow*>(window));
    memory.Blit(0, 0, r.width, r.height, &source, 0, 0);
    // A frame's window DC covers its client area only: the toolkit places the status bar
    // beside it, so that is copied from its own window.
    if (const auto* frame = dynamic_cast<const wxFrame*>(window)) {
      wxStatusBar* status = frame->GetStatusBar();
      if (status != nullptr && status->IsShown()) {
        const wxRect s = status->GetScreenRect();
        wxWindowDC from(status);
        memory.Blit(s.x - r.x, s.y - r.y, s.width, s.height, &from, 0, 0);
      }
    }
  }
  std::filesystem::create_directories(file.parent_path());
  wxInitAllImageHandlers();
  return bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

// Copies a rectangle of the screen into a PNG file (a window with its open pop-up menu or
// list); false when it cannot be saved.
inline bool SaveScreenRect(const wxRect& r, const std::filesystem::path& file) {
  wxBitmap bitmap(r.width, r.height);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  }
  std::filesystem::create_directories(file.parent_path());
  wxInitAllImageHandlers();
  return bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

// The folder screenshots are written to: "screenshots" in the build folder.
inline std::filesystem::path ShotDir() {
  return ScreenshotDir();
}

// Mean brightness (0..255) of a saved picture; -1 when it cannot be read.
inline double MeanBrightness(const std::filesystem::path& file) {
  wxInitAllImageHandlers();
  wxImage image(file.string(), wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return -1;
  double sum = 0;
  const int n = image.GetWidth() * image.GetHeight();
  const unsigned char* p = image.GetData();
  for (int i = 0; i < n; ++i) sum += (p[3 * i] + p[3 * i + 1] + p[3 * i + 2]) / 3.0;
  return sum / n;
}

}  // namespace qorm::test
