// The viewer settings that the scene reads: arc chord tolerances and the imported tool direction.
#pragma once

namespace lumivane {

// The three fields of the viewer's application settings ("UserDefault" in its profile) that
// scene code reads at the moment of use and never writes. The viewer fills them from its
// profile; tests and command-line tools set them directly.
struct ViewerSettings {
  // Chord tolerance in mm with which `PathObject::BuildVertexArray` divides three-point arcs.
  double Tolerance2DArc = 0.01;
  // Chord tolerance in mm of the parametric model tessellation.
  double ModelingToleranceArc = 0.02;
  // Non-zero reverses the tool direction of points made by the KUKA importers.
  int ImportToolDir = 0;

  // The smallest chord tolerance handed to the arc division.
  static constexpr double kMinArcTolerance = 0.001;

  // `Tolerance2DArc` raised to at least 0.001, so that a tiny, zero, negative or undefined
  // (NaN) value from the profile cannot make the arc division run away. Never fails.
  double ArcChordTolerance() const;
};

}  // namespace lumivane
