/*
 * Turns log entries into the cells the viewer shows and the lines the saved file holds. The cell
 * texts are put together from small date and time helpers, so the combined column kinds read the
 * same as the separate ones. The saved line has a date layout of its own and shares only the
 * severity text with the cells. Saving converts the lines piece by piece and passes them to an
 * atomic file write. No function keeps state between calls.
 */
#include "libQord/log_format.h"

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace qord {

using qorm::util::LogEntry;

namespace {

// Width of the severity field of a saved line, in characters.
constexpr std::size_t kSeverityWidth = 8;
// As wide as one Japanese character, so filling up by character count also fills up by width.
constexpr wchar_t kIdeographicSpace = L'\u3000';

// Lines are converted and handed to the file in pieces of about this many bytes.
constexpr std::size_t kSaveChunk = 1 << 20;

std::wstring Date(const qorm::util::SystemTime& t) {
  return qorm::string::FormatText(L"%04d-%02d-%02d", t.year, t.month, t.day);
}

std::wstring Time(const qorm::util::SystemTime& t) {
  return qorm::string::FormatText(L"%02d:%02d:%02d", t.hour, t.minute, t.second);
}

std::wstring Milliseconds(const qorm::util::SystemTime& t) {
  return qorm::string::FormatText(L".%03d", t.milliseconds);
}

}  // namespace

std::wstring LogColumnHeading(int column) {
  switch (column) {
    case kLogColumnBlank:
      return L" ";
    case kLogColumnNumber:
      return L"No";
    case kLogColumnDate:
      return L"日付";
    case kLogColumnTime:
    case kLogColumnTimeMs:
      return L"時刻";
    case kLogColumnDateTime:
    case kLogColumnDateTimeMs:
      return L"日時";
    case kLogColumnMessage:
      return L"内容";
    case kLogColumnSeverity:
      return L"重要度";
    default:
      return {};
  }
}

std::wstring LogCellText(int column, const LogEntry& entry, int row) {
  const qorm::util::SystemTime& t = entry.time;
  switch (column) {
    case kLogColumnNumber:
      return qorm::string::FormatText(L"%d", row + 1);
    case kLogColumnDate:
      return Date(t);
    case kLogColumnTime:
      return Time(t);
    case kLogColumnTimeMs:
      return Time(t) + Milliseconds(t);
    case kLogColumnDateTime:
      return Date(t) + L' ' + Time(t);
    case kLogColumnDateTimeMs:
      return Date(t) + L' ' + Time(t) + Milliseconds(t);
    case kLogColumnMessage:
      return entry.message;
    case kLogColumnSeverity:
      return LogSeverityText(entry.kind);
    default:
      return {};
  }
}

std::wstring LogSeverityText(int kind) {
  switch (kind) {
    case qorm::util::kLogCaution:
      return L"注意";
    case qorm::util::kLogWarning:
      return L"警告";
    case qorm::util::kLogError:
      return L"エラー";
    case qorm::util::kLogFatal:
      return L"致命的エラー";
    default:
      return {};
  }
}

std::optional<qorm::mfc::ColorRef> LogTextColor(int kind, bool dark,
                                                qorm::mfc::ColorRef dark_info) {
  switch (kind) {
    case qorm::util::kLogTrace:
      return dark ? 0x606060 : 0xA0A0A0;
    case qorm::util::kLogDebug:
      return 0x808080;
    case qorm::util::kLogInfo:
      // Plain information is the one kind whose dark colour comes from the caller; the others use
      // fixed values.
      return dark ? dark_info : 0x000000;
    case qorm::util::kLogCaution:
      return 0x008080;
    case qorm::util::kLogWarning:
      return dark ? 0xA000A0 : 0x800080;
    case qorm::util::kLogError:
    case qorm::util::kLogFatal:
      return dark ? 0x0000D2 : 0x0000FF;
    default:
      return std::nullopt;
  }
}

std::wstring LogSaveLine(const LogEntry& entry) {
  const qorm::util::SystemTime& t = entry.time;
  std::wstring severity = LogSeverityText(entry.kind);
  // The test keeps the unsigned subtraction from wrapping. "警告" has 2 characters and gets 6
  // spaces; the empty text of a plain information entry gets 8.
  if (severity.size() < kSeverityWidth) severity.append(kSeverityWidth - severity.size(), kIdeographicSpace);
  return qorm::string::FormatText(L"%04d/%02d%02d,%02d:%02d:%02d.%03d,", t.year, t.month, t.day,
                                  t.hour, t.minute, t.second, t.milliseconds) +
         severity + L',' + entry.message + L"\r\n";
}

bool SaveLogFile(const std::filesystem::path& file, const std::vector<LogEntry>& entries) {
  return qorm::filesystem::WriteFileAtomic(
      file, [&entries](const qorm::filesystem::ByteSink& sink) {
        std::string chunk;
        for (const LogEntry& entry : entries) {
          chunk += qorm::string::WideToAnsi(LogSaveLine(entry));
          // Whole lines are added before this test, so a piece can pass the limit by part of a
          // line, and no line is split between two sink calls.
          if (chunk.size() >= kSaveChunk) {
            if (!sink(chunk)) return false;
            chunk.clear();
          }
        }
        // Hands over what stayed below the limit. An empty log, or one whose last line triggered a
        // flush, has nothing left here and counts as success.
        return chunk.empty() || sink(chunk);
      });
}

}  // namespace qord
