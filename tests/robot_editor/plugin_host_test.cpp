/*
 * Writes Python plug-ins into a temporary folder and runs them through the host, checking the
 * edited lines, the recorded line indexes, the dialog calls and the failure texts. The interpreter
 * and its global names are shared within the process, so functions from one plug-in can be seen by
 * the next, and tests that depend on missing functions clear them first. Cases that need a
 * different start of the interpreter run in a child process: a parent test prepares folders and
 * variables, RunChild starts this program with a filter, and the exit code is the result.
 */
#include "TorvekRobotEditor/core/plugin_host.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "libQorm/string/code_page.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace stdfs = std::filesystem;
using qorm::test::ReadBytes;

namespace {

// The plug-in folder of the user's data folder, in a temporary tree; the interpreter is
// Debian's Python, started once for the process.
class PluginHost : public ::testing::Test {
 protected:
  // Runs once for this suite and again for each suite derived from it, so an interpreter already
  // started is kept.
  static void SetUpTestSuite() {
    std::wstring error;
    ASSERT_TRUE(IsPluginHostAvailable() || StartPluginHost(&error)) << std::string(error.begin(), error.end());
  }

  // data_ and folder_ use dir_, which is therefore declared before them; the variable points the
  // user's data folder at the temporary tree before a test asks for plug-ins.
  PluginHost()
      : data_("QORM_FOLDER_LOCAL_APPDATA", dir_.path().c_str()),
        folder_(dir_.path() / "Torvek" / "TorvekRobotEditor" / "Plugins") {
    stdfs::create_directories(folder_);
  }

  // A test's own ScriptUi is gone by the time this runs, so the pointer is cleared before the next
  // test could use it.
  ~PluginHost() override { SetScriptUi(nullptr); }

  // A plug-in file reporting `id` whose Run holds `body` (indented lines).
  stdfs::path WritePlugin(const std::string& file, int id, const std::string& body,
                          const std::string& extra = "") {
    // The unnamed stream closes at the end of this statement, so the file is complete on return.
    // The fixed part is fourteen lines and def Run() the fifteenth, which puts the first body line
    // at 16 as long as extra is empty; PluginRunFailure relies on that for the line in its
    // message.
    std::ofstream(folder_ / file, std::ios::binary)
        << "def Init():\n    pass\n"
           "def Exit():\n    pass\n"
           "def GetPluginID():\n    return " << id << "\n"
           "def GetPluginName():\n    return '" << file << "'\n"
           "def GetPluginAuthor():\n    return None\n"
           "def GetPluginRobotType():\n    return b'\\x83\\x8d\\x83\\x7b'\n"
           "def GetPluginComment():\n    return 'c'\n"
        << extra << "def Run():\n" << body;
    return folder_ / file;
  }

