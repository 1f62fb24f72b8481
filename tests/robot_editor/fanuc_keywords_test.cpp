/*
 * Checks the two keyword tables for FANUC programs and the file conversion built on them.
 * BuildFanucKeywordTables fills the tables, MakeFanucActionRows turns one direction into rows, and
 * ApplyActionList runs the rows over a text. ConvertFanucFiles does this for files on disk, with
 * backups, threads and a progress callback, and ReportFanucBatch sums up its outcomes. The tests
 * go from single texts to whole files, where the exact bytes, line ends and backups count.
 */
#include "TorvekRobotEditor/core/fanuc_keywords.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"
#include "tests/support/case_table.h"
#include "tests/support/sha256.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace stdfs = std::filesystem;
using Status = FilterFileOutcome::Status;
using qorm::test::ReadBytes;

namespace {

// Builds new tables at each call, so no test sees another's changes.
FanucKeywordTables Tables() {
  FanucKeywordTables tables;
  BuildFanucKeywordTables(tables);
  return tables;
}

// One line per row, in table order, so the hash over it changes with any pattern, replacement or
// move of a row. The literal is not part of it and has a test of its own.
std::string Serialised(const std::vector<FanucKeywordPair>& list) {
  std::wstring text;
  for (const FanucKeywordPair& pair : list) text += pair.pattern + L"\t" + pair.replacement + L"\n";
  return qorm::string::WideToUtf8(text);
}

// The block of half-width forms that CP932 stores in one byte each; it takes in the sound marks
// and punctuation as well as the letters.
bool IsHalfWidthKatakana(wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// The third argument asks whether Japanese text was left over. That makes sense only on the way to
// English, as the other direction writes Japanese itself.
ActionListResult Convert(const std::wstring& text, int direction) {
  return ApplyActionList(text, MakeFanucActionRows(Tables(), direction),
                         direction == kFanucJapaneseToEnglish, false);
}

TEST(FanucKeywordTables, MatchTheControllersKeywordSetsRowForRow) {
  FanucKeywordTables tables;
  // A row left from before must be cleared by the build; if it stayed, the count below would be
  // 61.
  tables.japaneseToEnglish.push_back({L"stale", L"", L""});
  BuildFanucKeywordTables(tables);
  ASSERT_EQ(tables.japaneseToEnglish.size(), 60u);
  ASSERT_EQ(tables.englishToJapanese.size(), 58u);
  // A deliberate change to a table needs a new hash here, and the row count above has to follow if
  // rows were added or removed.
  EXPECT_EQ(qorm::test::Sha256Hex(Serialised(tables.japaneseToEnglish)),
            "9b677df4de185833f18245cda15943e5867ae7870faead492230fd2d318cbcca");
  EXPECT_EQ(qorm::test::Sha256Hex(Serialised(tables.englishToJapanese)),
            "2868c43e99a675472b981e457537655f9c0404f5d4a5069f12c7e6b53cf65873");
  for (const auto* list : {&tables.japaneseToEnglish, &tables.englishToJapanese}) {
    for (std::size_t i = 1; i < list->size(); ++i) {
      // Longer patterns come first, so that a short keyword cannot use up part of a longer one:
      // "CALL IORST" has to be tried before "CALL". Rows of equal length may stand in either
      // order.
      EXPECT_GE((*list)[i - 1].pattern.size(), (*list)[i].pattern.size()) << "row " << i + 1;
    }
  }
}

// The literal tested before each pattern must be text every match holds: it stands in the
// pattern as plain text, Japanese rows hold katakana and English rows an ASCII word.
TEST(FanucKeywordTables, EveryRowsLiteralIsPlainTextOfItsPattern) {
  const FanucKeywordTables tables = Tables();
  for (int direction : {kFanucJapaneseToEnglish, kFanucEnglishToJapanese}) {
    const auto& list = direction == 0 ? tables.japaneseToEnglish : tables.englishToJapanese;
    for (const FanucKeywordPair& pair : list) {
      // Only the escaped bracket is undone, so a literal covering any other escaped character
      // would fail this test.
      const std::wstring unescaped = qorm::string::ReplaceText(pair.pattern, L"\\[", L"[");
      EXPECT_NE(unescaped.find(pair.literal), std::wstring::npos) << qorm::string::WideToUtf8(pair.pattern);
      const bool katakana = std::any_of(pair.literal.begin(), pair.literal.end(), IsHalfWidthKatakana);
      const bool asciiWord = std::any_of(pair.literal.begin(), pair.literal.end(),
                                         [](wchar_t c) { return c >= L'A' && c <= L'Z'; });
      // The conditional binds more loosely than &&, so an English row must have a capital letter
      // and no katakana, while a Japanese row needs katakana only.
      EXPECT_TRUE(direction == 0 ? katakana : asciiWord && !katakana)
          << qorm::string::WideToUtf8(pair.pattern);
    }
  }
}

TEST(FanucKeywordTables, RowsReplaceEveryMatchCaseSensitively) {
  const FanucKeywordTables tables = Tables();
  const std::vector<ActionRow> rows = MakeFanucActionRows(tables, kFanucEnglishToJapanese);
  ASSERT_EQ(rows.size(), 58u);
  // Rows keep the table's order, so index 29 is the 30th keyword. Adding or moving rows before it
  // means changing this number.
  const ActionRow& row = rows[29];
  // The pattern takes one character before END, which must not be a slash. "/END" therefore stays,
  // and the character matched in front of END is replaced along with it.
  EXPECT_EQ(row.findText, L"[^/]END\\b");
  EXPECT_EQ(row.condition, kConditionAll);
  EXPECT_EQ(row.matchCase, 1);
  EXPECT_EQ(row.regex, 1);
  EXPECT_EQ(row.wholeWord, 0);
  EXPECT_TRUE(row.comment.empty());
  EXPECT_EQ(row.actions, (std::vector<ReplaceAction>{{kActionReplace, L"ｼｭｳﾘｮｳ"}}));
  // A direction that is neither 0 nor 1 gives no rows, so a conversion with it would change
  // nothing.
  EXPECT_TRUE(MakeFanucActionRows(tables, 2).empty());
}

struct ConversionCase {
  const char* name;
  int direction;
  const wchar_t* before;
  const wchar_t* after;
  // Whether the result should report Japanese text left over; the rows of direction 1 expect false
  // although their results are Japanese.
  bool japaneseLeft;
};

// Direction 0 goes to English and 1 to Japanese. Names ending in known_limit pin down present
// behaviour: in "WELD_END" the underscore is the character taken before END, so it disappears. In
// "keywords_between_blanks" the second ﾓｼ follows a line end rather than a blank, so it stays and
// is reported as left over.
const ConversionCase kConversions[] = {
    {"owner_keeps_leading_blanks", 0, L"  ｻｸｾｲｼｬ\t= MNEDITOR;\n", L"  OWNER\t= MNEDITOR;\n", false},
    {"linear_move_to_position_register", 0, L"ﾁｮｸｾﾝ ｲﾁﾚｼﾞ[1] 500mm/sec ｲﾁｷﾞﾒ",
     L"L PR[1] 500mm/sec FINE", false},
    {"arc_move_to_register_keeps_katakana", 0, L"Cｴﾝｺ ｲﾁﾚｼﾞ[1]", L"Cｴﾝｺ PR[1]", true},
    {"kanji_comment_left_is_reported", 0, L"! 溶接 ;\nﾀｲｷ 1.00(sec)", L"! 溶接 ;\nWAIT 1.00(sec)",
     true},
    {"keywords_between_blanks", 0, L"   5:  ﾓｼ R[1]=1 ｼｭｳﾘｮｳ ;\nﾓｼ ", L"   5:  IF R[1]=1 END ;\nﾓｼ ",
     true},
    {"call_iorst_before_call", 1, L"CALL IORST ;", L"ﾖﾋﾞﾀﾞｼ ｼｮｷｶ ;", false},
    {"end_takes_the_blank_before_it", 1, L"  9:  END ;\n/END", L"  9: ｼｭｳﾘｮｳ ;\n/END", false},
    {"end_after_underscore_known_limit", 1, L"WELD_END", L"WELDｼｭｳﾘｮｳ", false},
    {"acc_without_end_boundary_known_limit", 1, L"ACCOUNT ACC100", L"ｶｿｸﾄﾞOUNT ｶｿｸﾄﾞ100", false},
    {"wait_without_boundary_known_limit", 1, L"WAITING", L"ﾀｲｷING", false},
    {"moves_and_registers", 1, L"J P[1] 100% CNT100\nL PR[2] 50mm/sec FINE Offset,PR[3]",
     L"ｶｸｼﾞｸ ｲﾁ[1] 100% ﾅﾒﾗｶ100\nﾁｮｸｾﾝ ｲﾁﾚｼﾞ[2] 50mm/sec ｲﾁｷﾞﾒ ｲﾁﾎｾｲ,ｲﾁﾚｼﾞ[3]", false},
    {"lower_case_is_not_a_keyword", 1, L"wait call end", L"wait call end", false},
};

class FanucConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FanucConversion, GivesTheControllersText) {
  const ConversionCase& c = GetParam();
  const ActionListResult result = Convert(c.before, c.direction);
  // Compared as UTF-8, so that a failure prints readable text instead of wide character values.
  EXPECT_EQ(qorm::string::WideToUtf8(result.text), qorm::string::WideToUtf8(c.after));
  EXPECT_EQ(result.japanese, c.japaneseLeft);
  EXPECT_FALSE(result.regexError);
}

INSTANTIATE_TEST_SUITE_P(FanucKeywords, FanucConversion, ::testing::ValuesIn(kConversions),
                         CaseName<ConversionCase>);

// Runs both tables over the sample program (Japanese to English over it, back over its
// English text) as they stand and with each row changed by `change`: the results agree.
void ExpectTablesGiveTheResultOfRowsChangedBy(const std::function<void(ActionRow&)>& change) {
  const std::string bytes = ReadBytes(qorm::test::DataFile("fanuc_keywords/program_jp.ls"));
  // Carriage returns are removed first, so both versions work on text with plain LF line ends.
  const std::wstring jp = qorm::string::RemoveCR(qorm::string::AnsiToWide(bytes));
  const std::wstring en = Convert(jp, kFanucJapaneseToEnglish).text;
  for (int direction : {kFanucJapaneseToEnglish, kFanucEnglishToJapanese}) {
    const std::wstring& text = direction == 0 ? jp : en;
    std::vector<ActionRow> changed = MakeFanucActionRows(Tables(), direction);
    // Changes just this copy; the unchanged rows are built anew from the tables for the fast run.
    for (ActionRow& row : changed) change(row);
    const ActionListResult fast =
        ApplyActionList(text, MakeFanucActionRows(Tables(), direction), true);
    const ActionListResult slow = ApplyActionList(text, changed, true);
    EXPECT_EQ(fast.text, slow.text);
    EXPECT_EQ(fast.changes, slow.changes);
    EXPECT_EQ(fast.beforeRuns, slow.beforeRuns);
    EXPECT_EQ(fast.afterRuns, slow.afterRuns);
  }
}

// The literal test only skips work: the result is the one of the patterns alone.
TEST(FanucKeywordTables, LiteralTestChangesNoResult) {
  // An empty requiredText switches the literal test off, so each pattern is tried on the text
  // itself.
  ExpectTablesGiveTheResultOfRowsChangedBy([](ActionRow& row) { row.requiredText.clear(); });
}

// The tables' rows of plain text skip the expression engine: the result is the one of the
// same patterns run as expressions (each inside a group, no literal).
TEST(FanucKeywordTables, PlainRowsGiveTheExpressionResult) {
  ExpectTablesGiveTheResultOfRowsChangedBy([](ActionRow& row) {
    // The group matches exactly what the pattern matched, but the row no longer looks like plain
    // text and has to go through the expression engine.
    row.findText = L"(?:" + row.findText + L")";
    row.requiredText.clear();
  });
}

// Each line keeps its LF, and bytes after the last LF form a line of their own: "a\r\nb" gives
// "a\r\n" and "b". Joined again, the lines are the input.
std::vector<std::string> ByteLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t nl = bytes.find('\n', start);
    const std::size_t end = nl == std::string::npos ? bytes.size() : nl + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Compares with the checked-in result (QORM_TEST_GENERATE=1 writes it anew).
void ExpectSameAsReference(const std::string& actual, const char* reference) {
  const stdfs::path file = qorm::test::DataFile(std::string("fanuc_keywords/") + reference);
  // The stream is a temporary that closes at the end of the statement, so the read below sees the
  // whole file. In this mode the comparison passes by itself, and the new reference has to be
  // checked by eye.
  if (std::getenv("QORM_TEST_GENERATE")) std::ofstream(file, std::ios::binary) << actual;
  EXPECT_EQ(actual, ReadBytes(file)) << reference;
}

// A CP932 program: Japanese header keywords, moves, registers, a kanji comment, a continuation
// line, CR LF with one LF-only line; converted to English and back on disk.
TEST(FanucBatch, Cp932ProgramBothWaysKeepsTheBytesOfUntouchedLines) {
  qorm::test::TempDir dir;
  const std::string original = ReadBytes(qorm::test::DataFile("fanuc_keywords/program_jp.ls"));
  const stdfs::path file = dir.Write("PROGRAM.ls", original);
  // Indexed by direction: 0 gives the English file and 1 the one converted back.
  const char* references[] = {"program_en.ls", "program_back_jp.ls"};
  // Each pass is compared with the text it started from, so the second pass is measured against
  // the English file and not the original.
  std::string before = original;
  for (int direction : {kFanucJapaneseToEnglish, kFanucEnglishToJapanese}) {
    FanucBatchOptions options;
    options.direction = direction;
    options.keepBackup = false;
    const auto outcomes = ConvertFanucFiles({file}, options);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, Status::kWritten);
    const std::string after = ReadBytes(file);
    ExpectSameAsReference(after, references[direction]);
    const auto oldLines = ByteLines(before);
    const auto newLines = ByteLines(after);
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(oldLines.size(), newLines.size());
    for (std::size_t i = 0; i < oldLines.size(); ++i) {
      // A line the run did not change keeps its bytes, its end included; a changed one keeps
      // its end.
      if (qorm::string::AnsiToWide(oldLines[i]) == qorm::string::AnsiToWide(newLines[i])) {
        // CP932 has more than one byte pair for some characters, so decoding and encoding a whole
        // file could change bytes in lines that look the same.
        EXPECT_EQ(oldLines[i], newLines[i]) << "line " << i + 1;
      }
      EXPECT_EQ(oldLines[i].ends_with("\r\n"), newLines[i].ends_with("\r\n")) << "line " << i + 1;
    }
    before = after;
  }
}

