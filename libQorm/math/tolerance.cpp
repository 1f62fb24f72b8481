/*
 * Limits a value by `low` first and `high` second, so `high` wins when the bounds cross.
 */
#include "libQorm/math/tolerance.h"

namespace qorm::math {

double Clamp(double value, double low, double high) {
  double result = (low > value && std::abs(value - low) >= kTolerance) ? low : value;
  if (result > high && std::abs(result - high) >= kTolerance) result = high;
  return result;
}

}  // namespace qorm::math
