// Test main of the UI suite: runs the tests and shuts down the wx application if a UI test
// started one (the window-free tests run without a display).
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>

#include "tests/qorm_mfc/gtk_leak_suppressions.h"
#include "tests/qorm_mfc/ui_test_support.h"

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

// Every GTK or GLib warning or critical printed while a case runs fails that case: such a
// message means a toolkit call on the wrong kind of widget or with a bad argument, which a
// user's console shows on every run. The message is still printed as before.
GLogFunc g_printing_handler = nullptr;

// GTK's file chooser, closed by a test within milliseconds while it still loads the folder,
// runs the folder's pending callbacks on its destroyed list: nothing of ours takes part, and
// a user cannot close the dialog that fast.
bool IsClosedFileChooserMessage(const gchar* domain, const gchar* message) {
  if (domain == nullptr || message == nullptr || std::strcmp(domain, "Gtk") != 0) return false;
  // "gtk_tree_view_get_model: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed" and the like.
  return std::strncmp(message, "gtk_tree_", 9) == 0 &&
         (std::strstr(message, "assertion 'GTK_IS_TREE_VIEW (tree_view)'") != nullptr ||
          std::strstr(message, "assertion 'GTK_IS_TREE_SELECTION (selection)'") != nullptr);
}

void FailOnGlibMessage(const gchar* domain, GLogLevelFlags level, const gchar* message,
                       gpointer data) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0 &&
      !IsClosedFileChooserMessage(domain, message)) {
    ADD_FAILURE() << "GLib message of " << (domain != nullptr ? domain : "(no domain)") << ": "
                  << (message != nullptr ? message : "");
  }
  if (g_printing_handler != nullptr) g_printing_handler(domain, level, message, data);
}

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
  // Installed before the toolkit starts, so that its start-up is checked too. The default
  // handler sees the messages of every domain that has no handler of its own; the toolkit
  // installs none.
  g_printing_handler = g_log_set_default_handler(FailOnGlibMessage, nullptr);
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
