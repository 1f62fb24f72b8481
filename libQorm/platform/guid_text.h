// New globally unique identifiers as text.
#pragma once

#include <string>

namespace qorm::mfc {

// A new random (version 4) GUID as upper-case text without braces, in the form
// "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", e.g.
// "3F2504E0-4F89-41D3-9A0C-0305E82C3301". The bits come from the kernel's random source;
// if it fails, which a running system does not do, the program stops with an assertion.
std::wstring NewGuidText();

}  // namespace qorm::mfc
