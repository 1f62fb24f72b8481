#include "libQorm/python/interpreter.h"

#include <pybind11/embed.h>
#include <pybind11/eval.h>

#include "libQorm/python/interpreter_error.h"
#include "libQorm/string/code_page.h"

namespace py = pybind11;

namespace qorm::python {

namespace {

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
  if (!home.empty() && !std::filesystem::is_regular_file(StandardLibraryLandmark(home), ec)) {
    SetError(error, L"no Python 3 standard library in " + home.wstring());
    return false;
  }
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  config.install_signal_handlers = 0;
  config.parse_argv = 0;
  if (!home.empty()) {
    const PyStatus status = PyConfig_SetString(&config, &config.home, home.wstring().c_str());
    if (PyStatus_Exception(status)) {
      PyConfig_Clear(&config);
      SetError(error, L"the Python home cannot be set");
      return false;
    }
  }
  try {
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

bool RunFileInMain(const std::filesystem::path& file, std::wstring& error) {
  if (!g_running) {
    error = L"Python is not running";
    return false;
  }
  try {
    py::dict globals = py::module_::import("__main__").attr("__dict__");
    py::eval_file(py::str(file.string()), globals, globals);
    return true;
  } catch (py::error_already_set& e) {
    error = ErrorText(e);
  } catch (const std::exception& e) {
    error = string::Utf8ToWide(e.what());
  }
  return false;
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
        py::object last = frames[frames.size() - 1];
        text += L"\nFile \"" + ToWide(last.attr("filename")) + L"\", line " +
                ToWide(py::str(last.attr("lineno"))) + L", in " + ToWide(last.attr("name"));
      }
    }
    return text;
  } catch (...) {
    PyErr_Clear();
    return string::Utf8ToWide(error.what());
  }
}

std::wstring ToWide(const py::handle& value) {
  if (!value || value.is_none()) return {};
  if (py::isinstance<py::bytes>(value)) {
    return string::AnsiToWide(std::string(py::reinterpret_borrow<py::bytes>(value)));
  }
  if (py::isinstance<py::str>(value)) {
    return string::Utf8ToWide(py::reinterpret_borrow<py::str>(value).cast<std::string>());
  }
  return string::Utf8ToWide(py::str(value).cast<std::string>());
}

}  // namespace qorm::python
