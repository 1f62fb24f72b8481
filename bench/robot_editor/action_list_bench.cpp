// Timed driver: the action-list engine over generated CP932 FANUC-like programs.
//
//   action_list_bench make DIR FILES KB   writes FILES programs of about KB kilobytes to DIR
//   action_list_bench files DIR           reads, detects, runs the ten-row list and encodes
//                                         every file of DIR (nothing written back)
//   action_list_bench big                 one 100,000-line text with 100,000 replacements:
//                                         time and peak memory of the run
//   action_list_bench filter DIR          the filters 200, 202, 300 and 400 over every file of
//                                         DIR with backups, written back (the files command)
//   action_list_bench plugin DIR COUNT    a Python plug-in filter over the first COUNT files
//                                         of DIR with backups, written back
//   action_list_bench fanuc-make DIR FILES KB   FANUC programs with Japanese keywords
//   action_list_bench fanuc DIR DIRECTION [THREADS]
//                                         the FANUC batch (0: Japanese to English, 1: back)
//                                         over every file of DIR with backups, written back,
//                                         on THREADS threads (by default as many as the
//                                         processors, two to eight)
//   action_list_bench fanuc-big           one 100,000-line program, Japanese to English:
//                                         time and peak memory of the conversion
//
// bench/robot_editor/action_list_bench.sh runs all three beside `cat` of the same files.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "TorvekRobotEditor/core/fanuc_keywords.h"
#include "TorvekRobotEditor/core/filter_files.h"
#include "TorvekRobotEditor/core/plugin_host.h"
#include "bench/support/peak_memory.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/string_helpers.h"

