// What the FTP client window shows of a remote folder: entries, their order, the size and
// time texts, and the folder a double click leads to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/net/ftp_list.h"

namespace robot_editor {

// One line of the remote listing.
struct FtpRemoteEntry {
  std::wstring name;    // shown: the server's bytes decoded from the ANSI code page
  std::string rawName;  // the server's bytes, sent back in requests
  std::uint64_t size = 0;
  std::int64_t time = 0;  // 0 when the server gives none
  bool directory = false;
};

std::vector<FtpRemoteEntry> MakeFtpEntries(const std::vector<qorm::net::FtpListItem>& items);

// Sort state: column 0 name, 1 size, 2 time; order 1 ascending, 2 descending.
struct FtpSortState {
  int column = 0;
  int order = 1;
};

// A click on header column `column`: the same column flips the order, another one becomes
// the column with order 1.
void ClickFtpSortColumn(FtpSortState& state, int column);

// Directories first, then by the column in the order; names compare character by character,
// case-sensitively. Entries equal by the rule keep their order.
void SortFtpEntries(std::vector<FtpRemoteEntry>& entries, const FtpSortState& state);

// "<DIR>" for a directory; else the size in KB as floor(size / 1024 + 0.999), at least 1,
// with thousands separators and " KB".
std::wstring FtpSizeText(const FtpRemoteEntry& entry);

// "%04d/%02d/%02d %d:%02d" of a time; empty for 0.
std::wstring FtpTimeText(std::int64_t time);

// The folder above `folder`: the part before its last '/', "/" when that is empty.
std::string FtpParentFolder(std::string_view folder);
// The sub-folder `name` of `folder`, with one '/' between them.
std::string FtpChildFolder(std::string_view folder, std::string_view name);

}  // namespace robot_editor
