/*
 * The tests merge a second robot job into a first one, so that two robots move in step. The second
 * job is first reduced to its group name, positions and moves; the merge then walks the first
 * job's lines, puts each partner position after its own, renumbers the references and raises the
 * counts in the header. Further tests cover reading the second job from bytes in several
 * encodings, and writing the merged text back over the first job's original bytes. Line ends
 * matter throughout: the merge takes lines without them and returns one text with LF after each.
 */
#include "TorvekRobotEditor/core/yaskawa_merge.h"

#include <gtest/gtest.h>

#include "TorvekRobotEditor/core/write_back.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;

namespace {

// A text that ends in a line break gives an empty last element, just as the editor counts its
// lines. The merge ends that element with a line break too, so a merged fixture finishes with two.
std::vector<std::wstring> Lines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  qorm::string::SplitString(text, L"\n", lines);
  return lines;
}

// The base position has no counterpart in the second job, and the last move is in lower case to
// show that references are found in either case: "movl c00002" must become "movl C00004".
const wchar_t kFirst[] =
    L"/JOB\n"
    L"//NAME FIRST\n"
    L"//POS\n"
    L"///NPOS 3,1,0,0,0,0\n"
    L"///TOOL 0\n"
    L"///POSTYPE PULSE\n"
    L"///PULSE\n"
    L"C00000=100,0,0,0,0,0\n"
    L"C00001=200,0,0,0,0,0\n"
    L"C00002=300,0,0,0,0,0\n"
    L"///POSTYPE BASE\n"
    L"BC00000=0\n"
    L"//INST\n"
    L"///DATE 2024/05/13 10:00\n"
    L"///ATTR SC,RW\n"
    L"///GROUP1 RB1,BS1\n"
    L"NOP\n"
    L"MOVJ C00000 BC00000 VJ=25.00\n"
    L"MOVL C00001 V=100.0\n"
    L"movl c00002 V=100.0\n"
    L"END\n";

// Tool 1 differs from the first job's tool 0, so each change between the jobs needs a tool line.
// The arm configuration stands before both positions and applies to both.
const wchar_t kSecond[] =
    L"/JOB\n"
    L"//NAME SECOND\n"
    L"//POS\n"
    L"///NPOS 2,0,0,0,0,0\n"
    L"///TOOL 1\n"
    L"///POSTYPE PULSE\n"
    L"///PULSE\n"
    L"///RCONF 1,0,0,0,0,0,0,0\n"
    L"C00000=-100,0,0,0,0,0\n"
    L"C00001=-200,0,0,0,0,0\n"
    L"//INST\n"
    L"///GROUP1 RB2\n"
    L"NOP\n"
    L"MOVJ C00000 VJ=50.00\n"
    L"MOVL C00001 V=200.0\n"
    L"END\n";

