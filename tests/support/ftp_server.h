// A loopback FTP server (tests/support/ftp_server.py over pyftpdlib) in a temporary root,
// started for one test and killed with it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/loopback_script.h"
#include "tests/support/temp_dir.h"

namespace qorm::test {

class LoopbackFtpServer {
 public:
  // port() is 0 when the server did not start.
  LoopbackFtpServer()
      : ready_(std::filesystem::create_directories(dir_ / "root") &&
               std::filesystem::create_directories(dir_ / "control")),
        script_("ftp_server.py", {(dir_ / "root").string(), (dir_ / "control").string()}) {}

  int port() const { return ready_ ? script_.port() : 0; }
  // "127.0.0.1:PORT", the address as the connect dialog takes it.
  std::string Address() const { return "127.0.0.1:" + std::to_string(port()); }
  // The folder the users see as "/".
  std::filesystem::path root() const { return dir_ / "root"; }

  // The fault of the next data transfers: "enospc N", "cut N" or "die N"; empty for none.
  void SetHook(const std::string& hook) const {
    const std::filesystem::path file = dir_ / "control" / "hook";
    if (hook.empty()) {
      std::filesystem::remove(file);
      return;
    }
    std::ofstream(file) << hook;
  }

 private:
  TempDir dir_;
  bool ready_;
  LoopbackScript script_;
};

}  // namespace qorm::test
