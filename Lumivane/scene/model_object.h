// Model objects of the viewer: parametric description, facet mesh, outlines and drawing arrays.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point.h"
#include "libQorm/math/point3.h"

namespace lumivane {

// One triangle of a mesh: a unit normal and three vertices, as single-precision floats like
// the binary STL record (without its attribute). A plain value, so a mesh is one contiguous
// array that a reader fills block by block.
struct MeshFacet {
  std::array<float, 3> normal{};
  std::array<std::array<float, 3>, 3> vertex{};

  // Sets `normal` to the unit vector of (b − a) × (c − b) for the vertices a, b, c in their
  // order; (0, 0, 0) when the three vertices span no area.
  void CalcNormal();
  // Scales `normal` to unit length; a zero normal stays as it is.
  void NormalizeNormal();
};

// A drawn edge of an outline: `first` and `second` (for a box, a vertex on the bottom face
// and the same vertex on the top face).
using OutlineEdge = std::pair<qorm::math::Point3, qorm::math::Point3>;
using OutlineLoop = std::vector<OutlineEdge>;

// The model types of `ModelBase::type`.
enum ModelType : std::int32_t {
  kModelMesh = 0,
  kModelBox = 1,
  kModelCylinder = 2,
  kModelSphere = 3,
  kModelTriangle = 4,
  kModelExtrusion = 5,
};

// The parametric description of a model: its type and one parameter record per parametric
// kind (only the record of the current type is meaningful). Lengths in mm, angles in degrees.
class ModelBase {
 public:
  struct BoxParameters {
    std::int32_t Type = 0;  // 0 rectangle (corners rounded by Radius), 1 slot
    std::int32_t Base = 0;  // anchor of Point, 0 to 8
    double Height = 0.0;
    double Radius = 0.0;
    qorm::math::Size2 Size;
    qorm::math::Size3 Angle;
    qorm::math::Size3 Point;
  };
  struct CylinderParameters {
    std::int32_t Base = 0;
    double Height = 0.0;
    qorm::math::Size2 Size_upper;   // diameters along X and Y of the top
    qorm::math::Size2 Size_bottom;  // diameters along X and Y of the bottom
    qorm::math::Size3 Angle;
    qorm::math::Size3 Point;
  };
  struct SphereParameters {
    std::int32_t Type = 0;  // 0 whole, 1 upper half, 2 lower half
    std::int32_t Base = 0;
    double PCD = 0.0;  // diameter
    qorm::math::Size3 Point;
  };
  struct TriangleParameters {
    std::int32_t Type = 0;  // 0 cone over an elliptic base, 1 pyramid over a rectangle
    std::int32_t Base = 0;
    double Height = 0.0;
    qorm::math::Size2 Size;
    qorm::math::Size3 Angle;
    qorm::math::Size3 Point;
  };

  std::int32_t type = kModelMesh;
  BoxParameters box;
  CylinderParameters cylinder;
  SphereParameters sphere;
  TriangleParameters triangle;

  ModelBase() = default;
  ModelBase(const ModelBase&) = default;
  ModelBase& operator=(const ModelBase&) = default;
  ModelBase(ModelBase&&) noexcept = default;
  ModelBase& operator=(ModelBase&&) noexcept = default;
  virtual ~ModelBase() = default;

  // The placement point of the current parametric type; null for types 0, 5 and others.
  qorm::math::Size3* PointParameter();
  // The rotation of the current type (box, cylinder, triangle); null for the others.
  qorm::math::Size3* AngleParameter();

  // Types 1 to 4: `Point` += offset. Other types are left. Never fails.
  void MoveParameters(const qorm::math::Size3& offset);
  // Types 1 to 4: `Point` rotated about `centre` by the angles in degrees (as
  // qorm::math::RotatePoint3); types 1, 2 and 4 also add the angles to `Angle`. Never fails.
  void RotateParameters(const qorm::math::Point3& centre, const qorm::math::Size3& angles);
  // Types 1 to 4: `Point` scaled per axis about `base`; then box Size X·fx, Y·fy, Height·fz,
  // Radius·(fx + fy)/2; cylinder both diameters X·fx, Y·fy, Height·fz; sphere PCD·fz;
  // triangle Size X·fx, Y·fy, Height·fz. Never fails.
  void ScaleParameters(const qorm::math::Point3& base, const qorm::math::Size3& factors);
};

// One solid of the viewer's document. `bounds` and the drawing arrays vertices() and
// normals() are derived from `facets`: every operation that changes the facets recomputes the
// bounds and calls BuildVertexArrays, after which the arrays are built on first use.
class ModelObject : public ModelBase {
 public:
  std::wstring name = L"Unknown";
  std::filesystem::path filePath;
  qorm::math::BoundsBox bounds;
  std::vector<MeshFacet> facets;
  std::vector<OutlineLoop> outlines;        // outline loops, arcs divided into chords
  std::vector<OutlineLoop> cornerOutlines;  // the loops through the corner vertices only
  std::wstring uuID;

  ModelObject() = default;
  ModelObject(const ModelObject&) = default;
  ModelObject& operator=(const ModelObject&) = default;
  ModelObject(ModelObject&&) noexcept = default;
  ModelObject& operator=(ModelObject&&) noexcept = default;
  ~ModelObject() override = default;

