// Text pieces shared by the robot program readers: position names, value lists, directions.
#pragma once

#include <Eigen/Core>
#include <array>
#include <string_view>

#include "Lumivane/scene/formats/robot_program_files.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/math/point3.h"

namespace lumivane::robot_text {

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

// The position of a pose (its first three values).
qorm::math::Point3 PosePosition(const std::array<double, 6>& pose);

// The tool direction of R = Rz(z)·Ry(y)·Rx(x) for the angles (x, y, z), turned round.
Eigen::Vector3d ReversedZyxToolDirection(const Eigen::Vector3d& xyz);

// The tool direction of Z-Y-Z angles, turned round.
Eigen::Vector3d ReversedZyzToolDirection(const Eigen::Vector3d& zyz);

// The trimmed lines of a program's text, decoded as the pack's ANSI readers decode them.
qorm::filesystem::TextLines ProgramLines(const ProgramText& text);

}  // namespace lumivane::robot_text
