/*
 * Turns the text of a LIST reply into entries and converts between calendar dates and epoch
 * seconds. ParseFtpList cuts the text into lines and hands those that start with a digit to
 * ParseDos and the others to ParseUnix. Both split off just the leading words, check the date with
 * ValidDate before MakeFtpTime computes with it, and take the name from the original line so that
 * blanks inside it survive. The parser does not apply IsSafeRemoteName, so a listed name may still
 * be refused when it is used in a request. No state is kept between calls.
 */
#include "libQorm/net/ftp_list.h"

#include <array>
#include <charconv>

#include "libQorm/string/code_page.h"

namespace qorm::net {

namespace {

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day becomes the last day of its year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 shifts the count so that 1970-01-01 is day 0: y = 1969, era 4, yoe 369, doy 306 and doe
  // 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Must pass before DaysFromCivil is used on parsed fields: that one checks nothing and would read
// 31 April as 1 May.
bool ValidDate(int year, int month, int day) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int last = kDays[static_cast<size_t>(month - 1)] + (month == 2 && LeapYear(year) ? 1 : 0);
  return day <= last;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blank-separated words of a line with the offset where each starts.
struct Word {
  std::string_view text;
  size_t offset = 0;
};

// Stops after `limit` words. The offsets let a caller go back to the line itself, where the rest
// is still unsplit.
std::vector<Word> SplitWords(std::string_view line, size_t limit) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size() && words.size() < limit) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

template <typename T>
bool Number(std::string_view text, T& value) {
  // The whole text must be the number: "12a", a leading '+' and an overflowing value all fail.
  // After a failure `value` may still have been written ("12a" stores 12), so callers must drop
  // it.
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int MonthOf(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  if (word.size() != 3) return 0;
  for (size_t m = 0; m < kMonths.size(); ++m) {
    bool same = true;
    for (size_t k = 0; k < 3; ++k) {
      // Setting bit 0x20 lowers an ASCII letter, so "Dec" and "DEC" both match "dec".
      const char c = static_cast<char>(word[k] | 0x20);
      if (c != kMonths[m][k]) same = false;
    }
    if (same) return static_cast<int>(m) + 1;
  }
  return 0;
}

// "hh:mm" into hour and minute.
bool ClockTime(std::string_view word, int& hour, int& minute) {
  const size_t colon = word.find(':');
  // One or two characters before the colon and exactly two after it: "9:05" and "15:03" go on,
  // "15:03:20" does not.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || word.size() - colon != 3) {
    return false;
  }
  return Number(word.substr(0, colon), hour) && Number(word.substr(colon + 1), minute) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

// The name after the date word: one blank, then the rest of the line.
std::string_view NameAfter(std::string_view line, const Word& last) {
  // Just one blank is skipped; further ones are taken as the start of the name.
  size_t start = last.offset + last.text.size();
  if (start < line.size() && IsBlank(line[start])) ++start;
  return start < line.size() ? line.substr(start) : std::string_view();
}

bool ParseUnix(std::string_view line, std::int64_t now, FtpListItem& item) {
  const char type = line.empty() ? '\0' : line[0];
  if (type != '-' && type != 'd' && type != 'l') return false;
  // Nine words reach the start of the name in the longest form: permissions, links, owner, group,
  // size, month, day, time or year, name.
  const std::vector<Word> words = SplitWords(line, 9);
  if (words.size() < 6 || words[0].text.size() < 10) return false;
  // The month word follows the size; owner, group or link count may be missing before it.
  for (size_t m = 2; m + 2 < words.size(); ++m) {
    const int month = MonthOf(words[m].text);
    std::uint64_t size = 0;
    int day = 0;
    // A month word counts only between two numbers. With an owner called "may" in "1 may group
    // 1234 Dec 17", the search passes over "may" because "group" is no day.
    if (month == 0 || !Number(words[m - 1].text, size) || !Number(words[m + 1].text, day)) {
      continue;
    }
    const Word& last = words[m + 2];
    FtpDateTime when;
    when.month = month;
    when.day = day;
    if (ClockTime(last.text, when.hour, when.minute)) {
      when.year = SplitFtpTime(now).year;
      // 29 February may exist in just one of the two candidate years. With `now` in January 2025
      // it is invalid for 2025 but valid for 2024, so the line is kept.
      if (!ValidDate(when.year, month, day) && !ValidDate(when.year - 1, month, day)) return false;
      // With `now` at 2 January 2026, "Dec 31 23:00" would lie far ahead and becomes 2025. The two
      // days of slack keep a new file in the current year when the server's clock runs ahead.
      // ValidDate comes first so that MakeFtpTime sees a real date.
      if (!ValidDate(when.year, month, day) || MakeFtpTime(when) > now + 2 * kDay) --when.year;
    } else if (!Number(last.text, when.year)) {
      continue;
    }
    // Checked again because the step back can land on a missing day: on 20 February 2028, "Feb 29"
    // moves to 2027 and the line is dropped.
    if (!ValidDate(when.year, month, day)) return false;
    std::string_view name = NameAfter(line, last);
    if (type == 'l') name = name.substr(0, name.find(" -> "));
    item.name = std::string(name);
    item.size = size;
    item.time = MakeFtpTime(when);
    // A link is listed as a file even when it points to a folder.
    item.directory = type == 'd';
    return true;
  }
  return false;
}

bool ParseDos(std::string_view line, FtpListItem& item) {
  const std::vector<Word> words = SplitWords(line, 3);
  if (words.size() < 3) return false;
  // MM-DD-YY or MM-DD-YYYY
  const std::string_view date = words[0].text;
  // The length check makes the index accesses below valid and leaves exactly two or four
  // characters for the year.
  if (date.size() != 8 && date.size() != 10) return false;
  if (date[2] != '-' || date[5] != '-') return false;
  FtpDateTime when;
  int year = 0;
  if (!Number(date.substr(0, 2), when.month) || !Number(date.substr(3, 2), when.day) ||
      !Number(date.substr(6), year)) {
    return false;
  }
  // Two-digit years turn at 70: 69 is 2069, 70 is 1970.
  when.year = date.size() == 10 ? year : (year < 70 ? 2000 + year : 1900 + year);
  // hh:mmAM or hh:mmPM
  std::string_view clock = words[1].text;
  if (clock.size() < 6) return false;
  const std::string_view half = clock.substr(clock.size() - 2);
  const bool pm = half == "PM" || half == "pm";
  if (!pm && half != "AM" && half != "am") return false;
  if (!ClockTime(clock.substr(0, clock.size() - 2), when.hour, when.minute) || when.hour < 1 ||
      when.hour > 12) {
    return false;
  }
  // 12 wraps to 0 before the half day is added: 12:05AM is 0:05, 12:05PM is 12:05 and 03:03PM is
  // 15:03.
  when.hour = when.hour % 12 + (pm ? 12 : 0);
  if (!ValidDate(when.year, when.month, when.day)) return false;
  const Word& third = words[2];
  if (third.text == "<DIR>") {
    item.directory = true;
    item.size = 0;
  } else if (!Number(third.text, item.size)) {
    return false;
  } else {
    item.directory = false;
  }
  // The name starts after the blanks that follow the size or <DIR>.
  size_t start = third.offset + third.text.size();
  while (start < line.size() && IsBlank(line[start])) ++start;
  item.name = std::string(line.substr(start));
  item.time = MakeFtpTime(when);
  return true;
}

}  // namespace

std::vector<FtpListItem> ParseFtpList(std::string_view text, std::int64_t now) {
  std::vector<FtpListItem> items;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A new item for each line, so fields filled by a failed parse never reach the next entry.
    FtpListItem item;
    const bool read = (!line.empty() && line[0] >= '0' && line[0] <= '9') ? ParseDos(line, item)
                                                                          : ParseUnix(line, now, item);
    if (!read || item.name.empty() || item.name == "." || item.name == "..") continue;
    items.push_back(std::move(item));
  }
  return items;
}