TEST(FanucBatch, FileWithNothingToConvertIsNotWritten) {
  qorm::test::TempDir dir;
  // The program is already in English, so no row for the way to English finds anything.
  const stdfs::path file = dir.Write("plain.ls", "/PROG  A\r\n/MN\r\n   1:  J P[1] 100% FINE ;\r\n/END\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const FilterFileOutcome outcome = ConvertFanucFile(
      file, MakeFanucActionRows(Tables(), kFanucJapaneseToEnglish), false);
  EXPECT_EQ(outcome.status, Status::kNoChange);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // A new file renamed into place would have another inode, and one written in place another
  // modification time; checking both covers either way of writing.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST(FanucBatch, MixedEncodingsCountTheFilesReadAndBackUpEvery) {
  qorm::test::TempDir dir;
  const std::string cp932 = qorm::string::WideToAnsi(L"/MN\r\n   1:  ﾀｲｷ 1.00(sec) ;\r\n");
  const std::string utf8 = "\xEF\xBB\xBF/MN\r\n   1:  WAIT 1.00(sec) ;\r\n";  // nothing to convert
  // Twelve bytes are named because of the zero bytes: the mark and five two-byte characters.
  const std::string be = std::string("\xFE\xFF\0/\0M\0N\0\r\0\n", 12);
  const std::vector<stdfs::path> files = {dir.Write("a.ls", cp932), dir.Write("b.ls", utf8),
                                          dir.Write("c.ls", be)};
  std::vector<std::size_t> asked;
  // Direction and backup are left at their defaults, which the expectations show to be Japanese to
  // English with backups kept.
  FanucBatchOptions options;
  options.progress = [&](std::size_t i, const stdfs::path&) {
    asked.push_back(i);
    return true;
  };
  const auto outcomes = ConvertFanucFiles(files, options);
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(outcomes.size(), 3u);
  // The three files cover the three ways a file can end without an error in writing: converted,
  // read but unchanged, and refused as big-endian.
  EXPECT_EQ(outcomes[0].status, Status::kWritten);
  EXPECT_EQ(outcomes[1].status, Status::kNoChange);
  EXPECT_EQ(outcomes[2].status, Status::kUnreadable);
  EXPECT_EQ(ReadBytes(files[0]), "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n");
  EXPECT_EQ(ReadBytes(files[1]), utf8);
  EXPECT_EQ(ReadBytes(files[2]), be);
  EXPECT_EQ(ReadBytes(dir / "a.ls.bak"), cp932);
  EXPECT_EQ(ReadBytes(dir / "b.ls.bak"), utf8);
  // The backup is made even for a file that turns out to be unreadable as text, with its bytes as
  // they are.
  EXPECT_EQ(ReadBytes(dir / "c.ls.bak"), be);
  const FanucBatchReport report = ReportFanucBatch(outcomes);
  // Counts the file written and the one without changes, but not the refused one.
  EXPECT_EQ(report.count, 2);
  EXPECT_TRUE(report.message.starts_with(L"2 個のファイルを変換しました。\n"));

  // Cancelled before the second file: one outcome.
  options.progress = [](std::size_t i, const stdfs::path&) { return i == 0; };
  EXPECT_EQ(ConvertFanucFiles(files, options).size(), 1u);
}

