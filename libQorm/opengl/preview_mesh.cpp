/*
 * Flattens the facets of a mesh into parallel vertex and normal arrays, in which the same index
 * belongs to the same corner, and grows the caller's bounds on the way.
 */
#include "libQorm/opengl/preview_mesh.h"

#include "libQorm/cnc/stl_object.h"

namespace qorm::opengl {

void AppendPreviewMesh(std::vector<PreviewMesh>& meshes, math::BoundsBox& bounds,
                       const util::STLObject& mesh, int preset) {
  PreviewMesh& record = meshes.emplace_back();
  record.preset = preset;
  // Two facets reserve 28 floats and fill 18.
  const std::size_t floats = 9 * mesh.facets.size() + 10;
  record.vertices.reserve(floats);
  record.normals.reserve(floats);
  for (const util::STLFacet& facet : mesh.facets) {
    for (const math::Point3* p : {&facet.p0, &facet.p1, &facet.p2}) {
      for (int i = 0; i < 3; ++i) {
        record.vertices.push_back(static_cast<float>((*p)[i]));
        record.normals.push_back(static_cast<float>(facet.normal[i]));
      }
      bounds.AddPoint(*p);
    }
  }
}

}  // namespace qorm::opengl
