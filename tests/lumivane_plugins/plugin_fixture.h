// The plug-in tests' set-up: Debian's Python started once per process (every ctest case is a
// process of its own, so each starts from a fresh `__main__`), a document with recording
// sinks, a recording UI, and plug-in files written into a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/view/view_hints.h"
#include "Lumivane/plugins/plugin_host.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/python/interpreter.h"
#include "libQorm/string/code_page.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/temp_dir.h"

namespace lumivane::test {

namespace stdfs = std::filesystem;

inline std::string Utf8(const std::wstring& text) { return qorm::string::WideToUtf8(text); }
inline std::wstring Wide(const stdfs::path& path) { return qorm::filesystem::Path(path).GetText(); }

// Every box and dialog as one line ("info:text", "caution:text" ...), with set answers.
struct RecordingUi : UiSink {
  std::vector<std::wstring> calls;
  bool yes = false;
  std::optional<std::filesystem::path> chosen;  // nothing cancels the file dialogs

  void Warning(const std::wstring& text) override { calls.push_back(L"warning:" + text); }
  std::optional<int> ChooseFileType(const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }
  std::optional<qorm::math::Point3> AskNcStartPoint() override { return std::nullopt; }
  std::optional<AngleFixChoice> AskAngleFix() override { return std::nullopt; }
  std::optional<FileDialogChoice> AskFile(const FileDialogRequest& request) override {
    calls.push_back((request.open ? L"open:" : L"save:") + request.filter);
    if (!chosen) return std::nullopt;
    return FileDialogChoice{{*chosen}, 1};
  }
  void Inform(const std::wstring& text) override { calls.push_back(L"info:" + text); }
  bool AskYesNo(const std::wstring& text) override {
    calls.push_back(L"ask:" + text);
    return yes;
  }
  void Caution(const std::wstring& text) override { calls.push_back(L"caution:" + text); }
};

// The view's fit, counted.
struct CountingView : HintView {
  ViewLists lists{[](unsigned) {}};
  int fits = 0;
  ViewLists& Lists() override { return lists; }
  void ResetCamera() override {}
  void ClearSelectionSets() override {}
  void MakeCurrent() override {}
  void Redraw() override {}
  void FitView() override { ++fits; }
  void IsometricView() override {}
};

class PluginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::wstring error;
    ASSERT_TRUE(qorm::python::StartInterpreter({}, &error)) << Utf8(error);
  }

  PluginTest() {
    doc.SetHintSink(&hints);
    doc.SetPaneSink(&pane);
    SetScriptUi(&ui);
  }
  ~PluginTest() override {
    SetScriptUi(nullptr);
    SetScriptTarget({});
  }

  ScriptTarget Target() { return {&doc, &view}; }

  // Writes `text` as file `name` of `folder` (below the temporary folder); its path.
  stdfs::path Write(const std::string& folder, const std::string& name, const std::string& text) {
    return dir.Write(folder + "/" + name, text);
  }

  // A plug-in whose entry points append their names to the log file and whose Run holds
  // `body` (lines indented by four spaces).
  std::string PluginText(const std::string& name, const std::string& body = "    pass\n") {
    return "def _log(what):\n    open(" + LogLiteral() + ", 'a').write(what + '\\n')\n" +
           "def Init():\n    _log('Init " + name + "')\n" +
           "def Exit():\n    _log('Exit " + name + "')\n" +
           "def GetPluginName():\n    _log('GetPluginName " + name + "')\n    return '" + name + "'\n" +
           "def GetPluginAuthor():\n    _log('GetPluginAuthor " + name + "')\n    return 'me'\n" +
           "def Run():\n    _log('Run " + name + "')\n" + body;
  }

  std::string LogLiteral() const { return "r'" + (dir / "log.txt").string() + "'"; }
  std::string Log() const { return qorm::test::ReadBytes(dir / "log.txt"); }

  // Runs `body` as the Run of a picked plug-in file over the document; false when it failed.
  bool RunScript(const std::string& body) {
    const stdfs::path file = Write("picked", "script.py", PluginText("script", body));
    PluginHost host;
    if (!host.Start({})) return false;
    return host.RunPluginFile(file, Target());
  }

  // The texts the script gave lvMessageBox, in order.
  std::vector<std::wstring> Infos() const {
    std::vector<std::wstring> out;
    for (const auto& call : ui.calls) {
      if (call.starts_with(L"info:")) out.push_back(call.substr(5));
    }
    return out;
  }

  qorm::test::TempDir dir;
  CLumivaneDoc doc;
  RecordingHints hints;
  RecordingPane pane;
  RecordingUi ui;
  CountingView view;
};

// Cases that end the interpreter run in a child process of the test program: the case named
// `name` of suite `suite` runs there with LUMIVANE_PLUGIN_CHILD set; its exit code.
inline bool IsChild(const char* name) {
  const char* child = std::getenv("LUMIVANE_PLUGIN_CHILD");
  return child && std::string(child) == name;
}

inline int RunChild(const char* suite, const char* name) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("LUMIVANE_PLUGIN_CHILD", name, 1);
    const std::string self = stdfs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=") + suite + "." + name;
    ::execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lumivane::test
