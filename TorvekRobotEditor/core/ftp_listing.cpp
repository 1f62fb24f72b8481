/*
 * Turns the server's list items into rows for display, orders them, formats their size and time,
 * and does the path arithmetic for moving between remote folders. The functions keep no state: the
 * caller holds the rows and the sort state, changes the state with a header click and then sorts
 * again. Remote paths are plain byte strings with '/' as the separator.
 */
#include "TorvekRobotEditor/core/ftp_listing.h"

#include <algorithm>

#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

std::vector<FtpRemoteEntry> MakeFtpEntries(const std::vector<qorm::net::FtpListItem>& items) {
  std::vector<FtpRemoteEntry> entries;
  entries.reserve(items.size());
  for (const qorm::net::FtpListItem& item : items) {
    entries.push_back({qorm::string::AnsiToWide(item.name), item.name, item.size, item.time,
                       item.directory});
  }
  return entries;
}

void ClickFtpSortColumn(FtpSortState& state, int column) {
  if (column == state.column) {
    // Any order other than 1 becomes 1, so the state lands on 1 or 2 whatever it held before.
    state.order = state.order == 1 ? 2 : 1;
  } else {
    state.column = column;
    state.order = 1;
  }
}

void SortFtpEntries(std::vector<FtpRemoteEntry>& entries, const FtpSortState& state) {
  const bool ascending = state.order != 2;
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const FtpRemoteEntry& x, const FtpRemoteEntry& y) {
                     // Tested before the order is looked at, so directories stay on top in a
                     // descending sort too.
                     if (x.directory != y.directory) return x.directory;
                     switch (state.column) {
                       case 1:
                         // Descending swaps the operands instead of negating the result: equal
                         // rows must compare false both ways, or the sort's ordering requirement
                         // is broken.
                         return ascending ? x.size < y.size : y.size < x.size;
                       case 2:
                         return ascending ? x.time < y.time : y.time < x.time;
                       default:
                         return ascending ? x.name < y.name : y.name < x.name;
                     }
                   });
}

std::wstring FtpSizeText(const FtpRemoteEntry& entry) {
  if (entry.directory) return L"<DIR>";
  // floor(size / 1024 + 0.999) in integers: exact for every 64-bit size.
  std::uint64_t kb = entry.size / 1024 + (entry.size % 1024 * 1000 >= 1024 ? 1 : 0);
  // An empty file shows 1 KB. 1025 bytes also give 1, as 1 * 1000 is below 1024; 1026 bytes give
  // 2, as 2000 is not.
  if (kb < 1) kb = 1;
  std::wstring digits = std::to_wstring(kb);
  qorm::string::InsertThousandsSeparators(digits);
  return digits + L" KB";
}

std::wstring FtpTimeText(std::int64_t time) {
  if (time == 0) return {};
  const qorm::net::FtpDateTime t = qorm::net::SplitFtpTime(time);
  return qorm::string::FormatText(L"%04d/%02d/%02d %d:%02d", t.year, t.month, t.day, t.hour,
                              t.minute);
}

std::string FtpParentFolder(std::string_view folder) {
  const size_t slash = folder.rfind('/');
  std::string parent(slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash));
  // "/a/b" gives "/a"; "/a" and "/" both leave an empty part and give "/", so going up stops at
  // the root.
  return parent.empty() ? "/" : parent;
}

std::string FtpChildFolder(std::string_view folder, std::string_view name) {
  std::string child(folder);
  if (child.empty() || child.back() != '/') child += '/';
  child += name;
  return child;
}

}  // namespace robot_editor
