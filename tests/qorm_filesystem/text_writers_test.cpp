// The writers by encoding and the line reader with trimming per end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "libQorm/filesystem/text_file.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace qorm::filesystem;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

enum class Writer { kAnsi, kUtf8, kUtf8KeepMark, kUtf16, kLinesAnsi, kLinesUtf8, kLinesUtf16 };

// Both failure tests run through this list, and the compiler doesn't compare it with the enum: a
// new writer has to be added here by hand to be covered by them.
const Writer kAllWriters[] = {Writer::kAnsi,      Writer::kUtf8,      Writer::kUtf8KeepMark,
                              Writer::kUtf16,     Writer::kLinesAnsi, Writer::kLinesUtf8,
                              Writer::kLinesUtf16};

// Gives the different writers one signature. Only one of text and lines is used, depending on the
// writer, so a caller that loops over all of them has to fill both.
int Write(Writer writer, const std::wstring& text, const std::vector<std::wstring>& lines,
          const fs::path& file) {
  switch (writer) {
    case Writer::kAnsi:
      return WriteTextFileAnsi(text, file);
    case Writer::kUtf8:
      return WriteTextFileUtf8(text, file, false);
    case Writer::kUtf8KeepMark:
      return WriteTextFileUtf8(text, file, true);
    case Writer::kUtf16:
      return WriteTextFileUtf16(text, file);
    case Writer::kLinesAnsi:
      return WriteTextLinesAnsi(lines, file);
    case Writer::kLinesUtf8:
      return WriteTextLinesUtf8(lines, file);
    case Writer::kLinesUtf16:
      return WriteTextLinesUtf16(lines, file);
  }
  // Reached only by a value outside the enum. The tests expect 0 or 1, so -1 fails either way.
  return -1;
}

struct ByteCase {
  const char* name;
  Writer writer;
  const wchar_t* text;              // whole-text writers
  std::vector<std::wstring> lines;  // line writers
  // The exact content of the file, marks included. Where it holds zero bytes the literal needs the
  // s suffix, or it would end at the first one.
  std::string bytes;
};

using namespace std::string_literals;

// Carriage returns are dropped first and each LF then becomes CR LF, so "a\r\nb" is unchanged and
// "a\rb" shrinks to "ab". Without keeping the mark, the UTF-8 and UTF-16 writers store one only
// when nothing else is written, which is also so for a text of a single "\r"; the ANSI writer
// leaves an empty file instead. U+1F600 becomes the surrogates D83D and DE00, stored low byte
// first as 3D D8 00 DE.
const ByteCase kBytes[] = {
    {"utf8_abc_no_mark", Writer::kUtf8, L"abc", {}, "abc"},
    {"utf8_one_char_shorter_than_mark", Writer::kUtf8, L"a", {}, "a"},
    {"utf8_keep_mark",
     Writer::kUtf8KeepMark,
     L"abc",
     {},
     "\xEF\xBB\xBF"
     "abc"},
    {"utf16_abc_no_mark", Writer::kUtf16, L"abc", {}, "a\0b\0c\0"s},
    {"utf16_beyond_bmp_as_surrogates", Writer::kUtf16, L"\U0001F600", {}, "\x3D\xD8\x00\xDE"s},
    {"ansi_crlf", Writer::kAnsi, L"a\r\nb", {}, "a\r\nb"},
    {"utf8_crlf", Writer::kUtf8, L"a\r\nb", {}, "a\r\nb"},
    {"utf16_crlf", Writer::kUtf16, L"a\r\nb", {}, "a\0\r\0\n\0b\0"s},
    {"ansi_lf_becomes_crlf", Writer::kAnsi, L"a\nb\n", {}, "a\r\nb\r\n"},
    {"ansi_lone_cr_dropped", Writer::kAnsi, L"a\rb", {}, "ab"},
    {"utf8_lone_cr_dropped", Writer::kUtf8, L"a\rb", {}, "ab"},
    {"utf16_lone_cr_dropped", Writer::kUtf16, L"a\rb", {}, "a\0b\0"s},
    {"ansi_cp932", Writer::kAnsi, L"\u65E5\u672C\uFF81", {}, "\x93\xFA\x96\x7B\xC1"},
    {"ansi_unencodable_as_question_mark", Writer::kAnsi, L"a\U0001F600b", {}, "a?b"},
    {"utf8_japanese", Writer::kUtf8, L"\u65E5", {}, "\xE6\x97\xA5"},
    {"ansi_empty_text_empty_file", Writer::kAnsi, L"", {}, ""},
    {"utf8_empty_text_lone_mark", Writer::kUtf8, L"", {}, "\xEF\xBB\xBF"},
    {"utf8_only_cr_lone_mark", Writer::kUtf8, L"\r", {}, "\xEF\xBB\xBF"},
    {"utf8_keep_mark_empty_text", Writer::kUtf8KeepMark, L"", {}, "\xEF\xBB\xBF"},
    {"utf16_empty_text_lone_mark", Writer::kUtf16, L"", {}, "\xFF\xFE"},
    {"lines_ansi_each_ends_in_crlf", Writer::kLinesAnsi, L"", {L"a", L"b"}, "a\r\nb\r\n"},
    {"lines_utf8_each_ends_in_crlf", Writer::kLinesUtf8, L"", {L"a", L"b"}, "a\r\nb\r\n"},
    {"lines_utf16_each_ends_in_crlf",
     Writer::kLinesUtf16,
     L"",
     {L"a", L"b"},
     "a\0\r\0\n\0b\0\r\0\n\0"s},
    {"lines_cr_inside_dropped", Writer::kLinesUtf8, L"", {L"a\r", L"\rb"}, "a\r\nb\r\n"},
    {"lines_one_empty_line", Writer::kLinesUtf8, L"", {L""}, "\r\n"},
    {"lines_ansi_none_empty_file", Writer::kLinesAnsi, L"", {}, ""},
    {"lines_utf8_none_lone_mark", Writer::kLinesUtf8, L"", {}, "\xEF\xBB\xBF"},
    {"lines_utf16_none_lone_mark", Writer::kLinesUtf16, L"", {}, "\xFF\xFE"},
};

class WriterBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(WriterBytes, FileHoldsExactlyTheBytes) {
  const ByteCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir / "out.txt";
  // Written over an older, longer file: nothing of it may remain.
  dir.Write("out.txt", std::string(100, 'z'));
  // An assertion, because after a failed write the bytes compared next would be the old filler.
  ASSERT_EQ(Write(c.writer, c.text, c.lines, file), 0);
  EXPECT_EQ(ReadBytes(file), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(TextWriters, WriterBytes, ::testing::ValuesIn(kBytes), CaseName<ByteCase>);

TEST(TextWriters, MissingFolderGivesOneFromEveryWriter) {
  TempDir dir;
  for (Writer w : kAllWriters) {
    // The cast is there for the message, since a scoped enum has no conversion to a number of its
    // own.
    EXPECT_EQ(Write(w, L"abc", {L"abc"}, dir / "missing" / "out.txt"), 1) << static_cast<int>(w);
  }
  // The writers may not create the folder on the way to failing.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(TextWriters, WriteThatFailsMidwayKeepsTheOldBytes) {
  TempDir dir;
  const fs::path file = dir.Write("keep.txt", "precious");
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  // With the signal ignored, a write past the limit fails with an error instead of ending the test
  // program.
  sigaction(SIGXFSZ, &ignore, &old);
  struct rlimit small = saved;
  small.rlim_cur = 64;  // writes past 64 bytes fail with EFBIG
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<int> results;
  // Even in the encodings with one byte per letter this gives 1000 bytes, far beyond the limit of
  // 64, so every writer has to fail.
  const std::wstring big(1000, L'x');
  // All writers aim at the same file in turn, so the final look at its bytes covers each of them.
  // The results are only gathered here and are checked once the limit is lifted.
  for (Writer w : kAllWriters) results.push_back(Write(w, big, {big}, file));
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], 1) << i;
  EXPECT_EQ(ReadBytes(file), "precious");
  // Only keep.txt may be there: after seven failed writes a leftover helper file would raise the
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// --- Reading lines with trimming per end ---

TEST(ReadTextLinesTrim, FinalLineEndGivesALastEmptyLine) {
  TempDir dir;
  std::vector<std::wstring> lines{L"stale"};
  EXPECT_EQ(ReadTextLines(dir.Write("a.txt", "a\r\nb\r\n"), lines, true, true), 3);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"a", L"b", L""}));
  EXPECT_EQ(ReadTextLines(dir.Write("b.txt", "a\r\nb"), lines, true, true), 2);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"a", L"b"}));
  // An empty file has one empty line, while a missing one gives 0, so the count tells the two
  // apart.
  EXPECT_EQ(ReadTextLines(dir.Write("empty.txt", ""), lines, true, true), 1);
  EXPECT_EQ(ReadTextLines(dir / "missing.txt", lines, true, true), 0);
  EXPECT_TRUE(lines.empty());
}

