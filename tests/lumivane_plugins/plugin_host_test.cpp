#include "Lumivane/plugins/plugin_host.h"

#include "tests/lumivane_plugins/plugin_fixture.h"
#include "tests/support/scoped_env.h"

namespace lumivane::test {
namespace {

using PluginHostTest = PluginTest;

// A folder of good, odd and bad files: the good ones load in name order, the bad ones are
// skipped with their error's last line, and the files after them still load.
TEST_F(PluginHostTest, FolderLoadsGoodFilesAndListsTheBadOnes) {
  Write("p", "a.py", PluginText("a"));
  Write("p", "b.PY", PluginText("b"));
  Write("p", "c.txt", PluginText("c"));
  // d.py has no Run: it takes the one b.PY left in the shared namespace.
  Write("p", "d.py", "def Init():\n    pass\ndef Exit():\n    pass\n"
                     "def GetPluginName():\n    return 'd'\ndef GetPluginAuthor():\n    return ''\n");
  Write("p", "e.py", "def Init():\n    pass\nx = = 1\n");
  Write("p", "f.py", PluginText("f") + "def Init():\n    raise ValueError('no init')\n");
  Write("p", "g.py", PluginText("g") + "def GetPluginName():\n    return 5\n");
  // A coding line: the name is read in the legacy code page; the author comes as its bytes.
  Write("p", "h.py",
        "# -*- coding: cp932 -*-\n" + PluginText("h") +
            "def GetPluginName():\n    return '\x93\xfa\x96\x7b\x8c\xea'\n"
            "def GetPluginAuthor():\n    return b'\\x8e\\x52\\x93\\x63'\n");
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_EQ(host.started(), 1);
  std::vector<std::wstring> names;
  for (const auto& plugin : host.plugins()) names.push_back(plugin->name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"d", L"日本語"}));
  EXPECT_EQ(host.plugins()[3]->author, L"山田");
  EXPECT_EQ(host.plugins()[1]->file, dir / "p" / "b.PY");
  EXPECT_EQ(host.MenuNames(), names);
  EXPECT_EQ(host.LoadFailureText(),
            L"次のプラグインを読み込めませんでした。\n"
            L"e.py: SyntaxError: invalid syntax (line 3)\n"
            L"f.py: ValueError: no init\n"
            L"g.py: TypeError: GetPluginName returned int, not a text (str)");
  // d's Run is b's.
  EXPECT_TRUE(host.RunLoadedPlugin(203, Target()));
  EXPECT_NE(Log().find("Run b\n"), std::string::npos) << Log();
}

TEST_F(PluginHostTest, MissingEntryPointIsNamed) {
  Write("p", "x.py", "def Init():\n    pass\n");
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_TRUE(host.plugins().empty());
  ASSERT_EQ(host.loadFailures().size(), 1u);
  EXPECT_EQ(host.loadFailures()[0].message, L"NameError: name 'Exit' is not defined");
}

// The entry points in order; runs by command id; ids that name no plug-in run nothing.
TEST_F(PluginHostTest, CallOrderAndRunsById) {
  Write("p", "a.py", PluginText("a"));
  Write("p", "b.py", PluginText("b"));
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_TRUE(host.RunLoadedPlugin(202, Target()));
  EXPECT_TRUE(host.RunLoadedPlugin(202, Target()));
  EXPECT_TRUE(host.RunLoadedPlugin(201, Target()));
  EXPECT_FALSE(host.RunLoadedPlugin(203, Target()));
  EXPECT_FALSE(host.RunLoadedPlugin(200, Target()));
  EXPECT_EQ(Log(),
            "Init a\nGetPluginName a\nGetPluginAuthor a\n"
            "Init b\nGetPluginName b\nGetPluginAuthor b\n"
            "Run b\nRun b\nRun a\n");
  EXPECT_TRUE(ui.calls.empty());
}

struct RunFailureCase {
  const char* name;
  const char* raise;
  const wchar_t* message;
};

