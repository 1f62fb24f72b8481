// The NC (ISO G-code) program reader: one path per tool from a machining program.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"
#include "libQorm/math/point3.h"

namespace lumivane {

// Reads the G-code program `file` into paths, one per tool (a new path at every M6), and
// appends those that hold points to `out`, each finished (GUID, bounds, vertices). `start` is
// where the machine stands before the first line; the program starts in incremental mode
// (G91) until it states G90. Returns 1 when the file cannot be opened or read, else 0, also
// when no line made a point (then nothing is appended).
int ParseNcData(const qorm::math::Point3& start, const std::filesystem::path& file,
                std::vector<PathObject>& out, const ViewerSettings& settings = {});

// The same over the rest of a stream; `name` stands in for the file in the paths' names.
int ParseNcData(const qorm::math::Point3& start, std::istream& in,
                const std::filesystem::path& name, std::vector<PathObject>& out,
                const ViewerSettings& settings = {});

// The viewer's entry point after the start-point dialog: ParseNcData, keeping what `out`
// already holds. Returns its result.
int ImportNCData(std::vector<PathObject>& out, const std::filesystem::path& file,
                 const qorm::math::Point3& start, const ViewerSettings& settings = {});

}  // namespace lumivane
