// Running each operation of a timed driver in a fresh process of the same program, so that
// its peak memory is its own.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace qorm::bench {

// Starts this program again as "<self> --one <op> <extra...>" for every op in turn and waits
// for each; the number of runs that failed (not started, or not ended with 0).
inline int RunEachInFreshProcess(const std::vector<std::string>& ops,
                                 const std::vector<std::string>& extra = {}) {
  int failures = 0;
  for (const std::string& op : ops) {
    std::vector<std::string> words = {"/proc/self/exe", "--one", op};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) {
      ++failures;
      continue;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
  }
  return failures;
}

}  // namespace qorm::bench
