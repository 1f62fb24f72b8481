/*
 * Turns the editor's command line into a request, runs its command over the files and reports the
 * outcome. ReadBatchRequest() picks the command, preset name and completion message;
 * RunBatchStep() opens the files and sends the command; FinishBatch() then saves what succeeded
 * and builds the report. The outcome carries document numbers from one step to the next, so both
 * steps need the same host. A request without a message leaves nothing to save.
 */
#include "TorvekRobotEditor/core/batch_run.h"

#include <filesystem>
#include <set>

#include "TorvekRobotEditor/core/editor_switches.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/code_page.h"

namespace robot_editor {

namespace {

// The position of the first value of switch `name` among the parameters, if it has one.
std::optional<std::size_t> FirstValueIndex(const qorm::os::CommandLineInfo& commandLine,
                                           std::wstring_view name) {
  // The first occurrence of the switch decides: when another switch or the end follows it, the
  // result is empty even if a later occurrence has a value. One leading character of the switch
  // text is dropped before the case-sensitive comparison.
  const auto& parameters = commandLine.GetParameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!parameters[i].is_switch || std::wstring_view(parameters[i].text).substr(1) != name) {
      continue;
    }
    if (i + 1 < parameters.size() && !parameters[i + 1].is_switch) return i + 1;
    return std::nullopt;
  }
  return std::nullopt;
}

constexpr wchar_t kCommandFailedReason[] = L"処理に失敗しました。";

std::wstring Replace(std::wstring text, const std::wstring& name) {
  const std::size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

BatchRequest ReadBatchRequest(const qorm::os::CommandLineInfo& commandLine) {
  BatchRequest request;
  request.ftp = commandLine.HasOption(kSwitchFtp) != 0;
  // Both positions are looked up whatever the command is, so a preset name the command does not
  // use is still kept out of the files.
  const auto filterName = FirstValueIndex(commandLine, kSwitchFilterName);
  const auto replaceName = FirstValueIndex(commandLine, kSwitchReplaceName);
  const auto& parameters = commandLine.GetParameters();
  if (commandLine.HasOption(kSwitchGoFilter)) {
    if (filterName) {
      request.command = ID_TOOL_FILTER_PRESET;
      request.presetName = parameters[*filterName].text;
      request.message = Replace(L"プリセット %s を使用してフィルター処理を行いました。",
                                request.presetName);
    } else {
      request.command = ID_TOOL_FILTER_DIALOG;
    }
  } else if (commandLine.HasOption(kSwitchGoReplace)) {
    if (replaceName) {
      request.command = ID_TOOL_REPLACE_PRESET;
      request.presetName = parameters[*replaceName].text;
      request.message = Replace(L"プリセット %s を使用して一括置換処理を行いました。",
                                request.presetName);
    } else {
      request.command = ID_TOOL_REPLACE_DIALOG;
    }
  } else if (commandLine.HasOption(kSwitchGoFanucEn2Jp)) {
    request.command = ID_TOOL_FANUC_EN2JP;
    request.message = L"FANUC 英語→日本語変換処理を行いました。";
  } else if (commandLine.HasOption(kSwitchGoFanucJp2En)) {
    request.command = ID_TOOL_FANUC_JP2EN;
    request.message = L"FANUC 日本語→英語変換処理を行いました。";
  }
  // A preset name is never a file, even when a file of that name exists.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Positions are compared, not texts, so a file spelled like the preset still counts elsewhere
    // on the line. An empty optional equals no index.
    if (parameters[i].is_switch || i == filterName || i == replaceName) continue;
    request.files.push_back(parameters[i].text);
  }
  return request;
}

std::vector<std::string> BuildEditorArguments(const std::vector<std::wstring>& switches,
                                              const std::wstring& presetName,
                                              const std::vector<std::wstring>& files) {
  auto bytes = [](const std::wstring& text) {
    return qorm::filesystem::Path(text).ToFsPath().string();
  };
  std::vector<std::string> args;
  for (const std::wstring& name : switches) args.push_back("--" + qorm::string::WideToUtf8(name));
  // The preset name goes first after the lone "--": switches A and B, preset P and file f give --A
  // --B -- P f.
  args.emplace_back("--");
  if (!presetName.empty()) args.push_back(bytes(presetName));
  for (const std::wstring& file : files) args.push_back(bytes(file));
  return args;
}