  // Removes the entry points an earlier plug-in left in the shared namespace.
  void ClearNamespace() {
    // The file lies outside the plug-in folder so that it is not listed as a plug-in. pop with a
    // default accepts names that are not defined.
    const stdfs::path reset = dir_ / "reset.py";
    std::ofstream(reset) << "for n in ['Init', 'Exit', 'GetPluginID', 'GetPluginName', "
                            "'GetPluginAuthor', 'GetPluginRobotType', 'GetPluginComment', "
                            "'Run']:\n    globals().pop(n, None)\n";
    Plugin plugin;
    EXPECT_TRUE(plugin.Load(reset));
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv data_;
  stdfs::path folder_;
};

// lines goes in; expected and changed are the buffer and the recorded line indexes after Run.
// changed holds one index for each edit that took effect, in the order of the calls.
struct ScriptCase {
  const char* name;
  std::string body;
  std::vector<std::wstring> lines;
  std::vector<std::wstring> expected;
  std::vector<int> changed;
};

const std::vector<std::wstring> kFive = {L"0", L"1", L"2", L"3", L"4"};
// Half-width katakana, kanji and the sign U+32FF that the legacy code page lacks.
const std::wstring kJapanese = L"\xFF83\xFF7D\xFF84 溶接 \x32FF";

const ScriptCase kScriptCases[] = {
    {"insert_past_the_end_appends_and_records_the_index", "    reInsertLine(100, 'x')\n", kFive,
     {L"0", L"1", L"2", L"3", L"4", L"x"}, {100}},
    {"insert_before_a_line", "    reInsertLine(1, 'x')\n", {L"a", L"b"}, {L"a", L"x", L"b"}, {1}},
    {"delete_last_line_records_the_new_last", "    reDeleteLine(4)\n", kFive,
     {L"0", L"1", L"2", L"3"}, {3}},
    {"delete_invalid_index_does_nothing", "    reDeleteLine(5)\n    reDeleteLine(-1)\n", kFive,
     kFive, {}},
    {"delete_all_then_add", "    reDeleteAll()\n    reAddLineText('a')\n", kFive, {L"a"}, {0, 0}},
    {"get_invalid_index_is_empty",
     "    reSetLineText(0, 'empty' if reGetLineText(-1) == '' and reGetLineText(2) == '' "
     "else 'text')\n",
     {L"a", L"b"}, {L"empty", L"b"}, {0}},
    {"set_invalid_index_does_nothing", "    reSetLineText(2, 'x')\n", {L"a", L"b"}, {L"a", L"b"}, {}},
    {"line_count", "    reAddLineText(str(reGetLineCount()))\n", {L"a", L"b"}, {L"a", L"b", L"2"},
     {2}},
    {"japanese_line_unchanged_through_get_and_set", "    reSetLineText(0, reGetLineText(0))\n",
     {kJapanese}, {kJapanese}, {0}},
    {"bytes_decoded_from_the_legacy_code_page",
     "    reSetLineText(0, b'\\x82\\xa0\\x83\\x8d')\n", {L"a"}, {L"\x3042\x30ED"}, {0}},
};

class PluginScriptTable : public PluginHost, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PluginScriptTable, ChangesBufferAndRecords) {
  const ScriptCase& c = GetParam();
  WritePlugin("table.py", 8001, c.body);
  std::vector<std::wstring> lines = c.lines;
  std::vector<int> changed;
  const PluginRunResult run = RunPluginFilter(8001, lines, changed);
  EXPECT_EQ(run.status, PluginRunResult::Status::kRan) << std::string(run.message.begin(), run.message.end());
  EXPECT_EQ(lines, c.expected);
  EXPECT_EQ(changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Script, PluginScriptTable, ::testing::ValuesIn(kScriptCases),
                         [](const auto& i) { return std::string(i.param.name); });

class RecordingUi : public ScriptUi {
 public:
  void ShowInformation(const std::wstring& text) override { calls.push_back(L"info:" + text); }
  void ShowError(const std::wstring& text) override { calls.push_back(L"error:" + text); }
  bool AskYesNo(const std::wstring& text) override {
    calls.push_back(L"ask:" + text);
    return true;
  }
  std::wstring OpenFileName(const std::wstring& filter) override {
    calls.push_back(L"open:" + filter);
    return L"/tmp/in.txt";
  }
  std::wstring SaveFileName(const std::wstring& filter) override {
    calls.push_back(L"save:" + filter);
    return L"";
  }
  std::vector<std::wstring> calls;
};

TEST_F(PluginHost, DialogsGoThroughTheFacade) {
  RecordingUi ui;
  SetScriptUi(&ui);
  WritePlugin("ui.py", 8002,
              "    reMessageBox('hello')\n"
              "    reMessageBoxError(b'\\x82\\xa0')\n"
              "    if reMessageBoxYesNo('go?'):\n"
              "        reSetLineText(0, reFileOpenDialog('Text|*.txt||') + '|' + "
              "reFileSaveDialog('All|*.*||'))\n");
  std::vector<std::wstring> lines = {L"a"};
  std::vector<int> changed;
  EXPECT_EQ(RunPluginFilter(8002, lines, changed).status, PluginRunResult::Status::kRan);
  EXPECT_EQ(ui.calls, (std::vector<std::wstring>{L"info:hello", L"error:\x3042", L"ask:go?",
                                                 L"open:Text|*.txt||", L"save:All|*.*||"}));
  // The yes answer lets the script reach the file dialogs; the line joins the opened name, a bar
  // and the empty save name.
  EXPECT_EQ(lines, std::vector<std::wstring>{L"/tmp/in.txt|"});
}

TEST_F(PluginHost, LoadReadsTheGettersAndListsTheRows) {
  // Written in reverse order to show that the rows come back by file name; notes.txt is passed
  // over without counting as a failure.
  WritePlugin("b.py", 8003, "    pass\n");
  WritePlugin("a.py", 8004, "    pass\n");
  std::ofstream(folder_ / "notes.txt") << "not a plug-in";
  std::vector<PluginLoadFailure> failures;
  const std::vector<FilterEntry> rows = ListPluginFilters(failures);
  EXPECT_TRUE(failures.empty());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 8004);
  EXPECT_EQ(rows[0].name, L"a.py");
  EXPECT_EQ(rows[0].robotType, L"ロボ");
  EXPECT_EQ(rows[0].author, L"");
  EXPECT_EQ(rows[0].description, L"c");
  EXPECT_EQ(rows[0].pluginPath, (folder_ / "a.py").wstring());
}

TEST_F(PluginHost, LoadFailuresNameFileAndLine) {
  // Without this an Exit left by an earlier plug-in would stand in for the one norun.py lacks, and
  // the first failure would not name it.
  ClearNamespace();
  std::ofstream(folder_ / "norun.py") << "def Init():\n    pass\n";
  std::ofstream(folder_ / "syntax.py") << "def Init():\n    pass\nx = (\n";
  std::vector<PluginLoadFailure> failures;
  EXPECT_TRUE(ListPluginFilters(failures).empty());
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].message.find(L"'Exit'"), std::wstring::npos) << failures[0].message.size();
  EXPECT_NE(failures[1].message.find(L"SyntaxError"), std::wstring::npos);
  EXPECT_NE(failures[1].message.find((folder_ / "syntax.py").wstring()), std::wstring::npos);
  EXPECT_NE(failures[1].message.find(L"line 3"), std::wstring::npos);
  EXPECT_EQ(ScriptLoadFailedMessage(failures[1]).rfind(
                L"スクリプトのロードに失敗しました\n" + (folder_ / "syntax.py").wstring() + L"\n\n", 0),
            0u);
}

