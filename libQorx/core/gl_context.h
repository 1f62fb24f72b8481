// The record behind each tool preview: view state, display list, light, bounds and meshes,
// kept without GL (the rendering context and the display list are numbers the window layer
// owns), and the process-wide registry of these records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "libQorm/math/bounds_box.h"
#include "libQorm/opengl/preview_camera.h"
#include "libQorm/opengl/preview_mesh.h"
#include "libQorx/core/tool.h"

namespace qorm::cnc {
class Tool;
}
namespace qorm::util {
class STLObject;
}

namespace qorx {

// One drawable mesh: material preset, then x, y, z and the facet normal per vertex.
using MeshBuffer = qorm::opengl::PreviewMesh;

// A view the preview could remember; the preview itself never adds one.
struct SavedView {
  double zoom = 1.0;
  qorm::math::Point3 centre{0.0, 0.0, 0.0};
  Eigen::Matrix4d rotation = Eigen::Matrix4d::Identity();
};

// The parts of a tool the preview draws, with their material presets: the cutting part in
// gold, the neck in dark grey, the shank in silver.
inline constexpr std::array<int, 3> kPartPresets = {1, 5, 2};

class glContext {
 public:
  // The window layer's rendering context, 0 while there is none.
  std::uintptr_t rendering_context = 0;
  // Client size, zoom (pixels per model unit), view centre and view matrix.
  qorm::opengl::PreviewCamera view;
  std::vector<SavedView> saved_views;
  // The compiled model, 0 when there is none.
  unsigned display_list = 0;
  // Light 0 as OpenGL starts it: position, ambient, diffuse and specular (four each), spot
  // direction (three), spot exponent and cut-off, constant, linear and quadratic attenuation.
  std::array<float, 24> light{0, 0, 1, 0, 0, 0, 0,  1, 1,   1, 1, 1,
                              1, 1, 1, 1, 0, 0, -1, 0, 180, 1, 0, 0};
  // Every mesh vertex.
  qorm::math::BoundsBox bounds;
  // The cutting part, the neck and the shank.
  std::array<qorm::math::BoundsBox, 3> part_bounds;
  std::vector<MeshBuffer> meshes;
};

// The facets of one part as the preview builds them: the mesh builder's, except that the wire
// (type 401) gives its body as part 1 and nothing for parts 0, 4 and 5.
void MakePartMesh(const qorm::cnc::Tool& tool, qorm::util::STLObject& out, int part);

// Rebuilds the meshes and boxes of `record` from `tool` (the display list is the caller's to
// drop first): the overall box is emptied and every mesh removed; parts 1 to 3 that yield
// facets get a mesh with their preset and their box. Parts 2 and 3 start from a copy of part
// 1's box, so a part without facets fits as the cutting part; when part 1 has none, the three
// part boxes keep their previous values.
void SetTool(glContext& record, const Tool& tool);

// The process-wide list of preview records. Records never move: the list holds them by owning
// pointer and each control keeps its record's address, so removing one leaves the others in
// place. Used from the UI thread only.
class Registry {
 public:
  // A record in its start state, appended at the end.
  static glContext* Append();
  // Destroys the record; an address not in the list is ignored.
  static void Remove(const glContext* record);
  static std::size_t Count();
  // The record at `index` in order of appending, null past the end.
  static glContext* At(std::size_t index);
};

}  // namespace qorx
