#include "libQorm/filesystem/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace qorm::filesystem {
namespace {

namespace fs = std::filesystem;

// Sorted by the case-folded name; names equal that way keep byte order, so the result
// never depends on the order the system lists them in.
bool NameBefore(const std::wstring& a, const std::wstring& b) {
  int c = CompareNamesNoCase(a, b);
  return c != 0 ? c < 0 : a < b;
}

// The names in the folder, sorted; none when it cannot be listed.
std::vector<std::wstring> SortedNames(const Path& folder) {
  std::vector<std::wstring> names;
  std::error_code ec;
  fs::directory_iterator it(folder.ToFsPath(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    names.push_back(Path(it->path().filename()).GetText());
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

// Empties the open folder `dir` without following links; returns false when something
// could not be removed. Takes ownership of `dir`.
bool ClearFolder(int dir) {
  DIR* stream = ::fdopendir(dir);
  if (!stream) {
    ::close(dir);
    return false;
  }
  // Read all names first: removing entries while reading may skip some.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(stream)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  bool ok = true;
  for (const std::string& name : names) {
    // O_NOFOLLOW makes this fail for a link, which is then unlinked itself.
    int sub =
        ::openat(::dirfd(stream), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) {
      ok = ClearFolder(sub) && ok;
      if (::unlinkat(::dirfd(stream), name.c_str(), AT_REMOVEDIR) != 0) ok = false;
    } else if (::unlinkat(::dirfd(stream), name.c_str(), 0) != 0 && errno != ENOENT) {
      ok = false;
    }
  }
  ::closedir(stream);
  return ok;
}

// The folder's identity for the walk of ListFilesRecursive.
struct FolderId {
  dev_t device;
  ino_t inode;
  bool operator<(const FolderId& o) const {
    return device != o.device ? device < o.device : inode < o.inode;
  }
};

void ListFilesBelow(const Path& folder, std::vector<Path>& files, std::set<FolderId>& entered) {
  std::vector<Path> entries;
  ListDirectory(folder, entries);
  for (Path& entry : entries) {
    struct stat st {};
    if (::stat(entry.ToFsPath().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      if (entered.insert({st.st_dev, st.st_ino}).second) ListFilesBelow(entry, files, entered);
    } else {
      files.push_back(std::move(entry));
    }
  }
}

}  // namespace

int ListFilesRecursive(const Path& folder, std::vector<Path>& files) {
  std::set<FolderId> entered;
  struct stat st {};
  if (::stat(folder.ToFsPath().c_str(), &st) == 0) entered.insert({st.st_dev, st.st_ino});
  ListFilesBelow(folder, files, entered);
  return static_cast<int>(files.size());
}

int ListDirectory(const Path& folder, std::vector<Path>& entries) {
  entries.clear();
  for (const std::wstring& name : SortedNames(folder)) entries.push_back(folder.Combine(name));
  return static_cast<int>(entries.size());
}

Path FindFileNoCase(const Path& folder, std::wstring_view name) {
  if (name.empty() || name == L"." || name == L".." || name.find(L'/') != name.npos ||
      name.find(L'\0') != name.npos) {
    return Path();
  }
  Path exact = folder.Combine(name);
  if (exact.IsEmpty()) return Path();
  struct stat st {};
  if (::lstat(exact.ToFsPath().c_str(), &st) == 0) return exact;
  for (const std::wstring& entry : SortedNames(folder)) {
    if (CompareNamesNoCase(entry, name) == 0) return folder.Combine(entry);
  }
  return Path();
}

std::uint64_t GetFileSize(const Path& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path.ToFsPath(), ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}

int CreateDirectories(const Path& path) {
  if (path.IsEmpty()) return 1;
  std::error_code ec;
  fs::create_directories(path.ToFsPath(), ec);
  return ec ? 1 : 0;
}

int RemovePath(const Path& path) {
  if (path.IsEmpty()) return 1;
  std::error_code ec;
  fs::remove(path.ToFsPath(), ec);
  return ec ? 1 : 0;
}

int RemoveDirectoryTree(const Path& folder) {
  if (folder.IsEmpty()) return 1;
  const fs::path native = folder.ToFsPath();
  int dir = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir >= 0) ClearFolder(dir);
  return RemovePath(folder);
}

int CopyFileOverwrite(const Path& source, const Path& target) {
  if (source.IsEmpty() || target.IsEmpty()) return 1;
  std::error_code ec;
  fs::copy_file(source.ToFsPath(), target.ToFsPath(), fs::copy_options::overwrite_existing, ec);
  return ec ? 1 : 0;
}

}  // namespace qorm::filesystem
