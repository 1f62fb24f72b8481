// The result of a line-by-line comparison of two texts, laid out as display rows for the
// shared library's difference viewer.
#pragma once

#include <string>
#include <vector>

namespace qorm::util {

// Kinds of a display row; any other value is an unchanged row.
inline constexpr int kDiffUnchanged = 1;
inline constexpr int kDiffChanged = 2;
inline constexpr int kDiffAdded = 3;    // present on the right only
inline constexpr int kDiffDeleted = 4;  // present on the left only

// One display row: its kind and the 0-based line of each side it shows. A row without a line
// on one side repeats that side's line of the row before (-1 on row 0).
struct DiffRow {
  int kind = kDiffUnchanged;
  int left_line = -1;
  int right_line = -1;
  bool operator==(const DiffRow&) const = default;
};

// The comparison handed to the viewer: one entry per display row in each of the three row
// vectors, and the rows at which a difference block begins (ascending). The viewer reads the
// texts, the rows and the block starts; the display rows of each source line are for the
// producer's callers.
struct __DIFF_DETAIL_ {
  std::vector<std::wstring> left_texts;
  std::vector<std::wstring> right_texts;
  std::vector<DiffRow> rows;
  std::vector<int> left_line_rows;   // display row of each left line
  std::vector<int> right_line_rows;  // display row of each right line
  std::vector<int> block_starts;
};
using DiffDetail = __DIFF_DETAIL_;

}  // namespace qorm::util
