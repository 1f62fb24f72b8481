// The viewer's Python plug-in host: the interpreter started once, the plug-in files of the
// plug-in folders loaded into the one shared `__main__` namespace, runs of a loaded plug-in or
// of a picked file, and the plug-ins' exit. No wx, GL or Python header.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Lumivane/plugins/plugin_api.h"

namespace lumivane {

// One plug-in file. Every file runs in the shared `__main__`: later files overwrite the
// top-level names of earlier ones, but a plug-in keeps the five functions it found right
// after its own file ran (one that lacks a function takes what an earlier file left there).
class Plugin {
 public:
  Plugin();
  ~Plugin();  // Shutdown, then the references are released
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // A plug-in's Python error: `line` is the exception's last line ("SyntaxError: invalid
  // syntax (line 3)"), `text` adds the last traceback entry where there is one.
  struct Error {
    std::wstring line;
    std::wstring text;
  };

  // Runs the file, looks up Init, Exit, GetPluginName, GetPluginAuthor and Run, calls Init
  // and reads the name and the author (each `str`, or `bytes` in the legacy code page).
  // Returns false on success; true on failure, with the error in `error` (see Error)
  // and its full traceback on stderr.
  bool Load(const std::filesystem::path& file, Error* error = nullptr);
  // Calls Exit once after a successful load; its error goes to stderr.
  void Shutdown();
  // Calls Run: false, with the error, when it raised anything (SystemExit and
  // KeyboardInterrupt included); its full traceback goes to stderr.
  bool Run(Error& error);

  std::wstring name;
  std::filesystem::path file;
  std::wstring author;
  int initialised = 0;

 private:
  struct Functions;
  std::unique_ptr<Functions> functions_;
};

// A plug-in file that failed to load at start-up.
struct PluginLoadFailure {
  std::filesystem::path file;
  std::wstring message;  // the error's last line
};

// The texts the host shows.
inline constexpr wchar_t kPluginLoadFailedHeading[] = L"次のプラグインを読み込めませんでした。";
inline constexpr wchar_t kScriptRunFailedFormat[] = L"スクリプトの実行に失敗しました\n%s\n\n%s";
// The filter of the picked-file command.
inline constexpr wchar_t kPluginFileFilter[] = L"Lumivaneプラグイン(*.py)|*.py||";
// Command ids: the picked file, and the loaded plug-ins from 201 on (at most 100).
inline constexpr int kRunPluginFileCommand = 33032;
inline constexpr int kFirstLoadedPluginCommand = 201;
inline constexpr int kLastLoadedPluginCommand = 300;

// The plug-in folders in order: "Plugins" beside the program, then the user's
// $XDG_DATA_HOME/Torvek/Lumivane/Plugins.
std::vector<std::filesystem::path> ViewerPluginFolders();
// The user's plug-in folder (where the picked-file dialog opens).
std::filesystem::path UserPluginFolder();

class PluginHost {
 public:
  PluginHost();
  ~PluginHost();  // Exit when not done yet
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // Starts the interpreter (the pack's shared Python home when the common files folder is
  // set, else Debian's Python 3) and loads the plug-ins of `folders`: a file that fails is
  // skipped and remembered, later files still load. False, with the reason in `error`, when
  // the interpreter cannot start: the started flag stays 0 and nothing is loaded.
  bool Start(const std::vector<std::filesystem::path>& folders, std::wstring* error = nullptr);
  // The Python started flag.
  int started() const { return started_; }

  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }
  // The names of the plug-ins the commands 201 to 300 reach, in load order.
  std::vector<std::wstring> MenuNames() const;
  const std::vector<PluginLoadFailure>& loadFailures() const { return failures_; }
  // The one warning about the files that did not load: the heading, then a line
  // "file name: error" per file; empty when every file loaded.
  std::wstring LoadFailureText() const;

  // Runs the loaded plug-in of command `id` (201 + index) on `target`: installs the script
  // functions and calls its Run. A failure shows the caution through the script UI. False
  // when the id names no loaded plug-in or the run failed.
  bool RunLoadedPlugin(int id, const ScriptTarget& target);
  // Loads `file` as a plug-in of its own, runs it on `target` and shuts it down (Init, Run,
  // Exit). A file that does not load shows the caution and runs nothing. False on failure.
  bool RunPluginFile(const std::filesystem::path& file, const ScriptTarget& target);

  // The main window closed: the document and view of the last run are gone.
  void ForgetTargets();
  // At exit: each loaded plug-in's Exit in load order, the plug-ins released, and the
  // interpreter finalised when at least one plug-in loaded.
  void Exit();

 private:
  bool Run(Plugin& plugin, const ScriptTarget& target);
  void ShowRunFailure(const std::filesystem::path& file, const Plugin::Error& error) const;

  int started_ = 0;
  bool exited_ = false;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::vector<PluginLoadFailure> failures_;
};

}  // namespace lumivane
