// The server's package list "_catalog.txt" and catalogue version "_cataloginfo.txt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "libQorm/filesystem/text_file.h"
#include "libQorm/util/version.h"

namespace vestrel {

// One line of the package list.
struct CatalogEntry {
  int revision = 0;
  std::wstring name;
  friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

// True for a package name that may become a local file name and part of an address: not
// empty, without '\', '/', ':' or "..", without control characters, and not "_catalog" in
// any case (whose ".txt" is the local list).
bool IsPackageName(std::wstring_view name);

// Parses the list's lines in order: each line trimmed, then characters 1-10 read as the
// revision (a leading integer, else 0), character 11 skipped and the rest, trimmed, the name.
// Empty lines and lines whose name IsPackageName refuses are skipped.
std::vector<CatalogEntry> ParseCatalogList(const std::vector<std::wstring>& lines);
// The same over the lines of one read text, without a copy of each line.
std::vector<CatalogEntry> ParseCatalogTextLines(const qorm::filesystem::TextLines& lines);

// The list's text form: "%010d %s" per entry, each line ended by CR LF.
std::wstring FormatCatalogList(const std::vector<CatalogEntry>& entries);

// The version of a version text: the part after the first '=' up to the next '=' or the end,
// trimmed, parsed as a.b.c.d; 0.0.0.0 without '='.
qorm::util::Version ParseCatalogVersion(std::wstring_view text);

}  // namespace vestrel