namespace {

using robot_editor::ActionRow;
using Clock = std::chrono::steady_clock;

// Builds a rule with a single action, so each table row below fits on one line. The last two
// parameters are flags that default to 0: a row that names neither is a plain search, and to set
// the whole-word flag alone the regex flag must be passed as 0, as the FINE row does.
ActionRow Row(const wchar_t* find, int condition, int kind, const wchar_t* text, int regex = 0,
              int wholeWord = 0) {
  ActionRow row;
  row.findText = find;
  row.condition = condition;
  row.regex = regex;
  row.wholeWord = wholeWord;
  row.actions = {{kind, text}};
  return row;
}

// Ten rows, plain and regular expressions, of kinds 1, 2, 5 and 8.
std::vector<ActionRow> TenRows() {
  // Every row finds something in what ProgramLine and Make write: CNT100 sits on the lines where n
  // % 8 is 1 or 4, FINE on 0 and 6, the numbered comment on 2, and END on both the ARC END lines
  // and the closing /END. If ProgramLine changes its wording, check these patterns too, or a row
  // stops costing replacements without any error.
  return {Row(L"CNT100", 0, 1, L"CNT50"),
          Row(L"P\\[(\\d+)\\]", 0, 1, L"PR[$1]", 1),
          Row(L"FINE", 0, 1, L"CNT0", 0, 1),
          Row(L"^\\s*\\d+:\\s*!", 0, 2, L"//", 1),
          Row(L"ARC START", 0, 5, L"  WAIT 0.50(sec) ;"),
          Row(L"DELETE_ME", 0, 8, L""),
          Row(L"mm/sec", 0, 1, L"MM/SEC", 1),
          Row(L"溶接開始", 0, 1, L"WELD START"),
          Row(L"J P", 1, 2, L"! first ", 1),
          Row(L"END", 2, 5, L"  ! end ;")};
}

// Line n of a program: moves, arc starts, comments, a line to delete now and then.
std::wstring ProgramLine(int n) {
  // Eight kinds of line in rotation, so the mix is the same in every stretch of the text and each
  // run gets the same input.
  switch (n % 8) {
    case 0: return qorm::string::FormatText(L"%5d:J P[%d] 100%% FINE ;", n, n);
    case 1: return qorm::string::FormatText(L"%5d:L P[%d] 2000mm/sec CNT100 ;", n, n);
    case 2: return qorm::string::FormatText(L"%5d:  ! 溶接開始 %d ;", n, n);
    case 3: return qorm::string::FormatText(L"%5d:  ARC START[1] ;", n);
    case 4: return qorm::string::FormatText(L"%5d:C P[%d] 50mm/sec CNT100 ;", n, n);
    // The deletable line comes once in 40 lines: n = 5, 45 and 85 give DELETE_ME, while n = 13
    // also has n % 8 == 5 but 13 % 40 is 13, so it becomes a register line.
    case 5: return n % 40 == 5 ? std::wstring(L"  DELETE_ME ;") : qorm::string::FormatText(L"%5d:  R[1]=R[1]+1 ;", n);
    case 6: return qorm::string::FormatText(L"%5d:L P[%d] 500mm/sec FINE ;", n, n);
    default: return qorm::string::FormatText(L"%5d:  ARC END[1] ;", n);
  }
}

// Takes the raw bytes, CR LF included, as the encoding detection needs them. A file that cannot be
// opened yields an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wall-clock time on a steady clock, so a change of the system time during a run does not disturb
// the result.
double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Generates and encodes the text once and writes the same bytes to every file; the files differ
// only in name.
int Make(const std::filesystem::path& dir, int files, int kb) {
  std::filesystem::create_directories(dir);
  std::wstring text = L"/PROG  BENCH\n/MN\n";
  // The limit counts wide characters before encoding, not bytes. For KB = 10 the loop stops at the
  // first length of 9960 or more; the CR of each line and the second byte of each kanji come on
  // top, so the files turn out somewhat larger than KB says.
  for (int n = 1; text.size() < static_cast<std::size_t>(kb) * 1000 - 40; ++n) {
    text += ProgramLine(n);
    text += L'\n';
  }
  text += L"/END\n";
  const std::string bytes = qorm::string::WideToAnsi(qorm::string::ToCrLf(text));
  // The number is padded to five digits so that sorting by name is also sorting by number. The
  // stream is a temporary, closed at the end of its statement, before the next file is opened.
  for (int i = 0; i < files; ++i) {
    std::ofstream(dir / qorm::string::FormatText("prog%05d.ls", i), std::ios::binary) << bytes;
  }
  std::printf("made %d files of %zu bytes in %s\n", files, bytes.size(), dir.c_str());
  return 0;
}

// Takes every entry of the folder, whatever its extension, unlike ProgramFiles. Listing and
// sorting are done before the clock starts; reading, detection, decoding, the rows and encoding
// are all inside the measured time.
int Files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  const std::vector<ActionRow> rows = TenRows();
  const auto start = Clock::now();
  std::size_t bytesIn = 0;
  std::size_t bytesOut = 0;
  long changes = 0;
  for (const auto& path : paths) {
    const std::string bytes = ReadBytes(path);
    // Counted before the encoding is known, so a file skipped below for want of a text mode still
    // adds to the megabytes in and to the number of files.
    bytesIn += bytes.size();
    const auto encoding = qorm::filesystem::TextEncodingProbe{}.Detect(bytes);
    const auto mode = qorm::filesystem::TextModeForEncoding(encoding);
    if (!mode) continue;
    const std::wstring text = qorm::filesystem::DecodeText(bytes, *mode);
    const robot_editor::ActionListResult result = robot_editor::ApplyActionList(text, rows, false, false);
    changes += result.changes + result.otherChanges;
    // Only the size of the encoded text is kept. The encoding is done for its cost and to give the
    // output total.
    bytesOut += qorm::string::WideToAnsi(qorm::string::ToCrLf(result.text)).size();
  }
  const double seconds = Seconds(start);
  std::printf("files: %zu files, %.1f MB in, %.1f MB out, %ld changes: %.2f s (%.1f MB/s)\n",
              paths.size(), bytesIn / 1e6, bytesOut / 1e6, changes, seconds,
              bytesIn / 1e6 / seconds);
  return 0;
}

// Each line holds CNT100 exactly once, which makes the expected number of replacements equal to
// the number of lines.
int Big() {
  std::wstring text;
  for (int n = 0; n < 100000; ++n) {
    text += qorm::string::FormatText(L"%6d:L P[%d] 2000mm/sec CNT100 ;\n", n, n);
  }
  const std::vector<ActionRow> rows = {Row(L"CNT100", 0, 1, L"CNT50")};
  // Read after the text and the rows exist, so they belong to the baseline and the difference
  // printed below is what the run itself added. The peak is reset next, or the high-water mark
  // could still be one from building the text.
  const long before = qorm::bench::ProcStatusKb("VmRSS:");
  qorm::bench::ResetPeak();
  const auto start = Clock::now();
  const robot_editor::ActionListResult result = robot_editor::ApplyActionList(text, rows, true);
  const double seconds = Seconds(start);
  // Read before anything is printed and while the result is still alive, so the peak includes the
  // result's text and runs.
  const long peak = qorm::bench::ProcStatusKb("VmHWM:");
  std::printf("big: 100000 lines (%.1f MB as text), %d replacements, %zu coloured runs: "
              "%.3f s, peak %ld MB (%ld MB over the input)\n",
              text.size() * sizeof(wchar_t) / 1e6, result.changes, result.afterRuns.size(),
              seconds, peak / 1024, (peak - before) / 1024);
  // Doubles as a check of the engine: one replacement too many or too few makes the program exit
  // with 1.
  return result.changes == 100000 ? 0 : 1;
}

