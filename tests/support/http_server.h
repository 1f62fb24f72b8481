// A loopback HTTP server (tests/support/http_test_server.py) started for one test and
// stopped with it.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/loopback_script.h"

namespace qorm::test {

class LoopbackHttpServer {
 public:
  // Serves `docroot` under /files/ and the fault paths of the script; port() is 0 when the
  // server did not start.
  explicit LoopbackHttpServer(const std::filesystem::path& docroot)
      : script_("http_test_server.py", {docroot.string()}) {}

  int port() const { return script_.port(); }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }

 private:
  LoopbackScript script_;
};

}  // namespace qorm::test
