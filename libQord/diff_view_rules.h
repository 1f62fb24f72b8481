// The difference viewer without its window: which rows the block jumps reach, the colours and
// texts of each cell, the counts and their labels, and where the viewer starts. Every reader
// stays inside the record's vectors, so a record whose vectors differ in length shows what it
// holds and nothing more.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/util/diff_detail.h"

namespace qord {

// The two panes: the old text on the left, the new one on the right.
enum class DiffSide { kLeft = 0, kRight = 1 };

// The block jumps of the buttons and keys.
enum class DiffJump { kTop, kPrev, kNext, kLast };

// Where a jump leads: a row to go to, or a refusal (a beep) that, except for Prev with
// nothing current, also puts the focus in the left list.
struct DiffJumpTarget {
  int row = -1;  // -1: refused
  bool focus_left = true;
  bool operator==(const DiffJumpTarget&) const = default;
};

// The block starts the viewer uses: those of `detail` that are rows of a list with
// `row_count` rows (below 0 or not below the count are skipped), in the record's order.
std::vector<int> UsableBlockStarts(const qorm::util::DiffDetail& detail, int row_count);

// The jump from current row `current` (-1: nothing current) over the block starts `blocks`.
// Top and Last go to the first and last start; Prev to the largest start below the current
// row, only beeping (the focus stays) when nothing is current; Next to the smallest start
// above it, counting nothing current as row 0.
DiffJumpTarget FindDiffJump(const std::vector<int>& blocks, int current, DiffJump jump);

// The kind of display row `row`; a row the record has no kind for is unchanged.
int DiffRowKind(const qorm::util::DiffDetail& detail, int row);

// The text of display row `row` on `side`; empty outside the side's texts.
std::wstring DiffRowText(const qorm::util::DiffDetail& detail, DiffSide side, int row);

// The number cell of `row` on `side`: the side's line + 1 on row 0 or where it differs from
// the row before's line on that side, else empty. A negative line, or a row the record has
// no row for, gives an empty cell.
std::wstring DiffNumberText(const qorm::util::DiffDetail& detail, DiffSide side, int row);

// Colours of the viewer's cells: the number column (column 0) white on grey; the text column
// (column 1) on the kind's background for that side; none for other cells.
inline constexpr qorm::mfc::ColorRef kDiffNumberBackground = 0xA0A0A0;
inline constexpr qorm::mfc::ColorRef kDiffNumberText = 0xFFFFFF;
std::optional<qorm::mfc::CellColors> DiffCellColors(int kind, DiffSide side, int column);

// Rows of each changed kind; counts of rows, not of blocks.
struct DiffCounts {
  int changed = 0;
  int added = 0;
  int deleted = 0;
  int total() const { return changed + added + deleted; }
  bool operator==(const DiffCounts&) const = default;
};
DiffCounts CountDiffRows(const qorm::util::DiffDetail& detail);

// The count labels " 変更 %d", " 追加 %d", " 削除 %d" and the total "%d個の相違点があります".
std::wstring DiffChangedLabel(int count);
std::wstring DiffAddedLabel(int count);
std::wstring DiffDeletedLabel(int count);
std::wstring DiffTotalText(int count);

// The row a start position (pane flag: 0 left, else right) selects: the row when it is a row
// of the list the pane flag names (`left_count` / `right_count` rows), else none.
std::optional<int> DiffStartRow(int pane, int row, int left_count, int right_count);

}  // namespace qord
