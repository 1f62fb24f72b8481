// The viewer program started as a process, over settings and data folders of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/recent_files.h"
#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"
#include "tests/support/child_process.h"
#include "tests/support/program_locales.h"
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

  // Runs the program once with `args`; its report, empty when it did not end within the
  // time-out.
  std::string Run(const std::vector<std::string>& args = {}) {
    fs::remove(dir_.path() / "report");
    // The program sits beside this test.
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path() / "lumivane_test_program";
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = qorm::platform::SpawnProcess(argv);
    EXPECT_GT(pid, 0);
    int code = -1;
    if (qorm::platform::WaitForProcess(pid, qorm::test::kProgramWait, &code) !=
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
  EXPECT_EQ(Run(), "recent=15\nobjects=0,0,0,0 name=\n");
  // Written back at exit, as the next start reads it.
  FileProfile profile(profile_path);
  qorm::platform::SetApplicationProfile(&profile);
  EXPECT_EQ(LoadRecentFileList(15), files);
  qorm::platform::SetApplicationProfile(nullptr);
}

// A file named on the command line opens as the document; a dropped STL joins the scene.
TEST_F(ViewerProgram, CommandLineAndDropReachTheScene) {
  const std::string stl =
      "solid a\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
      "  vertex 0 1 0\n endloop\nendfacet\nendsolid a\n";
  const fs::path path = dir_.Write("cut.path",
                                   "!StartHeader!\r\nop_num:4\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n");
  const fs::path model = dir_.Write("part.stl", stl);
  EXPECT_EQ(Run({path.string()}), "recent=1\nobjects=1,0,0,0 name=" + path.string() + "\n");
  qorm::test::ScopedEnv drop("QORM_TEST_DROP", model.c_str());
  // The recent file of the first run stays in the list.
  EXPECT_EQ(Run({path.string()}), "recent=1\nobjects=1,1,0,0 name=" + path.string() + "\n");
}

// A package opens as the document, is saved by the running viewer and opens again the same.
TEST_F(ViewerProgram, PackageOpensSavesAndOpensAgain) {
  CLumivaneDoc doc;
  UserDefaultSettings settings;
  doc.SetUserSettings(&settings);
  doc.SetTempRoot(dir_.path() / "work");
  PathObject path;
  path.uuID = L"P1";
  for (int i = 0; i < 3; ++i) {
    PathPoint p;
    p.type = 1;
    p.position = qorm::math::Point3(i, 0.0, 0.0);
    path.points.push_back(p);
  }
  doc.AppendPath(std::move(path));
  ModelObject model;
  model.uuID = L"M1";
  model.facets.resize(1);
  model.facets[0].vertex = {{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}};
  doc.AppendModel(std::move(model));
  const fs::path cell = dir_.path() / "cell.kqz";
  ASSERT_TRUE(doc.OnSaveDocument(cell));
  const fs::path saved = dir_.path() / "saved.kqz";
  {
    qorm::test::ScopedEnv save("QORM_TEST_SAVE", saved.c_str());
    EXPECT_EQ(Run({cell.string()}), "recent=1\nobjects=1,1,0,0 name=" + cell.string() + "\n");
  }
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(Run({saved.string()}), "recent=2\nobjects=1,1,0,0 name=" + saved.string() + "\n");
}

// The user's plug-ins load at start-up and run from their command; the run's path is in the
// document. At exit, after the window is gone, the plug-in's Exit finds no document.
TEST_F(ViewerProgram, PluginRunsAndExitsAfterTheWindow) {
  const fs::path log = dir_.path() / "plugin.log";
  const std::string logged = "    open(r'" + log.string() + "', 'a').write(what + '\\n')\n";
  dir_.Write("data/Torvek/Lumivane/Plugins/cell.py",
             "def _log(what):\n" + logged +
                 "def Init():\n    _log('Init')\n"
                 "def GetPluginName():\n    return 'cell'\n"
                 "def GetPluginAuthor():\n    return ''\n"
                 "def Run():\n"
                 "    p = lvCreateNewPathObject('made by the plug-in')\n"
                 "    _log('Run ' + repr(lvAddLinearPoint(p, (1, 2, 3), (0, 0, 1), 10.0)))\n"
                 "def Exit():\n"
                 "    try:\n        lvCreateNewPathObject('late')\n"
                 "    except RuntimeError:\n        _log('Exit without a document')\n");
  qorm::test::ScopedEnv command("QORM_TEST_COMMAND", "201");
  EXPECT_EQ(Run(), "recent=0\nobjects=1,0,0,0 name=\n");
  EXPECT_EQ(qorm::test::ReadBytes(log), "Init\nRun False\nExit without a document\n");
}

// The main roads with Japanese folder and file names, whatever locale the user runs: open a
// path file from the command line, drop a model, save the package, open the package again.
// A name's conversion to wide text used to throw and end the program.
class ViewerProgramLocale : public ViewerProgram,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  qorm::test::ProgramLocaleEnv locale_env_{GetParam()};
};

TEST_P(ViewerProgramLocale, JapaneseFolderAndFileNamesOpenDropAndSave) {
  const fs::path path = dir_.Write(
      "日本語/経路.path", "!StartHeader!\r\nop_num:4\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n");
  const fs::path model =
      dir_.Write("日本語/部品.stl",
                 "solid a\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
                 "  vertex 0 1 0\n endloop\nendfacet\nendsolid a\n");
  const fs::path saved = dir_.path() / "日本語" / "セル.kqz";
  {
    qorm::test::ScopedEnv drop("QORM_TEST_DROP", model.c_str());
    qorm::test::ScopedEnv save("QORM_TEST_SAVE", saved.c_str());
    EXPECT_EQ(Run({path.string()}), "recent=1\nobjects=1,1,0,0 name=" + path.string() + "\n");
  }
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(Run({saved.string()}), "recent=2\nobjects=1,1,0,0 name=" + saved.string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Locales, ViewerProgramLocale,
                         ::testing::ValuesIn(qorm::test::kProgramLocales),
                         qorm::test::LocaleCaseName);

}  // namespace
}  // namespace lumivane
