// The settings and the progress of the path optimiser (PathObject::Optimize).
#pragma once

#include <cstdint>
#include <string>

namespace lumivane {

// What the optimiser does and within which tolerances, filled from the optimise dialog.
struct OptimizeSettings {
  int sectionOnly = 0;  // 1: the thinning phases remove only points marked 0x1000
  int enableXY = 1;     // XY thinning
  int enableZ = 1;      // Z thinning
  int enableXYZ = 1;    // XYZ thinning
  int enableArc = 0;    // arc fitting
  int enable3DArc = 0;  // arcs whose three defining points are not at one Z height
  int arcBreak = 0;     // 0 no splitting, 1 pieces of at most 180 degrees, 2 of at most 90
  double toleranceXYZ = 0.04;    // position tolerance of the thinning (length units)
  double toleranceIJK = 10.0;    // orientation tolerance of the thinning
  double toleranceFeed = 20.0;   // allowed feed change of the thinning, in percent
  double toleranceArc = 0.01;    // radial tolerance of arc fitting (length units)
  double toleranceArcIJK = 0.0;  // orientation tolerance of arc fitting
};

// Where the optimiser reports its progress and learns of a cancel. The program shows it in
// its wait window; the calls come on the optimiser's thread, before every point of a scan.
class OptimizeProgress {
 public:
  virtual ~OptimizeProgress() = default;
  // A phase or a pass begins: its text.
  virtual void SetText(const std::wstring& text) = 0;
  // A phase begins over `count` points: the bar back to its start.
  virtual void SetRange(std::int64_t count) = 0;
  // The scan is at point `index`.
  virtual void SetPos(std::int64_t index) = 0;
  // True once the user asked to cancel; it stays true for the rest of the call.
  virtual bool CancelAsked() = 0;
};

// The progress text of the optimiser, "パスポイント最適化中...".
inline constexpr wchar_t kOptimizingText[] = L"パスポイント最適化中...";

}  // namespace lumivane
