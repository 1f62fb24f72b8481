/*
 * Checks that version text splits into four integers, and that the version details reported for a
 * file depend on its name and on its being there, since each test file holds just the byte x. The
 * parse cases run from a table, one test per row. The file tests write into a temporary folder,
 * read the string map, then read the four numbers of the same path and compare them with what the
 * parser makes of the build version, so both readers have to agree.
 */
#include "libQorm/util/file_version.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

struct VersionCase {
  const char* name;
  const wchar_t* text;
  std::array<int, 4> numbers;
};

const VersionCase kVersions[] = {
    {"dotted", L"2.10.3.15", {2, 10, 3, 15}},
    {"commas_with_blanks", L"2, 10, 3, 15", {2, 10, 3, 15}},
    {"dotted_zero_revision_keeps_all_numbers", L"2.10.3.0", {2, 10, 3, 0}},
    {"commas_zero_revision", L"1,0,0,0", {1, 0, 0, 0}},
    {"two_fields", L"3.1", {3, 1, 0, 0}},
    {"trailing_text_ignored", L"1.2.3.4 (beta)", {1, 2, 3, 4}},
    {"non_numeric_field", L"1.x.3.4", {1, 0, 3, 4}},
    {"more_than_four_fields", L"1.2.3.4.5", {1, 2, 3, 4}},
    {"empty", L"", {0, 0, 0, 0}},
};

// The row's name becomes the test name, so it has to be unique and made of letters, digits and
// underscores.
class ParseFileVersion : public ::testing::TestWithParam<VersionCase> {};

std::array<int, 4> Numbers(const qorm::util::Version& v) {
  return {v.major, v.minor, v.build, v.revision};
}

TEST_P(ParseFileVersion, ReadsFourNumbers) {
  EXPECT_EQ(Numbers(qorm::util::ParseFileVersion(GetParam().text)), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(Util, ParseFileVersion, ::testing::ValuesIn(kVersions),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ReadVersionStrings, PackFilesCarryTheBuildVersion) {
  qorm::test::TempDir dir;
  for (const char* file : {"Lumivane", "libQord.so.1"}) {
    const auto path = dir.Write(file, "x");
    const auto strings = qorm::util::ReadVersionStrings(path);
    // Without a dot find gives npos and substr keeps the whole name; "libQord.so.1" is cut at
    // index 7 to "libQord".
    const std::string stem = std::string(file).substr(0, std::string(file).find('.'));
    EXPECT_EQ(strings.size(), 8u);
    EXPECT_EQ(strings.at(L"FileVersion"), L"" QORM_EXPECTED_VERSION);
    EXPECT_EQ(strings.at(L"ProductName"), L"VELMORA TorvekPack");
    EXPECT_EQ(strings.at(L"CompanyName"), L"Torvek");
    EXPECT_EQ(strings.at(L"InternalName"), std::wstring(stem.begin(), stem.end()));
    int major = -1, minor = -1, build = -1, revision = -1;
    qorm::util::ReadFileVersion(path, major, minor, build, revision);
    EXPECT_EQ((std::array<int, 4>{major, minor, build, revision}),
              Numbers(qorm::util::ParseFileVersion(L"" QORM_EXPECTED_VERSION)));
  }
}

TEST(ReadVersionStrings, OtherFilesHaveNone) {
  qorm::test::TempDir dir;
  // The match is exact: a longer name, another letter case or one extra byte already gives an
  // empty map.
  for (const char* file : {"notes.txt", "LumivaneTool", "lumivane", "Lumivane\xff"}) {
    const auto path = dir.Write(file, "x");
    EXPECT_TRUE(qorm::util::ReadVersionStrings(path).empty()) << file;
    // Starting at -1 shows that the call writes zeros when a file has no version, instead of
    // leaving the arguments alone.
    int major = -1, minor = -1, build = -1, revision = -1;
    qorm::util::ReadFileVersion(path, major, minor, build, revision);
    EXPECT_EQ((std::array<int, 4>{major, minor, build, revision}), (std::array<int, 4>{}));
  }
  EXPECT_TRUE(qorm::util::ReadVersionStrings(dir / "Lumivane").empty()) << "missing file";
}

}  // namespace
