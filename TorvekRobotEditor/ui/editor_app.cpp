#include "TorvekRobotEditor/ui/editor_app.h"

#include <wx/utils.h>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditor/core/plugin_host.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/action_list_commands.h"
#include "TorvekRobotEditor/ui/editor_batch_host.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/fanuc_commands.h"
#include "TorvekRobotEditor/ui/filter_commands.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "libQord/skin.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/window/window_prop_receiver.h"
#include "libQorm/os/mutex_lock.h"
#include "libQorm/platform/profile.h"

namespace robot_editor {

int AppButtonImageOf(int visualStyle) {
  return visualStyle >= 3 && visualStyle <= 6 ? 112 : 0;
}

CTorvekRobotEditorApp::CTorvekRobotEditorApp()
    : m_keyState([](int key) { return wxGetKeyState(static_cast<wxKeyCode>(key)); }) {}

CTorvekRobotEditorApp::~CTorvekRobotEditorApp() = default;

bool CTorvekRobotEditorApp::InitInstance() {
  // Held until the batch step is over (or until this returns on any other path).
  auto startupLock = std::make_unique<qorm::os::MutexLock>(kStartupLockName);
  startupLock->Lock(kStartupLockWaitMs);  // after the time-out start-up goes on without it

  // A second editor starts normally: the base only records that another one runs.
  CxWinApp::InitInstance();

  qorm::os::CommandLineInfo commandLine = MakeEditorCommandLine();
  commandLine.ParseArguments(m_args);
  const BatchRequest request = ReadBatchRequest(commandLine);
  m_ftpMode = request.ftp;

  // The profile is named after the application: the name comes first.
  SetAppDisplayName(L"TorvekRobotEditor");
  SetAppName(EditorProfileName(GetModuleVersion().major));
  SetRegistryKey(kProfileMaker);
  EditorSettings& settings = Settings();
  if (!m_keyState(WXK_SHIFT)) {
    settings.system.Load(qorm::platform::ApplicationProfile());
    LoadUserDefault(qorm::platform::ApplicationProfile(), settings.view, settings.assoc);
  }

  const int theme = qorm::mfc::ThemeIdFromVisualStyle(settings.system.VisualStyle);
  m_appButtonImage = AppButtonImageOf(settings.system.VisualStyle);
  qorm::mfc::SetColorTheme(theme);
  qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
  // The program's own dialogs draw light.
  qorm::mfc::SetDefaultDialogSkinned(false);

  if (!m_pythonUnavailable) StartPython();

  // The filter commands (32797, 32825, 32798) and the dialogs of the plug-ins' scripts.
  RegisterFilterCommands([this] { return m_filterPresetName; },
                         [this]() -> wxWindow* { return m_frame; });
  // The action-list commands (32783, 32830).
  RegisterActionListCommands([this] { return m_replacePresetName; });
  // The FANUC conversions (32806, 32810, 32869, 32870) and the Yaskawa merge (32807).
  RegisterRobotToolCommands();
  if (m_commandHook) m_commandHook();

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
  // Started for the FTP client alone, the editor ends with it.
  m_frame->onFtpClientClosed = [this] {
    if (m_ftpMode && m_frame) m_frame->Close();
  };
  m_frame->Show();
  // Other programs find the editor by its property; any request raises the frame. When the
  // name is taken (another editor has it) or the channel fails, this editor goes without.
  m_receiver = std::make_unique<qorm::mfc::WindowPropReceiver>();
  if (m_receiver->Start(kMainWindowProperty, [this](std::string_view) {
        RaiseMainFrame();
        return true;
      }) != qorm::mfc::WindowPropReceiver::StartResult::kStarted) {
    m_receiver.reset();
  }

  if (m_ftpMode) {
    // The FTP client is the first window; the batch step is skipped.
    m_frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, ID_TOOL_FTPCLIENT));
    return true;
  }
  if (commandLine.IsShellOpen()) {
    RunBatch(request, startupLock);
  } else {
    m_manager->CreateNewDocument();
  }
  return true;
}

void CTorvekRobotEditorApp::RunBatch(const BatchRequest& request,
                                     std::unique_ptr<qorm::os::MutexLock>& startupLock) {
  CEditorBatchHost host(*m_manager);
  host.filterPresetName = &m_filterPresetName;
  host.replacePresetName = &m_replacePresetName;
  BatchOutcome outcome;
  {
    wxBusyCursor wait;
    outcome = RunBatchStep(request, host);
  }
  // The next editor waits for this lock: released before the saves and the messages.
  startupLock.reset();
  std::wstring report;
  const std::wstring message = FinishBatch(outcome, host, report);
  if (!message.empty()) qorm::mfc::ShowInformation(message, m_frame);
  if (request.command == 0) {
    // Files only opened: each refusal with the document's own warning.
    for (const BatchFailure& failure : outcome.failures) {
      qorm::mfc::ShowWarningMessage(failure.reason, m_frame);
    }
  } else if (!report.empty()) {
    qorm::mfc::ShowError(report, m_frame, kBatchTitle);
    // A plug-in that failed says why once, after the list.
    if (!outcome.commandError.empty()) qorm::mfc::ShowCautionMessage(outcome.commandError, m_frame);
  }
}

void CTorvekRobotEditorApp::RaiseMainFrame() {
  if (!m_frame) return;
  if (m_frame->IsIconized()) m_frame->Iconize(false);
  m_frame->Raise();
  m_frame->RequestUserAttention();
}

void CTorvekRobotEditorApp::StartPython() {
  if (!StartPluginHost()) m_pythonUnavailable = true;
}

int CTorvekRobotEditorApp::ExitInstance() {
  m_receiver.reset();
  StopPluginHost();
  const EditorSettings& settings = Settings();
  settings.system.Save(qorm::platform::ApplicationProfile());
  SaveUserDefault(qorm::platform::ApplicationProfile(), settings.view, settings.assoc);
  if (m_manager) {
    m_manager->SaveRecentFiles();
    delete m_manager;
    m_manager = nullptr;
  }
  m_frame = nullptr;
  return CxWinApp::ExitInstance();
}

}  // namespace robot_editor
