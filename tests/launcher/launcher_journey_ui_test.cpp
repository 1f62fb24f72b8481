// The launcher's journey with real X input: two Japanese-named files opened together from a
// file manager (two launcher processes at once), the select-filter dialog of the collecting
// process answered with a click on 開く, and both files reach the stub editor.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TorvekRobotEditorLauncher/ui/select_filter_dialog.h"
#include "TorvekRobotEditorLauncher/ui/setup_dialog.h"
#include "tests/launcher/launcher_program_fixture.h"
#include "tests/launcher/other_program_window.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Clock;
using test::FindMappedWindowTitled;
using test::WindowRect;

using LauncherJourney = test::LauncherProgramFixture<qorm::test::ProfileUiTest>;

TEST_F(LauncherJourney, TwoJapaneseFilesOpenedTogetherReachTheEditorAfterOpenIsClicked) {
  WriteSettings(1, /*filterSelect=*/1);
  fs::create_directories(files_ / "溶接ライン");
  const std::vector<std::string> expected = {(files_ / "溶接ライン" / "第1工程.ls").string(),
                                             (files_ / "溶接ライン" / "第2工程.ls").string()};
  for (const std::string& file : expected) std::ofstream(file) << "LIN P1\r\n";
  for (const std::string& file : expected) ASSERT_GT(Start({file}), 0);

  // Where 開く stands, from the dialog's bottom-right corner: a dialog of this process laid
  // out alike tells.
  auto* twin = new CTorvekRobotEditorLauncherSelectFilterDialog(
      std::vector<fs::path>(expected.begin(), expected.end()));
  twin->Layout();
  const wxRect open = twin->FindWindow(wxID_OK)->GetRect();
  const wxSize client = twin->GetClientSize();
  const wxPoint fromCorner(client.x - (open.x + open.width / 2),
                           client.y - (open.y + open.height / 2));
  twin->Destroy();
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return qorm::test::Deleted(twin); }));

  // Each collecting process asks once (two starts at once may make two collectors).
  constexpr char kTitle[] = "Torvekロボットコードエディタで開く";
  std::set<std::string> reached;
  const auto allReached = [&] {
    for (const auto& call : Calls()) reached.insert(call.begin(), call.end());
    reached.erase("--");
    return reached.size() == expected.size();
  };
  int answered = 0;
  // Generous for a loaded machine; on its own display the journey takes a few seconds.
  const auto deadline = Clock::now() + 60s;
  while (!allReached() && Clock::now() < deadline) {
    WindowRect dialog;
    qorm::test::PumpUntil(
        [&] {
          dialog = FindMappedWindowTitled(kTitle);
          return !dialog.empty() || allReached();
        },
        20000);
    if (dialog.empty()) continue;
    const wxPoint at = wxPoint(dialog.x + dialog.width, dialog.y + dialog.height) - fromCorner;
    ASSERT_TRUE(test::ClickScreenAt(at.x, at.y));
    ++answered;
    // That dialog goes before the next one is looked for; one that stays (a click that came
    // before it took input) is clicked again.
    qorm::test::PumpUntil([&] { return FindMappedWindowTitled(kTitle).empty(); }, 5000);
  }
  ASSERT_TRUE(WaitAll(30s));
  EXPECT_GE(answered, 1);
  // Every collector has ended too, so no late call is missed.
  ExpectEachOnce(WaitForFiles(expected, 30s), expected);
}

// The setup dialog of the program (/SETUP): the filter question turned off with a click on its
// box and OK; two files opened together then go to the editor without the question.
TEST_F(LauncherJourney, SetupTurnsTheFilterQuestionOffAndFilesGoStraightToTheEditor) {
  WriteSettings(1, /*filterSelect=*/1);
  // Where the box and OK stand in the window: a dialog of this process shown alike tells.
  auto* twin = new CTorvekRobotEditorLauncherSetupDialog(LauncherSettings{});
  twin->Show();
  ASSERT_TRUE(qorm::test::PumpUntilShown(twin));
  const wxPoint origin = twin->GetScreenPosition();
  wxWindow* box = twin->FindWindow(CTorvekRobotEditorLauncherSetupDialog::kFilterSelectId);
  wxWindow* ok = twin->FindWindow(wxID_OK);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(ok, nullptr);
  const wxPoint boxAt = box->ClientToScreen(wxPoint(8, box->GetClientSize().y / 2)) - origin;
  const wxPoint okAt = qorm::test::ScreenCentre(ok, ok->GetClientRect()) - origin;
  twin->Destroy();
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return qorm::test::Deleted(twin); }));

  ASSERT_GT(Start({"/SETUP"}), 0);
  test::WindowRect dialog;
  ASSERT_TRUE(qorm::test::PumpUntil(
      [&] {
        dialog = FindMappedWindowTitled("Torvekロボットコードエディタランチャー");
        return !dialog.empty();
      },
      30000));
  ASSERT_TRUE(test::ClickScreenAt(dialog.x + boxAt.x, dialog.y + boxAt.y));
  ASSERT_TRUE(test::ClickScreenAt(dialog.x + okAt.x, dialog.y + okAt.y));
  ASSERT_TRUE(WaitAll(30s));
  std::ifstream ini(home_ / "config/Torvek/TorvekRobotCodeEditorLauncher1.ini");
  const std::string stored((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("EnableFilterSelect=0"), std::string::npos) << stored;

  fs::create_directories(files_ / "搬送ライン");
  const std::vector<std::string> expected = {(files_ / "搬送ライン" / "ピック.ls").string(),
                                             (files_ / "搬送ライン" / "プレース.ls").string()};
  for (const std::string& file : expected) std::ofstream(file) << "LIN P1\r\n";
  for (const std::string& file : expected) ASSERT_GT(Start({file}), 0);
  ASSERT_TRUE(WaitAll(30s));
  ExpectEachOnce(WaitForFiles(expected, 30s), expected);
}

}  // namespace
}  // namespace launcher
