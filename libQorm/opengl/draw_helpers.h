// Immediate-mode drawing helpers of the OpenGL views: markers, axes, axis arrows, and the
// mouse position turned into a model point. Each helper draws into the current context and
// leaves the model-view matrix as it found it.
#pragma once

#include <Eigen/Core>
#include <array>

#include "libQorm/math/point3.h"

namespace qorm::opengl {

// The model point under window position (x, y) at window depth `depth` (0 near, 1 far),
// from the current viewport, model-view and projection matrices. Window y counts from the
// top of the window, as mouse positions do.
qorm::math::Point3 UnProject(double x, double y, double depth);

// The same from the given viewport (x, y, width, height) and column-major matrices, for
// callers without a context. A singular projection gives (0, 0, 0).
qorm::math::Point3 UnProject(double x, double y, double depth, const std::array<int, 4>& viewport,
                             const Eigen::Matrix4d& modelView, const Eigen::Matrix4d& projection);

// The normalised (p1 − p0) × (p2 − p1); (0, 0, 0) when the facet has no area.
Eigen::Vector3d FacetNormal(const Eigen::Vector3d& p0, const Eigen::Vector3d& p1,
                            const Eigen::Vector3d& p2);

// Three lines of length `size` through the centre along X, Y and Z, in the current colour.
void DrawCross(double x, double y, double z, double size);

// Lines from the centre to −length and +length along X (red), Y (green) and Z (blue). The
// blue stays the current colour.
void DrawAxes(double x, double y, double z, double length);

// A closed frustum along +Z from the centre: `sides` quads around, the ring of radius1 at
// z = length and of radius2 at z = 0, both closed by triangle fans. Nothing for sides <= 0.
void DrawCylinder(int sides, double radius1, double radius2, double x, double y, double z,
                  double length);

// A 12-sided cone of the given base radius and height along +Z from the centre, base closed.
void DrawCone(double radius, double height, double x, double y, double z);

// Three shafts with cone heads along X (red), Y (green) and Z (blue) from the centre.
void DrawAxisArrows(double x, double y, double z, double length, double shaftRadius);

}  // namespace qorm::opengl
