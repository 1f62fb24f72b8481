/*
 * Edits a run of points on a path, given as ascending indices into its point vector, and works out
 * the counts, feeds and labels that the parameter dialogs need. The check functions return a
 * message or an empty result and change nothing. The operations test their own counts again and
 * give up before BeginChange, so a refused call leaves no undo state. After that they write
 * through the path BeginChange returns, call Finish and hand back the indices to select. Those
 * that insert, drop or reorder points also report a changed count, which resets the list.
 */
#include "Lumivane/edit/point_range_ops.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/path_object.h"
#include "libQorm/math/arc3.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/format.h"

namespace lumivane {

namespace {

constexpr unsigned kOffsetTemplate = 339;
constexpr unsigned kSectionTemplate = 372;
constexpr int kHintOptimizeStart = 9;

// Relies on the numeric order of the type constants: the motion types must stay one unbroken block
// from kRapid to kArcEnd. A type outside that block is passed over by the axial offset, the feed
// override and the optimiser's marks.
bool IsMotionPoint(const PathPoint& p) {
  return p.type >= PathPoint::kRapid && p.type <= PathPoint::kArcEnd;
}

// Load and Store must build the entry from the same template id and name, or a stored value is not
// found again.
std::wstring DialogEntry(unsigned templateId, std::wstring_view name) {
  return qorm::mfc::DialogDataEntry(qorm::mfc::DialogPlacementKey(templateId), name);
}

PointEditResult Refused(const wchar_t* text) {
  return PointEditResult::Caution(text);
}

// resetList follows countChanged, so an operation that only moves points or alters feeds keeps the
// list. Callers also pass true where the count may happen to stay the same, as after a reversal
// without duplicates.
PointEditResult Changed(std::vector<int> select, bool countChanged = false) {
  PointEditResult r;
  r.changed = true;
  r.countChanged = countChanged;
  r.resetList = countChanged;
  r.select = std::move(select);
  return r;
}

// Whether `selected` (ascending) holds part of an arc but not the whole of it.
bool CutsAnArc(const std::vector<PathPoint>& points, const std::vector<int>& selected) {
  // Completing the selection only adds indices, so comparing sizes is enough: {4} on an arc at 4
  // to 6 becomes {4, 5, 6}, 3 against 1.
  return WithArcPartners(points, selected).size() != selected.size();
}

// The path with `list` put in before `insertAt` and the points flagged in `removed` taken
// out, built in one pass; every editor mark is cleared. Points before `insertAt` are never
// removed by the callers.
void SpliceAndRemove(std::vector<PathPoint>& points, int insertAt, std::vector<PathPoint> list,
                     const std::vector<char>& removed) {
  std::vector<PathPoint> out;
  out.reserve(points.size() + list.size());
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    // `insertAt` counts in the old vector and is tested before the point at i is kept or dropped,
    // so the list lands in the right place even when that point itself is removed.
    if (i == insertAt) {
      for (PathPoint& p : list) out.push_back(std::move(p));
    }
    if (!removed[i]) out.push_back(std::move(points[i]));
  }
  // The loop ends at n - 1, so a list meant for the end of the path gets in only here.
  if (insertAt >= n) {
    for (PathPoint& p : list) out.push_back(std::move(p));
  }
  // Only the editor mark is masked out; the other flags of kept and inserted points survive.
  for (PathPoint& p : out) p.flags &= ~PathPoint::kFlagEditorMark;
  points = std::move(out);
}

// The points flagged in `removed` taken out in one pass.
void RemoveFlagged(std::vector<PathPoint>& points, const std::vector<char>& removed) {
  // `write` never runs ahead of `read`, so a kept point only overwrites a slot already dealt with
  // and the order holds. With flags 0, 1, 0 the third point moves to slot 1 and the size becomes
  // 2.
  std::size_t write = 0;
  for (std::size_t read = 0; read < points.size(); ++read) {
    if (removed[read]) continue;
    // Before the first gap both indices are equal; the test avoids moving a point onto itself,
    // which could lose its contents.
    if (write != read) points[write] = std::move(points[read]);
    ++write;
  }
  points.resize(write);
}

// Each component is compared on its own, as a plain number. Angles are not wrapped, so k values of
// 180 and -180 count as different poses.
bool SamePose(const PathPoint& a, const PathPoint& b) {
  for (int c = 0; c < 3; ++c) {
    if (std::fabs(a.position[c] - b.position[c]) >= 1e-6) return false;
    if (std::fabs(a.angles[c] - b.angles[c]) >= 1e-6) return false;
  }
  return true;
}

}  // namespace

