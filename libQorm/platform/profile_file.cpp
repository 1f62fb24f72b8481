/*
 * Keeps settings in a text file that several processes may read and change. Reads use a cached
 * parse, loaded again when the file's stamp differs from the remembered one. Writes take a lock
 * file, load the current contents, merge the new values in and replace the file in one step.
 * Formatting and parsing share one escape scheme, so separators and line breaks inside names or
 * texts do not upset the line structure.
 */
#include "libQorm/platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/platform/named_lock.h"
#include "libQorm/string/code_page.h"

namespace qorm::platform {
namespace {

enum class Part { kSection, kEntry, kText };

bool NeedsEscape(wchar_t c, Part part, bool first) {
  // These are escaped in all three parts: a raw line feed would end the line, a trailing carriage
  // return would be stripped on reading, and a backslash could be taken for the start of an
  // escape.
  if (c == L'\\' || c < 0x20 || c == 0x7F) return true;
  switch (part) {
    case Part::kSection:
      return c == L']';
    case Part::kEntry:
      // The parser splits at the first '=' and judges a line by its first character, so the other
      // three matter just at the start of a name.
      return c == L'=' || (first && (c == L'[' || c == L';' || c == L'#'));
    case Part::kText:
      return false;
  }
  return false;
}

void AppendEscaped(std::wstring& out, std::wstring_view text, Part part) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\\') {
      out += L"\\\\";
    } else if (NeedsEscape(c, part, i == 0)) {
      out += L"\\x";
      // High digit first: a line feed (10) becomes \x0A and ']' becomes \x5D.
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// Undoes AppendEscaped; a backslash that starts no known escape stays as it is.
std::wstring Unescape(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size()) {
      if (text[i + 1] == L'\\') {
        out += L'\\';
        ++i;
        continue;
      }
      // Both digits must lie inside the text: for "\x4" the index i + 3 is past the end, so the
      // backslash is copied as it stands.
      if (text[i + 1] == L'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
          HexValue(text[i + 3]) >= 0) {
        out += static_cast<wchar_t>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

std::string FormatProfileText(const ProfileSections& sections) {
  std::wstring out;
  for (const auto& [section, entries] : sections) {
    if (entries.empty()) continue;
    // The root's empty name sorts before other names, so its values come out ahead of the first
    // header; after a header they would be read back as part of that section.
    if (!section.empty()) {
      if (!out.empty()) out += L'\n';
      out += L'[';
      AppendEscaped(out, section, Part::kSection);
      out += L"]\n";
    }
    for (const auto& [entry, text] : entries) {
      AppendEscaped(out, entry, Part::kEntry);
      out += L'=';
      AppendEscaped(out, text, Part::kText);
      out += L'\n';
    }
  }
  return string::WideToUtf8(out);
}

ProfileSections ParseProfileText(std::string_view bytes) {
  const std::wstring text = string::Utf8ToWide(bytes);
  ProfileSections sections;
  // Lines before the first header belong to the root. The pointer may be kept across the loop
  // because inserting into a std::map does not move its existing elements.
  ProfileEntries* current = &sections[L""];
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    if (line.empty() || line.front() == L';' || line.front() == L'#') continue;
    if (line.front() == L'[') {
      // The first raw ']' ends the name, since one inside the name is written escaped. A header
      // without ']' is skipped, and the entries after it go on into the section before it.
      const size_t close = line.find(L']');
      if (close != std::wstring_view::npos)
        current = &sections[Unescape(line.substr(1, close - 1))];
      continue;
    }
    // Further '=' signs belong to the text: "a=b=c" gives entry "a" the text "b=c".
    const size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) continue;
    // The first of duplicate entries counts.
    current->emplace(Unescape(line.substr(0, equals)), Unescape(line.substr(equals + 1)));
  }
  if (sections[L""].empty()) sections.erase(L"");
  return sections;
}

std::filesystem::path FileProfile::PathFor(std::wstring_view maker, std::wstring_view name) {
  const filesystem::Path settings =
      filesystem::Path::GetSpecialFolder(filesystem::SpecialFolderKind::kAppData);
  if (settings.IsEmpty()) return {};
  return settings.ToFsPath() / SafeFileName(maker) / (SafeFileName(name) + ".ini");
}

std::filesystem::path FileProfile::LockPathFor(const std::filesystem::path& file) {
  // Appended piece by piece: "." + name trips GCC 12's -Wrestrict false positive at -O3.
  std::string name(1, '.');
  name += file.filename().string();
  name += ".lock";
  return file.parent_path() / name;
}

FileProfile::Stamp FileProfile::StampOf(const struct stat& st) {
  // The time is joined into one count of nanoseconds: 2 s and 5 ns give 2000000005. The leading
  // true keeps this stamp different from the default one, which stands for a missing file.
  return {true, st.st_dev, st.st_ino, st.st_size,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

FileProfile::FileProfile(std::filesystem::path file, std::chrono::milliseconds lock_timeout)
    : file_(std::move(file)), lock_timeout_(lock_timeout) {}

bool FileProfile::Load(ProfileSections& sections, Stamp& stamp) {
  sections.clear();
  stamp = Stamp{};
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file counts as loaded and empty, so the first write can create it.
    if (errno == ENOENT) return true;
    error_ = "cannot open " + file_.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string bytes;
  // Asking the open descriptor, not the path, ties the stamp to the file being read even if the
  // path is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (ok) {
      // A read into a full buffer would ask for 0 bytes and look like the end of the file. A file
      // of 100 bytes therefore gets a buffer of 4196 for the read that returns 0, and one that
      // grew since fstat is still read to its end.
      if (got == bytes.size()) bytes.resize(bytes.size() + 4096);
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  // The message is built before close, which may change errno.
  if (!ok) error_ = "cannot read " + file_.string() + ": " + std::strerror(errno);
  ::close(fd);
  if (!ok) return false;
  stamp = StampOf(st);
  sections = ParseProfileText(bytes);
  return true;
}

std::wstring FileProfile::GetString(std::wstring_view section, std::wstring_view entry,
                                    std::wstring_view fallback) {
  struct stat st {};
  const Stamp now = ::stat(file_.c_str(), &st) == 0 ? StampOf(st) : Stamp{};
  if (!cache_valid_ || !(now == cache_stamp_)) {
    // A failed load leaves the cache invalid, so the next call tries again instead of answering
    // from an empty cache.
    cache_valid_ = Load(cache_, cache_stamp_);
    if (!cache_valid_) return std::wstring(fallback);
  }
  const auto s = cache_.find(section);
  if (s == cache_.end()) return std::wstring(fallback);
  const auto e = s->second.find(entry);
  return e == s->second.end() ? std::wstring(fallback) : e->second;
}

bool FileProfile::WriteStrings(std::span<const ProfileValue> values) {
  error_.clear();
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  LockFile lock;
  switch (lock.Acquire(LockPathFor(file_), lock_timeout_, &error_)) {
    case LockStatus::kAcquired:
      break;
    case LockStatus::kBusy:
      error_ = "another program keeps " + file_.string() + " locked";
      return false;
    case LockStatus::kFailed:
      return false;
  }
  RemoveStaleTemporaries();
  ProfileSections sections;
  Stamp stamp;
  // Loading into locals, not the cache, makes the merge start from what is on disk under the lock,
  // and a write that fails leaves the cache as it was.
  if (!Load(sections, stamp)) return false;
  ApplyProfileValues(sections, values);
  if (!filesystem::WriteFileAtomic(file_, FormatProfileText(sections), &error_)) return false;
  // The next read loads the new file (or a newer one of another writer).
  cache_valid_ = false;
  return true;
}

void FileProfile::RemoveStaleTemporaries() const {
  // WriteFileAtomic names its temporary ".<file name>.XXXXXX". Every writer holds the lock
  // while its temporary exists, so one found under the lock belongs to a writer that died.
  std::string prefix(1, '.');
  prefix += file_.filename().string();
  prefix += '.';
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(file_.parent_path(), ec)) {
    const std::string name = item.path().filename().string();
    // For "app.ini" the prefix ".app.ini." has 9 characters, so names of 15 match; the lock file
    // ".app.ini.lock" has 13 and is left alone.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::filesystem::remove(item.path(), ec);
    }
  }
}

}  // namespace qorm::platform
