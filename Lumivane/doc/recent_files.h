// The recent-file list as the profile keeps it (section "Recent File List", "File1"...).
#pragma once

#include <string>
#include <vector>

namespace lumivane {

inline constexpr wchar_t kRecentFileSection[] = L"Recent File List";

// The first `count` entries "File1" ... "File<count>" of the application profile, most
// recent first; empty entries are passed over.
std::vector<std::wstring> LoadRecentFileList(int count);

// Writes `files` (most recent first) as "File1"... and empties the entries after them up
// to `count`. False when the profile refused the values.
bool SaveRecentFileList(const std::vector<std::wstring>& files, int count);

}  // namespace lumivane
