// Category lookup and code-to-name tables shared by the tool, holder and name-table sources.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qorm::cnc {

// The first category base whose range [base, base+99] holds code; 0 when none does.
int CategoryOf(int code, std::span<const int> bases);

// One entry of a code-to-name table.
struct CodeName {
  int code;
  std::wstring_view name;
};

// The name of `code` in the table; "不明" when the table does not list it.
std::wstring NameOf(std::span<const CodeName> table, int code);

}  // namespace qorm::cnc
