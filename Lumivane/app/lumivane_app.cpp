#include "Lumivane/app/lumivane_app.h"

#include <wx/utils.h>

#include "Lumivane/app/desktop_files.h"
#include "Lumivane/app/main_frame.h"
#include "Lumivane/app/viewer_profile.h"
#include "Lumivane/app/viewer_temp_root.h"
#include "libQord/skin.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/theme.h"
#include "libQorm/platform/profile_file.h"

namespace lumivane {

bool WxKeyState::IsShiftDown() const { return wxGetKeyState(WXK_SHIFT); }
bool WxKeyState::IsCtrlDown() const { return wxGetKeyState(WXK_CONTROL); }

CLumivaneApp::CLumivaneApp() = default;

CLumivaneApp::~CLumivaneApp() = default;

ViewerLifecycleHooks CLumivaneApp::MakeHooks() {
  ViewerLifecycleHooks hooks;
  hooks.baseInit = [this] { qorm::mfc::CxWinApp::InitInstance(); };
  hooks.openProfile = [this] {
    profile_ = std::make_unique<qorm::platform::FileProfile>(
        qorm::platform::FileProfile::PathFor(kViewerProfileMaker, ViewerProfileName()));
    qorm::platform::SetApplicationProfile(profile_.get());
  };
  hooks.applySkin = [this](int visualStyle, int appButtonImage) {
    const int theme = qorm::mfc::ThemeIdFromVisualStyle(visualStyle);
    qorm::mfc::SetColorTheme(theme);
    qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
    appButtonImage_ = appButtonImage;
  };
  hooks.createFrame = [this] {
    frame_ = new CMainFrame({}, GetVersionText(), appButtonImage_);
    SetTopWindow(frame_);
    SetStatusSink(frame_);
    return true;
  };
  hooks.claimTempRoot = [] { ClaimViewerTempRoot(); };
  hooks.writeDesktopFiles = [] {
    WriteDesktopFiles(
        qorm::filesystem::Path::GetSpecialFolder(qorm::filesystem::kLocalAppData).ToFsPath(),
        qorm::filesystem::Path::GetModulePath().ToFsPath());
  };
  // Opening files comes with the importers; until then the document stays untitled.
  hooks.openFile = [](const std::filesystem::path&) { return false; };
  hooks.showFrame = [this] { frame_->Show(); };
  hooks.baseExit = [this] { return qorm::mfc::CxWinApp::ExitInstance(); };
  return hooks;
}

bool CLumivaneApp::InitInstance() {
  doc_.OnNewDocument();
  return RunViewerStartup(MakeHooks(), *keys_, argv_);
}

int CLumivaneApp::ExitInstance() {
  SetStatusSink(nullptr);
  const int result = RunViewerExit(MakeHooks());
  ReleaseViewerTempRoot();
  qorm::platform::SetApplicationProfile(nullptr);
  return result;
}

}  // namespace lumivane
