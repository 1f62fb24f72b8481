/*
 * Spawns the program and turns the outcome of an optional wait into the kRunProcess codes. The pid
 * goes to ReleaseProcess when no wait was asked for or when the time-out has passed.
 */
#include "libQorm/util/run_process.h"

#include "libQorm/platform/process.h"

namespace qorm::util {

int RunProcess(const std::vector<std::string>& args, bool wait, int /*show_command*/,
               std::chrono::milliseconds timeout) {
  const pid_t pid = platform::SpawnProcess(args);
  if (pid < 0) return kRunProcessFailed;
  if (!wait) {
    platform::ReleaseProcess(pid);
    return kRunProcessStarted;
  }
  switch (platform::WaitForProcess(pid, timeout)) {
    case platform::WaitStatus::kExited:
      return kRunProcessStarted;
    case platform::WaitStatus::kTimedOut:
      platform::ReleaseProcess(pid);
      return kRunProcessTimedOut;
    case platform::WaitStatus::kFailed:
      return kRunProcessStarted;
  }
  return kRunProcessStarted;
}

}  // namespace qorm::util