// Three positions a, b, c and two x, y: a x b y c, the tool switching each time; the second
// job's arm configuration written once; the base position without a partner.
TEST(YaskawaMerge, ThreeAndTwoPositionsInterleaveWithToolSwitches) {
  const YaskawaMergeJob second = CollectYaskawaMergeJob(Lines(kSecond));
  EXPECT_EQ(second.groupName, L"RB2");
  ASSERT_EQ(second.positions.size(), 2u);
  EXPECT_EQ(second.positions[0].tool, L"1");
  EXPECT_EQ(second.positions[0].rconf, L"1,0,0,0,0,0,0,0");
  // The first job's positions 0, 1 and 2 become 0, 2 and 4, and the second job's 0 and 1 become 1
  // and 3. The moves must follow the same mapping, or they would point at the other robot's
  // positions. The count becomes 3 + 2 = 5, while the base count stays 1. The third move has no
  // partner and so gets no "+" part.
  EXPECT_EQ(MergeYaskawaJobs(Lines(kFirst), second, L"MERGED"),
            L"/JOB\n"
            L"//NAME MERGED\n"
            L"//POS\n"
            L"///NPOS 5,1,0,0,0,0\n"
            L"///TOOL 0\n"
            L"///POSTYPE PULSE\n"
            L"///PULSE\n"
            L"C00000=100,0,0,0,0,0\n"
            L"///TOOL 1\n"
            L"///RCONF 1,0,0,0,0,0,0,0\n"
            L"C00001=-100,0,0,0,0,0\n"
            L"///TOOL 0\n"
            L"C00002=200,0,0,0,0,0\n"
            L"///TOOL 1\n"
            L"C00003=-200,0,0,0,0,0\n"
            L"///TOOL 0\n"
            L"C00004=300,0,0,0,0,0\n"
            L"///POSTYPE BASE\n"
            L"BC00000=0\n"
            L"//INST\n"
            L"///DATE 2024/05/13 10:00\n"
            L"///ATTR SC,RW\n"
            L"///GROUP1 RB1,BS1\n"
            L"///GROUP2 RB2\n"
            L"NOP\n"
            L"MOVJ C00000 BC00000 VJ=25.00 +MOVJ C00001 VJ=50.00\n"
            L"MOVL C00002 V=100.0 +MOVL C00003 V=200.0\n"
            L"movl C00004 V=100.0\n"
            L"END\n"
            L"\n");  // the editor's last, empty line gets its own line end
}

struct LineCase {
  const char* name;
  const wchar_t* first;
  const wchar_t* name_;
  const wchar_t* expected;
};

// A header line is rewritten only in its exact form. With two blanks after NPOS it passes through
// untouched, and in a recognised line the fields after the third are kept verbatim, even the
// non-numeric x.
const LineCase kLineCases[] = {
    {"empty_merged_name_keeps_name", L"//NAME FIRST", L"", L"//NAME FIRST\n"},
    {"doubled_blank_after_npos_passes", L"///NPOS  3,1,0,0,0,0", L"M", L"///NPOS  3,1,0,0,0,0\n"},
    {"npos_fields_after_the_third_kept", L"///NPOS 0,0,0,7,x", L"M", L"///NPOS 0,0,0,7,x\n"},
    {"rconf_of_first_job_unanchored", L"  ///RCONF 0,0", L"M", L"  ///RCONF 0,0\n"},
};

TEST(YaskawaMerge, OddHeaderLinesOfTheFirstJobStayAsWritten) {
  for (const LineCase& c : kLineCases) {
    // The second job is empty, so a difference can come only from how the first job's line is
    // handled. The expected text is that line plus its line end.
    EXPECT_EQ(MergeYaskawaJobs({c.first}, {}, c.name_), c.expected) << c.name;
  }
}

// The counts rise by the partners written, not by the second job's full counts: a second job
// with more positions than the first gives counts equal to the position lines written.
TEST(YaskawaMerge, NposCountsEqualThePositionLinesWritten) {
  const std::vector<std::wstring> first = {L"///NPOS 2,1,1,0,0,0", L"C00000=a", L"C00001=b",
                                           L"BC00000=p", L"EC00000=s"};
  const std::vector<std::wstring> second = {L"C00000=x", L"C00001=y", L"C00002=z",
                                            L"BC00000=q", L"BC00001=r", L"EC00000=t"};
  const std::wstring merged = MergeYaskawaJobs(first, CollectYaskawaMergeJob(second), L"");
  const std::vector<std::wstring> out = Lines(merged);
  // Each kind gains the smaller of the two jobs' counts: 2 + min(2, 3) = 4 for C, 1 + min(1, 2) =
  // 2 for BC and 1 + min(1, 1) = 2 for EC.
  EXPECT_EQ(out[0], L"///NPOS 4,2,2,0,0,0");
  auto count = [&](const wchar_t* prefix) {
    return std::count_if(out.begin(), out.end(), [&](const std::wstring& l) {
      // The prefix C does not match BC or EC lines, so the kinds are counted apart. The equals
      // sign limits the count to position lines.
      return l.starts_with(prefix) && l.find(L'=') != std::wstring::npos;
    });
  };
  EXPECT_EQ(count(L"C"), 4);
  EXPECT_EQ(count(L"BC"), 2);
  EXPECT_EQ(count(L"EC"), 2);
  EXPECT_EQ(merged.find(L"=z"), std::wstring::npos) << "the surplus is dropped";
  EXPECT_EQ(merged.find(L"=r"), std::wstring::npos);
}

