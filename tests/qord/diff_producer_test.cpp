// The test producer of difference records, as far as the viewer's tests lean on it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/diff_producer.h"

namespace qorm::test {
namespace {

using qorm::util::DiffDetail;
using qorm::util::DiffRow;
using Lines = std::vector<std::wstring>;

// Checks the producer first on small texts with fully written-out records, then on random edits
// where only the record's consistency is required. A record holds one entry per display row, with
// a kind (1 unchanged, 2 changed, 3 added, 4 deleted) and the line number on each side. Rebuild
// turns such a record back into one side's text, which must equal the input.
DiffDetail Make(const Lines& left, const Lines& right) {
  DiffDetail d;
  MakeDiffDetail(left, right, d);
  return d;
}

TEST(DiffProducer, LayoutOfSmallCases) {
  struct Case {
    const char* name;
    Lines left;
    Lines right;
    std::vector<DiffRow> rows;
    std::vector<int> blocks;
  };
  // Rows read kind, left line, right line, counted from 0. A side without a line repeats its last
  // number, or -1 before its first. Three lines against two others pair up as two changed rows,
  // and the third becomes a deletion in the same block.
  const Case cases[] = {
      {"identical", {L"a", L"b"}, {L"a", L"b"}, {{1, 0, 0}, {1, 1, 1}}, {}},
      {"one_changed_line_of_three",
       {L"a", L"b", L"c"},
       {L"a", L"x", L"c"},
       {{1, 0, 0}, {2, 1, 1}, {1, 2, 2}},
       {1}},
      {"deleted_line_repeats_the_right_number",
       {L"a", L"b", L"c"},
       {L"a", L"c"},
       {{1, 0, 0}, {4, 1, 0}, {1, 2, 1}},
       {1}},
      {"inserted_first_line_has_left_minus_one",
       {L"a", L"b"},
       {L"n", L"a", L"b"},
       {{3, -1, 0}, {1, 0, 1}, {1, 1, 2}},
       {0}},
      {"empty_against_three", {}, {L"a", L"b", L"c"}, {{3, -1, 0}, {3, -1, 1}, {3, -1, 2}}, {0}},
      {"three_against_empty", {L"a", L"b", L"c"}, {}, {{4, 0, -1}, {4, 1, -1}, {4, 2, -1}}, {0}},
      {"three_against_two_others",
       {L"a", L"b", L"c"},
       {L"x", L"y"},
       {{2, 0, 0}, {2, 1, 1}, {4, 2, 1}},
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DiffDetail d = Make(c.left, c.right);
    EXPECT_EQ(d.rows, c.rows);
    EXPECT_EQ(d.block_starts, c.blocks);
    // Both text vectors have an entry for every row, blank where the side has no line; the loop
    // below indexes them by row.
    ASSERT_EQ(d.left_texts.size(), d.rows.size());
    ASSERT_EQ(d.right_texts.size(), d.rows.size());
    for (size_t i = 0; i < d.rows.size(); ++i) {
      if (d.rows[i].kind == 3) {
        EXPECT_EQ(d.left_texts[i], L"");
      }
      if (d.rows[i].kind == 4) {
        EXPECT_EQ(d.right_texts[i], L"");
      }
    }
  }
}

// Rebuilds one side's text from the rows that carry a line of it, checking the display row of
// each line on the way.
Lines Rebuild(const DiffDetail& d, bool left) {
  Lines lines;
  for (size_t i = 0; i < d.rows.size(); ++i) {
    const int kind = d.rows[i].kind;
    // Added rows carry no left line and deleted rows no right line; their numbers are repeats and
    // would break the count below.
    if (kind == (left ? 3 : 4)) continue;
    const int line = left ? d.rows[i].left_line : d.rows[i].right_line;
    // The lines collected so far give the next number, so a gap, a repeat or a swap shows here.
    EXPECT_EQ(line, static_cast<int>(lines.size()));
    const std::vector<int>& line_rows = left ? d.left_line_rows : d.right_line_rows;
    EXPECT_EQ(line_rows.at(static_cast<size_t>(line)), static_cast<int>(i));
    lines.push_back(left ? d.left_texts[i] : d.right_texts[i]);
  }
  return lines;
}

TEST(DiffProducer, RandomEditsRebuildBothTexts) {
  // A fixed seed gives the same edits on every run.
  std::mt19937 random(20261217);
  for (int round = 0; round < 20; ++round) {
    Lines left;
    // Only 50 different values for 200 lines, so many lines repeat and can be matched in more than
    // one way.
    for (int i = 0; i < 200; ++i) left.push_back(std::to_wstring(random() % 50));
    Lines right = left;
    for (int edit = 0; edit < 30; ++edit) {
      // The position may be one past the end, which is valid for an insertion; the other two edits
      // skip it.
      const size_t at = random() % (right.size() + 1);
      switch (random() % 3) {
        case 0:
          right.insert(right.begin() + static_cast<long>(at), L"new");
          break;
        case 1:
          if (at < right.size()) right.erase(right.begin() + static_cast<long>(at));
          break;
        default:
          if (at < right.size()) right[at] = L"changed";
      }
    }
    const DiffDetail d = Make(left, right);
    EXPECT_EQ(Rebuild(d, true), left);
    EXPECT_EQ(Rebuild(d, false), right);
    // A block starts exactly where a changed row follows an unchanged one or opens the list.
    std::vector<int> starts;
    // Neighbouring changed rows of different kinds share a block: kinds 1, 2, 4, 1, 3 give starts
    // 1 and 4.
    for (size_t i = 0; i < d.rows.size(); ++i) {
      if (d.rows[i].kind != 1 && (i == 0 || d.rows[i - 1].kind == 1)) {
        starts.push_back(static_cast<int>(i));
      }
    }
    EXPECT_EQ(d.block_starts, starts);
  }
}

}  // namespace
}  // namespace qorm::test
