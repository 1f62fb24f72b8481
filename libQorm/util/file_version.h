// Version strings and the four version numbers of a program or library file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "libQorm/util/version.h"

namespace qorm::util {

// The version strings of `file` (name -> text, sorted by name): for the pack's own programs
// and libraries the names "FileDescription", "FileVersion", "ProductName",
// "ProductVersion", "LegalCopyright", "CompanyName", "InternalName" and
// "OriginalFilename"; for any other file, or one that cannot be read, an empty map.
std::map<std::wstring, std::wstring> ReadVersionStrings(const std::filesystem::path& file);

// The four numbers major, minor, build and revision of a "FileVersion" text. The text is
// split at '.', or at ',' when it holds no '.', and each of the first four fields is read
// as an integer (leading blanks skipped, reading stops at the first non-digit); a missing or
// non-numeric field reads 0. So "2.10.3.0" gives 2, 10, 3, 0 and "2, 10, 3, 15" gives 2, 10,
// 3, 15.
Version ParseFileVersion(std::wstring_view text);

// The four version numbers of `file` from its "FileVersion" string (ParseFileVersion); all
// four are 0 when the file has none.
void ReadFileVersion(const std::filesystem::path& file, int& major, int& minor, int& build,
                     int& revision);

}  // namespace qorm::util