// The second job is read in its own encoding; UTF-16 big-endian and empty files give no lines.
TEST(YaskawaMerge, SecondJobIsReadInItsOwnEncoding) {
  const std::wstring text = L"  ///GROUP1 ロボット2  \r\nC00000=1\r\n";
  // Blanks around a line and the CR are removed, but the empty line after the last break stays.
  const std::vector<std::wstring> expected = {L"///GROUP1 ロボット2", L"C00000=1", L""};
  // The first form has no mark and is in the ANSI code page, which must be able to hold the
  // Katakana, or the group name would not survive.
  const std::string encodings[] = {qorm::string::WideToAnsi(text),
                                   qorm::string::WideToUtf8(text),
                                   "\xEF\xBB\xBF" + qorm::string::WideToUtf8(text),
                                   "\xFF\xFE" + qorm::string::WideToUtf16Le(text)};
  for (const std::string& bytes : encodings) {
    std::vector<std::wstring> lines;
    EXPECT_TRUE(ReadYaskawaJobLines(bytes, lines));
    EXPECT_EQ(lines, expected);
  }
  // A failed read must empty the list, so that a caller cannot merge lines left over from an
  // earlier job.
  std::vector<std::wstring> lines{L"stale"};
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  EXPECT_FALSE(ReadYaskawaJobLines(std::string("\xFE\xFF\0C\0=", 6), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(ReadYaskawaJobLines("", lines));
  qorm::test::TempDir dir;
  EXPECT_FALSE(ReadYaskawaJobFile(dir / "missing.JBI", lines));
  EXPECT_TRUE(ReadYaskawaJobFile(dir.Write("b.JBI", encodings[0]), lines));
  EXPECT_EQ(CollectYaskawaMergeJob(lines).groupName, L"ロボット2");
}

// A CP932 first job with a Japanese comment, merged and written back over the bytes it was
// read from: the lines the merge passes through keep their bytes.
TEST(YaskawaMerge, Cp932FirstJobKeepsTheBytesOfLinesPassedThrough) {
  std::wstring first = kFirst;
  first.insert(first.find(L"NOP\n"), L"'溶接 開始\n");
  // The original bytes use CR LF while the merge works with LF, so the write-back has to restore
  // the line ends.
  const std::string bytes = qorm::string::WideToAnsi(qorm::string::ReplaceText(first, L"\n", L"\r\n"));
  const std::wstring merged =
      MergeYaskawaJobs(Lines(first), CollectYaskawaMergeJob(Lines(kSecond)), L"");
  std::string out;
  // The second job's name is not used: the empty merged name keeps NAME FIRST, which the checks
  // below rely on.
  ASSERT_EQ(ComposeWriteBack(bytes, 1, merged, out), WriteBackResult::kWritten);
  EXPECT_NE(out.find(qorm::string::WideToAnsi(L"'溶接 開始\r\n")), std::string::npos);
  EXPECT_NE(out.find("//NAME FIRST\r\n//POS\r\n///NPOS 5,1,0,0,0,0\r\n"), std::string::npos);
  // This line was renumbered from C00001, so it has no identical original to copy from, and it
  // must still end in CR LF.
  EXPECT_NE(out.find("C00002=200,0,0,0,0,0\r\n"), std::string::npos);
  EXPECT_TRUE(out.starts_with("/JOB\r\n"));
}

}  // namespace
