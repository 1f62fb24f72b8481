/*
 * Embeds Python and lets plug-in files edit a vector of text lines. Loading executes a file in
 * `__main__`, takes its eight entry points by name, calls Init and reads the descriptive values;
 * running points a global context at the caller's lines and changed indexes, copies the script
 * functions into `__main__` and calls Run. Those functions reach the buffer only through that
 * context, and dialogs only through the registered ScriptUi. The context, the dialogs and
 * `__main__` are shared by all plug-ins, so runs must not overlap. The host has to be started
 * before any plug-in is loaded.
 */
#include "TorvekRobotEditor/core/plugin_host.h"

#include <pybind11/embed.h>

#include <algorithm>
#include <array>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/python/interpreter.h"
#include "libQorm/python/interpreter_error.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace py = pybind11;
namespace qfs = qorm::filesystem;
using qorm::python::ToWide;

namespace robot_editor {

namespace {

// Borrowed, not owned: the object must outlive its use here or be replaced with null first.
ScriptUi* g_ui = nullptr;

// What the script functions work on while a plug-in runs.
struct ScriptContext {
  // Both point at the arguments of the Run in progress and are null at other times.
  std::vector<std::wstring>* lines = nullptr;
  std::vector<int>* changed = nullptr;
};
ScriptContext g_context;

std::vector<std::wstring>& Lines() {
  // pybind11 turns this into a Python RuntimeError, so a script function called from Init, Exit or
  // a getter fails cleanly instead of following a null pointer.
  if (!g_context.lines) throw std::runtime_error("no plug-in is running");
  return *g_context.lines;
}

std::vector<int>& Changed() {
  if (!g_context.changed) throw std::runtime_error("no plug-in is running");
  return *g_context.changed;
}

// Goes through Lines(), so even a check of a bad index raises when no plug-in is running.
bool IsValidIndex(int index) { return index >= 0 && index < static_cast<int>(Lines().size()); }

py::str ToPython(std::wstring_view text) { return py::str(qorm::string::WideToUtf8(text)); }

void InsertLine(int index, const py::object& text) {
  std::vector<std::wstring>& lines = Lines();
  // A valid index puts the text before that line and moves the rest down; any other, negative ones
  // included, adds it at the end.
  if (IsValidIndex(index)) {
    lines.insert(lines.begin() + index, ToWide(text));
  } else {
    lines.push_back(ToWide(text));
  }
  Changed().push_back(index);
}

// Each name must also be defined in the module below: Run fetches them as attributes, and a
// missing one would make every run fail.
constexpr std::array<const char*, 12> kScriptFunctions = {
    "reMessageBox",  "reMessageBoxError", "reMessageBoxYesNo", "reFileOpenDialog",
    "reFileSaveDialog", "reGetLineCount", "reGetLineText",      "reSetLineText",
    "reDeleteLine",  "reInsertLine",      "reAddLineText",      "reDeleteAll"};

// The order matters: the code calls these by position, 0 for Init, 1 for Exit, 2 for GetPluginID,
// 3 to 6 for the texts and 7 for Run.
constexpr std::array<const char*, 8> kEntryPoints = {
    "Init",           "Exit", "GetPluginID", "GetPluginName", "GetPluginAuthor",
    "GetPluginRobotType", "GetPluginComment", "Run"};

bool g_available = false;

}  // namespace

}  // namespace robot_editor

