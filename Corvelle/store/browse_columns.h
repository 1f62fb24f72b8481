// The record list columns of the tool library browser: header, alignment, width, whether
// shown by default, the cell text of a record and the comparison that sorts by the column.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"

namespace qorm::cnc::browser {

enum class Align { kLeft, kRight };
// What a column sorts by: ordinal text, a number (integer or code), a real with a 1e-6
// tolerance, or the type name it shows.
enum class SortKind { kText, kInteger, kCode, kReal, kTypeName };

template <class Record>
struct ListColumn {
  const wchar_t* header;
  Align align;
  int width;  // pixels at 96 DPI
  bool shown;
  SortKind sort;
  std::wstring (*text)(const Record&);
  // <0, 0 or >0 as a sorts before, with or after b in ascending order.
  int (*compare)(const Record&, const Record&);
};

std::span<const ListColumn<Tool>> ToolListColumns();
std::span<const ListColumn<Holder>> HolderListColumns();
std::span<const ListColumn<Assembly>> AssemblyListColumns();

// Ordinal comparison of the UTF-16 forms of two texts (a character beyond the BMP compares
// as its surrogate pair, as on the platform where the library files are made).
int CompareUtf16(std::wstring_view a, std::wstring_view b);
// Two reals that differ by less than 1e-6 are equal.
int CompareReal(double a, double b);

// The comparison of a column in the given direction.
template <class Record>
int CompareBy(const ListColumn<Record>& column, const Record& a, const Record& b, bool ascending) {
  const int result = column.compare(a, b);
  return ascending ? result : -result;
}

}  // namespace qorm::cnc::browser
