/*
 * Draws simple solid and line shapes in OpenGL immediate mode and maps window points back to model
 * coordinates. The shapes take their GL functions from CurrentGlCalls, move the current matrix to
 * the given position, emit vertices around the origin and move back. Solids are built from flat
 * facets: EmitFacet gets one normal from FacetNormal and sends it ahead of the vertices, so vertex
 * order decides which way a face points. DrawAxisArrows is put together from DrawCylinder and
 * DrawCone. The coloured shapes leave their last colour set, while the others use the caller's.
 */
#include "libQorm/opengl/draw_helpers.h"

#include <GL/glu.h>

#include <Eigen/LU>
#include <cmath>
#include <numbers>

#include "libQorm/opengl/gl_calls.h"

namespace qorm::opengl {

namespace {

// One triangle or quad (in the current glBegin) with the normal of its first three vertices.
void EmitFacet(const GlCalls& gl, std::initializer_list<Eigen::Vector3d> vertices) {
  auto it = vertices.begin();
  // Needs at least three vertices; a fourth should lie in the same plane, as it has no say in the
  // normal.
  const Eigen::Vector3d normal = FacetNormal(it[0], it[1], it[2]);
  gl.Normal3d(normal.x(), normal.y(), normal.z());
  for (const Eigen::Vector3d& v : vertices) gl.Vertex3d(v.x(), v.y(), v.z());
}

// Point k of a ring of `sides` points of radius r at height z (k = sides repeats k = 0).
Eigen::Vector3d RingPoint(int k, int sides, double r, double z) {
  const double angle = 2.0 * std::numbers::pi * k / sides;
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

Eigen::Vector3d FacetNormal(const Eigen::Vector3d& p0, const Eigen::Vector3d& p1,
                            const Eigen::Vector3d& p2) {
  // Points toward the side from which the vertices run counter-clockwise: (0,0,0), (1,0,0),
  // (1,1,0) gives (0,0,1).
  const Eigen::Vector3d n = (p1 - p0).cross(p2 - p1);
  const double length = n.norm();
  // Coincident or collinear points have no normal. Written as a negated comparison so that NaN
  // ends here too.
  if (!(length > 0.0) || !std::isfinite(length)) return Eigen::Vector3d::Zero();
  return n / length;
}

qorm::math::Point3 UnProject(double x, double y, double depth) {
  GLint viewport[4] = {0, 0, 0, 0};
  GLdouble modelView[16];
  GLdouble projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLdouble ox = 0.0, oy = 0.0, oz = 0.0;
  // `y` counts down from the top while GL counts up from the bottom: in a viewport 600 high, y = 0
  // becomes 599. A failure returns the origin, which a caller cannot tell from a real hit there.
  if (gluUnProject(x, viewport[3] - y - 1.0, depth, modelView, projection, viewport, &ox, &oy,
                   &oz) != GL_TRUE) {
    return {0.0, 0.0, 0.0};
  }
  return {ox, oy, oz};
}

qorm::math::Point3 UnProject(double x, double y, double depth, const std::array<int, 4>& viewport,
                             const Eigen::Matrix4d& modelView, const Eigen::Matrix4d& projection) {
  const double wy = viewport[3] - y - 1.0;
  // Stands before the divisions by width and height below.
  if (viewport[2] == 0 || viewport[3] == 0) return {0.0, 0.0, 0.0};
  const Eigen::Matrix4d pm = projection * modelView;
  Eigen::FullPivLU<Eigen::Matrix4d> lu(pm);
  if (!lu.isInvertible()) return {0.0, 0.0, 0.0};
  // Maps the window to -1..1 on each axis: x = 400 in a viewport 800 wide from 0 gives 0, and
  // depth 0 and 1 give -1 and 1.
  const Eigen::Vector4d ndc(2.0 * (x - viewport[0]) / viewport[2] - 1.0,
                            2.0 * (wy - viewport[1]) / viewport[3] - 1.0, 2.0 * depth - 1.0, 1.0);
  const Eigen::Vector4d object = lu.solve(ndc);
  // The result is homogeneous and must be divided by w; w = 0 is a point at infinity.
  if (object.w() == 0.0) return {0.0, 0.0, 0.0};
  return {object.x() / object.w(), object.y() / object.w(), object.z() / object.w()};
}

void DrawCross(double x, double y, double z, double size) {
  const GlCalls& gl = CurrentGlCalls();
  // `size` is the full length of each line: 10 reaches from -5 to 5.
  const double h = size / 2.0;
  gl.Translated(x, y, z);
  gl.Begin(GL_LINES);
  gl.Vertex3d(-h, 0.0, 0.0);
  gl.Vertex3d(h, 0.0, 0.0);
  gl.Vertex3d(0.0, -h, 0.0);
  gl.Vertex3d(0.0, h, 0.0);
  gl.Vertex3d(0.0, 0.0, -h);
  gl.Vertex3d(0.0, 0.0, h);
  gl.End();
  // Undoes the move by its opposite instead of a saved matrix, so the caller's matrix returns up
  // to rounding.
  gl.Translated(-x, -y, -z);
}

// Each axis runs `length` to both sides of the centre, X in red, Y in green and Z in blue.
void DrawAxes(double x, double y, double z, double length) {
  const GlCalls& gl = CurrentGlCalls();
  gl.Translated(x, y, z);
  gl.Begin(GL_LINES);
  gl.Color3ub(192, 0, 0);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(-length, 0.0, 0.0);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(length, 0.0, 0.0);
  gl.Color3ub(0, 192, 0);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(0.0, -length, 0.0);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(0.0, length, 0.0);
  gl.Color3ub(0, 0, 192);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(0.0, 0.0, -length);
  gl.Vertex3d(0.0, 0.0, 0.0);
  gl.Vertex3d(0.0, 0.0, length);
  gl.End();
  gl.Translated(-x, -y, -z);
}

// `radius1` belongs to the end at `length` and `radius2` to the end at 0; unequal radii give a
// truncated cone.
void DrawCylinder(int sides, double radius1, double radius2, double x, double y, double z,
                  double length) {
  if (sides <= 0) return;
  const GlCalls& gl = CurrentGlCalls();
  auto upper = [&](int k) { return RingPoint(k, sides, radius1, length); };
  auto lower = [&](int k) { return RingPoint(k, sides, radius2, 0.0); };
  gl.Translated(x, y, z);
  gl.Begin(GL_QUADS);
  // Up one edge and down the previous one, so the side normals point outward.
  for (int k = 0; k < sides; ++k) EmitFacet(gl, {lower(k + 1), upper(k + 1), upper(k), lower(k)});
  gl.End();
  gl.Begin(GL_TRIANGLES);
  const Eigen::Vector3d origin = Eigen::Vector3d::Zero();
  // The ring runs backwards here so that this cap faces down; the cap at `length` runs forwards
  // and faces up.
  for (int k = 0; k < sides; ++k) EmitFacet(gl, {origin, lower(k + 1), lower(k)});
  const Eigen::Vector3d top(0.0, 0.0, length);
  for (int k = 0; k < sides; ++k) EmitFacet(gl, {top, upper(k), upper(k + 1)});
  gl.End();
  gl.Translated(-x, -y, -z);
}

void DrawCone(double radius, double height, double x, double y, double z) {
  constexpr int kSides = 12;
  const GlCalls& gl = CurrentGlCalls();
  auto base = [&](int k) {
    // 30 degrees times kSides is the full turn; the two must change together or the cone stays
    // open or overlaps.
    const double angle = k * 30.0 * std::numbers::pi / 180.0;
    return Eigen::Vector3d(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  };
  const Eigen::Vector3d apex(0.0, 0.0, height);
  const Eigen::Vector3d origin = Eigen::Vector3d::Zero();
  gl.Translated(x, y, z);
  gl.Begin(GL_TRIANGLES);
  for (int k = 0; k < kSides; ++k) EmitFacet(gl, {apex, base(k), base(k + 1)});
  // Reversed against the side facets, so the base faces away from the apex.
  for (int k = 0; k < kSides; ++k) EmitFacet(gl, {origin, base(k + 1), base(k)});
  gl.End();
  gl.Translated(-x, -y, -z);
}

void DrawAxisArrows(double x, double y, double z, double length, double shaftRadius) {
  const GlCalls& gl = CurrentGlCalls();
  // Heads scale with their shaft: radius 1 and length 100 give a head of radius 2.5 and height 15,
  // so the tip lies at 115.
  const double headRadius = 2.5 * shaftRadius;
  const double headHeight = 0.15 * length;
  gl.Translated(x, y, z);

  // Each part is drawn inside its own push and pop, so its rotation does not carry over to the
  // next.
  gl.PushMatrix();
  gl.Color3ub(0, 0, 192);
  DrawCylinder(12, shaftRadius, shaftRadius, 0.0, 0.0, 0.0, length);
  gl.PopMatrix();

  gl.PushMatrix();
  // Turns +Z, along which the cylinder is built, onto +X.
  gl.Rotated(90.0, 0.0, 1.0, 0.0);
  gl.Color3ub(192, 0, 0);
  DrawCylinder(12, shaftRadius, shaftRadius, 0.0, 0.0, 0.0, length);
  gl.PopMatrix();

  gl.PushMatrix();
  // Turns +Z onto +Y.
  gl.Rotated(-90.0, 1.0, 0.0, 0.0);
  gl.Color3ub(0, 192, 0);
  DrawCylinder(12, shaftRadius, shaftRadius, 0.0, 0.0, 0.0, length);
  gl.PopMatrix();

  gl.PushMatrix();
  gl.Translated(0.0, 0.0, length);
  gl.Color3ub(0, 0, 192);
  DrawCone(headRadius, headHeight, 0.0, 0.0, 0.0);
  gl.PopMatrix();

  gl.PushMatrix();
  // The move must come before the rotation: after it, the local X axis would point along -Z and
  // the head would miss the end of its shaft.
  gl.Translated(length, 0.0, 0.0);
  gl.Rotated(90.0, 0.0, 1.0, 0.0);
  gl.Color3ub(192, 0, 0);
  DrawCone(headRadius, headHeight, 0.0, 0.0, 0.0);
  gl.PopMatrix();

  gl.PushMatrix();
  gl.Translated(0.0, length, 0.0);
  gl.Rotated(-90.0, 1.0, 0.0, 0.0);
  gl.Color3ub(0, 192, 0);
  DrawCone(headRadius, headHeight, 0.0, 0.0, 0.0);
  gl.PopMatrix();

  gl.Translated(-x, -y, -z);
}

}  // namespace qorm::opengl
