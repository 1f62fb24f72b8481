// The difference viewer's rules without a window: block jumps, cell colours and numbers, the
// label texts, a missing record and a record whose vectors do not agree.
#include <gtest/gtest.h>

#include <vector>

#include "libQord/diff_view_rules.h"

namespace qord {
namespace {

using qorm::util::DiffDetail;
using qorm::util::DiffRow;

// Calls the viewer's rule functions directly with tables of cases and small records built by hand.
// The functions take plain values or a record, so no window or order of calls is needed. A row
// number from a jump or start is checked against the blocks or list sizes, while texts, kinds and
// colours are looked up per row. The later tests feed in empty and inconsistent records, which
// must give empty answers and no reads outside the vectors.
struct JumpCase {
  const char* name;
  std::vector<int> blocks;
  int current;
  DiffJump jump;
  DiffJumpTarget expected;
};

// No row to go to, with the second member true. Prev with nothing current also finds no row but
// has false there, so the two results stay distinct.
constexpr DiffJumpTarget kRefused{-1, true};

// Next takes the first start greater than the current row and Prev the last one smaller: from 7,
// Prev gives 5. A current row of -1 counts as 0 for Next, so the block at 0 is passed over and 5
// is found. Top and Last ignore the current row.
const JumpCase kJumps[] = {
    {"next_from_none_counts_as_row_0", {0, 5, 9}, -1, DiffJump::kNext, {5, true}},
    {"next_from_inside_a_block", {0, 5, 9}, 6, DiffJump::kNext, {9, true}},
    {"next_at_last_refuses", {0, 5, 9}, 9, DiffJump::kNext, kRefused},
    {"prev_at_first_refuses", {0, 5, 9}, 0, DiffJump::kPrev, kRefused},
    {"prev_from_between", {0, 5, 9}, 7, DiffJump::kPrev, {5, true}},
    {"prev_from_none_only_beeps", {0, 5, 9}, -1, DiffJump::kPrev, {-1, false}},
    {"top", {0, 5, 9}, 7, DiffJump::kTop, {0, true}},
    {"last", {0, 5, 9}, -1, DiffJump::kLast, {9, true}},
    {"top_on_empty_refuses", {}, -1, DiffJump::kTop, kRefused},
    {"last_on_empty_refuses", {}, 3, DiffJump::kLast, kRefused},
    {"next_on_empty_refuses", {}, -1, DiffJump::kNext, kRefused},
};

TEST(DiffViewRules, BlockJumps) {
  for (const JumpCase& c : kJumps) {
    EXPECT_EQ(FindDiffJump(c.blocks, c.current, c.jump), c.expected) << c.name;
  }
}

struct ColorCase {
  const char* name;
  int kind;
  DiffSide side;
  int column;
  std::optional<qorm::mfc::ColorRef> background;
};

// The side that lacks the line gets the same grey for added and deleted rows. Column 0 has one
// colour whatever the kind; in column 1 an unchanged or unknown kind gives no colours at all.
const ColorCase kColors[] = {
    {"changed_left", 2, DiffSide::kLeft, 1, 0xFFC0FF},
    {"changed_right", 2, DiffSide::kRight, 1, 0xFFC0FF},
    {"added_left", 3, DiffSide::kLeft, 1, 0xE8E8E8},
    {"added_right", 3, DiffSide::kRight, 1, 0xC0FFFF},
    {"deleted_left", 4, DiffSide::kLeft, 1, 0xC0C0FF},
    {"deleted_right", 4, DiffSide::kRight, 1, 0xE8E8E8},
    {"unchanged", 1, DiffSide::kLeft, 1, std::nullopt},
    {"unknown_kind", 7, DiffSide::kRight, 1, std::nullopt},
    {"number_column_of_a_changed_row", 2, DiffSide::kLeft, 0, 0xA0A0A0},
    {"number_column_of_an_unchanged_row", 1, DiffSide::kRight, 0, 0xA0A0A0},
    {"no_third_column", 2, DiffSide::kLeft, 2, std::nullopt},
};

TEST(DiffViewRules, CellColoursByKindAndSide) {
  for (const ColorCase& c : kColors) {
    const auto colors = DiffCellColors(c.kind, c.side, c.column);
    // Presence is compared first, because both values are dereferenced below.
    ASSERT_EQ(colors.has_value(), c.background.has_value()) << c.name;
    if (!colors) continue;
    EXPECT_EQ(colors->background, *c.background) << c.name;
    EXPECT_EQ(colors->text, c.column == 0 ? 0xFFFFFFu : qorm::mfc::kSysWindowText) << c.name;
  }
}

// Rows of "a b c" against "a x c d" with an inserted first line: 0 added, 1 unchanged,
// 2 changed, 3 unchanged, 4 added.
DiffDetail Sample() {
  DiffDetail d;
  d.left_texts = {L"", L"a", L"b", L"c", L""};
  d.right_texts = {L"n", L"a", L"x", L"c", L"d"};
  d.rows = {{3, -1, 0}, {1, 0, 1}, {2, 1, 2}, {1, 2, 3}, {3, 2, 4}};
  d.block_starts = {0, 2, 4};
  return d;
}

TEST(DiffViewRules, NumberCellsShowOnlyNewLines) {
  const DiffDetail d = Sample();
  const std::vector<std::wstring> left = {L"", L"1", L"2", L"3", L""};
  const std::vector<std::wstring> right = {L"1", L"2", L"3", L"4", L"5"};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(DiffNumberText(d, DiffSide::kLeft, row), left[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(DiffNumberText(d, DiffSide::kRight, row), right[static_cast<size_t>(row)]) << row;
  }
  EXPECT_EQ(DiffRowText(d, DiffSide::kRight, 2), L"x");
}

TEST(DiffViewRules, CountsAndTheirTexts) {
  const DiffCounts counts = CountDiffRows(Sample());
  // The order is changed, added, deleted; the total below is their sum, 1 + 2 + 0 = 3.
  EXPECT_EQ(counts, (DiffCounts{1, 2, 0}));
  EXPECT_EQ(DiffChangedLabel(counts.changed), L" 変更 1");
  EXPECT_EQ(DiffAddedLabel(counts.added), L" 追加 2");
  EXPECT_EQ(DiffDeletedLabel(counts.deleted), L" 削除 0");
  EXPECT_EQ(DiffTotalText(counts.total()), L"3個の相違点があります");
}

TEST(DiffViewRules, EmptyRecordRefusesAndCountsNothing) {
  const DiffDetail empty;
  const std::vector<int> blocks = UsableBlockStarts(empty, 0);
  EXPECT_TRUE(blocks.empty());
  for (DiffJump jump : {DiffJump::kTop, DiffJump::kNext, DiffJump::kLast}) {
    EXPECT_EQ(FindDiffJump(blocks, -1, jump).row, -1);
  }
  EXPECT_EQ(CountDiffRows(empty).total(), 0);
  EXPECT_EQ(DiffTotalText(0), L"0個の相違点があります");
  // Even row 0 lies outside an empty record and gives an empty text.
  EXPECT_EQ(DiffNumberText(empty, DiffSide::kLeft, 0), L"");
}

TEST(DiffViewRules, BrokenRecordIsReadOnlyInsideItsVectors) {
  DiffDetail d = Sample();
  d.rows.resize(2);                        // fewer rows than texts
  d.right_texts.resize(3);                 // fewer right texts than left
  d.block_starts = {-2, 0, 2, 4, 5, 40};  // outside the left list's five rows: skipped
  // Row 3 has texts but no row entry any more, so it counts as unchanged and has no number.
  EXPECT_EQ(DiffRowKind(d, 3), qorm::util::kDiffUnchanged);
  EXPECT_EQ(DiffNumberText(d, DiffSide::kLeft, 3), L"");
  EXPECT_EQ(DiffRowText(d, DiffSide::kRight, 4), L"");
  EXPECT_EQ(DiffRowText(d, DiffSide::kRight, -1), L"");
  // The limit is the list's row count passed in, not the size of the rows vector: 4 is kept
  // although only two row entries remain, while -2, 5 and 40 are dropped.
  EXPECT_EQ(UsableBlockStarts(d, 5), (std::vector<int>{0, 2, 4}));
  EXPECT_FALSE(DiffCellColors(DiffRowKind(d, 4), DiffSide::kLeft, 1).has_value());
}

TEST(DiffViewRules, StartRowMustBeARowOfTheListItSelects) {
  // The arguments are side, row, left count and right count. Row 4 fits the five left rows but not
  // the three right ones, and a row equal to the count is already outside.
  EXPECT_EQ(DiffStartRow(0, 4, 5, 3), 4);
  EXPECT_EQ(DiffStartRow(1, 4, 5, 3), std::nullopt) << "the right list has 3 rows";
  EXPECT_EQ(DiffStartRow(1, 2, 5, 3), 2);
  EXPECT_EQ(DiffStartRow(0, -1, 5, 3), std::nullopt);
  EXPECT_EQ(DiffStartRow(0, 5, 5, 3), std::nullopt);
}

}  // namespace
}  // namespace qord
