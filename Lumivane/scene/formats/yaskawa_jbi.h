// Yaskawa JBI importer: the move instructions of a job over its C position variables.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// Adds the points of the job `text` to `path`: MOVJ, MOVL and MOVC to C variables (the
// first definition of a number counts), with the jobs it calls (CALL JOB:name, name + the
// job's extension in its folder) read into the same path at the place of the call. MOVC
// instructions count C1, C2, C3 in turn over the whole job. A move to a variable that is
// not defined, or that was defined under "///POSTYPE PULSE" (joint values, not a place),
// adds no point. Returns 1 when the path holds no point afterwards, else 0. Never throws
// on bad input.
int ReadYaskawaProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// ReadYaskawaProgram on a file, called jobs found on disk: 1 also when the file cannot be
// read.
int ParseYaskawaProgram(const std::filesystem::path& file, PathObject& path,
                        const ViewerSettings& settings = {});

// The wrapper of kind 4: one path named after the file, op_id "YASKAWA " + its stem,
// appended to `result`; 0 when appended, 1 when the file cannot be read or gives no point.
int ImportYaskawaProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result);

}  // namespace lumivane
