// Loading INI files and the value, section and name access the editor's preset files use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/filesystem/ini_file.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::IniFile;
using qorm::test::TempDir;

namespace {

// Starts from a stale entry, so each comparison also shows that GetSectionNames replaces what the
// vector held.
std::vector<std::wstring> SectionNames(const IniFile& ini) {
  std::vector<std::wstring> names{L"stale"};
  ini.GetSectionNames(names);
  return names;
}

TEST(IniFileLoad, RepeatedSectionMergesAndCommentKeepsItsBlank) {
  TempDir dir;
  IniFile ini;
  ASSERT_EQ(ini.Load(dir.Write("a.ini", "[A]\r\nx = 1 ; note\r\n[A]\r\ny=2\r\n")), 0);
  EXPECT_EQ(SectionNames(ini), std::vector<std::wstring>{L"A"});
  // The comment is cut at the semicolon and the blank before it stays in the line; the getter
  // trims it, so x still reads as "1".
  EXPECT_EQ(ini.Format(), L"[A]\nx = 1 \ny=2\n");
  EXPECT_EQ(ini.GetStringValue(L"A", L"x", L"d"), L"1");
  EXPECT_EQ(ini.GetStringValue(L"A", L"y", L"d"), L"2");
}

TEST(IniFileLoad, DropsLinesOutsideSectionsAndSkipsEmptyLines) {
  TempDir dir;
  IniFile ini;
  // k=before has no section yet. "[B" lacks its closing bracket, so it opens no section and lost=1
  // is dropped with it until [C] starts a valid one. Loading also drops empty and comment-only
  // lines.
  ASSERT_EQ(ini.Load(dir.Write("a.ini",
                               "k=before\r\n[A]\r\n\r\n  ; only a note\r\na=1\r\n"
                               "[B\r\nlost=1\r\n\r\n[C]\r\nc=3\r\n")),
            0);
  EXPECT_EQ(ini.Format(), L"[A]\na=1\n[C]\nc=3\n");
  EXPECT_EQ(ini.GetStringValue(L"B", L"lost", L"none"), L"none");
  // Parsing the same text keeps its empty lines (other programs rely on it).
  EXPECT_EQ(IniFile().Parse(L"[A]\n\na=1\n").Format(), L"[A]\n\na=1\n");
}

TEST(IniFileLoad, MissingFileKeepsTheOldSections) {
  TempDir dir;
  IniFile ini;
  ini.SetStringValue(L"Old", L"k", L"v");
  EXPECT_EQ(ini.Load(dir / "missing.ini"), 1);
  EXPECT_EQ(ini.GetStringValue(L"Old", L"k", L""), L"v");
  // An empty file is a file: it loads as no sections.
  EXPECT_EQ(ini.Load(dir.Write("empty.ini", "")), 0);
  // A successful load replaces the sections, so Old is gone, whereas the failed load above kept
  // it.
  EXPECT_EQ(SectionNames(ini), std::vector<std::wstring>{});
}

TEST(IniFileLoad, ReadsTheLegacyCodePage) {
  TempDir dir;
  IniFile ini;
  // [設定] name=日本 in CP932.
  ASSERT_EQ(ini.Load(dir.Write("jp.ini", "[\x90\xdd\x92\xe8]\r\nname=\x93\xfa\x96\x7b\r\n")), 0);
  EXPECT_EQ(ini.GetStringValue(L"\u8A2D\u5B9A", L"name", L""), L"\u65E5\u672C");
}

TEST(IniFileLoad, LoadLeavesTheStoredPath) {
  TempDir dir;
  const fs::path own = dir / "own.ini";
  {
    IniFile ini;
    // Loading another file must not redirect the later save, or the destructor would overwrite
    // other.ini and own.ini would never appear.
    ini.SetFilePath(own);
    ini.Load(dir.Write("other.ini", "[S]\r\nk=v\r\n"));
    ini.SetModified(true);
  }  // the destructor saves to the stored path
  IniFile back;
  ASSERT_EQ(back.Load(own), 0);
  EXPECT_EQ(back.GetStringValue(L"S", L"k", L""), L"v");
}

struct ValueCase {
  const char* name;
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* text;  // GetStringValue with the default "dflt"
  int number;           // GetIntValue
};

// The default tells a missing key from an empty value: "nope" gives "dflt", but "empty" gives "".
// As an int both read 0, and "12ab" stops at the first letter and gives 12.
const ValueCase kValues[] = {
    {"trimmed_value", L"A", L"x", L"1", 1},
    {"missing_key_gives_default", L"A", L"nope", L"dflt", 0},
    {"missing_section_gives_default", L"Z", L"x", L"dflt", 0},
    {"empty_value_is_not_the_default", L"A", L"empty", L"", 0},
    {"letters_read_as_int_zero", L"A", L"word", L"abc", 0},
    {"leading_digits_as_int", L"A", L"mixed", L"12ab", 12},
    {"value_cut_at_semicolon", L"A", L"semi", L"a", 0},
    {"key_compared_with_case", L"A", L"X", L"dflt", 0},
};

class IniValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IniValues, StringAndInt) {
  const ValueCase& c = GetParam();
  IniFile ini;
  ini.Parse(L"[A]\nx = 1\nempty=\nword=abc\nmixed=12ab\n");
  // Set after parsing because Parse would already drop ";b" as a comment. Here the whole "a;b" is
  // handed over and reading it back gives "a".
  ini.SetStringValue(L"A", L"semi", L"a;b");
  EXPECT_EQ(ini.GetStringValue(c.section, c.key, L"dflt"), c.text);
  EXPECT_EQ(ini.GetIntValue(c.section, c.key), c.number);
}

INSTANTIATE_TEST_SUITE_P(IniFileLoad, IniValues, ::testing::ValuesIn(kValues),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(IniFileLoad, SettingKeepsPositionAppendsAndCreates) {
  IniFile ini;
  ini.Parse(L"[A]\na=1\nb=2\n");
  // An existing key is rewritten on its own line, a new key goes to the end of its section, and an
  // unknown section is created.
  ini.SetStringValue(L"A", L"a", L"new");
  ini.SetStringValue(L"A", L"c", L"3");
  ini.SetIntValue(L"N", L"n", -5);
  EXPECT_EQ(ini.Format(), L"[A]\na=new\nb=2\nc=3\n[N]\nn=-5\n");
  // The setters do not mark the object as modified; a caller that wants the destructor to save has
  // to call SetModified(true).
  EXPECT_FALSE(ini.IsModified());
}

TEST(IniFileLoad, DeleteSectionAndNames) {
  IniFile ini;
  std::vector<std::wstring> none{L"stale"};
  EXPECT_EQ(ini.GetSectionNames(none), 0);
  EXPECT_TRUE(none.empty());
  ini.Parse(L"[B]\nb=1\n[A]\na=1\n");
  // Deleting an unknown section changes nothing, so both sections are still counted.
  ini.DeleteSection(L"missing");
  EXPECT_EQ(SectionNames(ini).size(), 2u);
  ini.DeleteSection(L"B");
  EXPECT_EQ(SectionNames(ini), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(ini.GetStringValue(L"B", L"b", L"gone"), L"gone");
}

}  // namespace
