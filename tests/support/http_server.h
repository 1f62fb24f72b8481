// A loopback HTTP server (tests/support/http_test_server.py) started for one test and
// stopped with it.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/build_paths.h"

extern char** environ;

namespace qorm::test {

class LoopbackHttpServer {
 public:
  // Serves `docroot` under /files/ and the fault paths of the script; port() is 0 when the
  // server did not start.
  explicit LoopbackHttpServer(const std::filesystem::path& docroot) {
    // A proxy of the environment must not carry the loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string script =
        (TestDataDir().parent_path() / "support" / "http_test_server.py").string();
    const std::string root = docroot.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(root.c_str()), nullptr};
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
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
  ~LoopbackHttpServer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qorm::test
