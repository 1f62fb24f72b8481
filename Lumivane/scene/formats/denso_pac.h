// DENSO PAC robot programs (".pac") read into one path.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: every "P<n>=(x,y,z,rx,ry,rz)" definition
// of the file first, then its SPEED, MOVE and CALL lines in order. A MOVE goes to the first
// P[n] reference after its motion kind (a circle through the first two); an "S=<n>" clause
// after the reference gives its points the feed n. CALL lines are followed through
// `context` (the name with the calling file's extension). Lines that match no rule are
// skipped. Returns 1 when the path holds no point afterwards, else 0.
int ParseDensoProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// Kind 8: appends the program's path, named "DENSO <stem>", to `result`; 0 when a path was
// appended, 1 when the file cannot be read or gives no point (nothing appended).
int ImportDensoProgram(const std::filesystem::path& file, const PathImportOptions& options,
                       std::vector<PathObject>& result);

}  // namespace lumivane