RangeRunValues& GetRangeRunValues() {
  static RangeRunValues values;
  return values;
}

double LoadAxialOffset() {
  return qorm::mfc::GetProfileDouble(qorm::mfc::kDialogDataSection,
                                     DialogEntry(kOffsetTemplate, L"Offset"), 0.0);
}

bool StoreAxialOffset(double offset) {
  return qorm::mfc::WriteProfileDouble(qorm::mfc::kDialogDataSection,
                                       DialogEntry(kOffsetTemplate, L"Offset"), offset);
}

double LoadSectionPitch() {
  return qorm::mfc::GetProfileDouble(qorm::mfc::kDialogDataSection,
                                     DialogEntry(kSectionTemplate, L"Pitch"), 0.0);
}

bool StoreSectionPitch(double pitch) {
  return qorm::mfc::WriteProfileDouble(qorm::mfc::kDialogDataSection,
                                       DialogEntry(kSectionTemplate, L"Pitch"), pitch);
}

int SectionDivideCount(double distance, double pitch) {
  if (std::fabs(pitch) < 1e-6) return 0;
  // A huge, infinite or NaN quotient must not reach the cast to int, which is undefined for values
  // an int cannot hold. The negated comparison below also catches NaN, since every comparison with
  // NaN is false.
  const double parts = distance / pitch;
  // A count beyond what a path can hold is no count at all.
  if (!(std::fabs(parts) < 1e8)) return 0;
  // The cast cuts off the fraction, and a remainder then calls for one more, shorter part:
  // distance 10 with pitch 3 gives 3, which covers 9, so n becomes 4. The tolerance absorbs
  // rounding: 9.0000001 with pitch 3 stays at 3.
  int n = static_cast<int>(parts);
  if (std::fabs(n * pitch - distance) >= 1e-6) ++n;
  return n;
}

std::wstring SectionCountText(int count) {
  return count > 1 ? qorm::string::FormatText(L"%d", count) : std::wstring(L"---");
}

std::wstring SectionDistanceText(double distance) {
  return qorm::string::FormatText(L"区間距離: %.3f", distance);
}

// A pitch within its range can still be too long for the section: over a distance of 10, pitch 10
// gives one part and is refused, pitch 6 gives two and passes.
bool SectionDivideAccepts(double distance, double pitch) {
  return pitch >= kPitchMin && pitch <= kPitchMax && SectionDivideCount(distance, pitch) > 1;
}

// The range test looks at the old feed, the limits at the scaled one. At 50 percent with the
// default limits, 1000 becomes 500, while 1.5 becomes 0.75 and is raised to 1. The maximum is
// applied last, so it wins if the two limits cross.
double OverrideFeed(double feed, const FeedOverrideValues& v) {
  if (!IsBetweenTolerant(v.from, feed, v.to)) return feed;
  double result = v.percent / 100.0 * feed;
  if (result < v.minimum) result = v.minimum;
  if (result > v.maximum) result = v.maximum;
  return result;
}

// The i and j angles are not blended as numbers: both ends become tool vectors, these are mixed
// linearly, and the mix is turned back into angles by way of the Z-Y-Z form. Equal steps of t
// therefore give nearly, not exactly, equal steps of tilt.
Eigen::Vector3d InterpolateAngles(const Eigen::Vector3d& a, const Eigen::Vector3d& b, double t) {
  const Eigen::Vector3d da = EulerXYZToToolVector(a);
  const Eigen::Vector3d db = EulerXYZToToolVector(b);
  const Eigen::Vector3d v = da + t * (db - da);
  // Eigen leaves this vector uninitialised; both branches below set x and y, and z is set after
  // them.
  Eigen::Vector3d result;
  std::optional<Eigen::Vector3d> zyz;
  // The conversion can also come back empty, and then the same fallback applies as for a vector
  // without direction.
  if (v.norm() >= 1e-6) zyz = ToolVectorToEulerZYZ(v);
  if (zyz) {
    const Eigen::Vector3d xyz = EulerZYZToEulerXYZ(*zyz);
    result.x() = xyz.x();
    result.y() = xyz.y();
  } else {
    // Opposite tools blend to no direction: keep the nearer end's tilt.
    const Eigen::Vector3d& nearer = t <= 0.5 ? a : b;
    result.x() = nearer.x();
    result.y() = nearer.y();
  }
  // From 170 to -170 the plain difference is -340, corrected to 20, so t = 0.5 gives 180 and not
  // 0. One correction is enough while both ends lie within -180 to 180. The result is not wrapped:
  // t = 0.75 gives 185.
  double dk = b.z() - a.z();
  if (dk > 180.0) {
    dk -= 360.0;
  } else if (dk < -180.0) {
    dk += 360.0;
  }
  result.z() = a.z() + t * dk;
  return result;
}

