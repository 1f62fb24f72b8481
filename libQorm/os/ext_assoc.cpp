#include "libQorm/os/ext_assoc.h"

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/os/desktop_entry.h"
#include "libQorm/os/mime_package.h"
#include "libQorm/os/mimeapps_list.h"
#include "libQorm/platform/process.h"

namespace qorm::os {
namespace {

namespace fs = std::filesystem;
using Bytes = std::optional<std::string>;  // a file's bytes; none when there is no file

constexpr std::string_view kTypePrefix = "application/x-torvek-ext-";
constexpr std::string_view kDesktopPrefix = "torvek-assoc-";
constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr const char* kPackageName = "torvek-robot-editor-assoc.xml";
constexpr auto kUpdateTimeout = std::chrono::seconds(30);
// Larger files are none of ours.
constexpr std::uint64_t kReadLimit = 16u << 20;

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// True for the names AssocDesktopId makes.
bool IsOurDesktopId(std::string_view name) {
  if (name.size() != kDesktopPrefix.size() + 16 + kDesktopSuffix.size() ||
      !name.starts_with(kDesktopPrefix) || !name.ends_with(kDesktopSuffix)) {
    return false;
  }
  const std::string_view hex = name.substr(kDesktopPrefix.size(), 16);
  for (char c : hex) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

bool IsUsableProgramBytes(std::string_view bytes) {
  if (bytes.empty() || bytes.front() != '/' || !IsValidUtf8(bytes)) return false;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '%') return false;
  }
  // C1 control characters, U+0080..U+009F, are two bytes C2 80..C2 9F in UTF-8.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) == 0xC2 &&
        static_cast<unsigned char>(bytes[i + 1]) <= 0x9F) {
      return false;
    }
  }
  return true;
}

std::string ProgramBytes(std::wstring_view path) {
  return filesystem::Path(std::wstring(path)).ToFsPath().native();
}

// The file's bytes now, or none when it is not there. False when it is there but cannot be
// read (not a regular file, no access, too large).
bool ReadCurrent(const fs::path& file, Bytes& bytes) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (status.type() == fs::file_type::not_found) {
    bytes.reset();
    return true;
  }
  if (ec) return false;
  std::string read;
  if (!filesystem::ReadRegularFile(file, read, kReadLimit)) return false;
  bytes = std::move(read);
  return true;
}

// Makes the file hold `bytes` (atomically, creating its folder), or removes it for none.
bool Put(const fs::path& file, const Bytes& bytes) {
  std::error_code ec;
  if (!bytes) {
    fs::remove(file, ec);
    return !ec;
  }
  fs::create_directories(file.parent_path(), ec);
  return filesystem::WriteFileAtomic(file, *bytes);
}

// update-mime-database on `mime_dir`: true when it ran and exited with 0 in time. One still
// running after the time-out is killed. `idle` runs between waits of 100 ms.
bool UpdateMimeDatabase(const fs::path& mime_dir, const std::function<void()>& idle) {
  const pid_t pid = platform::SpawnProcess({"update-mime-database", mime_dir.native()});
  if (pid < 0) return false;
  int code = -1;
  const auto deadline = std::chrono::steady_clock::now() + kUpdateTimeout;
  platform::WaitStatus status = platform::WaitStatus::kTimedOut;
  while (status == platform::WaitStatus::kTimedOut && std::chrono::steady_clock::now() < deadline) {
    if (idle) idle();
    status = platform::WaitForProcess(pid, std::chrono::milliseconds(100), &code);
  }
  if (status == platform::WaitStatus::kTimedOut) {
    ::kill(pid, SIGKILL);
    if (platform::WaitForProcess(pid, std::chrono::seconds(5)) != platform::WaitStatus::kExited) {
      platform::ReleaseProcess(pid);
    }
    return false;
  }
  return status == platform::WaitStatus::kExited && code == 0;
}

struct Assoc {
  std::string ext;      // as the user wrote it
  std::string program;  // path bytes
};

struct Change {
  fs::path file;
  Bytes before;
  Bytes after;
};

// Puts the first `count` changes back, last first.
void Restore(const std::vector<Change>& changes, size_t count) {
  while (count > 0) {
    --count;
    Put(changes[count].file, changes[count].before);
  }
}

}  // namespace

