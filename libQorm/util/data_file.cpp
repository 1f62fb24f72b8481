/*
 * Turns a data file's name into a path by checking an environment override, then a fixed list of
 * folders.
 */
#include "libQorm/util/data_file.h"

#include <cstdlib>
#include <system_error>

#include "libQorm/filesystem/path.h"
#include "libQorm/util/build_data_dir.h"

namespace qorm::util {

std::filesystem::path FindDataFile(std::string_view name) {
  // An empty value counts as unset; a set one wins without checking that the file exists.
  if (const char* dir = std::getenv("QORM_DATA_DIR"); dir && *dir) {
    return std::filesystem::path(dir) / name;
  }
  const std::filesystem::path program =
      filesystem::Path::GetModulePath().GetParentPath().ToFsPath();
  const std::filesystem::path candidates[] = {
      program / name,
      program / "data" / name,
      std::filesystem::path(BuildTreeDataDir()) / name,
  };
  for (const auto& candidate : candidates) {
    // The error code keeps an unreadable candidate from throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return candidates[0];
}

}  // namespace qorm::util
