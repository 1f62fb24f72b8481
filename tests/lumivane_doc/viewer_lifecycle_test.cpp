/*
 * These tests run the viewer's start-up and exit with every outside step replaced by a hook that
 * appends its name to a shared log, and then compare that log with the expected order. Settings
 * come from a real profile file that a test fills before start-up, so the log also shows which
 * stored values reached the hooks. The application profile and the viewer profile record are
 * process-wide, and the fixture therefore resets them around each test. The last test checks the
 * two pure rules, button image and command line, without the fixture.
 */
#include "Lumivane/doc/viewer_lifecycle.h"

#include <gtest/gtest.h>

#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using qorm::platform::FileProfile;

using test::FakeKeys;

// Every hook records its name; the profile is a real file in a temporary settings folder.
class Lifecycle : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, and the order matters here: the temporary folder
  // must exist and the environment variable must point into it before PathFor works out the file's
  // path.
  Lifecycle()
      : config_("QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()),
        file_(FileProfile::PathFor(kViewerProfileMaker, ViewerProfileName())),
        profile_(file_) {
    GetViewerProfile() = ViewerProfile{};  // the built-in defaults of a fresh process
    hooks_.baseInit = Note("baseInit");
    // The test's file becomes the application profile only at this step, as start-up has to open
    // the profile before it reads any setting.
    hooks_.openProfile = [this] {
      calls_.push_back("openProfile");
      qorm::platform::SetApplicationProfile(&profile_);
    };
    hooks_.loadRecentFiles = [this](int n) { calls_.push_back("recent " + std::to_string(n)); };
    hooks_.applySkin = [this](int style, int image) {
      calls_.push_back("skin " + std::to_string(style) + " " + std::to_string(image));
    };
    hooks_.startPlugins = Note("startPlugins");
    hooks_.createFrame = [this] {
      calls_.push_back("createFrame");
      return frame_ok_;
    };
    hooks_.claimTempRoot = Note("claimTempRoot");
    hooks_.writeDesktopFiles = Note("writeDesktopFiles");
    hooks_.openFile = [this](const std::filesystem::path& f) {
      calls_.push_back("open " + f.string());
      return false;  // an unreadable file: start-up still goes on
    };
    hooks_.showFrame = Note("showFrame");
    hooks_.clearOwnClipboard = Note("clearOwnClipboard");
    hooks_.exitPlugins = Note("exitPlugins");
    // The 7 has no meaning of its own; it must come back unchanged as the result of RunViewerExit.
    hooks_.baseExit = [this] {
      calls_.push_back("baseExit");
      return 7;
    };
  }
  // The application profile points at a member of this fixture, so it is cleared before that
  // member is destroyed. The record is reset so that the next test does not inherit loaded values.
  ~Lifecycle() override {
    qorm::platform::SetApplicationProfile(nullptr);
    GetViewerProfile() = ViewerProfile{};
  }

  std::function<void()> Note(const char* name) {
    return [this, name] { calls_.push_back(name); };
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv config_;
  std::filesystem::path file_;
  FileProfile profile_;
  ViewerLifecycleHooks hooks_;
  std::vector<std::string> calls_;
  FakeKeys keys_;
  bool frame_ok_ = true;
};

TEST_F(Lifecycle, StepsRunInOrderAndAFailedOpenGoesOn) {
  ASSERT_TRUE(profile_.WriteString(L"System", L"MRUList", L"15"));
  ASSERT_TRUE(profile_.WriteString(L"System", L"VisualStyle", L"9"));
  EXPECT_TRUE(RunViewerStartup(hooks_, keys_, {"Lumivane", "/data/cell.kqz", "/data/other"}));
  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "baseInit", "openProfile", "recent 15", "skin 9 0", "startPlugins",
                        "createFrame", "claimTempRoot", "writeDesktopFiles",
                        "open /data/cell.kqz", "showFrame"}));
  // Emptying the log lets the exit steps be compared on their own.
  calls_.clear();
  EXPECT_EQ(RunViewerExit(hooks_), 7);
  EXPECT_EQ(calls_, (std::vector<std::string>{"clearOwnClipboard", "exitPlugins", "baseExit"}));
  // "VisualStyle" 9 is stored back unchanged.
  EXPECT_NE(qorm::test::ReadBytes(file_).find("VisualStyle=9\n"), std::string::npos);
}

TEST_F(Lifecycle, ShiftKeepsBuiltInsAndExitWritesThem) {
  ASSERT_TRUE(profile_.WriteString(L"UserDefault", L"TransparentTool", L"30"));
  ASSERT_TRUE(profile_.WriteString(L"System", L"MRUList", L"0"));
  // With Shift held the stored 30 and 0 are ignored: the record keeps its built-in 50 and 10, and
  // exit then overwrites the stored 30 with 50.
  keys_.shift = true;
  ASSERT_TRUE(RunViewerStartup(hooks_, keys_, {"Lumivane"}));
  EXPECT_EQ(GetViewerProfile().user.TransparentTool, 50);
  EXPECT_EQ(calls_[2], "recent 10");  // the built-in MRUList, the profile not being read
  RunViewerExit(hooks_);
  EXPECT_NE(qorm::test::ReadBytes(file_).find("TransparentTool=50\n"), std::string::npos);
}

TEST_F(Lifecycle, EmptyProfileGives75AndNoRecentFilesForZero) {
  ASSERT_TRUE(RunViewerStartup(hooks_, keys_, {"Lumivane"}));
  // A missing key gives 75, which differs from the built-in 50 that stays when the profile is not
  // read at all.
  EXPECT_EQ(GetViewerProfile().user.TransparentTool, 75);
  EXPECT_EQ(calls_[2], "recent 10");

  ASSERT_TRUE(profile_.WriteString(L"System", L"MRUList", L"0"));
  calls_.clear();
  // With a stored 0 the recent-files step is left out, so index 2, after baseInit and openProfile,
  // now holds the skin step.
  ASSERT_TRUE(RunViewerStartup(hooks_, keys_, {"Lumivane"}));
  EXPECT_EQ(calls_[2], "skin 2 0");  // no recent-file list for 0
}

TEST_F(Lifecycle, NoFrameStopsStartUp) {
  // The createFrame hook reads this flag when it is called, so changing it after the fixture was
  // built still takes effect.
  frame_ok_ = false;
  EXPECT_FALSE(RunViewerStartup(hooks_, keys_, {"Lumivane", "/x.kqz"}));
  EXPECT_EQ(calls_.back(), "createFrame");
}

TEST(LifecycleRules, AppButtonImageAndCommandLine) {
  // The index is the style: 0 to 2 give image 0, and 3 to 6 give 112. Styles outside the table,
  // such as 9 and -1, fall back to 0.
  const int images[] = {0, 0, 0, 112, 112, 112, 112};
  for (int style = 0; style <= 6; ++style) EXPECT_EQ(AppButtonImage(style), images[style]);
  EXPECT_EQ(AppButtonImage(9), 0);
  EXPECT_EQ(AppButtonImage(-1), 0);
  // The first element is the program's name, so a list of one holds no file. Otherwise the second
  // element is taken and what follows it is ignored.
  EXPECT_EQ(CommandLineFile({"Lumivane"}), "");
  EXPECT_EQ(CommandLineFile({"Lumivane", "/home/u/cell.kqz", "--x"}), "/home/u/cell.kqz");
}

}  // namespace
}  // namespace lumivane
