// Path files (.path): the plain and extended dialects, their readers and the dummy file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// The writers of one path are members of PathObject: WritePathFile (plain dialect, optionally
// appending) and WriteExtendedPathFile. Both write the legacy code page with CR LF.

// Writes a header without points, which reads back as no path. Replaces the file through a
// temporary file: 0 when written, 1 when it could not be written.
int WriteDummyPathFile(const std::filesystem::path& file);

// Reads every path of a path file of either dialect, whose encoding is detected (legacy code
// page, UTF-8 or UTF-16LE, with or without byte-order mark). Comments of points and ';'
// lines are not taken. `out` is emptied first. Returns 0 when the file was read, 1 when it
// yields no line (missing, unreadable, not text or UTF-16 big-endian), with `out` empty.
// Paths without points are dropped; lines that mean nothing are skipped.
int ReadPackagePathFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings);
// The same over the bytes of a stream; `name` is the file name the paths carry.
int ReadPackagePathFile(std::istream& in, const std::filesystem::path& name,
                        std::vector<PathObject>& out, const ViewerSettings& settings);

// Reads every path of an extended-dialect path file in the legacy code page (a UTF-8 or
// UTF-16LE byte-order mark decides over it), skipping lines that start with ';' and taking
// the comment of each point. Same contract as ReadPackagePathFile.
int ReadPathFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                 const ViewerSettings& settings);
int ReadPathFile(std::istream& in, const std::filesystem::path& name, std::vector<PathObject>& out,
                 const ViewerSettings& settings);

}  // namespace lumivane
