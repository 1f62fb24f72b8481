/*
 * Holds settings as two nested maps, section and then entry, and gives the program one
 * process-wide profile to read and write through. The integer and single-value calls are built on
 * the two virtual ones, GetString and WriteStrings, so a new kind of profile supplies just those.
 * A plain global pointer selects the current profile, and an empty one answers while that pointer
 * is null.
 */
#include "libQorm/platform/profile.h"

#include <algorithm>

#include "libQorm/string/number.h"

namespace qorm::platform {
namespace {

wchar_t FoldAscii(wchar_t c) {
  // Upper and lower case lie 32 apart in ASCII, so L'A' (65) becomes L'a' (97); other characters
  // pass unchanged, whatever the locale.
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// A profile for programs that have not set theirs: nothing to read, nowhere to write.
class NoProfile : public Profile {
 public:
  std::wstring GetString(std::wstring_view, std::wstring_view,
                         std::wstring_view fallback) override {
    return std::wstring(fallback);
  }
  bool WriteStrings(std::span<const ProfileValue>) override { return false; }
};

NoProfile no_profile;
Profile* application_profile = nullptr;

}  // namespace

bool ProfileNameLess::operator()(std::wstring_view a, std::wstring_view b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](wchar_t x, wchar_t y) { return FoldAscii(x) < FoldAscii(y); });
}

bool Profile::WriteString(std::wstring_view section, std::wstring_view entry,
                          std::wstring_view text) {
  const ProfileValue value{std::wstring(section), std::wstring(entry), std::wstring(text)};
  return WriteStrings({&value, 1});
}

int Profile::GetInt(std::wstring_view section, std::wstring_view entry, int fallback) {
  static const std::wstring kMissing;
  const std::wstring text = GetString(section, entry, kMissing);
  int value = 0;
  // A scan that stops early, as at the x of "12x", gives a count below the text's size and so the
  // fallback.
  return !text.empty() && string::ScanInt(text, value) == text.size() ? value : fallback;
}

bool Profile::WriteInt(std::wstring_view section, std::wstring_view entry, int value) {
  return WriteString(section, entry, std::to_wstring(value));
}

void ApplyProfileValues(ProfileSections& sections, std::span<const ProfileValue> values) {
  for (const ProfileValue& v : values) {
    ProfileEntries& entries = sections[v.section];
    auto it = entries.find(v.entry);
    if (it == entries.end()) {
      entries.emplace(v.entry, v.text);
    } else {
      // Assigning to the mapped text keeps the stored spelling of the name: writing "WIDTH" over
      // "Width" leaves the name "Width". Of duplicates in `values`, the last wins.
      it->second = v.text;
    }
  }
}

std::wstring MemoryProfile::GetString(std::wstring_view section, std::wstring_view entry,
                                      std::wstring_view fallback) {
  auto s = sections_.find(section);
  if (s == sections_.end()) return std::wstring(fallback);
  auto e = s->second.find(entry);
  return e == s->second.end() ? std::wstring(fallback) : e->second;
}

bool MemoryProfile::WriteStrings(std::span<const ProfileValue> values) {
  if (fail_writes_) return false;
  ApplyProfileValues(sections_, values);
  return true;
}

Profile& ApplicationProfile() {
  return application_profile ? *application_profile : no_profile;
}

void SetApplicationProfile(Profile* profile) {
  application_profile = profile;
}

}  // namespace qorm::platform
