/*
 * Checks the texts an FTP file list shows for size and time, its sort orders, and the folder path
 * steps up and down. The sort test runs one list through a chain of column clicks, so each
 * SortFtpEntries call starts from the order the step before left.
 */
#include "TorvekRobotEditor/core/ftp_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_table.h"

namespace {

using robot_editor::FtpRemoteEntry;
using robot_editor::FtpSortState;

struct KbCase {
  const char* name;
  std::uint64_t size;
  const wchar_t* text;
};

// A part kilobyte rounds up only from two bytes over: 1025 stays at 1 and 1026 gives 2, while an
// empty file still shows 1. 5368709120 cut to 32 bits would be 1073741824 and show as 1,048,576
// KB.
const KbCase kKbCases[] = {
    {"empty_file_shows_1", 0, L"1 KB"},
    {"one_byte", 1, L"1 KB"},
    {"exactly_1024", 1024, L"1 KB"},
    {"1025_still_1", 1025, L"1 KB"},
    {"1026_rounds_up", 1026, L"2 KB"},
    {"three_billion_unsigned", 3000000000ULL, L"2,929,688 KB"},
    {"five_gb_not_wrapped", 5368709120ULL, L"5,242,880 KB"},
};

class FtpSizeText : public ::testing::TestWithParam<KbCase> {};

TEST_P(FtpSizeText, KilobytesRoundedAsShown) {
  FtpRemoteEntry entry;
  entry.size = GetParam().size;
  EXPECT_EQ(robot_editor::FtpSizeText(entry), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpSizeText, ::testing::ValuesIn(kKbCases), CaseName<KbCase>);

// The directory flag wins over a size of 4096, a time of 0 gives no text, and the hour is not
// padded while the minute is.
TEST(FtpListing, DirectoryAndTimeTexts) {
  FtpRemoteEntry dir;
  dir.directory = true;
  dir.size = 4096;
  EXPECT_EQ(robot_editor::FtpSizeText(dir), L"<DIR>");
  EXPECT_EQ(robot_editor::FtpTimeText(0), L"");
  EXPECT_EQ(robot_editor::FtpTimeText(qorm::net::MakeFtpTime({2026, 3, 5, 9, 7, 0})),
            L"2026/03/05 9:07");
}

std::vector<std::wstring> Names(const std::vector<FtpRemoteEntry>& entries) {
  std::vector<std::wstring> names;
  for (const FtpRemoteEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST(FtpListing, DirectoriesStayFirstInEveryOrder) {
  std::vector<FtpRemoteEntry> entries = {
      {L"b.ls", "b.ls", 300, 3, false}, {L"Z", "Z", 0, 9, true},   {L"A.ls", "A.ls", 100, 2, false},
      {L"a.ls", "a.ls", 200, 1, false}, {L"D", "D", 4096, 1, true},
  };
  FtpSortState state;
  robot_editor::SortFtpEntries(entries, state);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"D", L"Z", L"A.ls", L"a.ls", L"b.ls"}))
      << "names case-sensitive, upper case first";
  // Column 1 is the size, so Z with 0 comes before D with 4096, and the files follow in their own
  // group as 100, 200, 300.
  robot_editor::ClickFtpSortColumn(state, 1);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(state.order, 1);
  robot_editor::SortFtpEntries(entries, state);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"Z", L"D", L"A.ls", L"a.ls", L"b.ls"}));
  // A second click on the same column turns the order to 2, descending; a click on another column
  // starts at 1 again.
  robot_editor::ClickFtpSortColumn(state, 1);
  EXPECT_EQ(state.order, 2);
  robot_editor::SortFtpEntries(entries, state);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"D", L"Z", L"b.ls", L"a.ls", L"A.ls"}));
  robot_editor::ClickFtpSortColumn(state, 2);
  EXPECT_EQ(state.order, 1);
  robot_editor::SortFtpEntries(entries, state);
  EXPECT_EQ(Names(entries), (std::vector<std::wstring>{L"D", L"Z", L"a.ls", L"A.ls", L"b.ls"}));
}

// The root is its own parent, and a slash already at the end of the folder is not doubled.
TEST(FtpListing, FolderUpAndDown) {
  EXPECT_EQ(robot_editor::FtpParentFolder("/a"), "/");
  EXPECT_EQ(robot_editor::FtpParentFolder("/a/b"), "/a");
  EXPECT_EQ(robot_editor::FtpParentFolder("/"), "/");
  EXPECT_EQ(robot_editor::FtpChildFolder("/a/", "b"), "/a/b");
  EXPECT_EQ(robot_editor::FtpChildFolder("/a", "b"), "/a/b");
  EXPECT_EQ(robot_editor::FtpChildFolder("/", "b"), "/b");
}

}  // namespace
