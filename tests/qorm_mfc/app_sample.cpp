// A sample program on the application base, started twice by the single-instance tests.
//   qorm_app_sample <report file> <release file> [<go file>]
// Waits for <go file> when given, runs the base's start, writes "another=<0|1>" and the
// data folder to <report file> (renamed into place, so a reader never sees half of it), then
// waits until <release file> exists and exits through the base's exit. Every wait ends by
// itself after 20 seconds, so a failed test never leaves the program behind.
//   qorm_app_sample --hold-clipboard <text> <ready file> <release file>
// Puts <text> on the clipboard, writes <ready file>, and serves the clipboard from its event
// loop until <release file> exists (or 20 seconds have passed).
#include <wx/app.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"

namespace {

// How long the sample waits for the test's go and release files: longer than the test waits
// for the sample, so that on a busy machine the test, not the sample, gives up first.
constexpr std::chrono::seconds kTestWait{120};

bool WaitFor(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + kTestWait;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SampleApp : public qorm::mfc::CxWinApp {
 public:
  bool InitInstance() override {
    if (argc == 5 && argv[1] == "--hold-clipboard") return HoldClipboard();
    if (argc < 3) return false;
    report_ = std::string(argv[1].utf8_str());
    release_ = std::string(argv[2].utf8_str());
    if (argc > 3 && !WaitFor(std::string(argv[3].utf8_str()))) return false;
    SetRegistryKey(L"QormSample");
    if (!CxWinApp::InitInstance()) return false;
    const std::filesystem::path temporary = report_.string() + ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary);
      out << "another=" << (IsAnotherInstanceRunning() ? 1 : 0) << "\n"
          << "data=" << qorm::string::WideToUtf8(GetDataFolder().GetText()) << "\n";
    }
    std::filesystem::rename(temporary, report_);
    return true;
  }

  // Holding the clipboard starts no instance of the base: nothing to write back.
  int ExitInstance() override { return holding_ ? 0 : CxWinApp::ExitInstance(); }

  int OnRun() override {
    if (holding_) return CxWinApp::OnRun();
    return WaitFor(release_) ? 0 : 1;
  }

 private:
  bool HoldClipboard() {
    holding_ = true;
    release_ = std::string(argv[4].utf8_str());
    if (qorm::os::CopyTextToClipboard(argv[2].ToStdWstring()) != 0) return false;
    std::ofstream(std::string(argv[3].utf8_str())) << "ready\n";
    const auto deadline = std::chrono::steady_clock::now() + kTestWait;
    timer_.Bind(wxEVT_TIMER, [this, deadline](wxTimerEvent&) {
      if (std::filesystem::exists(release_) || std::chrono::steady_clock::now() >= deadline) {
        timer_.Stop();
        ExitMainLoop();
      }
    });
    timer_.Start(10);
    return true;
  }

  bool holding_ = false;
  wxTimer timer_;
  std::filesystem::path report_;
  std::filesystem::path release_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(SampleApp);

// The toolkit's process-lifetime allocations are no leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

int main(int argc, char** argv) {
  // The GL canvas of Debian's wx 3.2 is GLX, so every program of the pack runs on X11.
  setenv("GDK_BACKEND", "x11", 1);
  return wxEntry(argc, argv);
}
