// Kawasaki AS robot programs (".pg", ".as") read into one path.
#pragma once

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/robot_calls_local.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: the SPEED, JMOVE, LMOVE, C1MOVE, C2MOVE
// and CALL lines of its .PROGRAM blocks and the points of its .TRANS blocks (read first,
// whatever their place). A move line adds a point for each of its bracketed, TRANS(...) and
// named-point targets. CALL lines go to `onCall` with the called program's name. Lines that
// match no rule are skipped. Never fails.
void ParseKawasakiLines(const qorm::filesystem::TextLines& lines,
                        const qorm::filesystem::Path& file, PathObject& path,
                        const RobotCallHandler& onCall);

// Reads the file and the programs it calls into `path`. Returns 1 when the file yields no
// line or the path holds no point afterwards, else 0.
int ParseKawasakiProgram(const qorm::filesystem::Path& file, PathObject& path);

}  // namespace lumivane
