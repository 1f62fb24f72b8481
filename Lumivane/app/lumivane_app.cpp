/*
 * Wires the viewer together by filling tables of callbacks that the start-up, exit and
 * document-manager code calls back. InitInstance prepares the document and its manager before
 * start-up runs; the hooks then create the profile, recent files, skin, plug-ins and main window.
 * User commands go from the frame to the view first, then to the setup sheet or OnFileCommand, and
 * long file work runs inside a wait window. frameClosed_ guards callbacks that can outlive the
 * main window, and ExitInstance detaches the sinks before the exit hooks run.
 */
#include "Lumivane/app/lumivane_app.h"

#include <wx/filehistory.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include <algorithm>

#include "Lumivane/doc/desktop_files.h"
#include "Lumivane/doc/file_commands.h"
#include "Lumivane/doc/frame_rules.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/object_view.h"
#include "Lumivane/doc/recent_files.h"
#include "Lumivane/ui/dialogs/setup_sheet.h"
#include "Lumivane/doc/simulator_handover.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/viewer_solid_dialogs.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/doc/viewer_temp_root.h"
#include "libQord/skin.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile_file.h"

namespace lumivane {

bool WxKeyState::IsShiftDown() const {
  return wxGetKeyState(WXK_SHIFT);
}
bool WxKeyState::IsCtrlDown() const {
  return wxGetKeyState(WXK_CONTROL);
}

// The lambda reads frame_ at each call, so dialogs get no owner before the frame exists and none
// after it closes. It must not run while uiSink_ is being constructed, because frame_ is set by
// then but frameClosed_ is declared later.
CLumivaneApp::CLumivaneApp()
    : uiSink_([this] { return frameClosed_ ? nullptr : static_cast<wxWindow*>(frame_); }) {}

// Defined here because the header only forward-declares FileProfile and wxFileHistory, and their
// unique_ptr members need the complete types to delete them.
CLumivaneApp::~CLumivaneApp() = default;

// Called once for start-up and again for exit. The hooks hold no state of their own beyond this,
// so the second set works on the same members the first one filled.
ViewerLifecycleHooks CLumivaneApp::MakeHooks() {
  ViewerLifecycleHooks hooks;
  hooks.baseInit = [this] { qorm::mfc::CxWinApp::InitInstance(); };
  hooks.openProfile = [this] {
    // profile_ keeps the object alive, as the application profile is set from a raw pointer;
    // ExitInstance resets that pointer before the members are destroyed.
    profile_ = std::make_unique<qorm::platform::FileProfile>(
        qorm::platform::FileProfile::PathFor(kViewerProfileMaker, ViewerProfileName()));
    qorm::platform::SetApplicationProfile(profile_.get());
  };
  hooks.loadRecentFiles = [this](int count) {
    // The capped count is kept because baseExit passes the same limit when it saves the list.
    recentCount_ = std::min(count, kRecentMaxCount);
    fileHistory_ = std::make_unique<wxFileHistory>(recentCount_, kRecentFirstId);
    const auto files = LoadRecentFileList(recentCount_);
    // The history puts each added file first: the oldest goes in first.
    for (auto it = files.rbegin(); it != files.rend(); ++it) fileHistory_->AddFileToHistory(*it);
  };
  hooks.applySkin = [this](int visualStyle, int appButtonImage) {
    const int theme = qorm::mfc::ThemeIdFromVisualStyle(visualStyle);
    qorm::mfc::SetColorTheme(theme);
    qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
    appButtonImage_ = appButtonImage;
  };
  hooks.startPlugins = [this] { plugins_.Start(); };
  hooks.createFrame = [this] {
    // appButtonImage_ is read here, and fileHistory_ further down, so the applySkin and
    // loadRecentFiles hooks must have run before this one for their results to reach the frame.
    frame_ = new CMainFrame(plugins_.MenuNames(), GetVersionText(), appButtonImage_);
    // Without a 3D view there is no main window (the reason went to stderr).
    view_ = CLumivaneVw::Create(frame_->viewArea(), &doc_);
    if (view_ == nullptr) {
      // The frame is destroyed through wx, not deleted, and the pointer is cleared so that later
      // users of frame_ see that there is none.
      frame_->Destroy();
      frame_ = nullptr;
      return false;
    }
    plugins_.SetTarget(&doc_, view_);
    view_->pluginHostAvailable = [this] { return plugins_.host().started() == 1; };
    view_->runPlugin = [this](int id) { plugins_.OnCommand(id); };
    view_->sendToSimulator = [this] { SendSceneToSimulator(); };
    // Plug-ins that run later (Exit at program exit) find no document, view or owner.
    frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
      // Destroy events of child windows travel up to the frame as well, so the object is compared
      // before the frame is marked closed. Skip lets other handlers of the event run.
      event.Skip();
      if (event.GetEventObject() != frame_) return;
      frameClosed_ = true;
      plugins_.FrameClosed();
    });
    frame_->viewArea()->GetSizer()->Add(view_, 1, wxEXPAND);
    frame_->viewArea()->Layout();
    // The object pane fills the frame's dockable pane and shows the document's objects.
    auto* objects = new CObjectView(frame_->objectPane(), doc_);
    // Escape pressed in the object pane is passed to the view as if it had been typed there.
    objects->escapeToView = [view = view_] { view->Input().KeyDown(ViewKey::kEscape, {}); };
    view_->SetObjectPane(&objects->pane());
    view_->Selection().SetKeyState(keys_);
    view_->InstallAccelerators(*frame_);
    view_->selectPaneItem = [objects](const std::wstring& uuID) {
      objects->model().SelectItemById(uuID);
    };
    objects->pane().runFileCommand = [this](int id) { OnFileCommand(id); };
    // The path-point editor opens over the frame; its undo and redo are the frame's.
    editorHost_.owner = [this]() -> wxWindow* { return frameClosed_ ? nullptr : frame_; };
    editorHost_.runFrameCommand = [this](int id) {
      if (!frameClosed_ && frame_->onCommand) frame_->onCommand(id);
    };
    doc_.SetEditorHost(&editorHost_);
    // The parametric solid commands run their dialogs over the frame.
    InstallViewerSolidDialogs([this]() -> wxWindow* { return frameClosed_ ? nullptr : frame_; });
    auto* paneSizer = new wxBoxSizer(wxVERTICAL);
    paneSizer->Add(objects, 1, wxEXPAND);
    frame_->objectPane()->SetSizer(paneSizer);
    frame_->objectPane()->Layout();
    SetTopWindow(frame_);
    SetStatusSink(frame_);
    frame_->SetFileHistory(fileHistory_.get());
    frame_->canClose = [this] { return docManager_->CanExit(); };
    // Without a speed slider the simulation advances by a step of 1.
    view_->simulationStep = [this] {
      return frame_->speedSlider() ? frame_->speedSlider()->GetValue() : 1;
    };
    frame_->viewCommandState = [this](int id) -> std::optional<bool> {
      // The loaded plug-ins' items have no update handler in the view: enabled while their
      // plug-in is loaded.
      if (const auto plugin = plugins_.CommandState(id)) return plugin;
      switch (id) {
        case file_cmd::kOpen: case file_cmd::kSave: case file_cmd::kSaveAs:
        case file_cmd::kAddPaths: case file_cmd::kAddModels: case file_cmd::kAddTools:
        case file_cmd::kSaveModels:
          return IsFileCommandEnabled(doc_, id);
        case kSetupCommand:
          return true;
        default:
          return view_->IsViewCommandEnabled(id);
      }
    };
    frame_->viewCommandChecked = [this](int id) { return view_->IsViewCommandChecked(id); };
    // The view gets the first chance at each command; an id it does not take goes on to the setup
    // sheet or the file commands, where an unknown id does nothing.
    frame_->onCommand = [this](int id) {
      if (view_->OnViewCommand(id)) return;
      if (id == kSetupCommand) {
        RunSetupSheet(frame_, doc_, GetViewerProfile());
        return;
      }
      if (id == 57600) docManager_->OnFileNew();
      OnFileCommand(id);
    };
    frame_->onOpenRecent = [this](const std::wstring& file) {
      docManager_->OpenDocumentFile(qorm::filesystem::WideToPath(file));
    };
    frame_->openDocument = [this](const std::filesystem::path& file) {
      docManager_->OpenDocumentFile(file);
    };
    frame_->addStlModel = [this](const std::filesystem::path& file) {
      doc_.AddStlModel(file, true);
    };
    return true;
  };
  hooks.claimTempRoot = [] { ClaimViewerTempRoot(); };
  hooks.writeDesktopFiles = [] {
    WriteDesktopFiles(
        qorm::filesystem::Path::GetSpecialFolder(qorm::filesystem::kLocalAppData).ToFsPath(),
        qorm::filesystem::Path::GetModulePath().ToFsPath());
  };
  hooks.openFile = [this](const std::filesystem::path& file) {
    return docManager_->OpenDocumentFile(file);
  };
  hooks.showFrame = [this] {
    frame_->Show();
    view_->OnInitialUpdate();
    // Deferred to the event loop, so plug-in load failures are reported after this hook has
    // returned.
    CallAfter([this] { plugins_.ReportLoadFailures(); });
  };
  hooks.clearOwnClipboard = [] { qorm::os::ClearOwnClipboard(); };
  hooks.exitPlugins = [this] { plugins_.Exit(); };
  hooks.baseExit = [this] {
    // The history is missing when the program ends before loadRecentFiles ran, and the stored list
    // is then left as it was. Index 0 is the newest file, so a list A, B, C is loaded by adding C,
    // B, A and saved as A, B, C again.
    if (fileHistory_) {
      std::vector<std::wstring> files;
      for (std::size_t i = 0; i < fileHistory_->GetCount(); ++i) {
        files.push_back(fileHistory_->GetHistoryFile(i).ToStdWstring());
      }
      SaveRecentFileList(files, recentCount_);
    }
    return qorm::mfc::CxWinApp::ExitInstance();
  };
  return hooks;
}

