/*
 * Feeds FTP directory listings as plain text to ParseFtpList and checks the items that come back,
 * with no server involved. A table of single lines runs through one parameterised test, in which a
 * line gives either exactly one item or none. Separate tests take a whole reply, the check on
 * names, and the conversion between date fields and a time number in both directions. Each listing
 * is read against one fixed clock, so lines without a year give the same answer on any day.
 */
#include "libQorm/net/ftp_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_table.h"

namespace {

using qorm::net::FtpDateTime;
using qorm::net::FtpListItem;
using qorm::net::MakeFtpTime;
using qorm::net::ParseFtpList;

// The clock of the cases: 2027-01-02 12:00, just after New Year.
const std::int64_t kNow = MakeFtpTime({2027, 1, 2, 12, 0, 0});

// One listing line and the item expected from it. The fields after read have defaults, so a row
// for a skipped line ends at false.
struct ListCase {
  const char* name;
  const char* line;
  bool read;  // false: the line is skipped
  const char* entry = "";
  std::uint64_t size = 0;
  bool directory = false;
  FtpDateTime time{};
};

// The yearless rows depend on kNow: Dec 30 15:03 would still lie ahead in 2027 and so is expected
// in 2026, while Jan 1 00:10 has passed and stays in 2027. In DOS rows 12:05AM is 00:05 and
// 12:59PM is 12:59. Names such as ../evil come back unchanged, because refusing them is the work
// of IsSafeRemoteName.
const ListCase kListCases[] = {
    {"unix_file_yearless_last_december", "-rw-r--r--   1 owner group  1234 Dec 30 15:03 PROG.LS",
     true, "PROG.LS", 1234, false, {2026, 12, 30, 15, 3}},
    {"unix_yearless_new_year_day", "-rw-r--r-- 1 owner group 5 Jan  1 00:10 new.src", true,
     "new.src", 5, false, {2027, 1, 1, 0, 10}},
    {"unix_dir_with_year_and_blank_name", "drwxr-xr-x   2 owner group 4096 Dec 17  2025 sub dir",
     true, "sub dir", 4096, true, {2025, 12, 17, 0, 0}},
    {"unix_without_group", "-rw-r--r-- 1 owner 77 Mar  5 09:10 x.jbi", true, "x.jbi", 77, false,
     {2026, 3, 5, 9, 10}},
    {"unix_5_gb", "-rw-r--r-- 1 o g 5368709120 Jun  1  2020 big.bin", true, "big.bin",
     5368709120ULL, false, {2020, 6, 1, 0, 0}},
    {"unix_link_keeps_its_own_name", "lrwxrwxrwx 1 o g 7 Jun  1  2020 link -> target", true,
     "link", 7, false, {2020, 6, 1, 0, 0}},
    {"unix_crlf_end", "-rw-r--r-- 1 o g 3 Jun  1  2020 crlf.ls\r", true, "crlf.ls", 3, false,
     {2020, 6, 1, 0, 0}},
    {"unix_parent_escape_kept_for_refusal", "-rw-r--r-- 1 o g 3 Jun  1  2020 ../evil", true,
     "../evil", 3, false, {2020, 6, 1, 0, 0}},
    {"unix_slash_kept_for_refusal", "-rw-r--r-- 1 o g 3 Jun  1  2020 a/b", true, "a/b", 3, false,
     {2020, 6, 1, 0, 0}},
    {"dos_dir", "12-17-26  03:03PM       <DIR>          Programs", true, "Programs", 0, true,
     {2026, 12, 17, 15, 3}},
    {"dos_file_midnight", "01-02-27  12:05AM                 1234 a b.ls", true, "a b.ls", 1234,
     false, {2027, 1, 2, 0, 5}},
    {"dos_four_digit_year_noon", "12-17-2026  12:59PM  10 x", true, "x", 10, false,
     {2026, 12, 17, 12, 59}},
    {"dos_5_gb", "06-01-20  10:00AM   5368709120 big.bin", true, "big.bin", 5368709120ULL, false,
     {2020, 6, 1, 10, 0}},
    {"total_line", "total 12", false},
    {"blank_line", "   ", false},
    {"empty_line", "", false},
    {"other_form", "+i8388621.48594,m825718503,r,s280,\tdjb.html", false},
    {"dot", "drwxr-xr-x 2 o g 4096 Dec 17 15:03 .", false},
    {"dot_dot", "drwxr-xr-x 2 o g 4096 Dec 17 15:03 ..", false},
    {"impossible_date", "-rw-r--r-- 1 o g 12 Feb 30  2020 bad", false},
    {"size_past_64_bits", "-rw-r--r-- 1 o g 99999999999999999999 Jan  1  2020 huge", false},
    {"dos_hour_13", "01-02-27  13:05PM  1 x", false},
    {"no_name", "-rw-r--r-- 1 o g 12 Jan  1  2020", false},
};

class FtpListLine : public ::testing::TestWithParam<ListCase> {};

TEST_P(FtpListLine, ReadsOrSkips) {
  const ListCase& c = GetParam();
  const std::vector<FtpListItem> items = ParseFtpList(c.line, kNow);
  // The assertion must stop the test here, since items[0] does not exist when a line was wrongly
  // skipped.
  ASSERT_EQ(items.size(), c.read ? 1u : 0u);
  if (!c.read) return;
  EXPECT_EQ(items[0].name, c.entry);
  EXPECT_EQ(items[0].size, c.size);
  EXPECT_EQ(items[0].directory, c.directory);
  EXPECT_EQ(items[0].time, MakeFtpTime(c.time));
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpListLine, ::testing::ValuesIn(kListCases), CaseName<ListCase>);

TEST(FtpList, WholeReplyKeepsLineOrderAndServerBytes) {
  // A CP932 name ("ソース", whose second bytes are 0x5C) stays as the server sent it.
  const std::string cp932 = "\x83\x5C\x81\x5B\x83\x58.ls";
  const std::string reply = "total 2\r\n-rw-r--r-- 1 o g 1 Jan  1  2020 " + cp932 +
                            "\r\ndrwxr-xr-x 2 o g 0 Jan  1  2020 dir\r\n";
  const std::vector<FtpListItem> items = ParseFtpList(reply, kNow);
  ASSERT_EQ(items.size(), 2u);
  // Equality also shows that the CR of the line end did not become part of the name.
  EXPECT_EQ(items[0].name, cp932);
  EXPECT_TRUE(items[1].directory);
}

TEST(FtpList, SafeNames) {
  EXPECT_TRUE(qorm::net::IsSafeRemoteName("PROG.LS"));
  EXPECT_TRUE(qorm::net::IsSafeRemoteName("a b"));
  // The byte 0x5C is a backslash on its own and is refused in "a\b", but after the lead byte 0x83
  // it is half of one character. The check therefore has to step by character, not by byte.
  EXPECT_TRUE(qorm::net::IsSafeRemoteName("\x83\x5C.ls")) << "a CP932 second byte 0x5C";
  // The last name needs its explicit length of 3; without it the string would end at the NUL and
  // only "a" would be tested.
  for (const std::string& bad : {std::string(""), std::string("."), std::string(".."),
                                std::string("../evil"), std::string("a/b"), std::string("a\\b"),
                                std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(qorm::net::IsSafeRemoteName(bad)) << bad;
  }
}

TEST(FtpList, TimeFieldsRoundTrip) {
  // The dates cover the first day of Unix time, a leap day in a century year, and the last day of
  // a year.
  for (const FtpDateTime& t : {FtpDateTime{1970, 1, 1, 0, 0, 0}, FtpDateTime{2000, 2, 29, 23, 59, 58},
                               FtpDateTime{2026, 12, 31, 12, 0, 1}}) {
    const FtpDateTime back = qorm::net::SplitFtpTime(MakeFtpTime(t));
    EXPECT_EQ(back.year, t.year);
    EXPECT_EQ(back.month, t.month);
    EXPECT_EQ(back.day, t.day);
    EXPECT_EQ(back.hour, t.hour);
    EXPECT_EQ(back.minute, t.minute);
    EXPECT_EQ(back.second, t.second);
  }
}

}  // namespace
