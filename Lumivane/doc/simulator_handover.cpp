/*
 * Saves the document, unpacks the saved package into the import folder, then settles the sync-done
 * dialog and the closing of the viewer. SendToSimulator leaves at the first step that fails, so
 * the folder is untouched until the save has succeeded and the package has opened. The close flag
 * is read from the application profile by UiSink's default RunSyncDoneDialog, which a window may
 * override.
 */
#include "Lumivane/doc/simulator_handover.h"

#include <system_error>

#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/unzip_archive.h"
#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"

namespace lumivane {
namespace {

namespace qfs = qorm::filesystem;

// Removes `name` below `folder` with everything in it when it is there; a link of that name
// goes as a link. Failures are left for the extraction to meet.
void RemoveFolder(const std::filesystem::path& folder, const char* name) {
  std::error_code ec;
  const std::filesystem::path target = folder / name;
  // symlink_status does not follow links, so a link whose target is gone still counts as there.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    qfs::RemoveDirectoryTree(qfs::Path(target));
  }
}

}  // namespace

std::filesystem::path SimulatorImportFolder() {
  const qfs::Path shared = qfs::Path::GetSpecialFolder(qfs::kCommonDocuments);
  if (shared.IsEmpty()) return {};
  return shared.Combine(L"VELMORA Data").Combine(L"Imports").ToFsPath();
}

int RememberedSyncDoneCloseApp() {
  return qorm::platform::ApplicationProfile().GetInt(
      qorm::mfc::kDialogDataSection,
      qorm::mfc::DialogDataEntry(qorm::mfc::DialogPlacementKey(kSyncDoneTemplateId),
                                 kSyncDoneCloseAppName),
      0);
}

SyncDoneFlags UiSink::RunSyncDoneDialog(bool /*show*/, int doNotShowAgain) {
  return SyncDoneFlags{RememberedSyncDoneCloseApp(), doNotShowAgain};
}

HandoverResult SendToSimulator(CLumivaneDoc& doc, UiSink& ui, UserDefaultSettings& settings,
                               const HandoverContext& context) {
  if (doc.IsEmpty()) return HandoverResult::kEmpty;
  const bool saved = context.save ? context.save() : [&doc] {
    const std::filesystem::path name = doc.GetPathName();
    return doc.DoSave(&name);
  }();
  if (!saved) return HandoverResult::kNotSaved;

  {
    UnzipArchive zip;
    // The path is read after the save, which may have given the document a new name.
    if (zip.Open(doc.GetPathName()) != 0) {
      ui.Warning(kSyncPackageOpenFailed);
      return HandoverResult::kOpenFailed;
    }
    const std::filesystem::path& folder = context.importFolder;
    // Without a shared documents folder there is nowhere to extract to: never the current
    // folder.
    int extracted = 1;
    // The 1 stands until ExtractAll has run, so an empty folder ends as a failed extraction.
    if (!folder.empty()) {
      qfs::CreateDirectories(qfs::Path(folder));
      RemoveFolder(folder, "TOOLS");
      const auto extract = [&](const ProgressCallback& progress) {
        extracted = zip.ExtractAll(folder, progress);
      };
      if (context.runLong) {
        context.runLong(extract);
      } else {
        extract({});
      }
    }
    if (extracted == UnzipArchive::kCancelled) return HandoverResult::kCancelled;
    if (extracted != 0) {
      ui.Warning(kSyncPackageExtractFailed);
      return HandoverResult::kExtractFailed;
    }
  }
  // An empty importFolder cannot get here, as `extracted` would still be 1; the names would
  // otherwise resolve against the current folder.
  RemoveFolder(context.importFolder, "MODELS");
  RemoveFolder(context.importFolder, "PATHS");

  const bool show = settings.EnableSyncDoneWindow != 0;
  const SyncDoneFlags flags = ui.RunSyncDoneDialog(show, show ? 0 : 1);
  // Written only when the dialog was shown; the close flag below counts either way.
  if (show) settings.EnableSyncDoneWindow = flags.doNotShowAgain != 0 ? 0 : 1;
  if (flags.closeApp != 0) ui.CloseMainWindow();
  return HandoverResult::kDone;
}

}  // namespace lumivane