DocManagerHooks CLumivaneApp::MakeDocHooks() {
  DocManagerHooks hooks;
  hooks.ask = [](const std::wstring& question) {
    switch (qorm::mfc::AppMessageBox(question, qorm::mfc::MB_YESNOCANCEL)) {
      case qorm::mfc::IDYES:
        return SaveAnswer::kYes;
      case qorm::mfc::IDNO:
        return SaveAnswer::kNo;
      // Any answer other than Yes or No counts as Cancel.
      default:
        return SaveAnswer::kCancel;
    }
  };
  hooks.doSave = [this] { return DoSave(); };
  hooks.readDocument = [this](const std::filesystem::path& file) {
    // Capturing file by reference works because the wait dialog runs the work before it returns.
    return RunWithWaitDialog([this, &file] { return doc_.OnOpenDocument(file); });
  };
  hooks.addToRecentFiles = [this](const std::filesystem::path& file) {
    if (fileHistory_) fileHistory_->AddFileToHistory(qorm::filesystem::PathToWide(file));
  };
  return hooks;
}

bool CLumivaneApp::RunWithWaitDialog(const std::function<bool()>& work) {
  return RunWithProgress([this, &work](const ProgressCallback& progress) {
    doc_.SetProgress(progress);
    const bool result = work();
    // The callback refers to the wait window, a local of RunWithProgress, so the document must
    // drop it before that window goes away.
    doc_.SetProgress({});
    return result;
  });
}

