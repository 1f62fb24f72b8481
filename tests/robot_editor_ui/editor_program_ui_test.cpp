// The editor program started as a process over files, as the launcher starts it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TorvekRobotEditor/core/filter_presets.h"
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/string/code_page.h"
#include "tests/support/build_paths.h"
#include "tests/support/program_locales.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// CP932 with CR LF, an LF-only line, the NEC sign 0x87 0x90 and no final break; UTF-8 with
// its mark.
const std::string kCp932 = "\x82\xA0 A\r\nLF line\nX\x87\x90Y\r\nlast";
// Ends with a line break, unlike the CP932 text, so together they cover both ways a line can be
// added at the end.
const std::string kUtf8 = "\xEF\xBB\xBF\xCE\xB1 one\n\xCE\xB2 two\r\n";

// Runs the test program as separate processes that share nothing with this one but environment
// variables and files. Each case gets its own configuration, data, temporary and runtime folders.
// The program writes lines to "report", and the test creates "quit" to let it end.
class EditorProgram : public ::testing::Test {
 protected:
  // The variables are set here, before any Start, because a child process takes its environment
  // when it is spawned.
  EditorProgram()
      : config_("QORM_FOLDER_APPDATA", Folder("config").c_str()),
        data_("QORM_FOLDER_LOCAL_APPDATA", Folder("data").c_str()),
        temp_("QORM_FOLDER_TEMP", Folder("tmp").c_str()),
        runtime_("XDG_RUNTIME_DIR", Folder("run").c_str()),
        report_("QORM_TEST_REPORT", (dir_ / "report").c_str()),
        quit_("QORM_TEST_QUIT", (dir_ / "quit").c_str()) {}
  ~EditorProgram() override {
    // Only processes left by a failed or timed-out case are still listed; Finish clears the list
    // once it has waited for them.
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      qorm::platform::WaitForProcess(pid, std::chrono::seconds(10));
    }
  }

  // Creates the folder open to its owner alone, as XDG_RUNTIME_DIR requires.
  std::string Folder(const char* name) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    return folder.string();
  }

  void Start(std::vector<std::string> args) {
    // The program sits beside this test.
    args.insert(args.begin(),
                (fs::read_symlink("/proc/self/exe").parent_path() / "robot_editor_test_program")
                    .string());
    const pid_t pid = qorm::platform::SpawnProcess(args);
    ASSERT_GT(pid, 0);
    pids_.push_back(pid);
  }

  // Returns the rest of each report line that starts with the kind and a blank: "message abc"
  // gives "abc" for "message". A report that does not exist yet gives an empty list, so this can
  // be polled while a program starts.
  std::vector<std::string> Lines(const std::string& kind) {
    std::ifstream in(dir_ / "report");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(kind + " ", 0) == 0) lines.push_back(line.substr(kind.size() + 1));
    }
    return lines;
  }

  // Waits until every started program is ready, then lets them end; false when one did not
  // get ready or did not end in time.
  bool Finish() {
    // One deadline for all programs together, not one for each.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (Lines("ready").size() < pids_.size()) {
      // The list of processes is kept on this path, so the destructor kills those that hang.
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ofstream(dir_ / "quit") << "";
    bool ended = true;
    for (pid_t pid : pids_) {
      int code = -1;
      // The wait comes first in the condition and the earlier result last, so every process is
      // waited for even after one has failed.
      ended = qorm::platform::WaitForProcess(pid, std::chrono::seconds(60), &code) ==
                  qorm::platform::WaitStatus::kExited &&
              code == 0 && ended;
    }
    pids_.clear();
    return ended;
  }

  // Must stay ahead of the variables below: members are built in this order, and their values are
  // paths inside this folder.
  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv config_, data_, temp_, runtime_, report_, quit_;
  std::vector<pid_t> pids_;
};

TEST_F(EditorProgram, FanucBatchAddsTheMarkerAndKeepsEveryOtherByte) {
  const fs::path a = dir_.Write("a.ls", kCp932);
  const fs::path b = dir_.Write("b.ls", kUtf8);
  qorm::test::ScopedEnv shot("QORM_TEST_SHOT",
                            (qorm::test::ScreenshotDir() / "editor_after_batch.png").c_str());
  // The "--" ends the options; what follows is taken as file names.
  Start({"--GOFANUCJP2EN", "--", a.string(), b.string()});
  ASSERT_TRUE(Finish());
  // The file had no final line break, so one is put before the marker and none after it. The
  // LF-only line and the 87 90 pair stay as they were, where an ordinary save of the document
  // would rewrite that pair.
  EXPECT_EQ(qorm::test::ReadBytes(a), kCp932 + "\r\n! marker");
  // Here the last break was already there, so the marker gets its own after it, and the UTF-8 mark
  // stays.
  EXPECT_EQ(qorm::test::ReadBytes(b), "\xEF\xBB\xBF\xCE\xB1 one\n\xCE\xB2 two\r\n! marker\r\n");
  const std::vector<std::string> messages = Lines("message");
  // One message for the whole batch, not one for each file.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("FANUC 日本語→英語変換処理を行いました。"), std::string::npos)
      << messages[0];
  // Comparing the list with its own first line passes only when there is exactly one: a single
  // program took both files.
  EXPECT_EQ(Lines("ready"), std::vector<std::string>{Lines("ready")[0]});
  EXPECT_NE(Lines("ready")[0].find("receiver=1 documents=2"), std::string::npos);
}

