/*
 * Finds what lies under a mouse position by redrawing the scene in OpenGL's selection mode, where
 * primitives touching a small view volume are recorded as hits under their names instead of being
 * drawn. SelectPass sets up that volume and collects the hits; the two pick functions choose what
 * is drawn, which names count, and how the nearest accepted name is turned into a result. Both
 * need the viewer's GL context to be current.
 */
#include "Lumivane/render/scene_picking.h"

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view/select_hits.h"
#include "Lumivane/doc/view/view_camera.h"
#include "Lumivane/render/scene_renderer.h"

namespace lumivane {

namespace {

// Draws into the selection buffer through a projection of the square of half side
// `radius` pixels around client (x, y). Returns the hit count and fills `buffer`; an
// overflow repeats with a larger buffer and gives −1 at the largest.
int SelectPass(const SceneViewState& state, const ViewCamera& camera, double extent, int x, int y,
               double radius, const std::function<void()>& draw, std::vector<GLuint>& buffer) {
  // Pixels become view units, with the origin at the centre and y pointing up, whereas client y
  // grows downward. In an 800 by 600 view at scale 2, the point (500, 100) gives px = 50 and py =
  // 100, and a radius of 4 pixels gives r = 2.
  const double s = camera.Scale();
  const double px = (x - state.width / 2.0) / s;
  const double py = (state.height / 2.0 - y) / s;
  const double r = radius / s;
  const Eigen::Matrix4d modelView = camera.ModelView(extent);
  int entries = kFirstSelectEntries;
  for (;;) {
    // Resizing may move the storage, so the pointer is handed to GL again on each pass. GL accepts
    // a selection buffer only outside selection mode, hence before glRenderMode(GL_SELECT).
    buffer.assign(static_cast<std::size_t>(entries), 0);
    glSelectBuffer(entries, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(px - r, px + r, py - r, py + r, ViewCamera::kNearPlane, ViewCamera::FarPlane(extent));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Eigen stores matrices by column unless told otherwise, which is the layout glLoadMatrixd
    // reads.
    glLoadMatrixd(modelView.data());
    draw();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode returns the hit count, or a negative value when the buffer
    // overflowed. Both matrices are already restored, so a repeat starts from the same state.
    const int hits = glRenderMode(GL_RENDER);
    if (hits >= 0 || entries >= kMaxSelectEntries) return hits;
    entries = std::min(entries * 8, kMaxSelectEntries);
  }
}

}  // namespace

std::optional<std::wstring> PickObject(SceneRenderer& renderer, const CLumivaneDoc* doc,
                                       const SceneViewState& state, const ViewCamera& camera,
                                       int x, int y) {
  if (doc == nullptr) return std::nullopt;
  const double extent = ViewCamera::SceneExtent(doc->GetBoundsBox());
  std::vector<GLuint> buffer;
  const int hits = SelectPass(state, camera, extent, x, y, kObjectPickRadius, [&] {
    renderer.DrawPaths(*doc, state);
    renderer.DrawModels(*doc, state);
  }, buffer);
  const auto& paths = renderer.PathPickMap();
  const auto& models = renderer.ModelPickMap();
  const auto uuidOf = [&](std::uint32_t name) -> const std::wstring* {
    // Paths are searched first, so a name present in both maps would count as a path.
    if (auto it = paths.find(name); it != paths.end()) return &it->second;
    if (auto it = models.find(name); it != models.end()) return &it->second;
    return nullptr;
  };
  const auto best = NearestSelectHit(buffer, hits, [&](std::uint32_t name) {
    return uuidOf(name) != nullptr;
  });
  if (!best) return std::nullopt;
  const std::wstring* uuid = uuidOf(*best);
  // An object without a uuid cannot be identified to the caller and counts as no hit.
  if (uuid == nullptr || uuid->empty()) return std::nullopt;
  return *uuid;
}

std::optional<int> PickShapeEntity(SceneRenderer& renderer, const CLumivaneDoc* doc,
                                   const SceneViewState& state, const ViewCamera& camera, int x,
                                   int y, int kindMask) {
  if (doc == nullptr) return std::nullopt;
  const double extent = ViewCamera::SceneExtent(doc->GetBoundsBox());
  std::vector<GLuint> buffer;
  const int hits = SelectPass(state, camera, extent, x, y, kEntityPickRadius,
                              [&] { renderer.DrawShapes(*doc, state); }, buffer);
  const auto best = NearestSelectHit(buffer, hits, [&](std::uint32_t name) {
    // Names are the document's pick ids here, not keys of the renderer's maps. An entity counts
    // when its kind shares at least one bit with the mask, so a mask of 0 accepts nothing.
    const ShapeBase* entity = doc->LookupPickId(static_cast<int>(name)).second;
    return entity != nullptr && (entity->GetKind() & kindMask) != 0;
  });
  if (!best) return std::nullopt;
  // The result is the pick id itself; LookupPickId on the same document leads from it to the
  // entity.
  return static_cast<int>(*best);
}

}  // namespace lumivane
