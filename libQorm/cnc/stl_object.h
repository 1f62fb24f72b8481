// Triangle meshes of tools and models: the facet STLFacet and the named mesh STLObject.
#pragma once

#include <array>
#include <filesystem>
#include <list>
#include <string>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point3.h"

namespace qorm::util {

// One triangle: three vertices in order and the unit normal. The vertices run
// counter-clockwise seen from the front, the side the normal points to.
class STLFacet {
 public:
  math::Point3 p0;
  math::Point3 p1;
  math::Point3 p2;
  std::array<double, 3> normal{0.0, 0.0, 0.0};

  STLFacet() = default;
  // The facet of three vertices, its normal computed from them.
  STLFacet(const math::Point3& a, const math::Point3& b, const math::Point3& c);
  STLFacet(const STLFacet&) = default;
  STLFacet& operator=(const STLFacet&) = default;
  virtual ~STLFacet() = default;

  // The normal becomes the normalised (p1 - p0) x (p2 - p1); a degenerate facet (zero cross
  // product) gets the zero vector.
  void CalcNormal();
};

// Receives the facets of a mesh one by one, as a mesh reader hands them over.
class STLReader {
 public:
  STLReader() = default;
  STLReader(const STLReader&) = default;
  STLReader& operator=(const STLReader&) = default;
  // Takes one facet; a result other than 0 asks the reader to stop.
  virtual int OnFacet(const STLFacet& facet) = 0;
  virtual ~STLReader() = default;
};

// A named triangle mesh.
class STLObject : public STLReader {
 public:
  std::wstring name;
  std::list<STLFacet> facets;

  // Appends a copy of the facet; returns 0.
  int OnFacet(const STLFacet& facet) override;

  // The box of every vertex; the empty box for a mesh without facets.
  math::BoundsBox GetBoundsBox() const;
  // Adds the offset to every vertex; normals are unchanged.
  void Move(const math::Size3& offset);
  // Rotates every vertex about `centre` by the angles in radians (RotatePoint3) and computes
  // each facet's normal again.
  void Rotate(const math::Point3& centre, const math::Size3& angles);
  // Writes the mesh as an ASCII STL text ("solid <name>", one "facet normal" block per
  // facet with six decimals, "endsolid <name>"; the name in the ANSI code page; CR LF line
  // ends), replacing the file as a whole. Returns 0, or 1 without touching the file when the
  // mesh has no facets or the file cannot be written.
  int WriteAscii(const std::filesystem::path& path) const;
  // WriteAscii under the name the tool library uses.
  int SaveAscii(const std::filesystem::path& path) const { return WriteAscii(path); }
};

}  // namespace qorm::util
