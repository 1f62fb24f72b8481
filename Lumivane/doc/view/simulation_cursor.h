// The path simulation without any toolkit: a cursor (path index, point index) over the
// document's paths, moved by timer ticks and single steps, and the pose it shows. The view
// supplies the timer, the redraws and the tool list through `SimulationHost`.
#pragma once

#include <string>

#include "Lumivane/doc/view/view_hints.h"
#include "libQorm/math/point3.h"

namespace lumivane {

class CLumivaneDoc;
class PathPoint;

// What the cursor asks of the view.
class SimulationHost {
 public:
  virtual ~SimulationHost() = default;
  // The 10 ms timer (one per view).
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // A redraw later, and one at once (the canvas is refreshed and updated).
  virtual void Redraw() = 0;
  virtual void RedrawNow() = 0;
  // The compiled simulation tool is dropped (the tool number changed paths).
  virtual void DeleteToolList() = 0;
  // Recomputes the animation switch from the document.
  virtual void UpdateAnimationSwitch() = 0;
};

// The pose the view shows at the cursor.
struct SimulationPose {
  int toolNumber = 0;
  qorm::math::Point3 position{0.0, 0.0, 1000.0};
  double i = 0.0;
  double j = 0.0;
  double k = 0.0;
  double feed = 0.0;
};

class SimulationCursor : public HintSimulation {
 public:
  SimulationCursor(const CLumivaneDoc* doc, SimulationHost& host) : doc_(doc), host_(host) {}

  // HintSimulation: 8 reset; 16 the point editor's pose (a running simulation is reset
  // first); 18 reset, then one path; 19 stop and clear the one-path flag; 20 a point.
  void ResetSimulation() override;
  void SetSimulationPoint(const VW_HINT& hint) override;
  void SimulateOnePath(const std::wstring& uuID) override;
  void StopSimulation() override;
  void MoveSimulationTo(std::intptr_t pointIndex, const std::wstring& pathId) override;

  // Puts the cursor on the first point of the path `uuID` (when there is one) and runs the
  // timer in every case.
  void StartSimulation(const std::wstring& uuID);
  // The point `index` of the path `uuID`; nothing when either does not exist.
  void SetSimulationPoint(const std::wstring& uuID, int index);
  // One timer tick moving by `step` points.
  void Tick(int step);
  // The ribbon's commands: 32872 previous, 32873 next, 32889 last, 32849 start/stop, 32845
  // reset.
  void PreviousPoint();
  void NextPoint();
  void LastPoint();
  void StartStop();
  void Reset();

  // 32849, 32872 and 32873: while there is a current path.
  bool CanStep() const { return doc_ != nullptr && path_ != -1; }
  // 32889: a current path, and not already on the last point of the last path.
  bool CanGoLast() const;
  // True while the timer runs (area zoom and hover picking are off meanwhile).
  bool IsRunning() const { return running_; }

  const SimulationPose& Pose() const { return pose_; }
  int PathIndex() const { return path_; }
  int PointIndex() const { return point_; }
  bool RunsOnePath() const { return onePath_; }

 private:
  void StopTimer();
  bool IsVisible(int path) const;
  int PathCount() const;
  int PointCount(int path) const;
  const PathPoint& PointAt(int path, int point) const;
  void TakePose(const PathPoint& point);
  // The cursor onto the last point of the last path (a reset when there is no path).
  void ClampToEnd();
  // Indices that an edit of the paths made stale are brought back onto the paths.
  void Normalize();

  const CLumivaneDoc* doc_;
  SimulationHost& host_;
  SimulationPose pose_;
  int path_ = -1;
  int point_ = -1;
  bool onePath_ = false;
  bool running_ = false;
};

}  // namespace lumivane
