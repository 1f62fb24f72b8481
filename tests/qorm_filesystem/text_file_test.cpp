/*
 * Follows text from raw bytes to trimmed lines and back: an encoding is detected from a file or
 * from bytes in memory, the readers decode by it or by a fixed mode, and the UTF-8 writer stores
 * text that must read back the same. Fixture files cover the encodings, and tables pair each with
 * its expected result. The automatic readers and those of a fixed mode must agree on the same
 * file, but they treat the caller's vector differently on failure. Temporary folders serve for
 * byte limits, missing files and writes that break off.
 */
#include "libQorm/filesystem/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace qorm::filesystem;
using qorm::test::DataFile;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

fs::path Fixture(const char* name) {
  return DataFile(std::string("text/") + name);
}

struct ProbeCase {
  const char* name;
  const char* file;
  TextEncoding code;
};

// A zero byte alone doesn't make a file non-text, since UTF-16 holds them too; without a mark,
// line ends or the placing of the zero bytes decide. Pure 7-bit content is reported as ASCII,
// apart from UTF-8, and an empty file counts as ASCII as well.
const ProbeCase kProbe[] = {
    {"not_text_three_zero_bytes", "zeros.bin", TextEncoding::kNotText},
    {"not_text_zero_byte_in_ascii", "nul_in_text.bin", TextEncoding::kNotText},
    {"ansi_cp932_japanese", "cp932.txt", TextEncoding::kAnsi},
    {"ansi_shift_jis_82_a0", "shift_jis_82a0.txt", TextEncoding::kAnsi},
    {"ascii", "ascii.txt", TextEncoding::kAscii},
    {"ascii_empty_file", "empty.txt", TextEncoding::kAscii},
    {"ascii_cut_off_lead_byte_only", "utf8_cut_off_lead_only.txt", TextEncoding::kAscii},
    {"utf8_with_bom", "utf8_bom.txt", TextEncoding::kUtf8Bom},
    {"utf8_japanese", "utf8.txt", TextEncoding::kUtf8},
    {"utf8_cut_off_at_end", "utf8_cut_off.txt", TextEncoding::kUtf8},
    {"utf16le_with_bom", "utf16le_bom.txt", TextEncoding::kUtf16LeBom},
    {"utf16le_by_line_ends", "utf16le.txt", TextEncoding::kUtf16Le},
    {"utf16le_by_zero_bytes", "utf16le_one_line.txt", TextEncoding::kUtf16Le},
    {"utf16be_with_bom", "utf16be_bom.txt", TextEncoding::kUtf16BeBom},
    {"utf16be_by_line_ends", "utf16be.txt", TextEncoding::kUtf16Be},
    {"utf16be_by_zero_bytes", "utf16be_one_line.txt", TextEncoding::kUtf16Be},
};

class ProbeTable : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTable, FileAndBytesGiveTheCode) {
  const auto& c = GetParam();
  EXPECT_EQ(DetectTextEncoding(Fixture(c.file)), c.code);
  // The probe works on bytes in memory, so a difference between the two results points to the file
  // reading rather than to the rules.
  EXPECT_EQ(TextEncodingProbe().Detect(ReadBytes(Fixture(c.file))), c.code);
}

INSTANTIATE_TEST_SUITE_P(TextFile, ProbeTable, ::testing::ValuesIn(kProbe),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TextEncodingProbe, SettingsAndRules) {
  using namespace std::string_literals;
  // Without nulIsBinary a zero byte is ordinary 7-bit text.
  TextEncodingProbe lenient;
  lenient.nulIsBinary = false;
  // The s suffix keeps the zero byte; a plain literal would end at it and test only "a".
  EXPECT_EQ(lenient.Detect("a\0b"s), TextEncoding::kAscii);
  // Line ends of both byte orders decide nothing; the zero-byte rule still can.
  EXPECT_EQ(TextEncodingProbe::CheckUtf16LineEnds("\n\0\0\n"s), TextEncoding::kNotText);
  // Bytes are taken in pairs: 61 00 is 'a' and 0D 00 is a carriage return with the low byte first,
  // and no line end of the other order speaks against it.
  EXPECT_EQ(TextEncodingProbe::CheckUtf16LineEnds("a\0\r\0"s), TextEncoding::kUtf16Le);
  // The last odd byte is not paired.
  EXPECT_EQ(TextEncodingProbe::CheckUtf16LineEnds("ab\n"s), TextEncoding::kNotText);
  // C3 opens a two-byte sequence, but 28 is no continuation byte, which would have to lie between
  // 80 and BF.
  EXPECT_EQ(CheckUtf8("\xc3\x28", true), TextEncoding::kNotText);
  // F5 can't start a sequence, because it would lead to values beyond U+10FFFF.
  EXPECT_EQ(CheckUtf8("\xf5\x80", true), TextEncoding::kNotText);
  // The only non-ASCII bytes stand at the very end, so a check that gave up after the ASCII
  // beginning would miss them.
  EXPECT_EQ(CheckUtf8("long ascii text before the end \xc3\xa9", true), TextEncoding::kUtf8);
  EXPECT_EQ(CheckUtf8("long ascii text with a zero\0 byte"s, true), TextEncoding::kNotText);
}

