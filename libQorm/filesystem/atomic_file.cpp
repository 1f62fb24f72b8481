#include "libQorm/filesystem/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qorm::filesystem {
namespace {

bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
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

  mode_t mode = 0666 & ~[] { mode_t m = umask(0); umask(m); return m; }();
  struct stat st {};
  if (::stat(real.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(error, real.string() + " is not a regular file", EISDIR);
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
