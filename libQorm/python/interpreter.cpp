/*
 * Runs one embedded Python interpreter for the process and translates its failures into wide text.
 * StartInterpreter must succeed before RunFileInMain will execute anything; that call wraps
 * ExecFileInMain, which raises, and turns what it raised into text through ErrorText and ToWide.
 * Every file runs in the same `__main__` dictionary, so names defined by one file are visible to
 * the next until the interpreter is stopped.
 */
#include "libQorm/python/interpreter.h"

#include <pybind11/embed.h>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/python/interpreter_error.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace py = pybind11;

namespace qorm::python {

namespace {

// True only for an interpreter started here; one started by other code in the process leaves it
// false, and StopInterpreter then does not touch it.
bool g_running = false;

void SetError(std::wstring* error, std::wstring text) {
  if (error) *error = std::move(text);
}

// The folder CPython looks for in its home: lib/pythonX.Y with os.py.
std::filesystem::path StandardLibraryLandmark(const std::filesystem::path& home) {
  return home / "lib" / ("python" + std::to_string(PY_MAJOR_VERSION) + "." +
                         std::to_string(PY_MINOR_VERSION)) / "os.py";
}

}  // namespace

bool StartInterpreter(const std::filesystem::path& home, std::wstring* error) {
  if (g_running) return true;
  if (Py_IsInitialized()) {
    SetError(error, L"Python is already running in this process");
    return false;
  }
  std::error_code ec;
  // The error_code overload makes an unreadable path count as a missing library instead of
  // throwing.
  if (!home.empty() && !std::filesystem::is_regular_file(StandardLibraryLandmark(home), ec)) {
    SetError(error, L"no Python 3 standard library in " + qorm::filesystem::PathToWide(home));
    return false;
  }
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  config.install_signal_handlers = 0;
  config.parse_argv = 0;
  if (!home.empty()) {
    const PyStatus status =
        PyConfig_SetString(&config, &config.home, qorm::filesystem::PathToWide(home).c_str());
    if (PyStatus_Exception(status)) {
      // On this path pybind11 never receives the configuration, so its memory has to be released
      // here.
      PyConfig_Clear(&config);
      SetError(error, L"the Python home cannot be set");
      return false;
    }
  }
  try {
    // The last argument keeps pybind11 from adding the program's folder to sys.path. A failed
    // start arrives as an exception.
    py::initialize_interpreter(&config, 0, nullptr, false);
  } catch (const std::exception& e) {
    SetError(error, string::Utf8ToWide(e.what()));
    return false;
  }
  g_running = true;
  return true;
}

bool IsInterpreterRunning() { return g_running; }

void StopInterpreter() {
  if (!g_running) return;
  py::finalize_interpreter();
  g_running = false;
}

std::filesystem::path SharedPythonHome() {
  const filesystem::Path common = filesystem::Path::GetSpecialFolder(filesystem::kCommonFiles);
  if (common.IsEmpty()) return {};
  return common.Combine(L"Torvek Shared").Combine(L"Python").ToFsPath();
}

std::vector<std::filesystem::path> ListPythonFiles(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& folder : folders) {
    std::vector<filesystem::Path> entries;
    filesystem::ListDirectory(filesystem::Path(folder), entries);
    for (const filesystem::Path& entry : entries) {
      const std::filesystem::path file = entry.ToFsPath();
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      // extension() keeps the dot, hence ".py"; "A.PY" is taken as well.
      if (string::ToLower(qorm::filesystem::PathToWide(file.extension())) == L".py") {
        files.push_back(file);
      }
    }
  }
  return files;
}

bool RunFileInMain(const std::filesystem::path& file, std::wstring& error) {
  if (!g_running) {
    error = L"Python is not running";
    return false;
  }
  try {
    // error_already_set derives from std::exception, so its handler has to come first for the
    // traceback text to be used.
    ExecFileInMain(file);
    return true;
  } catch (py::error_already_set& e) {
    error = ErrorText(e);
  } catch (const std::exception& e) {
    error = string::Utf8ToWide(e.what());
  }
  return false;
}

void ExecFileInMain(const std::filesystem::path& file) {
  const std::string& native = file.native();
  // Decoded with Python's file system encoding, because a POSIX path is bytes that need not be
  // UTF-8. The call returns a new reference, which is why it is stolen, or null with the Python
  // error already set.
  py::object name =
      py::reinterpret_steal<py::object>(PyUnicode_DecodeFSDefaultAndSize(native.data(), static_cast<Py_ssize_t>(native.size())));
  if (!name) throw py::error_already_set();
  py::module_ builtins = py::module_::import("builtins");
  py::object source;
  {
    py::object stream = py::module_::import("io").attr("open")(name, "rb");
    source = stream.attr("read")();
    stream.attr("close")();
  }
  py::object code = builtins.attr("compile")(source, name, "exec");
  py::dict globals = py::module_::import("__main__").attr("__dict__");
  // One dictionary for both roles: with separate locals, functions defined in the file could not
  // find its other top-level names.
  builtins.attr("exec")(code, globals, globals);
}

std::wstring ErrorText(py::error_already_set& error) {
  try {
    py::module_ traceback = py::module_::import("traceback");
    std::wstring text;
    for (const py::handle line : traceback.attr("format_exception_only")(error.type(), error.value())) {
      text += ToWide(line);
    }
    while (!text.empty() && (text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    if (error.trace()) {
      py::list frames = traceback.attr("extract_tb")(error.trace());
      if (!frames.empty()) {
        // extract_tb lists the outermost call first, so the last entry is where the error was
        // raised.
        py::object last = frames[frames.size() - 1];
        text += L"\nFile \"" + ToWide(last.attr("filename")) + L"\", line " +
                ToWide(py::str(last.attr("lineno"))) + L", in " + ToWide(last.attr("name"));
      }
    }
    return text;
  } catch (...) {
    // Formatting can itself fail, for instance in an exception's own `__str__`; drop any error
    // left pending and fall back to pybind11's text.
    PyErr_Clear();
    return string::Utf8ToWide(error.what());
  }
}

std::wstring ToWide(const py::handle& value) {
  if (!value || value.is_none()) return {};
  // Tested before the general case, since str() of a bytes object would give its b'...' notation.
  if (py::isinstance<py::bytes>(value)) {
    return string::AnsiToWide(std::string(py::reinterpret_borrow<py::bytes>(value)));
  }
  if (py::isinstance<py::str>(value)) {
    return string::Utf8ToWide(py::reinterpret_borrow<py::str>(value).cast<std::string>());
  }
  return string::Utf8ToWide(py::str(value).cast<std::string>());
}

}  // namespace qorm::python
