// A list of temporary files removed when the list goes out of scope.
#pragma once

#include <vector>

#include "libQorm/filesystem/path.h"

namespace qorm::filesystem {

// Owns a list of temporary file paths: on destruction (also when an exception leaves the
// scope) each one that still exists is removed, in the order they were added. Failures and
// paths already gone are ignored.
class CTempFiles {
 public:
  CTempFiles() = default;
  virtual ~CTempFiles();
  CTempFiles(const CTempFiles&) = delete;
  CTempFiles& operator=(const CTempFiles&) = delete;

  void Add(const Path& path) { paths_.push_back(path); }
  const std::vector<Path>& GetPaths() const { return paths_; }

 private:
  std::vector<Path> paths_;
};

}  // namespace qorm::filesystem
