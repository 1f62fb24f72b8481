// Starting another program, optionally waiting for it with a time-out.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qorm::util {

// Results of RunProcess.
inline constexpr int kRunProcessStarted = 0;   // started (and, when waited for, ended)
inline constexpr int kRunProcessFailed = 1;    // could not be started
inline constexpr int kRunProcessTimedOut = 2;  // started, still running after the time-out

// Starts the program args[0] with the arguments args (each passed unchanged, never through
// a shell; file names as their native bytes, texts in UTF-8), the caller's environment and
// current folder. With `wait`, waits until the program ends or `timeout` has passed; a
// program still running then is left running and the result is kRunProcessTimedOut. The
// program's exit code is not reported. `show_command` (how the window should first show) has
// no equivalent on this desktop and is ignored.
int RunProcess(const std::vector<std::string>& args, bool wait, int show_command = 1,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace qorm::util
