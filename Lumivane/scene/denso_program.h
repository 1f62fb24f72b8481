// DENSO PAC robot programs (".pac") read into one path.
#pragma once

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/robot_calls_local.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: every "P<n>=(x,y,z,rx,ry,rz)" definition
// of the file first, then its SPEED, MOVE and CALL lines in order. A MOVE goes to the first
// P[n] reference after its motion kind (a circle through the first two); an "S=<n>" clause
// after the reference gives its points the feed n. CALL lines go to `onCall` with the called
// program's name. Lines that match no rule are skipped. Never fails.
void ParseDensoLines(const qorm::filesystem::TextLines& lines, const qorm::filesystem::Path& file,
                     PathObject& path, const RobotCallHandler& onCall);

// Reads the file and the programs it calls into `path`. Returns 1 when the file yields no
// line or the path holds no point afterwards, else 0.
int ParseDensoProgram(const qorm::filesystem::Path& file, PathObject& path);

}  // namespace lumivane
