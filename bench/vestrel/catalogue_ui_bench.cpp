// Timed driver of the catalogue's windows over a generated catalogue:
//
//   catalogue_ui_bench [--dark] [--shots FOLDER] [COUNT]
//
// Writes COUNT (5,000) generated components with their thumbnails into a new temporary
// download folder, then builds the main frame as the program does when no update is due
// (open the database, rebuild the tree, show the list) and measures: start to first paint,
// one search keystroke to repaint (median and worst of 20), icons to details and back, and
// the resident memory. With --shots it saves the frame in icons and details modes, with a
// search running, the property dialog, the about box, the setup dialog, the settings editor
// and the rebuild question as PNGs into FOLDER (--dark: the dark skin).

#include <stdlib.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/about_dialog.h"
#include "TorvekVestrel/ui/catalog_list_view.h"
#include "TorvekVestrel/ui/main_frame.h"
#include "TorvekVestrel/ui/property_dialog.h"
#include "TorvekVestrel/ui/setup_dialog.h"
#include "bench/vestrel/component_generator.h"
#include "libQord/config_editor.h"
#include "libQord/skin.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vestrel;

namespace {

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Runs every pending event and paint.
void Settle(wxWindow* window) {
  wxTheApp->ProcessPendingEvents();
  window->Update();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->Yield(true);
  window->Update();
}

// Runs events until `window` or one of its descendants has painted (at most 3 s): the time of
// a change to the screen, not only to the window's own state.
void WaitForPaint(wxWindow* window) {
  auto painted = std::make_shared<bool>(false);
  std::vector<wxWindow*> parts{window};
  for (size_t i = 0; i < parts.size(); ++i) {
    for (wxWindow* child : parts[i]->GetChildren()) parts.push_back(child);
  }
  auto handler = [painted](wxPaintEvent& event) {
    *painted = true;
    event.Skip();
  };
  for (wxWindow* part : parts) part->Bind(wxEVT_PAINT, handler);
  window->Refresh();
  const auto until = Clock::now() + std::chrono::seconds(3);
  while (!*painted && Clock::now() < until) {
    wxTheApp->Yield(true);
    window->Update();
  }
  for (wxWindow* part : parts) part->Unbind(wxEVT_PAINT, handler);
}

// Repaints `window` and runs events until it and its descendants have painted and no paint
// has come for 150 ms (at most 5 s). GTK paints on its frame clock, so a window can paint
// its rows a frame or more after its header or its parent: the first paint, or a few loops
// over the events that are pending right now, is not yet the whole picture.
void WaitForPaintsToEnd(wxWindow* window) {
  auto last = std::make_shared<Clock::time_point>();
  auto painted = std::make_shared<bool>(false);
  std::vector<wxWindow*> parts{window};
  for (size_t i = 0; i < parts.size(); ++i) {
    for (wxWindow* child : parts[i]->GetChildren()) parts.push_back(child);
  }
  auto handler = [last, painted](wxPaintEvent& event) {
    *painted = true;
    *last = Clock::now();
    event.Skip();
  };
  for (wxWindow* part : parts) part->Bind(wxEVT_PAINT, handler);
  window->Refresh();
  const auto start = Clock::now();
  const auto until = start + std::chrono::seconds(5);
  while (Clock::now() < until) {
    Settle(window);
    const auto quiet_since = *painted ? *last : start;
    if (*painted && Clock::now() - quiet_since > std::chrono::milliseconds(150)) break;
    wxMilliSleep(5);
  }
  for (wxWindow* part : parts) part->Unbind(wxEVT_PAINT, handler);
}

// Copies what the screen shows of `window` (a frame with its status bar) into a PNG, once
// every part of it has painted.
void Shot(wxWindow* window, const fs::path& file) {
  if (file.empty()) return;
  WaitForPaintsToEnd(window);
  const wxRect r = window->GetScreenRect();
  wxBitmap bitmap(r.width, r.height);
  {
    wxMemoryDC memory(bitmap);
    wxWindowDC source(window);
    memory.Blit(0, 0, r.width, r.height, &source, 0, 0);
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetStatusBar()) {
      const wxRect s = frame->GetStatusBar()->GetScreenRect();
      wxWindowDC from(frame->GetStatusBar());
      memory.Blit(s.x - r.x, s.y - r.y, s.width, s.height, &from, 0, 0);
    }
  }
  bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
  std::printf("shot %s\n", file.c_str());
}

