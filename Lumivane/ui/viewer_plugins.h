// The viewer's plug-in commands over the plug-in host: start-up, the ribbon's "プラグイン"
// (33032, a picked file) and its items 201 to 300 (the loaded plug-ins), the load warning,
// and the end of the main window and of the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/plugins/plugin_host.h"

namespace lumivane {

class CLumivaneDoc;
class HintView;
class UiSink;

class CViewerPlugins {
 public:
  // The boxes and dialogs of the plug-ins and of their script functions go through `ui`.
  explicit CViewerPlugins(UiSink& ui);
  ~CViewerPlugins();
  CViewerPlugins(const CViewerPlugins&) = delete;
  CViewerPlugins& operator=(const CViewerPlugins&) = delete;

  // Starts the host over `folders`; when Python cannot start, the reason goes to stderr and
  // the commands stay disabled.
  void Start(const std::vector<std::filesystem::path>& folders = ViewerPluginFolders());
  // The names of the ribbon's plug-in items, in load order.
  std::vector<std::wstring> MenuNames() const { return host_.MenuNames(); }
  // Once the main window shows: one warning listing the files that did not load.
  void ReportLoadFailures();

  // The document and the view the commands run the plug-ins on.
  void SetTarget(CLumivaneDoc* doc, HintView* view);
  // Whether 33032 or 201 to 300 is enabled; nothing for any other id.
  std::optional<bool> CommandState(int id) const;
  // Carries out 33032 or 201 to 300 (Run blocks the window, with the wait cursor); false for
  // any other id.
  bool OnCommand(int id);

  // The main window closed: the runs' document and view are forgotten.
  void FrameClosed();
  // Program exit: the plug-ins' Exit, then the interpreter's end.
  void Exit();

  PluginHost& host() { return host_; }

 private:
  UiSink& ui_;
  PluginHost host_;
  ScriptTarget target_;
};

}  // namespace lumivane
