// The chord points of one plane arc within a chord tolerance (ChordWalk, ForEachArcPoint).
#pragma once

#include <cmath>
#include <utility>

#include "libQorm/math/arc.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

// The division of the arc edge from a previous position to an arc vertex into chords whose
// height stays within the tolerance. The points follow the direction of travel; the
// previous position is not among them and the last one is the arc's end recomputed from the
// circle. An arc of radius below 1e-6 is one chord to the vertex's own position.
// Poly::DivideArcs, ArcToPoints and DivideArc3Points all walk with it, so they give exactly
// the same points for the same arc.
class ChordWalk {
 public:
  // More chords than this for one arc would only come from absurd radius/tolerance ratios
  // (or a step angle that rounds to 0); the walk stops there rather than overflow.
  static constexpr int kMaxChords = 1000000;

  // Plans the walk; `tolerance` must be at least 1e-6 (smaller tolerances divide nothing
  // and are handled by the callers). An arc that needs more than `max_chords` chords (1 or
  // more) is divided into `max_chords` equal ones.
  ChordWalk(const Point& previous, const Vertex& arc_vertex, double tolerance,
            int max_chords = kMaxChords)
      : centre_(arc_vertex.centre), radius_(std::abs(arc_vertex.radius)) {
    if (radius_ < kTolerance) {
      end_point_ = arc_vertex.position;
      return;
    }
    // A chord of step angle s0 has the height r·(1 − cos(s0/2)) = e.
    const double height = tolerance > radius_ ? radius_ / 2 : tolerance;
    const double max_step = 2 * std::acos((radius_ - height) / radius_);
    const double a1 = Point::Angle(centre_, previous);
    const double a2 = Point::Angle(centre_, arc_vertex.position);
    backward_ = arc_vertex.radius < 0;
    start_ = backward_ ? a2 : a1;
    end_ = backward_ ? a1 : a2;
    if (start_ > end_ || IsNear(end_, start_)) end_ += kTwoPi;
    // Rounding the count up keeps every step within s0, so every chord within the height.
    double chords = std::ceil((end_ - start_) / max_step);
    if (!(chords >= 1)) chords = 1;  // also catches NaN
    if (chords > max_chords) chords = max_chords;
    chords_ = static_cast<int>(chords);
    step_ = (end_ - start_) / chords_;
  }

  // The most points that ForEach can give.
  int MaxPoints() const { return chords_; }

  // Calls emit(const Point&) for every point in the direction of travel.
  template <typename Emit>
  void ForEach(Emit&& emit) const {
    if (chords_ == 0) {
      emit(end_point_);
    } else if (!backward_) {
      for (int k = 1; k < chords_; ++k) {
        const double angle = start_ + k * step_;
        if (!(end_ - angle >= kTolerance)) break;
        emit(PointAt(angle));
      }
      emit(PointAt(end_));
    } else {
      // Counter-clockwise from the arc vertex up to (not including) the previous position,
      // given out in reverse so the points run clockwise towards the arc vertex.
      int count = 0;
      while (count < chords_ && end_ - (start_ + count * step_) >= kTolerance) ++count;
      for (int k = count - 1; k >= 0; --k) emit(PointAt(start_ + k * step_));
    }
  }

 private:
  Point PointAt(double angle) const {
    return Point(centre_.x + radius_ * std::cos(angle), centre_.y + radius_ * std::sin(angle));
  }

  Point centre_;
  double radius_;
  Point end_point_;  // the single chord's end for a radius below 1e-6
  bool backward_ = false;
  double start_ = 0;
  double end_ = 0;
  double step_ = 0;
  int chords_ = 0;  // 0 for the single chord of a radius below 1e-6
};

// The points of ArcToPoints: calls reserve(int) once with the most points there can be,
// then emit(const Point&) for the travel start and every chord point after it. A tolerance
// below 1e-6 gives just the travel start and end; at most `max_chords` chords.
template <typename Reserve, typename Emit>
void ForEachArcPoint(const Arc& arc, double tolerance, Reserve&& reserve, Emit&& emit,
                     int max_chords = ChordWalk::kMaxChords) {
  const Point start = arc.GetStartPoint();
  const Vertex end(arc.GetEndPoint(), arc.centre, arc.radius);
  if (tolerance < kTolerance) {
    reserve(2);
    emit(start);
    emit(end.position);
    return;
  }
  const ChordWalk walk(start, end, tolerance, max_chords);
  reserve(walk.MaxPoints() + 1);
  emit(start);
  walk.ForEach(std::forward<Emit>(emit));
}

}  // namespace qorm::math
