// The application profile as one INI-style file per profile name, shared by running programs.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "libQorm/platform/profile.h"

namespace qorm::platform {

// File layout: root values first, then one "[section]" block per section, each value on one
// "entry=text" line, sorted by name. Backslash, control characters, '=' in names, ']' in
// section names and a leading '[', ';' or '#' of an entry name are written as "\xHH" (a
// backslash itself as "\\"), so any text survives. Lines starting with ';' or '#' and lines
// without '=' are ignored on reading.
std::string FormatProfileText(const ProfileSections& sections);

// Reads a text of FormatProfileText's layout. Never fails: what cannot be read is skipped.
ProfileSections ParseProfileText(std::string_view bytes);

class FileProfile : public Profile {
 public:
  // The file of profile `name` of maker `maker`: "<name>.ini" in the folder <maker> of the
  // user's settings folder ($XDG_CONFIG_HOME, see filesystem::Path::GetSpecialFolder), each
  // name made safe with SafeFileName. Empty when the settings folder is unknown.
  static std::filesystem::path PathFor(std::wstring_view maker, std::wstring_view name);

  // The lock file that serialises writers of `file`: ".<file name>.lock" beside it.
  static std::filesystem::path LockPathFor(const std::filesystem::path& file);

  // A profile over `file`; nothing is read or created until used. A writer waits up to
  // `lock_timeout` for another writer of the same file.
  explicit FileProfile(std::filesystem::path file,
                       std::chrono::milliseconds lock_timeout = std::chrono::seconds(5));

  // Reads the file again only when it changed since it was last read, so values written by
  // another program are seen. A missing or unreadable file gives the fallback.
  std::wstring GetString(std::wstring_view section, std::wstring_view entry,
                         std::wstring_view fallback) override;

  // Takes the file's lock, reads the file afresh, changes only the given values and replaces
  // the file atomically (its folder is created when missing), so values that another
  // program wrote meanwhile are kept and a crash never leaves a half-written profile. Left-
  // over temporary files of writers that died are removed. Returns false, changing nothing,
  // when the lock is not free within the time-out or the file cannot be read or written;
  // last_error() then says why.
  bool WriteStrings(std::span<const ProfileValue> values) override;

  const std::filesystem::path& file() const { return file_; }
  const std::string& last_error() const { return error_; }

 private:
  // Identity of the file's current contents; every replacement gives a new one.
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const struct stat& st);

  // Reads the file into `sections` and `stamp`; false (with error_ set) when it exists but
  // cannot be read. A missing file gives no sections.
  bool Load(ProfileSections& sections, Stamp& stamp);
  void RemoveStaleTemporaries() const;

  std::filesystem::path file_;
  std::chrono::milliseconds lock_timeout_;
  ProfileSections cache_;
  Stamp cache_stamp_;
  bool cache_valid_ = false;
  std::string error_;
};

}  // namespace qorm::platform
