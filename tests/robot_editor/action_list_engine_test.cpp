#include "TorvekRobotEditor/core/action_list_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list_gap_text.h"
#include "tests/support/case_table.h"

using namespace robot_editor;

namespace {

constexpr RunStyle R = RunStyle::kRed;
constexpr RunStyle B = RunStyle::kBlue;
constexpr RunStyle G = RunStyle::kGreen;

ActionRow Row(const wchar_t* find, int condition, std::vector<ReplaceAction> actions,
              int regex = 0, int matchCase = 0, int wholeWord = 0) {
  ActionRow row;
  row.findText = find;
  row.condition = condition;
  row.actions = std::move(actions);
  row.regex = regex;
  row.matchCase = matchCase;
  row.wholeWord = wholeWord;
  return row;
}

struct EngineCase {
  const char* name;
  const wchar_t* input;
  std::vector<ActionRow> rows;
  const wchar_t* after;
  int changes;
  int otherChanges;
  bool error;
  std::vector<StyleRun> afterRuns;
  std::vector<StyleRun> beforeRuns;
};

const EngineCase kEngine[] = {
    // Conditions 0 to 4 on three matches.
    {"all", L"ab x ab x ab", {Row(L"ab", 0, {{1, L"Z"}})}, L"Z x Z x Z", 3, 0, false,
     {{0, 1, R}, {4, 1, R}, {8, 1, R}}, {{0, 2, R}, {5, 2, R}, {10, 2, R}}},
    {"first", L"ab x ab x ab", {Row(L"ab", 1, {{1, L"Z"}})}, L"Z x ab x ab", 1, 0, false,
     {{0, 1, R}}, {{0, 2, R}}},
    {"last", L"ab x ab x ab", {Row(L"ab", 2, {{1, L"Z"}})}, L"ab x ab x Z", 1, 0, false,
     {{10, 1, R}}, {{10, 2, R}}},
    {"all_but_first", L"ab x ab x ab", {Row(L"ab", 3, {{1, L"Z"}})}, L"ab x Z x Z", 2, 0,
     false, {{5, 1, R}, {9, 1, R}}, {{5, 2, R}, {10, 2, R}}},
    {"all_but_last", L"ab x ab x ab", {Row(L"ab", 4, {{1, L"Z"}})}, L"Z x Z x ab", 2, 0,
     false, {{0, 1, R}, {4, 1, R}}, {{0, 2, R}, {5, 2, R}}},
    // The last match is numbered by the text before: a match an earlier row added is left.
    {"last_leaves_added_match", L"ab ab ab x",
     {Row(L"x", 0, {{1, L"ab"}}), Row(L"ab", 2, {{1, L"Z"}})}, L"ab ab Z ab", 2, 0, false,
     {{6, 1, R}, {8, 2, R}}, {{6, 2, R}, {9, 1, R}}},
    // Adjacent matches: marking sees the first, a replace handles both; condition 3 passes
    // over the first and resumes past the second.
    {"adjacent_replace_both", L"abab", {Row(L"ab", 0, {{1, L"X"}})}, L"XX", 2, 0, false,
     {{0, 2, R}}, {{0, 2, R}}},
    {"adjacent_all_but_first", L"abab", {Row(L"ab", 3, {{1, L"X"}})}, L"abab", 0, 0, false, {},
     {}},
    // Kind 2 goes on right after the match: the second "ab" of the line is found.
    {"insert_line_start_twice", L"ab ab", {Row(L"ab", 0, {{2, L"X"}})}, L"XXab ab", 0, 2,
     false, {{0, 2, R}}, {{0, 2, R}, {3, 2, R}}},
    {"kind6_indented_middle", L"top\n   J P[1] 100%\nend", {Row(L"P[1]", 0, {{6, L"N"}})},
     L"N\ntop\n   J P[1] 100%\nend", 0, 1, false, {{0, 1, B}}, {}},
    // Kind 5 finds a match at column 0 of the line after the new one.
    {"kind5_consecutive_lines", L"A\nA\nA", {Row(L"A", 0, {{5, L"x"}})},
     L"A\nx\nA\nx\nA\nx", 0, 3, false, {{2, 1, B}, {6, 1, B}, {10, 1, B}}, {}},
    // A run of deleted lines ends without a false warning.
    {"kind8_every_line", L"A\nA\nA", {Row(L"A", 0, {{8, L""}})}, L"", 0, 3, false, {}, {}},
    {"kind8_run_after_other_line", L"x\nA\nA\nA", {Row(L"A", 0, {{8, L""}})}, L"x", 0, 3,
     false, {}, {}},
    {"kind8_only_line", L"A", {Row(L"A", 0, {{8, L""}})}, L"", 0, 1, false, {}, {}},
    {"kind5_then_8_no_progress", L"A", {Row(L"A", 0, {{5, L"A"}, {8, L""}})}, L"A", 0, 2,
     true, {{0, 1, B}}, {}},
    // Kind 9 keeps the next start on the text that stays.
    {"kind9_long_line_before", L"LONGLINE\nA\nB\nA", {Row(L"A", 0, {{9, L""}})}, L"A\nA", 0, 2,
     false, {}, {}},
    // Text inserted below by the row itself is not searched again.
    {"kind5_then_replace_ends", L"A", {Row(L"A", 0, {{5, L"A"}, {1, L"B"}})}, L"B\nA", 1, 1,
     false, {{0, 1, R}, {2, 1, B}}, {{0, 1, R}}},
    {"kind3_then_replace_ends", L"A", {Row(L"A", 0, {{3, L"A"}, {1, L"B"}})}, L"BA", 1, 1,
     false, {{0, 2, R}}, {{0, 1, R}}},
    // The same for kind 7, and for the empty new lines a pattern matching nothing sees.
    {"kind7_own_find_text_ends", L"A\nB\nC", {Row(L"A", 0, {{7, L"A"}})}, L"A\nB\nA\nC", 0, 1,
     false, {{4, 1, B}}, {}},
    {"kind7_empty_match_ends", L"a\nb\nc", {Row(L"x*", 0, {{7, L""}}, 1)},
     L"a\nb\n\n\n\n\nc", 0, 4, false, {}, {}},
    {"regex_group_replace", L"P[12] P[3]", {Row(L"P\\[(\\d+)\\]", 0, {{1, L"Q$1"}}, 1)},
     L"Q12 Q3", 2, 0, false, {{0, 3, R}, {4, 2, R}}, {{0, 5, R}, {6, 4, R}}},
    {"regex_caret_not_at_start_column", L"aaa", {Row(L"^a", 0, {{1, L"b"}}, 1)}, L"baa", 1, 0,
     false, {{0, 1, R}}, {{0, 1, R}}},
    // An empty match replaced by nothing cannot move on: the row stops, the next runs.
    {"empty_match_stops_row", L"abc",
     {Row(L"x*", 0, {{1, L""}}, 1), Row(L"b", 0, {{1, L"B"}})}, L"aBc", 2, 0, true,
     {{1, 1, R}}, {{1, 1, R}}},
    // An empty match is not taken again where the previous replacement ended.
    {"empty_match_replaced_ends", L"a", {Row(L"x*", 0, {{1, L"y"}}, 1)}, L"ya", 1, 0, false,
     {{0, 1, R}}, {}},
    // Found by fuzzing: an empty match at a line end, text inserted there and a replacement
    // before it once grew the line without end.
    {"empty_match_before_inserted_text_ends", L"A\nB",
     {Row(L"x*", 0, {{3, L"A"}, {1, L"AA"}}, 1)}, L"AAAAAAA\nAABA", 3, 3, false,
     {{0, 2, R}, {3, 4, R}, {8, 2, R}, {11, 1, R}}, {}},
    {"line_ends_replaced_once", L"a\nb", {Row(L"$", 0, {{1, L";"}}, 1)}, L"a;\nb;", 2, 0, false,
     {{1, 1, R}, {4, 1, R}}, {}},
    {"bad_pattern_changes_nothing", L"a([b", {Row(L"([", 0, {{1, L"Z"}}, 1)}, L"a([b", 0, 0,
     false, {}, {}},
    {"whole_word", L"ab abc ab_ xab あab ab", {Row(L"ab", 0, {{1, L"Z"}}, 0, 0, 1)},
     L"Z abc ab_ xab あab Z", 2, 0, false, {{0, 1, R}, {18, 1, R}}, {{0, 2, R}, {19, 2, R}}},
    {"case_folded", L"ÄB äb", {Row(L"äb", 0, {{1, L"Z"}})}, L"Z Z", 2, 0, false,
     {{0, 1, R}, {2, 1, R}}, {{0, 2, R}, {3, 2, R}}},
    {"match_case", L"AB ab", {Row(L"ab", 0, {{1, L"Z"}}, 0, 1)}, L"AB Z", 1, 0, false,
     {{3, 1, R}}, {{3, 2, R}}},
    {"plain_never_across_lines", L"a\nb", {Row(L"a\nb", 0, {{1, L"Z"}})}, L"a\nb", 0, 0, false,
     {}, {}},
    // Rows read from a file are not checked: unknown values do nothing.
    {"unknown_condition", L"ab", {Row(L"ab", 7, {{1, L"Z"}})}, L"ab", 0, 0, false, {}, {}},
    {"unknown_kind_not_counted", L"ab", {Row(L"ab", 0, {{11, L"Z"}, {0, L""}, {3, L"!"}})},
     L"ab!", 0, 1, false, {{2, 1, R}}, {{0, 2, R}}},
    {"empty_find_text", L"ab", {Row(L"", 0, {{1, L"Z"}})}, L"ab", 0, 0, false, {}, {}},
};

class Engine : public ::testing::TestWithParam<EngineCase> {};

TEST_P(Engine, TextCountersAndRuns) {
  const EngineCase& c = GetParam();
  const ActionListResult r = ApplyActionList(c.input, c.rows, false);
  EXPECT_EQ(r.text, c.after);
  EXPECT_EQ(r.changes, c.changes);
  EXPECT_EQ(r.otherChanges, c.otherChanges);
  EXPECT_EQ(r.regexError, c.error);
  EXPECT_EQ(r.errorFindText.empty(), !c.error);
  EXPECT_EQ(r.afterRuns, c.afterRuns);
  EXPECT_EQ(r.beforeRuns, c.beforeRuns);
  EXPECT_FALSE(r.japanese);
  // Without runs the same text and counters.
  const ActionListResult unseen = ApplyActionList(c.input, c.rows, false, false);
  EXPECT_EQ(unseen.text, r.text);
  EXPECT_EQ(unseen.changes + unseen.otherChanges, r.changes + r.otherChanges);
  EXPECT_EQ(unseen.regexError, r.regexError);
  EXPECT_TRUE(unseen.beforeRuns.empty() && unseen.afterRuns.empty());
}

INSTANTIATE_TEST_SUITE_P(ActionList, Engine, ::testing::ValuesIn(kEngine), CaseName<EngineCase>);

// Every kind on the first, a middle and the last line of "a1\nb1\nc1".
struct KindCase {
  int kind;
  const wchar_t* first;
  const wchar_t* middle;
  const wchar_t* last;
};

const KindCase kKinds[] = {
    {1, L"N\nb1\nc1", L"a1\nN\nc1", L"a1\nb1\nN"},
    {2, L"Na1\nb1\nc1", L"a1\nNb1\nc1", L"a1\nb1\nNc1"},
    {3, L"a1N\nb1\nc1", L"a1\nb1N\nc1", L"a1\nb1\nc1N"},
    {4, L"N\na1\nb1\nc1", L"a1\nN\nb1\nc1", L"a1\nb1\nN\nc1"},
    {5, L"a1\nN\nb1\nc1", L"a1\nb1\nN\nc1", L"a1\nb1\nc1\nN"},
    {6, L"a1\nb1\nc1", L"N\na1\nb1\nc1", L"a1\nN\nb1\nc1"},
    // From the last line but one the new line goes after the last line.
    {7, L"a1\nb1\nN\nc1", L"a1\nb1\nc1\nN", L"a1\nb1\nc1"},
    {8, L"b1\nc1", L"a1\nc1", L"a1\nb1"},
    {9, L"a1\nb1\nc1", L"b1\nc1", L"a1\nc1"},
    {10, L"a1\nc1", L"a1\nb1", L"a1\nb1\nc1"},
};

TEST(ActionListKinds, EveryKindOnFirstMiddleAndLastLine) {
  const std::wstring input = L"a1\nb1\nc1";
  for (const KindCase& k : kKinds) {
    const std::pair<const wchar_t*, const wchar_t*> lines[] = {
        {L"a1", k.first}, {L"b1", k.middle}, {L"c1", k.last}};
    for (const auto& [find, expected] : lines) {
      SCOPED_TRACE(testing::Message() << "kind " << k.kind << " on line " << static_cast<char>(find[0]));
      const ActionListResult r = ApplyActionList(input, {Row(find, 0, {{k.kind, L"N"}})}, false);
      EXPECT_EQ(r.text, expected);
      const bool changed = r.text != input;
      EXPECT_EQ(r.changes + r.otherChanges, changed ? 1 : 0);
      EXPECT_EQ(r.changes, k.kind == 1 ? 1 : 0);
      EXPECT_FALSE(r.regexError);
      // The inserted "N" carries the kind's colour.
      if (k.kind <= 7 && changed) {
        ASSERT_EQ(r.afterRuns.size(), 1u);
        EXPECT_EQ(r.afterRuns[0].length, 1);
        EXPECT_EQ(r.text[static_cast<std::size_t>(r.afterRuns[0].start)], L'N');
        EXPECT_EQ(r.afterRuns[0].style, k.kind <= 3 ? R : B);
      } else {
        EXPECT_TRUE(r.afterRuns.empty());
      }
      const long at = static_cast<long>(input.find(find));
      const std::vector<StyleRun> marked = {{at, 2, R}};
      EXPECT_EQ(r.beforeRuns, k.kind <= 3 ? marked : std::vector<StyleRun>{});
    }
  }
}

TEST(ActionListJapanese, LeftJapaneseIsMarkedGreenAndFlagged) {
  const ActionListResult r = ApplyActionList(L"abc 日本語 カナ ｶﾅ", {}, true);
  EXPECT_TRUE(r.japanese);
  EXPECT_EQ(r.afterRuns, (std::vector<StyleRun>{{4, 3, G}, {8, 2, G}, {11, 2, G}}));
  EXPECT_FALSE(ApplyActionList(L"abc 日本語", {Row(L"日本語", 0, {{1, L"JP"}})}, true).japanese);
  EXPECT_FALSE(ApplyActionList(L"日本語", {}, false).japanese);
}

TEST(ActionListLabels, CountersGiveThePreviewTexts) {
  ActionListResult r;
  EXPECT_EQ(ChangesLabel(r), L"変更はありません");
  EXPECT_EQ(OtherChangesLabel(r), L"");
  r.otherChanges = 2;
  EXPECT_EQ(ChangesLabel(r), L"");
  EXPECT_EQ(OtherChangesLabel(r), L"2箇所のその他の変更があります");
  r.changes = 3;
  EXPECT_EQ(ChangesLabel(r), L"3箇所の変更があります");
  EXPECT_EQ(RunStyleColor(R), 0x0000FFu);
  EXPECT_EQ(RunStyleColor(G), 0x00E400u);
}

// The gap buffer against plain string edits, with random edits near a moving position.
TEST(ActionListGapText, MatchesStringEdits) {
  std::mt19937 random(51);
  std::wstring model = L"first\nsecond line\n\nfourth";
  std::vector<std::uint8_t> styles(model.size(), 0);
  GapText text(model);
  const wchar_t pieces[][8] = {L"x", L"\n", L"ab\ncd", L"", L"long\n\n"};
  for (int step = 0; step < 4000; ++step) {
    const long size = static_cast<long>(model.size());
    const long pos = size == 0 ? 0 : static_cast<long>(random() % static_cast<unsigned>(size + 1));
    switch (random() % 4) {
      case 0: {
        const std::wstring piece = pieces[random() % 5];
        const auto style = static_cast<std::uint8_t>(random() % 4);
        text.Insert(pos, piece, style);
        model.insert(static_cast<std::size_t>(pos), piece);
        styles.insert(styles.begin() + pos, piece.size(), style);
        break;
      }
      case 1: {
        const long count = std::min<long>(size - pos, static_cast<long>(random() % 6));
        text.Erase(pos, count);
        model.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(count));
        styles.erase(styles.begin() + pos, styles.begin() + pos + count);
        break;
      }
      case 2: {
        const wchar_t* tail = text.Tail(pos);
        ASSERT_EQ(std::wstring(tail, static_cast<std::size_t>(size - pos)), model.substr(static_cast<std::size_t>(pos)));
        EXPECT_EQ(text.TailNewlines(), std::count(model.begin() + pos, model.end(), L'\n'));
        break;
      }
      default: {
        const long count = std::min<long>(size - pos, 3);
        text.SetStyle(pos, count, 0x80, 0x03);
        for (long i = pos; i < pos + count; ++i) styles[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((styles[static_cast<std::size_t>(i)] & ~0x03) | 0x80);
        break;
      }
    }
    ASSERT_EQ(text.Size(), static_cast<long>(model.size()));
    if (step % 97 == 0 && !model.empty()) {
      const long p = pos < static_cast<long>(model.size()) ? pos : 0;
      const std::size_t nl = model.rfind(L'\n', p == 0 ? std::wstring::npos : static_cast<std::size_t>(p - 1));
      const long start = p == 0 ? 0 : (nl == std::wstring::npos ? 0 : static_cast<long>(nl) + 1);
      EXPECT_EQ(text.LineStart(p), p == 0 ? 0 : start);
      const std::size_t end = model.find(L'\n', static_cast<std::size_t>(p));
      EXPECT_EQ(text.LineEnd(p), end == std::wstring::npos ? static_cast<long>(model.size()) : static_cast<long>(end));
    }
  }
  EXPECT_EQ(text.Text(), model);
  EXPECT_EQ(text.Styles(), styles);
  text.ClearStyleBits(0x80);
  for (auto& s : styles) s &= 0x7F;
  EXPECT_EQ(text.Styles(), styles);
}

// Find (whichever character it looks for first) and Span see one text wherever the gap lies,
// a needle across the gap included; a buffer given a shorter text keeps nothing of the longer
// one before it.
TEST(ActionListGapText, FindAndSpanWhereverTheGapIs) {
  const std::wstring model = L"ab\nabc abcab\nxabca";
  const long size = static_cast<long>(model.size());
  for (bool styles : {true, false}) {
    GapText text;
    text.Assign(std::wstring(300, L'z') + L"abc\n", styles);
    text.Assign(model, styles);
    for (long gap = 0; gap <= size; ++gap) {
      for (const std::wstring needle : {L"a", L"abc", L"ca", L"\nx", L"abca", L"zz"}) {
        for (std::size_t anchor = 0; anchor < needle.size(); ++anchor) {
          for (long from = 0; from <= size; ++from) {
            text.Tail(gap);
            const std::size_t at = model.find(needle, static_cast<std::size_t>(from));
            EXPECT_EQ(text.Find(needle, from, anchor),
                      at == std::wstring::npos ? -1 : static_cast<long>(at))
                << "gap " << gap << " from " << from << " anchor " << anchor;
          }
        }
      }
      for (long pos = 0; pos <= size; ++pos) {
        for (long count = 0; pos + count <= size && count < 6; ++count) {
          text.Tail(gap);
          EXPECT_EQ(std::wstring(text.Span(pos, count), static_cast<std::size_t>(count)),
                    model.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)));
        }
      }
    }
    EXPECT_EQ(text.View(), model);
    EXPECT_EQ(text.Styles(), std::vector<std::uint8_t>(model.size(), 0));
    // The counts follow the text's edits; "z" of the text before is gone.
    EXPECT_EQ(text.CountLike(L'z'), 0u);
    EXPECT_EQ(text.CountLike(L'a'), 6u);
    text.Insert(3, L"zza", 0);
    text.Erase(0, 2);
    EXPECT_EQ(text.CountLike(L'z'), 2u);
    EXPECT_EQ(text.CountLike(L'a'), 6u);
    EXPECT_EQ(text.CountLike(L'b'), 4u);
  }
}

