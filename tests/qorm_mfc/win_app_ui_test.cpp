// The application base in real processes: the sample program started twice, and the
// framework's message box.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

// Runs of the sample program in a private tree: runtime folder (its instance lock), settings
// and data folders all below one temporary folder.
class SampleProgram : public test::UiTest {
 protected:
  struct Run {
    pid_t pid = -1;
    std::filesystem::path report;
    std::filesystem::path release;
  };

  void SetUp() override {
    test::UiTest::SetUp();
    std::filesystem::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }

  Run Start(const std::string& name, const std::filesystem::path& go = {}) {
    Run run{-1, dir_ / (name + ".report"), dir_ / (name + ".release")};
    std::vector<std::string> argv = {test::AppSampleProgram().string(), run.report.string(), run.release.string()};
    if (!go.empty()) argv.push_back(go.string());
    run.pid = platform::SpawnProcess(argv);
    EXPECT_GT(run.pid, 0);
    return run;
  }

  // The report line "another=..." once the run has written it; empty after the time-out.
  static std::string Report(const Run& run, const char* key) {
    if (!test::WaitForFile(run.report)) return {};
    std::ifstream in(run.report);
    const std::string prefix = std::string(key) + "=";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return {};
  }

  static void Finish(const Run& run) {
    std::ofstream(run.release) << "go";
    int code = -1;
    ASSERT_EQ(platform::WaitForProcess(run.pid, test::kProgramWait, &code),
              platform::WaitStatus::kExited);
    EXPECT_EQ(code, 0);
  }

  test::TempDir dir_;
  test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (dir_ / "run").c_str()};
  test::ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
  test::ScopedEnv documents_{"QORM_FOLDER_COMMON_DOCUMENTS", (dir_ / "documents").c_str()};
};

TEST_F(SampleProgram, SecondInstanceSeesTheFirstUntilItExits) {
  const std::filesystem::path data = dir_ / "documents" / "QormSample";
  std::filesystem::create_directories(data);
  std::ofstream(data / "qorm_app_sample.log") << "stale";

  const Run first = Start("first");
  EXPECT_EQ(Report(first, "another"), "0");
  EXPECT_EQ(Report(first, "data"), data.string());
  EXPECT_FALSE(std::filesystem::exists(data / "qorm_app_sample.log"));

  const Run second = Start("second");
  EXPECT_EQ(Report(second, "another"), "1");
  Finish(second);
  Finish(first);

  const Run third = Start("third");
  EXPECT_EQ(Report(third, "another"), "0");
  Finish(third);

  platform::FileProfile profile(platform::FileProfile::PathFor(L"QormSample", L"qorm_app_sample"));
  EXPECT_EQ(profile.GetString(L"", L"LastPath", L""),
            test::AppSampleProgram().wstring());
  EXPECT_EQ(profile.GetString(L"", L"LastVersion", L""), L"0.0.0.0");
}

// Both programs pass the start at the same moment: one is first, the other sees it.
TEST_F(SampleProgram, SimultaneousStartsGiveExactlyOneFirstInstance) {
  const std::filesystem::path go = dir_ / "go";
  const Run a = Start("a", go);
  const Run b = Start("b", go);
  std::ofstream(go) << "go";
  const std::string flags = Report(a, "another") + Report(b, "another");
  EXPECT_TRUE(flags == "01" || flags == "10") << flags;
  Finish(a);
  Finish(b);
}

class AppMessageBoxTest : public test::UiTest {};

// Outside a CxWinApp the framework's message box takes the same path as the pack's messages.
TEST_F(AppMessageBoxTest, CaptionAndButtonsFromType) {
  test::WhenModalShown([](wxDialog* d) {
    EXPECT_EQ(d->GetTitle(), wxString(L"注意"));
    EXPECT_NE(d->FindWindow(wxID_YES), nullptr);
    auto* no = dynamic_cast<wxButton*>(d->FindWindow(wxID_NO));
    ASSERT_NE(no, nullptr);
    test::SendCommand(no, wxEVT_BUTTON);
  });
  EXPECT_EQ(AppMessageBox(L"Overwrite the file?", MB_YESNO | MB_ICONWARNING), IDNO);
  test::WhenModalShown([](wxDialog* d) {
    EXPECT_EQ(d->GetTitle(), wxString(L"警告"));
    test::SendKey(d, WXK_ESCAPE);
  });
  EXPECT_EQ(AppMessageBox(L"Cannot save.", MB_ICONERROR), IDCANCEL);
}

}  // namespace
}  // namespace qorm::mfc
