/*
 * Carries each file of a batch through reading, decoding, changing and writing back, with one
 * FilterFileOutcome recording where it stopped. The reading and splitting steps return false once
 * they have set a final status, so a caller returns the outcome as it stands. The bytes first read
 * are kept to the end, because both the backup and the composing of the new content start from
 * them. The outcomes are then turned into the count and the failure list shown to the user.
 */
#include "TorvekRobotEditor/core/filter_files.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/write_back.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace fs = qorm::filesystem;
using Status = FilterFileOutcome::Status;

// The statuses that need no warning are named and the rest fall to the default, so a status added
// to the enum is listed until it is named here.
bool FilterFileOutcome::Listed() const {
  switch (status) {
    case Status::kWritten:
    case Status::kSameText:
    case Status::kNoChange:
    case Status::kEmpty:
      return false;
    default:
      return true;
  }
}

bool ReadBatchBytes(const std::filesystem::path& path, std::string& bytes,
                    FilterFileOutcome& outcome) {
  outcome.path = path;
  if (fs::ReadRegularFile(path, bytes)) return true;
  outcome.status = Status::kUnreadable;
  return false;
}

bool SplitBatchText(std::string_view bytes, int& code, RawText& raw, FilterFileOutcome& outcome) {
  code = static_cast<int>(fs::TextEncodingProbe().Detect(bytes));
  if (!SplitRawLines(bytes, code, raw)) {
    outcome.status = Status::kUnreadable;
    return false;
  }
  // Tests for exactly one line without text; a text of two blank lines passes and is processed.
  if (raw.lines.size() == 1 && raw.lines[0].text.empty()) {
    outcome.status = Status::kEmpty;
    return false;
  }
  return true;
}

bool SplitBatchLines(std::string_view bytes, int& code, std::vector<std::wstring>& lines,
                     FilterFileOutcome& outcome) {
  RawText raw;
  if (!SplitBatchText(bytes, code, raw, outcome)) return false;
  lines.clear();
  lines.reserve(raw.lines.size());
  // `raw` is local, so its texts can be moved out. The line bytes go with it, which is why the
  // WriteBatchResult for this path takes `bytes` and `code` and composes from them.
  for (RawLine& line : raw.lines) lines.push_back(std::move(line.text));
  return true;
}

bool WriteBatchBackup(const std::filesystem::path& path, std::string_view bytes,
                      FilterFileOutcome& outcome) {
  std::filesystem::path backup = path;
  // Appends to the whole name instead of replacing the extension: "a.ls" gives "a.ls.bak", so
  // "a.ls" and "a.txt" keep separate copies.
  backup += ".bak";
  std::string error;
  if (fs::WriteFileAtomic(backup, bytes, &error)) return true;
  outcome.status = Status::kBackupFailed;
  outcome.error = qorm::string::Utf8ToWide(error);
  return false;
}

namespace {

// The end of WriteBatchResult, once the new bytes are composed.
void WriteComposed(const std::filesystem::path& path, std::string_view bytes,
                   WriteBackResult composed, const std::string& out, bool backup,
                   FilterFileOutcome& outcome) {
  // Tested before the backup, so a text that cannot be composed leaves an older ".bak" as it was.
  // A kWriteFailed set here has no error text, unlike one from the write below.
  if (composed == WriteBackResult::kRefused || composed == WriteBackResult::kFailed) {
    outcome.status = composed == WriteBackResult::kRefused ? Status::kRefused : Status::kWriteFailed;
    return;
  }
  // The copy holds the bytes as read; a file without its copy is not touched.
  if (backup && !WriteBatchBackup(path, bytes, outcome)) return;
  // Comes after the backup on purpose: a kSameText file has its copy although nothing is written
  // to it.
  if (composed == WriteBackResult::kUnchanged) {
    outcome.status = Status::kSameText;
    return;
  }
  std::string error;
  if (!fs::WriteFileAtomic(path, out, &error)) {
    outcome.status = Status::kWriteFailed;
    outcome.error = qorm::string::Utf8ToWide(error);
    return;
  }
  outcome.status = Status::kWritten;
}

}  // namespace

void WriteBatchResult(const std::filesystem::path& path, std::string_view bytes, int code,
                      std::wstring_view text, bool backup, FilterFileOutcome& outcome) {
  std::string out;
  const WriteBackResult composed = ComposeWriteBack(bytes, code, text, out);
  WriteComposed(path, bytes, composed, out, backup, outcome);
}

// Takes `raw` and `bytes` as a pair: `raw` must be the split of these same bytes.
void WriteBatchResult(const std::filesystem::path& path, const RawText& raw, std::string_view bytes,
                      std::wstring_view text, bool backup, FilterFileOutcome& outcome,
                      std::string& out) {
  const WriteBackResult composed = ComposeWriteBack(raw, bytes, text, out);
  WriteComposed(path, bytes, composed, out, backup, outcome);
}

FilterFileOutcome FilterFile(const std::filesystem::path& path, const FilterFilesOptions& options) {
  FilterFileOutcome outcome;
  std::string bytes;
  int code = 0;
  std::vector<std::wstring> lines;
  // The order matters: the split runs only on bytes that were read, and whichever step fails has
  // already set the status returned.
  if (!ReadBatchBytes(path, bytes, outcome) || !SplitBatchLines(bytes, code, lines, outcome)) {
    return outcome;
  }
  std::vector<int> changed;
  const FilterRunResult run = RunFilters(options.ids, lines, changed, options.plugins);
  // Checked before `changed`, so lines that filters edited ahead of the failure never reach the
  // disk.
  if (run.failed) {
    outcome.status = Status::kScriptFailed;
    outcome.error = ScriptRunFailedMessage(run.failedFile, run.failedMessage);
    return outcome;
  }
  // The status is still the default kNoChange here, and no backup is made.
  if (changed.empty()) return outcome;
  WriteBatchResult(path, bytes, code, qorm::string::JoinLines(lines), options.keepBackup, outcome);
  return outcome;
}

std::vector<FilterFileOutcome> FilterFiles(const std::vector<std::filesystem::path>& files,
                                           const FilterFilesOptions& options) {
  std::vector<FilterFileOutcome> outcomes;
  outcomes.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Breaking before the push keeps outcome i paired with files[i]; after a cancel the result is
    // shorter than `files`.
    if (options.progress && !options.progress(i, files[i])) break;
    outcomes.push_back(FilterFile(files[i], options));
  }
  return outcomes;
}

FilterFilesReport ReportFilterFiles(const std::vector<FilterFileOutcome>& outcomes) {
  FilterFilesReport report;
  std::wstring listed;
  for (const FilterFileOutcome& outcome : outcomes) {
    // Counted and listed are not opposites: for kWritten, kNoChange and kRefused the count is 1,
    // one path is listed, and the kNoChange file appears in neither.
    if (outcome.Counted()) ++report.count;
    if (!outcome.Listed()) continue;
    listed += L"\n" + qorm::filesystem::PathToWide(outcome.path);
    // Keeps the first script failure's text only; later ones still show by their path.
    if (outcome.status == Status::kScriptFailed && report.scriptFailure.empty()) {
      report.scriptFailure = outcome.error;
    }
  }
  if (!listed.empty()) report.failureReport = kBatchFailedText + listed;
  report.message =
      report.count > 0
          ? fmt::format(L"{} 個のファイルを処理しました。\n"
                        L"実行結果に問題が無いかどうか必ずロボットへの転送前に内容をご確認下さい。",
                        report.count)
          : std::wstring(L"処理されたファイルはありません。");
  return report;
}

}  // namespace robot_editor
