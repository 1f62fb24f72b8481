// A fixed local time for the catalogue's tests of the new-items node.
#pragma once

#include <ctime>

namespace vestrel::test {

// The local time of the given day and hour (month 1-12), daylight saving as the zone has it.
inline std::time_t LocalTime(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace vestrel::test
