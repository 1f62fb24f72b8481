// The editor's unattended batch run over the files of its command line: what the switches
// ask for, the command sent to each file's view, the saves and the report at the end. Driven
// over a small interface, so it runs without windows in tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/write_back.h"
#include "libQorm/os/command_line_info.h"

namespace robot_editor {

// Commands a batch run sends to a file's view.
inline constexpr int ID_TOOL_FILTER_DIALOG = 32797;     // the interactive filter dialog
inline constexpr int ID_TOOL_FILTER_PRESET = 32798;     // run the filter preset by name
inline constexpr int ID_TOOL_REPLACE_DIALOG = 32783;    // the action-list replace dialog
inline constexpr int ID_TOOL_REPLACE_PRESET = 32830;    // run the named action list
inline constexpr int ID_TOOL_FANUC_EN2JP = 32869;       // FANUC English to Japanese
inline constexpr int ID_TOOL_FANUC_JP2EN = 32870;       // FANUC Japanese to English

// The heading and the first line of the report of the files a run could not process.
inline constexpr wchar_t kBatchTitle[] = L"一括処理";
inline constexpr wchar_t kBatchFailedText[] = L"次のファイルは処理できませんでした。";

// What the command line asks for.
struct BatchRequest {
  bool ftp = false;               // FTP mode: no batch step at all
  int command = 0;                // the command sent to each file's view; 0 only opens
  std::wstring presetName;        // the filter or action-list preset (FILTERNAME, REPLACENAME)
  std::wstring message;           // the completion message; empty for the dialogs
  std::vector<std::wstring> files;  // the plain parameters, in order (the preset name left out)
};

// Reads the editor's switches: FTP; then the first present of GOFILTER (FILTERNAME's first
// value: 32798 with its message, none: 32797 without), GOREPLACE (REPLACENAME: 32830, or
// 32783), GOFANUCEN2JP (32869), GOFANUCJP2EN (32870). The first value of FILTERNAME and of
// REPLACENAME (by position) is a preset name, never a file.
BatchRequest ReadBatchRequest(const qorm::os::CommandLineInfo& commandLine);

// The command line the launcher starts the editor with: each switch as "--NAME" followed by
// its value when it has one, a lone "--", then the files.
std::vector<std::string> BuildEditorArguments(const std::vector<std::wstring>& switches,
                                              const std::wstring& filterName,
                                              const std::vector<std::wstring>& files);

// What the batch run asks of the editor.
class BatchHost {
 public:
  enum class CommandResult { kDone, kFailed };
  enum class SaveResult { kSaved, kRefused, kFailed };
  using Document = std::size_t;

  virtual ~BatchHost() = default;
  // Opens `path` (a regular file, links followed); a refusal gives nothing and says why in
  // `reason`, without showing anything.
  virtual std::optional<Document> Open(const std::wstring& path, std::wstring& reason) = 0;
  // Hands the preset name to the command that reads it (before `command` is sent).
  virtual void SetPresetName(int command, const std::wstring& name) = 0;
  // Sends `command` to the document's first view and waits for it; a command without a
  // handler fails.
  virtual CommandResult Send(Document document, int command) = 0;
  // Writes a processed document back to its file.
  virtual SaveResult Save(Document document) = 0;
  // Why the last command sent failed, when it says (a plug-in's error); empty otherwise.
  virtual std::wstring CommandError() const { return {}; }
  // Why the last save failed (kFailed), as one short line; empty when not known.
  virtual std::wstring SaveError() const { return {}; }
};

// A write-back's result as the batch run counts it: written or unchanged is saved.
BatchHost::SaveResult SaveResultOf(WriteBackResult result);

// One file that could not be processed.
struct BatchFailure {
  std::wstring path;
  std::wstring reason;  // the refusal's warning, or why the command or the save failed
};

// What the batch step leaves for the end of the start-up.
struct BatchOutcome {
  std::wstring message;  // the completion message of the run's command (empty: none)
  std::vector<std::pair<BatchHost::Document, std::wstring>> done;  // documents and paths
  std::vector<BatchFailure> failures;
  bool anyOpened = false;
  std::wstring commandError;  // the first failed command's own error text (empty: none)
};

// The batch step: each plain parameter naming a regular file (others are skipped silently)
// is opened and, when the request has a command, the command is sent to it, in order.
// Refusals and failed commands are collected, never shown one by one.
BatchOutcome RunBatchStep(const BatchRequest& request, BatchHost& host,
                          bool (*isRegularFile)(const std::wstring& path) = nullptr);

// The end of the run, after the start-up lock was released: saves the documents whose command
// was done and collects saves that were refused or failed. Returns the completion message to
// show (empty when no file was done) and sets `failureReport` to the report of every file that
// could not be processed (empty when none): kBatchFailedText, then each path on a line
// followed by its reason on the next.
std::wstring FinishBatch(BatchOutcome& outcome, BatchHost& host, std::wstring& failureReport);

// Whether `path` names a regular file, links followed.
bool IsRegularFilePath(const std::wstring& path);

}  // namespace robot_editor