// Shoots the next modal window (and closes it) once it is shown.
void ShootNextModal(const fs::path& file) {
  auto* timer = new wxTimer;
  auto ticks = std::make_shared<int>(0);
  timer->Bind(wxEVT_TIMER, [timer, file, ticks](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || !dialog->IsModal() || !dialog->IsShown()) continue;
      // A few ticks once shown, so the dialog has filled and drawn its lists.
      if (++*ticks < 6) return;
      timer->Stop();
      Shot(dialog, file);
      dialog->EndModal(wxID_CANCEL);
      wxTheApp->CallAfter([timer] { delete timer; });
      return;
    }
  });
  timer->Start(50);
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    const fs::path shots = shots_;
    std::string pattern = (fs::temp_directory_path() / "catalogue_ui_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    folder_ = pattern;
    qorm::platform::SetApplicationProfile(&profile_);
    const auto write = Clock::now();
    if (!bench::WriteGeneratedCatalogue(folder_, count_, true)) return false;
    std::printf("catalogue: %d components with thumbnails in %s (%.0f ms to write)\n", count_,
                folder_.c_str(), Ms(write));
    const CatalogSkin skin = CatalogSkinOf(dark_ ? 2 : 0);
    qorm::mfc::SetColorTheme(skin.skin);
    qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(skin.skin));
    qorm::mfc::SetDefaultDialogSkinned(false);
    settings_.user.DownloadPath = qorm::filesystem::PathToWide(folder_);
    settings_.user.AlwaysTop = 0;
    app_ = std::make_unique<CatalogApp>(settings_);
    int queries = 0;

    // Start to first paint: the frame, the database and every row, the tree, the list.
    const auto start = Clock::now();
    auto* frame = new CMainFrame(*app_, skin.app_button_bitmap);
    Doc_openDb(app_->doc, app_->Folder(), settings_.user, app_->ui.catalog);
    frame->Show();
    Tree_rebuild(*app_);
    app_->ui.refresh_list();
    WaitForPaint(frame->MainFrame_getList());
    const double first_paint = Ms(start);
    app_->ui.on_query = [&queries](const CatalogStatement&) { ++queries; };
    // Let the visible thumbnails load, as the idle loop does.
    CTorvekVestrelView* list = frame->MainFrame_getList();
    while (list->LoadPendingPictures(0)) {
    }
    Settle(frame);
    const std::wstring suffix = dark_ ? L"_dark" : L"_light";
    Shot(frame, Name(shots, L"main_icons" + suffix));

    // One keystroke to repaint: the search of the new text and the list drawn again.
    std::vector<double> keystroke;
    const wchar_t* const texts[] = {L"r", L"ro", L"rob", L"ro", L"r", L""};
    for (int run = 0; run < 20; ++run) {
      for (const wchar_t* text : texts) {
        const auto t = Clock::now();
        frame->GetSearchBox()->ChangeValue(text);
        frame->UpdateSearchBox();
        WaitForPaint(list);
        keystroke.push_back(Ms(t));
      }
    }
    std::sort(keystroke.begin(), keystroke.end());

    // Icons to details and back.
    auto t = Clock::now();
    frame->DispatchCommand(59411);
    WaitForPaint(list);
    const double to_details = Ms(t);
    for (int i = 0; i < 20; ++i) Settle(frame);
    Shot(frame, Name(shots, L"main_details" + suffix));
    t = Clock::now();
    frame->DispatchCommand(59409);
    WaitForPaint(list);
    const double to_icons = Ms(t);

    frame->GetSearchBox()->ChangeValue(L"溶接");
    frame->UpdateSearchBox();
    while (list->LoadPendingPictures(0)) {
    }
    Shot(frame, Name(shots, L"main_search" + suffix));

    std::printf("first paint: %.1f ms\n", first_paint);
    std::printf("keystroke to repaint: median %.1f ms, worst %.1f ms over %zu (%d queries)\n",
                keystroke[keystroke.size() / 2], keystroke.back(), keystroke.size(), queries);
    std::printf("icons to details: %.1f ms, details to icons: %.1f ms\n", to_details, to_icons);
    std::printf("resident memory: %.1f MiB (picture cache %.1f MiB)\n", ResidentKiB() / 1024.0,
                list->GetPictureCacheBytes() / 1048576.0);

    if (!shots.empty()) {
      CPropertyDialog property(frame, *app_, app_->doc.records.front());
      property.Show();
      Shot(&property, Name(shots, L"property" + suffix));
      property.Hide();
      CAboutDlg about(frame);
      about.Show();
      Shot(&about, Name(shots, L"about" + suffix));
      about.Hide();
      IconSizes sizes = GetIconSizes(settings_.user);
      CSetupDialog setup(frame, settings_, sizes);
      setup.Show();
      Shot(&setup, Name(shots, L"setup" + suffix));
      ShootNextModal(Name(shots, L"config_editor" + suffix));
      setup.OnAdvanced();
      setup.Hide();
      ShootNextModal(Name(shots, L"rebuild_question" + suffix));
      app_->ui.question(kRebuildQuestion, L"", false);
    }
    frame->Destroy();
    std::error_code error;
    fs::remove_all(folder_, error);
    return false;
  }

  fs::path Name(const fs::path& shots, const std::wstring& name) const {
    return shots.empty() ? fs::path() : shots / (name + L".png");
  }

  fs::path shots_;
  bool dark_ = false;
  int count_ = 5000;

 private:
  fs::path folder_;
  qorm::platform::MemoryProfile profile_;
  CatalogSettings settings_;
  std::unique_ptr<CatalogApp> app_;
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("GDK_BACKEND") == nullptr) ::setenv("GDK_BACKEND", "x11", 1);
  auto* app = new BenchApp;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dark") == 0) {
      app->dark_ = true;
    } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
      app->shots_ = argv[++i];
      fs::create_directories(app->shots_);
    } else {
      app->count_ = std::max(1, std::atoi(argv[i]));
    }
  }
  wxApp::SetInstance(app);
  int wx_argc = 1;
  wxEntry(wx_argc, argv);
  return 0;
}