// --- Axial offset ---

PointEditResult AxialOffset(PathPointEditor& editor, const std::vector<int>& selected,
                            double offset) {
  if (selected.empty() || !editor.Path()) return {};
  PathObject* path = editor.BeginChange();
  for (int index : selected) {
    PathPoint& p = path->points[index];
    if (!IsMotionPoint(p)) continue;
    // Each point moves along its own tool vector, so points with different tilts shift in
    // different directions. For a tool vector of (0, 0, 1) an offset of 5 only adds 5 to z; a
    // negative offset goes the opposite way.
    const Eigen::Vector3d shift = offset * EulerXYZToToolVector(p.angles);
    p.position += shift;
  }
  editor.Finish(true);
  return Changed(selected);
}

// --- Section optimisation ---

PointEditResult CheckSectionOptimize(const std::vector<int>& selected) {
  if (selected.size() < 4) return Refused(kOptimizeNeedsFour);
  return {};
}

// The selection reaches the optimiser as marks on the points. `before` and `after` stay unwritten
// on the early return, and `after` also when the path is not found again at the end.
PointEditResult SectionOptimize(PathPointEditor& editor, const std::vector<int>& selected,
                                const OptimizeSettings& settings, OptimizeProgress* progress,
                                int& before, int& after) {
  if (selected.size() < 4 || !editor.Path()) return {};
  CLumivaneDoc& doc = editor.doc();
  doc.UpdateViewsWithHint(kHintOptimizeStart);
  // The undo state is taken before the marks, so the history keeps the path unmarked.
  PathObject* path = editor.BeginChange();
  for (int index : selected) {
    PathPoint& p = path->points[index];
    if (IsMotionPoint(p)) p.flags |= PathPoint::kFlagEditorMark;
  }
  before = static_cast<int>(path->points.size());
  // The section mode is forced on a copy, so the caller's settings keep their own value.
  OptimizeSettings section = settings;
  section.sectionOnly = 1;
  const bool cancelled = path->Optimize(section, progress) == 1;
  if (cancelled) {
    // Undo returns to the state saved before the marks were set. The redo entry it leaves would
    // lead back into the half-optimised path, so it is dropped.
    doc.Undo();
    doc.ClearRedo();
  }
  // Undo may have replaced the path object, so `path` is not used again and the path is looked up
  // by its id.
  PathObject* now = doc.EditPath(editor.uuID());
  if (now) {
    now->ClearPointMarks();
    after = static_cast<int>(now->points.size());
  }
  editor.Finish(true);
  // A cancelled run is reported as a change too, because the list must be filled again from the
  // restored path; the caution travels in the same result.
  PointEditResult r = Changed({0}, true);
  if (cancelled) {
    r.messageKind = PointEditResult::Message::kCaution;
    r.message = kOptimizeCancelled;
  }
  return r;
}

// --- Interpolation ---

PointEditResult CheckInterpolate(const PathPointEditor& editor, const std::vector<int>& selected) {
  if (selected.size() < 3) return Refused(kInterpolateNeedsThree);
  const PathObject* path = editor.Path();
  if (!path) return {};
  const int first = path->points[selected.front()].type;
  const int last = path->points[selected.back()].type;
  // The two ends keep their places and only the points between them move. A range starting at C1
  // or C2, or ending at C2 or C3, would therefore shift some points of an arc and not the others.
  const bool firstOk =
      first == PathPoint::kRapid || first == PathPoint::kLinear || first == PathPoint::kArcEnd;
  const bool lastOk =
      last == PathPoint::kRapid || last == PathPoint::kLinear || last == PathPoint::kArcStart;
  if (!firstOk || !lastOk) return Refused(kRangeInvalid);
  return {};
}

