// The meshes of the tool previews as flat float arrays for vertex-array drawing, built
// without GL so the layout is tested headless.
#pragma once

#include <vector>

#include "libQorm/math/bounds_box.h"

namespace qorm::util {
class STLObject;
}

namespace qorm::opengl {

// One mesh: x, y, z per vertex, three vertices per triangle, and the facet normal repeated
// for each of them (flat shading), drawn with a material preset.
struct PreviewMesh {
  int preset = 0;
  std::vector<float> vertices;
  std::vector<float> normals;
};

// Appends the facets of `mesh` as one PreviewMesh with `preset` (both arrays reserved at
// facets × 9 + 10 floats) and widens `bounds` by every vertex.
void AppendPreviewMesh(std::vector<PreviewMesh>& meshes, math::BoundsBox& bounds,
                       const util::STLObject& mesh, int preset);

}  // namespace qorm::opengl
