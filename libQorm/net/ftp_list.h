// The text of an FTP LIST reply read into entries: the Unix "ls -l" forms and the DOS form
// that robot controllers and Windows servers send; every other line is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::net {

// One entry of a remote folder.
struct FtpListItem {
  std::string name;         // the server's bytes, as they are sent back in requests
  std::uint64_t size = 0;   // bytes
  std::int64_t time = 0;    // the server's wall-clock time as seconds since 1970 read as UTC;
                            // 0 when the line gives none
  bool directory = false;
};

// Reads every line of `text` (LF or CR LF ends) that has one of these forms:
//   drwxr-xr-x 2 owner group 4096 Dec 17 15:03 name   (the group or link count may be
//   -rw-r--r-- 1 owner group 1234 Dec 17  2025 name    missing; "l" entries keep the name
//                                                      before " -> ")
//   12-17-26  03:03PM       <DIR>          name       (years of two or four digits)
//   12-17-26  03:03PM                1234 name
// A date without a year is in the year of `now` (seconds as `time` counts them), or in the
// year before when it would lie more than two days after `now`. Lines of any other form, ".",
// "..", empty names and impossible dates or sizes are skipped. Never fails.
std::vector<FtpListItem> ParseFtpList(std::string_view text, std::int64_t now);

// Whether `name` may be joined into a path or sent in a request: not empty, not "." or "..",
// without '/', NUL, CR or LF, and without '\\' once decoded from the ANSI code page.
bool IsSafeRemoteName(std::string_view name);

// {year, month 1-12, day 1-31, hour, minute, second} of a `time` value; and back.
struct FtpDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
FtpDateTime SplitFtpTime(std::int64_t time);
std::int64_t MakeFtpTime(const FtpDateTime& fields);

}  // namespace qorm::net
