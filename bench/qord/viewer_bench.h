// What the viewer benchmarks share: a clock, the peak memory, and the repaint of a list.
#pragma once

#include <sys/resource.h>
#include <wx/app.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>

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

// Paints now what `window` and its children have waiting to be painted.
inline void PaintNow(wxWindow* window) {
  window->Update();
  for (wxWindow* child : window->GetChildren()) child->Update();
}

inline void Report(const char* what, double value, const char* unit) {
  std::printf("%-40s %12.2f %s\n", what, value, unit);
}

}  // namespace qord::bench
