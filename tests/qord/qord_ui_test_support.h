// What the library's UI tests share: a host program run to its end, the next dialog that
// shows over an open one, and a fixture that leaves no X primary selection behind.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "libQorm/platform/process.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qord::test {

// A host program started by a test keeps its settings, common documents and private runtime
// folder (0700, as the hand-over sockets need) below one temporary folder.
class HostProgramTest : public qorm::test::UiTest {
 protected:
  HostProgramTest() {
    std::filesystem::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
  qorm::test::ScopedEnv documents_{"QORM_FOLDER_COMMON_DOCUMENTS", (dir_ / "documents").c_str()};
  qorm::test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (dir_ / "run").c_str()};
};

// Runs `command` to its end (killed after two minutes, so two runs fit in a case's five even
// on a fully loaded machine): its exit code, nothing when it did not start or exit by itself.
inline std::optional<int> RunProgram(const std::vector<std::string>& command) {
  const pid_t pid = qorm::platform::SpawnProcess(command);
  if (pid <= 0) return std::nullopt;
  int code = -1;
  const auto status = qorm::platform::WaitForProcess(pid, std::chrono::seconds(120), &code);
  if (status == qorm::platform::WaitStatus::kTimedOut) {
    ::kill(pid, SIGKILL);
    qorm::platform::WaitForProcess(pid, std::chrono::seconds(5));
  }
  if (status != qorm::platform::WaitStatus::kExited) return std::nullopt;
  return code;
}

// Runs `act` on the next modal dialog over `owner` once it shows. It looks again every few
// milliseconds while none is open yet: a dialog that reopens shows only after the last one's
// loop has ended. Deletes itself.
class NestedDialogWatch : public wxTimer {
 public:
  NestedDialogWatch(wxDialog* owner, std::function<void(wxDialog*)> act)
      : owner_(owner), act_(std::move(act)) {
    StartOnce(1);
  }
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || dialog == owner_ || !dialog->IsModal()) continue;
      // The act may run the event loop, which deletes the watch.
      const std::function<void(wxDialog*)> act = std::move(act_);
      wxTheApp->CallAfter([this] { delete this; });
      act(dialog);
      return;
    }
    if (++tries_ > 500) {
      ADD_FAILURE() << "no nested dialog";
      wxTheApp->CallAfter([this] { delete this; });
      return;
    }
    StartOnce(5);
  }

 private:
  wxDialog* owner_;
  std::function<void(wxDialog*)> act_;
  int tries_ = 0;
};

inline void WhenNestedShown(wxDialog* owner, std::function<void(wxDialog*)> act) {
  new NestedDialogWatch(owner, std::move(act));
}

// A profile test whose text areas may have offered a selection as the X primary selection:
// the clipboard keeps that data until it is cleared.
class SelectionUiTest : public qorm::test::ProfileUiTest {
 protected:
  void TearDown() override {
    wxTheClipboard->UsePrimarySelection(true);
    wxTheClipboard->Clear();
    wxTheClipboard->UsePrimarySelection(false);
    ProfileUiTest::TearDown();
  }
};

}  // namespace qord::test
