// Python's error as the user sees it, for code that calls into Python through pybind11.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace qorm::python {

// The text of a raised Python error: the exception as Python prints its last line
// ("ValueError: bad"; for a syntax error also the file and line) and, when there is a
// traceback, its last entry ('File "/p/a.py", line 3, in Run'). Never raises itself.
std::wstring ErrorText(pybind11::error_already_set& error);

// A Python text as a wide text: `str` as it is, `bytes` decoded from the legacy code page,
// None as empty, anything else through str().
std::wstring ToWide(const pybind11::handle& value);

}  // namespace qorm::python
