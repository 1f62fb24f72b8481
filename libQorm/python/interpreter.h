// The embedded Python 3 interpreter shared by the programs' plug-in hosts: started once per
// process with an isolated configuration, files run in the one `__main__` namespace, and
// Python's errors as text. Callers that work with Python objects include pybind11 themselves.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qorm::python {

// Starts the interpreter with an isolated configuration: the environment (PYTHONPATH,
// PYTHONHOME, PYTHONSTARTUP ...), the user's site-packages and the current folder are
// ignored, and Python installs no signal handlers, so Ctrl+C and the like stay the
// program's. `home` is the Python home; empty takes the system's Python. A home without the
// standard library of this Python is refused before anything starts. Returns false, with the
// reason in `error`, when the interpreter could not start; calling it again once it runs
// does nothing and returns true.
bool StartInterpreter(const std::filesystem::path& home, std::wstring* error = nullptr);

// Whether StartInterpreter succeeded and the interpreter still runs.
bool IsInterpreterRunning();

// Finalises the interpreter when it runs (at program exit).
void StopInterpreter();

// Executes the file with the dictionary of `__main__` as globals and locals. Returns false,
// with Python's error text (see the error helper of interpreter_error.h) in `error`, when the
// file cannot be read or raises anything, SystemExit and KeyboardInterrupt included.
bool RunFileInMain(const std::filesystem::path& file, std::wstring& error);

// The Python home of the pack's plug-in hosts: "Torvek Shared/Python" in the common files
// folder when that folder is set, else empty (the system's Python 3).
std::filesystem::path SharedPythonHome();

// The plug-in files of `folders`: each folder's files (not recursive) whose extension,
// lower-cased, is "py", folder by folder in name order.
std::vector<std::filesystem::path> ListPythonFiles(const std::vector<std::filesystem::path>& folders);

}  // namespace qorm::python
