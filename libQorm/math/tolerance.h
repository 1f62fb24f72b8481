// The absolute tolerance of all geometry (1e-6): tolerant comparisons, Clamp, angle reduction.
#pragma once

#include <cmath>
#include <numbers>

namespace qorm::math {

// Two coordinates, lengths, radii or angles are equal when they differ by less than this.
inline constexpr double kTolerance = 1e-6;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// True when |a - b| < 1e-6.
inline bool IsNear(double a, double b) {
  return std::abs(a - b) < kTolerance;
}

// True when |value| < 1e-6.
inline bool IsNearZero(double value) {
  return std::abs(value) < kTolerance;
}

// IsNear under the name the tool previews use.
inline bool IsEqual(double a, double b) {
  return IsNear(a, b);
}

// True when a > b or the two are equal within 1e-6.
inline bool IsGreaterOrEqual(double a, double b) {
  return b < a || IsNear(a, b);
}

// 0 within 1e-6 of 0, else 1 for a positive and -1 for a negative value.
inline int Sign(double value) {
  return IsNearZero(value) ? 0 : (value > 0 ? 1 : -1);
}

// The direction class of a signed radius: 1 above 0, -1 below 0, and 0 within 1e-6 of 0.
inline int DirectionOf(double radius) {
  if (IsNearZero(radius)) return 0;
  return radius > 0 ? 1 : -1;
}

// An angle beyond 1000 turns (or not finite) brought below one turn with fmod; any other
// angle unchanged. The turn-by-turn loops of the angle normalisations run on the result, so
// they always end and stay exact for ordinary angles. Infinite input gives NaN.
inline double ReduceLargeAngle(double angle) {
  constexpr double kLargeAngle = 1000.0 * kTwoPi;
  return std::abs(angle) <= kLargeAngle ? angle : std::fmod(angle, kTwoPi);
}

// Limits `value` to [low, high] with the tolerance: a value outside the range by less than
// 1e-6 is returned unchanged, not snapped to the bound. Never fails.
double Clamp(double value, double low, double high);

}  // namespace qorm::math
