/*
 * Removes the listed paths when the list ends.
 */
#include "libQorm/filesystem/temp_files.h"

#include <filesystem>
#include <system_error>

#include "libQorm/filesystem/file_ops.h"

namespace qorm::filesystem {

CTempFiles::~CTempFiles() {
  for (const Path& path : paths_) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is removed too.
    if (std::filesystem::exists(std::filesystem::symlink_status(path.ToFsPath(), ec))) {
      RemovePath(path);
    }
  }
}

}  // namespace qorm::filesystem
