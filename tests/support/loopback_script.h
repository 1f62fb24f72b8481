// A test server script of tests/support run by /usr/bin/python3 (which imports Debian's
// modules): started with its arguments, its port read from the first line it prints, killed
// at the end.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

extern char** environ;

namespace qorm::test {

class LoopbackScript {
 public:
  // Runs tests/support/`script` with `args`; port() is 0 when it did not start.
  LoopbackScript(const std::string& script, const std::vector<std::string>& args) {
    // A proxy of the environment must not carry the loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> words = {"/usr/bin/python3",
                                      (TestDataDir().parent_path() / "support" / script).string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    FILE* out = fdopen(fds[0], "r");
    if (out == nullptr || fscanf(out, "%d", &port_) != 1) port_ = 0;
    if (out != nullptr) fclose(out);
  }
  ~LoopbackScript() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  LoopbackScript(const LoopbackScript&) = delete;
  LoopbackScript& operator=(const LoopbackScript&) = delete;

  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qorm::test
