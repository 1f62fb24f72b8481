#include "libQorm/filesystem/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace qorm::filesystem {
namespace {

// Describes the failure and leaves its cause in errno for the caller.
bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  errno = err;
  return false;
}

// Follows symbolic links (at most 40, as the kernel does) so the link itself survives.
std::filesystem::path ResolveLinks(const std::filesystem::path& target) {
  std::filesystem::path p = target;
  for (int i = 0; i < 40; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) return p;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

}  // namespace

mode_t ProcessUmask() {
  // Read, never set: setting the mask to learn it would leave other threads creating files
  // with a mask of 0 meanwhile.
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  return 022;
}

mode_t NewFileMode() { return 0666 & ~ProcessUmask(); }

bool IsReadOnlyFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A file nobody may write is read-only even for the superuser, whom access() lets through.
  if ((st.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error) {
  return WriteFileAtomic(
      target, [bytes](const ByteSink& sink) { return sink(bytes); }, error);
}

bool WriteFileAtomic(const std::filesystem::path& target,
                     const std::function<bool(const ByteSink& sink)>& produce, std::string* error) {
  const std::filesystem::path real = ResolveLinks(target);
  std::filesystem::path folder = real.parent_path();
  if (folder.empty()) folder = ".";

  mode_t mode = NewFileMode();
  struct stat st {};
  const bool exists = ::stat(real.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) return Fail(error, real.string() + " is not a regular file", EISDIR);
    // The rename needs only the folder's permission: a file its user may not write is left
    // as it is.
    if (IsReadOnlyFile(real)) return Fail(error, real.string() + " is read-only", EACCES);
    mode = st.st_mode & 07777;
  }

  std::string temp_name = ".";  // built in steps: GCC 12 warns falsely on "." + string
  temp_name += real.filename().string();
  temp_name += ".XXXXXX";
  std::string temp = (folder / temp_name).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file in " + folder.string(), errno);

  auto abandon = [&](const std::string& what) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, what, err);
  };

  int write_error = 0;
  const ByteSink sink = [&](std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0 && write_error == 0) {
      ssize_t n = ::write(fd, data, left);
      if (n < 0) {
        if (errno != EINTR) write_error = errno;
        continue;
      }
      data += n;
      left -= static_cast<size_t>(n);
    }
    return write_error == 0;
  };
  bool produced = false;
  try {
    produced = produce(sink);
  } catch (const std::exception&) {
    produced = false;
  }
  if (write_error != 0) {
    errno = write_error;
    return abandon("cannot write " + temp);
  }
  if (!produced) {
    errno = ECANCELED;
    return abandon("the contents of " + real.string() + " could not be made");
  }
  // The new file keeps the old one's group (and owner, for the superuser) where it may.
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // Neither may be given away: the file becomes the saving user's, as a new file would.
  }
  if (::fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + temp);
  if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot close " + temp, err);
  }
  if (::rename(temp.c_str(), real.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace " + real.string(), err);
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace qorm::filesystem
