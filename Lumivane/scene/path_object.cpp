#include "Lumivane/scene/path_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "Lumivane/scene/arc_vertices.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/point_array.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/os/run_parts.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/line_chunks.h"

namespace lumivane {
namespace {

constexpr double kDegree = 0.017453292519943295;  // π/180

// The half extent used when the Z extent of a path is flat.
constexpr double kDefaultHalfExtent = 50.0;

// An angle difference in degrees taken the short way round, in (−180, 180].
double ShortAngleDifference(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The interpolated angles of point i between its two neighbours, by distance along them.
Eigen::Vector3d InterpolatedAngles(const PathPoint& prev, const PathPoint& here,
                                   const PathPoint& next) {
  const double span = (next.position - prev.position).norm();
  const double t =
      span < qorm::math::kTolerance ? 0.5 : (here.position - prev.position).norm() / span;
  Eigen::Vector3d result;
  for (int c = 0; c < 3; ++c) {
    result[c] = prev.angles[c] + ShortAngleDifference(next.angles[c] - prev.angles[c]) * t;
  }
  return result;
}

bool IsUsableNeighbour(const PathPoint& p) {
  return p.errorMark == PathPoint::kNoError || p.errorMark == PathPoint::kRepairedOrientation;
}

// Fewer points than this per part are not worth a thread of their own.
constexpr std::size_t kMinPointsPerPart = std::size_t{1} << 16;

// One part of the points while a polyline is filled side by side.
struct VertexPart {
  std::size_t begin = 0, end = 0;  // the points [begin, end)
  // The part's last arc first and middle points, when it has them.
  std::optional<qorm::math::Point3> lastStart, lastMiddle;
  // The arc first and middle points remembered when the part begins.
  qorm::math::Point3 start{0.0, 0.0, 0.0}, middle{0.0, 0.0, 0.0};
  std::size_t bound = 0;    // the most vertices the part gives
  std::size_t offset = 0;   // where its room starts, in vertices
  std::size_t written = 0;  // the vertices it gave
  bool fits = true;
};

// The polyline of the points, at full arc detail, filled by parts side by side into `xyz`: the
// same floats in the same order as the one-by-one fill gives below its detail limit. False
// (with `xyz` empty) when there is too little to share, when the polyline may reach
// `detailLimit` (whose arcs then depend on all that came before them) or when an arc needs
// more room than its bound gave: the caller fills it one by one.
bool FillVerticesInParts(const std::vector<PathPoint>& points, double tolerance,
                         std::size_t detailLimit, std::vector<float>& xyz) {
  const std::size_t n = points.size();
  const unsigned threads = qorm::string::ChunkThreads(qorm::string::DefaultLineChunking());
  const auto parts =
      static_cast<unsigned>(std::min<std::size_t>(threads, n / kMinPointsPerPart));
  if (parts < 2) return false;
  std::vector<VertexPart> part(parts);
  for (unsigned t = 0; t < parts; ++t) {
    part[t].begin = n / parts * t + std::min<std::size_t>(t, n % parts);
    part[t].end = n / parts * (t + 1) + std::min<std::size_t>(t + 1, n % parts);
  }
  // Each part's last arc points, found from its end backwards; they are remembered by the
  // parts after it.
  qorm::os::RunParts(parts, [&](unsigned t) {
    VertexPart& p = part[t];
    for (std::size_t i = p.end; i > p.begin && !(p.lastStart && p.lastMiddle); --i) {
      const PathPoint& q = points[i - 1];
      if (q.type == PathPoint::kArcStart && !p.lastStart) p.lastStart = q.position;
      if (q.type == PathPoint::kArcMiddle && !p.lastMiddle) p.lastMiddle = q.position;
    }
  });
  for (unsigned t = 1; t < parts; ++t) {
    part[t].start = part[t - 1].lastStart.value_or(part[t - 1].start);
    part[t].middle = part[t - 1].lastMiddle.value_or(part[t - 1].middle);
  }
  // Room for each part, as the one-by-one fill bounds it.
  qorm::os::RunParts(parts, [&](unsigned t) {
    VertexPart& p = part[t];
    qorm::math::Point3 start = p.start, middle = p.middle;
    for (std::size_t i = p.begin; i < p.end; ++i) {
      const PathPoint& q = points[i];
      if (q.type == PathPoint::kRapid || q.type == PathPoint::kLinear) {
        ++p.bound;
      } else if (q.type == PathPoint::kArcStart) {
        start = q.position;
      } else if (q.type == PathPoint::kArcMiddle) {
        middle = q.position;
      } else if (q.type == PathPoint::kArcEnd) {
        p.bound += ArcVertexBound(start, middle, q.position, tolerance, 0, detailLimit);
      }
    }
  });
  std::size_t total = 0;
  for (VertexPart& p : part) {
    p.offset = total;
    total += p.bound;
  }
  if (total >= detailLimit) return false;

  xyz.clear();
  xyz.reserve(total * 3);
  qorm::os::AdviseHugePages(xyz.data(), xyz.capacity() * sizeof(float));
  // The clearing of fresh pages is a large part of the fill: each part's room is made ready
  // on its own thread before the array takes its size.
  qorm::os::RunParts(parts, [&](unsigned t) {
    qorm::os::PopulateForWrite(xyz.data() + part[t].offset * 3, part[t].bound * 3 * sizeof(float));
  });
  xyz.resize(total * 3);
  qorm::os::RunParts(parts, [&](unsigned t) {
    VertexPart& p = part[t];
    float* out = xyz.data() + p.offset * 3;
    qorm::math::Point3 start = p.start, middle = p.middle;
    for (std::size_t i = p.begin; i < p.end && p.fits; ++i) {
      const PathPoint& q = points[i];
      switch (q.type) {
        case PathPoint::kRapid:
        case PathPoint::kLinear:
          if (p.written == p.bound) {
            p.fits = false;
            break;
          }
          out[p.written * 3] = static_cast<float>(q.position.x());
          out[p.written * 3 + 1] = static_cast<float>(q.position.y());
          out[p.written * 3 + 2] = static_cast<float>(q.position.z());
          ++p.written;
          break;
        case PathPoint::kArcStart:
          start = q.position;
          break;
        case PathPoint::kArcMiddle:
          middle = q.position;
          break;
        case PathPoint::kArcEnd: {
          const std::size_t added = WriteArcVertices(start, middle, q.position, tolerance,
                                                     out + p.written * 3, p.bound - p.written);
          if (added == kArcRoomShort) {
            p.fits = false;
          } else {
            p.written += added;
          }
          break;
        }
        default:
          break;
      }
    }
  });
  // The parts close up where an arc gave fewer vertices than its bound.
  std::size_t at = 0;
  for (const VertexPart& p : part) {
    if (!p.fits) {
      xyz = std::vector<float>();
      return false;
    }
    if (p.offset != at && p.written > 0) {
      std::memmove(xyz.data() + at * 3, xyz.data() + p.offset * 3, p.written * 3 * sizeof(float));
    }
    at += p.written;
  }
  xyz.resize(at * 3);
  return true;
}

}  // namespace

void PathObject::Reset() {
  name.clear();
  ToolNumber = 0;
  SpindleSpeed = 0;
  HeadNumber = 0;
  op_num = 1;
  opType = 1;
  op_id.clear();
  ToolName.clear();
  WCSName.clear();
  ToolpathGroupName.clear();
  OperationComment.clear();
  Variables.clear();
  extraHeaderLines.clear();
  bounds.Reset();
  points.clear();
  uuID.clear();
  vertices_ = std::vector<float>();
  verticesBuilt_ = false;
  hasColor = false;
}

void PathObject::ClearPointMarks() {
  for (PathPoint& p : points) p.flags &= ~PathPoint::kFlagEditorMark;
}

void PathObject::CalcBoundsBox() {
  bounds.Reset();
  if (points.empty()) {
    bounds.AddPoint(qorm::math::Point3(0.0, 0.0, 0.0));
    return;
  }
  for (const PathPoint& p : points) {
    if (p.type <= PathPoint::kArcEnd) bounds.AddPoint(p.position);
  }
  // The extents are measured once, before any widening.
  const double dx = bounds.max.x() - bounds.min.x();
  const double dy = bounds.max.y() - bounds.min.y();
  const double dz = bounds.max.z() - bounds.min.z();
  const double e = dz > 0 ? dz : kDefaultHalfExtent;
  if (dx < qorm::math::kTolerance) {
    bounds.AddPoint(qorm::math::Point3(-e, 0.0, 0.0));
    bounds.AddPoint(qorm::math::Point3(e, 0.0, 0.0));
  }
  if (dy < qorm::math::kTolerance) {
    bounds.AddPoint(qorm::math::Point3(0.0, -e, 0.0));
    bounds.AddPoint(qorm::math::Point3(0.0, e, 0.0));
  }
}

void PathObject::BuildVertexArray(const ViewerSettings& settings) {
  arcTolerance_ = settings.ArcChordTolerance();
  vertices_ = std::vector<float>();
  verticesBuilt_ = false;
}

void PathObject::ShareArcVertexBudget(std::shared_ptr<ArcVertexBudget> budget) {
  if (arcBudget_) arcBudget_->GiveBack(arcBudgetTaken_);
  arcBudgetTaken_ = 0;
  arcBudget_ = std::move(budget);
  vertices_ = std::vector<float>();
  verticesBuilt_ = false;
}

const std::vector<float>& PathObject::vertices() const {
  if (!verticesBuilt_) FillVertexArray();
  return vertices_;
}

void PathObject::FillVertexArray() const {
  std::size_t detailLimit = kArcDetailVertexLimit;
  if (arcBudget_) {
    arcBudget_->GiveBack(arcBudgetTaken_);
    arcBudgetTaken_ = 0;
    detailLimit = arcBudget_->Remaining();
  }
  std::vector<float> parted;
  if (FillVerticesInParts(points, arcTolerance_, detailLimit, parted)) {
    if (arcBudget_) {
      arcBudgetTaken_ = parted.size() / 3;
      arcBudget_->Take(arcBudgetTaken_);
    }
    vertices_ = std::move(parted);
    verticesBuilt_ = true;
    return;
  }
  // The array is sized once for the most vertices the points can give: growing it while arcs
  // add their chord points would copy it and fault in fresh pages at every step.
  std::size_t bound = 0;
  {
    qorm::math::Point3 start(0.0, 0.0, 0.0);
    qorm::math::Point3 middle(0.0, 0.0, 0.0);
    for (const PathPoint& p : points) {
      if (p.type == PathPoint::kRapid || p.type == PathPoint::kLinear) {
        ++bound;
      } else if (p.type == PathPoint::kArcStart) {
        start = p.position;
      } else if (p.type == PathPoint::kArcMiddle) {
        middle = p.position;
      } else if (p.type == PathPoint::kArcEnd) {
        bound += ArcVertexBound(start, middle, p.position, arcTolerance_, bound, detailLimit);
      }
    }
  }
  std::vector<float> collected;
  collected.reserve(bound * 3);
  qorm::os::AdviseHugePages(collected.data(), collected.capacity() * sizeof(float));
  auto add = [&collected](const Eigen::Vector3d& v) {
    collected.push_back(static_cast<float>(v.x()));
    collected.push_back(static_cast<float>(v.y()));
    collected.push_back(static_cast<float>(v.z()));
  };
  // The arc's first and middle points stay remembered from one arc to the next.
  qorm::math::Point3 arcStart(0.0, 0.0, 0.0);
  qorm::math::Point3 arcMiddle(0.0, 0.0, 0.0);
  for (const PathPoint& p : points) {
    switch (p.type) {
      case PathPoint::kRapid:
      case PathPoint::kLinear:
        add(p.position);
        break;
      case PathPoint::kArcStart:
        arcStart = p.position;
        break;
      case PathPoint::kArcMiddle:
        arcMiddle = p.position;
        break;
      case PathPoint::kArcEnd:
        AppendArcVertices(arcStart, arcMiddle, p.position, arcTolerance_, collected, detailLimit);
        break;
      default:
        break;
    }
  }
  if (arcBudget_) {
    arcBudgetTaken_ = collected.size() / 3;
    arcBudget_->Take(arcBudgetTaken_);
  }
  vertices_ = std::move(collected);
  verticesBuilt_ = true;
}

void PathObject::Rotate(const qorm::math::Point3& centre, const qorm::math::Size3& angles,
                        const ViewerSettings& settings) {
  const qorm::math::Size3 radians(angles.x * kDegree, angles.y * kDegree, angles.z * kDegree);
  const qorm::math::Point3 origin(0.0, 0.0, 0.0);
  const bool aboutZOnly = qorm::math::IsNearZero(angles.x) && qorm::math::IsNearZero(angles.y);
  for (PathPoint& p : points) {
    p.position.Rotate(centre, radians);
    // The tool vector turns by the same rotation as the positions (Rz·Rx·Ry).
    qorm::math::Point3 tool(EulerXYZToToolVector(p.angles));
    qorm::math::RotatePoint3(tool, origin, tool, radians);
    const std::optional<Eigen::Vector3d> turned = ToolVectorToEulerXYZ(tool);
    if (!turned) continue;
    if (aboutZOnly) {
      p.angles.x() = turned->x();
      p.angles.y() = turned->y();
      p.angles.z() += angles.z;
    } else {
      p.angles = *turned;
    }
  }
  CalcBoundsBox();
  BuildVertexArray(settings);
}

int PathObject::FixErrorAngles(int mode, bool keepMark) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    PathPoint& p = points[i];
    if (p.errorMark != PathPoint::kUnusableOrientation) continue;
    const PathPoint* prev = i > 0 ? &points[i - 1] : nullptr;
    switch (mode) {
      case 0:
        p.angles.setZero();
        break;
      case 1:
        p.angles = prev ? prev->angles : Eigen::Vector3d::Zero();
        break;
      case 2:
        if (!prev) {
          p.angles.setZero();
        } else if (i + 1 == points.size() || !IsUsableNeighbour(points[i + 1])) {
          p.angles = prev->angles;
        } else {
          p.angles = InterpolatedAngles(*prev, p, points[i + 1]);
        }
        break;
      default:
        break;
    }
    p.errorMark = keepMark ? PathPoint::kRepairedOrientation : PathPoint::kNoError;
  }
  return 0;
}