// The batch keeps its buffers from file to file: a short file after a long one gets exactly
// the bytes it gets alone.
TEST(FanucBatch, ShortFileAfterALongOneGetsItsOwnResult) {
  qorm::test::TempDir dir;
  const std::string program = ReadBytes(qorm::test::DataFile("fanuc_keywords/program_jp.ls"));
  std::string longer;
  for (int i = 0; i < 20; ++i) longer += program;
  const std::string shorter = qorm::string::WideToAnsi(L"/MN\r\n   1:  ﾀｲｷ 1.00(sec) ;\r\n");
  const stdfs::path longFile = dir.Write("long.ls", longer);
  const stdfs::path shortFile = dir.Write("short.ls", shorter);
  const stdfs::path alone = dir.Write("alone.ls", program);
  FanucBatchOptions options;
  options.keepBackup = false;
  // One worker takes both files in turn, so the second one meets the buffers that the long file
  // has filled.
  options.workers = 1;
  const auto outcomes = ConvertFanucFiles({longFile, shortFile}, options);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].status, Status::kWritten);
  // Any text left over from the long file would show up here as extra bytes.
  EXPECT_EQ(ReadBytes(shortFile), "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n");
  // The long file is the program twenty times over, converted like the program alone.
  ConvertFanucFiles({alone}, options);
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += ReadBytes(alone);
  // Twenty converted copies equal the converted long file as long as no keyword match reaches
  // across the seam between two copies.
  EXPECT_EQ(ReadBytes(longFile), expected);
}

