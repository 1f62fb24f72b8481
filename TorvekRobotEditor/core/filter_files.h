// The filter-files command without windows: each chosen file read in its own encoding, the
// filters run over its lines and the result written back over the lines that changed, with
// an optional ".bak" copy of the bytes read. Every file gets an outcome; nothing that failed
// is counted as processed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/text_filters.h"
#include "TorvekRobotEditor/core/write_back.h"

namespace robot_editor {

struct FilterFileOutcome {
  enum class Status {
    kWritten,       // the file holds the filtered text
    kSameText,      // lines were recorded but the text came out as read: backed up, not written
    kNoChange,      // no filter recorded a line: left alone
    kEmpty,         // the text reads as empty: left alone
    kUnreadable,    // cannot be read, not text, or UTF-16 big-endian: left alone
    kBackupFailed,  // the ".bak" copy could not be written: the file was not written
    kRefused,       // a changed line holds a character the file's code page cannot hold
    kWriteFailed,   // the file could not be replaced: it holds its old bytes
    kScriptFailed,  // a plug-in failed: the file was not written
  };
  std::filesystem::path path;
  Status status = Status::kNoChange;
  std::wstring error;  // the plug-in's file and message, or why a write failed
  int errorCode = 0;   // errno of a failed write (kBackupFailed, kWriteFailed); 0 when none

  // The one short line the report gives after the path of a listed file.
  std::wstring Reason() const;

  // Counted in the completion message.
  bool Counted() const { return status == Status::kWritten || status == Status::kSameText; }
  // Listed in the warning of the files that could not be processed.
  bool Listed() const;
};

struct FilterFilesOptions {
  std::vector<int> ids;
  bool keepBackup = true;
  PluginFilterRunner plugins;
  // Called before each file with its index and path; returns false when the user cancelled
  // (that file and the later ones get no outcome).
  std::function<bool(std::size_t index, const std::filesystem::path& path)> progress;
};

// The steps of a batch tool over one file, each setting `outcome` when it stops the file.
// ReadBatchBytes: the file's bytes; false (kUnreadable) when it cannot be read.
bool ReadBatchBytes(const std::filesystem::path& path, std::string& bytes,
                    FilterFileOutcome& outcome);
// SplitBatchLines: the probed encoding `code` and the decoded lines; false for a text the
// editor does not write back (not text, UTF-16 big-endian: kUnreadable) or an empty one
// (kEmpty).
bool SplitBatchLines(std::string_view bytes, int& code, std::vector<std::wstring>& lines,
                     FilterFileOutcome& outcome);
// SplitBatchText: the same, with the lines as read (their bytes and decoded text) in `raw`.
bool SplitBatchText(std::string_view bytes, int& code, RawText& raw, FilterFileOutcome& outcome);
// WriteBatchBackup: the bytes read, as "<name>.bak" (an old copy replaced); false
// (kBackupFailed) when it cannot be written.
bool WriteBatchBackup(const std::filesystem::path& path, std::string_view bytes,
                      FilterFileOutcome& outcome);
// WriteBatchResult: `text` written back over the lines of `bytes` that changed: kRefused or
// kWriteFailed (the file untouched) when it cannot be; with `backup` the copy is made first
// (kBackupFailed stops there); kSameText when the text is the one read, else kWritten.
void WriteBatchResult(const std::filesystem::path& path, std::string_view bytes, int code,
                      std::wstring_view text, bool backup, FilterFileOutcome& outcome);
// The same over the lines SplitBatchText made of `bytes` (not decoded again); the new bytes
// are made in `out`, whose storage a batch reuses from file to file.
void WriteBatchResult(const std::filesystem::path& path, const RawText& raw, std::string_view bytes,
                      std::wstring_view text, bool backup, FilterFileOutcome& outcome,
                      std::string& out);

// The report of the files that could not be processed: kBatchFailedText, then each listed
// file's path on a line followed by its reason on the next; empty when none is listed.
std::wstring BatchFailureReport(const std::vector<FilterFileOutcome>& outcomes);

// Filters one file.
FilterFileOutcome FilterFile(const std::filesystem::path& path, const FilterFilesOptions& options);

// Filters the files in order until the progress callback reports a cancel.
std::vector<FilterFileOutcome> FilterFiles(const std::vector<std::filesystem::path>& files,
                                           const FilterFilesOptions& options);

// What the command shows at the end.
struct FilterFilesReport {
  int count = 0;
  std::wstring message;        // "%d 個のファイルを処理しました。..." or "処理されたファイルはありません。"
  std::wstring failureReport;  // BatchFailureReport of the outcomes
  std::wstring scriptFailure;  // the first plug-in failure's caution; empty if none
};
FilterFilesReport ReportFilterFiles(const std::vector<FilterFileOutcome>& outcomes);

inline constexpr wchar_t kFilterFilesHint[] =
    L"フィルター処理を行うファイルを選択して下さい。\n"
    L"処理結果に問題が無いかどうか必ずロボットへの転送前に内容をご確認下さい。";
inline constexpr wchar_t kFilterFilesProgressText[] = L"フィルター処理中...";

}  // namespace robot_editor
