// One robot machining path of the viewer: operation header, points, bounds and drawing polyline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Lumivane/scene/arc_vertices.h"
#include "Lumivane/scene/path_optimize.h"
#include "Lumivane/scene/path_point.h"
#include "Lumivane/scene/viewer_settings.h"
#include "libQorm/math/bounds_box.h"

namespace lumivane {

// A path: a header of operation data and an ordered list of points. `bounds` and the drawing
// polyline vertices() are derived from `points`: whoever changes the points calls
// CalcBoundsBox and then BuildVertexArray. Held by value in `std::vector<PathObject>`.
class PathObject {
 public:
  std::wstring name;               // display name ("Selkor_Name")
  std::filesystem::path filePath;  // the file the path was read from (kept by Reset)
  std::int32_t ToolNumber = 0;
  std::int32_t SpindleSpeed = 0;
  std::int32_t HeadNumber = 0;
  std::int32_t op_num = 1;
  std::int32_t opType = 1;
  std::wstring op_id;
  std::wstring ToolName;
  std::wstring WCSName;
  std::wstring ToolpathGroupName;
  std::wstring OperationComment;
  std::wstring Variables;
  // Header lines of a path file with a key no reader knows, as key ":" value, in file order.
  std::list<std::wstring> extraHeaderLines;
  qorm::math::BoundsBox bounds;  // of the motion points
  std::vector<PathPoint> points;
  std::wstring uuID;  // GUID text ("Selkor_uuID")
  bool hasColor = false;
  std::int32_t color = 0;  // meaningful only while hasColor is set (kept by Reset)

  PathObject() { Reset(); }
  PathObject(const PathObject&) = default;
  PathObject(PathObject&&) noexcept = default;
  PathObject& operator=(const PathObject&) = default;
  PathObject& operator=(PathObject&&) noexcept = default;
  virtual ~PathObject() = default;

  // Back to the defaults: texts, list, points and vertices emptied, numbers 0 except op_num
  // and opType 1, the empty box, no colour of its own. `filePath`, `color` and the chord
  // tolerance of the last BuildVertexArray are kept.
  void Reset();

  // Clears the editor's transient mark (flag bit 0x1000) on every point.
  void ClearPointMarks();

  // The box of the motion points (types 0 to 4). A path without points gets the box of the
  // origin alone. A flat X or Y extent is widened by adding the absolute points (±e, 0, 0)
  // and then (0, ±e, 0), with e the Z extent or 50 when that is not positive. Never fails.
  void CalcBoundsBox();

  // Takes the settings' arc chord tolerance for the drawing polyline and drops the polyline
  // built so far; vertices() builds it anew from the points on first use. Never fails.
  void BuildVertexArray(const ViewerSettings& settings);

  // The drawing polyline, x, y, z per vertex, built when first asked for after
  // BuildVertexArray (or ever): the position of every rapid and linear point, and the points
  // of each arc C1-C2-C3 as AppendArcVertices gives them at the chord tolerance of the last
  // BuildVertexArray call (the default settings' before any). C1 and C2 are remembered from
  // one arc to the next (both start at the origin). An arc that cannot be divided (its three
  // points on one line) adds nothing; statements add nothing. The first call after a change
  // fills the array, so a path is not to be asked from two threads before it was built once.
  const std::vector<float>& vertices() const;

  // Makes the path's polyline draw on `budget`, shared with the other paths of its read: once
  // the paths built so far hold budget->limit vertices, arcs add their middle and end points
  // only. Without a budget (nullptr, the default) the path has kArcDetailVertexLimit alone.
  // Drops the polyline built so far.
  void ShareArcVertexBudget(std::shared_ptr<ArcVertexBudget> budget);

  // Rotates every point about `centre` by the angles (x, y, z) in degrees (about y, then x,
  // then z, as qorm::math::RotatePoint3), turns each point's tool vector the same way and
  // derives its angles from it. A rotation about Z alone takes rx and ry from the turned
  // vector and adds z to rz, which keeps the spin about the tool axis for a tool along Z and
  // roughly for a tilted one; any other rotation drops that spin. Then recomputes bounds and
  // vertices. Never fails.
  void Rotate(const qorm::math::Point3& centre, const qorm::math::Size3& angles,
              const ViewerSettings& settings);

  // Repairs the angles of every point marked unusable (errorMark 1), in order, each repair
  // seeing those before it. Mode 0: (0, 0, 0). Mode 1: the previous point's angles. Mode 2:
  // interpolated by distance between the previous point and the next one when the next is
  // unmarked or repaired (each angle the short way round; t = 0.5 when the two neighbours
  // coincide), else the previous point's angles. The first point gets (0, 0, 0) in modes 1
  // and 2. Any other mode leaves the angles. The mark becomes 153 when `keepMark` is set,
  // else 0. Always returns 0.
  int FixErrorAngles(int mode, bool keepMark);