// A case-matched pattern of plain characters and escaped punctuation is found as plain text,
// and its plain formats (also those of such a pattern between word boundaries) are put in as
// they are: the same result as the expression engine's, which the pattern inside a group gets.
TEST(ActionListPlainPattern, GivesTheExpressionEnginesResult) {
  const std::wstring text = L"a.b axb a[b] $x A.B\na\\b a.b.b\n\na.ba.b ab_ab ab .a b.a xab ｱab";
  for (const wchar_t* pattern :
       {L"a\\.b", L"a\\[", L"\\$x", L"a\\\\b", L"b", L"a.b", L"\\bb", L"\\bab\\b", L"\\bab",
        L"ab\\b", L"\\b\\.a", L"a\\.\\b", L"a\\\\\\b", L"\\b\\b"}) {
    for (const wchar_t* format : {L"Z", L"", L"<$&>", L"\\n", L"$$"}) {
      for (int condition = 0; condition < kConditionCount; ++condition) {
        const ActionRow plain = Row(pattern, condition, {{1, format}}, 1, 1);
        const ActionRow grouped =
            Row((L"(?:" + std::wstring(pattern) + L")").c_str(), condition, {{1, format}}, 1, 1);
        const ActionListResult fast = ApplyActionList(text, {plain}, false);
        const ActionListResult slow = ApplyActionList(text, {grouped}, false);
        EXPECT_EQ(fast.text, slow.text);
        EXPECT_EQ(fast.changes, slow.changes);
        EXPECT_EQ(fast.afterRuns, slow.afterRuns);
        EXPECT_EQ(fast.beforeRuns, slow.beforeRuns);
      }
    }
  }
}

