/*
 * Checks the rules by which the launcher decides what to do: the mode a parameter list leads to,
 * the end of the quiet time, the order of collected files, the names it accepts and the command
 * lines it builds. Parameters go through MakeLauncherCommandLine and ParseArguments to DecideMode,
 * which returns the mode and fills the file list. The last test feeds built command lines back to
 * the parsers, so a change to one side that the other does not follow shows up here.
 */
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "TorvekRobotEditor/core/editor_switches.h"
#include "libQorm/filesystem/path.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace launcher {
namespace {

// The args hold parameters only, without the program name; files is the whole list expected
// afterwards, in order.
struct ModeCase {
  const char* name;
  std::vector<std::string> args;
  LauncherMode mode;
  std::vector<std::wstring> files;
};

// A leading slash marks a switch in "/SETUP" but a file in "/a.ls". After "--" everything is a
// file, so "--SETUP" there is collected instead of selecting kSetup.
const ModeCase kModes[] = {
    {"absolute_file_hands_over", {"/home/u/a.ls"}, LauncherMode::kHandOver, {L"/home/u/a.ls"}},
    {"setup_wins_in_any_case", {"-setup", "x"}, LauncherMode::kSetup, {L"x"}},
    {"setup_with_opengui", {"--OPENGUI", "a.ls", "/SETUP"}, LauncherMode::kSetup, {L"a.ls"}},
    {"opengui_alone_does_nothing", {"--OPENGUI"}, LauncherMode::kNothing, {}},
    {"opengui_with_files_collects", {"--OPENGUI", "--", "/a.ls", "--SETUP"},
     LauncherMode::kCollect, {L"/a.ls", L"--SETUP"}},
    {"no_parameters_starts_editor", {}, LauncherMode::kPlainStart, {}},
    {"two_files_hand_over_both", {"b.ls", "/home/u/a.ls"}, LauncherMode::kHandOver,
     {L"b.ls", L"/home/u/a.ls"}},
};

class LauncherModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LauncherModeTable, DecidesTheRun) {
  const ModeCase& c = GetParam();
  auto command_line = MakeLauncherCommandLine();
  command_line.ParseArguments(c.args);
  // The list starts filled so that a DecideMode that appends, or leaves the list alone when there
  // are no files, fails.
  std::vector<std::wstring> files{L"stale"};
  EXPECT_EQ(DecideMode(command_line, files), c.mode);
  EXPECT_EQ(files, c.files);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherModeTable, ::testing::ValuesIn(kModes),
                         CaseName<ModeCase>);

TEST(LauncherRulesTest, QuietTimeOnSteadyMilliseconds) {
  struct Tick {
    int timeout;
    std::int64_t since_last_ms;
    bool ends;
  };
  // Timeout is in seconds and the limit is inclusive: 1 ends at 1000 ms, not at 999. Zero and
  // negative values end at once, even with no time passed.
  const Tick ticks[] = {
      {1, 999, false},  {1, 1000, true},  {0, 0, true},    {0, 200, true},
      {-1, 0, true},    {-1, 200, true},  {3000000, 2999999999LL, false},
      {3000000, 3000000000LL, true},  // would overflow in 32 bits
      {INT_MIN, 0, true},
  };
  // With a start other than zero, code that looked at the current time instead of the difference
  // would fail the 999 ms row.
  const std::int64_t last = 123456789;
  for (const Tick& t : ticks) {
    EXPECT_EQ(QuietTimeReached(last, last + t.since_last_ms, t.timeout), t.ends)
        << "Timeout " << t.timeout << " after " << t.since_last_ms << " ms";
  }
}

TEST(LauncherRulesTest, SortIsOrdinalOnUtf16Units) {
  // Comparing the UTF-8 bytes would put 0xEF before 0xF0 and so swap the last two names.
  std::vector<fs::path> files = {"/b.ls", "/a.ls", "/B.ls", "/\xF0\x9F\x98\x80.ls",
                                 "/\xEF\xBD\x81.ls"};  // U+1F600 and U+FF41
  SortCollectedFiles(files);
  // Upper case first; a character beyond the BMP (a surrogate pair, 0xD83D...) sorts before
  // U+FF41, as UTF-16 orders them.
  EXPECT_EQ(files, (std::vector<fs::path>{"/B.ls", "/a.ls", "/b.ls", "/\xF0\x9F\x98\x80.ls",
                                          "/\xEF\xBD\x81.ls"}));
}

TEST(LauncherRulesTest, HandOverPayloadMustBeAnAbsolutePath) {
  EXPECT_EQ(CheckHandOverPayload("/home/u/a.ls"), fs::path("/home/u/a.ls"));
  EXPECT_EQ(CheckHandOverPayload("/home/u/\xFF\xFE.ls"), fs::path("/home/u/\xFF\xFE.ls"))
      << "names that are not UTF-8 pass as they are";
  EXPECT_EQ(CheckHandOverPayload(""), std::nullopt);
  EXPECT_EQ(CheckHandOverPayload("a.ls"), std::nullopt);
  EXPECT_EQ(CheckHandOverPayload("../etc/passwd"), std::nullopt);
  // The length 11 keeps the NUL and what follows it; without it the view would end at the NUL and
  // hold the acceptable "/a.ls".
  EXPECT_EQ(CheckHandOverPayload(std::string_view("/a.ls\0/b.ls", 11)), std::nullopt);
}