// The shared namespace: a plug-in without Exit calls the one an earlier plug-in defined, and
// one without GetPluginID reports the earlier plug-in's identifier.
TEST_F(PluginHost, LaterPluginTakesEarlierFunctions) {
  ClearNamespace();
  const stdfs::path log = dir_ / "exit.log";
  WritePlugin("a.py", 8005, "    pass\n");
  // Python keeps the later of two definitions, so this Exit replaces the empty one above it.
  // Streaming a path puts it in double quotes, which makes it a Python string.
  std::ofstream(folder_ / "a.py", std::ios::app)
      << "def Exit():\n    open(" << log << ", 'a').write('exit\\n')\n";
  std::ofstream(folder_ / "b.py") << "def Init():\n    pass\n"
                                     "def GetPluginName():\n    return 'b'\n";
  std::vector<PluginLoadFailure> failures;
  const std::vector<FilterEntry> rows = ListPluginFilters(failures);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, L"b");
  EXPECT_EQ(rows[1].id, 8005);
  // One line comes from a.py's own Exit and one from b.py, which has none and calls the same
  // function.
  EXPECT_EQ(ReadBytes(log), "exit\nexit\n");
}

struct FailureCase {
  const char* name;
  const char* raise;
  const wchar_t* message;
};

// SystemExit and KeyboardInterrupt do not derive from Python's Exception, so they show that such a
// raise too ends as a failed run and not as the end of the process.
const FailureCase kFailures[] = {
    {"value_error", "raise ValueError('bad value')", L"ValueError: bad value"},
    {"system_exit", "raise SystemExit(3)", L"SystemExit: 3"},
    {"keyboard_interrupt", "raise KeyboardInterrupt()", L"KeyboardInterrupt"},
};

class PluginRunFailure : public PluginHost, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PluginRunFailure, DropsTheRunAndTheNextRunWorks) {
  const FailureCase& c = GetParam();
  const stdfs::path file =
      WritePlugin("fail.py", 8006, std::string("    reDeleteAll()\n    ") + c.raise + "\n");
  const PluginFilterRunner plugins = RunPluginFilter;
  std::vector<std::wstring> lines = {L"M29", L"b"};
  std::vector<int> changed;
  // Filter 201 turns M29 into M30 before the plug-in runs. The failure must undo that too, so
  // lines ends as it began and changed stays empty.
  const FilterRunResult result = RunFilters({201, 8006}, lines, changed, plugins);
  ASSERT_TRUE(result.failed);
  EXPECT_EQ(result.failedFile, file.wstring());
  EXPECT_EQ(result.failedMessage.rfind(c.message, 0), 0u) << result.failedMessage.size();
  EXPECT_NE(result.failedMessage.find(L"line 17, in Run"), std::wstring::npos)
      << qorm::string::WideToUtf8(result.failedMessage);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"M29", L"b"}));
  EXPECT_TRUE(changed.empty());

  WritePlugin("fail.py", 8006, "    reAddLineText('ok')\n");
  EXPECT_FALSE(RunFilters({201, 8006}, lines, changed, plugins).failed);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"M30", L"b", L"ok"}));
}

