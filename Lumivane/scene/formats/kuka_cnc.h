// The KUKA CNC program reader: ISO G-code words run on a KUKA controller, one path per tool.
#pragma once

#include <filesystem>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// Reads the KUKA CNC program `text` into paths, one per tool (a new path at every M6), and
// appends those that hold points to `out`, each named and finished. Only G0 and G1 lines
// make points; a subprogram called with "L name" (the file name.<the caller's extension> in
// the caller's folder) is read through `context` at the call and adds its own paths. Always
// returns 0, also when no line made a point.
int ParseKukaCncProgram(const ProgramText& text, RobotImportContext& context,
                        std::vector<PathObject>& out);

// The same for a file on disk: 1 when it cannot be read, else 0.
int ParseKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings = {});

// The import of kind 2: ParseKukaCncProgram on the file, appending to `result`. Returns 0
// when at least one path was appended, 1 when the file cannot be read or made no point.
int ImportKukaCncProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result);

}  // namespace lumivane
