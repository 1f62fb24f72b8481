/*
 * Holds the fixed table of label looks and flattens a dialog's four id lists into one list of id
 * and look, in which no id appears twice.
 */
#include "Lumivane/doc/label_looks.h"

#include <set>

namespace lumivane {

namespace {
// Red goes in the lowest byte: Rgb(249, 162, 38) is 0x26A2F9.
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
}  // namespace

const LabelLook& LookOf(LabelList list) {
  // The rows stand in the order of LabelList, whose value is the index.
  static const LabelLook kLooks[] = {
      {true, true, false, false, Rgb(0, 0, 0), Rgb(221, 231, 238)},
      {true, true, false, false, Rgb(255, 255, 255), Rgb(249, 162, 38)},
      {true, true, false, false, Rgb(255, 255, 255), Rgb(196, 75, 68)},
      {false, false, true, true, std::nullopt, std::nullopt},
  };
  return kLooks[list];
}

std::vector<std::pair<int, LabelList>> LabelAssignments(
    const std::array<std::vector<int>, 4>& lists) {
  std::vector<std::pair<int, LabelList>> out;
  std::set<int> seen;
  for (int list = 0; list < 4; ++list) {
    for (const int id : lists[static_cast<std::size_t>(list)]) {
      if (seen.insert(id).second) out.emplace_back(id, static_cast<LabelList>(list));
    }
  }
  return out;
}

}  // namespace lumivane