const RunFailureCase kRunFailures[] = {
    {"value_error", "raise ValueError('bad')", L"ValueError: bad"},
    {"system_exit", "__import__('sys').exit()", L"SystemExit"},
    {"keyboard_interrupt", "raise KeyboardInterrupt", L"KeyboardInterrupt"},
    {"list_argument", "lvGetDistance([0, 0, 0], (1, 0, 0))", L"TypeError: "},
};

class PluginRunFailure : public PluginTest, public ::testing::WithParamInterface<RunFailureCase> {};

// A raising Run gives the caution with file, exception and line; the host goes on and the
// next Run works.
TEST_P(PluginRunFailure, GivesTheCautionAndTheNextRunWorks) {
  const RunFailureCase& c = GetParam();
  const stdfs::path file = Write(
      "p", "a.py",
      PluginText("a", std::string("    if open(") + LogLiteral() + ").read().count('Run') == 1:\n" +
                      "        " + c.raise + "\n"));
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_FALSE(host.RunLoadedPlugin(201, Target()));
  ASSERT_EQ(ui.calls.size(), 1u);
  const std::wstring prefix = L"caution:スクリプトの実行に失敗しました\n" + Wide(file) + L"\n\n";
  EXPECT_EQ(ui.calls[0].rfind(prefix + c.message, 0), 0u) << Utf8(ui.calls[0]);
  EXPECT_NE(ui.calls[0].find(L", in Run"), std::wstring::npos) << Utf8(ui.calls[0]);
  EXPECT_TRUE(host.RunLoadedPlugin(201, Target()));
  EXPECT_EQ(ui.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Host, PluginRunFailure, ::testing::ValuesIn(kRunFailures),
                         [](const auto& i) { return std::string(i.param.name); });

// A picked file runs Init, Run and Exit; one that does not load gives one caution and runs
// nothing of its own.
TEST_F(PluginHostTest, PickedFileRunsInitRunExit) {
  PluginHost host;
  ASSERT_TRUE(host.Start({}));
  const stdfs::path good = Write("picked", "good.py", PluginText("good"));
  EXPECT_TRUE(host.RunPluginFile(good, Target()));
  EXPECT_EQ(Log(), "Init good\nGetPluginName good\nGetPluginAuthor good\nRun good\nExit good\n");
  EXPECT_TRUE(ui.calls.empty());

  const stdfs::path bad = Write("picked", "bad.py", PluginText("bad") + "def Run(:\n");
  EXPECT_FALSE(host.RunPluginFile(bad, Target()));
  EXPECT_EQ(Log(), "Init good\nGetPluginName good\nGetPluginAuthor good\nRun good\nExit good\n");
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].rfind(L"caution:スクリプトの実行に失敗しました\n" + Wide(bad) +
                                  L"\n\n",
                              0),
            0u);
  EXPECT_NE(ui.calls[0].find(L"SyntaxError"), std::wstring::npos) << Utf8(ui.calls[0]);
}

// The program's folder loads before the user's; the plug-ins share one namespace.
TEST_F(PluginHostTest, FoldersInOrderShareGlobals) {
  Write("program", "z.py", PluginText("z", "    global shared\n    shared = 'set by z'\n"));
  Write("user", "a.py", PluginText("a", "    lvMessageBox(shared)\n"));
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "program", dir / "user", dir / "missing"}));
  EXPECT_EQ(host.MenuNames(), (std::vector<std::wstring>{L"z", L"a"}));
  EXPECT_TRUE(host.RunLoadedPlugin(201, Target()));
  EXPECT_TRUE(host.RunLoadedPlugin(202, Target()));
  EXPECT_EQ(Infos(), std::vector<std::wstring>{L"set by z"});
}

TEST_F(PluginHostTest, OnlyTheFirstHundredAreReachable) {
  for (int i = 0; i < 101; ++i) {
    const std::string number = std::to_string(1000 + i);
    Write("p", "p" + number + ".py", PluginText(std::to_string(i)));
  }
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_EQ(host.plugins().size(), 101u);
  EXPECT_EQ(host.MenuNames().size(), 100u);
  EXPECT_TRUE(host.RunLoadedPlugin(300, Target()));
  EXPECT_NE(Log().find("Run 99\n"), std::string::npos);
}

