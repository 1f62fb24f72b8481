// The KUKA CNC program reader: ISO G-code words run on a KUKA controller, one path per tool.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/program_calls.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// Reads the KUKA CNC program `file` into paths, one per tool (a new path at every M6), and
// appends those that hold points to `out`, each named and finished. Only G0 and G1 lines
// make points; subprograms called with "L name" (the file name.<extension> in the same
// folder, found without regard to case) add their own paths at the call, within the bounds
// of `calls`. Returns 1 when the file cannot be opened, else 0, also when no line made a
// point.
int ParseKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings, ProgramCalls& calls);
int ParseKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings = {});

// The same over the rest of a stream; `name` stands in for the file (names, called files).
int ParseKukaCncProgram(std::istream& in, const std::filesystem::path& name,
                        std::vector<PathObject>& out, const ViewerSettings& settings = {});

// The viewer's entry point for kind 2: ParseKukaCncProgram, keeping what `out` holds.
int ImportKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                         const ViewerSettings& settings = {});

}  // namespace lumivane
