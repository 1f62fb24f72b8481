// OTC/NACHI robot programs (extension = program number, such as ".010") read into one path.
#pragma once

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/robot_calls_local.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: "P<n>=(x,y,z,a,b,c)" definitions, MOVEX
// moves to a defined P number or an inline pose, and CALLP calls, which go to `onCall` with
// the called program's names. Lines that match no rule are skipped. Never fails.
void ParseOtcLines(const qorm::filesystem::TextLines& lines, const qorm::filesystem::Path& file,
                   PathObject& path, const RobotCallHandler& onCall);

// Reads the file and the programs it calls into `path`. Returns 1 when the file yields no
// line or the path holds no point afterwards, else 0.
int ParseOtcProgram(const qorm::filesystem::Path& file, PathObject& path);

}  // namespace lumivane
