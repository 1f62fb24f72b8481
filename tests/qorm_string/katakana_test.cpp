/*
 * The tests check the folding of half-width katakana to full width, first on sample texts and then
 * on the folding table itself. For the table, the sources go through Python's Unicode
 * normalisation in a child process, and its output is compared with the replacements. One more
 * test covers the conversion of a sign that CP932 lacks.
 */
#include "libQorm/string/katakana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::string::ToFullWidthKatakana;

struct FoldCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* expected;
};

// A kana and a following voiced mark become one character where the table has the pair. Otherwise
// the kana is folded alone and the mark stays half-width, as it does when it stands by itself.
const FoldCase kFold[] = {
    {"voiced_marks_compose", L"ﾃﾞｰﾀﾍﾞｰｽ", L"データベース"},
    {"semi_voiced_mark", L"ﾊﾟﾚｯﾄ", L"パレット"},
    {"vu_and_small_i", L"ｳﾞｨ", L"ヴィ"},
    {"lone_voiced_mark_stays", L"ﾞ", L"ﾞ"},
    {"wa_has_no_voiced_form", L"ﾜﾞ", L"ワﾞ"},
    {"ascii_not_widened", L"ABC ｱｲｳ 123", L"ABC アイウ 123"},
    {"full_width_stays", L"ロボット ＡＢＣ", L"ロボット ＡＢＣ"},
    {"punctuation", L"｢ｶﾞ｣､｡･ｰ", L"「ガ」、。・ー"},
    {"empty", L"", L""},
};

class KatakanaFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(KatakanaFold, Folds) {
  EXPECT_EQ(ToFullWidthKatakana(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Katakana, KatakanaFold, ::testing::ValuesIn(kFold), CaseName<FoldCase>);

// Every replacement is the compatibility normal form (NFKC) of its source, as Python's
// unicodedata computes it; and the single sources are exactly U+FF61 to U+FF9D.
TEST(KatakanaTable, EveryPairIsItsNfkcForm) {
  const auto table = qorm::string::KatakanaFoldingTable();
  // The 87 entries are 26 sources of two characters followed by 61 single ones, the number of
  // characters from U+FF61 to U+FF9D.
  ASSERT_EQ(table.size(), 87u);
  qorm::test::TempDir temp;
  std::string sources;
  std::wstring expected;
  for (const auto& pair : table) {
    // A line for each entry keeps both texts aligned, since normalisation leaves line feeds alone.
    sources += qorm::string::WideToUtf8(pair.source) + "\n";
    expected += std::wstring(pair.replacement) + L"\n";
  }
  const auto input = temp.Write("sources.txt", sources);
  const std::string command =
      "/usr/bin/python3 -c \"import sys, unicodedata; "
      "sys.stdout.write(unicodedata.normalize('NFKC', open(sys.argv[1], "
      "encoding='utf-8').read()))\" " +
      input.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // A zero status shows that Python ran through; without this check a failed start would look like
  // a wrong table.
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(qorm::string::Utf8ToWide(output), expected);

  std::wstring singles;
  // The first 26 entries are skipped because their sources have two characters. Sorting makes the
  // comparison independent of table order and also exposes duplicates and gaps.
  for (const auto& pair : table.subspan(26)) singles += pair.source;
  std::sort(singles.begin(), singles.end());
  std::wstring range;
  for (wchar_t c = 0xFF61; c <= 0xFF9D; ++c) range += c;
  EXPECT_EQ(singles, range);
}

TEST(AnsiText, EraSignBecomesABlank) {
  // The first two characters have CP932 codes; the era sign U+32FF has none and turns into the
  // blank at the end.
  EXPECT_EQ(qorm::string::ToAnsiText(L"令和㋿"), "\x97\xdf\x98\x61 ");
}

}  // namespace
