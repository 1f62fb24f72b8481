// Resident memory figures of the running process for the timed drivers (Linux /proc).
#pragma once

#include <cstring>
#include <fstream>
#include <string>

namespace qorm::bench {

// A field of /proc/self/status in kB ("VmRSS:" resident now, "VmHWM:" the high-water mark);
// -1 when it cannot be read.
inline long ProcStatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
  }
  return -1;
}

// Resets the resident high-water mark (Linux 4.0 and later).
inline void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qorm::bench