bool IsSafeRemoteName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // '/' can be tested on the raw bytes, since the second byte of a CP932 character is never
    // below 0x40.
    if (c == '/' || c == '\0' || c == '\r' || c == '\n') return false;
  }
  // A backslash counts as the user sees the name: the second byte of many CP932 characters
  // is 0x5C without being one.
  return qorm::string::AnsiToWide(name).find(L'\\') == std::wstring::npos;
}

FtpDateTime SplitFtpTime(std::int64_t time) {
  std::int64_t days = time / kDay;
  std::int64_t rest = time % kDay;
  // Division rounds toward zero, so times before 1970 need a borrow: -1 becomes day -1 with 86399
  // seconds left, 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  // Civil date from days since 1970-01-01.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  // Takes the leap days out again before dividing by 365; day 0 has doe 135080 and gives 134991 /
  // 365 = 369.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March: 0 is March, 10 is January and 11 is February, hence the extra year added
  // below for months 1 and 2.
  const std::int64_t mp = (5 * doy + 2) / 153;
  FtpDateTime f;
  f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2 ? 1 : 0));
  f.hour = static_cast<int>(rest / 3600);
  f.minute = static_cast<int>(rest % 3600 / 60);
  f.second = static_cast<int>(rest % 60);
  return f;
}

std::int64_t MakeFtpTime(const FtpDateTime& f) {
  return DaysFromCivil(f.year, f.month, f.day) * kDay + f.hour * 3600 + f.minute * 60 + f.second;
}

}  // namespace qorm::net
