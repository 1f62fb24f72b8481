// A stopwatch in milliseconds on the steady clock.
#pragma once

#include <cstdint>

namespace qorm::util {

// Measures the time since Start. Never fails.
class Timer {
 public:
  virtual ~Timer() = default;

  // Starts (or restarts) the measurement now.
  void Start();
  // Stops the measurement: Elapsed gives 0 until the next Start.
  void Reset() { started_ = false; }
  bool IsStarted() const { return started_; }
  // Milliseconds since Start; 0 when not started.
  std::uint64_t Elapsed() const;

 private:
  bool started_ = false;
  std::int64_t start_ms_ = 0;
};

}  // namespace qorm::util
