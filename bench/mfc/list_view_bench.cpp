// Timed driver of the catalogue's list view over 5,000 rows with 350 x 350 thumbnail files:
//
//   list_view_bench FOLDER   makes FOLDER/thumb-NNNN.bmp for the rows that lack one (about
//                            1.8 GB for all; the files are kept for the next run), then shows
//                            the view in icons mode and prints: the first paint (ms) and the
//                            pictures read for it, End then Home (ms per repaint), 50 page
//                            downs (mean and worst ms per repaint, and the time the pictures
//                            each page queued take to fill in), and the resident memory after
//                            scrolling to the end and back, beside the cache's bound.
//
// Run under a display (xvfb-run -a) from a Release build. Each row reads its file the way the
// catalogue does (decode, transparent pixels in the list's background) when its cell is first
// drawn at a size.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/peak_memory.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/controls/list_view.h"
#include "libQorm/util/bitmap.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRows = 5000;
constexpr int kThumbSide = 350;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

fs::path ThumbPath(const fs::path& folder, int row) {
  char name[32];
  std::snprintf(name, sizeof name, "thumb-%04d.bmp", row);
  return folder / name;
}

// A 350 x 350 picture per row: a colour of its own, a dark square and a black (transparent)
// border, as the package import writes them.
int MakeThumbnails(const fs::path& folder) {
  fs::create_directories(folder);
  int made = 0;
  for (int row = 0; row < kRows; ++row) {
    const fs::path file = ThumbPath(folder, row);
    if (fs::exists(file)) continue;
    qorm::util::CxBitmap picture(kThumbSide, kThumbSide);
    const std::uint32_t colour = 0xff000000u | static_cast<std::uint32_t>((row * 2654435761u) & 0xffffff);
    for (int y = 20; y < kThumbSide - 20; ++y) {
      for (int x = 20; x < kThumbSide - 20; ++x) {
        const bool inner = x > 120 && x < 230 && y > 120 && y < 230;
        picture.SetPixel(x, y, inner ? (colour >> 1) & 0xff7f7f7f : colour);
      }
    }
    if (picture.SaveImageFile(file) != 0) return -1;
    ++made;
  }
  return made;
}