// Files on several threads: each gets exactly the bytes it gets alone, and its own backup.
TEST(FanucBatch, FilesOnSeveralThreadsGetTheirOwnResults) {
  qorm::test::TempDir dir;
  const std::string program = ReadBytes(qorm::test::DataFile("fanuc_keywords/program_jp.ls"));
  const std::string shorter = qorm::string::WideToAnsi(L"/MN\r\n   1:  ﾀｲｷ 1.00(sec) ;\r\n");
  const stdfs::path alone = dir.Write("alone.ls", program);
  FanucBatchOptions options;
  options.keepBackup = false;
  // Converted first and by itself, this file supplies the expected bytes for the threaded run
  // below.
  ConvertFanucFiles({alone}, options);
  std::vector<stdfs::path> files;
  std::vector<std::string> originals;
  for (int i = 0; i < 24; ++i) {
    std::string bytes;
    // File i holds i % 5 + 1 copies, of the program for even i and of the short text for odd i:
    // file 7 is the short text three times. Neighbours differ in length and content, so a mix-up
    // between threads shows.
    for (int k = 0; k <= i % 5; ++k) bytes += i % 2 == 0 ? program : shorter;
    originals.push_back(bytes);
    const std::string number = std::to_string(i);
    files.push_back(dir.Write("f" + number + ".ls", bytes));
  }
  // Switched on only now, so the reference file above has no backup while the 24 files each get
  // one.
  options.keepBackup = true;
  options.workers = 3;
  const auto outcomes = ConvertFanucFiles(files, options);
  ASSERT_EQ(outcomes.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    // Outcomes stand in the order of the list, whichever thread finishes first.
    EXPECT_EQ(outcomes[i].path, files[i]);
    EXPECT_EQ(outcomes[i].status, Status::kWritten);
    std::string expected;
    for (std::size_t k = 0; k <= i % 5; ++k) {
      expected += i % 2 == 0 ? ReadBytes(alone) : "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n";
    }
    EXPECT_EQ(ReadBytes(files[i]), expected);
    // += works on a temporary copy of the path, so files[i] keeps its name.
    EXPECT_EQ(ReadBytes(stdfs::path(files[i]) += ".bak"), originals[i]);
  }
}