// The command lines the launcher builds for a FANUC choice and for a filter preset, run by
// the editor with its own commands over two CP932 files.
TEST_F(EditorProgram, LauncherChoicesRunTheProgramsOwnCommands) {
  // Runs the real conversions in place of the one that only adds a marker line.
  qorm::test::ScopedEnv real("QORM_TEST_REAL_COMMANDS", "1");
  const std::string fanucA = "/MN\r\n   1:  \xC0\xB2\xB7 1.00(sec) ;\n/END";  // ﾀｲｷ
  const std::string fanucB = "/ATTR\r\n\xBA\xD2\xDD\xC4\t= \"x\";\r\n";       // ｺﾒﾝﾄ
  const std::string filtered = "\x82\xA0 M29\r\nN2 M29\n";
  {
    qorm::filesystem::IniFile ini;
    robot_editor::SetFilterPreset(ini, L"\"M30\" preset", {201});
    // Written to disk before the start, because the editor is another process and gets only the
    // preset's name. The quotes in that name check that it survives the command line.
    ASSERT_EQ(robot_editor::SaveFilterPresets(ini, robot_editor::FilterPresetPath()), 0);
  }
  struct Run {
    launcher::EditorChoice choice;
    // Both lists go by file: entry 0 belongs to "a b.ls" and entry 1 to "-R.ls".
    std::vector<std::string> before;
    std::vector<std::string> after;
    const char* message;
  };
  const std::vector<Run> runs = {
      {{launcher::kChoiceBuiltIn, L"GOFANUCJP2EN"},
       {fanucA, fanucB},
       {"/MN\r\n   1:  WAIT 1.00(sec) ;\n/END", "/ATTR\r\nCOMMENT\t= \"x\";\r\n"},
       "FANUC 日本語→英語変換処理を行いました。"},
      {{launcher::kChoiceFilterPreset, L"\"M30\" preset"},
       {filtered, filtered},
       {"\x82\xA0 M30\r\nN2 M30\n", "\x82\xA0 M30\r\nN2 M30\n"},
       "フィルター処理を行いました。"},
  };
  int round = 0;
  for (const Run& run : runs) {
    // A blank in one name and a leading dash in the other must both come through as plain file
    // names. Each round has a folder of its own, r0 and r1.
    const std::vector<fs::path> files = {dir_.Write("r" + std::to_string(round) + "/a b.ls", run.before[0]),
                                         dir_.Write("r" + std::to_string(round) + "/-R.ls", run.before[1])};
    ++round;
    const auto lines = launcher::EditorCommandLines("editor", files, 1, run.choice);
    ASSERT_EQ(lines.size(), 1u);
    // The report grows from run to run; the first round's message would still be there and break
    // the count of one below.
    fs::remove(dir_ / "report");
    // Leaves out the first word, "editor", because Start puts the path of the test program there.
    Start({lines[0].begin() + 1, lines[0].end()});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(qorm::test::ReadBytes(files[0]), run.after[0]);
    EXPECT_EQ(qorm::test::ReadBytes(files[1]), run.after[1]);
    const std::vector<std::string> messages = Lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(run.message), std::string::npos) << messages[0];
  }
}

TEST_F(EditorProgram, TwoEditorsStartedAtOnceProcessOneAfterTheOther) {
  const fs::path a = dir_.Write("a.ls", kCp932);
  const fs::path b = dir_.Write("b.ls", kCp932);
  Start({"--GOFANUCJP2EN", "--", a.string()});
  // Started without waiting for the first, so the two really compete.
  Start({"--GOFANUCJP2EN", "--", b.string()});
  ASSERT_TRUE(Finish());
  struct Run {
    std::string pid;
    long long start = 0, end = 0;
  };
  std::vector<Run> runs;
  // Each line holds the process id and the times at which its command began and ended.
  for (const std::string& line : Lines("command")) {
    std::istringstream in(line);
    Run run;
    in >> run.pid >> run.start >> run.end;
    runs.push_back(run);
  }
  ASSERT_EQ(runs.size(), 2u);
  // Either program may win, so the order is taken from the start times and not from the order of
  // the calls above.
  std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) { return x.start < y.start; });
  EXPECT_LT(runs[0].end, runs[1].start);  // the start-up lock keeps them apart
  // The later one finds the property taken and runs without the receiver.
  for (const std::string& ready : Lines("ready")) {
    // The blank after the id keeps 12 from matching a line of process 123.
    const bool first = ready.rfind(runs[0].pid + " ", 0) == 0;
    EXPECT_NE(ready.find(first ? "receiver=1" : "receiver=0"), std::string::npos) << ready;
  }
  EXPECT_EQ(qorm::test::ReadBytes(a), kCp932 + "\r\n! marker");
  EXPECT_EQ(qorm::test::ReadBytes(b), kCp932 + "\r\n! marker");
}

