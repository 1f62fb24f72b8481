#include "libQorm/platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qorm::platform {
namespace {

// True when `folder` is a real folder (not a link) of this user that others cannot enter.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string* why) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    *why = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *why = folder.string() + " is not a folder";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    *why = folder.string() + " belongs to another user";
    return false;
  }
  if ((st.st_mode & 077) != 0) {
    *why = folder.string() + " is open to other users";
    return false;
  }
  return true;
}

std::filesystem::path TemporaryRoot() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/') return tmp;
  return "/tmp";
}

}  // namespace

std::filesystem::path RuntimeFolder(std::string* error) {
  std::string why;
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/' && IsPrivateFolder(xdg, &why)) return xdg;

  std::filesystem::path folder =
      TemporaryRoot() / ("qorm-runtime-" + std::to_string(static_cast<unsigned>(::geteuid())));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = "cannot create " + folder.string() + ": " + std::strerror(errno);
    return {};
  }
  if (!IsPrivateFolder(folder, &why)) {
    if (error) *error = why;
    return {};
  }
  return folder;
}

}  // namespace qorm::platform
