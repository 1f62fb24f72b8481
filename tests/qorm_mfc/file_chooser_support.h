// Driving the native file and folder choosers in UI tests: finding them once they are modal,
// accepting them as the user would, and asking their current filter.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::test::chooser {

// The few GTK calls the tests make on the native dialogs, looked up in the running process
// (GTK is loaded with wx), so the test needs no GTK headers of its own.
struct GtkFileFilterInfoView {
  int contains;  // GtkFileFilterFlags
  const char* filename;
  const char* uri;
  const char* display_name;
  const char* mime_type;
};
constexpr int kGtkFilterDisplayName = 1 << 2;
constexpr int kGtkResponseAccept = -3;

template <class F>
F GtkCall(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Presses the native dialog's accept button as the user would, so the toolkit runs its own
// accept handling (where a current-directory change would happen). Like the user, it waits
// until the chooser shows a choice (it loads folders in its own time).
inline void Accept(wxDialog* dialog) {
  const auto response = GtkCall<void (*)(void*, int)>("gtk_dialog_response");
  const auto get_filename = GtkCall<char* (*)(void*)>("gtk_file_chooser_get_filename");
  const auto free = GtkCall<void (*)(void*)>("g_free");
  ASSERT_TRUE(response != nullptr && get_filename != nullptr && free != nullptr);
  const auto shows_a_choice = [&] {
    char* chosen = get_filename(dialog->GetHandle());
    const bool shown = chosen != nullptr;
    free(chosen);
    return shown;
  };
  ASSERT_TRUE(test::PumpUntil(shows_a_choice)) << "the chooser shows no choice";
  response(dialog->GetHandle(), kGtkResponseAccept);
}

// Whether the file dialog's current filter shows a file called `name`.
inline bool FilterShows(wxDialog* dialog, const char* name) {
  const auto get_filter = GtkCall<void* (*)(void*)>("gtk_file_chooser_get_filter");
  const auto filter =
      GtkCall<int (*)(void*, const GtkFileFilterInfoView*)>("gtk_file_filter_filter");
  if (get_filter == nullptr || filter == nullptr) {
    ADD_FAILURE() << "GTK file filter calls not found";
    return false;
  }
  const GtkFileFilterInfoView info{kGtkFilterDisplayName, nullptr, nullptr, name, nullptr};
  return filter(get_filter(dialog->GetHandle()), &info) != 0;
}

// Remembers the dialog that is being shown modally. The native file and folder choosers are
// not in wx's list of top-level windows, so they are found through this hook.
class ModalHook : public wxModalDialogHook {
 public:
  wxDialog* shown = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    shown = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { shown = nullptr; }
};

inline ModalHook* modal_hook = nullptr;
// The timers of WhenChooserShown; the test's fixture drops them at its end.
inline std::vector<std::unique_ptr<wxTimer>> chooser_timers;

// The modal hook registered for the life of a test (made once the application runs), and
// the chooser timers dropped at its end.
class ScopedModalHook {
 public:
  ScopedModalHook() {
    modal_hook = &hook_;
    hook_.Register();
  }
  ~ScopedModalHook() {
    hook_.Unregister();
    modal_hook = nullptr;
    chooser_timers.clear();
  }
  ScopedModalHook(const ScopedModalHook&) = delete;
  ScopedModalHook& operator=(const ScopedModalHook&) = delete;

 private:
  ModalHook hook_;
};

// Runs `act` on the chooser once it is modal (call just before DoModal). The choosers may run
// queued calls while they are being shown, before they are modal, and end their modal loop a
// little after they are accepted, so a timer looks every 20 ms for a modal dialog other than
// `other_than` (a timer, unlike queued calls, leaves GTK's own events their turn).
inline void WhenChooserShown(std::function<void(wxDialog*)> act, const wxDialog* other_than = nullptr) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto* timer = chooser_timers.emplace_back(std::make_unique<wxTimer>()).get();
  timer->Bind(wxEVT_TIMER, [=](wxTimerEvent&) {
    wxDialog* shown = modal_hook->shown;
    const bool ready = shown != nullptr && shown != other_than && shown->IsModal();
    if (!ready && std::chrono::steady_clock::now() < give_up) return;
    timer->Stop();
    if (!ready) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    act(shown);
  });
  timer->Start(20);
}

// Runs events until `done` holds or a few seconds pass.
template <class Done>
inline bool PumpUntil(Done done) {
  return test::PumpUntil(std::function<bool()>(done), 10000);
}

}  // namespace qorm::test::chooser