// A file listed twice runs in order: the second pass backs up the converted text and finds
// nothing more to convert.
TEST(FanucBatch, FileListedTwiceIsConvertedOnceInOrder) {
  qorm::test::TempDir dir;
  const std::string cp932 = qorm::string::WideToAnsi(L"/MN\r\n   1:  ﾀｲｷ 1.00(sec) ;\r\n");
  const std::string converted = "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n";
  const stdfs::path file = dir.Write("a.ls", cp932);
  FanucBatchOptions options;
  options.workers = 4;
  // The second entry spells the same path differently, so comparing the two as text would not find
  // the match. Four workers are allowed, yet the outcomes must be those of one pass after the
  // other.
  const auto outcomes = ConvertFanucFiles({file, dir / "." / "a.ls"}, options);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].status, Status::kWritten);
  EXPECT_EQ(outcomes[1].status, Status::kNoChange);
  EXPECT_EQ(ReadBytes(file), converted);
  EXPECT_EQ(ReadBytes(dir / "a.ls.bak"), converted);
}

// Converts in a child whose files may not grow past `limit` bytes; returns the status.
int ConvertUnderSizeLimit(const stdfs::path& file, rlim_t limit, bool keepBackup) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored above, since it would end the child by default. Ignored, it lets a write
    // past the limit fail with an error that the conversion can report.
    const rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    // The child leaves through _exit with the status as its exit code, so it does not run the exit
    // handlers copied from the test program.
    const auto rows = MakeFanucActionRows(Tables(), kFanucEnglishToJapanese);
    ::_exit(static_cast<int>(ConvertFanucFile(file, rows, keepBackup).status));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Exit codes run from 0 to 255, so -1 for a child that was killed cannot be taken for a status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FanucBatch, ReadOnlyFileAmongThreadedFilesIsListedAsNotConvertedWithItsReason) {
  qorm::test::TempDir dir;
  const std::string original = "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n";
  std::vector<stdfs::path> files;
  for (int i = 0; i < 6; ++i) {
    const std::string number = std::to_string(i);
    files.push_back(dir.Write("f" + number + ".ls", original));
  }
  // Placed in the middle of the list, so there are files before and after it that must still be
  // converted.
  ASSERT_EQ(::chmod(files[3].c_str(), 0444), 0);
  FanucBatchOptions options;
  options.direction = kFanucEnglishToJapanese;
  options.keepBackup = false;
  options.workers = 4;
  const std::vector<FilterFileOutcome> outcomes = ConvertFanucFiles(files, options);
  ASSERT_EQ(outcomes.size(), files.size());
  EXPECT_EQ(outcomes[3].status, Status::kWriteFailed);
  EXPECT_EQ(ReadBytes(files[3]), original);
  EXPECT_NE(ReadBytes(files[2]), original);
  const FanucBatchReport report = ReportFanucBatch(outcomes);
  // Five of the six files count; the read-only one appears in the failure report instead, with its
  // reason.
  EXPECT_EQ(report.count, 5);
  EXPECT_EQ(report.failureReport, std::wstring(L"次のファイルは処理できませんでした。\n") +
                                      files[3].wstring() + L"\n  読み取り専用のファイルです。");
}