PointEditResult Interpolate(PathPointEditor& editor, const std::vector<int>& selected, bool xyz,
                            bool ijk) {
  if (selected.size() < 3 || !editor.Path()) return {};
  PathObject* path = editor.BeginChange();
  std::vector<PathPoint>& points = path->points;
  const PathPoint first = points[selected.front()];
  const PathPoint last = points[selected.back()];
  const int n = static_cast<int>(selected.size()) - 1;
  for (int m = 1; m < n; ++m) {
    // The fraction goes by place in the selection, not by distance along the path: five points
    // give n = 4 and fractions 0.25, 0.5 and 0.75, so the inner points end up evenly spaced
    // however they lay before. Their types and feeds stay.
    const double t = static_cast<double>(m) / n;
    PathPoint& p = points[selected[m]];
    if (xyz) p.position = first.position + t * (last.position - first.position);
    if (ijk) p.angles = InterpolateAngles(first.angles, last.angles, t);
  }
  editor.Finish(true);
  return Changed(selected);
}

// --- Section division ---

PointEditResult CheckSectionDivide(const PathPointEditor& editor, const std::vector<int>& selected,
                                   double& distance) {
  // The indices must be ascending neighbours: {5, 6} passes, {5, 7} does not.
  if (selected.size() != 2 || selected[1] - selected[0] != 1) return Refused(kDivideNeedsTwo);
  const PathObject* path = editor.Path();
  if (!path) return {};
  // The later point's type tells how the move between the two is made, so the earlier one may be
  // of another type, such as the end of an arc.
  const PathPoint& later = path->points[selected[1]];
  if (later.type != PathPoint::kRapid && later.type != PathPoint::kLinear) {
    return Refused(kRangeInvalid);
  }
  // The straight length between the positions, without regard to the angles; every earlier return
  // leaves `distance` unwritten.
  distance = qorm::math::Point3::Distance(path->points[selected[0]].position, later.position);
  return {};
}

