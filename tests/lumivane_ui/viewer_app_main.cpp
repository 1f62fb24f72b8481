// Test main of the viewer's census and journeys: the program's own application object starts
// as it does for a user (settings, recent files, plug-ins, frame, view, object pane, ribbon
// and accelerators), over settings and data folders of the test's own, and the cases drive
// that window. A wx assertion, a GTK or GLib warning or critical fails the running case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Lumivane/app/lumivane_app.h"
#include "Lumivane/doc/recent_files.h"
#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/lumivane_ui/viewer_app.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"
#include "tests/qorm_mfc/ui_failure_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

namespace lumivane::test {
namespace {

namespace fs = std::filesystem;

// Shift and Ctrl up at start, whatever the display's keyboard says.
struct KeysUp : KeyState {
  bool IsShiftDown() const override { return false; }
  bool IsCtrlDown() const override { return false; }
};

std::unique_ptr<qorm::test::TempDir>& Folders() {
  static std::unique_ptr<qorm::test::TempDir> folders;
  return folders;
}

std::string Folder(const char* name) {
  const fs::path folder = Folders()->path() / name;
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 0700);
  return folder.string();
}

}  // namespace

const std::filesystem::path& ViewerFolder() {
  return Folders()->path();
}

std::filesystem::path RecentPathFile() {
  return Folders()->path() / "data" / u8"溶接セル" / u8"溶接パス.path";
}

CLumivaneApp& App() {
  return static_cast<CLumivaneApp&>(*wxTheApp);
}

}  // namespace lumivane::test

namespace qorm::test {

bool StartWxApp() {
  using namespace lumivane::test;
  namespace fs = std::filesystem;
  static int state = 0;  // 0 not tried, 1 running, -1 failed
  if (state != 0) return state == 1;
  state = -1;
  setenv("GDK_BACKEND", "x11", 1);
  Folders() = std::make_unique<qorm::test::TempDir>();
  setenv("QORM_FOLDER_APPDATA", Folder("config").c_str(), 1);
  setenv("QORM_FOLDER_LOCAL_APPDATA", Folder("data").c_str(), 1);
  setenv("QORM_FOLDER_TEMP", Folder("tmp").c_str(), 1);
  unsetenv("XDG_RUNTIME_DIR");
  {
    // The settings a user of the simulator hand-over has, and the recent files a case asks.
    platform::FileProfile profile(platform::FileProfile::PathFor(lumivane::kViewerProfileMaker,
                                                                 lumivane::ViewerProfileName()));
    platform::SetApplicationProfile(&profile);
    profile.WriteString(L"System", L"EnableVLVCMenu", L"1");
    profile.WriteString(L"System", L"MRUList", L"4");
    const fs::path recent = RecentPathFile();
    fs::create_directories(recent.parent_path());
    fs::copy_file(qorm::test::DataFile("path/utf8_bom.path"), recent);
    lumivane::SaveRecentFileList({wxString::FromUTF8(recent.string()).ToStdWstring()}, 4);
    platform::SetApplicationProfile(nullptr);
  }
  static KeysUp keys;
  auto* app = new lumivane::CLumivaneApp;
  app->SetArguments({"Lumivane"});
  app->SetKeyState(&keys);
  wxApp::SetInstance(app);
  wxSetAssertHandler(FailOnAssert);
  FailOnGlibMessages();
  static int argc = 1;
  static char name[] = "Lumivane";
  static char* argv[] = {name, nullptr};
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the viewer (is there a display?)\n");
    return false;
  }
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
  lumivane::test::Folders().reset();
  return result;
}
