/*
 * Turns two lists of lines into display rows by way of a dtl edit script. Lines are first replaced
 * by numbers, dtl compares the numbers, and the script is replayed into a Layout that writes the
 * caller's record. Deletions and additions are held back until a common line or the end of the
 * script, because only a complete run can be paired into changed rows.
 */
#include "tests/support/diff_producer.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <unordered_map>

namespace qorm::test {

using qorm::util::DiffRow;

namespace {

// Lines as numbers, equal lines the same number, so the comparison works on ints.
void Intern(const std::vector<std::wstring>& lines, std::unordered_map<std::wstring, int>& ids,
            std::vector<int>& out) {
  out.reserve(lines.size());
  for (const std::wstring& line : lines) {
    // A known line keeps its first number, as emplace leaves an existing entry alone: "a", "b",
    // "a" gives 0, 1, 0. Both texts must share one map, or equal lines would get unrelated
    // numbers.
    out.push_back(ids.emplace(line, static_cast<int>(ids.size())).first->second);
  }
}

// Builds the record row by row. It holds references to both texts and the record, so they must
// outlive it, and the last run is written only by a final Flush().
class Layout {
 public:
  Layout(const std::vector<std::wstring>& left, const std::vector<std::wstring>& right,
         qorm::util::DiffDetail& out)
      : left_(left), right_(right), out_(out) {
    out_ = {};
    out_.left_line_rows.assign(left.size(), -1);
    out_.right_line_rows.assign(right.size(), -1);
  }

  // The waiting run belongs above this line, so it is flushed first.
  void Common(int l, int r) {
    Flush();
    Add({qorm::util::kDiffUnchanged, l, r});
  }
  void Deleted(int l) { deleted_.push_back(l); }
  void Added(int r) { added_.push_back(r); }

  // Lays out the run of deleted and added lines gathered since the last common line.
  void Flush() {
    if (deleted_.empty() && added_.empty()) return;
    out_.block_starts.push_back(static_cast<int>(out_.rows.size()));
    const std::size_t paired = std::min(deleted_.size(), added_.size());
    for (std::size_t i = 0; i < paired; ++i) Add({qorm::util::kDiffChanged, deleted_[i], added_[i]});
    for (std::size_t i = paired; i < deleted_.size(); ++i) {
      Add({qorm::util::kDiffDeleted, deleted_[i], PreviousRight()});
    }
    for (std::size_t i = paired; i < added_.size(); ++i) {
      Add({qorm::util::kDiffAdded, PreviousLeft(), added_[i]});
    }
    deleted_.clear();
    added_.clear();
  }

 private:
  // The row before may itself hold a repeated number, so a value carries through a whole stretch
  // of one-sided rows.
  int PreviousLeft() const { return out_.rows.empty() ? -1 : out_.rows.back().left_line; }
  int PreviousRight() const { return out_.rows.empty() ? -1 : out_.rows.back().right_line; }

  void Add(const DiffRow& row) {
    const int index = static_cast<int>(out_.rows.size());
    // On an added row left_line is only a repeat and may be -1, so it must neither index the text
    // nor overwrite that line's row; the right side of a deleted row is alike.
    const bool has_left = row.kind != qorm::util::kDiffAdded;
    const bool has_right = row.kind != qorm::util::kDiffDeleted;
    out_.left_texts.push_back(has_left ? left_[static_cast<std::size_t>(row.left_line)] : L"");
    out_.right_texts.push_back(has_right ? right_[static_cast<std::size_t>(row.right_line)] : L"");
    if (has_left) out_.left_line_rows[static_cast<std::size_t>(row.left_line)] = index;
    if (has_right) out_.right_line_rows[static_cast<std::size_t>(row.right_line)] = index;
    out_.rows.push_back(row);
  }

  const std::vector<std::wstring>& left_;
  const std::vector<std::wstring>& right_;
  qorm::util::DiffDetail& out_;
  std::vector<int> deleted_;
  std::vector<int> added_;
};

}  // namespace

void MakeDiffDetail(const std::vector<std::wstring>& left, const std::vector<std::wstring>& right,
                    qorm::util::DiffDetail& out) {
  std::unordered_map<std::wstring, int> ids;
  std::vector<int> a;
  std::vector<int> b;
  Intern(left, ids, a);
  Intern(right, ids, b);
  dtl::Diff<int, std::vector<int>> diff(a, b);
  diff.compose();

  Layout layout(left, right, out);
  int l = 0;
  int r = 0;
  // l and r are the next unread lines: a common element advances both, a one-sided element just
  // its own.
  for (const auto& [element, info] : diff.getSes().getSequence()) {
    if (info.type == dtl::SES_COMMON) {
      layout.Common(l++, r++);
    } else if (info.type == dtl::SES_DELETE) {
      layout.Deleted(l++);
    } else {
      layout.Added(r++);
    }
  }
  // Without this, a run at the very end, with no common line after it, would be lost.
  layout.Flush();
}

}  // namespace qorm::test
