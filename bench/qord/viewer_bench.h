// What the viewer benchmarks share: a clock, the peak memory, and the repaint of a list.
#pragma once

#include <sys/resource.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qord::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's peak resident memory in MiB.
inline double PeakMemoryMiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void Report(const char* what, double value, const char* unit) {
  std::printf("%-40s %12.2f %s\n", what, value, unit);
}

// Paints now what `window` and its children have waiting to be painted.
inline void PaintNow(wxWindow* window) {
  window->Update();
  for (wxWindow* child : window->GetChildren()) child->Update();
}

// Scrolls `list` down by a page `pages` times, painting `window` after each; the mean time
// of one page with its repaint in milliseconds.
inline double PageDownMean(wxListCtrl* list, wxWindow* window, int pages) {
  const int page = list->GetCountPerPage();
  const auto start = Clock::now();
  for (int i = 0; i < pages; ++i) {
    list->EnsureVisible(std::min<long>(list->GetTopItem() + 2L * page - 1, list->GetItemCount() - 1));
    PaintNow(window);
  }
  return MillisecondsSince(start) / pages;
}

// Runs `viewer` with `measure` queued behind what the viewer itself does once it is on
// screen (`measure` ends the viewer), then reports the peak memory.
template <class Viewer, class Measure>
void RunMeasured(Viewer& viewer, Measure measure) {
  wxTheApp->CallAfter([measure] { wxTheApp->CallAfter(measure); });
  viewer.DoModal();
  Report("peak memory", PeakMemoryMiB(), "MiB");
}

// Runs the benchmark's application on the X11 backend.
inline int Main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  return wxEntry(argc, argv);
}


}  // namespace qord::bench
