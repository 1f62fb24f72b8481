/*
 * Checks the encoding codes that tie opening, display and saving together. CheckOpenable finds a
 * file's code, the status text and dialog choice are derived from it, and WriteTextByEncoding
 * saves by the same code. LineEndOfFile reads the line end from the original bytes, and the writer
 * takes it as a separate argument. Files are written and read as raw bytes, so that marks and line
 * ends show.
 */
#include "TorvekRobotEditor/core/encoding_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "libQorm/filesystem/text_file.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

// One row per code, used for the status text, the dialog choice and the writer alike.
struct CodeCase {
  const char* name;
  int code;
  const wchar_t* status;
  int choice;
  std::string written;  // bytes of "a\nb" saved under the code; empty: the save fails
};

// Saving is not symmetric with reading: codes 3 and 5 lose their mark, and the big-endian codes 7
// and 8 are written as little-endian. The UTF-16 texts carry an explicit length because of their
// zero bytes.
const CodeCase kCodes[] = {
    {"undetermined", 0, L"ASCII", 0, ""},
    {"ansi", 1, L"ASCII", 0, "a\r\nb"},
    {"ascii", 2, L"ASCII", 0, "a\r\nb"},
    {"utf8_bom_saved_without_mark", 3, L"Unicode (UTF-8 BOM)", 1, "a\r\nb"},
    {"utf8", 4, L"Unicode (UTF-8)", 1, "a\r\nb"},
    {"utf16le_bom", 5, L"Unicode (UTF-16 BOM)", 2, std::string("a\0\r\0\n\0b\0", 8)},
    {"utf16le", 6, L"Unicode (UTF-16)", 2, std::string("a\0\r\0\n\0b\0", 8)},
    {"utf16be_bom", 7, L"Unicode (UTF-16 BOM)", 2, std::string("a\0\r\0\n\0b\0", 8)},
    {"utf16be", 8, L"Unicode (UTF-16)", 2, std::string("a\0\r\0\n\0b\0", 8)},
    {"unknown", 9, L"ASCII", 0, ""},
};

class CodeTable : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeTable, StatusChoiceAndWriter) {
  const CodeCase& c = GetParam();
  EXPECT_STREQ(EncodingStatusText(c.code), c.status);
  EXPECT_EQ(EncodingDialogChoice(c.code), c.choice);
  TempDir dir;
  const auto file = dir.Write("prog.ls", "old");
  // The writer returns 0 on success and 1 on failure; on failure the old content must still be
  // there.
  EXPECT_EQ(WriteTextByEncoding(L"a\nb", file, c.code), c.written.empty() ? 1 : 0);
  EXPECT_EQ(ReadBytes(file), c.written.empty() ? "old" : c.written);
}

INSTANTIATE_TEST_SUITE_P(EncodingRules, CodeTable, ::testing::ValuesIn(kCodes), CaseName<CodeCase>);

// A file read with LF-only line ends is saved with LF; any other file (CR LF, mixed, lone CR,
// no line end at all, empty) with CR LF.
TEST(EncodingRules, LfOnlyFilesKeepLfOnSave) {
  // The code decides how the bytes are split into characters: under code 6 a line end is the pair
  // "\n\0", not a single byte. One CR anywhere is enough to give CR LF, as in "x\ry\n".
  const struct {
    const char* name;
    std::string bytes;
    int code;
    LineEnd end;
  } kFiles[] = {
      {"ansi_lf", "x\ny\n", 1, LineEnd::kLf},
      {"utf8_lf", "\xE6\x97\xA5\n", 4, LineEnd::kLf},
      {"utf16le_lf", std::string("x\0\n\0", 4), 6, LineEnd::kLf},
      {"utf16le_bom_lf", std::string("\xFF\xFEx\0\n\0", 6), 5, LineEnd::kLf},
      {"crlf", "x\r\ny", 1, LineEnd::kCrLf},
      {"mixed", "x\r\ny\n", 2, LineEnd::kCrLf},
      {"lone_cr", "x\ry\n", 2, LineEnd::kCrLf},
      {"utf16le_crlf", std::string("x\0\r\0\n\0", 6), 6, LineEnd::kCrLf},
      {"no_line_end", "x", 2, LineEnd::kCrLf},
      {"empty", "", 4, LineEnd::kCrLf},
  };
  for (const auto& f : kFiles) EXPECT_EQ(LineEndOfFile(f.bytes, f.code), f.end) << f.name;

  // With kLf a CR LF inside the text is reduced to LF as well. An empty text under code 4 is
  // written as the UTF-8 mark alone, although other text under that code gets no mark.
  const struct {
    int code;
    const wchar_t* text;
    std::string written;
  } kWrites[] = {
      {1, L"!x\r\ny\n", "!x\ny\n"},
      {4, L"\u65E5\n", "\xE6\x97\xA5\n"},
      {6, L"a\nb", std::string("a\0\n\0b\0", 6)},
      {4, L"", "\xEF\xBB\xBF"},
  };
  TempDir dir;
  for (const auto& w : kWrites) {
    // Puts "old" back before each row, so the result of one row cannot pass for the next.
    const auto file = dir.Write("lf.ls", "old");
    EXPECT_EQ(WriteTextByEncoding(w.text, file, w.code, LineEnd::kLf), 0) << w.code;
    EXPECT_EQ(ReadBytes(file), w.written) << w.code;
  }
}

