/*
 * Starts and ends the catalogue program. InitInstance first looks for a running instance and, if
 * there is one, sends it a raise request and gives up; otherwise it loads settings, picks the skin
 * from them, builds the catalogue and frame, opens the database and then listens for such
 * requests. RaiseMainWindow answers them. ExitInstance saves the settings, but only after a start
 * that got as far as showing the frame.
 */
#include "TorvekVestrel/ui/vestrel_app.h"

#include <wx/dialog.h>

#include <chrono>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/catalog_list_view.h"
#include "TorvekVestrel/ui/main_frame.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "libQord/skin.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/os/window_prop.h"
#include "libQorm/platform/profile.h"

namespace vestrel {

namespace {

constexpr auto kRaiseWait = std::chrono::milliseconds(2000);

// Set just before InitInstance returns false, so that the caller can tell this ending from a
// failed start.
bool g_secondInstance = false;

}  // namespace

bool EndedAsSecondInstance() {
  return g_secondInstance;
}

CTorvekVestrelApp::CTorvekVestrelApp() = default;

CTorvekVestrelApp::~CTorvekVestrelApp() = default;

bool CTorvekVestrelApp::InitInstance() {
  CxWinApp::InitInstance();
  if (IsAnotherInstanceRunning()) {
    // The first instance raises itself: the desktop refuses raising another program's
    // window. Without a receiver there is nothing to raise and this start just ends.
    if (auto target = qorm::os::FindWindowByProp(kMainWindowProperty)) {
      // Waits at most two seconds, so a first instance that hangs cannot hold this one up for
      // long.
      target->Send(kRaiseRequest, kRaiseWait);
    }
    g_secondInstance = true;
    return false;
  }
  SetAppDisplayName(kAppName);
  // The profile name depends on the major version. It and the maker are set before the profile is
  // first used below.
  SetAppName(CatalogProfileName(GetModuleVersion().major));
  SetRegistryKey(kProfileMaker);

  qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
  CatalogSettings& settings = Settings();
  // Loaded before the skin is chosen, because VisualStyle decides it.
  App_loadSystemSettings(profile, settings.system);
  App_loadUserDefault(profile, settings.user);

  const CatalogSkin skin = CatalogSkinOf(settings.system.VisualStyle);
  qorm::mfc::SetColorTheme(skin.skin);
  qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(skin.skin));
  // Dialogs draw light unless they turn the dark skin on themselves.
  qorm::mfc::SetDefaultDialogSkinned(false);

  m_catalog = std::make_unique<CatalogApp>(settings);
  m_catalog->baseUrl = profile.GetString(L"System", kServerAddressKey, L"");
  m_frame = new CMainFrame(*m_catalog, skin.app_button_bitmap);
  SetTopWindow(m_frame);
  Doc_openDb(m_catalog->doc, m_catalog->Folder(), settings.user, m_catalog->ui.catalog);
  m_frame->Show();
  // Lets ExitInstance save. A second instance returns before this point without having loaded the
  // settings, and saving them would overwrite the stored ones.
  m_started = true;

  m_receiver.Start(kMainWindowProperty, [this](std::string_view payload) {
    // The raise is queued for the event loop, so the sender gets its answer without waiting for
    // the windows. Other payloads are acknowledged too, but do nothing.
    if (payload == kRaiseRequest) CallAfter([this] { RaiseMainWindow(); });
    return true;
  });

  qorm::os::CommandLineInfo commandLine = CatalogCommandLine();
  commandLine.ParseArguments(m_args);
  if (App_startupDecision(*m_catalog, GetModuleVersion(), HasUpdateSwitch(commandLine)) !=
      StartupAction::kShowCatalogue) {
    // The update may have replaced thumbnails the list already looked for.
    m_frame->MainFrame_getList()->DropPictures();
  }
  return true;
}

void CTorvekVestrelApp::RaiseMainWindow() {
  if (m_frame == nullptr) return;
  if (m_frame->IsIconized()) m_frame->Iconize(false);
  m_frame->Show();
  m_frame->Raise();
  // The last active dialog stays above the frame.
  for (wxWindow* child : m_frame->GetChildren()) {
    // Only shown dialogs that are direct children of the frame are raised, in child order, so the
    // last of them ends on top.
    if (auto* dialog = dynamic_cast<wxDialog*>(child); dialog && dialog->IsShown()) {
      dialog->Raise();
    }
  }
}

int CTorvekVestrelApp::ExitInstance() {
  // Stopped first, so no further raise request arrives while the program shuts down.
  m_receiver.Stop();
  if (m_started) {
    qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
    const CatalogSettings& settings = Settings();
    App_saveSystemSettings(profile, settings.system);
    App_saveUserDefault(profile, settings.user);
    qorm::filesystem::Path work = qorm::filesystem::Path::GetTempDirectory();
    // With an empty temp path the bare folder name would be taken relative to the current
    // directory, and the removal below would hit a folder there.
    if (!work.GetText().empty()) {
      work.Append(L"TorvekVestl");
      std::error_code error;
      // The error_code form reports a missing or unreadable folder as false instead of throwing
      // during exit.
      if (std::filesystem::is_directory(work.ToFsPath(), error)) {
        qorm::filesystem::RemoveDirectoryTree(work);
      }
    }
  }
  return CxWinApp::ExitInstance();
}

}  // namespace vestrel
