// Well-known folders of `Path`: temporary folder and names, current directory, module file
// and the special folders (XDG base and user directories).
#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"

namespace qorm::filesystem {
namespace {

// An absolute path from the environment; unset, empty and relative values count as absent,
// as the XDG base directory rules say.
std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// `base` followed by `tail`; empty when there is no base.
std::string Below(const std::string& base, const char* tail) {
  return base.empty() ? base : base + tail;
}

// $name when it is set, else $HOME followed by `fallback` (empty without a home).
std::string XdgHome(const char* name, const char* fallback) {
  std::string value = AbsoluteEnv(name);
  return value.empty() ? Below(HomeFolder(), fallback) : value;
}

// The first absolute entry of the colon-separated list $name, else `fallback`.
std::string XdgFirstDir(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string list = value ? value : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start && list[start] == '/') return list.substr(start, end - start);
    start = end + 1;
  }
  return fallback;
}

// Reads `key` ("XDG_DOCUMENTS_DIR") from user-dirs.dirs: a quoted value that is either
// "$HOME/..." or an absolute path, with backslash escapes. Empty when absent or unusable.
std::string UserDir(const std::string& key) {
  std::string config = XdgHome("XDG_CONFIG_HOME", "/.config");
  if (config.empty()) return {};
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  std::string result;
  while (std::getline(in, line)) {
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos || line.compare(pos, key.size(), key) != 0) continue;
    pos += key.size();
    if (line.compare(pos, 2, "=\"") != 0) continue;
    std::string value;
    for (pos += 2; pos < line.size() && line[pos] != '"'; ++pos) {
      if (line[pos] == '\\' && pos + 1 < line.size()) ++pos;
      value.push_back(line[pos]);
    }
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
      result = Below(HomeFolder(), value.c_str() + 5);
    } else if (!value.empty() && value[0] == '/') {
      result = value;
    }
  }
  return result;
}

std::string UserDirOrHome(const std::string& key, const char* fallback) {
  std::string dir = UserDir(key);
  return dir.empty() ? Below(HomeFolder(), fallback) : dir;
}

struct FolderKind {
  const char* env;          // override variable
  std::string (*locate)();  // the Linux folder; null for no equivalent
};

const std::array<FolderKind, 16> kKinds = {{
    {"QORM_FOLDER_APPDATA", [] { return XdgHome("XDG_CONFIG_HOME", "/.config"); }},
    {"QORM_FOLDER_LOCAL_APPDATA", [] { return XdgHome("XDG_DATA_HOME", "/.local/share"); }},
    {"QORM_FOLDER_LOCAL_APPDATA_LOW", nullptr},
    {"QORM_FOLDER_DESKTOP", [] { return UserDirOrHome("XDG_DESKTOP_DIR", "/Desktop"); }},
    {"QORM_FOLDER_FAVORITES", nullptr},
    {"QORM_FOLDER_PERSONAL", [] { return UserDirOrHome("XDG_DOCUMENTS_DIR", ""); }},
    {"QORM_FOLDER_SENDTO", nullptr},
    {"QORM_FOLDER_PROGRAM_FILES", nullptr},
    {"QORM_FOLDER_COMMON_FILES", nullptr},
    {"QORM_FOLDER_PROGRAMS",
     [] { return Below(XdgHome("XDG_DATA_HOME", "/.local/share"), "/applications"); }},
    {"QORM_FOLDER_STARTUP",
     [] { return Below(XdgHome("XDG_CONFIG_HOME", "/.config"), "/autostart"); }},
    {"QORM_FOLDER_COMMON_APPDATA", [] { return XdgFirstDir("XDG_DATA_DIRS", "/usr/local/share"); }},
    {"QORM_FOLDER_COMMON_DESKTOP", nullptr},
    {"QORM_FOLDER_COMMON_DOCUMENTS", [] { return XdgHome("XDG_DATA_HOME", "/.local/share"); }},
    {"QORM_FOLDER_COMMON_PROGRAMS",
     [] { return XdgFirstDir("XDG_DATA_DIRS", "/usr/local/share") + "/applications"; }},
    {"QORM_FOLDER_COMMON_STARTUP",
     [] { return XdgFirstDir("XDG_CONFIG_DIRS", "/etc/xdg") + "/autostart"; }},
}};

Path FolderFromBytes(const std::string& bytes) {
  if (bytes.empty() || bytes[0] != '/') return Path();
  Path folder{std::filesystem::path(bytes)};
  folder.TrimTrailingSeparator();
  return folder;
}

// True when `folder` is a real directory (not a link) of this user that nobody else can
// enter; creates it with mode 0700 when it is missing.
bool EnsurePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

Path Path::GetTempDirectory() {
  Path folder = FolderFromBytes(AbsoluteEnv("QORM_FOLDER_TEMP"));
  if (folder.IsEmpty()) {
    Path base = FolderFromBytes(AbsoluteEnv("TMPDIR"));
    if (base.IsEmpty()) base = L"/tmp";
    folder = base.Combine(L"qorm-" + std::to_wstring(::geteuid()));
  }
  if (!EnsurePrivateFolder(folder.ToFsPath().native())) return Path();
  return folder;
}

Path Path::GetTempFileName() {
  Path folder = GetTempDirectory();
  if (folder.IsEmpty()) return Path();
  static constexpr wchar_t kChars[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, std::size(kChars) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = L"~";
    for (int i = 0; i < 8; ++i) name.push_back(kChars[pick(random)]);
    Path candidate = folder.Combine(name);
    struct stat st {};
    if (::lstat(candidate.ToFsPath().c_str(), &st) != 0 && errno == ENOENT) return candidate;
  }
  return Path();
}

Path Path::GetCurrentDirectory() {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? Path() : Path(cwd);
}

Path Path::GetModulePath(const void* address) {
  if (address) {
    Dl_info info{};
    if (::dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] == '/') {
      return Path(std::filesystem::path(info.dli_fname));
    }
    // An address in the program itself may come back under the relative name it was
    // started with; the link below gives its full name.
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? Path() : Path(exe);
}

Path Path::GetSpecialFolder(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return Path();
  const FolderKind& entry = kKinds[static_cast<size_t>(kind)];
  std::string folder = AbsoluteEnv(entry.env);
  if (folder.empty() && entry.locate) folder = entry.locate();
  return FolderFromBytes(folder);
}

}  // namespace qorm::filesystem
