// The log viewer's rules without a window: cell texts by column kind, colours by severity,
// and the saved file's bytes, also when the file cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "libQord/log_format.h"
#include "libQorm/string/code_page.h"
#include "tests/support/temp_dir.h"

namespace qord {
namespace {

using qorm::util::LogEntry;

// Checks the log's formatting functions from the single cell up to the whole file, using entries
// that share one fixed time so that the expected texts can be written out. Cell texts, colours and
// severity names come first, then one saved line, then the file's exact bytes. The last test
// lowers a limit of the whole process and has to restore it before anything else writes a file.
LogEntry Entry(int kind, std::wstring message) {
  LogEntry entry;
  entry.kind = kind;
  entry.message = std::move(message);
  entry.time = {2021, 3, 5, 5, 7, 8, 9, 10};
  return entry;
}

TEST(LogFormat, CellTextAndHeadingPerColumnKind) {
  struct Case {
    int column;
    const wchar_t* heading;
    const wchar_t* text;
  };
  // Kinds 1 to 8 have a heading and a text, kind 0 has a blank heading and no text, and 9 lies
  // outside the range and gives empty strings. The line break in the message is kept in its cell.
  const Case cases[] = {
      {0, L" ", L""},
      {1, L"No", L"3"},
      {2, L"日付", L"2021-03-05"},
      {3, L"時刻", L"07:08:09"},
      {4, L"時刻", L"07:08:09.010"},
      {5, L"日時", L"2021-03-05 07:08:09"},
      {6, L"日時", L"2021-03-05 07:08:09.010"},
      {7, L"内容", L"abc\r\ndef"},
      {8, L"重要度", L"警告"},
      {9, L"", L""},
  };
  const LogEntry entry = Entry(10005, L"abc\r\ndef");
  for (const Case& c : cases) {
    EXPECT_EQ(LogColumnHeading(c.column), c.heading) << c.column;
    // The index passed is zero-based, so 2 is shown as number 3.
    EXPECT_EQ(LogCellText(c.column, entry, 2), c.text) << c.column;
  }
}

TEST(LogFormat, TextColourBySeverityLightAndDark) {
  struct Case {
    int kind;
    // No value means that the kind sets no colour of its own, as for kinds outside 10001 to 10007.
    std::optional<qorm::mfc::ColorRef> light;
    std::optional<qorm::mfc::ColorRef> dark;
    const wchar_t* severity;
  };
  const Case cases[] = {
      {10001, 0xA0A0A0, 0x606060, L""},
      {10002, 0x808080, 0x808080, L""},
      {10003, 0x000000, 0xAAAAAA, L""},  // dark: the skin table's colour 101
      {10004, 0x008080, 0x008080, L"注意"},
      {10005, 0x800080, 0xA000A0, L"警告"},
      {10006, 0x0000FF, 0x0000D2, L"エラー"},
      {10007, 0x0000FF, 0x0000D2, L"致命的エラー"},
      {10008, std::nullopt, std::nullopt, L""},
      {0, std::nullopt, std::nullopt, L""},
  };
  for (const Case& c : cases) {
    // The skin colour is passed in both calls, but only kind 10003 in dark mode returns it; in
    // light mode the same kind stays black.
    EXPECT_EQ(LogTextColor(c.kind, false, 0xAAAAAA), c.light) << c.kind;
    EXPECT_EQ(LogTextColor(c.kind, true, 0xAAAAAA), c.dark) << c.kind;
    EXPECT_EQ(LogSeverityText(c.kind), c.severity) << c.kind;
  }
}

TEST(LogFormat, SavedLines) {
  struct Case {
    const char* name;
    LogEntry entry;
    std::wstring line;
  };
  // U+3000 is the full-width space. The severity field is eight characters wide, so a kind without
  // a severity text is all padding, and a two-character one gets six.
  const std::wstring spaces(8, L'\u3000');
  const Case cases[] = {
      {"caution_padded_to_eight", Entry(10004, L"abc"),
       L"2021/0305,07:08:09.010,注意" + std::wstring(6, L'\u3000') + L",abc\r\n"},
      {"no_severity", Entry(10003, L"x"), L"2021/0305,07:08:09.010," + spaces + L",x\r\n"},
      {"message_with_a_line_break_as_it_is", Entry(10001, L"a\nb"),
       L"2021/0305,07:08:09.010," + spaces + L",a\nb\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogSaveLine(c.entry), c.line) << c.name;
}

TEST(LogFormat, SavedFileIsCp932WithCrLf) {
  qorm::test::TempDir dir;
  const auto file = dir / "log.txt";
  ASSERT_TRUE(SaveLogFile(file, {Entry(10004, L"abc"), Entry(10006, L"鉛\U0001F600")}));
  // The full-width space takes two bytes in code page 932. Padding counts characters, not bytes:
  // エラー has three, so five spaces follow and the field is 16 bytes long.
  const std::string ideographic_space = "\x81\x40";
  std::string expected = "2021/0305,07:08:09.010,\x92\x8D\x88\xD3";  // 注意
  for (int i = 0; i < 6; ++i) expected += ideographic_space;
  expected += ",abc\r\n";
  expected += "2021/0305,07:08:09.010,\x83\x47\x83\x89\x81\x5B";  // エラー
  for (int i = 0; i < 5; ++i) expected += ideographic_space;
  expected += ",\x89\x94?\r\n";  // a character outside the code page becomes '?'
  EXPECT_EQ(qorm::test::ReadBytes(file), expected);
}

TEST(LogFormat, EmptyLogGivesAnEmptyFile) {
  qorm::test::TempDir dir;
  // Starts with old content to show that an empty log replaces it and leaves a file of size 0,
  // rather than skipping the write or deleting the file.
  const auto file = dir.Write("log.txt", "old");
  ASSERT_TRUE(SaveLogFile(file, {}));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(LogFormat, FailedWriteKeepsTheOldFile) {
  qorm::test::TempDir dir;
  const auto old_file = dir.Write("log.txt", "old");
  // Each line takes 142 bytes, about 284,000 in all, against a limit of 4096.
  std::vector<LogEntry> entries(2000, Entry(10003, std::wstring(100, L'x')));

  // A file limit far below the log's size: the write fails part way (a full disk alike).
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that SaveLogFile can report.
  sigaction(SIGXFSZ, &ignore, &old);
  struct rlimit small = saved;
  // Only the soft limit is lowered; with the hard one untouched, the process may raise it again.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the signal are restored, so that the
  // test's own output is not caught by the limit.
  const bool saved_ok = SaveLogFile(old_file, entries);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(qorm::test::ReadBytes(old_file), "old");

  // A folder that cannot hold files (it is a file): refused even for the superuser.
  EXPECT_FALSE(SaveLogFile(old_file / "log.txt", entries));
  EXPECT_EQ(qorm::test::ReadBytes(old_file), "old");
}

}  // namespace
}  // namespace qord
