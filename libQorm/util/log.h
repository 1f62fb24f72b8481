// A log of dated messages with severities, as programs collect it for the shared library's
// log viewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorm::util {

// A point in time by its fields, as the system clock gives it (month and day from 1).
struct SystemTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day_of_week = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
};

// Severities of a log entry.
inline constexpr int kLogTrace = 10001;
inline constexpr int kLogDebug = 10002;
inline constexpr int kLogInfo = 10003;
inline constexpr int kLogCaution = 10004;
inline constexpr int kLogWarning = 10005;
inline constexpr int kLogError = 10006;
inline constexpr int kLogFatal = 10007;

struct LogEntry {
  int kind = kLogInfo;
  std::wstring message;
  int value = 0;  // the producer's own number, kept with the entry and never shown
  SystemTime time;
};

// The entries come first: the viewer reads only them.
class CLog {
 public:
  std::vector<LogEntry> entries;
};

}  // namespace qorm::util
