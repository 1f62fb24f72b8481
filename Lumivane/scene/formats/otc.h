// OTC/NACHI robot programs (extension = program number, such as ".010") read into one path.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// Reads the program's lines (trimmed) into `path`: "P<n>=(x,y,z,a,b,c)" definitions, MOVEX
// moves to a P number defined on an earlier line or to an inline pose, and CALLP calls,
// followed through `context` (the argument as the extension, then zero-padded to three
// digits). Lines that match no rule are skipped. Returns 1 when the path holds no point
// afterwards, else 0.
int ParseOtcProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// Kind 5: appends the program's path, named "OTC/NACHI <stem>", to `result`; 0 when a path
// was appended, 1 when the file cannot be read or gives no point (nothing appended).
int ImportOtcProgram(const std::filesystem::path& file, const PathImportOptions& options,
                     std::vector<PathObject>& result);

}  // namespace lumivane