// The script functions live in a module of their own (Python's own "re" is the regular
// expression module) and are copied into `__main__` before each run.
PYBIND11_EMBEDDED_MODULE(torvek_robot_editor, m) {
  using namespace robot_editor;
  m.def("reMessageBox", [](const py::object& text) {
    if (g_ui) g_ui->ShowInformation(ToWide(text));
  });
  m.def("reMessageBoxError", [](const py::object& text) {
    if (g_ui) g_ui->ShowError(ToWide(text));
  });
  m.def("reMessageBoxYesNo",
        [](const py::object& text) { return g_ui ? g_ui->AskYesNo(ToWide(text)) : false; });
  m.def("reFileOpenDialog", [](const py::object& filter) {
    return ToPython(g_ui ? g_ui->OpenFileName(ToWide(filter)) : std::wstring());
  });
  m.def("reFileSaveDialog", [](const py::object& filter) {
    return ToPython(g_ui ? g_ui->SaveFileName(ToWide(filter)) : std::wstring());
  });
  m.def("reGetLineCount", [] { return static_cast<int>(Lines().size()); });
  m.def("reGetLineText", [](int index) {
    // An index out of range reads as an empty string and does not raise, so a script must use the
    // line count to tell it from an empty line.
    return IsValidIndex(index) ? ToPython(Lines()[static_cast<std::size_t>(index)]) : py::str("");
  });
  m.def("reSetLineText", [](int index, const py::object& text) {
    if (!IsValidIndex(index)) return;
    Lines()[static_cast<std::size_t>(index)] = ToWide(text);
    Changed().push_back(index);
  });
  m.def("reDeleteLine", [](int index) {
    if (!IsValidIndex(index)) return;
    std::vector<std::wstring>& lines = Lines();
    lines.erase(lines.begin() + index);
    const int count = static_cast<int>(lines.size());
    // The index recorded is the line now at that place, or the new last line: deleting index 2 of
    // 3 leaves 2 lines and records 1. Deleting the only line records -1.
    if (index >= count) index = count - 1;
    Changed().push_back(index);
  });
  m.def("reInsertLine", [](int index, const py::object& text) { InsertLine(index, text); });
  // The line count is never a valid index, so this takes the append branch; with 3 lines the new
  // one lands at index 3, which is also what is recorded.
  m.def("reAddLineText",
        [](const py::object& text) { InsertLine(static_cast<int>(Lines().size()), text); });
  m.def("reDeleteAll", [] {
    Lines().clear();
    // Indexes recorded earlier refer to lines that are gone, so they are dropped and only 0 is
    // left.
    Changed().clear();
    Changed().push_back(0);
  });
}

