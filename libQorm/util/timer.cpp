/*
 * Elapsed subtracts the stored start from a fresh monotonic reading, so changing the system clock
 * cannot make the cast to unsigned wrap.
 */
#include "libQorm/util/timer.h"

#include <chrono>

namespace qorm::util {
namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Timer::Start() {
  start_ms_ = NowMs();
  started_ = true;
}

std::uint64_t Timer::Elapsed() const {
  if (!started_) return 0;
  return static_cast<std::uint64_t>(NowMs() - start_ms_);
}

}  // namespace qorm::util