INSTANTIATE_TEST_SUITE_P(Script, PluginRunFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PluginHost, MissingPluginIdIsReported) {
  std::vector<std::wstring> lines = {L"a"};
  std::vector<int> changed;
  const FilterRunResult result = RunFilters({8999}, lines, changed, RunPluginFilter);
  EXPECT_EQ(result.missingPlugins, std::vector<int>{8999});
}

// The cases below run in a child process of their own (the interpreter starts once per
// process), started by the case after them with the environment they need.
bool IsChild(const char* name) {
  // RunChild sets this variable in the child alone; in a normal run it is absent and the child
  // cases skip themselves.
  const char* child = std::getenv("ROBOT_EDITOR_PLUGIN_CHILD");
  return child && std::string(child) == name;
}

// Runs the case `name` of suite PluginHostChild in a child with `environment` set; its exit
// code.
int RunChild(const char* name, const std::vector<std::pair<std::string, std::string>>& environment) {
  // The child replaces itself with a fresh copy of this program, so it does not inherit an
  // interpreter the parent has started. If that fails it leaves with 127, skipping the parent's
  // exit handlers.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("ROBOT_EDITOR_PLUGIN_CHILD", name, 1);
    for (const auto& [key, value] : environment) ::setenv(key.c_str(), value.c_str(), 1);
    const std::string self = stdfs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=PluginHostChild.") + name;
    ::execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, so a crash is not taken for exit code 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With an empty private Python home the host is unavailable and plug-in filters change
// nothing.
TEST(PluginHostChild, Unavailable) {
  // A skipped case also exits with 0, so this name, the test's name and the one given to RunChild
  // must agree.
  if (!IsChild("Unavailable")) GTEST_SKIP() << "run by PluginHostUnavailable.EmptyHome";
  EXPECT_FALSE(StartPluginHost());
  EXPECT_FALSE(IsPluginHostAvailable());
  std::vector<std::wstring> lines = {L"a"};
  std::vector<int> changed;
  EXPECT_EQ(RunPluginFilter(8001, lines, changed).status, PluginRunResult::Status::kNoPlugin);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"a"});
  std::vector<PluginLoadFailure> failures;
  EXPECT_TRUE(ListPluginFilters(failures).empty());
}

// Python's environment variables do not reach the plug-ins' interpreter.
TEST(PluginHostChild, Isolated) {
  if (!IsChild("Isolated")) GTEST_SKIP() << "run by PluginHostIsolation.EnvironmentIsIgnored";
  std::wstring error;
  EXPECT_TRUE(StartPluginHost(&error)) << qorm::string::WideToUtf8(error);
  EXPECT_FALSE(stdfs::exists(stdfs::path(std::getenv("PYTHONPATH")) / "ran"));
}

TEST(PluginHostUnavailable, EmptyHome) {
  qorm::test::TempDir dir;
  stdfs::create_directories(dir / "Torvek Shared" / "Python");
  stdfs::create_directories(dir / "data" / "Torvek" / "TorvekRobotEditor" / "Plugins");
  // A plug-in is present, so an empty list in the child comes from the unavailable host and not
  // from an empty folder.
  std::ofstream(dir / "data" / "Torvek" / "TorvekRobotEditor" / "Plugins" / "p.py")
      << "def Run():\n    pass\n";
  EXPECT_EQ(RunChild("Unavailable", {{"QORM_FOLDER_COMMON_FILES", dir.path().string()},
                                     {"QORM_FOLDER_LOCAL_APPDATA", (dir / "data").string()}}),
            0);
}

TEST(PluginHostIsolation, EnvironmentIsIgnored) {
  qorm::test::TempDir dir;
  // A line of Python that creates the file ran, put into each script that Python could be led to
  // run at start.
  const std::string marker = "open('" + (dir / "ran").string() + "', 'w').close()\n";
  std::ofstream(dir / "sitecustomize.py") << marker;
  std::ofstream(dir / "usercustomize.py") << marker;
  std::ofstream(dir / "startup.py") << marker;
  // PYTHONHOME names a folder that does not exist, so an interpreter that heeded it would not find
  // its library there and StartPluginHost would fail.
  EXPECT_EQ(RunChild("Isolated", {{"PYTHONPATH", dir.path().string()},
                                  {"PYTHONSTARTUP", (dir / "startup.py").string()},
                                  {"PYTHONHOME", (dir / "nowhere").string()}}),
            0);
  EXPECT_FALSE(stdfs::exists(dir / "ran"));
}

}  // namespace
