#include "TorvekRobotEditor/ui/editor_app.h"

#include <wx/utils.h>

#include <filesystem>

#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "libQord/skin.h"
#include "libQorm/mfc/theme.h"
#include "libQorm/platform/profile.h"

namespace robot_editor {

int AppButtonImageOf(int visualStyle) {
  return visualStyle >= 3 && visualStyle <= 6 ? 112 : 0;
}

CTorvekRobotEditorApp::CTorvekRobotEditorApp() = default;

CTorvekRobotEditorApp::~CTorvekRobotEditorApp() = default;

bool CTorvekRobotEditorApp::InitInstance() {
  CxWinApp::InitInstance();
  SetAppDisplayName(L"TorvekRobotEditor");
  SetAppName(EditorProfileName(GetModuleVersion().major));
  SetRegistryKey(kProfileMaker);
  EditorSettings& settings = Settings();
  if (!wxGetKeyState(WXK_SHIFT)) {
    settings.system.Load(qorm::platform::ApplicationProfile());
    LoadUserDefault(qorm::platform::ApplicationProfile(), settings.view, settings.assoc);
  }

  const int theme = qorm::mfc::ThemeIdFromVisualStyle(settings.system.VisualStyle);
  m_appButtonImage = AppButtonImageOf(settings.system.VisualStyle);
  qorm::mfc::SetColorTheme(theme);
  qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
  // The program's own dialogs draw light.
  qorm::mfc::SetDefaultDialogSkinned(false);

  m_manager = new CEditorDocManager;
  m_manager->LoadRecentFiles();
  m_frame = new CMainFrame(m_manager, m_appButtonImage);
  SetTopWindow(m_frame);
  m_frame->DragAcceptFiles(true);
  m_frame->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
      m_manager->OpenDocumentFile(event.GetFiles()[i]);
    }
  });
  m_frame->Show();

  // Every file named on the command line that exists is opened; without one, a new document.
  qorm::os::CommandLineInfo commandLine = MakeEditorCommandLine();
  commandLine.ParseArguments(m_args);
  std::vector<std::wstring> files;
  commandLine.GetFiles(files);
  bool opened = false;
  for (const std::wstring& file : files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(file), error)) continue;
    if (m_manager->OpenDocumentFile(file)) opened = true;
  }
  if (!opened) m_manager->CreateNewDocument();
  return true;
}

int CTorvekRobotEditorApp::ExitInstance() {
  const EditorSettings& settings = Settings();
  settings.system.Save(qorm::platform::ApplicationProfile());
  SaveUserDefault(qorm::platform::ApplicationProfile(), settings.view, settings.assoc);
  if (m_manager) {
    m_manager->SaveRecentFiles();
    delete m_manager;
    m_manager = nullptr;
  }
  return CxWinApp::ExitInstance();
}

}  // namespace robot_editor
