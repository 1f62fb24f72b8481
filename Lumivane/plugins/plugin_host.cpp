/*
 * Runs Python files as plug-ins and reports their errors. Loading executes a file in the shared
 * `__main__`, keeps its five entry functions as objects, and calls Init and the two name
 * functions; Run and Exit later go through those kept objects. The host holds the loaded plug-ins
 * in load order, and that order alone ties a menu command to its plug-in. Python errors are turned
 * into text at this boundary: the traceback goes to stderr and a short form goes back to the
 * caller. Kept Python references must be given up before the interpreter stops.
 */
#include "Lumivane/plugins/plugin_host.h"

#include <pybind11/embed.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/plugins/plugin_python.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/python/interpreter.h"
#include "libQorm/python/interpreter_error.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace py = pybind11;
namespace qfs = qorm::filesystem;
using qorm::python::ToWide;

namespace lumivane {

namespace {

// The entry points in the order they are looked up.
constexpr std::array<const char*, 5> kEntryPoints = {"Init", "Exit", "GetPluginName",
                                                     "GetPluginAuthor", "Run"};
// Indexes into kEntryPoints and Plugin::Functions::entries, so the order here must match the array
// above.
enum Entry { kInit, kExit, kGetPluginName, kGetPluginAuthor, kRun };

// The exception's last line as Python prints it; a syntax error names its line.
std::wstring LastLine(py::error_already_set& error) {
  try {
    // Subclasses such as IndentationError match too, and the type's own name is printed. The line
    // number is added by hand because the last line Python formats for a syntax error does not
    // contain it.
    if (error.matches(PyExc_SyntaxError)) {
      const py::object value = error.value();
      std::wstring line = ToWide(error.type().attr("__name__")) + L": " + ToWide(value.attr("msg"));
      const py::object number = value.attr("lineno");
      if (!number.is_none()) line += L" (line " + ToWide(py::str(number)) + L")";
      return line;
    }
    std::wstring text;
    for (const py::handle part : py::module_::import("traceback").attr("format_exception_only")(
             error.type(), error.value())) {
      text += ToWide(part);
    }
    while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    // The pieces end in a newline, which is stripped first; otherwise the search would find that
    // final newline and return an empty text.
    const std::size_t newline = text.rfind(L'\n');
    return newline == std::wstring::npos ? text : text.substr(newline + 1);
  } catch (...) {
    // Formatting itself failed, so any pending Python error is dropped and pybind11's own
    // description serves instead.
    PyErr_Clear();
    return qorm::string::Utf8ToWide(error.what());
  }
}

// The full traceback on stderr, where the plug-in's author looks for it.
void PrintTraceback(py::error_already_set& error, const std::filesystem::path& file,
                    const char* what) {
  std::cerr << "Lumivane: plug-in " << file.string() << ": " << what << " failed\n";
  try {
    // An error raised without running any Python frame has no trace, and format_exception expects
    // None there rather than a null handle.
    const py::object trace = error.trace() ? error.trace() : py::none();
    for (const py::handle part : py::module_::import("traceback").attr("format_exception")(
             error.type(), error.value(), trace)) {
      std::cerr << py::str(part).cast<std::string>();
    }
  } catch (...) {
    PyErr_Clear();
    std::cerr << error.what() << '\n';
  }
  std::cerr.flush();
}

// Reports a Python exception on stderr and returns its short forms. Some callers ignore the result
// and want only the printing.
Plugin::Error MakeError(py::error_already_set& error, const std::filesystem::path& file,
                        const char* what) {
  PrintTraceback(error, file, what);
  return {LastLine(error), qorm::python::ErrorText(error)};
}

// For failures without a Python exception: there is no traceback entry to add, so both fields
// carry the same line.
Plugin::Error MakeError(std::wstring line, const std::filesystem::path& file, const char* what) {
  std::cerr << "Lumivane: plug-in " << file.string() << ": " << what << " failed\n"
            << qorm::string::WideToUtf8(line) << '\n';
  std::cerr.flush();
  return {line, line};
}

// A name the plug-in returns: a text, or an error line.
std::optional<std::wstring> NameText(const py::object& value, const char* function,
                                     std::wstring& error) {
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) return ScriptText(value);
  // Worded like a Python error line: a GetPluginName that returns 5 gives "TypeError:
  // GetPluginName returned int, not a text (str)".
  error = L"TypeError: " + qorm::string::Utf8ToWide(function) + L" returned " +
          qorm::string::Utf8ToWide(Py_TYPE(value.ptr())->tp_name) + L", not a text (str)";
  return std::nullopt;
}

}  // namespace

