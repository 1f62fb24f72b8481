/*
 * Runs the filters on real files in a temporary folder and compares the resulting bytes, backups,
 * statuses and report texts. A single file goes through FilterFile; a list goes through
 * FilterFiles, whose outcomes ReportFilterFiles turns into a count, a message and failure texts.
 * Most cases use filter 201, which turns M29 into M30 here. The last tests fork children, because
 * a size limit or a kill would otherwise hit the test process itself.
 */
#include "TorvekRobotEditor/core/filter_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>

#include "libQorm/string/string_helpers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace stdfs = std::filesystem;
using Status = FilterFileOutcome::Status;

using qorm::test::ReadBytes;

namespace {

// Resumes the search after the inserted text, so a replacement that contains the search text
// cannot loop. The search text must not be empty, since that would match at every position.
std::string Replaced(const std::string& bytes, const std::string& from, const std::string& to) {
  std::string out = bytes;
  for (std::size_t at = 0; (at = out.find(from, at)) != std::string::npos; at += to.size()) {
    out.replace(at, from.size(), to);
  }
  return out;
}

FilterFilesOptions Options(std::vector<int> ids, bool keepBackup = true) {
  FilterFilesOptions options;
  options.ids = std::move(ids);
  options.keepBackup = keepBackup;
  return options;
}

// CP932 with CR LF, one LF-only line, the NEC sign 0x87 0x90 (a character with two codes),
// a byte pair that does not decode, and no final line break.
const std::string kCp932 = "\x82\xA0 M29\r\nLF line M29\nX\x87\x90Y\r\nZ\x85\x40Z\r\n\x82\xA0 last";
// M 29 with a space between is rewritten too, and comes out as M30 without it.
const std::string kUtf8Bom = "\xEF\xBB\xBFM29 \xCE\xB1\r\nkeep\nM 29\r\n";
// The length is passed because the text holds zero bytes, at which a plain C string would end. The
// literal is cut after M\0 because \02 would be read as one octal escape.
const std::string kUtf16Bom = std::string("\xFF\xFE" "M\0" "2\0" "9\0\r\0\n\0" "b\0\n\0", 16);
const std::string kUtf16Be = std::string("\xFE\xFF\0M\0" "2\0" "9", 8);

struct ByteCase {
  const char* name;
  const std::string* original;
  std::string expected;
};

const ByteCase kByteCases[] = {
    {"cp932_crlf_lf_no_final_break", &kCp932,
     "\x82\xA0 M30\r\nLF line M30\nX\x87\x90Y\r\nZ\x85\x40Z\r\n\x82\xA0 last"},
    {"utf8_mark_kept_final_break_kept", &kUtf8Bom, "\xEF\xBB\xBFM30 \xCE\xB1\r\nkeep\nM30\r\n"},
    {"utf16le_mark_kept", &kUtf16Bom,
     std::string("\xFF\xFE" "M\0" "3\0" "0\0\r\0\n\0" "b\0\n\0", 16)},
};

class FilterFileBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(FilterFileBytes, ChangedLinesOnlyAndBackupOfTheBytesRead) {
  const ByteCase& c = GetParam();
  qorm::test::TempDir dir;
  const stdfs::path file = dir.Write("prog.src", *c.original);
  ::chmod(file.c_str(), 0640);
  // Only the first run finds something to change. The later two must leave the backup alone as
  // well, or it would hold the M30 text instead of the original bytes checked below.
  for (int run = 0; run < 3; ++run) {
    const FilterFileOutcome outcome = FilterFile(file, Options({201}));
    EXPECT_EQ(outcome.status, run == 0 ? Status::kWritten : Status::kNoChange) << run;
    EXPECT_EQ(ReadBytes(file), c.expected);
  }
  EXPECT_EQ(ReadBytes(dir / "prog.src.bak"), *c.original);
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Encodings, FilterFileBytes, ::testing::ValuesIn(kByteCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FilterFiles, RecordedButSameTextIsCountedAndNotRewritten) {
  qorm::test::TempDir dir;
  // Filter 400 numbers the program lines afresh, so 7 becomes 1, while the continuation line stays
  // unnumbered and the lone LF is kept.
  const std::string original = "/PROG A\r\n/MN\r\n  7:  J P[1] ;\n    :  DO[1:OFF] ;\r\n/END\r\n";
  const std::string renumbered =
      "/PROG A\r\n/MN\r\n   1:  J P[1] ;\n    :  DO[1:OFF] ;\r\n/END\r\n";
  const stdfs::path file = dir.Write("a.ls", original);
  EXPECT_EQ(FilterFile(file, Options({400})).status, Status::kWritten);
  EXPECT_EQ(ReadBytes(file), renumbered);
  struct stat before {};
  ::stat(file.c_str(), &before);
  // Here the filter records a change although the text comes out equal, which counts as processed,
  // unlike kNoChange.
  for (int run = 0; run < 2; ++run) {
    const FilterFileOutcome outcome = FilterFile(file, Options({400}));
    EXPECT_EQ(outcome.status, Status::kSameText);
    EXPECT_TRUE(outcome.Counted());
  }
  struct stat after {};
  ::stat(file.c_str(), &after);
  // A new inode would betray replacement by another file, and a new time a rewrite in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadBytes(file), renumbered);
  // The later runs did make a backup of the bytes they read, so the text numbered 7 is gone from
  // it.
  EXPECT_EQ(ReadBytes(dir / "a.ls.bak"), renumbered);
}

TEST(FilterFiles, FilesLeftAloneAndFailuresListed) {
  qorm::test::TempDir dir;
  const stdfs::path changed = dir.Write("changed.nc", "M29\r\n");
  const stdfs::path untouched = dir.Write("untouched.nc", "M30\r\n");
  const stdfs::path empty = dir.Write("empty.nc", "");
  const stdfs::path bigEndian = dir.Write("be.nc", kUtf16Be);
  // The pair that does not decode sits on the very line to be changed, so the file is refused. In
  // kCp932 such a pair is on a line that needs no change, and there the file is written.
  const stdfs::path undecodable = dir.Write("bad.nc", "\x85\x40 M29\r\nx");
  const stdfs::path blocked = dir.Write("blocked.nc", "M29\r\n");
  // A folder already holding the backup's name makes the backup fail, and the file must then stay
  // unfiltered.
  stdfs::create_directory(dir / "blocked.nc.bak");
  const stdfs::path missing = dir / "missing.nc";
  const std::vector<stdfs::path> files = {changed, untouched, empty,  bigEndian,
                                          undecodable, blocked, missing};
  const std::vector<FilterFileOutcome> outcomes = FilterFiles(files, Options({201}));
  ASSERT_EQ(outcomes.size(), files.size());
  const std::vector<Status> expected = {Status::kWritten, Status::kNoChange,    Status::kEmpty,
                                        Status::kUnreadable, Status::kRefused, Status::kBackupFailed,
                                        Status::kUnreadable};
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(outcomes[i].status, expected[i]) << i;
  EXPECT_EQ(ReadBytes(bigEndian), kUtf16Be);
  EXPECT_EQ(ReadBytes(undecodable), "\x85\x40 M29\r\nx");
  EXPECT_EQ(ReadBytes(blocked), "M29\r\n");
  EXPECT_FALSE(stdfs::exists(dir / "untouched.nc.bak"));
  EXPECT_FALSE(stdfs::exists(dir / "bad.nc.bak"));

  // Only changed.nc counts. The unchanged and the empty file are neither counted nor listed as
  // failures; the other four are listed in input order.
  const FilterFilesReport report = ReportFilterFiles(outcomes);
  EXPECT_EQ(report.count, 1);
  EXPECT_EQ(report.message,
            L"1 個のファイルを処理しました。\n"
            L"実行結果に問題が無いかどうか必ずロボットへの転送前に内容をご確認下さい。");
  // Each path is followed by why it was left.
  stdfs::path blockedBackup = blocked;
  blockedBackup += ".bak";
  EXPECT_EQ(report.failureReport,
            L"次のファイルは処理できませんでした。\n" + bigEndian.wstring() + L"\n  " +
                kUnreadableReason + L"\n" + undecodable.wstring() + L"\n  " + kUnencodableReason +
                L"\n" + blocked.wstring() + L"\n  バックアップを作成できません: " +
                WriteFailureReason(blockedBackup, EISDIR) + L"\n" + missing.wstring() + L"\n  " +
                kUnreadableReason);
  EXPECT_EQ(ReportFilterFiles({}).message, L"処理されたファイルはありません。");
}

TEST(FilterFiles, WriteFailuresNameTheirCauseInOneShortLine) {
  qorm::test::TempDir dir;
  const stdfs::path readOnly = dir.Write("ro.ls", "M29\r\n");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const stdfs::path writable = dir.Write("rw.ls", "M29\r\n");
  // EACCES appears twice because the code alone does not decide: the file's own permissions tell a
  // read-only file from a folder that denies writing.
  const struct {
    const stdfs::path* file;
    int code;
    const wchar_t* reason;
  } cases[] = {
      {&readOnly, EACCES, L"読み取り専用のファイルです。"},
      // The file may be written: the denial came from its folder.
      {&writable, EACCES, L"フォルダーに書き込む権限がありません。"},
      {&writable, EROFS, L"読み取り専用のドライブです。"},
      {&writable, ENOSPC, L"ディスクの空き容量が足りません。"},
      {&writable, EDQUOT, L"ディスクの空き容量が足りません。"},
      {&writable, 0, L"ファイルを書き込めませんでした。"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(*c.file, c.code), c.reason) << c.code;
  // EIO has no sentence of its own, so the general one is followed by a detail in brackets, which
  // is not compared. It must hold no line break, as the report gives a reason one indented line.
  const std::wstring other = WriteFailureReason(writable, EIO);
  EXPECT_EQ(other.find(L"ファイルを書き込めませんでした（"), 0u);
  EXPECT_EQ(other.find(L'\n'), std::wstring::npos);

  // The read-only file itself: not written, listed with its reason, its bytes kept.
  const std::vector<FilterFileOutcome> outcomes = FilterFiles({readOnly}, Options({201}, false));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].status, Status::kWriteFailed);
  EXPECT_EQ(ReadBytes(readOnly), "M29\r\n");
  EXPECT_EQ(ReportFilterFiles(outcomes).failureReport,
            L"次のファイルは処理できませんでした。\n" + readOnly.wstring() +
                L"\n  読み取り専用のファイルです。");
}

TEST(FilterFiles, PluginFailureLeavesTheFileAndIsReported) {
  qorm::test::TempDir dir;
  const stdfs::path file = dir.Write("a.src", "M29\r\nb\r\n");
  FilterFilesOptions options = Options({201, 8000});
  // Empties the lines and marks one as changed before failing, so the checks show that such
  // leftovers, and any effect of 201, are thrown away. The file is passed twice, yet the report
  // holds the failure once.
  options.plugins = [](int, std::vector<std::wstring>& lines, std::vector<int>& changed) {
    lines.clear();
    changed.push_back(0);
    return PluginRunResult{PluginRunResult::Status::kFailed, L"/p/x.py", L"ValueError: bad"};
  };
  const std::vector<FilterFileOutcome> outcomes = FilterFiles({file, file}, options);
  EXPECT_EQ(ReadBytes(file), "M29\r\nb\r\n");
  EXPECT_FALSE(stdfs::exists(dir / "a.src.bak"));
  const FilterFilesReport report = ReportFilterFiles(outcomes);
  EXPECT_EQ(report.count, 0);
  EXPECT_EQ(report.scriptFailure, L"スクリプトの実行に失敗しました\n/p/x.py\n\nValueError: bad");
}

TEST(FilterFiles, CancelStopsBeforeTheNextFile) {
  qorm::test::TempDir dir;
  const stdfs::path a = dir.Write("a.nc", "M29");
  const stdfs::path b = dir.Write("b.nc", "M29");
  FilterFilesOptions options = Options({201});
  std::vector<std::size_t> steps;
  // Called before each file; false ends the run. Index 0 goes ahead and index 1 is refused, so two
  // steps are recorded but one outcome is returned, and b.nc stays as it was.
  options.progress = [&](std::size_t index, const stdfs::path&) {
    steps.push_back(index);
    return index == 0;
  };
  EXPECT_EQ(FilterFiles({a, b}, options).size(), 1u);
  EXPECT_EQ(steps, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(ReadBytes(b), "M29");
}

// Runs FilterFile in a child under a file-size limit (SIGXFSZ ignored, so writes fail with
// EFBIG); the child's exit code is the outcome's status.
int FilterUnderSizeLimit(const stdfs::path& file, rlim_t limit) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Lowers the hard limit as well, which an unprivileged process cannot raise again; in the
    // child this leaves the other tests unaffected.
    const rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    ::_exit(static_cast<int>(FilterFile(file, Options({201}, false)).status));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FilterFiles, WriteBeyondTheSizeLimitKeepsTheOriginal) {
  qorm::test::TempDir dir;
  std::string original = "M29\r\n";
  while (original.size() < 64 * 1024) original += "N100 G1 X10.000 Y20.000 Z30.000\r\n";
  const stdfs::path file = dir.Write("big.nc", original);
  // M29 and M30 are equally long, so the new text needs the full 64 KiB and passes the 16 KiB
  // limit partway.
  EXPECT_EQ(FilterUnderSizeLimit(file, 16 * 1024), static_cast<int>(Status::kWriteFailed));
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_TRUE((FilterFileOutcome{file, Status::kWriteFailed, {}}.Listed()));
}

// A child filtering 200 files is killed at a random moment: every file holds either its old
// bytes or its whole new bytes, and so does every backup that exists.
TEST(FilterFiles, KilledRunLeavesEveryFileWhole) {
  // A killed process is no power loss: the files' flushes to disk play no part, so they go
  // to memory where there is a memory file system.
  std::optional<qorm::test::ScopedEnv> memory;
  if (stdfs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0) {
    memory.emplace("TMPDIR", "/dev/shm");
  }
  // Made after TMPDIR is set, so that it lands there, and removed before the variable is restored,
  // as locals are destroyed in reverse order.
  qorm::test::TempDir dir;
  std::vector<stdfs::path> files;
  std::vector<std::string> olds;
  for (int i = 0; i < 200; ++i) {
    std::string bytes;
    for (int line = 0; line < 40; ++line) {
      bytes += 'N';
      bytes += std::to_string(line) + (line % 7 == i % 7 ? " M29" : " G1 X1") + "\r\n";
    }
    olds.push_back(bytes);
    files.push_back(dir / ("f" + std::to_string(i) + ".nc"));
  }
  // Removing old backups matters: one left by an earlier round would be mistaken for one made by
  // the killed run.
  auto reset = [&] {
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::ofstream(files[i], std::ios::binary | std::ios::trunc) << olds[i];
      stdfs::remove(stdfs::path(files[i]).concat(".bak"));
    }
  };
  // The range of kill moments: one whole run.
  reset();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(FilterFiles(files, Options({201})).size(), files.size());
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
  for (unsigned seed = 1; seed <= 10; ++seed) {
    reset();
    std::mt19937 random(seed);
    // The delay lies between 1 and whole + 1 microseconds: a whole of 5000 gives 1 to 5001. It
    // must not be 0, because a zero value disarms the timer.
    const long delay = 1 + static_cast<long>(random() % static_cast<unsigned>(whole + 1));
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(SIGALRM, [](int) { ::kill(::getpid(), SIGKILL); });
      itimerval timer{};
      // The microsecond field must stay below one million, so 1250000 becomes 1 second and 250000
      // microseconds.
      timer.it_value.tv_sec = delay / 1000000;
      timer.it_value.tv_usec = delay % 1000000;
      ::setitimer(ITIMER_REAL, &timer, nullptr);
      // If the filtering ends before the timer fires, the child kills itself. Either way it dies
      // by a signal, which the parent asserts, and does not go on into the rest of the test.
      FilterFiles(files, Options({201}));
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string now = ReadBytes(files[i]);
      const std::string filtered = Replaced(olds[i], "M29", "M30");
      EXPECT_TRUE(now == olds[i] || now == filtered) << seed << " " << files[i];
      const stdfs::path backup = stdfs::path(files[i]).concat(".bak");
      if (stdfs::exists(backup)) {
        EXPECT_EQ(ReadBytes(backup), olds[i]) << seed;
      }
    }
  }
}

}  // namespace
