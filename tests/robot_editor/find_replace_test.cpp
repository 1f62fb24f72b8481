/*
 * Drives ReplaceAll and ReplaceSelection over a plain in-memory text and compares the text left,
 * the number returned and, for ReplaceAll, the count of edits with tables of cases. StringText
 * plays both roles the code needs: it answers searches and takes edits as the ReplaceText, and
 * hands its lines to RegexFindInLines as the LineSource. Offsets are zero-based positions in the
 * whole text with a newline counted as one character, and ranges leave out their end.
 */
#include "TorvekRobotEditor/core/find_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "libQorm/string/line_search.h"
#include "libQorm/string/string_helpers.h"
#include "tests/robot_editor/replace_all_cases.h"
#include "tests/support/case_table.h"

using namespace robot_editor;

namespace {

// A plain text with the control's search rules: regex line by line, plain text with case
// and whole-word choices. Counts the undo steps.
class StringText : public ReplaceText, public qorm::string::LineSource {
 public:
  explicit StringText(std::wstring text) : text_(std::move(text)) {}

  // A start equal to the text's length is still searched, so an empty regex match at the very end
  // is not ruled out here; a start beyond it gives the empty match.
  TextMatch FindForward(long from, const FindOptions& options) override {
    if (from > static_cast<long>(text_.size())) return {};
    if (options.regex) {
      long lineStart = static_cast<long>(text_.rfind(L'\n', from == 0 ? 0 : from - 1));
      lineStart = (from == 0 || lineStart < 0) ? 0 : lineStart + 1;
      int line = static_cast<int>(std::count(text_.begin(), text_.begin() + from, L'\n'));
      qorm::string::LineSearchRange range{line, static_cast<int>(from - lineStart), -1, -1, true};
      auto m = qorm::string::RegexFindInLines(*this, options.findText, range, options.matchCase);
      if (!m.found()) return {};
      return {LineStart(m.line) + m.column, m.length};
    }
    std::wstring hay = options.matchCase ? text_ : qorm::string::ToLower(text_);
    std::wstring needle =
        options.matchCase ? options.findText : qorm::string::ToLower(options.findText);
    // Stepping by one after a refused hit lets overlapping ones be tried: whole word "ab" in "abab
    // ab" is refused at 0 and 2 and taken at 5.
    for (std::size_t at = hay.find(needle, static_cast<std::size_t>(from));
         at != std::wstring::npos; at = hay.find(needle, at + 1)) {
      if (!options.wholeWord || IsWholeWord(at, needle.size())) {
        return {static_cast<long>(at), static_cast<long>(needle.size())};
      }
    }
    return {};
  }
  std::wstring GetTextRange(long start, long end) override {
    return text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  }
  void ReplaceRange(long start, long end, std::wstring_view text) override {
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    ++undoSteps;
  }
  int LineCount() const override {
    return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), L'\n'));
  }
  std::wstring LineText(int line) const override {
    long start = LineStart(line);
    std::size_t end = text_.find(L'\n', static_cast<std::size_t>(start));
    return text_.substr(static_cast<std::size_t>(start),
                        end == std::wstring::npos ? end : end - static_cast<std::size_t>(start));
  }
  const std::wstring& text() const { return text_; }
  int undoSteps = 0;

 private:
  // Needs a line below LineCount(): past the last newline, npos + 1 would wrap to 0.
  long LineStart(int line) const {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = text_.find(L'\n', at) + 1;
    return static_cast<long>(at);
  }
  bool IsWholeWord(std::size_t at, std::size_t n) const {
    auto word = [](wchar_t c) { return std::iswalnum(c) || c == L'_'; };
    return (at == 0 || !word(text_[at - 1])) && (at + n >= text_.size() || !word(text_[at + n]));
  }
  std::wstring text_;
};

class ReplaceAllTable : public ::testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAllTable, TextAndCount) {
  const ReplaceAllCase& c = GetParam();
  StringText text(c.text);
  EXPECT_EQ(ReplaceAll(text, c.options), c.count);
  EXPECT_EQ(text.text(), c.expected);
  EXPECT_EQ(text.undoSteps, c.count);  // each replacement its own undo step
}

INSTANTIATE_TEST_SUITE_P(FindReplace, ReplaceAllTable, ::testing::ValuesIn(kReplaceAllCases),
                         CaseName<ReplaceAllCase>);

struct ReplaceSelectionCase {
  const char* name;
  const wchar_t* text;
  long selStart, selEnd;
  FindOptions options;
  const wchar_t* expected;
  long searchFrom;
};

// The returned start is the end of the new text or, when nothing was replaced, of the old
// selection: "d" put at 2 gives 3, a kept "ABC" gives 5. The lookahead case selects the "a" alone,
// so the "b" outside cannot satisfy it.
const ReplaceSelectionCase kReplaceSelection[] = {
    {"case_off_replaces", L"x ABC y", 2, 5, Plain(L"abc", L"d"), L"x d y", 3},
    {"case_on_keeps", L"x ABC y", 2, 5, Plain(L"abc", L"d", true), L"x ABC y", 5},
    {"selection_not_the_find_text", L"x ABD y", 2, 5, Plain(L"abc", L"d"), L"x ABD y", 5},
    {"regex_over_selection_alone", L"a1 a2 a3", 0, 5, Regex(L"a(\\d)", L"<$1>"),
     L"<1> <2> a3", 7},
    {"regex_lookahead_sees_nothing_beyond", L"ab", 0, 1, Regex(L"a(?=b)", L"X"), L"ab", 1},
    {"regex_bad_pattern_unchanged", L"abc", 0, 3, Regex(L"(", L"x"), L"abc", 3},
};

class ReplaceSelectionTable : public ::testing::TestWithParam<ReplaceSelectionCase> {};

TEST_P(ReplaceSelectionTable, TextAndNextSearchStart) {
  const ReplaceSelectionCase& c = GetParam();
  StringText text(c.text);
  EXPECT_EQ(ReplaceSelection(text, c.selStart, c.selEnd, c.options), c.searchFrom);
  EXPECT_EQ(text.text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FindReplace, ReplaceSelectionTable,
                         ::testing::ValuesIn(kReplaceSelection), CaseName<ReplaceSelectionCase>);

}  // namespace
