// Text pieces shared by the robot program readers: keyword tests, value lists, pose angles.
#pragma once

#include <Eigen/Core>
#include <array>
#include <string_view>

#include "Lumivane/scene/path_point.h"

namespace lumivane::robot_text {

// True when the line starts with `keyword` (ASCII, compared without regard to case).
bool StartsWithNoCase(std::wstring_view line, std::wstring_view keyword);

// True when the line starts with `keyword` (without regard to case) and a word ends there:
// the line ends or the next character is not a letter, digit or '_' (the "^KEYWORD\b" test).
bool StartsWithWord(std::wstring_view line, std::wstring_view keyword);

// True for the characters that make up a word in "\b" tests: ASCII letters, digits and '_'.
constexpr bool IsWordChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'_';
}

// Length of the "P<digits>" that starts the text ("^P\d+", either case); 0 when the text
// does not start with 'P' and at least one digit.
std::size_t PositionNameLength(std::wstring_view text);

// The number written after the letter of a position name ("P12" or "p12" gives 12); 0 when
// no digit follows.
int PositionNumber(std::wstring_view name);

// Six numbers of a pose: the fields of `text` split at ',', each read as a number (a missing
// or unreadable field is 0; fields past the sixth are ignored).
std::array<double, 6> CommaValues(std::wstring_view text);

// Six numbers of a pose where a comma or a run of blanks and tabs separates values (a comma
// with blanks around it is one separator; two commas in a row still leave an empty field).
std::array<double, 6> BlankOrCommaValues(std::wstring_view text);

// Angles of a point whose tool direction is R·(0, 0, 1) with R = Rz(z)·Ry(y)·Rx(x) for the
// angles (x, y, z), turned round (times −1), as X-Y-Z angles.
Eigen::Vector3d ReversedZyxToolAngles(const Eigen::Vector3d& xyz);

// Angles of a point whose orientation is given by Z-Y-Z angles, its tool direction turned
// round (times −1), as X-Y-Z angles.
Eigen::Vector3d ReversedZyzToolAngles(const Eigen::Vector3d& zyz);

// A cleared point of the given type, position and angles and feed.
PathPoint MakePoint(std::int32_t type, const std::array<double, 6>& pose,
                    const Eigen::Vector3d& angles, double feed);

}  // namespace lumivane::robot_text
