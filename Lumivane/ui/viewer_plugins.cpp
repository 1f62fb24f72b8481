/*
 * Routes plug-in commands from the main window to the plug-in host. Start brings the host up,
 * SetTarget records the document and view, and OnCommand hands that pair to each run after asking
 * CommandState. FrameClosed drops the pair here and in the host, so later runs don't reach a
 * closed window.
 */
#include "Lumivane/ui/viewer_plugins.h"

#include <wx/utils.h>

#include <iostream>

#include "Lumivane/doc/ui_sink.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/code_page.h"

namespace lumivane {

CViewerPlugins::CViewerPlugins(UiSink& ui) : ui_(ui) { SetScriptUi(&ui_); }

CViewerPlugins::~CViewerPlugins() {
  Exit();
  // Clears the script functions' UI only while it is still this one, so a sink set later by other
  // code stays.
  if (GetScriptUi() == &ui_) SetScriptUi(nullptr);
}

void CViewerPlugins::Start(const std::vector<std::filesystem::path>& folders) {
  std::wstring error;
  if (!host_.Start(folders, &error)) {
    std::cerr << "Lumivane: Python plug-ins are off: " << qorm::string::WideToUtf8(error) << '\n';
  }
}

void CViewerPlugins::ReportLoadFailures() {
  const std::wstring text = host_.LoadFailureText();
  if (!text.empty()) ui_.Warning(text);
}

void CViewerPlugins::SetTarget(CLumivaneDoc* doc, HintView* view) { target_ = {doc, view}; }

std::optional<bool> CViewerPlugins::CommandState(int id) const {
  if (id == kRunPluginFileCommand) return host_.started() == 1;
  if (id >= kFirstLoadedPluginCommand && id <= kLastLoadedPluginCommand) {
    // The first loaded plug-in has index 0: with three loaded, ids 201 to 203 are enabled and 204
    // is not.
    return host_.started() == 1 &&
           static_cast<std::size_t>(id - kFirstLoadedPluginCommand) < host_.plugins().size();
  }
  return std::nullopt;
}

bool CViewerPlugins::OnCommand(int id) {
  const auto enabled = CommandState(id);
  if (!enabled) return false;
  // A disabled command still counts as handled; false is kept for foreign ids.
  if (!*enabled) return true;
  if (id == kRunPluginFileCommand) {
    FileDialogRequest request;
    request.filter = kPluginFileFilter;
    request.folder = qorm::filesystem::Path(UserPluginFolder()).GetText();
    const auto choice = ui_.AskFile(request);
    if (!choice || choice->files.empty()) return true;
    // Created after the file dialog, so picking a file shows the normal cursor.
    wxBusyCursor wait;
    host_.RunPluginFile(choice->files.front(), target_);
    return true;
  }
  wxBusyCursor wait;
  host_.RunLoadedPlugin(id, target_);
  return true;
}

void CViewerPlugins::FrameClosed() {
  target_ = {};
  host_.ForgetTargets();
}

void CViewerPlugins::Exit() { host_.Exit(); }

}  // namespace lumivane
