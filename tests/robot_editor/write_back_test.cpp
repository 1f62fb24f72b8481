#include "TorvekRobotEditor/core/write_back.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace fs = qorm::filesystem;

namespace {

// The text as the editor shows it after opening the bytes.
std::wstring Shown(std::string_view bytes, int code) {
  return fs::DecodeText(bytes, *fs::TextModeForEncoding(static_cast<fs::TextEncoding>(code)));
}

std::wstring ReplaceOnce(std::wstring text, std::wstring_view from, std::wstring_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::wstring::npos) << "fixture";
  if (at != std::wstring::npos) text.replace(at, from.size(), to);
  return text;
}

// CP932 with CR LF, a line ending in LF only, the NEC sign 0x87 0x90 (which the code page
// writes back as other bytes) and no final line break.
const std::string kCp932 = "\x82\xA0 A\r\nLF line\nX\x87\x90Y\r\nlast";
const std::string kUtf8Bom = "\xEF\xBB\xBF\xCE\xB1 one\n\xCE\xB2 two\r\n";
const std::string kUtf16Bom = std::string("\xFF\xFE" "a\0\r\0\n\0b\0\n\0c\0", 14);

struct EditCase {
  const char* name;
  const std::string* original;
  int code;
  std::wstring_view from, to;  // the edit made in the shown text
  std::string expected;
};

const EditCase kEdits[] = {
    {"cp932_line_changed", &kCp932, 1, L"A\n", L"B\n", "\x82\xA0 B\r\nLF line\nX\x87\x90Y\r\nlast"},
    {"cp932_line_added", &kCp932, 1, L"LF line\n", L"LF line\nNEW\n",
     "\x82\xA0 A\r\nLF line\nNEW\r\nX\x87\x90Y\r\nlast"},
    {"cp932_line_removed", &kCp932, 1, L"LF line\n", L"", "\x82\xA0 A\r\nX\x87\x90Y\r\nlast"},
    {"cp932_last_line_gains_successor", &kCp932, 1, L"last", L"last\nadded",
     "\x82\xA0 A\r\nLF line\nX\x87\x90Y\r\nlast\r\nadded"},
    {"cp932_last_line_changed_keeps_no_break", &kCp932, 1, L"last", L"\x3042",
     "\x82\xA0 A\r\nLF line\nX\x87\x90Y\r\n\x82\xA0"},
    {"utf8_mark_and_ends_kept", &kUtf8Bom, 3, L"two", L"2",
     "\xEF\xBB\xBF\xCE\xB1 one\n\xCE\xB2 2\r\n"},
    {"utf8_line_added_at_start", &kUtf8Bom, 3, L"\x03B1", L"new\n\x03B1",
     "\xEF\xBB\xBFnew\r\n\xCE\xB1 one\n\xCE\xB2 two\r\n"},
    {"utf16_line_changed", &kUtf16Bom, 5, L"b", L"\x00E9",
     std::string("\xFF\xFE" "a\0\r\0\n\0\xE9\0\n\0c\0", 14)},
    {"utf16_line_removed", &kUtf16Bom, 5, L"b\n", L"", std::string("\xFF\xFE" "a\0\r\0\n\0c\0", 10)},
};

class WriteBackEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(WriteBackEdit, OnlyTheChangedLinesChange) {
  const EditCase& c = GetParam();
  const std::wstring text = ReplaceOnce(Shown(*c.original, c.code), c.from, c.to);
  qorm::test::TempDir dir;
  const auto file = dir.Write("prog.ls", *c.original);
  ::chmod(file.c_str(), 0640);
  EXPECT_EQ(WriteBack(file, *c.original, c.code, text), WriteBackResult::kWritten);
  EXPECT_EQ(qorm::test::ReadBytes(file), c.expected);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(RobotEditor, WriteBackEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WriteBack, UnchangedTextLeavesTheFileAlone) {
  qorm::test::TempDir dir;
  for (const auto& [bytes, code] :
       {std::pair{&kCp932, 1}, std::pair{&kUtf8Bom, 3}, std::pair{&kUtf16Bom, 5}}) {
    const auto file = dir.Write("same.ls", *bytes);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_EQ(WriteBack(file, *bytes, code, Shown(*bytes, code)), WriteBackResult::kUnchanged);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
}

TEST(WriteBack, CharacterTheCodePageLacksRefusesTheFile) {
  qorm::test::TempDir dir;
  const auto file = dir.Write("prog.ls", kCp932);
  const std::wstring text = Shown(kCp932, 1) + L"\n\U0001F600";
  EXPECT_EQ(WriteBack(file, kCp932, 1, text), WriteBackResult::kRefused);
  EXPECT_EQ(qorm::test::ReadBytes(file), kCp932);
  // UTF-16 big-endian is not written back at all.
  EXPECT_EQ(WriteBack(file, kCp932, 7, L"x"), WriteBackResult::kFailed);
  EXPECT_EQ(qorm::test::ReadBytes(file), kCp932);
}

TEST(WriteBack, EmptyFileGainsLinesWithCrLf) {
  std::string out;
  EXPECT_EQ(ComposeWriteBack("", 2, L"", out), WriteBackResult::kUnchanged);
  EXPECT_EQ(ComposeWriteBack("", 2, L"a\nb\n", out), WriteBackResult::kWritten);
  EXPECT_EQ(out, "a\r\nb\r\n");
}

// Lines read and written in the ANSI code page give the converter's text and bytes whatever
// the bytes (one-byte characters, double-byte ones, bytes that do not decode), and still do
// after the code page changed.
TEST(WriteBack, AnsiLinesAsTheConverterReadsAndWritesThem) {
  std::string bytes;
  for (int b = 1; b < 0x100; ++b) {
    bytes += static_cast<char>(b);
    if (b % 16 == 0) bytes += "\r\n";
  }
  // Katakana only, ASCII only, kanji, a lead byte cut off by the line end.
  bytes += "\n\xB1\xB2\xDF\r\nabc\n\x8A\xBF\x8E\x9A\xB1\n\x82\r\n\x82";
  const std::string saved = qorm::string::AnsiCodePage();
  for (const char* codePage : {"CP932", "CP1252", "CP932"}) {
    ASSERT_TRUE(qorm::string::SetAnsiCodePage(codePage));
    RawText raw;
    ASSERT_TRUE(SplitRawLines(bytes, 1, raw));
    for (const RawLine& line : raw.lines) {
      const std::string_view lineBytes = std::string_view(bytes).substr(line.offset, line.length);
      EXPECT_EQ(line.text, qorm::string::AnsiToWide(lineBytes)) << codePage;
    }
    // Changed lines are written as the converter writes them, or the file is refused.
    const std::string original = "a\r\nb\r\nc\r\nd";
    const std::vector<std::wstring> lines = {L"abc ｱｲｳ", L"漢字ｶﾅ", L"\\~ ﾟ｡", L"x"};
    std::string expected;
    bool encodable = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      encodable = encodable && qorm::string::FindUnencodableAnsi(lines[i]) < 0;
      expected += qorm::string::WideToAnsi(lines[i]) + (i + 1 < lines.size() ? "\r\n" : "");
    }
    std::string out;
    ASSERT_TRUE(SplitRawLines(original, 1, raw));
    const WriteBackResult result = ComposeWriteBack(
        raw, original, lines[0] + L"\n" + lines[1] + L"\n" + lines[2] + L"\n" + lines[3], out);
    EXPECT_EQ(result, encodable ? WriteBackResult::kWritten : WriteBackResult::kRefused)
        << codePage;
    if (encodable) {
      EXPECT_EQ(out, expected) << codePage;
    }
  }
  qorm::string::SetAnsiCodePage(saved);
}

}  // namespace