// A client sending names without end grew the collector by gigabytes.
TEST(LauncherRulesTest, CollectorTakesOnlyExistingRegularFilesWithinItsCaps) {
  qorm::test::TempDir dir;
  const fs::path file = dir.Write("プログラム.ls", "M29\r\n");
  fs::create_symlink(file, dir / "link.ls");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // A link counts as what it points to, while a directory and a pipe exist but are not regular
  // files. For the name of 65001 bytes the lookup itself fails, which must give false and not an
  // exception.
  const struct {
    fs::path path;
    bool taken;
  } cases[] = {
      {file, true},
      {dir / "link.ls", true},
      {dir.path(), false},
      {dir / "pipe", false},
      {dir / "missing.ls", false},
      {"/" + std::string(65000, 'x'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MayCollect(c.path, 0, 0), c.taken) << c.path;
  // The caps: the count, then the bytes of the names with this one.
  EXPECT_TRUE(MayCollect(file, kMaxCollectedFiles - 1, 0));
  EXPECT_FALSE(MayCollect(file, kMaxCollectedFiles, 0));
  // The size counts bytes of the native path, not characters: each kana in this name takes three.
  const std::size_t size = file.native().size();
  EXPECT_TRUE(MayCollect(file, 1, kMaxCollectedNameBytes - size));
  EXPECT_FALSE(MayCollect(file, 1, kMaxCollectedNameBytes - size + 1));
  // With the total already past the cap, a check written as cap minus total would wrap round in
  // unsigned arithmetic and accept the file.
  EXPECT_FALSE(MayCollect(file, 1, kMaxCollectedNameBytes + 5));
}

TEST(LauncherRulesTest, RelativeFilesAreMadeAbsoluteWithoutResolvingLinks) {
  EXPECT_EQ(AbsoluteFile(L"a.ls", "/home/u/work"), fs::path("/home/u/work/a.ls"));
  // The ".." stays, because if a directory before it is a link, removing the pair as text could
  // name a different file.
  EXPECT_EQ(AbsoluteFile(L"../link/a.ls", "/home/u"), fs::path("/home/u/../link/a.ls"));
  EXPECT_EQ(AbsoluteFile(L"/abs/b.ls", "/home/u"), fs::path("/abs/b.ls"));
}

// The editor reads what the launcher builds: the same files, none taken for a switch.
TEST(LauncherRulesTest, EditorCommandLineParsesBackToTheSameFiles) {
  // Three names look like switches; the space, quote and newline show that each name stays one
  // argument.
  const std::vector<fs::path> files = {"-R.ls", "/home/u/x y.ls", "/home/u/q\"uote\nline.ls",
                                       "--FTP", "/GOFILTER"};
  const auto single = EditorCommandLines("/opt/torvek/TorvekRobotEditor", files, 1);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].front(), "/opt/torvek/TorvekRobotEditor");
  auto parsed = robot_editor::MakeEditorCommandLine();
  std::vector<const char*> argv;
  // The pointers refer to strings inside single[0], which has to outlive the parse.
  for (const auto& a : single[0]) argv.push_back(a.c_str());
  parsed.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  std::vector<std::wstring> got;
  ASSERT_EQ(parsed.GetFiles(got), 5);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(qorm::filesystem::Path(got[i]).ToFsPath(), files[i]);
  }
  for (const auto& name : robot_editor::EditorSwitchNames()) {
    EXPECT_EQ(parsed.HasOption(name), 0) << "a file was taken for a switch";
  }

  // With 0 each file gets its own command line and its own "--"; with 1 they share one.
  const auto per_file = EditorCommandLines("/e", {"/a.ls", "/b.ls"}, 0);
  EXPECT_EQ(per_file, (std::vector<std::vector<std::string>>{{"/e", "--", "/a.ls"},
                                                             {"/e", "--", "/b.ls"}}));
  // Without files there is still one line, so the editor starts, and it has no "--".
  EXPECT_EQ(EditorCommandLines("/e", {}, 1), (std::vector<std::vector<std::string>>{{"/e"}}));

  const auto collector_line = CollectorCommandLine("/l", {"--SETUP", "/a.ls"});
  auto collector = MakeLauncherCommandLine();
  // ParseArguments takes no program name, so the first element is dropped.
  collector.ParseArguments({collector_line.begin() + 1, collector_line.end()});
  std::vector<std::wstring> collected;
  EXPECT_EQ(DecideMode(collector, collected), LauncherMode::kCollect);
  EXPECT_EQ(collected, (std::vector<std::wstring>{L"--SETUP", L"/a.ls"}));
}

}  // namespace
}  // namespace launcher
