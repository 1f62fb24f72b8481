/*
 * Starts parts 1 and up on threads, runs part 0 here, then the parts that got no thread, and joins
 * last.
 */
#include "libQorm/os/run_parts.h"

#include <system_error>
#include <thread>
#include <vector>

namespace qorm::os {

void RunParts(unsigned parts, const std::function<void(unsigned)>& job) {
  std::vector<std::thread> workers;
  // With 4 parts and a failed start at t = 2, parts 2 and 3 run here.
  unsigned inlineFrom = parts;
  if (parts > 1) workers.reserve(parts - 1);
  for (unsigned t = 1; t < parts; ++t) {
    try {
      workers.emplace_back(job, t);
    } catch (const std::system_error&) {
      inlineFrom = t;  // no thread to be had: this thread runs the rest
      break;
    }
  }
  if (parts > 0) job(0);
  for (unsigned t = inlineFrom; t < parts; ++t) job(t);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace qorm::os