void FinishReadPath(PathObject& path, const std::filesystem::path& file,
                    const ViewerSettings& settings, std::vector<PathObject>& out) {
  path.filePath = file;
  if (path.uuID.empty()) path.uuID = qorm::mfc::NewGuidText();
  std::vector<PathPoint>& points = path.points;
  // Unused room is given back only for a small list: giving it back copies every point, and
  // room that was reserved but never written holds no memory.
  constexpr std::size_t kShrinkBytes = std::size_t{16} << 20;
  if (points.capacity() - points.size() > points.size() / 4 + 64 &&
      points.size() * sizeof(PathPoint) <= kShrinkBytes) {
    points.shrink_to_fit();
  }
  path.CalcBoundsBox();
  path.BuildVertexArray(settings);
  out.push_back(std::move(path));
}

void ShareArcVertexBudget(std::vector<PathObject>& out, std::size_t first, std::size_t limit) {
  const auto budget = std::make_shared<ArcVertexBudget>(limit);
  for (std::size_t i = first; i < out.size(); ++i) out[i].ShareArcVertexBudget(budget);
}

void ReservePoints(PathObject& path, std::uint64_t bytesLeft, std::size_t lineLength) {
  if (bytesLeft == 0) return;
  // Half the first line's length per point leaves room for shorter lines further on, so the
  // list rarely grows (and copies itself); room never used is never touched.
  const std::uint64_t estimate = bytesLeft / (lineLength / 2 + 2) + 1;
  try {
    std::vector<PathPoint>& points = path.points;
    points.reserve(points.size() + static_cast<std::size_t>(estimate));
    // The room is written once, point by point: huge pages spare most of its page faults.
    qorm::os::AdviseHugePages(points.data() + points.size(),
                              (points.capacity() - points.size()) * sizeof(PathPoint));
  } catch (const std::exception&) {
    // Without the room up front the list simply grows as points come.
  }
}

std::wstring FileNameText(const std::filesystem::path& file) {
  return qorm::filesystem::Path(file).GetFileName();
}

}  // namespace lumivane
