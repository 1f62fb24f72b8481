/*
 * Draws a preview frame with fixed-function GL and caches the lit meshes in a display list.
 * AddMesh and ClearMeshes drop that list, and the next DrawFrame compiles it again from the
 * meshes. DrawFrame does not load the camera itself: it draws axes and model with the projection
 * and model-view matrices already loaded, so both setup methods have to run before it.
 */
#include "libQorm/opengl/preview_scene.h"

#include <GL/gl.h>

#include "libQorm/opengl/draw_helpers.h"

namespace qorm::opengl {

namespace {

void Color(std::uint32_t c) {
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  glColor3ub(static_cast<GLubyte>(c & 0xff), static_cast<GLubyte>((c >> 8) & 0xff),
             static_cast<GLubyte>((c >> 16) & 0xff));
}

}  // namespace

void PreviewScene::InitContext() const {
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  OpenGLHelper::ApplyLight(light);
}

void PreviewScene::AddMesh(const util::STLObject& mesh, int preset) {
  ClearDisplayList();
  AppendPreviewMesh(meshes, bounds, mesh, preset);
}

void PreviewScene::ClearMeshes() {
  ClearDisplayList();
  bounds.Reset();
  meshes.clear();
}

void PreviewScene::ClearDisplayList() {
  if (display_list != 0) glDeleteLists(display_list, 1);
  display_list = 0;
}

int PreviewScene::SetupViewingFrustum() const {
  const Eigen::Matrix4d projection = helper.Projection(PreviewCamera::Extent(bounds));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection.data());
  glMatrixMode(GL_MODELVIEW);
  return 1;
}

int PreviewScene::SetupViewingTransform() const {
  const Eigen::Matrix4d modelView = helper.ModelView(PreviewCamera::Extent(bounds));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView.data());
  return 1;
}

math::BoundsBox PreviewScene::GetBoundsBoxProjection() const {
  return helper.TurnedBounds(bounds);
}

void PreviewScene::DrawFrame(int width, int height) {
  glViewport(0, 0, width, height);
  // Stored before the axes are drawn, as their length follows from the viewport height.
  helper.viewport = {width, height};
  DrawBackground(width, height);
  if (axis_on != 0) DrawAxisIndicator();
  glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
  glLineWidth(1.0f);
  // When glGenLists fails the list stays 0, so this frame goes without a model and the next one
  // tries again.
  if (display_list == 0) CompileModel();
  if (display_list != 0) glCallList(display_list);
  glPopAttrib();
}

void PreviewScene::DrawBackground(int width, int height) const {
  glMatrixMode(GL_PROJECTION);
  // Both matrices are pushed, so the camera loaded by the caller is back for the axes and the
  // model.
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // One pixel beyond the client area on every side, so no edge row stays uncovered.
  glViewport(-1, -1, width + 2, height + 2);
  glPolygonMode(GL_FRONT, GL_FILL);
  glDisable(GL_LIGHTING);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_QUADS);
  Color(background_bottom);
  // With the default depth range this z lands at depth 0.9995, just inside the far plane, so
  // nearer model parts cover the gradient.
  glVertex3d(0.0, 0.0, -0.999);
  glVertex3d(width, 0.0, -0.999);
  Color(background_top);
  glVertex3d(width, height, -0.999);
  glVertex3d(0.0, height, -0.999);
  glEnd();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glViewport(0, 0, width, height);
}

void PreviewScene::DrawAxisIndicator() const {
  glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
  glLineWidth(1.0f);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(2, 0x33FF);
  DrawAxes(0.0, 0.0, 0.0, helper.AxisHalfLength(axis_size_index));
  glDisable(GL_LINE_STIPPLE);
  glPopAttrib();
}

void PreviewScene::CompileModel() {
  display_list = glGenLists(1);
  if (display_list == 0) return;
  glNewList(display_list, GL_COMPILE);
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  // The choice is fixed in the list: a later change of culling shows only once the list has been
  // dropped.
  if (culling != 0) {
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_LINE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  for (const PreviewMesh& mesh : meshes) {
    MaterialRecord material;
    SetMaterialPreset(material, mesh.preset, 1.0f);
    ApplyMaterial(material);
    if (mesh.vertices.empty()) continue;
    // GL reads the arrays while glDrawArrays is compiled, so the list holds its own copy of the
    // data and does not follow later changes to the vectors.
    glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.vertices.size() / 3));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisable(GL_LIGHTING);
  glEndList();
}

}  // namespace qorm::opengl
