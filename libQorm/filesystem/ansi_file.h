// Rewriting a text file in the legacy ("ANSI") code page for readers that know no other.
#pragma once

#include "libQorm/filesystem/path.h"

namespace qorm::filesystem {

// Reads the file in its detected encoding (legacy code page, UTF-8 with or without byte-order
// mark, UTF-16LE with or without) and replaces it with the same text in the legacy code page,
// CR LF line ends and no byte-order mark; a character the code page cannot hold becomes '?'.
// The new text goes to a temporary file renamed over the old one. Returns 0 on success; 1,
// with nothing written, for a missing file, one that is not text or in UTF-16 big-endian
// (codes 0, 7 and 8), or a failed write.
int ConvertFileToAnsi(const Path& path);

}  // namespace qorm::filesystem
