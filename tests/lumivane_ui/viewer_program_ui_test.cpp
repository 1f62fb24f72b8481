// The viewer program started as a process, over settings and data folders of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Lumivane/app/recent_files.h"
#include "Lumivane/app/viewer_profile.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using qorm::platform::FileProfile;

class ViewerProgram : public ::testing::Test {
 protected:
  ViewerProgram()
      : config_("QORM_FOLDER_APPDATA", Folder("config").c_str()),
        data_("QORM_FOLDER_LOCAL_APPDATA", Folder("data").c_str()),
        temp_("QORM_FOLDER_TEMP", Folder("tmp").c_str()),
        runtime_("XDG_RUNTIME_DIR", nullptr),
        report_("QORM_TEST_REPORT", (dir_.path() / "report").c_str()) {}

  std::string Folder(const char* name) {
    const fs::path folder = dir_.path() / name;
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    return folder.string();
  }

  // Runs the program once; its report, empty when it did not end within the time-out.
  std::string Run() {
    fs::remove(dir_.path() / "report");
    // The program sits beside this test.
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path() / "lumivane_test_program";
    const pid_t pid = qorm::platform::SpawnProcess({program.string()});
    EXPECT_GT(pid, 0);
    int code = -1;
    if (qorm::platform::WaitForProcess(pid, std::chrono::seconds(60), &code) !=
        qorm::platform::WaitStatus::kExited) {
      ::kill(pid, SIGKILL);
      qorm::platform::WaitForProcess(pid, std::chrono::seconds(10));
      return {};
    }
    EXPECT_EQ(code, 0);
    std::ifstream in(dir_.path() / "report");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv config_;
  qorm::test::ScopedEnv data_;
  qorm::test::ScopedEnv temp_;
  qorm::test::ScopedEnv runtime_;
  qorm::test::ScopedEnv report_;
};

TEST_F(ViewerProgram, FifteenRecentFilesListedAndWrittenBackAtExit) {
  // More than a wxFileHistory keeps by default (9): none may be lost on the way.
  std::vector<std::wstring> files;
  for (int n = 1; n <= 15; ++n) files.push_back(L"/data/cell" + std::to_wstring(n) + L".kqz");
  const fs::path profile_path = FileProfile::PathFor(kViewerProfileMaker, ViewerProfileName());
  {
    FileProfile profile(profile_path);
    qorm::platform::SetApplicationProfile(&profile);
    ASSERT_TRUE(profile.WriteString(L"System", L"MRUList", L"15"));
    ASSERT_TRUE(SaveRecentFileList(files, 15));
    qorm::platform::SetApplicationProfile(nullptr);
  }
  EXPECT_EQ(Run(), "recent=15\n");
  // Written back at exit, as the next start reads it.
  FileProfile profile(profile_path);
  qorm::platform::SetApplicationProfile(&profile);
  EXPECT_EQ(LoadRecentFileList(15), files);
  qorm::platform::SetApplicationProfile(nullptr);
}

}  // namespace
}  // namespace lumivane
