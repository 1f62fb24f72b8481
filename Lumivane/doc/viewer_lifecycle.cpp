/*
 * Runs start-up and exit as fixed sequences of optional hooks around the shared profile, which is
 * loaded before the steps that use its values and saved before the exit hooks run.
 */
#include "Lumivane/doc/viewer_lifecycle.h"

#include "Lumivane/doc/viewer_profile.h"

namespace lumivane {

int AppButtonImage(int visualStyle) { return visualStyle >= 3 && visualStyle <= 6 ? 112 : 0; }

std::filesystem::path CommandLineFile(const std::vector<std::string>& argv) {
  return argv.size() > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path();
}

bool RunViewerStartup(const ViewerLifecycleHooks& hooks, const KeyState& keys,
                      const std::vector<std::string>& argv) {
  if (hooks.baseInit) hooks.baseInit();
  // Has to precede Load, which reads through the application profile.
  if (hooks.openProfile) hooks.openProfile();
  ViewerProfile& settings = GetViewerProfile();
  if (!keys.IsShiftDown()) settings.Load();
  // The clamped count is used: a stored 50 asks for 20 files, and a stored -3 becomes 0, which
  // skips the hook.
  const int recent = settings.system.GetMRUList();
  if (recent > 0 && hooks.loadRecentFiles) hooks.loadRecentFiles(recent);
  if (hooks.applySkin) {
    hooks.applySkin(settings.system.VisualStyle, AppButtonImage(settings.system.VisualStyle));
  }
  if (hooks.startPlugins) hooks.startPlugins();
  // Returning here leaves the temporary root unclaimed and the command line's file unopened.
  if (hooks.createFrame && !hooks.createFrame()) return false;
  if (hooks.claimTempRoot) hooks.claimTempRoot();
  if (hooks.writeDesktopFiles) hooks.writeDesktopFiles();
  const std::filesystem::path file = CommandLineFile(argv);
  // A file that cannot be opened leaves an untitled document; start-up goes on.
  if (!file.empty() && hooks.openFile) hooks.openFile(file);
  if (hooks.showFrame) hooks.showFrame();
  return true;
}

int RunViewerExit(const ViewerLifecycleHooks& hooks) {
  // The result is not consulted, so a failed write does not stop the exit.
  GetViewerProfile().Save();
  if (hooks.clearOwnClipboard) hooks.clearOwnClipboard();
  if (hooks.exitPlugins) hooks.exitPlugins();
  return hooks.baseExit ? hooks.baseExit() : 0;
}

}  // namespace lumivane
