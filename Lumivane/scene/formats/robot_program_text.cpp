#include "Lumivane/scene/formats/robot_program_text.h"

#include "Lumivane/scene/orientation.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane::robot_text {

namespace {

constexpr wchar_t FoldAscii(wchar_t c) {
  return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

constexpr bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

constexpr bool IsBlankOrTab(wchar_t c) {
  return c == L' ' || c == L'\t';
}

}  // namespace

std::size_t PositionNameLength(std::wstring_view text) {
  if (text.empty() || FoldAscii(text[0]) != L'P') return 0;
  std::size_t n = 1;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n > 1 ? n : 0;
}

int PositionNumber(std::wstring_view name) {
  return name.empty() ? 0 : qorm::string::TextToInt(name.substr(1));
}

std::array<double, 6> CommaValues(std::wstring_view text) {
  std::array<double, 6> values{};
  for (double& value : values) {
    const std::size_t comma = text.find(L',');
    value = qorm::string::TextToDouble(text.substr(0, comma));
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

std::array<double, 6> BlankOrCommaValues(std::wstring_view text) {
  std::array<double, 6> values{};
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
  while (count < values.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != L',' && !IsBlankOrTab(text[end])) ++end;
    values[count++] = qorm::string::TextToDouble(text.substr(pos, end - pos));
    // The separator: blanks, at most one comma, blanks.
    std::size_t next = end;
    while (next < text.size() && IsBlankOrTab(text[next])) ++next;
    if (next < text.size() && text[next] == L',') {
      ++next;
      while (next < text.size() && IsBlankOrTab(text[next])) ++next;
    }
    if (next == end || next >= text.size()) break;
    pos = next;
  }
  return values;
}

qorm::math::Point3 PosePosition(const std::array<double, 6>& pose) {
  return {pose[0], pose[1], pose[2]};
}

Eigen::Vector3d ReversedZyxToolDirection(const Eigen::Vector3d& xyz) {
  return -RotationZYXToToolVector(xyz);
}

Eigen::Vector3d ReversedZyzToolDirection(const Eigen::Vector3d& zyz) {
  return -EulerXYZToToolVector(EulerZYZToEulerXYZ(zyz));
}

qorm::filesystem::TextLines ProgramLines(const ProgramText& text) {
  return qorm::filesystem::TextLines(
      qorm::filesystem::DecodeText(text.bytes, qorm::filesystem::TextMode::kAnsi));
}

}  // namespace lumivane::robot_text