  // Moves the parameters, every facet vertex (normals stay) and outline point, and both
  // corners of `bounds` (not recomputed); rebuilds the drawing arrays. Never fails.
  void Move(const qorm::math::Size3& offset);
  // Rotates the parameters, every facet vertex and outline point about `centre` by the
  // angles in degrees (qorm::math::RotatePoint3); recomputes every facet normal from its
  // vertices, the bounds and the drawing arrays. Never fails.
  void Rotate(const qorm::math::Point3& centre, const qorm::math::Size3& angles);
  // Scales the parameters, every facet vertex and outline point per axis about `base`.
  // Facet normals are recomputed from the scaled vertices; a mirroring scale (an odd number
  // of negative factors) also reverses each facet's vertex order, so the faces still point
  // out of the solid. Recomputes the bounds and the drawing arrays. Never fails.
  void Scale(const qorm::math::Point3& base, const qorm::math::Size3& factors);
  // `bounds` from the facet vertices; the empty box without facets. Never fails.
  void CalcBoundsBox();
  // Drops the drawing arrays built so far; vertices() and normals() build them anew from the
  // facets on first use. Never fails.
  void BuildVertexArrays();
  // The drawing arrays, built from the facets when first asked for: x, y, z of each facet's
  // three vertices, and the facet normal once for each of them. The first call after a
  // change fills both, so a model is not to be asked from two threads before that.
  const std::vector<float>& vertices() const;
  const std::vector<float>& normals() const;
  // Empties the mesh, both outline vectors, the bounds and the drawing arrays.
  void ClearMesh();

  // --- Model files (formats/stl.cpp, formats/model_file.cpp). All return 0 on success, 1 on failure.

  // Reads an STL file: binary when a zero byte lies among its first 1024 bytes or when its
  // size is exactly 84 + 50 n for the facet count n it declares, else ASCII. Empties `name`,
  // the facets and the outlines first. On success `filePath` is the file, `name` its file
  // name, `uuID` a new GUID text, and bounds and drawing arrays are built. Fails when the
  // file does not open, holds no facet, or (binary) is shorter than its declared facets
  // need; no memory is taken for a count the file cannot hold. recalcNormals recomputes each
  // normal from its vertices; otherwise the stored normal is scaled to unit length.
  int ReadSTL(const std::filesystem::path& file, bool recalcNormals);
  // The same over bytes in memory; `file` gives `filePath` and `name`.
  int ReadSTLBytes(std::string_view bytes, const std::filesystem::path& file, bool recalcNormals);
  // ASCII only: stops at "endsolid"; fails without a facet or when the file does not open.
  int ReadSTLAscii(const std::filesystem::path& file, bool recalcNormals);
  // Binary only: fails when the file is shorter than 84 + 50 n or holds no facet.
  int ReadSTLBinary(const std::filesystem::path& file, bool recalcNormals);

  // Writes the facets as binary or ASCII STL, replacing the file through a temporary file
  // (a failure leaves the previous file as it was). 1 when it could not be written.
  int WriteSTL(const std::filesystem::path& file, bool binary) const;
  int WriteSTLAscii(const std::filesystem::path& file) const;
  int WriteSTLBinary(const std::filesystem::path& file) const;
  // Appends the STL text or bytes to `out`.
  void AppendSTLAscii(std::string& out) const;
  void AppendSTLBinary(std::string& out) const;

  // The `.model` text of types 1 to 4. Writing type 0 or 5 writes nothing and fails; any
  // other type writes only the "Model", "Name" and "uuID" lines. Replaces the file through a
  // temporary file; 1 when it could not be written.
  int WriteModelFile(const std::filesystem::path& file) const;
  // Reads `type` and the parameters of its record, "Name" and "uuID"; 1 when the file does
  // not open. Does not tessellate: the caller runs BuildParametricModelFacets next.
  int ReadModelFile(const std::filesystem::path& file);
  // Reads the `.model` text from bytes in memory. Never fails.
  void ReadModelText(std::string_view bytes);
  // The `.model` text; empty for types 0 and 5.
  std::string ModelText() const;

  // An ASCII STL of the facets followed by the outline blocks, written as one file through a
  // temporary file; 1 when it could not be written (the previous file is left as it was).
  int WriteExtrudeFile(const std::filesystem::path& file) const;
  // Reads the facets (ASCII STL) and the outline blocks; edge lines with fewer than six
  // fields are skipped. 1 when the file does not open or holds no facet. `type` is left.
  int ReadExtrudeFile(const std::filesystem::path& file);
  // The outline blocks as written after the STL text of an `.extrude` file.
  void AppendOutlineBlocks(std::string& out) const;

 protected:
  // After a successful STL read: file path, name, GUID, bounds (`knownBounds` when the
  // reader gathered them, else computed) and drawing arrays.
  void FinishStlRead(const std::filesystem::path& file,
                     const qorm::math::BoundsBox* knownBounds = nullptr);
  // Takes drawing arrays that a reader built from `facets` in the same pass, exactly as
  // vertices() and normals() would build them.
  void AdoptVertexArrays(std::vector<float> vertices, std::vector<float> normals);

 private:
  void FillVertexArrays() const;

  mutable std::vector<float> vertices_;  // valid while arraysBuilt_
  mutable std::vector<float> normals_;
  mutable bool arraysBuilt_ = false;
};

}  // namespace lumivane