struct TrimCase {
  const char* name;
  bool left;
  bool right;
  // What remains of the two lines after trimming; U+3000 and the tab count as blanks just as the
  // space does.
  std::vector<std::wstring> lines;
};

// " a <U+3000>" and "<TAB>b<SPACE>" in CP932 (U+3000 is 81 40).
const TrimCase kTrim[] = {
    {"both_off_keeps_blanks", false, false, {L" a \u3000", L"\tb "}},
    {"left_only", true, false, {L"a \u3000", L"b "}},
    {"right_only", false, true, {L" a", L"\tb"}},
    {"both_on", true, true, {L"a", L"b"}},
};

class ReadTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(ReadTrim, BlanksGoOnlyFromTheChosenEnds) {
  const TrimCase& c = GetParam();
  TempDir dir;
  std::vector<std::wstring> lines;
  // The second line has no line end, so exactly two lines come back. Its tab and space show the
  // two ends separately: trimming only on the left leaves "b ", only on the right "\tb".
  ReadTextLines(dir.Write("t.txt", " a \x81\x40\r\n\tb "), lines, c.left, c.right);
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(TextWriters, ReadTrim, ::testing::ValuesIn(kTrim), CaseName<TrimCase>);

TEST(ReadTextLinesTrim, TwoArgumentFormTrimsBoth) {
  // Byte-order marks, lone CRs, bad bytes next to line ends: the same lines either way.
  const std::string files[] = {
      " a \x81\x40\r\n\tb ",
      "\xEF\xBB\xBF\xE6\x97\xA5 \r\nx\r\n",
      "\xFF\xFE"
      "a\0\r\0\n\0 b\0"s,
      "a\rb\r\nc\r",
      "\x81\r\n\x81\n\x93",
      "\n\n",
      "",
  };
  TempDir dir;
  // Only the agreement of the two forms is checked here, not the lines themselves. In the fifth
  // text the bytes 81 and 93 each open a two-byte CP932 character, and a line end or the end of
  // the file follows where the second byte belongs.
  for (const std::string& bytes : files) {
    const fs::path file = dir.Write("t.txt", bytes);
    // Both vectors are new for each file, so lines from the previous one can't hide a difference.
    std::vector<std::wstring> two, four;
    ReadTextLines(file, two);
    ReadTextLines(file, four, true, true);
    EXPECT_EQ(two, four) << bytes;
  }
}

TEST(ReadTextLinesTrim, Cp932RoundTripOfHalfWidthKanaAndKanji) {
  TempDir dir;
  const fs::path file = dir / "rt.txt";
  const std::vector<std::wstring> lines{L"\uFF81\uFF6E\uFF78\uFF7E\uFF9D", L"\u65E5\u672C"};
  ASSERT_EQ(WriteTextLinesAnsi(lines, file), 0);
  // Each half-width kana takes one byte and each kanji two, so the lines hold five and four bytes
  // before their CR LF.
  EXPECT_EQ(ReadBytes(file), "\xC1\xAE\xB8\xBE\xDD\r\n\x93\xFA\x96\x7B\r\n");
  std::vector<std::wstring> read;
  // Two lines were written, but the line end after the second opens an empty third one on reading.
  EXPECT_EQ(ReadTextLines(file, read, false, false), 3);
  EXPECT_EQ(read, (std::vector<std::wstring>{lines[0], lines[1], L""}));
  const std::wstring text = lines[0] + L"\n" + lines[1];
  ASSERT_EQ(WriteTextFileAnsi(text, file), 0);
  // The LF was stored as CR LF and comes back as LF, so the text equals what was given; a CR in it
  // would have been lost.
  EXPECT_EQ(ReadTextFile(file), text);
}

}  // namespace
