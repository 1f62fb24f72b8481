// The simulation cursor: reset, start and stop, ticks and single steps over the paths that
// are shown.
#include "Lumivane/doc/view/simulation_cursor.h"

#include <algorithm>
#include <cstddef>

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {
namespace {

// Points of these types are shown; statements are stepped over.
bool IsShownType(const PathPoint& point) {
  // Relies on the order of the type values: everything numbered above kArcEnd is a statement.
  return point.type <= PathPoint::kArcEnd;
}

// The index compared as the unsigned value it is stored as, so -1 counts as past the end.
std::size_t AsUnsigned(int index) {
  return static_cast<std::size_t>(static_cast<unsigned>(index));
}

}  // namespace

int SimulationCursor::PathCount() const {
  return doc_ ? static_cast<int>(doc_->GetPaths().size()) : 0;
}

// Like PointAt and IsVisible, uses doc_ and the index unchecked; callers test doc_ and the range
// first.
int SimulationCursor::PointCount(int path) const {
  return static_cast<int>(doc_->GetPaths()[static_cast<std::size_t>(path)].object->points.size());
}

const PathPoint& SimulationCursor::PointAt(int path, int point) const {
  return doc_->GetPaths()[static_cast<std::size_t>(path)]
      .object->points[static_cast<std::size_t>(point)];
}

bool SimulationCursor::IsVisible(int path) const {
  return doc_->IsItemChecked(doc_->GetPaths()[static_cast<std::size_t>(path)].object->uuID);
}

// Leaves toolNumber alone, since that belongs to the path and not to the point; callers set it
// themselves.
void SimulationCursor::TakePose(const PathPoint& point) {
  pose_.position = point.position;
  pose_.i = point.angles.x();
  pose_.j = point.angles.y();
  pose_.k = point.angles.z();
  pose_.feed = point.feed;
}

void SimulationCursor::StopTimer() {
  if (!running_) return;
  host_.StopTimer();
  running_ = false;
}

// Puts the cursor on the first point of the first visible path. Without a document or a visible
// path, path_ stays -1, and Tick, PreviousPoint and NextPoint then move nothing.
void SimulationCursor::ResetSimulation() {
  StopTimer();
  pose_ = SimulationPose{};
  path_ = -1;
  point_ = -1;
  onePath_ = false;
  if (doc_) {
    host_.UpdateAnimationSwitch();
    for (int p = 0; p < PathCount(); ++p) {
      if (!IsVisible(p)) continue;
      path_ = p;
      point_ = 0;
      pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(p)].object->ToolNumber;
      if (PointCount(p) > 0) TakePose(PointAt(p, 0));
      break;
    }
  }
  host_.DeleteToolList();
}

// Places the cursor only when a path carries `uuID`; otherwise cursor and onePath_ stay as they
// are and the timer starts all the same, so the run goes on from the current point.
void SimulationCursor::StartSimulation(const std::wstring& uuID) {
  if (doc_) {
    const auto& paths = doc_->GetPaths();
    for (std::size_t p = 0; p < paths.size(); ++p) {
      if (paths[p].object->uuID != uuID) continue;
      path_ = static_cast<int>(p);
      point_ = 0;
      pose_.toolNumber = paths[p].object->ToolNumber;
      if (!paths[p].object->points.empty()) TakePose(paths[p].object->points.front());
      onePath_ = true;
      break;
    }
  }
  host_.StartTimer();
  running_ = true;
  host_.Redraw();
}

void SimulationCursor::SetSimulationPoint(const std::wstring& uuID, int index) {
  if (!doc_) return;
  const auto& paths = doc_->GetPaths();
  for (std::size_t p = 0; p < paths.size(); ++p) {
    if (paths[p].object->uuID != uuID) continue;
    // An index off the path (a stale editor row) changes nothing.
    if (index < 0 || index >= static_cast<int>(paths[p].object->points.size())) return;
    // A running timer is not stopped; the next tick goes on from this point.
    path_ = static_cast<int>(p);
    point_ = index;
    pose_.toolNumber = paths[p].object->ToolNumber;
    TakePose(paths[p].object->points[static_cast<std::size_t>(index)]);
    host_.Redraw();
    return;
  }
}

void SimulationCursor::SetSimulationPoint(const VW_HINT& hint) {
  // Must come before the pose is filled in, because the reset clears pose_. The hint changes the
  // pose only, so path_ and point_ do not follow it.
  if (running_) ResetSimulation();
  pose_.position = hint.position;
  pose_.i = hint.i;
  pose_.j = hint.j;
  pose_.k = hint.k;
  pose_.feed = hint.feed;
  host_.RedrawNow();
}

void SimulationCursor::SimulateOnePath(const std::wstring& uuID) {
  ResetSimulation();
  StartSimulation(uuID);
}

// Also ends one-path mode, which StopTimer alone keeps.
void SimulationCursor::StopSimulation() {
  StopTimer();
  onePath_ = false;
}

void SimulationCursor::MoveSimulationTo(std::intptr_t pointIndex, const std::wstring& pathId) {
  // Checked before the narrowing cast: 4294967296 would otherwise become 0 and jump to the first
  // point.
  if (pointIndex < 0 || pointIndex > INT32_MAX) return;
  SetSimulationPoint(pathId, static_cast<int>(pointIndex));
}

// Puts the cursor on the last point of the last path, visible or not. With no paths it resets,
// which leaves path_ at -1; an empty last path gives point_ -1 and keeps the pose.
void SimulationCursor::ClampToEnd() {
  const int count = PathCount();
  if (count == 0) {
    ResetSimulation();
    return;
  }
  path_ = count - 1;
  const int n = PointCount(path_);
  point_ = n - 1;
  pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
  if (n > 0) TakePose(PointAt(path_, point_));
}