struct Plugin::Functions {
  std::array<py::object, 5> entries;  // kEntryPoints, each None until loaded
  // A default py::object is a null handle; None lets Shutdown test an entry with is_none().
  Functions() { entries.fill(py::none()); }
};

Plugin::Plugin() : functions_(std::make_unique<Functions>()) {}

Plugin::~Plugin() {
  Shutdown();
  // The references go back while the interpreter runs (the host releases its plug-ins
  // before it finalises).
  if (qorm::python::IsInterpreterRunning()) {
    functions_.reset();
  } else {
    // release() forgets each pointer without decrementing its count, since a decrement needs a
    // live interpreter. The py::object destructors then find null and do nothing.
    for (py::object& entry : functions_->entries) entry.release();
  }
}

bool Plugin::Load(const std::filesystem::path& path, Error* error) {
  Error failure;
  // Returns true because true means failure here, so each error path can be a single return
  // statement.
  const auto fail = [&](Error e) {
    failure = std::move(e);
    if (error) *error = failure;
    return true;
  };
  if (!qorm::python::IsInterpreterRunning()) {
    return fail(MakeError(L"RuntimeError: Python is not running", path, "loading"));
  }
  try {
    // The file's top-level code and Init each get their own change scope, so document changes made
    // by each are undone separately.
    BeginScriptChangeScope();
    qorm::python::ExecFileInMain(path);
    py::dict globals = py::module_::import("__main__").attr("__dict__");
    // Looked up at once, before another file can overwrite the names. The first missing name in
    // table order is the one reported: with both Exit and Run undefined, the error names Exit.
    for (std::size_t i = 0; i < kEntryPoints.size(); ++i) {
      if (!globals.contains(kEntryPoints[i])) {
        return fail(MakeError(L"NameError: name '" + qorm::string::Utf8ToWide(kEntryPoints[i]) +
                                  L"' is not defined",
                              path, "loading"));
      }
      functions_->entries[i] = globals[kEntryPoints[i]];
    }
    auto& f = functions_->entries;
    BeginScriptChangeScope();
    f[kInit]();
    file = path;
    std::wstring wrong;
    const auto pluginName = NameText(f[kGetPluginName](), "GetPluginName", wrong);
    if (!pluginName) return fail(MakeError(wrong, path, "loading"));
    const auto pluginAuthor = NameText(f[kGetPluginAuthor](), "GetPluginAuthor", wrong);
    if (!pluginAuthor) return fail(MakeError(wrong, path, "loading"));
    // Assigned only once both texts are valid, so a failed load leaves name and author as they
    // were.
    name = *pluginName;
    author = *pluginAuthor;
  } catch (py::error_already_set& e) {
    // error_already_set derives from std::exception, so it must be caught first or the Python
    // traceback would be lost.
    return fail(MakeError(e, path, "loading"));
  } catch (const std::exception& e) {
    return fail(MakeError(qorm::string::Utf8ToWide(e.what()), path, "loading"));
  }
  // Set last: a plug-in whose load fails at any step, even after Init has run, does not get its
  // Exit called.
  initialised = 1;
  return false;
}

void Plugin::Shutdown() {
  if (initialised == 0) return;
  // Cleared before the call, so an Exit that raises is not called again by the destructor.
  initialised = 0;
  if (!qorm::python::IsInterpreterRunning() || functions_->entries[kExit].is_none()) return;
  try {
    BeginScriptChangeScope();
    functions_->entries[kExit]();
  } catch (py::error_already_set& e) {
    // The returned error is dropped; the call is made for its output on stderr.
    MakeError(e, file, "Exit");
  } catch (const std::exception& e) {
    MakeError(qorm::string::Utf8ToWide(e.what()), file, "Exit");
  }
}

bool Plugin::Run(Error& error) {
  try {
    BeginScriptChangeScope();
    functions_->entries[kRun]();
    return true;
  } catch (py::error_already_set& e) {
    error = MakeError(e, file, "Run");
  } catch (const std::exception& e) {
    error = MakeError(qorm::string::Utf8ToWide(e.what()), file, "Run");
  }
  return false;
}

std::vector<std::filesystem::path> ViewerPluginFolders() {
  std::vector<std::filesystem::path> folders;
  const qfs::Path program = qfs::Path::GetModulePath();
  // The program's folder comes first, and a folder whose base path is unknown is left out, so the
  // list can be empty.
  if (!program.IsEmpty()) folders.push_back(program.ToFsPath().parent_path() / "Plugins");
  const std::filesystem::path user = UserPluginFolder();
  if (!user.empty()) folders.push_back(user);
  return folders;
}

