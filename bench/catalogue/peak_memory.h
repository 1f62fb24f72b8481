// The process's resident high-water mark, for the catalogue's timed drivers.
#pragma once

#include <fstream>
#include <string>

namespace vestrel::bench {

// VmHWM of /proc/self/status in KB; -1 when it cannot be read.
inline long PeakKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace vestrel::bench
