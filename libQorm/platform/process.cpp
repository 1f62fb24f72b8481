/*
 * Starts programs with posix_spawnp, waits for them by polling, and opens documents and web links
 * through xdg-open. A started child should end up in one of two places: WaitForProcess, which
 * collects its exit status, or ReleaseProcess, which puts it on the shared list that ReapReleased
 * goes through at each start, wait or release. The two openers check their target, spawn and
 * release at once.
 */
#include "libQorm/platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace qorm::platform {
namespace {

// Children handed to ReleaseProcess, reaped without blocking whenever a program is started
// or waited for.
std::mutex released_mutex;
std::vector<pid_t> released;

void ReapReleased() {
  std::lock_guard<std::mutex> guard(released_mutex);
  // Asks for each listed pid by number, not for any child, which could swallow an exit status that
  // a WaitForProcess caller still needs. A result of 0 means still running, and the pid stays
  // listed.
  std::erase_if(released, [](pid_t pid) {
    int status = 0;
    pid_t rc;
    do {
      rc = ::waitpid(pid, &status, WNOHANG);
    } while (rc < 0 && errno == EINTR);
    return rc != 0;  // reaped, or no longer our child
  });
}

// posix_spawn attributes and file actions, freed on every path.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// True means only that xdg-open was started; its own exit status is not looked at.
bool StartOpener(const std::string& target, std::string* error) {
  pid_t pid = SpawnProcess({"xdg-open", target}, error);
  if (pid < 0) return false;
  ReleaseProcess(pid);
  return true;
}

}  // namespace

pid_t SpawnProcess(const std::vector<std::string>& argv, std::string* error) {
  ReapReleased();
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "no program to start";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers lead into the caller's strings, which outlive the call; posix_spawnp does not
  // write through them.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  SpawnSetup setup;
  // Default handling for every signal and an empty mask, whatever the caller has set.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  // Without these flags the two signal sets are ignored.
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // Nothing but the standard streams is inherited.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
  // posix_spawnp returns the error number instead of setting errno.
  if (rc != 0) {
    if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

WaitStatus WaitForProcess(pid_t pid, std::chrono::milliseconds timeout, int* exit_code) {
  ReapReleased();
  if (pid <= 0) return WaitStatus::kFailed;  // waitpid would take any child for these
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    pid_t rc = ::waitpid(pid, &status, WNOHANG);
    if (rc == pid) {
      // A child ended by a signal gives 128 plus the signal number, as shells do: SIGKILL (9)
      // gives 137.
      if (exit_code) {
        *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      return WaitStatus::kExited;
    }
    if (rc < 0) {
      if (errno == EINTR) continue;
      return WaitStatus::kFailed;
    }
    const auto now = std::chrono::steady_clock::now();
    // The child has not been reaped, so the caller can wait again or release it.
    if (now >= deadline) return WaitStatus::kTimedOut;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

void ReleaseProcess(pid_t pid) {
  if (pid <= 0) return;
  {
    std::lock_guard<std::mutex> guard(released_mutex);
    released.push_back(pid);
  }
  ReapReleased();
}

bool OpenDocument(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec || file.empty() || !std::filesystem::exists(absolute, ec)) {
    if (error) *error = "no such file or folder: " + file.string();
    return false;
  }
  // An absolute path starts with a slash, so xdg-open does not read a file named like an option as
  // one.
  return StartOpener(absolute.lexically_normal().string(), error);
}

bool IsWebLink(std::string_view url) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 3);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return false;  // no host
  }
  return std::none_of(url.begin(), url.end(), [](char c) {
    // As unsigned values, bytes from 0x80 up are large rather than negative, so UTF-8 text passes
    // while blanks and control characters do not.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool OpenWebLink(std::string_view url, std::string* error) {
  if (!IsWebLink(url)) {
    if (error) *error = "not an http or https link: " + std::string(url);
    return false;
  }
  return StartOpener(std::string(url), error);
}

}  // namespace qorm::platform
