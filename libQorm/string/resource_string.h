// The program's string table: message and label texts looked up by numeric id.
#pragma once

#include <span>
#include <string>

namespace qorm::string {

// One entry of a string table.
struct ResourceString {
  unsigned id;
  const wchar_t* text;
};

// Adds a program's texts to the process's string table (usually once at start-up, in the
// user's language). An id that is already there takes the new text.
void RegisterResourceStrings(std::span<const ResourceString> table);

// The text registered for `id`; empty when there is none.
std::wstring LoadResourceString(unsigned id);

}  // namespace qorm::string