// Brings the cursor back into range after the document's paths or points have changed. It can end
// with path_ at -1 through ClampToEnd, so callers test path_ again afterwards. A point_ of -1 is
// left alone.
void SimulationCursor::Normalize() {
  if (!doc_ || path_ == -1) return;
  if (path_ >= PathCount() || path_ < -1) {
    ClampToEnd();
    return;
  }
  const int n = PointCount(path_);
  if (point_ >= n) point_ = n - 1;
}

void SimulationCursor::Tick(int step) {
  if (!doc_ || path_ == -1) return;
  Normalize();
  if (path_ == -1) return;
  if (IsVisible(path_)) {
    const int n = PointCount(path_);
    // Without n > 0, the n - 1 of an empty path would be -1 and compare as the largest unsigned
    // value.
    if (n > 0 && AsUnsigned(point_) < AsUnsigned(n - 1)) {
      // A step below 1 counts as 1, and a long one stops at the path's end: with 10 points, point
      // 7 and step 5 give 9, not 12.
      point_ = std::min(point_ + std::max(step, 1), n - 1);
      pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
      if (IsShownType(PointAt(path_, point_))) {
        TakePose(PointAt(path_, point_));
        host_.RedrawNow();
      }
    }
    // Also true right after the move above has reached the last point, so the change of path
    // happens in the same tick.
    if (n == 0 || AsUnsigned(point_) >= AsUnsigned(n - 1)) {
      point_ = -1;
      ++path_;
      // A one-path run ends with path_ already on the next index and point_ at -1. If that was the
      // last path, the block below brings the cursor back to its last point.
      if (onePath_) {
        StopTimer();
        onePath_ = false;
      } else if (path_ < PathCount()) {
        point_ = 0;
        pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
        host_.DeleteToolList();
      }
    }
  }
  if (path_ >= PathCount()) {
    StopTimer();
    onePath_ = false;
    ClampToEnd();
  }
}

void SimulationCursor::PreviousPoint() {
  StopTimer();
  if (!doc_ || path_ == -1) return;
  Normalize();
  if (path_ == -1) return;
  // After a one-path run the cursor stands before the first point of the next path.
  if (point_ == -1) point_ = 0;
  // Each turn either steps back one point or crosses into the path before; a statement leads to
  // another turn, and a path that is not visible ends the loop.
  while (IsVisible(path_)) {
    if (point_ != 0) {
      --point_;
      pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
      if (IsShownType(PointAt(path_, point_))) {
        TakePose(PointAt(path_, point_));
        host_.RedrawNow();
        break;
      }
      continue;  // a statement: step back again
    }
    --path_;
    if (path_ < 0) break;
    // One past the last point, so that the decrement in the next turn lands on it: a path of 4
    // points starts at 4 and shows 3. An empty path gives 0 and is crossed at once.
    point_ = PointCount(path_);
    pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
    host_.DeleteToolList();
  }
  // Stepping back before the first path returns to the reset position.
  if (path_ < 0) ResetSimulation();
}

void SimulationCursor::NextPoint() {
  StopTimer();
  if (!doc_ || path_ == -1) return;
  Normalize();
  if (path_ == -1) return;
  if (IsVisible(path_)) {
    const int n = PointCount(path_);
    // Runs over statements until a shown point is drawn or the last point is reached.
    while (n > 0 && AsUnsigned(point_) < AsUnsigned(n - 1)) {
      ++point_;
      pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
      if (IsShownType(PointAt(path_, point_))) {
        TakePose(PointAt(path_, point_));
        host_.RedrawNow();
        break;
      }
    }
    // Reaching the last point moves the cursor on to the next path at once, while pose_ keeps the
    // position just drawn and takes only the new tool number.
    if (n == 0 || AsUnsigned(point_) >= AsUnsigned(n - 1)) {
      ++path_;
      point_ = -1;
      if (path_ < PathCount()) {
        point_ = 0;
        pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
        host_.DeleteToolList();
      }
    }
  }
  if (path_ >= PathCount()) {
    StopTimer();
    // At the very end path_ has gone one too far; this returns it to the last point, so further
    // calls stay there.
    ClampToEnd();
  }
}

void SimulationCursor::LastPoint() {
  if (!doc_) return;
  path_ = -1;
  const int count = PathCount();
  if (count == 0) return;
  // Searches backwards for a visible path; when none is visible the loop ends on path 0.
  for (int p = count - 1; p >= 0; --p) {
    path_ = p;
    if (IsVisible(p)) break;
  }
  const int n = PointCount(path_);
  point_ = n - 1;
  if (n == 0) return;
  pose_.toolNumber = doc_->GetPaths()[static_cast<std::size_t>(path_)].object->ToolNumber;
  TakePose(PointAt(path_, point_));
  host_.RedrawNow();
}

bool SimulationCursor::CanGoLast() const {
  if (!doc_ || path_ == -1) return false;
  const int count = PathCount();
  // Answered before PointCount, which would index past the end, as when paths have gone from the
  // document.
  if (path_ >= count) return true;
  return !(path_ == count - 1 && point_ == PointCount(path_) - 1);
}

// Stops with StopTimer and not StopSimulation, so onePath_ survives the pause.
void SimulationCursor::StartStop() {
  if (!running_)
    StartSimulation(L"");
  else
    StopTimer();
}

void SimulationCursor::Reset() {
  ResetSimulation();
  // ResetSimulation does not redraw by itself.
  host_.Redraw();
}

}  // namespace lumivane