std::filesystem::path UserPluginFolder() {
  const qfs::Path data = qfs::Path::GetSpecialFolder(qfs::kLocalAppData);
  if (data.IsEmpty()) return {};
  return data.Combine(L"Torvek").Combine(L"Lumivane").Combine(L"Plugins").ToFsPath();
}

PluginHost::PluginHost() = default;

PluginHost::~PluginHost() { Exit(); }

bool PluginHost::Start(const std::vector<std::filesystem::path>& folders, std::wstring* error) {
  // A repeated call succeeds without loading the folders again.
  if (started_) return true;
  if (!qorm::python::StartInterpreter(qorm::python::SharedPythonHome(), error)) return false;
  started_ = 1;
  for (const std::filesystem::path& file : qorm::python::ListPythonFiles(folders)) {
    auto plugin = std::make_unique<Plugin>();
    Plugin::Error failure;
    if (plugin->Load(file, &failure)) {
      // The rejected plug-in is destroyed at the end of this pass, and its Exit is not called.
      failures_.push_back({file, failure.line});
    } else {
      plugins_.push_back(std::move(plugin));
    }
  }
  return true;
}

std::vector<std::wstring> PluginHost::MenuNames() const {
  std::vector<std::wstring> names;
  // 300 - 201 + 1 = 100 commands, so with 120 plug-ins loaded the first 100 are named. Name i
  // belongs to command 201 + i, the mapping RunLoadedPlugin reverses.
  const std::size_t reachable =
      static_cast<std::size_t>(kLastLoadedPluginCommand - kFirstLoadedPluginCommand + 1);
  for (std::size_t i = 0; i < std::min(plugins_.size(), reachable); ++i) {
    names.push_back(plugins_[i]->name);
  }
  return names;
}

std::wstring PluginHost::LoadFailureText() const {
  if (failures_.empty()) return {};
  std::wstring text = kPluginLoadFailedHeading;
  for (const PluginLoadFailure& failure : failures_) {
    text += L"\n" + qfs::Path(failure.file.filename()).GetText() + L": " + failure.message;
  }
  return text;
}

bool PluginHost::Run(Plugin& plugin, const ScriptTarget& target) {
  // The target stays set after the run until the next run or ForgetTargets replaces it.
  SetScriptTarget(target);
  Plugin::Error error;
  try {
    // Repeated for every run, because plug-in files share `__main__` and may have put other
    // objects under the same names.
    InstallScriptFunctions();
  } catch (py::error_already_set& e) {
    ShowRunFailure(plugin.file, MakeError(e, plugin.file, "installing the script functions"));
    return false;
  }
  if (plugin.Run(error)) return true;
  ShowRunFailure(plugin.file, error);
  return false;
}

bool PluginHost::RunLoadedPlugin(int id, const ScriptTarget& target) {
  if (!started_ || id < kFirstLoadedPluginCommand || id > kLastLoadedPluginCommand) return false;
  const auto index = static_cast<std::size_t>(id - kFirstLoadedPluginCommand);
  // The id range allows 100 plug-ins, but fewer may be loaded: with three, 203 gives index 2 and
  // runs, while 204 gives 3 and is refused.
  if (index >= plugins_.size()) return false;
  return Run(*plugins_[index], target);
}

bool PluginHost::RunPluginFile(const std::filesystem::path& file, const ScriptTarget& target) {
  if (!started_) return false;
  Plugin plugin;
  Plugin::Error error;
  if (plugin.Load(file, &error)) {
    ShowRunFailure(file, error);
    return false;
  }
  const bool ran = Run(plugin, target);
  // Exit is called even when the run failed, and an error in it does not change the result.
  plugin.Shutdown();
  return ran;
}

void PluginHost::ShowRunFailure(const std::filesystem::path& file,
                                const Plugin::Error& error) const {
  // Without a UI sink nothing is shown; the error is already on stderr by then.
  if (UiSink* ui = GetScriptUi()) {
    ui->Caution(qorm::string::FormatText(kScriptRunFailedFormat, qfs::Path(file).GetText(), error.text));
  }
}

// The empty target holds null pointers, so a script function called later raises an error instead
// of reaching a destroyed document or view.
void PluginHost::ForgetTargets() { SetScriptTarget({}); }

void PluginHost::Exit() {
  if (exited_ || !started_) return;
  // Makes the destructor's call do nothing after an explicit Exit.
  exited_ = true;
  for (const auto& plugin : plugins_) plugin->Shutdown();
  // Read before the list is cleared. The order matters: every Exit runs while all plug-ins still
  // exist, then their references are released, and only then may the interpreter stop.
  const bool loaded = !plugins_.empty();
  plugins_.clear();
  if (loaded) qorm::python::StopInterpreter();
}

}  // namespace lumivane
