// Four-part program and data versions a.b.c.d: parsing, formatting and ordering.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace qorm::util {

class Version {
 public:
  Version() = default;
  Version(std::int32_t major_number, std::int32_t minor_number, std::int32_t build_number,
          std::int32_t revision_number)
      : major{major_number}, minor{minor_number}, build{build_number}, revision{revision_number} {}
  virtual ~Version() = default;
  Version(const Version&) = default;
  Version(Version&&) noexcept = default;
  Version& operator=(const Version&) = default;
  Version& operator=(Version&&) noexcept = default;

  // "%d.%d.%d.%d" of the four numbers.
  std::wstring Format() const;
  // The same text under the name the component catalogue uses.
  std::wstring ToText() const { return Format(); }
  // Sets the four numbers from the fields 0 to 3 of `text` split at '.'; each field is read
  // as a leading integer (blanks and a sign allowed), and a missing or non-numeric field
  // gives 0. Never fails.
  void Parse(const std::wstring& text);

  // major·10⁶ + minor·10³ + build + revision·10⁻⁴: the parts are not range-checked, so a
  // minor number of 1000 counts like the next major number.
  double Value() const;
  // 0 when the values differ by less than 1e-6, else -1 or 1 as this version is older or
  // newer than `other`.
  int Compare(const Version& other) const;
  friend bool operator==(const Version& a, const Version& b) { return a.Compare(b) == 0; }
  friend std::weak_ordering operator<=>(const Version& a, const Version& b) {
    return a.Compare(b) <=> 0;
  }

  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t build = 0;
  std::int32_t revision = 0;
};

}  // namespace qorm::util
