// Makes difference records for the viewer's tests and benchmarks: two texts compared line by
// line and laid out as display rows. No program fills such a record; this is test support.
#pragma once

#include <string>
#include <vector>

#include "libQorm/util/diff_detail.h"

namespace qorm::test {

// Compares `left` with `right` line by line and lays the result out in `out` (replaced):
// - a common line is an unchanged row with both lines;
// - in each maximal run of other lines, with D its deleted and A its added lines in order,
//   rows (D[i], A[i]) are changed rows for i below the shorter count, then the rest of D are
//   deleted rows or the rest of A added rows; the missing side has an empty text and
//   repeats that side's line of the row before (-1 on row 0);
// - a block starts at each changed, added or deleted row that is row 0 or follows an
//   unchanged row;
// - the display row of every left line and of every right line.
void MakeDiffDetail(const std::vector<std::wstring>& left, const std::vector<std::wstring>& right,
                    qorm::util::DiffDetail& out);

}  // namespace qorm::test
