/*
 * Finds a code's category base or its name by linear search, where the first match wins.
 */
#include "libQorm/cnc/category.h"

namespace qorm::cnc {

int CategoryOf(int code, std::span<const int> bases) {
  for (int base : bases) {
    if (code >= base && code <= base + 99) return base;
  }
  // A base of 0 could not be told from no match.
  return 0;
}

std::wstring NameOf(std::span<const CodeName> table, int code) {
  for (const CodeName& entry : table) {
    if (entry.code == code) return std::wstring(entry.name);
  }
  return L"不明";
}

}  // namespace qorm::cnc
