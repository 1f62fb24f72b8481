// The Python plug-in host of the editor: the interpreter started once, the plug-in files of
// the plug-in folders loaded into the one shared `__main__` namespace, and the plug-in
// filters run over a line buffer through the twelve `re` script functions.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/text_filters.h"

namespace robot_editor {

// The dialogs the script functions open; the editor hands in its own, tests a fake.
class ScriptUi {
 public:
  virtual ~ScriptUi() = default;
  virtual void ShowInformation(const std::wstring& text) = 0;  // reMessageBox
  virtual void ShowError(const std::wstring& text) = 0;        // reMessageBoxError
  virtual bool AskYesNo(const std::wstring& text) = 0;         // reMessageBoxYesNo
  // The chosen path, or empty when cancelled; `filter` in the "text|pattern|...||" form.
  virtual std::wstring OpenFileName(const std::wstring& filter) = 0;   // reFileOpenDialog
  virtual std::wstring SaveFileName(const std::wstring& filter) = 0;   // reFileSaveDialog
};

// The dialogs of the script functions from now on; null shows nothing, answers No and
// chooses no file.
void SetScriptUi(ScriptUi* ui);

// The plug-ins' Python home: "Torvek Shared/Python" in the common files folder when that is
// set, else empty (the system's Python 3).
std::filesystem::path PluginPythonHome();

// Starts the interpreter for the plug-ins (once, at start-up). False, with the reason in
// `error`, when it cannot start: the host is then unavailable.
bool StartPluginHost(std::wstring* error = nullptr);
// Finalises the interpreter at exit.
void StopPluginHost();
bool IsPluginHostAvailable();

// The plug-in folders in order: "Plugins" beside the program, then the user's
// $XDG_DATA_HOME/Torvek/TorvekRobotEditor/Plugins.
std::vector<std::filesystem::path> PluginFolders();
// The files of the plug-in folders whose extension, lower-cased, is "py", folder by folder
// in name order.
std::vector<std::filesystem::path> ListPluginFiles();

// One plug-in file, loaded into the shared `__main__` namespace. A plug-in that lacks a
// function finds the one an earlier plug-in left there.
class Plugin {
 public:
  Plugin();
  ~Plugin();  // unloads
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // Executes the file, looks up Init, Exit, GetPluginID, GetPluginName, GetPluginAuthor,
  // GetPluginRobotType, GetPluginComment and Run, calls Init and reads the getters. Returns
  // true when the plug-in failed to load, with Python's message in `error`.
  bool Load(const std::filesystem::path& path, std::wstring* error = nullptr);
  // Calls Exit when loaded (its errors are ignored); then not loaded.
  void Unload();
  // Runs Run with the script functions over the buffer: false, with Python's message, when
  // it raised anything (the buffer then holds what Run left; callers drop it).
  bool Run(std::vector<std::wstring>& lines, std::vector<int>& changed, std::wstring& error);

  std::wstring name;
  std::filesystem::path path;
  std::wstring author;
  std::wstring robotType;
  std::wstring comment;
  int id = 0;
  bool loaded = false;

 private:
  struct Functions;
  std::unique_ptr<Functions> functions_;
};

// Runs every plug-in whose identifier is `id` over the buffer, in folder order: kNoPlugin
// when the host is unavailable or no such plug-in loads; kFailed (with the file and
// Python's message) at the first Run that raises.
PluginRunResult RunPluginFilter(int id, std::vector<std::wstring>& lines,
                                std::vector<int>& changed);

// A plug-in file that failed to load while the filter list was made.
struct PluginLoadFailure {
  std::filesystem::path path;
  std::wstring message;  // Python's message
};

// The filter rows of the plug-ins that load (each unloaded again at once) and the files
// that failed; nothing when the host is unavailable.
std::vector<FilterEntry> ListPluginFilters(std::vector<PluginLoadFailure>& failures);

// The caution for a plug-in that failed to load: "スクリプトのロードに失敗しました\n%s", the
// file, then Python's message after a blank line.
std::wstring ScriptLoadFailedMessage(const PluginLoadFailure& failure);

// The filter dialog's label while the host is unavailable.
inline constexpr wchar_t kPluginsUnavailableText[] =
    L"現在の起動モードではPythonプラグインは使用できません";

}  // namespace robot_editor