wxImage ReadThumbnail(const fs::path& file, const wxColour& background) {
  qorm::util::CxBitmap picture;
  if (picture.LoadImageFile(file) != 0) return {};
  picture.FillTransparent(static_cast<std::uint32_t>(background.GetRGB()));
  wxImage image(picture.GetWidth(), picture.GetHeight());
  const std::vector<std::uint8_t>& rgba = picture.Pixels();
  unsigned char* rgb = image.GetData();
  for (size_t i = 0, n = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight(); i < n; ++i) {
    rgb[3 * i] = rgba[4 * i];
    rgb[3 * i + 1] = rgba[4 * i + 1];
    rgb[3 * i + 2] = rgba[4 * i + 2];
  }
  return image;
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The time of one step: the repaint the key causes (cells in view, cached pictures, no
// file read), and filling in the pictures it queued (the idle time's work, done at once).
struct Step {
  double repaint_ms = 0;
  double fill_ms = 0;
};

// Sends a key to the view's grid, repaints it at once, then reads the queued pictures.
Step KeyAndRepaint(qorm::mfc::CxListView* view, int key) {
  wxWindow* grid = view->GetPictureGridWindow();
  Step step;
  auto start = Clock::now();
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = key;
  event.SetEventObject(grid);
  grid->GetEventHandler()->ProcessEvent(event);
  grid->Update();
  step.repaint_ms = Ms(start);
  start = Clock::now();
  view->LoadPendingPictures(0);
  grid->Update();
  step.fill_ms = Ms(start);
  return step;
}

int Run(const fs::path& folder) {
  const auto make_start = Clock::now();
  const int made = MakeThumbnails(folder);
  if (made < 0) {
    std::fprintf(stderr, "cannot write the thumbnails into %s\n", folder.c_str());
    return 1;
  }
  std::printf("thumbnails: %d made in %.0f ms (%d in all)\n", made, Ms(make_start), kRows);

  {
    // Where one picture's time goes, over 50 files.
    double load = 0;
    double scale = 0;
    const wxColour white(255, 255, 255);
    for (int row = 0; row < 50; ++row) {
      auto t = Clock::now();
      const wxImage image = ReadThumbnail(ThumbPath(folder, row), white);
      load += Ms(t);
      t = Clock::now();
      const wxImage small = image.Scale(128, 128, wxIMAGE_QUALITY_BOX_AVERAGE);
      scale += Ms(t);
    }
    std::printf("one picture: read %.1f ms, scaled to 128 px %.1f ms\n", load / 50, scale / 50);
  }

  auto* frame = new wxFrame(nullptr, wxID_ANY, "list view bench", wxDefaultPosition,
                            wxSize(1024, 768));
  auto* view = new qorm::mfc::CxListView(frame, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view, 1, wxEXPAND);
  frame->SetSizer(sizer);
  int reads = 0;
  view->SetTextCallback([](int row, int) { return L"Component " + std::to_wstring(row); });
  view->SetPictureCallbacks(
      [&folder](int row) { return qorm::filesystem::PathToWide(ThumbPath(folder, row)); },
      [&](int row) {
        ++reads;
        return ReadThumbnail(ThumbPath(folder, row), view->GetBackColour());
      });
  view->OnInitialUpdate();
  view->SetViewMode(qorm::mfc::kListViewIcons);
  view->SetItemCount(kRows);
  frame->Show();
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);  // mapped and laid out
  wxWindow* grid = view->GetPictureGridWindow();

  const long rss_before = qorm::bench::ProcStatusKb("VmRSS:");
  view->DropPictures();
  reads = 0;
  auto start = Clock::now();
  grid->Refresh();
  grid->Update();
  const double first = Ms(start);
  view->LoadPendingPictures(0);
  grid->Update();
  const double first_filled = Ms(start);
  const qorm::mfc::GridRows shown = view->GetRowsInView();
  std::printf("first paint, icons 128 px, %dx%d: %.1f ms, with its %d pictures read %.0f ms "
              "(%d cells in view)\n",
              grid->GetClientSize().x, grid->GetClientSize().y, first, reads, first_filled,
              shown.end - shown.first);

  reads = 0;
  const Step end = KeyAndRepaint(view, WXK_END);
  const int end_reads = reads;
  reads = 0;
  const Step home = KeyAndRepaint(view, WXK_HOME);
  std::printf("End: repaint %.1f ms, %d pictures read in %.0f ms; Home: repaint %.1f ms, "
              "%d read (kept in the cache)\n",
              end.repaint_ms, end_reads, end.fill_ms, home.repaint_ms, reads);

  reads = 0;
  double sum = 0;
  double worst = 0;
  double fill_sum = 0;
  for (int i = 0; i < 50; ++i) {
    const Step page = KeyAndRepaint(view, WXK_PAGEDOWN);
    sum += page.repaint_ms;
    worst = std::max(worst, page.repaint_ms);
    fill_sum += page.fill_ms;
  }
  std::printf("50 page downs: repaint mean %.1f ms, worst %.1f ms; pictures filled in after "
              "each: mean %.0f ms (%d read in all)\n",
              sum / 50, worst, fill_sum / 50, reads);

  // Through the whole list and back.
  reads = 0;
  int pages_through = 0;
  while (view->GetRowsInView().end < kRows) {
    KeyAndRepaint(view, WXK_PAGEDOWN);
    ++pages_through;
  }
  KeyAndRepaint(view, WXK_HOME);
  std::printf("through the list (%d pages) and back: %d read\n", pages_through, reads);
  std::printf("resident: %ld KB before the first paint, %ld KB after, peak %ld KB; "
              "cache %zu KB of a %zu KB bound\n",
              rss_before, qorm::bench::ProcStatusKb("VmRSS:"),
              qorm::bench::ProcStatusKb("VmHWM:"), view->GetPictureCacheBytes() / 1024,
              view->GetPictureCacheBound() / 1024);
  view->SetPictureCallbacks({}, {});
  frame->Destroy();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: list_view_bench FOLDER\n");
    return 2;
  }
  setenv("GDK_BACKEND", "x11", 1);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the wx application (is there a display?)\n");
    return 1;
  }
  const int result = Run(argv[1]);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