// The shared file list of the filter, plug-in and FANUC runs. Directory order is unspecified, so
// it is sorted to make runs comparable and to give "the first COUNT files" a fixed meaning. The
// extension is compared exactly: PROG.LS is passed over.
std::vector<std::filesystem::path> ProgramFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".ls") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The common part of Filter and Plugin: the same options and timing, with only the files and the
// filter ids differing. The files are rewritten in place, so a second run over the same folder
// starts from filtered text; make the folder anew for comparable numbers.
int RunFilterFiles(const std::vector<std::filesystem::path>& paths, const std::vector<int>& ids,
                   const char* what) {
  robot_editor::FilterFilesOptions options;
  options.ids = ids;
  options.keepBackup = true;
  options.plugins = robot_editor::RunPluginFilter;
  std::size_t bytesIn = 0;
  // The sizes are summed before the run because filtering may change them, and outside the
  // measured time.
  for (const auto& path : paths) bytesIn += std::filesystem::file_size(path);
  const auto start = Clock::now();
  const std::vector<robot_editor::FilterFileOutcome> outcomes = robot_editor::FilterFiles(paths, options);
  const double seconds = Seconds(start);
  const robot_editor::FilterFilesReport report = robot_editor::ReportFilterFiles(outcomes);
  std::printf("%s: %zu files, %.1f MB, %d written: %.2f s (%.1f MB/s)\n", what, paths.size(),
              bytesIn / 1e6, report.count, seconds, bytesIn / 1e6 / seconds);
  // The files count as one result: a failure reported for any of them gives exit code 1, though
  // the timing is still printed.
  return report.failureReport.empty() ? 0 : 1;
}

int Filter(const std::filesystem::path& dir) {
  return RunFilterFiles(ProgramFiles(dir), {200, 202, 300, 400}, "filter");
}

// A plug-in in a private data folder beside DIR, run by the embedded Python.
int Plugin(const std::filesystem::path& dir, int count) {
  // For DIR = /tmp/a/progs this is /tmp/a/data. With a trailing slash parent_path gives the folder
  // itself, and data lands inside DIR; ProgramFiles does not descend into subfolders, so the list
  // of programs stays the same.
  const std::filesystem::path data = dir.parent_path() / "data";
  const std::filesystem::path folder = data / "Torvek" / "TorvekRobotEditor" / "Plugins";
  std::filesystem::create_directories(folder);
  // The id returned here, 8000, must stay equal to the one passed to RunFilterFiles below, as that
  // is how the plug-in is selected. The temporary stream closes the script at the end of the
  // statement, before Python starts.
  std::ofstream(folder / "cnt.py")
      << "def Init():\n    pass\ndef Exit():\n    pass\n"
         "def GetPluginID():\n    return 8000\n"
         "def GetPluginName():\n    return 'CNT'\n"
         "def GetPluginAuthor():\n    return None\n"
         "def GetPluginRobotType():\n    return 'FANUC LS'\n"
         "def GetPluginComment():\n    return None\n"
         "def Run():\n"
         "    for i in range(reGetLineCount()):\n"
         "        t = reGetLineText(i)\n"
         "        if 'CNT100' in t:\n"
         "            reSetLineText(i, t.replace('CNT100', 'CNT50'))\n";
  ::setenv("QORM_FOLDER_LOCAL_APPDATA", data.c_str(), 1);
  std::wstring error;
  // Comes after the script and QORM_FOLDER_LOCAL_APPDATA are in place, so the host starts with the
  // private folder already set up. If the start fails nothing has been filtered, and
  // StopPluginHost is not called.
  if (!robot_editor::StartPluginHost(&error)) {
    std::fprintf(stderr, "Python did not start\n");
    return 1;
  }
  std::vector<std::filesystem::path> paths = ProgramFiles(dir);
  // A COUNT above the number of programs means all of them; a negative one becomes a huge unsigned
  // number in the cast and means the same.
  if (paths.size() > static_cast<std::size_t>(count)) paths.resize(static_cast<std::size_t>(count));
  // The result is held so that the host is stopped whether or not a file failed.
  const int result = RunFilterFiles(paths, {8000}, "plugin");
  robot_editor::StopPluginHost();
  return result;
}

