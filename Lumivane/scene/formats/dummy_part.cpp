/*
 * Builds one arrow as triangles along local Z, copies it onto the Z, Y and X axes and prints the
 * result as STL text. LocalArrow makes the arrow and settles the winding of its facets;
 * DummyPartModelText then rotates the vertices, has the normals calculated and formats both.
 * Because the winding is settled before the rotation, the three frames must be pure rotations: a
 * mirrored one would turn the faces inside out. WriteDummyPartModel hands the finished text to an
 * atomic file write.
 */
#include "Lumivane/scene/formats/dummy_part.h"

#include <Eigen/Geometry>
#include <cmath>
#include <numbers>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/filesystem/atomic_file.h"

namespace lumivane {

namespace {

using Vec = Eigen::Vector3d;

constexpr int kSegments = 32;
constexpr double kShaftRadius = 5.0;
constexpr double kShaftStart = 0.000031;
constexpr double kShaftEnd = 84.421532;
constexpr double kHeadRadius = 11.2896;
constexpr double kTip = 124.82058;
// The first segment of each arrow starts at 9 × 11.25° = 101.25°.
constexpr int kFirstSegment = 9;

// A point of an arrow along the local Z axis at `radius` and segment angle `k`.
Vec Ring(double radius, int k, double z) {
  // The modulo makes the seam exact: the last segment ends at k = 9 + 31 + 1 = 41, which becomes 9
  // again and gives the same coordinates as the first corner, so the surface closes without a
  // rounding gap.
  const double a = (k % kSegments) * (2.0 * std::numbers::pi / kSegments);
  return Vec(radius * std::cos(a), radius * std::sin(a), z);
}

// The facets of one arrow along local Z, each turned so its normal agrees with the
// direction the face looks in.
std::vector<MeshFacet> LocalArrow() {
  std::vector<MeshFacet> out;
  const auto add = [&out](const Vec& a, Vec b, Vec c, const Vec& looks) {
    // The cross product of two edges is the normal of the winding a, b, c. When it points against
    // `looks`, exchanging b and c reverses it, so callers may give the corners in either order.
    if ((b - a).cross(c - b).dot(looks) < 0) std::swap(b, c);
    MeshFacet& f = out.emplace_back();
    const Vec* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      f.vertex[i] = {static_cast<float>(v[i]->x()), static_cast<float>(v[i]->y()),
                     static_cast<float>(v[i]->z())};
    }
  };
  const Vec back(0, 0, -1);
  for (int i = 0; i < kSegments; ++i) {  // shaft side
    const int k = kFirstSegment + i;
    const Vec out_dir = Ring(1.0, k, 0) + Ring(1.0, k + 1, 0);
    add(Ring(kShaftRadius, k, kShaftStart), Ring(kShaftRadius, k + 1, kShaftStart),
        Ring(kShaftRadius, k + 1, kShaftEnd), out_dir);
    add(Ring(kShaftRadius, k + 1, kShaftEnd), Ring(kShaftRadius, k, kShaftEnd),
        Ring(kShaftRadius, k, kShaftStart), out_dir);
  }
  const Vec tip(0, 0, kTip);
  for (int i = 0; i < kSegments; ++i) {  // head cone
    const int k = kFirstSegment + i;
    add(tip, Ring(kHeadRadius, k, kShaftEnd), Ring(kHeadRadius, k + 1, kShaftEnd),
        Ring(1.0, k, 0) + Ring(1.0, k + 1, 0) + Vec(0, 0, 0.5));
  }
  for (int i = 0; i < kSegments; ++i) {  // shaft base
    const int k = kFirstSegment + i;
    add(Vec(0, 0, kShaftStart), Ring(kShaftRadius, k + 1, kShaftStart),
        Ring(kShaftRadius, k, kShaftStart), back);
  }
  for (int i = 0; i < kSegments; ++i) {  // head base ring
    const int k = kFirstSegment + i;
    add(Ring(kShaftRadius, k, kShaftEnd), Ring(kHeadRadius, k + 1, kShaftEnd),
        Ring(kHeadRadius, k, kShaftEnd), back);
    add(Ring(kShaftRadius, k, kShaftEnd), Ring(kShaftRadius, k + 1, kShaftEnd),
        Ring(kHeadRadius, k + 1, kShaftEnd), back);
  }
  return out;
}

void AppendTriple(std::string& out, const char* keyword, const std::array<float, 3>& v) {
  out.append(keyword);
  for (const float c : v) {
    out.push_back(' ');
    scene_text::AppendFixed(out, c);
  }
  out.append("\r\n");
}

}  // namespace

std::string DummyPartModelText() {
  const std::vector<MeshFacet> arrow = LocalArrow();
  // Proper rotations taking the local Z axis to Z, Y and X, so faces keep looking outward.
  const Eigen::Matrix3d toY = Eigen::AngleAxisd(-std::numbers::pi / 2, Vec::UnitX()).matrix();
  const Eigen::Matrix3d toX = Eigen::AngleAxisd(std::numbers::pi / 2, Vec::UnitY()).matrix();
  const Eigen::Matrix3d frames[3] = {Eigen::Matrix3d::Identity(), toY, toX};

  std::string out = "solid Dummy Part Model\r\n";
  // 576 facets of 7 lines plus the two solid lines make 4034 lines, estimated at 48 bytes each.
  out.reserve(4034 * 48);
  for (const Eigen::Matrix3d& frame : frames) {
    // Taken by value, since the same local arrow is turned again for the next frame.
    for (MeshFacet f : arrow) {
      for (auto& v : f.vertex) {
        const Vec p = frame * Vec(v[0], v[1], v[2]);
        v = {static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())};
      }
      // Must follow the turn: LocalArrow sets only the vertices, and a normal has to match the
      // rotated ones.
      f.CalcNormal();
      AppendTriple(out, "facet normal", f.normal);
      out.append("outer loop\r\n");
      for (const auto& v : f.vertex) AppendTriple(out, "vertex", v);
      out.append("endloop\r\nendfacet\r\n");
    }
  }
  out.append("endsolid Dummy Part Model\r\n");
  return out;
}

int WriteDummyPartModel(const std::filesystem::path& file) {
  return qorm::filesystem::WriteFileAtomic(file, DummyPartModelText()) ? 0 : 1;
}

}  // namespace lumivane
