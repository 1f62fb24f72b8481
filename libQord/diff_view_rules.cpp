/*
 * Answers the difference viewer's questions about a comparison record, keeping no state and
 * touching no window. A jump takes two steps: UsableBlockStarts reduces the record's starts to
 * rows the list has, and FindDiffJump picks a target among those. Cell text, numbers and kinds are
 * read per display row, while DiffCellColors works from a kind such as DiffRowKind returns. Rows
 * and texts are separate vectors, so each reader checks its index against the vector it reads.
 */
#include "libQord/diff_view_rules.h"

#include "libQorm/string/format.h"

namespace qord {

using qorm::mfc::CellColors;
using qorm::mfc::ColorRef;
using qorm::util::DiffDetail;

namespace {

// The record's row `row`, null outside its rows.
const qorm::util::DiffRow* RowAt(const DiffDetail& detail, int row) {
  // The pointer leads into detail.rows, so it holds only while that vector stays unchanged.
  if (row < 0 || row >= static_cast<int>(detail.rows.size())) return nullptr;
  return &detail.rows[static_cast<std::size_t>(row)];
}

int LineOf(const qorm::util::DiffRow& row, DiffSide side) {
  return side == DiffSide::kLeft ? row.left_line : row.right_line;
}

}  // namespace

// With 10 rows, starts {-1, 3, 10, 7} become {3, 7}.
std::vector<int> UsableBlockStarts(const DiffDetail& detail, int row_count) {
  std::vector<int> blocks;
  for (const int start : detail.block_starts) {
    if (start >= 0 && start < row_count) blocks.push_back(start);
  }
  return blocks;
}

// Top and Last trust the order of `blocks`, whereas Prev and Next scan all of it and work in any
// order. With blocks {2, 5, 9} and current 5, both comparisons are strict, so Prev gives 2 and
// Next gives 9.
DiffJumpTarget FindDiffJump(const std::vector<int>& blocks, int current, DiffJump jump) {
  const DiffJumpTarget refused{};
  switch (jump) {
    case DiffJump::kTop:
      return blocks.empty() ? refused : DiffJumpTarget{blocks.front(), true};
    case DiffJump::kLast:
      return blocks.empty() ? refused : DiffJumpTarget{blocks.back(), true};
    case DiffJump::kPrev: {
      if (current == -1) return DiffJumpTarget{-1, false};
      int best = -1;
      for (const int start : blocks) {
        if (start < current && start > best) best = start;
      }
      return best < 0 ? refused : DiffJumpTarget{best, true};
    }
    case DiffJump::kNext: {
      // Row 0 itself is then not a target: blocks {0, 5} lead to 5.
      if (current == -1) current = 0;
      int best = -1;
      for (const int start : blocks) {
        if (start > current && (best < 0 || start < best)) best = start;
      }
      return best < 0 ? refused : DiffJumpTarget{best, true};
    }
  }
  return refused;
}

int DiffRowKind(const DiffDetail& detail, int row) {
  const qorm::util::DiffRow* found = RowAt(detail, row);
  return found != nullptr ? found->kind : qorm::util::kDiffUnchanged;
}

std::wstring DiffRowText(const DiffDetail& detail, DiffSide side, int row) {
  const std::vector<std::wstring>& texts =
      side == DiffSide::kLeft ? detail.left_texts : detail.right_texts;
  // The two sides may hold different numbers of texts, so the bound is this side's own size.
  if (row < 0 || row >= static_cast<int>(texts.size())) return {};
  return texts[static_cast<std::size_t>(row)];
}

std::wstring DiffNumberText(const DiffDetail& detail, DiffSide side, int row) {
  const qorm::util::DiffRow* found = RowAt(detail, row);
  if (found == nullptr) return {};
  const int line = LineOf(*found, side);
  if (line < 0) return {};
  if (row > 0 && LineOf(*RowAt(detail, row - 1), side) == line) return {};
  return std::to_wstring(static_cast<long long>(line) + 1);
}

std::optional<CellColors> DiffCellColors(int kind, DiffSide side, int column) {
  if (column == 0) return CellColors{kDiffNumberText, kDiffNumberBackground};
  if (column != 1) return std::nullopt;
  const bool left = side == DiffSide::kLeft;
  ColorRef background = 0;
  switch (kind) {
    case qorm::util::kDiffChanged:
      background = 0xFFC0FF;
      break;
    case qorm::util::kDiffAdded:
      // The side opposite the added or deleted text gets the grey 0xE8E8E8; a changed row has one
      // colour on both sides.
      background = left ? 0xE8E8E8 : 0xC0FFFF;
      break;
    case qorm::util::kDiffDeleted:
      background = left ? 0xC0C0FF : 0xE8E8E8;
      break;
    default:
      return std::nullopt;
  }
  // The text keeps the list's own colour.
  return CellColors{qorm::mfc::kSysWindowText, background};
}

DiffCounts CountDiffRows(const DiffDetail& detail) {
  DiffCounts counts;
  for (const qorm::util::DiffRow& row : detail.rows) {
    if (row.kind == qorm::util::kDiffChanged) ++counts.changed;
    if (row.kind == qorm::util::kDiffAdded) ++counts.added;
    if (row.kind == qorm::util::kDiffDeleted) ++counts.deleted;
  }
  return counts;
}

std::wstring DiffChangedLabel(int count) {
  return qorm::string::FormatText(L" 変更 %d", count);
}

std::wstring DiffAddedLabel(int count) {
  return qorm::string::FormatText(L" 追加 %d", count);
}

std::wstring DiffDeletedLabel(int count) {
  return qorm::string::FormatText(L" 削除 %d", count);
}

std::wstring DiffTotalText(int count) {
  return qorm::string::FormatText(L"%d個の相違点があります", count);
}

// The bound comes from the named pane alone: pane 1, row 5 with counts 10 and 5 gives none.
std::optional<int> DiffStartRow(int pane, int row, int left_count, int right_count) {
  const int count = pane == 0 ? left_count : right_count;
  if (row < 0 || row >= count) return std::nullopt;
  return row;
}

}  // namespace qord
