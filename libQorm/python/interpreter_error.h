// Python's error as the user sees it, for code that calls into Python through pybind11.
#pragma once

#include <pybind11/pybind11.h>

#include <filesystem>
#include <string>

namespace qorm::python {

// The text of a raised Python error: the exception as Python prints its last line
// ("ValueError: bad"; for a syntax error also the file and line) and, when there is a
// traceback, its last entry ('File "/p/a.py", line 3, in Run'). Never raises itself.
std::wstring ErrorText(pybind11::error_already_set& error);

// A Python text as a wide text: `str` as it is, `bytes` decoded from the legacy code page,
// None as empty, anything else through str().
std::wstring ToWide(const pybind11::handle& value);

// Reads `file` as bytes, compiles it with its path as the file name (tracebacks name file
// and line; a PEP 263 coding line is honoured) and executes it with the dictionary of
// `__main__` as globals and locals. Raises pybind11::error_already_set with what it raised
// (an OSError when the file cannot be read).
void ExecFileInMain(const std::filesystem::path& file);

}  // namespace qorm::python
