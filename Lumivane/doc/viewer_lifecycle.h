// The viewer's start-up and exit steps in their order, over hooks the program fills.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lumivane {

// The state of the modifier keys at the moment of asking (the program reads the keyboard;
// tests set it).
class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool IsShiftDown() const = 0;
  virtual bool IsCtrlDown() const = 0;
};

// The ribbon's application-button image for a "VisualStyle" value: 112 for the four Office
// looks (3 to 6), 0 for every other value.
int AppButtonImage(int visualStyle);

// The file the command line names: the first argument after the program's name (every
// argument is a file, the viewer knowing no switch); empty when there is none.
std::filesystem::path CommandLineFile(const std::vector<std::string>& argv);

// What the program does at each step. A hook left empty is skipped (a bool hook counts as
// success).
struct ViewerLifecycleHooks {
  std::function<void()> baseInit;               // the application base (result not consulted)
  std::function<void()> openProfile;            // "Torvek" / "Lumivane<major>"
  std::function<void(int)> loadRecentFiles;     // called only for a count above 0
  std::function<void(int visualStyle, int appButtonImage)> applySkin;
  std::function<void()> startPlugins;           // failures there only switch plug-ins off
  std::function<bool()> createFrame;            // frame, view and document with their sinks
  std::function<void()> claimTempRoot;          // the instance's temporary root
  std::function<void()> writeDesktopFiles;
  std::function<bool(const std::filesystem::path&)> openFile;  // false leaves it untitled
  std::function<void()> showFrame;

  std::function<void()> clearOwnClipboard;      // only while the viewer owns the clipboard
  std::function<void()> exitPlugins;            // each Exit in load order, then finalise
  std::function<int()> baseExit;
};

// Start-up: the base, the profile, the settings (not read while Shift is down, so the
// records keep their built-in defaults), the recent files of the clamped "MRUList", the
// skin, the plug-ins, the frame, the temporary root, the desktop files, the command line's
// file and the window. False only when the frame cannot be made (nothing after it runs).
bool RunViewerStartup(const ViewerLifecycleHooks& hooks, const KeyState& keys,
                      const std::vector<std::string>& argv);

// Exit: "UserDefault" then "System" written, the clipboard, the plug-ins, the base. Returns
// the base's result (0 without one).
int RunViewerExit(const ViewerLifecycleHooks& hooks);

}  // namespace lumivane
