// Command 33013: the scene handed to the simulator host through its shared import folder.
#pragma once

#include <filesystem>
#include <functional>

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {

class UiSink;
struct UserDefaultSettings;

// The sync-done dialog's template; its values are kept under "Dialog:381".
inline constexpr unsigned kSyncDoneTemplateId = 381;
// The name of its remembered close-application flag in "DialogData".
inline constexpr wchar_t kSyncDoneCloseAppName[] = L"CloseApp";

inline constexpr wchar_t kSyncPackageOpenFailed[] = L"KQZファイルの読み込みに失敗しました。";
inline constexpr wchar_t kSyncPackageExtractFailed[] = L"KQZファイルの解凍に失敗しました。";

// The host's import folder: "VELMORA Data/Imports" in the pack's shared documents folder;
// empty when that folder cannot be determined.
std::filesystem::path SimulatorImportFolder();

// The close flag the sync-done dialog remembers (0 when none is stored).
int RememberedSyncDoneCloseApp();

// How a hand-over ended.
enum class HandoverResult {
  kEmpty,          // no path, model or tool: nothing happened
  kNotSaved,       // the save failed (it warned) or was cancelled: the folder is unchanged
  kOpenFailed,     // the saved package could not be opened (warned)
  kExtractFailed,  // the extraction failed (warned); the folder may hold part of it
  kCancelled,      // the extraction was cancelled (no message); the folder may hold part of it
  kDone,
};

struct HandoverContext {
  // The host's import folder (SimulatorImportFolder in the program).
  std::filesystem::path importFolder;
  // The document's normal save: its own name, or a chosen one when it has none. Unset: the
  // document's DoSave with its current name.
  std::function<bool()> save;
  // Runs the extraction, handing it a progress callback (false cancels): the program's wait
  // window with Cancel. Unset: the extraction runs without one.
  std::function<void(const std::function<void(const ProgressCallback&)>& work)> runLong;
};

// The hand-over, in order: nothing for an empty document; the save; the saved package
// opened; the import folder made; its TOOLS removed; every entry extracted (a file of an
// earlier hand-over with the same name is replaced, no link is followed); MODELS and PATHS
// removed. Then the sync-done dialog (shown while `settings.EnableSyncDoneWindow` is on,
// whose do-not-show-again box then switches the setting off) and, when its close flag is
// set, the main window's close. Folder creation and removal failures are not reported.
HandoverResult SendToSimulator(CLumivaneDoc& doc, UiSink& ui, UserDefaultSettings& settings,
                               const HandoverContext& context);

}  // namespace lumivane
