// Test main of the UI suite: runs the tests and shuts down the wx application if a UI test
// started one (the window-free tests run without a display).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

#include "tests/qorm_mfc/gtk_leak_suppressions.h"
#include "tests/qorm_mfc/ui_failure_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace {

// An application that starts nothing: the tests build their own windows.
class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

// The toolkit's process-lifetime allocations are no leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

namespace qorm::test {

bool StartWxApp() {
  static int state = 0;  // 0 not tried, 1 running, -1 failed
  if (state != 0) return state == 1;
  state = -1;
  // The GL canvas of Debian's wx 3.2 is GLX, so every program runs on X11.
  setenv("GDK_BACKEND", "x11", 1);
  FailOnGlibMessages();
  wxApp::SetInstance(new TestApp);
  static int argc = 1;
  static char name[] = "qorm_mfc_tests";
  static char* argv[] = {name, nullptr};
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the wx application (is there a display?)\n");
    return false;
  }
  wxSetAssertHandler(FailOnAssert);
  state = 1;
  return true;
}

}  // namespace qorm::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (wxTheApp != nullptr) {
    wxTheApp->OnExit();
    wxEntryCleanup();
  }
  return result;
}
