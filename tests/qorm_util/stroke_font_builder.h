// Builds stroke font files (Glyvex.dat layout) in memory for the stroke font tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorm::test {

struct FontRecord {
  unsigned char flags, x, y;
};

// One index entry: the code, the record count the index states, and the records written.
struct FontEntry {
  std::uint16_t code;
  unsigned char count;
  std::vector<FontRecord> records;
};

// The index (little-endian codes and counts, ended by the code 0), then every entry's records.
inline std::string StrokeFontBytes(const std::vector<FontEntry>& entries) {
  std::string index, records;
  for (const FontEntry& e : entries) {
    index += {static_cast<char>(e.code & 0xFF), static_cast<char>(e.code >> 8),
              static_cast<char>(e.count)};
    for (const FontRecord& r : e.records) {
      records += {static_cast<char>(r.flags), static_cast<char>(r.x), static_cast<char>(r.y)};
    }
  }
  return index + std::string(2, '\0') + records;
}

}  // namespace qorm::test
