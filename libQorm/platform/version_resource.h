// Version strings of the pack's own program and library files.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qorm::platform {

// Name -> text, sorted by name.
using VersionStrings = std::map<std::wstring, std::wstring>;

// The version strings of `file`. A program or library of the pack (an existing regular file
// whose name, or its part before the first '.', is one of the pack's module names) gives
// "FileDescription", "FileVersion", "ProductName", "ProductVersion", "LegalCopyright",
// "CompanyName", "InternalName" and "OriginalFilename", taken from the version the pack was
// built with; "InternalName" is the module name and "OriginalFilename" the file name. Any
// other file, or one that does not exist, gives an empty map.
VersionStrings PackVersionStrings(const std::filesystem::path& file);

}  // namespace qorm::platform