  // The path optimiser (path_optimize.cpp, path_arc_fit.cpp): fewer points within the
  // settings' tolerances, runs of linear moves optionally made three-point arcs. Only
  // `points` changes; the caller refreshes bounds and vertices. Without a path of at least 4
  // points returns 1 at once (no progress call). Otherwise runs phase 0 (duplicates), then
  // 1 (arcs), 2 (XY), 3 (Z) and 4 (XYZ) as the settings enable them, each with the text
  // "パスポイント最適化中...  Phase n/4"; a cancel seen by `progress` (may be null) stops the
  // scan at once, no later pass or phase runs, and the result is 1 with the points as the
  // last finished phase or pass left them. 0 when finished.
  int Optimize(const OptimizeSettings& settings, OptimizeProgress* progress = nullptr);
  // The phases, each one scan (the thinning phases pass after pass until a pass removes
  // nothing) that lists what it keeps or builds a new point vector, and replaces the points
  // when it has finished: 0 done, 1 cancelled (the points of the interrupted scan are left
  // as they were).
  // Phase 0: a point that repeats its predecessor's position (within 0.002) and orientation
  // is dropped. Never the arc points C1, C2 or statements, nor points with a variable.
  int RemoveDuplicatePoints(const OptimizeSettings& settings, const std::wstring& text,
                            OptimizeProgress* progress);
  // Phase 1: runs of linear moves on one circle become arcs C1-C2-C3, split at 180 or 90
  // degrees when the settings ask; the result is dropped when it has more points.
  int FitArcs(const OptimizeSettings& settings, const std::wstring& text,
              OptimizeProgress* progress);
  // Phases 2, 3 and 4: a middle point of three moves of one type (rapid or linear) with
  // like orientation and feed goes when it lies within `toleranceXYZ` of the line through
  // its neighbours (2: in XY at one height, 4: in space) or shares their XY (3). A point is
  // removed only when every point removed before it between the same neighbours is still
  // within the tolerance of that line (phases 2 and 4), so the path keeps its tolerance.
  int ThinXY(const OptimizeSettings& settings, const std::wstring& text,
             OptimizeProgress* progress);
  int ThinZ(const OptimizeSettings& settings, const std::wstring& text,
            OptimizeProgress* progress);
  int ThinXYZ(const OptimizeSettings& settings, const std::wstring& text,
              OptimizeProgress* progress);

  // Path files (path_file.cpp). The writers fill an empty `op_id` in this object from
  // op_num and OperationComment before they write.
  //
  // The plain dialect. append false replaces the file (through a temporary file, so a failure
  // leaves the previous file as it was); append true adds this path at the end of the file,
  // creating it when missing, and writes no "Selkor_" lines. Returns 0 when written, 1 when
  // the file could not be opened or written (an append that fails is cut back off).
  int WritePathFile(const std::filesystem::path& file, bool append);
  // The plain dialect into a stream; 0 when written, 1 when the stream failed.
  int WritePathFile(std::ostream& out, bool append);
  // The plain dialect's bytes appended to `out` as UTF-8 (no byte-order mark): the same lines
  // as WritePathFile, with every character kept where the legacy code page has none.
  void AppendPathFileUtf8(std::string& out, bool append);
  // The extended dialect (file block, comment lines, a comment per point); replaces the file
  // as WritePathFile does. 0 when written, 1 when the file could not be written.
  int WriteExtendedPathFile(const std::filesystem::path& file);
  int WriteExtendedPathFile(std::ostream& out);

  // The CSV point list (formats/csv.cpp): one line per point. Replaces the file through a
  // temporary file; 0 when written, 1 when it could not be written. The stream form writes
  // the lines at the stream's position (1 when the stream failed).
  int WriteCsvFile(const std::filesystem::path& file) const;
  int WriteCsvFile(std::ostream& out) const;

 private:
  void FillVertexArray() const;
  // The shared scan of the thinning phases; `phase` is 2, 3 or 4.
  int ThinPoints(int phase, const OptimizeSettings& settings, const std::wstring& text,
                 OptimizeProgress* progress);

  double arcTolerance_ = ViewerSettings().ArcChordTolerance();
  mutable std::vector<float> vertices_;  // valid while verticesBuilt_
  mutable bool verticesBuilt_ = false;
  std::shared_ptr<ArcVertexBudget> arcBudget_;  // shared by the paths of one read
  mutable std::size_t arcBudgetTaken_ = 0;      // vertices_ counted in arcBudget_
};

}  // namespace lumivane

namespace lumivane {

// Hands over a path that a reader or importer has filled: sets `filePath` to `file`, gives
// the path a new GUID text as `uuID` when it has none, gives back unused room of a small point
// list (a big one keeps it: that would copy every point, and reserved room never written holds
// no memory), computes its bounds, takes the settings' chord tolerance for its vertices and
// moves it to the end of `out`. `path` is left empty for the reader's next path (call Reset
// before reusing it). Never fails.
void FinishReadPath(PathObject& path, const std::filesystem::path& file,
                    const ViewerSettings& settings, std::vector<PathObject>& out);

// Gives the paths out[first..] one new ArcVertexBudget of `limit` vertices, so that the
// paths of one read together hold no more drawing vertices than one path may.
void ShareArcVertexBudget(std::vector<PathObject>& out, std::size_t first = 0,
                          std::size_t limit = kArcDetailVertexLimit);

// Reserves room in `path`, whose first point is about to be added, for the points of the
// `bytesLeft` bytes still to be read, each point taking at least half a line of
// `lineLength` characters, so shorter lines further on rarely make the list grow; nothing
// when the bytes are not known (0) or the memory is not there. Room never written holds no
// memory; what is left over of a small list goes back when FinishReadPath hands the path over.
void ReservePoints(PathObject& path, std::uint64_t bytesLeft, std::size_t lineLength);

// The file name without its folders, as path names show it ("%s (%d)", "%s:T%d"); names
// that are not valid UTF-8 keep their undecodable bytes as U+DC80..U+DCFF.
std::wstring FileNameText(const std::filesystem::path& file);

}  // namespace lumivane
