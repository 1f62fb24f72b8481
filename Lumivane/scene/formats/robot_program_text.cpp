/*
 * Turns the raw text of robot programs into numbers and directions: it picks the coding of the
 * bytes, decodes lines, measures position names and splits value lists into six-number poses.
 * Parsing is written once as templates over the character type, and thin overloads expose it for
 * byte lines and for decoded wide lines, so both give the same results. The functions keep no
 * state between calls.
 */
#include "Lumivane/scene/formats/robot_program_text.h"

#include <cstdint>

#include "Lumivane/scene/orientation.h"
#include "libQorm/string/code_page.h"

namespace lumivane::robot_text {

namespace {

// Counts the letter too: "P12=" gives 3, while "P" or "PX" gives 0 because n never moves past 1.
template <class C>
std::size_t PositionNameLengthOf(std::basic_string_view<C> text) {
  if (text.empty() || FoldAscii(text[0]) != C('P')) return 0;
  std::size_t n = 1;
  while (n < text.size() && IsDigitChar(text[n])) ++n;
  return n > 1 ? n : 0;
}

// Cuts one field off the front per round. "1,,3" yields 1, 0, 3 and then the zeros the array
// started with.
template <class C>
std::array<double, 6> CommaValuesOf(std::basic_string_view<C> text) {
  std::array<double, 6> values{};
  for (double& value : values) {
    const std::size_t comma = text.find(C(','));
    // Without a comma left, the count is npos and substr takes the whole remainder as the last
    // field.
    value = qorm::string::TextToDouble(text.substr(0, comma));
    if (comma == std::basic_string_view<C>::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

template <class C>
constexpr bool IsBlankOrTab(C c) {
  return c == C(' ') || c == C('\t');
}

// "1, 2  3,,5" yields 1, 2, 3, 0, 5, 0: the second of two adjacent commas is left in place, so the
// next round reads an empty field there.
template <class C>
std::array<double, 6> BlankOrCommaValuesOf(std::basic_string_view<C> text) {
  std::array<double, 6> values{};
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
  while (count < values.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != C(',') && !IsBlankOrTab(text[end])) ++end;
    values[count++] = qorm::string::TextToDouble(text.substr(pos, end - pos));
    // The separator: blanks, at most one comma, blanks.
    std::size_t next = end;
    while (next < text.size() && IsBlankOrTab(text[next])) ++next;
    if (next < text.size() && text[next] == C(',')) {
      ++next;
      while (next < text.size() && IsBlankOrTab(text[next])) ++next;
    }
    // Separators at the very end start no further field; the remaining values stay 0.
    if (next == end || next >= text.size()) break;
    pos = next;
  }
  return values;
}

}  // namespace

bool IsAsciiBytes(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  // Eight bytes at a time: any high bit set in the word.
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if ((word & 0x8080808080808080ull) != 0) return false;
    p += 8;
    n -= 8;
  }
  while (n > 0) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
    ++p;
    --n;
  }
  return true;
}

std::wstring DecodeLineBytes(std::string_view bytes, LineCoding coding) {
  return coding == LineCoding::kUtf8 ? qorm::string::Utf8ToWide(bytes)
                                     : qorm::string::AnsiToWide(bytes);
}

// UTF-16LE bytes would fall through to the legacy code page here, so ForEachLine tests for that
// mark first.
TextStart ProgramTextStart(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {LineCoding::kUtf8, 3};
  return {};
}

// Expects the byte-order mark already removed, as ForEachLine does.
std::wstring DecodeUtf16Text(std::string_view bytes) {
  return qorm::string::Utf16LeToWide(bytes);
}

bool UpperEquals(std::wstring_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  const std::wstring folded = qorm::string::ToUpper(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    // The cast keeps a signed char from sign-extending when compared with a wide character.
    if (folded[i] != static_cast<unsigned char>(upper[i])) return false;
  }
  return true;
}

std::size_t PositionNameLength(std::wstring_view text) { return PositionNameLengthOf(text); }
std::size_t PositionNameLength(std::string_view text) { return PositionNameLengthOf(text); }

// The first character is dropped unchecked; the empty test is needed because substr(1) throws on
// an empty view.
int PositionNumber(std::wstring_view name) {
  return name.empty() ? 0 : qorm::string::TextToInt(name.substr(1));
}
int PositionNumber(std::string_view name) {
  return name.empty() ? 0 : qorm::string::TextToInt(name.substr(1));
}

std::array<double, 6> CommaValues(std::wstring_view text) { return CommaValuesOf(text); }
std::array<double, 6> CommaValues(std::string_view text) { return CommaValuesOf(text); }

std::array<double, 6> BlankOrCommaValues(std::wstring_view text) {
  return BlankOrCommaValuesOf(text);
}
std::array<double, 6> BlankOrCommaValues(std::string_view text) {
  return BlankOrCommaValuesOf(text);
}

qorm::math::Point3 PosePosition(const std::array<double, 6>& pose) {
  return {pose[0], pose[1], pose[2]};
}

Eigen::Vector3d ReversedZyxToolDirection(const Eigen::Vector3d& xyz) {
  return -RotationZYXToToolVector(xyz);
}

// Goes through equivalent X-Y-Z angles, then negates the resulting vector.
Eigen::Vector3d ReversedZyzToolDirection(const Eigen::Vector3d& zyz) {
  return -EulerXYZToToolVector(EulerZYZToEulerXYZ(zyz));
}

}  // namespace lumivane::robot_text