TEST(TextFile, IsBinaryFileLooksAtTheFirst1024Bytes) {
  TempDir dir;
  EXPECT_TRUE(IsBinaryFile(Fixture("zeros.bin")));
  // UTF-16 text counts as binary here because of its zero bytes, so a true result doesn't mean
  // that the file can't be read as text.
  EXPECT_TRUE(IsBinaryFile(Fixture("utf16le.txt")));
  EXPECT_FALSE(IsBinaryFile(Fixture("cp932.txt")));
  EXPECT_FALSE(IsBinaryFile(dir / "missing.txt"));
  // The zero byte sits at offset 1024, the first one not looked at; in the next file it sits at
  // offset 1023, the last one that is.
  EXPECT_FALSE(IsBinaryFile(dir.Write("late.bin", std::string(1024, 'a') + '\0')));
  EXPECT_TRUE(IsBinaryFile(dir.Write("early.bin", std::string(1023, 'a') + '\0')));
}

// Every encoding holds the same two lines; the readers give the same text from each.
const std::wstring kJapaneseText = L"  PTP P1 \u65E5\u672C \nLIN P2\n";
// Each line loses the blanks at both ends, and the final line end opens a third, empty line. The
// whole-text readers keep those blanks.
const std::vector<std::wstring> kJapaneseLines = {L"PTP P1 \u65E5\u672C", L"LIN P2", L""};

struct ReadCase {
  const char* name;
  const char* file;
  std::wstring text;
  std::vector<std::wstring> lines;
};