// The way back from a choice leads to one code per group: a file of code 3 shows choice 1, and
// that choice gives code 4.
TEST(EncodingRules, DialogChoiceGivesCode) {
  EXPECT_EQ(EncodingForDialogChoice(0), 1);
  EXPECT_EQ(EncodingForDialogChoice(1), 4);
  EXPECT_EQ(EncodingForDialogChoice(2), 6);
}

TEST(EncodingRules, Utf8BomFileComesBackWithoutItsMark) {
  TempDir dir;
  const auto file = dir.Write("bom.src", "\xEF\xBB\xBFx\r\n");
  int code = -1;
  std::string bytes;
  ASSERT_EQ(CheckOpenable(file, code, &bytes), OpenCheck::kOk);
  EXPECT_EQ(code, 3);
  // The bytes handed back still include the mark; it is lost at saving, not at reading.
  EXPECT_EQ(bytes, "\xEF\xBB\xBFx\r\n");
  EXPECT_EQ(WriteTextByEncoding(qorm::filesystem::ReadTextFileAuto(file), file, code), 0);
  EXPECT_EQ(ReadBytes(file), "x\r\n");
}

// The code is reported even for a refused file, 7 for big-endian and 0 for binary content, but
// stays untouched when the file cannot be read.
TEST(EncodingRules, OpenRefusesWhatCannotBeWrittenBack) {
  TempDir dir;
  struct {
    std::filesystem::path path;
    OpenCheck expected;
    int code;
  } cases[] = {
      {dir.Write("ansi.ls", "\x93\xfa\x96\x7b\r\n"), OpenCheck::kOk, 1},
      {dir.Write("le.ls", std::string("\xFF\xFEx\0", 4)), OpenCheck::kOk, 5},
      {dir.Write("be.ls", std::string("\xFE\xFF\0x", 4)), OpenCheck::kUnsupportedEncoding, 7},
      {dir.Write("bin.bin", std::string("a\0b\x01\x02", 5)), OpenCheck::kUnsupportedEncoding, 0},
      {dir / "missing.ls", OpenCheck::kUnreadable, -1},
      {dir.path(), OpenCheck::kUnreadable, -1},
  };
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& c : cases) {
    // Starts at -1, a value that is no code, so a call that leaves it alone can be told from one
    // that sets it.
    int code = -1;
    EXPECT_EQ(CheckOpenable(c.path, code), c.expected) << c.path;
    EXPECT_EQ(code, c.code) << c.path;
  }
  int code = -1;
  EXPECT_EQ(CheckOpenable(fifo, code), OpenCheck::kUnreadable);  // returns, never blocks
}

TEST(EncodingRules, FirstUnencodableAnsiLineIsOneBased) {
  EXPECT_EQ(FirstUnencodableAnsiLine(L"abc\n日本"), 0);
  EXPECT_EQ(FirstUnencodableAnsiLine(L"\u00e9"), 1);
  EXPECT_EQ(FirstUnencodableAnsiLine(L"a\nb\nc\u20ac\u00e9"), 3);
  EXPECT_EQ(FirstUnencodableAnsiLine(L""), 0);
}

}  // namespace
