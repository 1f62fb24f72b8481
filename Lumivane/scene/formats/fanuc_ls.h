// FANUC LS importer: the /MN motions of a TP program in text form over its /POS positions.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// Adds the points of the LS program `text` to `path`: J, L and C motions to P[n] positions
// defined in its /POS section, with the programs it CALLs (name + the program's extension,
// in its folder) read into the same path at the place of the call. Motions to a position
// register (PR[n]) or to a position that is missing or has no value add no point; a circle
// whose middle or end point is missing, or that has no point to start from, adds nothing.
// Returns 1 when the path holds no point afterwards, else 0. Never throws on bad input.
int ReadFanucProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// ReadFanucProgram on a file, called programs found on disk: 1 also when the file cannot
// be read.
int ParseFanucProgram(const std::filesystem::path& file, PathObject& path,
                      const ViewerSettings& settings = {});

// The wrapper of kind 3: one path named after the file, op_id "FANUC " + its stem, appended
// to `result`; 0 when appended, 1 when the file cannot be read or gives no point.
int ImportFanucProgram(const std::filesystem::path& file, const PathImportOptions& options,
                       std::vector<PathObject>& result);

}  // namespace lumivane