PointEditResult SectionDivide(PathPointEditor& editor, const std::vector<int>& selected,
                              int count) {
  if (selected.size() != 2 || count < 2 || !editor.Path()) return {};
  const PathObject* current = editor.Path();
  // These refer into the live point vector. All new points are built before BeginChange and the
  // insertion, since either may leave the references dangling.
  const PathPoint& a = current->points[selected[0]];
  const PathPoint& b = current->points[selected[1]];
  std::vector<PathPoint> added;
  // `count` parts need one new point fewer: a count of 4 gives points at 0.25, 0.5 and 0.75.
  added.reserve(count - 1);
  for (int i = 1; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    // Starting from the later point gives each new one its type, feed and other members, so the
    // parts run like the move they replace.
    PathPoint p = b;
    p.position = a.position + t * (b.position - a.position);
    p.angles = InterpolateAngles(a.angles, b.angles, t);
    added.push_back(std::move(p));
  }
  PathObject* path = editor.BeginChange();
  std::vector<PathPoint>& points = path->points;
  points.insert(points.begin() + selected[1], std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
  editor.Finish(true);
  // Selects the old later point at its new place: with {5, 6} and a count of 4 the new points take
  // 6 to 8 and it moves to 9.
  return Changed({selected[1] + count - 1}, true);
}

// --- Arc division ---

PointEditResult CheckArcDivide(const PathPointEditor& editor, std::vector<int>& selected) {
  if (selected.empty()) return {};
  const PathObject* path = editor.Path();
  // A selection of several points goes on as it is; ArcDivide completes the arcs in it and copies
  // points of other types unchanged.
  if (!path || selected.size() != 1) return {};
  int index = selected.front();
  switch (path->points[index].type) {
    case PathPoint::kArcStart:
      break;
    case PathPoint::kArcMiddle:
      index -= 1;
      break;
    case PathPoint::kArcEnd:
      index -= 2;
      break;
    default:
      return Refused(kRangeInvalid);
  }
  // A C2 or C3 without room for its C1 before it.
  if (index < 0) return Refused(kRangeInvalid);
  selected.front() = index;
  return {};
}

// Builds the replacement for the whole selection in `list` and only flags the originals. The
// vector keeps its size until the final splice, so the indices and references used in the loop
// stay valid.
PointEditResult ArcDivide(PathPointEditor& editor, const std::vector<int>& chosen,
                          int angleDegrees) {
  if (chosen.empty() || !editor.Path()) return {};
  // A selection that holds part of an arc divides that whole arc: the part alone would be
  // copied out of order and leave the arc broken.
  const std::vector<int> selected = WithArcPartners(editor.Path()->points, chosen);
  // An angle other than 90 means a limit of 180 degrees.
  const double maxSweep = angleDegrees == 90 ? std::numbers::pi / 2 : std::numbers::pi;
  PathObject* path = editor.BeginChange();
  std::vector<PathPoint>& points = path->points;
  const int n = static_cast<int>(points.size());
  std::vector<char> removed(n, 0);
  std::vector<PathPoint> list;
  list.reserve(selected.size());
  std::vector<qorm::math::Arc3> pieces;
  for (int s : selected) {
    // A point already taken out with a divided arc (its C2 or C3) adds nothing.
    if (removed[s]) continue;
    const PathPoint& p = points[s];
    // The bound keeps the two reads ahead inside the path; a C1 without its C2 and C3 right behind
    // it is copied as a single point.
    const bool wholeArc = p.type == PathPoint::kArcStart && s + 2 < n &&
                          points[s + 1].type == PathPoint::kArcMiddle &&
                          points[s + 2].type == PathPoint::kArcEnd;
    // The vector is reused from turn to turn; pieces left from an earlier arc would otherwise be
    // taken for this point's.
    pieces.clear();
    if (wholeArc) {
      const auto arc = qorm::math::Arc3::FromThreePoints(p.position, points[s + 1].position,
                                                         points[s + 2].position);
      // Radians, like the limit. The tolerance in the test keeps a half circle that measures a
      // hair over pi from being split under a limit of pi, which would leave a sliver.
      const double sweep = arc.endAngle - arc.startAngle;
      // Three points on one line make no circle: such an arc is copied as it is.
      if (arc.radius != 0 && sweep > maxSweep && std::fabs(sweep - maxSweep) >= 1e-6) {
        arc.Split(maxSweep, pieces);
      }
    }
    // An undivided point is copied and flagged all the same, so that it keeps its order among the
    // new ones. The C2 and C3 of an arc left whole follow in their own turns.
    if (pieces.empty()) {
      list.push_back(p);
      removed[s] = 1;
      continue;
    }
    const PathPoint c1 = p, c2 = points[s + 1], c3 = points[s + 2];
    removed[s] = removed[s + 1] = removed[s + 2] = 1;
    for (const auto& piece : pieces) {
      // Each piece takes feeds, angles and remaining members from the old C1, C2 and C3; only
      // types and positions are new.
      PathPoint a = c1, b = c2, c = c3;
      a.type = PathPoint::kArcStart;
      b.type = PathPoint::kArcMiddle;
      c.type = PathPoint::kArcEnd;
      a.position = piece.GetStartPoint();
      b.position = piece.GetMidPoint();
      c.position = piece.GetEndPoint();
      list.push_back(std::move(a));
      list.push_back(std::move(b));
      list.push_back(std::move(c));
    }
  }
  // The selection is ascending, so its first index is the lowest one flagged, which keeps the rule
  // that nothing before `insertAt` is removed.
  SpliceAndRemove(points, selected.front(), std::move(list), removed);
  editor.Finish(true);
  return Changed({selected.front()}, true);
}

// --- Feed override ---

PointEditResult FeedOverride(PathPointEditor& editor, const std::vector<int>& selected,
                             const FeedOverrideValues& values) {
  if (selected.empty() || !editor.Path()) return {};
  PathObject* path = editor.BeginChange();
  for (int index : selected) {
    PathPoint& p = path->points[index];
    if (IsMotionPoint(p)) p.feed = OverrideFeed(p.feed, values);
  }
  // Only feeds changed: the view redraws its colours (hint 12) and nothing else.
  editor.Finish(false, {12});
  return Changed(selected);
}

// --- Reversal ---

PointEditResult CheckReverseCount(const std::vector<int>& selected) {
  if (selected.size() < 3) return Refused(kReverseNeedsThree);
  return {};
}

PointEditResult Reverse(PathPointEditor& editor, const std::vector<int>& selected) {
  if (selected.size() < 3 || !editor.Path()) return {};
  const std::vector<PathPoint>& before = editor.Path()->points;
  const int first = before[selected.front()].type;
  const int last = before[selected.back()].type;
  if (first == PathPoint::kArcMiddle || first == PathPoint::kArcEnd ||
      last == PathPoint::kArcStart || last == PathPoint::kArcMiddle ||
      CutsAnArc(before, selected)) {
    // Swapping only part of an arc would break it; taking in the rest of the arc would
    // reverse points the user left out, so the selection is refused.
    return Refused(kRangeInvalid);
  }
  PathObject* path = editor.BeginChange();
  std::vector<PathPoint>& points = path->points;
  const int n = static_cast<int>(selected.size());
  // Swapping from both ends reverses the selection in place, also across gaps.
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(points[selected[i]], points[selected[j]]);
  for (int index : selected) {
    PathPoint& p = points[index];
    // After the swap an arc lies as C3, C2, C1; exchanging the two end types makes it C1, C2, C3
    // again, run the other way.
    if (p.type == PathPoint::kArcStart) {
      p.type = PathPoint::kArcEnd;
    } else if (p.type == PathPoint::kArcEnd) {
      p.type = PathPoint::kArcStart;
    }
  }
  // Duplicates: a linear or rapid point that repeats the pose of the point before it in the
  // walk (rapid, linear or C3, and not itself removed) goes.
  std::vector<char> removed(points.size(), 0);
  // Points into `points`, which keeps its size until RemoveFlagged; the walk only sets flags. It
  // visits selected points alone, so a match with a neighbour outside the selection is not looked
  // for.
  const PathPoint* previous = nullptr;
  for (int index : selected) {
    const PathPoint& p = points[index];
    const bool candidate = p.type == PathPoint::kRapid || p.type == PathPoint::kLinear;
    if (candidate && previous &&
        (previous->type == PathPoint::kRapid || previous->type == PathPoint::kLinear ||
         previous->type == PathPoint::kArcEnd) &&
        SamePose(*previous, p)) {
      removed[index] = 1;
      previous = nullptr;  // a removed point matches nothing after it
      continue;
    }
    previous = &p;
  }
  RemoveFlagged(points, removed);
  path->ClearPointMarks();
  editor.Finish(true);
  return Changed({0}, true);
}

// --- Three-point arc fitting ---

PointEditResult CheckArcFitCount(const std::vector<int>& selected) {
  if (selected.size() < 3) return Refused(kArcFitNeedsThree);
  return {};
}

PointEditResult ArcFit(PathPointEditor& editor, const std::vector<int>& selected) {
  if (selected.size() < 3 || !editor.Path()) return {};
  // Refitting part of an arc would leave the rest of it without its partners; taking in the
  // rest would change which points pair up into the new arcs, so the selection is refused.
  if (CutsAnArc(editor.Path()->points, selected)) return Refused(kRangeInvalid);
  PathObject* path = editor.BeginChange();
  std::vector<PathPoint>& points = path->points;
  std::vector<char> removed(points.size(), 0);
  std::vector<PathPoint> list;
  list.reserve(selected.size() * 3 / 2 + 2);
  // The first point goes in twice: here as a linear move to the start of the first arc, then again
  // as that arc's C1.
  list.push_back(points[selected.front()]);
  list.back().type = PathPoint::kLinear;
  const std::size_t n = selected.size();
  // Steps of two let neighbouring arcs share a point: of five points the arcs are 0, 1, 2 and 2,
  // 3, 4, with point 2 put in as C3 and again as C1. With four points only 0, 1, 2 fit, and the
  // last one stays unflagged behind the arc with its old type.
  for (std::size_t s = 0; s + 2 < n; s += 2) {
    const int kinds[3] = {PathPoint::kArcStart, PathPoint::kArcMiddle, PathPoint::kArcEnd};
    for (int k = 0; k < 3; ++k) {
      list.push_back(points[selected[s + k]]);
      list.back().type = kinds[k];
      removed[selected[s + k]] = 1;
    }
  }
  SpliceAndRemove(points, selected.front(), std::move(list), removed);
  editor.Finish(true);
  return Changed({0}, true);
}

}  // namespace lumivane