// Line n of a program with Japanese keywords: moves, registers, waits, calls, a comment.
std::wstring FanucLine(int n) {
  // The same rotation of eight as ProgramLine. The operands vary within small ranges: n = 14 gives
  // position register 14 % 9 + 1 = 6, and the calls go to SUB0 to SUB4.
  switch (n % 8) {
    case 0: return qorm::string::FormatText(L"%4d:  ｶｸｼﾞｸ ｲﾁ[%d] 100%% ｲﾁｷﾞﾒ    ;", n, n);
    case 1: return qorm::string::FormatText(L"%4d:  ﾁｮｸｾﾝ ｲﾁ[%d] 2000mm/sec ﾅﾒﾗｶ100    ;", n, n);
    case 2: return qorm::string::FormatText(L"%4d:  ! 溶接開始 %d ;", n, n);
    case 3: return qorm::string::FormatText(L"%4d:  ﾓｼ ﾚｼﾞ[1]=%d,ｼﾞｬﾝﾌﾟ ﾗﾍﾞﾙ[2] ;", n, n);
    case 4: return qorm::string::FormatText(L"%4d:  ｴﾝｺ ｲﾁ[%d] 50mm/sec ﾅﾒﾗｶ100    ;", n, n);
    case 5: return qorm::string::FormatText(L"%4d:  ﾀｲｷ 0.50(sec) ;", n);
    case 6: return qorm::string::FormatText(L"%4d:  ﾁｮｸｾﾝ ｲﾁﾚｼﾞ[%d] 500mm/sec ｲﾁｷﾞﾒ ﾂｰﾙﾎｾｲ,ﾚｼﾞ[2] ;", n, n % 9 + 1);
    default: return qorm::string::FormatText(L"%4d:  ﾖﾋﾞﾀﾞｼ SUB%d ;", n, n % 5);
  }
}

// Has two ways to set the length: a positive `lines` gives exactly that many numbered lines,
// otherwise `bytes` sets an approximate size. MakeFanuc uses the second, FanucBig the first.
std::string FanucProgram(std::size_t bytes, int lines) {
  std::wstring text =
      L"/PROG  BENCH\n/ATTR\nｻｸｾｲｼｬ\t\t= MNEDITOR;\nｺﾒﾝﾄ\t\t= \"\";\nﾌﾟﾛｸﾞﾗﾑ ｻｲｽﾞ\t= 0;\n"
      L"ﾋｮｳｼﾞｭﾝ ｸﾞﾙｰﾌﾟ\t= 1,*,*,*,*;\n/MN\n";
  // With `lines` above 0 the size branch is not evaluated, which is why FanucBig can pass 0 for
  // `bytes`. The size is again counted in characters; half-width katakana take one byte each in
  // CP932, so the excess comes from the CRs and the kanji comment lines.
  for (int n = 1; lines > 0 ? n <= lines : text.size() < bytes - 40; ++n) {
    text += FanucLine(n);
    text += L'\n';
  }
  text += L"/END\n";
  return qorm::string::WideToAnsi(qorm::string::ToCrLf(text));
}

int MakeFanuc(const std::filesystem::path& dir, int files, int kb) {
  std::filesystem::create_directories(dir);
  const std::string bytes = FanucProgram(static_cast<std::size_t>(kb) * 1000, 0);
  for (int i = 0; i < files; ++i) {
    std::ofstream(dir / qorm::string::FormatText("prog%05d.ls", i), std::ios::binary) << bytes;
  }
  std::printf("made %d FANUC programs of %zu bytes in %s\n", files, bytes.size(), dir.c_str());
  return 0;
}