namespace robot_editor {

void SetScriptUi(ScriptUi* ui) { g_ui = ui; }

std::filesystem::path PluginPythonHome() { return qorm::python::SharedPythonHome(); }

bool StartPluginHost(std::wstring* error) {
  const std::filesystem::path home = PluginPythonHome();
  const qfs::Path common = qfs::Path::GetSpecialFolder(qfs::kCommonFiles);
  // An empty home is accepted only when no common files folder is set; with one set, it is
  // reported as an error before the interpreter is tried.
  if (!common.IsEmpty() && home.empty()) {
    if (error) *error = L"no Python home";
    g_available = false;
    return false;
  }
  g_available = qorm::python::StartInterpreter(home, error);
  return g_available;
}

void StopPluginHost() {
  // Plugin objects hold Python references, so they must be destroyed before this call.
  qorm::python::StopInterpreter();
  g_available = false;
}

bool IsPluginHostAvailable() { return g_available && qorm::python::IsInterpreterRunning(); }

std::vector<std::filesystem::path> PluginFolders() {
  std::vector<std::filesystem::path> folders;
  const qfs::Path program = qfs::Path::GetModulePath();
  if (!program.IsEmpty()) folders.push_back(program.ToFsPath().parent_path() / "Plugins");
  const qfs::Path data = qfs::Path::GetSpecialFolder(qfs::kLocalAppData);
  if (!data.IsEmpty()) {
    folders.push_back(
        data.Combine(L"Torvek").Combine(L"TorvekRobotEditor").Combine(L"Plugins").ToFsPath());
  }
  return folders;
}

std::vector<std::filesystem::path> ListPluginFiles() {
  return qorm::python::ListPythonFiles(PluginFolders());
}

struct Plugin::Functions {
  std::array<py::object, 8> entries;  // kEntryPoints, each None until loaded
  // Creating and releasing these objects touches Python reference counts, so a Plugin should exist
  // only while the interpreter runs. The callers below test the host before making one.
  Functions() { entries.fill(py::none()); }
};

Plugin::Plugin() : functions_(std::make_unique<Functions>()) {}

Plugin::~Plugin() {
  // Exit is called through the stored references, so this comes before they are released.
  Unload();
  functions_.reset();
}

bool Plugin::Load(const std::filesystem::path& file, std::wstring* error) {
  std::wstring message;
  if (!IsPluginHostAvailable()) {
    if (error) *error = L"Python is not available";
    return true;
  }
  // Running the file is what defines its functions, so the lookup below has to follow it.
  if (!qorm::python::RunFileInMain(file, message)) {
    if (error) *error = message;
    return true;
  }
  try {
    py::dict globals = py::module_::import("__main__").attr("__dict__");
    for (std::size_t i = 0; i < kEntryPoints.size(); ++i) {
      if (!globals.contains(kEntryPoints[i])) {
        if (error) {
          *error = L"NameError: name '" + qorm::string::Utf8ToWide(kEntryPoints[i]) +
                   L"' is not defined";
        }
        return true;
      }
      // The reference keeps this plug-in's own function callable even after a later file binds the
      // same name in `__main__`.
      functions_->entries[i] = globals[kEntryPoints[i]];
    }
    auto& f = functions_->entries;
    // Init comes before the getters, so they may return values that it prepares.
    f[0]();
    path = file;
    name = ToWide(f[3]());
    author = ToWide(f[4]());
    robotType = ToWide(f[5]());
    comment = ToWide(f[6]());
    // A result that does not convert to an int throws a pybind11 cast error, which the second
    // handler below reports as a load failure.
    id = f[2]().cast<int>();
  } catch (py::error_already_set& e) {
    if (error) *error = qorm::python::ErrorText(e);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = qorm::string::Utf8ToWide(e.what());
    return true;
  }
  // Set last, so Unload does not call Exit for a plug-in that failed part of the way, even if its
  // Init had already run.
  loaded = true;
  return false;
}

void Plugin::Unload() {
  if (loaded && functions_ && !functions_->entries[1].is_none()) {
    // Python errors arrive as error_already_set, which derives from std::exception. Catching them
    // also matters because the destructor comes through here, and an exception leaving it would
    // end the program.
    try {
      functions_->entries[1]();
    } catch (const std::exception&) {
      // An Exit that raises changes nothing for the editor.
    }
  }
  loaded = false;
}

bool Plugin::Run(std::vector<std::wstring>& lines, std::vector<int>& changed,
                 std::wstring& error) {
  if (!loaded) {
    error = L"the plug-in is not loaded";
    return false;
  }
  // Set before any Python code runs, since the script functions work on the caller's vectors
  // directly and not on copies.
  g_context = {&lines, &changed};
  bool ok = false;
  try {
    py::dict globals = py::module_::import("__main__").attr("__dict__");
    py::module_ api = py::module_::import("torvek_robot_editor");
    // Assigned again for every run, which replaces anything a plug-in file has bound to these
    // names in the shared namespace.
    for (const char* function : kScriptFunctions) globals[function] = api.attr(function);
    functions_->entries[7]();
    ok = true;
  } catch (py::error_already_set& e) {
    error = qorm::python::ErrorText(e);
  } catch (const std::exception& e) {
    error = qorm::string::Utf8ToWide(e.what());
  }
  // Reached after success and after a caught error alike, so no pointer to the caller's vectors
  // outlives the call.
  g_context = {};
  return ok;
}

PluginRunResult RunPluginFilter(int id, std::vector<std::wstring>& lines,
                                std::vector<int>& changed) {
  PluginRunResult result;
  if (!IsPluginHostAvailable()) return result;
  for (const std::filesystem::path& file : ListPluginFiles()) {
    Plugin plugin;
    // Load returns true on failure, the reverse of Run. A file that fails to load is passed over
    // without a message here. Leaving the loop body destroys the plug-in, so its Exit runs before
    // the next file is executed.
    if (plugin.Load(file) || plugin.id != id) continue;
    std::wstring error;
    if (!plugin.Run(lines, changed, error)) {
      result.status = PluginRunResult::Status::kFailed;
      result.file = qorm::filesystem::PathToWide(file);
      result.message = error;
      return result;
    }
    // The loop goes on: when several plug-ins share the identifier, each works on the lines the
    // one before it left, and `changed` collects the indexes of them all.
    result.status = PluginRunResult::Status::kRan;
  }
  return result;
}

std::vector<FilterEntry> ListPluginFilters(std::vector<PluginLoadFailure>& failures) {
  std::vector<FilterEntry> entries;
  failures.clear();
  if (!IsPluginHostAvailable()) return entries;
  for (const std::filesystem::path& file : ListPluginFiles()) {
    Plugin plugin;
    std::wstring error;
    // Listing is not passive: each file is executed and its Init called, and Exit follows at the
    // end of the loop body for those that load.
    if (plugin.Load(file, &error)) {
      failures.push_back({file, error});
      continue;
    }
    entries.push_back({plugin.id, plugin.name, plugin.robotType, plugin.author, plugin.comment,
                       qorm::filesystem::PathToWide(file)});
  }
  return entries;
}

std::wstring ScriptLoadFailedMessage(const PluginLoadFailure& failure) {
  return L"スクリプトのロードに失敗しました\n" + qorm::filesystem::PathToWide(failure.path) +
         L"\n\n" + failure.message;
}

}  // namespace robot_editor
