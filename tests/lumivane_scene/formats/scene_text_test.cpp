/*
 * Checks how text is cut into lines and how numbers are written, each against an independent
 * reference. The line tests feed the same bytes to LineReader as a view, a stream and a file, and
 * drain it to compare the wide lines with a table or a generated list. One of them exceeds the
 * read block to show that lines survive block boundaries. The number tests compare AppendFixed
 * with the C library's "%f" on chosen edge values and on a large seeded sample. The expected
 * Japanese text in the ANSI rows relies on code page 932.
 */
#include "Lumivane/scene/formats/scene_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libQorm/string/code_page.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::scene_text::LineEncoding;
using lumivane::scene_text::LineReader;

// Drains the reader until Next returns false, so a second call on the same reader finds nothing
// more. Next fills the same `line` each time, hence the copy into the list.
std::vector<std::wstring> AllLines(LineReader& reader) {
  std::vector<std::wstring> lines;
  std::wstring line;
  while (reader.Next(line)) lines.push_back(line);
  return lines;
}

// --- Lines from bytes, streams and files alike -------------------------------------------

struct LinesCase {
  const char* name;
  // A std::string because the UTF-16 rows contain zero bytes. Those rows pass an explicit length:
  // two mark bytes plus four two-byte units make 10, and without it the text would stop at the
  // first zero.
  std::string bytes;
  LineEncoding encoding;
  // An empty list means that the reader reports no text at all, which differs from a list with one
  // empty line.
  std::vector<std::wstring> lines;
};

// A line end separates lines, so "a\r\nb\r\n" gives three, the last one empty. A CR without LF
// stays in its line. In the CP932 rows the second byte of ボ is 0x7B, the code of an opening brace,
// so decoding has to come before any search for braces.
const LinesCase kLines[] = {
    {"empty_text_is_one_empty_line", "", LineEncoding::kAnsi, {L""}},
    {"final_line_end_gives_an_empty_line", "a\r\nb\r\n", LineEncoding::kAnsi, {L"a", L"b", L""}},
    {"lone_cr_stays", "a\rb\nc\r", LineEncoding::kAnsi, {L"a\rb", L"c\r"}},
    {"cp932_with_brace_byte", "\x83\x7B{\r\nx", LineEncoding::kAnsi, {L"ボ{", L"x"}},
    {"utf8_mark_decides_over_ansi",
     "\xEF\xBB\xBF\xE3\x83\x9C\nx",
     LineEncoding::kAnsi,
     {L"ボ", L"x"}},
    {"utf16le_mark_decides_over_ansi",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0b\0",
                 10),
     LineEncoding::kAnsi,
     {L"a", L"b"}},
    {"detect_utf8_without_mark", "\xE3\x83\x9C\r\n", LineEncoding::kDetect, {L"ボ", L""}},
    {"detect_cp932", "\x83\x7B\r\n", LineEncoding::kDetect, {L"ボ", L""}},
    {"detect_utf16le_by_line_ends",
     std::string("a\0\r\0\n\0b\0", 8),
     LineEncoding::kDetect,
     {L"a", L"b"}},
    {"detect_utf16be_gives_no_line", std::string("\xFE\xFF\0a", 4), LineEncoding::kDetect, {}},
};

class LineReaderSources : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineReaderSources, SameLinesFromEverySource) {
  const auto& c = GetParam();
  LineReader fromBytes(std::string_view(c.bytes), c.encoding);
  // HasText is asked before any line is taken. Empty bytes still count as text, since they give
  // one empty line; only the UTF-16BE row expects false.
  EXPECT_EQ(fromBytes.HasText(), !c.lines.empty());
  EXPECT_EQ(AllLines(fromBytes), c.lines);
  std::istringstream in(c.bytes);
  LineReader fromStream(in, c.encoding);
  EXPECT_EQ(AllLines(fromStream), c.lines);
  qorm::test::TempDir dir;
  LineReader fromFile(dir.Write("t.txt", c.bytes), c.encoding);
  EXPECT_EQ(fromFile.HasText(), !c.lines.empty());
  EXPECT_EQ(AllLines(fromFile), c.lines);
}

INSTANTIATE_TEST_SUITE_P(SceneText, LineReaderSources, ::testing::ValuesIn(kLines),
                         CaseName<LinesCase>);

TEST(LineReader, LinesAcrossReadBlocksComeWhole) {
  // Lines of growing length, one of them longer than a read block, with Japanese text
  // falling across the block boundaries.
  std::string bytes;
  std::vector<std::wstring> expected;
  for (int i = 0; bytes.size() < (5u << 20); ++i) {
    const std::size_t length = i == 7 ? (3u << 20) : static_cast<std::size_t>(i % 997);
    std::wstring line(length, L'x');
    // Two bytes in code page 932, so a block boundary can fall inside the character.
    line += L"ボ";
    expected.push_back(line);
    bytes += qorm::string::WideToAnsi(line) + "\r\n";
  }
  // The text ends with a line end, which yields one more, empty line.
  expected.push_back(L"");
  std::istringstream in(bytes);
  LineReader reader(in, LineEncoding::kAnsi);
  // Nothing may count as consumed before the first Next, even if the reader has already looked at
  // the stream.
  EXPECT_EQ(reader.BytesLeft(), bytes.size());
  EXPECT_EQ(AllLines(reader), expected);
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(LineReader, MissingFileOrFolderHasNoText) {
  qorm::test::TempDir dir;
  // Both encodings are tried, as detection has to cope with having no bytes to look at.
  for (LineEncoding encoding : {LineEncoding::kAnsi, LineEncoding::kDetect}) {
    LineReader missing(dir / "missing.txt", encoding);
    EXPECT_FALSE(missing.HasText());
    std::wstring line;
    EXPECT_FALSE(missing.Next(line));
    LineReader folder(dir.path(), encoding);
    EXPECT_FALSE(folder.HasText());
  }
}

// --- "%f" numbers ------------------------------------------------------------------------

std::string Printf(double value) {
  // Large enough for any double: the greatest has 309 digits before the point, and sign, point and
  // six decimals bring it to 317.
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%f", value);
  return buffer;
}

// AppendFixed adds to the string it is given, so each value starts with an empty one.
std::string Fixed(double value) {
  std::string out;
  lumivane::scene_text::AppendFixed(out, value);
  return out;
}

TEST(AppendFixed, SameTextAsPrintf) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kTiny = std::numeric_limits<double>::min();
  // clang-format off
  const double special[] = {0.0, -0.0, -1e-9, 5e-7, 4.9999999e-7, 5.0000001e-7, 1.5e-6, 2.5e-6,
                            1.0000005, -2.0000015, 123.4567895, 0.125, 1e12 + 0.5e-6,
                            9.999999e12, 1e13, -1e13, 1e300, kTiny, kInf, -kInf};
  // clang-format on
  for (double v : special) EXPECT_EQ(Fixed(v), Printf(v)) << v;
  // A fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-9, 14);
  for (int i = 0; i < 200000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(Fixed(v), Printf(v)) << v;
    // Values on the last decimal's half, where rounding is decided.
    const double tie = (std::floor(v * 1e6) + 0.5) / 1e6;
    // For v = 1.2345678 the floor is 1234567 and the tie 1.2345675. Such a decimal is seldom exact
    // in binary, so the side on which the stored double lies decides the rounding, and scaling by
    // 1e6 first could lose it.
    ASSERT_EQ(Fixed(tie), Printf(tie)) << tie;
  }
}

}  // namespace