bool CLumivaneApp::RunWithProgress(const std::function<bool(const ProgressCallback&)>& work) {
  wxBusyCursor busy;
  qorm::mfc::CxWaitDialog wait(frame_, L"Lumivane");
  wait.show_bar = true;
  wait.delayed_show_ms = 500;
  wait.operation_timer.Start();
  wait.SetRange(0, 1000);
  const bool result = work([&wait](std::uint64_t done, std::uint64_t total) {
    // Progress is scaled to the bar's range: 250 of 2000 gives position 125. A total of zero
    // leaves the bar where it is and avoids a division by zero.
    if (total > 0) wait.SetPos(static_cast<std::int64_t>(done * 1000 / total));
    // True tells the work to go on; it turns false once the user has cancelled.
    return wait.IsCancelled() == 0;
  });
  wait.DestroyWindow();
  return result;
}

void CLumivaneApp::SendSceneToSimulator() {
  HandoverContext context;
  context.importFolder = SimulatorImportFolder();
  context.save = [this] { return DoSave(); };
  context.runLong = [this](const std::function<void(const ProgressCallback&)>& work) {
    // Adapts work without a result to RunWithProgress, which expects a bool; the true is only a
    // filler and does not report success.
    RunWithProgress([&work](const ProgressCallback& progress) {
      work(progress);
      return true;
    });
  };
  SendToSimulator(doc_, uiSink_, GetViewerProfile().user, context);
}

