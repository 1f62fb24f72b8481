// What the tool previews draw: triangle meshes lit with material presets over a two-colour
// gradient, with stippled axes at the model origin, compiled once into a display list. The
// window layer owns the context and calls these with it current.
#pragma once

#include <cstdint>
#include <vector>

#include "libQorm/math/bounds_box.h"
#include "libQorm/opengl/opengl_helper.h"
#include "libQorm/opengl/preview_mesh.h"

namespace qorm::opengl {

class PreviewScene {
 public:
  // Camera and context.
  OpenGLHelper helper;
  // Set by the owners: axes shown, back faces culled (read when the list is compiled), the
  // axis size index (0 to 5) and the gradient's colours (0x00BBGGRR).
  int axis_on = 0;
  int culling = 1;
  int axis_size_index = 3;
  std::uint32_t background_top = 0xFFFFFF;
  std::uint32_t background_bottom = 0xFFFFFF;
  // The compiled model, 0 when there is none.
  unsigned display_list = 0;
  // Every vertex added; empty without meshes.
  math::BoundsBox bounds;
  std::vector<PreviewMesh> meshes;
  // A directional light from the viewer's side, fixed to the eye.
  LightRecord light;

  // The state a new context starts with: depth test (clear 1, LEQUAL) and light 0, applied
  // while the model-view matrix is the identity.
  void InitContext() const;

  // The following expect the scene's context to be current.
  // Drops the display list and appends the mesh's facets with `preset`; the bounds grow by
  // every vertex.
  void AddMesh(const util::STLObject& mesh, int preset);
  // Drops the display list, the meshes and the bounds; the camera stays.
  void ClearMeshes();
  // Deletes the compiled list, if any.
  void ClearDisplayList();
  // Loads the orthographic projection of the camera for the scene's extent; returns 1.
  int SetupViewingFrustum() const;
  // Loads the camera's model-view matrix; returns 1.
  int SetupViewingTransform() const;
  // The bounds turned by the view matrix.
  math::BoundsBox GetBoundsBoxProjection() const;
  // Draws one frame into a client area of width × height (stored as the camera's viewport):
  // gradient, axes when on, the model (compiling the list first when there is none). The
  // caller finishes and swaps.
  void DrawFrame(int width, int height);

 private:
  void DrawBackground(int width, int height) const;
  void DrawAxisIndicator() const;
  void CompileModel();
};

}  // namespace qorm::opengl
