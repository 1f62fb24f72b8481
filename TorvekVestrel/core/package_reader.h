// Reading the two entries of a component package (a ZIP archive) that the import needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "libQorm/filesystem/path.h"

namespace vestrel {

// Entry size limits: an entry stated above them is refused, and no more is read whatever the
// archive's header says.
inline constexpr std::uint64_t kMaxMetadataBytes = 1u << 20;
inline constexpr std::uint64_t kMaxPreviewBytes = 32u << 20;

struct PackageEntries {
  bool has_metadata = false;
  bool has_preview = false;
  std::string metadata;  // "metadata.xml"
  std::string preview;   // "Preview.png"
};

// Reads "metadata.xml" and "Preview.png" from the archive's root, names matched without
// regard to case, into memory; nothing is unpacked to disk. An entry over its limit, or one
// that does not read whole, counts as missing. Returns 0 when the archive opened, 1 when it
// is missing or no ZIP archive.
int ReadPackageEntries(const qorm::filesystem::Path& package, PackageEntries& entries);

// Unpacks every entry below `folder` (created with its parents) under its own name, through the
// foundation's safe extraction: an archive with an absolute or climbing name, a link or other
// special entry, or over the size and count limits is refused as a whole and nothing is
// written. Returns 0 when every entry was unpacked, 1 otherwise (also when the archive does
// not open).
int ExtractZipToFolder(const qorm::filesystem::Path& zipPath, const qorm::filesystem::Path& folder);

}  // namespace vestrel
