// The conditions of an online tool search, the search filter built from them, and the
// conversion of a found server record into a library tool.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Corvelle/online/odbc.h"

namespace qorm::cnc {
class Tool;
}  // namespace qorm::cnc

namespace BrevnikLib {
struct ToolRecord;
}  // namespace BrevnikLib

// The number of dimension rows of the search: DIA, CRAD, FLUTE, FLUTE_LENGTH, TAPER_ANGLE,
// SHOLDER_LENGTH, NECK_DIA, NECK_TAPERANGLE, SHANK_DIA, LENGTH.
inline constexpr int kBrevnikRangeRows = 10;

// Range modes of a dimension row.
enum BrevnikRangeMode {
  kBrevnikRangeEqual = 0,     // column = first
  kBrevnikRangeBetween = 1,   // first <= column <= second (swapped when second < first)
  kBrevnikRangeTolerance = 2, // nominal - tolerance <= column <= nominal + tolerance
  kBrevnikRangeAtMost = 3,    // column <= first
  kBrevnikRangeAtLeast = 4,   // column >= first
};

struct BrevnikFindCondition {
  std::wstring keyword;
  std::vector<int> tool_types;     // 100, 200, 300, 400, 204
  std::vector<int> structures;     // 0 ... 3
  std::vector<int> materials;      // 0 ... 6, 99
  std::vector<int> coatings;       // 0, 1
  std::vector<int> makers;         // 1 ... 8 without 5
  std::vector<int> uses;           // 0 ... 3
  std::map<int, int> work_levels;  // work-material id 1 ... 17 → level 0, 1 or 2
  std::array<int, kBrevnikRangeRows> range_modes{};
  // Row by row: the first text, then the second text.
  std::array<std::wstring, 2 * kBrevnikRangeRows> range_texts;
};

// The search filter: the conditions as SQL with a '?' for every value, and the values in
// placeholder order. An empty `where` means no filter at all.
struct BrevnikFilter {
  std::string where;
  std::vector<corvelle::odbc::Param> params;
};

// The filter of `condition`: its contributing groups joined by AND, then "STATUS < 100"
// when any group contributes. Every value reaches the server as a parameter; the column
// names come from fixed tables only. Never fails; a code the search does not know adds no
// term.
BrevnikFilter BuildBrevnikFilter(const BrevnikFindCondition& condition);

namespace BrevnikLib {

// The library tool of a server record: a reset tool (new GUID) with the type, material and
// maker translated into the library's codes (unknown ones to 0, 999, 999), the texts and
// dimensions copied, and DIA2 0.
void ConvertToTool(const ToolRecord& record, qorm::cnc::Tool& tool);

}  // namespace BrevnikLib
