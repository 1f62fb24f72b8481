#include "libQorm/platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "libQorm/filesystem/path.h"

namespace qorm::platform {

std::filesystem::path RuntimeFolder(std::string* error) {
  // Lock files in a folder that others can write to could be planted or held by them.
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (xdg && xdg[0] == '/' && ::lstat(xdg, &st) == 0 && S_ISDIR(st.st_mode) &&
      st.st_uid == ::geteuid() && (st.st_mode & 077) == 0) {
    return xdg;
  }
  const filesystem::Path temp = filesystem::Path::GetTempDirectory();
  if (temp.IsEmpty()) {
    if (error) *error = "neither XDG_RUNTIME_DIR nor a private temporary folder is usable";
    return {};
  }
  return temp.ToFsPath();
}

}  // namespace qorm::platform
