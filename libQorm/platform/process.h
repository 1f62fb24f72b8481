// Starting programs with argument vectors and bounded waits; opening documents and links.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::platform {

// Starts the program argv[0] (looked up in PATH when it holds no '/') with exactly these
// arguments, each passed unchanged; no shell sees them. The child gets the caller's
// environment and current folder, default signal handling, and no descriptors beyond
// standard input, output and error. Returns the process id, or -1 with `error` (when given)
// set when the program could not be started (empty argv, missing or not executable).
pid_t SpawnProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

enum class WaitStatus {
  kExited,    // the process ended; it is reaped
  kTimedOut,  // still running when the time-out ran out; it is left running
  kFailed,    // not a child of this process, or already reaped
};

// Waits up to `timeout` for the child `pid` to end. On kExited, `exit_code` (when given) is
// the exit status, or 128 plus the signal number for a child killed by a signal. A child
// left running after kTimedOut may be waited for again, or handed to ReleaseProcess.
WaitStatus WaitForProcess(pid_t pid, std::chrono::milliseconds timeout, int* exit_code = nullptr);

// Gives up waiting for the child `pid`: it keeps running, and once it ends it is reaped the
// next time this process starts or waits for a program, so it never lingers as a zombie
// for long.
void ReleaseProcess(pid_t pid);

// Opens an existing file or folder with the desktop's default program (xdg-open, given the
// absolute path so a name cannot pass for an option or a link). Returns false with `error`
// set when the path does not exist or xdg-open cannot be started. It does not wait for the
// program that xdg-open starts.
bool OpenDocument(const std::filesystem::path& file, std::string* error = nullptr);

// Opens an http or https link in the desktop's browser (xdg-open). Any other scheme, a link
// without a host, or one containing blanks or control characters is refused (false, with
// `error` set), as is a failure to start xdg-open.
bool OpenWebLink(std::string_view url, std::string* error = nullptr);

// True when `url` is an http or https link that OpenWebLink would pass on.
bool IsWebLink(std::string_view url);

}  // namespace qorm::platform
