// The application profile: per-user settings in named sections, written value by value.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace qorm::platform {

// One value to write: `section` ("" is the root of the profile), `entry` and its text.
struct ProfileValue {
  std::wstring section;
  std::wstring entry;
  std::wstring text;
};

// Orders names ignoring the case of ASCII letters, as the settings store does.
struct ProfileNameLess {
  bool operator()(std::wstring_view a, std::wstring_view b) const;
  using is_transparent = void;
};

using ProfileEntries = std::map<std::wstring, std::wstring, ProfileNameLess>;
using ProfileSections = std::map<std::wstring, ProfileEntries, ProfileNameLess>;

// Section and entry names match without regard to the case of ASCII letters.
class Profile {
 public:
  virtual ~Profile() = default;

  // The text of `entry` in `section`; `fallback` when the entry is missing or the profile
  // cannot be read.
  virtual std::wstring GetString(std::wstring_view section, std::wstring_view entry,
                                 std::wstring_view fallback) = 0;

  // Stores every value of `values`, leaving all other values as they are (also those that
  // another program wrote meanwhile). Returns true when all were stored; on false none was.
  virtual bool WriteStrings(std::span<const ProfileValue> values) = 0;

  // One value; see WriteStrings.
  bool WriteString(std::wstring_view section, std::wstring_view entry, std::wstring_view text);

  // The entry read as a decimal integer; `fallback` when it is missing or its text is not a
  // whole integer within the range of int.
  int GetInt(std::wstring_view section, std::wstring_view entry, int fallback);

  // Stores the integer as decimal text; see WriteStrings.
  bool WriteInt(std::wstring_view section, std::wstring_view entry, int value);
};

// A profile held in memory only, for tests of code that reads and writes settings.
class MemoryProfile : public Profile {
 public:
  std::wstring GetString(std::wstring_view section, std::wstring_view entry,
                         std::wstring_view fallback) override;
  bool WriteStrings(std::span<const ProfileValue> values) override;

  // While set, every write fails and changes nothing.
  void set_fail_writes(bool fail) { fail_writes_ = fail; }
  const ProfileSections& sections() const { return sections_; }

 private:
  ProfileSections sections_;
  bool fail_writes_ = false;
};

// Applies `values` to `sections`.
void ApplyProfileValues(ProfileSections& sections, std::span<const ProfileValue> values);

// The running application's profile. Until the application sets one, reads give their
// fallbacks and writes fail.
Profile& ApplicationProfile();

// Makes `profile` the application profile (null: none). The caller keeps it alive while set.
void SetApplicationProfile(Profile* profile);

}  // namespace qorm::platform
