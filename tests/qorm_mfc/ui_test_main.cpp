// Test main of the UI suite: starts a wx application on the X11 backend, turns wx asserts
// into test failures, runs the tests and shuts wx down again.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>

namespace {

// An application that starts nothing: the tests build their own windows.
class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
      << msg.utf8_str().data();
}

bool ListsTestsOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

}  // namespace

// GTK, GLib, fontconfig and D-Bus keep process-lifetime allocations that the leak checker
// would report; our own leaks are still found.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libatk-bridge-2.0.so\n"
         "leak:libatk-1.0.so\n"
         "leak:libatspi.so\n"
         "leak:libharfbuzz.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery) needs no display.
  if (ListsTestsOnly(argc, argv)) return RUN_ALL_TESTS();

  // The GL canvas of Debian's wx 3.2 is GLX, so every program runs on X11.
  setenv("GDK_BACKEND", "x11", 1);
  wxApp::SetInstance(new TestApp);
  int wx_argc = 1;
  char* wx_argv[] = {argv[0], nullptr};
  if (!wxEntryStart(wx_argc, wx_argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the wx application (is there a display?)\n");
    return 1;
  }
  wxSetAssertHandler(FailOnAssert);
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
