// What the plug-in host and the script functions share on the Python side.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace lumivane {

// A text from a script: `str`, or `bytes` decoded from the legacy code page. Any other type
// raises TypeError.
std::wstring ScriptText(const pybind11::handle& value);

}  // namespace lumivane