// A row finds text that an earlier row put in, also where its characters were not in the
// text before, and what an earlier row left of a character it took out.
TEST(ActionListPlainPattern, FindsWhatEarlierRowsLeft) {
  const ActionListResult r =
      ApplyActionList(L"abX a b",
                      {Row(L"ab", 0, {{1, L"Qd"}}, 1, 1), Row(L"dX", 0, {{1, L"Z"}}, 1, 1),
                       Row(L"a b", 0, {{1, L"Y"}}, 1, 1), Row(L"X", 0, {{1, L"V"}}, 1, 1)},
                      false);
  EXPECT_EQ(r.text, L"QZ Y");
  EXPECT_EQ(r.changes, 3);
}

// One runner over many texts, each after a longer one: every text gets the result it gets
// alone, with nothing of the text before showing through the kept buffer.
TEST(ActionListRunner, EachTextAfterALongerOneGetsItsOwnResult) {
  std::wstring longer;
  for (int i = 0; i < 500; ++i) longer += L"ab x ab\nline ab1 b1\n";
  ActionListRunner runner;
  for (const EngineCase& c : kEngine) {
    runner.Run(longer, c.rows, true);
    const ActionListResult r = runner.Run(c.input, c.rows, true);
    EXPECT_EQ(runner.Text(), c.after) << c.name;
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.changes, c.changes) << c.name;
    EXPECT_EQ(r.otherChanges, c.otherChanges) << c.name;
    EXPECT_EQ(r.regexError, c.error) << c.name;
    EXPECT_EQ(r.japanese, ApplyActionList(c.input, c.rows, true).japanese) << c.name;
  }
  runner.Run(longer, {}, true);
  EXPECT_TRUE(runner.Run(L"x ｶﾅ", {}, true).japanese);
  EXPECT_EQ(runner.Text(), L"x ｶﾅ");
}

}  // namespace