TEST_F(EditorProgram, ShiftHeldKeepsTheDefaultsAndWritesThemBackAtExit) {
  // A first plain run, only to make the program write its profile file.
  Start({});
  ASSERT_TRUE(Finish());
  fs::path profilePath;
  // Looks for the file by the start of its name and its extension, so the test need not know the
  // folder or the full name.
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "config")) {
    if (entry.path().filename().string().rfind("TorvekRobotCodeEditor", 0) == 0 &&
        entry.path().extension() == ".ini" &&
        entry.is_regular_file()) {
      profilePath = entry.path();
    }
  }
  ASSERT_FALSE(profilePath.empty());
  {
    qorm::platform::FileProfile profile(profilePath);
    // Any size but the default would do; it shows whether the second run replaced the stored
    // value.
    ASSERT_TRUE(profile.WriteInt(L"UserDefault", L"FontSize", 14));
  }
  qorm::test::ScopedEnv shift("QORM_TEST_SHIFT", "1");
  fs::remove(dir_ / "quit");
  Start({});
  ASSERT_TRUE(Finish());
  qorm::platform::FileProfile profile(profilePath);
  // 10 is the default written back. A stored 14 that was kept would fail, and so would a missing
  // entry, which reads as 0.
  EXPECT_EQ(profile.GetInt(L"UserDefault", L"FontSize", 0), 10);
}

// Japanese folder and file names under each locale a user may run: a file named relative to
// the current folder opens, is edited and saved (an LF-only file keeps its line ends, a CR LF
// one its own), and the recent-file list keeps its absolute name, so it opens again from any
// folder.
class EditorProgramLocale : public EditorProgram,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  qorm::test::ProgramLocaleEnv locale_env_{GetParam()};
};

TEST_P(EditorProgramLocale, JapaneseNamesOpenEditSaveAndStayInTheRecentList) {
  const fs::path folder = dir_ / "日本語";
  fs::create_directories(folder);
  std::ofstream(folder / "溶接.ls", std::ios::binary)
      << "/PROG  溶接\n/MN\n   1:  J P[1] 100% FINE ;\n";
  std::ofstream(folder / "搬送.ls", std::ios::binary) << "/PROG  搬送\r\n/MN\r\n";
  {
    // The child inherits the current folder, so the bare names are resolved there. The folder is
    // left again before the recent list is checked.
    qorm::test::ScopedCurrentDir here(folder);
    qorm::test::ScopedEnv save("QORM_TEST_EDIT_SAVE", "1");
    Start({"溶接.ls", "搬送.ls"});
    ASSERT_TRUE(Finish());
  }
  // One line with the count: both files were saved by the same program.
  EXPECT_EQ(Lines("saved"), std::vector<std::string>{"2"});
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Only the "!" is new; the LF-only file did not gain any CR.
  EXPECT_EQ(bytes(folder / "溶接.ls"), "!/PROG  溶接\n/MN\n   1:  J P[1] 100% FINE ;\n");
  EXPECT_EQ(bytes(folder / "搬送.ls"), "!/PROG  搬送\r\n/MN\r\n");

  fs::path profilePath;
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "config")) {
    if (entry.path().filename().string().rfind("TorvekRobotCodeEditor", 0) == 0 &&
        entry.path().extension() == ".ini" && entry.is_regular_file()) {
      profilePath = entry.path();
    }
  }
  ASSERT_FALSE(profilePath.empty());
  std::vector<std::wstring> recent;
  {
    qorm::platform::FileProfile profile(profilePath);
    for (const wchar_t* entry : {L"File1", L"File2"}) {
      recent.push_back(profile.GetString(L"Recent File List", entry, L""));
    }
  }
  // The order within the recent list is not part of this test, so both sides are compared sorted.
  std::sort(recent.begin(), recent.end());
  // The files were given by bare name, so finding the folder in front proves that the list stores
  // absolute paths, with the Japanese characters intact under the locale being tested.
  const std::wstring wideFolder = qorm::string::Utf8ToWide(folder.native());
  EXPECT_EQ(recent,
            (std::vector<std::wstring>{wideFolder + L"/搬送.ls", wideFolder + L"/溶接.ls"}));
}

// Repeats the case for every entry of kProgramLocales, each under a test name of its own, so a
// failure shows its locale.
INSTANTIATE_TEST_SUITE_P(Locales, EditorProgramLocale,
                         ::testing::ValuesIn(qorm::test::kProgramLocales),
                         qorm::test::LocaleCaseName);

}  // namespace