// The processor time of this process so far (user and system), in seconds.
double CpuSeconds() {
  rusage usage{};
  // RUSAGE_SELF adds up all threads of the process, so over a parallel run this grows faster than
  // the wall clock.
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reports processor time beside elapsed time to show how well the threads are used: 8 s of
// processor time in 2 s elapsed means about four were busy on average. Passing 0 workers leaves
// the number to the batch.
int Fanuc(const std::filesystem::path& dir, int direction, std::size_t workers) {
  const std::vector<std::filesystem::path> paths = ProgramFiles(dir);
  std::size_t bytesIn = 0;
  for (const auto& path : paths) bytesIn += std::filesystem::file_size(path);
  robot_editor::FanucBatchOptions options;
  options.direction = direction;
  options.keepBackup = true;
  options.workers = workers;
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  const auto outcomes = robot_editor::ConvertFanucFiles(paths, options);
  const double seconds = Seconds(start);
  const double cpu = CpuSeconds() - cpuStart;
  int written = 0;
  for (const auto& outcome : outcomes) {
    // The comparison adds 1 for a written file and 0 for any other status. This is printed apart
    // from the report's own count of converted files.
    written += outcome.status == robot_editor::FilterFileOutcome::Status::kWritten;
  }
  const robot_editor::FanucBatchReport report = robot_editor::ReportFanucBatch(outcomes);
  std::printf(
      "fanuc %s, %s: %zu files, %.1f MB, %d converted, %d written: %.2f s (%.1f MB/s), "
      "cpu %.2f s\n",
      direction == 0 ? "JP->EN" : "EN->JP",
      workers == 0 ? "threads by the processors" : (std::to_string(workers) + " thread(s)").c_str(),
      paths.size(), bytesIn / 1e6, report.count, written,
      seconds, bytesIn / 1e6 / seconds, cpu);
  return report.failureReport.empty() ? 0 : 1;
}

// The program is encoded and decoded again so that the rows run on text as it comes from a file.
// Keyword tables and rows are built before the memory baseline and the clock, so only applying
// them is measured.
int FanucBig() {
  const std::string bytes = FanucProgram(0, 100000);
  const std::wstring text = qorm::filesystem::DecodeText(bytes, qorm::filesystem::TextMode::kAnsi);
  robot_editor::FanucKeywordTables tables;
  robot_editor::BuildFanucKeywordTables(tables);
  const auto rows = robot_editor::MakeFanucActionRows(tables, robot_editor::kFanucJapaneseToEnglish);
  const long before = qorm::bench::ProcStatusKb("VmRSS:");
  qorm::bench::ResetPeak();
  const auto start = Clock::now();
  // As the preview runs it: coloured runs and the check for Japanese left.
  const robot_editor::ActionListResult result = robot_editor::ApplyActionList(text, rows, true);
  const double seconds = Seconds(start);
  const long peak = qorm::bench::ProcStatusKb("VmHWM:");
  std::printf("fanuc big: 100000 lines (%.1f MB CP932), %d replacements: %.3f s, peak %ld MB "
              "(%ld MB over the input)\n",
              bytes.size() / 1e6, result.changes, seconds, peak / 1024, (peak - before) / 1024);
  // Unlike Big there is no exact number to compare with: one line can hold several keywords, so
  // any replacement at all counts as success.
  return result.changes > 0 ? 0 : 1;
}

}  // namespace

// A mode runs only with its exact number of arguments, except big and fanuc-big, which ignore
// extra ones. Anything else falls through to the usage text and exit code 2, which keeps a wrong
// call apart from a failed run, 1.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 5) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (mode == "files" && argc == 3) return Files(argv[2]);
  if (mode == "big") return Big();
  if (mode == "filter" && argc == 3) return Filter(argv[2]);
  if (mode == "plugin" && argc == 4) return Plugin(argv[2], std::atoi(argv[3]));
  if (mode == "fanuc-make" && argc == 5) {
    return MakeFanuc(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (mode == "fanuc" && (argc == 4 || argc == 5)) {
    // A missing THREADS becomes 0, the value Fanuc reports as "threads by the processors". atoi
    // also gives 0 for text that is not a number.
    return Fanuc(argv[2], std::atoi(argv[3]), argc == 5 ? std::atoi(argv[4]) : 0);
  }
  if (mode == "fanuc-big") return FanucBig();
  std::fprintf(stderr,
               "usage: %s make DIR FILES KB | files DIR | big | filter DIR | plugin DIR COUNT | "
               "fanuc-make DIR FILES KB | fanuc DIR DIRECTION [THREADS] | fanuc-big\n",
               argv[0]);
  return 2;
}