// Every file listed needs an encoding that has a reading mode, because the test dereferences the
// result of TextModeForEncoding unchecked. Big-endian and non-text files therefore have a test of
// their own below.
const ReadCase kRead[] = {
    {"cp932", "cp932.txt", kJapaneseText, kJapaneseLines},
    {"ascii", "ascii.txt", L"  PTP P1 \nLIN P2\n", {L"PTP P1", L"LIN P2", L""}},
    {"utf8_with_bom", "utf8_bom.txt", kJapaneseText, kJapaneseLines},
    {"utf8", "utf8.txt", kJapaneseText, kJapaneseLines},
    {"utf16le_with_bom", "utf16le_bom.txt", kJapaneseText, kJapaneseLines},
    {"utf16le", "utf16le.txt", kJapaneseText, kJapaneseLines},
    {"empty_file_is_one_empty_line", "empty.txt", L"", {L""}},
    {"no_final_line_end", "no_final_line_end.txt", L"a\n b\t", {L"a", L"b"}},
    {"lone_cr_stays", "lone_cr.txt", L"a\rb\n", {L"a\rb", L""}},
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, AutoAndMatchingModeAgree) {
  const auto& c = GetParam();
  const fs::path file = Fixture(c.file);
  EXPECT_EQ(ReadTextFileAuto(file), c.text);
  // The old entry must be gone afterwards: a successful read replaces the vector's content and
  // doesn't add to it.
  std::vector<std::wstring> lines = {L"stale"};
  EXPECT_EQ(ReadTextLinesAuto(file, lines), static_cast<int>(c.lines.size()));
  EXPECT_EQ(lines, c.lines);
  TextLines view;
  EXPECT_EQ(ReadTextLinesAuto(file, view), static_cast<int>(c.lines.size()));
  EXPECT_EQ(view.ToVector(), c.lines);

  // The reader of the detected mode gives the same as the automatic one.
  switch (*TextModeForEncoding(DetectTextEncoding(file))) {
    case TextMode::kAnsi:
      EXPECT_EQ(ReadTextFile(file), c.text);
      EXPECT_EQ(ReadTextLines(file, lines), static_cast<int>(c.lines.size()));
      break;
    case TextMode::kUtf8:
      EXPECT_EQ(ReadTextFileUtf8(file), c.text);
      EXPECT_EQ(ReadTextLinesUtf8(file, lines), static_cast<int>(c.lines.size()));
      break;
    case TextMode::kUtf16Le:
      EXPECT_EQ(ReadTextFileUtf16(file), c.text);
      EXPECT_EQ(ReadTextLinesUtf16(file, lines), static_cast<int>(c.lines.size()));
      break;
  }
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(TextFile, ReadTable, ::testing::ValuesIn(kRead),
                         [](const auto& i) { return std::string(i.param.name); });

// A mark in the file outranks the reader's own mode, so even the UTF-16 reader decodes a marked
// UTF-8 file correctly.
TEST(TextFile, ByteOrderMarkDecidesOverTheMode) {
  EXPECT_EQ(ReadTextFile(Fixture("utf8_bom.txt")), kJapaneseText);
  EXPECT_EQ(ReadTextFileUtf16(Fixture("utf8_bom.txt")), kJapaneseText);
  EXPECT_EQ(ReadTextFileUtf8(Fixture("utf16le_bom.txt")), kJapaneseText);
  std::vector<std::wstring> lines;
  EXPECT_EQ(ReadTextLines(Fixture("utf16le_bom.txt"), lines), 3);
  EXPECT_EQ(lines, kJapaneseLines);
}

TEST(TextFile, BigEndianAndNonTextAreReadAsNothing) {
  for (const char* name : {"utf16be_bom.txt", "utf16be.txt", "zeros.bin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadTextFileAuto(Fixture(name)), L"");
    // When the automatic reader finds no encoding it can read, it returns 0 and leaves the vector
    // as it was.
    std::vector<std::wstring> lines = {L"kept"};
    EXPECT_EQ(ReadTextLinesAuto(Fixture(name), lines), 0);
    EXPECT_EQ(lines, std::vector<std::wstring>{L"kept"});
  }
}

TEST(TextFile, UnopenableFiles) {
  TempDir dir;
  const fs::path missing = dir / "missing.txt";
  EXPECT_EQ(DetectTextEncoding(missing), TextEncoding::kNotText);
  EXPECT_EQ(ReadTextFile(missing), L"");
  EXPECT_EQ(ReadTextFileAuto(missing), L"");
  std::vector<std::wstring> lines = {L"stale"};
  // A reader of a fixed mode empties the vector when the file can't be opened, unlike the
  // automatic one checked next, which keeps the old entry.
  EXPECT_EQ(ReadTextLinesUtf8(missing, lines), 0);
  EXPECT_TRUE(lines.empty());
  lines = {L"kept"};
  EXPECT_EQ(ReadTextLinesAuto(missing, lines), 0);
  EXPECT_EQ(lines.size(), 1u);
  // A folder is no file.
  EXPECT_EQ(ReadTextLines(dir.path(), lines), 0);
  EXPECT_TRUE(lines.empty());
}

TEST(TextFile, WriteUtf8GivesMarkAndCrLf) {
  TempDir dir;
  const fs::path file = dir / "out.txt";
  ASSERT_EQ(WriteTextFileUtf8(L"a\r\nb", file), 0);
  // The expected literal is in two pieces because the 'a' is a hex digit and would otherwise be
  // taken into the escape \xBF.
  EXPECT_EQ(ReadBytes(file),
            "\xEF\xBB\xBF"
            "a\r\nb");
  // Written and read back: the same text, whatever line ends it was given.
  const std::wstring text = L"PTP P1 \u65E5\u672C\r\nLIN P2\n\U0001F600\n";
  // The text mixes CR LF and bare LF; both are stored as CR LF and read back as a single LF.
  ASSERT_EQ(WriteTextFileUtf8(text, file), 0);
  EXPECT_EQ(DetectTextEncoding(file), TextEncoding::kUtf8Bom);
  EXPECT_EQ(ReadTextFileAuto(file), L"PTP P1 \u65E5\u672C\nLIN P2\n\U0001F600\n");
  EXPECT_EQ(WriteTextFileUtf8(L"x", dir / "no/such/folder.txt"), 1);
}

// Writing used to truncate the file first: a write that failed half-way lost the old text.
TEST(TextFile, FailedWriteKeepsPreviousFile) {
  TempDir dir;
  const fs::path file = dir.Write("keep.txt", "precious");
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  // By default SIGXFSZ ends the process; once it is ignored, the write returns an error that the
  // writer can report.
  sigaction(SIGXFSZ, &ignore, &old);
  // Starting from the saved limits keeps the hard limit unchanged, so the soft one can be raised
  // again afterwards.
  struct rlimit small = saved;
  small.rlim_cur = 64;  // writes past 64 bytes fail with EFBIG
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = WriteTextFileUtf8(std::wstring(1000, L'x'), file);
  // Limit and signal handling belong to the whole process, so both are put back before the checks,
  // whose own output could otherwise be cut off.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadBytes(file), "precious");
  // One entry in the folder means that no half-written helper file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(TextFile, DecodeTextReplacesBadBytesAndKeepsTheRest) {
  // In CP932, 93 FA and 96 7B are the two kanji, and 80 belongs to no character. It becomes one
  // U+FFFD and must not swallow the CR LF after it, which turns into a single LF.
  EXPECT_EQ(DecodeText("\x93\xfa\x80\r\n\x96\x7b", TextMode::kAnsi), L"\u65E5\uFFFD\n\u672C");
  EXPECT_EQ(DecodeText("a\xff\r\nb", TextMode::kUtf8), L"a\uFFFD\nb");
  // U+3000, the ideographic space, is trimmed like an ordinary blank. The empty middle line still
  // counts, so the size is 3.
  TextLines lines(L"\u3000a\u3000\n\n b");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], L"a");
  EXPECT_EQ(lines[1], L"");
  EXPECT_EQ(lines[2], L"b");
}

}  // namespace
