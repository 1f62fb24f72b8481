// Kawasaki AS robot programs (".pg", ".as") read into one path.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: the SPEED, JMOVE, LMOVE, C1MOVE, C2MOVE
// and CALL lines of its .PROGRAM blocks and the points of its .TRANS blocks (read first,
// whatever their place). A move line adds a point for each of its bracketed, TRANS(...) and
// named-point targets. CALL lines are followed through `context` (the name with the calling
// file's extension). Lines that match no rule are skipped. Returns 1 when the path holds no
// point afterwards, else 0.
int ParseKawasakiProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// Kind 6: appends the program's path, named "KAWASAKI <stem>", to `result`; 0 when a path
// was appended, 1 when the file cannot be read or gives no point (nothing appended).
int ImportKawasakiProgram(const std::filesystem::path& file, const PathImportOptions& options,
                          std::vector<PathObject>& result);

}  // namespace lumivane
