// APT cutter-location files (.apt, .aptsource): one path per tool change.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// Reads the GOTO points of an APT file in the legacy code page (a UTF-8 or UTF-16LE
// byte-order mark decides over it), one path per LOADTL, with UNITS/INCH, FEDRAT (stored
// in mm/s), RAPID and SPINDL. PPRINT, PARTNO and INSERT lines are text and "$$" lines
// comments. A GOTO without a usable tool axis gives a point with errorMark 1. `out` is
// emptied first. Returns 0 when read (no path when there is no GOTO), 1 when the file could
// not be opened, with `out` empty.
int ReadAptFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                const ViewerSettings& settings);
// The same over the bytes of a stream; `name` is the file name the paths carry. Always 0.
int ReadAptFile(std::istream& in, const std::filesystem::path& name, std::vector<PathObject>& out,
                const ViewerSettings& settings);

}  // namespace lumivane