bool IsValidAssocExtensionBytes(std::string_view ext) {
  if (ext.empty() || ext.size() > 32 || ext.front() == '.' || ext.back() == '.') return false;
  for (char c : ext) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '+' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool IsValidAssocExtension(std::wstring_view ext) {
  std::string ascii;
  for (wchar_t c : ext) {
    if (c <= 0 || c >= 0x80) return false;
    ascii += static_cast<char>(c);
  }
  return IsValidAssocExtensionBytes(ascii);
}

bool IsUsableAssocProgramPath(std::wstring_view path) {
  for (wchar_t c : path) {
    if (c == 0) return false;
  }
  return IsUsableProgramBytes(ProgramBytes(path));
}

std::string AssocMimeType(std::wstring_view ext) {
  std::string type(kTypePrefix);
  for (wchar_t c : ext) type += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
  return type;
}

std::string AssocDesktopId(std::string_view program_bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : program_bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(kDesktopPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(hash >> shift) & 0xF];
  id += kDesktopSuffix;
  return id;
}

int SetExtAssoc(const std::vector<ExtAssocRecord>& records, const std::function<void()>& idle) {
  for (const ExtAssocRecord& record : records) {
    if (!IsValidAssocExtension(record.ext)) return 1;
    if (!record.app.empty() && !IsUsableAssocProgramPath(record.app)) return 1;
  }
  const filesystem::Path data = filesystem::Path::GetSpecialFolder(filesystem::kLocalAppData);
  const filesystem::Path config = filesystem::Path::GetSpecialFolder(filesystem::kAppData);
  if (data.IsEmpty() || config.IsEmpty()) return 1;
  const fs::path mime_dir = data.ToFsPath() / "mime";
  const fs::path package_file = mime_dir / "packages" / kPackageName;
  const fs::path apps_dir = data.ToFsPath() / "applications";
  const fs::path list_file = config.ToFsPath() / "mimeapps.list";

  // The associations as the files hold them now: our types, each with the program of the
  // desktop entry that mimeapps.list makes its default.
  Bytes package;
  Bytes list;
  if (!ReadCurrent(package_file, package) || !ReadCurrent(list_file, list)) return 1;
  std::map<std::string, std::string> defaults;  // type -> desktop id
  for (const MimeAppsEntry& entry : ReadDefaultApplications(list.value_or(""), kTypePrefix)) {
    defaults.emplace(entry.first, entry.second.substr(0, entry.second.find(';')));
  }
  std::map<std::string, Assoc> assoc;  // extension in lower case -> association
  for (const MimeGlobType& type :
       ReadMimePackage(package.value_or(""), kTypePrefix, IsValidAssocExtensionBytes)) {
    const std::string lower = LowerAscii(type.ext);
    const auto id = defaults.find(type.type);
    if (type.type != std::string(kTypePrefix) + lower || id == defaults.end() ||
        !IsOurDesktopId(id->second)) {
      continue;
    }
    Bytes entry;
    if (!ReadCurrent(apps_dir / id->second, entry)) return 1;
    const std::string program = entry ? ReadDesktopEntryProgram(*entry) : std::string();
    if (IsUsableProgramBytes(program)) assoc[lower] = {type.ext, program};
  }

  for (const ExtAssocRecord& record : records) {
    const std::string ext = ProgramBytes(record.ext);  // ASCII, checked above
    if (record.app.empty()) {
      assoc.erase(LowerAscii(ext));
    } else {
      assoc[LowerAscii(ext)] = {ext, ProgramBytes(record.app)};
    }
  }

  // The files as they should be.
  std::vector<MimeGlobType> types;
  std::map<std::string, std::vector<std::string>> by_program;  // program -> its types
  std::vector<MimeAppsEntry> entries;
  for (const auto& [lower, a] : assoc) {
    const std::string type = std::string(kTypePrefix) + lower;
    types.push_back({type, a.ext});
    by_program[a.program].push_back(type);
    entries.emplace_back(type, AssocDesktopId(a.program) + ";");
  }
  std::vector<Change> changes;
  changes.push_back({package_file, package,
                     types.empty() ? Bytes() : Bytes(FormatMimePackage(types))});
  std::map<std::string, Bytes> desktop;  // desktop id -> its new bytes (none: removed)
  std::error_code ec;
  for (fs::directory_iterator it(apps_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (IsOurDesktopId(name)) desktop[name] = Bytes();
  }
  for (const auto& [program, program_types] : by_program) {
    desktop[AssocDesktopId(program)] = FormatAssocDesktopEntry(program, program_types);
  }
  for (const auto& [id, bytes] : desktop) {
    Change change{apps_dir / id, Bytes(), bytes};
    if (!ReadCurrent(change.file, change.before)) return 1;
    changes.push_back(std::move(change));
  }
  if (list || !entries.empty()) {
    changes.push_back(
        {list_file, list, ReplaceDefaultApplications(list.value_or(""), kTypePrefix, entries)});
  }

  // Every file replaced, then the database; on any failure everything is put back.
  fs::create_directories(mime_dir / "packages", ec);
  for (size_t i = 0; i < changes.size(); ++i) {
    if (changes[i].after == changes[i].before) continue;
    if (!Put(changes[i].file, changes[i].after)) {
      Restore(changes, i + 1);
      return 1;
    }
  }
  if (!UpdateMimeDatabase(mime_dir, idle)) {
    Restore(changes, changes.size());
    UpdateMimeDatabase(mime_dir, idle);
    return 1;
  }
  return 0;
}

}  // namespace qorm::os