// --- Cases that end the interpreter: each runs in a child process started by the case of
// suite PluginExitInChild with the same name.
class PluginExit : public PluginTest {
 protected:
  void SetUp() override {
    if (!IsChild(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "run in a child process by PluginExitInChild";
    }
  }
};

// Exit runs once per loaded plug-in, in load order, and the interpreter ends.
TEST_F(PluginExit, ExitInLoadOrderThenFinalised) {
  Write("p", "b.py", PluginText("b"));
  Write("p", "a.py", PluginText("a"));
  Write("p", "c.py", "def Init():\n    raise RuntimeError('c')\n");
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_TRUE(host.RunLoadedPlugin(202, Target()));
  host.Exit();
  host.Exit();
  EXPECT_EQ(Log(),
            "Init a\nGetPluginName a\nGetPluginAuthor a\n"
            "Init b\nGetPluginName b\nGetPluginAuthor b\n"
            "Run b\nExit a\nExit b\n");
  EXPECT_FALSE(qorm::python::IsInterpreterRunning());
}

// Without a loaded plug-in the interpreter is left running at exit.
TEST_F(PluginExit, NothingLoadedNotFinalised) {
  Write("p", "bad.py", "raise ValueError\n");
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  host.Exit();
  EXPECT_TRUE(qorm::python::IsInterpreterRunning());
}

// After the main window closed, Exit's document and view functions raise RuntimeError and
// message boxes still show.
TEST_F(PluginExit, ExitAfterTheFrameClosed) {
  Write("p", "a.py",
        PluginText("a") +
            "def Exit():\n"
            "    try:\n        lvViewFit()\n    except RuntimeError as e:\n        _log('fit: ' + str(e))\n"
            "    lvMessageBox('bye')\n"
            "    lvCreateNewPathObject('late')\n");
  PluginHost host;
  ASSERT_TRUE(host.Start({dir / "p"}));
  EXPECT_TRUE(host.RunLoadedPlugin(201, Target()));
  host.ForgetTargets();
  host.Exit();
  EXPECT_NE(Log().find("fit: the viewer's 3D view is no longer available\n"), std::string::npos)
      << Log();
  EXPECT_EQ(Infos(), std::vector<std::wstring>{L"bye"});
  EXPECT_TRUE(doc.GetPaths().empty());
  EXPECT_EQ(view.fits, 0);
}

// Python cannot start (a shared Python home without a standard library): the started flag
// stays 0, nothing loads and nothing runs. The interpreter must not have run in the process.
TEST(PluginHostChild, NoPython) {
  if (!IsChild("NoPython")) GTEST_SKIP() << "run in a child process by PluginHostNoPython";
  qorm::test::TempDir dir;
  const stdfs::path file = dir.Write("p/a.py", "def Run():\n    pass\n");
  PluginHost host;
  std::wstring error;
  EXPECT_FALSE(host.Start({dir / "p"}, &error));
  EXPECT_NE(error.find(L"Torvek Shared/Python"), std::wstring::npos) << Utf8(error);
  EXPECT_EQ(host.started(), 0);
  EXPECT_TRUE(host.plugins().empty());
  EXPECT_FALSE(host.RunPluginFile(file, {}));
  EXPECT_FALSE(host.RunLoadedPlugin(201, {}));
  EXPECT_FALSE(qorm::python::IsInterpreterRunning());
}

TEST(PluginHostNoPython, StartFailsAndNothingRuns) {
  qorm::test::TempDir dir;
  stdfs::create_directories(dir / "Torvek Shared" / "Python");
  qorm::test::ScopedEnv common("QORM_FOLDER_COMMON_FILES", dir.path().c_str());
  EXPECT_EQ(RunChild("PluginHostChild", "NoPython"), 0);
}

class PluginExitInChild : public ::testing::TestWithParam<const char*> {};

TEST_P(PluginExitInChild, Passes) { EXPECT_EQ(RunChild("PluginExit", GetParam()), 0); }

INSTANTIATE_TEST_SUITE_P(Host, PluginExitInChild,
                         ::testing::Values("ExitInLoadOrderThenFinalised",
                                           "NothingLoadedNotFinalised", "ExitAfterTheFrameClosed"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
}  // namespace lumivane::test