TEST(FanucBatch, FailedWriteOrBackupIsListedNotCountedAndKeepsTheBytes) {
  qorm::test::TempDir dir;
  // At least 64 KiB against a limit of 16 KiB, so writing breaks off part way. The text is full of
  // English keywords, which gives the conversion something to write.
  std::string original;
  while (original.size() < 64 * 1024) original += "   1:  J P[1] 100% CNT100 ;\r\n";
  for (bool keepBackup : {true, false}) {
    const stdfs::path file = dir.Write(keepBackup ? "b.ls" : "w.ls", original);
    // With backups on, the copy is the first thing to exceed the limit and the file itself is not
    // written. Without one, the write of the converted text meets the limit.
    const Status expected = keepBackup ? Status::kBackupFailed : Status::kWriteFailed;
    EXPECT_EQ(ConvertUnderSizeLimit(file, 16 * 1024, keepBackup), static_cast<int>(expected));
    EXPECT_EQ(ReadBytes(file), original);
    // The child's outcome ends with its process and only the status comes back, so the outcome for
    // the report is put together here by hand.
    const FanucBatchReport report = ReportFanucBatch({{file, expected, {}}});
    EXPECT_EQ(report.count, 0);
    EXPECT_NE(report.failureReport.find(file.wstring()), std::wstring::npos);
  }
}

}  // namespace
