/*
 * Holds triangle meshes as a list of facets that can be collected, measured, moved, turned and
 * written as ASCII STL. A facet computes its normal when built from three points; afterwards the
 * vertices are open to change, and whoever alters their orientation has to call CalcNormal, as
 * Rotate does.
 */
#include "libQorm/cnc/stl_object.h"

#include <string>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace qorm::util {

STLFacet::STLFacet(const math::Point3& a, const math::Point3& b, const math::Point3& c)
    : p0(a), p1(b), p2(c) {
  CalcNormal();
}

void STLFacet::CalcNormal() {
  // The cross product's length is twice the triangle's area, so it is 0 when the points coincide
  // or lie on one line; the test avoids dividing by it then.
  const Eigen::Vector3d cross = (p1 - p0).cross(p2 - p1);
  const double length = cross.norm();
  if (length > 0) {
    // Adding 0 turns a negative zero into 0, so files never show "-0.000000".
    normal = {cross.x() / length + 0.0, cross.y() / length + 0.0, cross.z() / length + 0.0};
  } else {
    normal = {0.0, 0.0, 0.0};
  }
}

int STLObject::OnFacet(const STLFacet& facet) {
  facets.push_back(facet);
  return 0;
}

math::BoundsBox STLObject::GetBoundsBox() const {
  math::BoundsBox box;
  for (const STLFacet& facet : facets) box.AddPoint(facet.p0).AddPoint(facet.p1).AddPoint(facet.p2);
  return box;
}

// Shifting all three vertices alike leaves the edge vectors as they were, so the normals need no
// update.
void STLObject::Move(const math::Size3& offset) {
  const Eigen::Vector3d delta(offset.x, offset.y, offset.z);
  for (STLFacet& facet : facets) {
    facet.p0 += delta;
    facet.p1 += delta;
    facet.p2 += delta;
  }
}

void STLObject::Rotate(const math::Point3& centre, const math::Size3& angles) {
  const math::Point3 pivot = centre;  // `centre` may be a vertex of this mesh
  for (STLFacet& facet : facets) {
    math::RotatePoint3(facet.p0, pivot, facet.p0, angles);
    math::RotatePoint3(facet.p1, pivot, facet.p1, angles);
    math::RotatePoint3(facet.p2, pivot, facet.p2, angles);
    facet.CalcNormal();
  }
}

namespace {

void AppendVertex(std::string& text, const math::Point3& p) {
  text += string::FormatText("  vertex %.6f %.6f %.6f\r\n", p.x(), p.y(), p.z());
}

}  // namespace

int STLObject::WriteAscii(const std::filesystem::path& path) const {
  if (facets.empty()) return 1;
  const std::string ansi_name = string::WideToAnsi(name);
  std::string text = string::FormatText("solid %s\r\n", ansi_name);
  // Only a capacity estimate to limit reallocation; a longer text still fits because the string
  // grows.
  text.reserve(facets.size() * 260);
  for (const STLFacet& facet : facets) {
    text += string::FormatText("facet normal %.6f %.6f %.6f\r\n", facet.normal[0], facet.normal[1],
                               facet.normal[2]);
    text += " outer loop\r\n";
    AppendVertex(text, facet.p0);
    AppendVertex(text, facet.p1);
    AppendVertex(text, facet.p2);
    text += " endloop\r\nendfacet\r\n";
  }
  text += string::FormatText("endsolid %s\r\n", ansi_name);
  // The whole text is assembled in memory before the file is written, and the bool result is
  // turned into the 0 or 1 of this method.
  return filesystem::WriteFileAtomic(path, text) ? 0 : 1;
}

}  // namespace qorm::util