BatchHost::SaveResult SaveResultOf(WriteBackResult result) {
  switch (result) {
    // An unchanged file counts as saved, so FinishBatch() can still return the completion message
    // for it.
    case WriteBackResult::kWritten:
    case WriteBackResult::kUnchanged:
      return BatchHost::SaveResult::kSaved;
    case WriteBackResult::kRefused:
      return BatchHost::SaveResult::kRefused;
    case WriteBackResult::kFailed:
      break;
  }
  return BatchHost::SaveResult::kFailed;
}

bool IsRegularFilePath(const std::wstring& path) {
  std::error_code error;
  // With the error_code overload a failed lookup gives false instead of an exception, so
  // RunBatchStep() passes over such a path.
  return std::filesystem::is_regular_file(qorm::filesystem::Path(path).ToFsPath(), error);
}

BatchOutcome RunBatchStep(const BatchRequest& request, BatchHost& host,
                          bool (*isRegularFile)(const std::wstring& path)) {
  if (!isRegularFile) isRegularFile = &IsRegularFilePath;
  BatchOutcome outcome;
  std::set<BatchHost::Document> done;
  for (const std::wstring& path : request.files) {
    // Missing files, folders and FIFOs are skipped silently.
    if (!isRegularFile(path)) continue;
    std::wstring reason;
    const std::optional<BatchHost::Document> document = host.Open(path, reason);
    if (!document) {
      outcome.failures.push_back({path, reason});
      continue;
    }
    outcome.anyOpened = true;
    // Without a command the file is just opened, and nothing is recorded for saving.
    if (request.command == 0) continue;
    if (!request.presetName.empty()) host.SetPresetName(request.command, request.presetName);
    if (host.Send(*document, request.command) == BatchHost::CommandResult::kFailed) {
      outcome.failures.push_back({path, kCommandFailedReason});
      // CommandError() speaks of the last command sent, so it is read before the next Send(). The
      // first text that is not empty is kept.
      if (outcome.commandError.empty()) outcome.commandError = host.CommandError();
      continue;
    }
    // The dialogs save nothing; a file named twice is one document, saved once.
    if (!request.message.empty() && done.insert(*document).second) {
      outcome.done.emplace_back(*document, path);
    }
  }
  if (!outcome.done.empty()) outcome.message = request.message;
  return outcome;
}

// Adds the save failures to `outcome`, so call it once per outcome: a second call would save the
// documents again and keep the earlier failures in the report.
std::wstring FinishBatch(BatchOutcome& outcome, BatchHost& host, std::wstring& failureReport) {
  std::size_t saved = 0;
  for (const auto& [document, path] : outcome.done) {
    switch (host.Save(document)) {
      case BatchHost::SaveResult::kSaved:
        ++saved;
        break;
      case BatchHost::SaveResult::kRefused:
        outcome.failures.push_back({path, kUnencodableReason});
        break;
      case BatchHost::SaveResult::kFailed: {
        std::wstring reason = host.SaveError();
        outcome.failures.push_back({path, reason.empty() ? WriteFailureReason({}, 0) : reason});
        break;
      }
    }
  }
  failureReport.clear();
  if (!outcome.failures.empty()) {
    // Failures stand in the order they were collected: those from opening and commands first, then
    // those from saving.
    failureReport = kBatchFailedText;
    for (const BatchFailure& failure : outcome.failures) {
      failureReport += L"\n" + failure.path;
      if (!failure.reason.empty()) failureReport += L"\n  " + failure.reason;
    }
  }
  // One saved file is enough for the message: with three done and one refused, `saved` is 2 and
  // the caller gets both the message and a report.
  return saved > 0 ? outcome.message : std::wstring();
}

}  // namespace robot_editor
