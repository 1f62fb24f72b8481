/*
 * Covers the round trip of INI text through parsing, editing, formatting and saving. Parsing keeps
 * lines per section and formatting writes the sections in name order with LF endings, while saving
 * adds a comment header, CRLF endings and the legacy code page. Parse and the value setters return
 * the object, so calls can be chained. The destructor is a second way to the disk, taken when a
 * path is stored and the modified flag is set.
 */
#include "libQorm/filesystem/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::IniFile;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

struct ParseCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* formatted;
};

// Unlike loading a file, parsing keeps blank lines and turns comment-only lines into empty ones. A
// semicolon is cut before the header is examined, so "[A;x]" becomes "[A", which has no closing
// bracket and drops its lines.
const ParseCase kParse[] = {
    {"empty_text_no_sections", L"", L""},
    {"comment_dropped", L"[ExtParam]\nAttachDir=3; from user", L"[ExtParam]\nAttachDir=3\n"},
    {"lines_before_first_header_dropped", L"x=1\n; note\n[A]\ny=2\n", L"[A]\ny=2\n"},
    {"blank_and_comment_lines_kept_empty", L"[A]\na=1\n\n; only a comment\nb=2\n",
     L"[A]\na=1\n\n\nb=2\n"},
    {"text_after_bracket_ignored", L"[A] trailing\nk=v\n", L"[A]\nk=v\n"},
    {"name_trimmed", L"[ B ]\nk=v\n", L"[B]\nk=v\n"},
    {"unclosed_header_drops_lines", L"[A]\na=1\n[B\nlost=1\n[C]\nc=1\n", L"[A]\na=1\n[C]\nc=1\n"},
    {"empty_name_drops_lines", L"[]\nlost=1\n", L""},
    {"repeated_header_continues", L"[A]\na=1\n[B]\nb=1\n[A]\na2=2\n",
     L"[A]\na=1\na2=2\n[B]\nb=1\n"},
    {"sections_in_name_order", L"[Zeta]\nz=1\n[Alpha]\na=1\n", L"[Alpha]\na=1\n[Zeta]\nz=1\n"},
    {"crlf_like_lf", L"[A]\r\n  a = 1  \r\n\r\nb=2\r\n", L"[A]\na = 1\n\nb=2\n"},
    {"semicolon_in_header_cuts_it", L"[A;x]\nlost=1\n", L""},
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// Formatting gives the expected text, and parsing that text formats to the same text again.
TEST_P(ParseTable, FormatsAndRoundTrips) {
  const auto& c = GetParam();
  IniFile ini;
  EXPECT_EQ(ini.Parse(c.text).Format(), c.formatted);
  // A fresh object is used so that nothing kept from the first parse can help the second.
  IniFile again;
  EXPECT_EQ(again.Parse(ini.Format()).Format(), c.formatted);
}

INSTANTIATE_TEST_SUITE_P(IniFile, ParseTable, ::testing::ValuesIn(kParse),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(IniFile, EmptyTextThenSetIntValue) {
  IniFile ini;
  ini.Parse(L"").SetIntValue(L"ExtParam", L"AttachDir", 0);
  EXPECT_EQ(ini.Format(), L"[ExtParam]\nAttachDir=0\n");
}

TEST(IniFile, ReadAndReplaceAValueWithAComment) {
  IniFile ini;
  ini.Parse(L"[ExtParam]\n AttachDir = 3 ; from user\n");
  EXPECT_EQ(ini.Format(), L"[ExtParam]\nAttachDir = 3 \n");  // not trimmed after the cut
  EXPECT_EQ(ini.GetIntValue(L"ExtParam", L"AttachDir"), 3);
  EXPECT_EQ(ini.GetValue(L"ExtParam", L"AttachDir"), L"3");
  // Replacing a value rewrites the line as key=value, which also removes the blanks around the
  // equals sign and at the end.
  ini.SetIntValue(L"ExtParam", L"AttachDir", 5);
  EXPECT_EQ(ini.Format(), L"[ExtParam]\nAttachDir=5\n");
}

TEST(IniFile, KeysAreCaseSensitiveAndTheFirstDuplicateWins) {
  IniFile ini;
  // The lookup passes over attachdir because case counts, then stops at AttachDir=1. A line
  // without an equals sign reads as an empty value.
  ini.Parse(L"[ExtParam]\nattachdir=7\nAttachDir=1\nAttachDir=2\nnovalue\n");
  EXPECT_EQ(ini.GetValue(L"ExtParam", L"AttachDir"), L"1");
  EXPECT_EQ(ini.GetValue(L"extparam", L"AttachDir"), L"");
  EXPECT_EQ(ini.GetValue(L"ExtParam", L"novalue"), L"");
  EXPECT_EQ(ini.GetIntValue(L"ExtParam", L"Missing"), 0);
  ini.SetValue(L"ExtParam", L"AttachDir", L" 9 ");
  // Only the first duplicate is changed, and the second keeps its 2. The new value keeps its
  // leading blank but loses the trailing one.
  EXPECT_EQ(ini.Format(), L"[ExtParam]\nattachdir=7\nAttachDir= 9\nAttachDir=2\nnovalue\n");
}

// Keys the program does not know survive a parse, change and format.
TEST(IniFile, UnknownKeysSurviveAChange) {
  IniFile ini;
  ini.Parse(L"[ExtParam]\nVendorKey=abc\nAttachDir=1\n[Other]\nx=\u65E5\u672C\n");
  ini.SetIntValue(L"ExtParam", L"AttachDir", 2).SetValue(L"New", L"k", L"v");
  // The new section lands between ExtParam and Other because the output is ordered by name, not by
  // creation.
  EXPECT_EQ(ini.Format(),
            L"[ExtParam]\nVendorKey=abc\nAttachDir=2\n[New]\nk=v\n[Other]\nx=\u65E5\u672C\n");
  ini.Clear();
  EXPECT_EQ(ini.Format(), L"");
}

// Parsing a formatted text added one empty line to the last section on every round.
TEST(IniFile, RepeatedParseAndFormatDoesNotGrow) {
  IniFile ini;
  std::wstring text = L"[ExtParam]\nAttachDir=0\n";
  // The same object is reused, so each Parse must also discard the old sections; merging them
  // would repeat the AttachDir line.
  for (int i = 0; i < 3; ++i) text = ini.Parse(text).Format();
  EXPECT_EQ(text, L"[ExtParam]\nAttachDir=0\n");
}

const std::string kRule = ";-------------------------------------------------\r\n";

TEST(IniFile, SaveWritesHeaderCommentsAndCrLfInTheLegacyCodePage) {
  TempDir dir;
  IniFile ini;
  ini.Parse(L"[ExtParam]\nAttachDir=0\n[Tool]\nName=\u65E5\u672C\n");
  ini.SetSectionComment(L"Tool", L"first\nsecond");
  const fs::path file = dir / "ext.ini";
  ASSERT_EQ(ini.Save(file), 0);
  // With no header comment set, the file's own name is used. Each line of a section comment gets
  // its own "; " prefix.
  EXPECT_EQ(ReadBytes(file), kRule + "; ext.ini\r\n" + kRule +
                                 "\r\n[ExtParam]\r\nAttachDir=0\r\n[Tool]\r\n; first\r\n; "
                                 "second\r\nName=\x93\xfa\x96\x7b\r\n");
  ini.SetHeaderComment(L"Tool parameters");
  ASSERT_EQ(ini.Save(file), 0);
  // The 19 extra bytes are "; ", the 15 characters of the text and CR LF, so the slice ends
  // exactly after the second rule.
  EXPECT_EQ(ReadBytes(file).substr(0, kRule.size() * 2 + 19),
            kRule + "; Tool parameters\r\n" + kRule);
}

TEST(IniFile, FailedSaveReportsAndKeepsTheObject) {
  TempDir dir;
  IniFile ini;
  ini.Parse(L"[A]\na=1\n");
  EXPECT_EQ(ini.Save(dir / "missing/folder.ini"), 1);
  // The temporary folder itself is the target here, and a directory cannot be replaced by a file.
  EXPECT_EQ(ini.Save(dir.path()), 1);  // a folder in the way
  EXPECT_EQ(ini.Format(), L"[A]\na=1\n");
}

TEST(IniFile, DestructorSavesOnlyAModifiedObjectWithAPath) {
  TempDir dir;
  {
    // The inner scope forces the destructor to run before the check. A path alone is not enough to
    // make it save.
    IniFile ini;
    ini.Parse(L"[A]\na=1\n");
    ini.SetFilePath(dir / "unmodified.ini");
  }
  EXPECT_FALSE(fs::exists(dir / "unmodified.ini"));
  {
    IniFile ini;
    ini.Parse(L"[A]\na=1\n");
    ini.SetFilePath(dir / "modified.ini");
    ini.SetModified(true);
  }
  EXPECT_EQ(ReadBytes(dir / "modified.ini"),
            kRule + "; modified.ini\r\n" + kRule + "\r\n[A]\r\na=1\r\n");
}

}  // namespace