bool CLumivaneApp::DoSave(bool saveAs) {
  // A local copy, so the pointer given to the document stays valid even if the save changes the
  // document's own path. A null pointer stands for Save As.
  const std::filesystem::path name = doc_.GetPathName();
  return RunWithWaitDialog([&] { return doc_.DoSave(saveAs ? nullptr : &name); });
}

void CLumivaneApp::OnFileCommand(int id) {
  const auto ask = [this](const wchar_t* filter, bool multiple, const std::wstring& folder) {
    FileDialogRequest request;
    request.filter = filter;
    request.multiple = multiple;
    request.folder = folder;
    return uiSink_.AskFile(request);
  };
  UserDefaultSettings& settings = GetViewerProfile().user;
  switch (id) {
    case file_cmd::kOpen: {
      const auto choice = ask(kOpenFilter, false, {});
      if (!choice || choice->files.empty()) return;
      const FileRoute route = OpenFilterRoute(choice->filterIndex);
      if (route.kind == FileRoute::kFrameworkOpen) {
        docManager_->OpenDocumentFile(choice->files.front());
      } else if (docManager_->SaveModified()) {
        wxBusyCursor busy;
        ImportAsNewDocument(doc_, choice->files.front(), route);
      }
      break;
    }
    case file_cmd::kSave:
      DoSave();
      break;
    case file_cmd::kSaveAs:
      DoSave(true);
      break;
    case file_cmd::kAddPaths:
      if (const auto choice = ask(kAddPathsFilter, true, settings.pathPath)) {
        RunWithWaitDialog([&] {
          AddPathFiles(doc_, choice->files, choice->filterIndex);
          return true;
        });
      }
      break;
    case file_cmd::kAddModels:
      if (const auto choice = ask(kAddModelsFilter, true, settings.pathSTL)) {
        RunWithWaitDialog([&] {
          AddModelFiles(doc_, choice->files);
          return true;
        });
      }
      break;
    case file_cmd::kAddTools:
      if (const auto choice = ask(kAddToolsFilter, true, settings.pathTool)) {
        wxBusyCursor busy;
        AddToolFiles(doc_, choice->files);
      }
      break;
    case file_cmd::kSaveModels:
      // Checked again because the object pane calls OnFileCommand directly, without the frame's
      // enabled state.
      if (IsFileCommandEnabled(doc_, id)) doc_.ExportMergedModelsStl();
      break;
    default:
      break;
  }
}

bool CLumivaneApp::InitInstance() {
  RegisterViewerStrings();
  doc_.SetKeyState(keys_);
  doc_.SetUiSink(&uiSink_);
  doc_.OnNewDocument();
  // Must exist before RunViewerStartup, as the open and close hooks use docManager_ without a null
  // check.
  docManager_ = std::make_unique<CLumivaneDocManager>(
      doc_, MakeDocHooks(), qorm::filesystem::Path::GetTempDirectory().ToFsPath());
  return RunViewerStartup(MakeHooks(), *keys_, argv_);
}

int CLumivaneApp::ExitInstance() {
  // The sinks go first, so that nothing in the exit steps reports to a window that is already
  // gone. The profile is detached last, which keeps it available to the exit hooks.
  SetStatusSink(nullptr);
  doc_.SetUiSink(nullptr);
  doc_.SetEditorHost(nullptr);
  const int result = RunViewerExit(MakeHooks());
  ReleaseViewerTempRoot();
  qorm::platform::SetApplicationProfile(nullptr);
  return result;
}

}  // namespace lumivane
