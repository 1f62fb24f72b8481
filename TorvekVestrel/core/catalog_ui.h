// What the catalogue's core asks of the user interface: messages and a wait window.
#pragma once

#include <functional>
#include <string>

namespace vestrel {

// Where the time of an update went, for the benchmarks; filled when a caller passes one.
struct CatalogTimings {
  double fetch_ms = 0;      // the package downloads
  double unzip_ms = 0;      // reading the archive's entries
  double database_ms = 0;   // replacing the rows
  double thumbnail_ms = 0;  // decoding, cropping, scaling and writing the thumbnails
  int requests = 0;         // HTTP requests made
};

enum class MessageKind { kInformation, kWarning, kError };

// Callbacks the application installs; any member may be empty (then nothing is shown and
// nothing is cancelled). Messages have an OK button and are owned by the main window.
struct CatalogUi {
  std::function<void(const std::wstring& text, const std::wstring& heading, MessageKind kind)>
      message;
  // Opens the wait window: its title, step count, icon id (0 for none) and whether Cancel
  // shows. It is shown at once.
  std::function<void(const std::wstring& title, int steps, int icon, bool cancel_button)> open_wait;
  // Advances the wait window one step and shows `text`.
  std::function<void(const std::wstring& text)> step_wait;
  // True once the user cancelled the wait window.
  std::function<bool()> cancelled;
  std::function<void()> close_wait;

  void Message(const std::wstring& text, const std::wstring& heading, MessageKind kind) const {
    if (message) message(text, heading, kind);
  }
  void OpenWait(const std::wstring& title, int steps, int icon, bool cancel_button) const {
    if (open_wait) open_wait(title, steps, icon, cancel_button);
  }
  void StepWait(const std::wstring& text) const {
    if (step_wait) step_wait(text);
  }
  bool Cancelled() const { return cancelled && cancelled(); }
  void CloseWait() const {
    if (close_wait) close_wait();
  }
};

}  // namespace vestrel
