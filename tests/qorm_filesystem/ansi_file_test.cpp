// Conversion of text files to the legacy code page, and the temporary-file list.
#include "libQorm/filesystem/ansi_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "libQorm/filesystem/temp_files.h"
#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::filesystem::ConvertFileToAnsi;
using qorm::test::ReadBytes;

// ロボット\n試験 in the legacy code page (CP932), with CR LF.
const std::string kAnsiCrLf = "\x83\x8d\x83\x7b\x83\x62\x83\x67\r\n\x8e\x8e\x8c\xb1\r\n";

struct ConvertCase {
  const char* name;
  std::string bytes;
};

// Each row holds the same two lines in another encoding or with other line ends, so one expected
// result serves them all. The rows without a mark require the encoding to be recognised from the
// bytes alone, and the CR LF rows guard against a doubled CR.
const ConvertCase kConvert[] = {
    {"utf8_bom_lf", "\xEF\xBB\xBF" + qorm::string::WideToUtf8(L"ロボット\n試験\n")},
    {"utf8_crlf", qorm::string::WideToUtf8(L"ロボット\r\n試験\r\n")},
    {"utf16le_bom_crlf", "\xFF\xFE" + qorm::string::WideToUtf16Le(L"ロボット\r\n試験\r\n")},
    {"utf16le_no_bom_lf", qorm::string::WideToUtf16Le(L"ロボット\n試験\n")},
    {"ansi_lf", "\x83\x8d\x83\x7b\x83\x62\x83\x67\n\x8e\x8e\x8c\xb1\n"},
    {"ansi_crlf_stays_single", kAnsiCrLf},
};

class ConvertToAnsi : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertToAnsi, WritesCodePageWithCrLfAndNoMark) {
  qorm::test::TempDir temp;
  const auto file = temp.Write("p.txt", GetParam().bytes);
  ASSERT_EQ(ConvertFileToAnsi(file.wstring()), 0);
  EXPECT_EQ(ReadBytes(file), kAnsiCrLf);
  // The file itself must be the only entry left, so no working file may stay behind in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Encodings, ConvertToAnsi, ::testing::ValuesIn(kConvert),
                         CaseName<ConvertCase>);

TEST(ConvertToAnsiFailure, UnreadableEncodingsAndMissingFilesWriteNothing) {
  qorm::test::TempDir temp;
  // The text contains zero bytes, so its length is passed explicitly; without it the string would
  // end at the first zero.
  const std::string be = "\xFE\xFF" + std::string("\0a\0\n", 4);
  const std::string binary("a\0b\0\0\0c", 7);
  for (const std::string& bytes : {be, binary}) {
    const auto file = temp.Write("p.txt", bytes);
    EXPECT_EQ(ConvertFileToAnsi(file.wstring()), 1);
    // A failed conversion must leave the source exactly as it was.
    EXPECT_EQ(ReadBytes(file), bytes);
  }
  EXPECT_EQ(ConvertFileToAnsi((temp / "missing.txt").wstring()), 1);
  EXPECT_FALSE(std::filesystem::exists(temp / "missing.txt"));

  // A character the code page cannot hold becomes '?'.
  const auto euro = temp.Write("e.txt", qorm::string::WideToUtf8(L"a€b\U0001F600"));
  ASSERT_EQ(ConvertFileToAnsi(euro.wstring()), 0);
  // The last character needs a surrogate pair in UTF-16 but still becomes a single '?'.
  EXPECT_EQ(ReadBytes(euro), "a?b?");
}

TEST(TempFiles, RemovedOnEveryWayOut) {
  qorm::test::TempDir temp;
  const auto a = temp.Write("a.tmp", "a");
  const auto b = temp.Write("b.tmp", "b");
  // The exception leaves the block while the list is alive, so the files can only be removed by
  // its destructor. The path in the middle never existed, and it must not keep the file listed
  // after it from being deleted.
  try {
    qorm::filesystem::CTempFiles files;
    files.Add(a.wstring());
    files.Add((temp / "never-made.tmp").wstring());
    files.Add(b.wstring());
    throw std::runtime_error("operation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(b));
}

}  // namespace
