// The log viewer without its window: the column kinds with their headings and cell texts,
// the severities with their texts and colours, and the text file the log is saved as.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "libQorm/mfc/skin/theme.h"
#include "libQorm/util/log.h"

namespace qord {

// The column kinds of the log viewer.
enum LogColumn {
  kLogColumnBlank = 0,
  kLogColumnNumber = 1,
  kLogColumnDate = 2,
  kLogColumnTime = 3,
  kLogColumnTimeMs = 4,
  kLogColumnDateTime = 5,
  kLogColumnDateTimeMs = 6,
  kLogColumnMessage = 7,
  kLogColumnSeverity = 8,
};

// The heading of a column kind; empty for a value outside 0..8.
std::wstring LogColumnHeading(int column);

// The cell of entry `entry` shown on list row `row` (from 0; the number column counts from 1)
// in a column of kind `column`; empty for a value outside 0..8.
std::wstring LogCellText(int column, const qorm::util::LogEntry& entry, int row);

// "注意", "警告", "エラー", "致命的エラー" for kinds 10004 to 10007; empty for any other kind.
std::wstring LogSeverityText(int kind);

// The text colour of a row of entry kind `kind`, light or dark; `dark_info` is the colour
// kind 10003 takes in the dark scheme (the skin table's colour 101). None for kinds outside
// 10001..10007: they keep the list's own colour.
std::optional<qorm::mfc::ColorRef> LogTextColor(int kind, bool dark, qorm::mfc::ColorRef dark_info);

// One line of the saved log, CR LF included: "2021/0305,07:08:09.010," (a slash after the
// year only), the severity text filled up with ideographic spaces to 8 characters, ",", the
// message as it is.
std::wstring LogSaveLine(const qorm::util::LogEntry& entry);

// Writes every entry's line into `file` in the legacy code page (a character it cannot hold
// becomes '?'). The previous file stays as it was unless the whole log was written; false on
// any failure.
bool SaveLogFile(const std::filesystem::path& file,
                 const std::vector<qorm::util::LogEntry>& entries);

}  // namespace qord
