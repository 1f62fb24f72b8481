// The four label looks of the viewer's dialog bases, and which label gets which.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lumivane {

// The lists of label ids a dialog names, in this order.
enum LabelList : int { kHeadingLabels = 0, kOrangeLabels = 1, kRedLabels = 2, kLinkLabels = 3 };

struct LabelLook {
  bool border;
  bool bold;
  bool underline;
  bool hand;  // hand cursor over the label
  std::optional<std::uint32_t> text;        // 0x00BBGGRR; none: unchanged
  std::optional<std::uint32_t> background;  // none: transparent
};

// Heading: bordered, bold black on (221, 231, 238); orange: bordered, bold white on
// (249, 162, 38); red: bordered, bold white on (196, 75, 68); link: underlined, hand cursor,
// text colour unchanged, transparent.
const LabelLook& LookOf(LabelList list);

// Each id with the list it is styled by, lists in order and ids in list order; an id listed
// again (in the same list or a later one) keeps its first listing.
std::vector<std::pair<int, LabelList>> LabelAssignments(
    const std::array<std::vector<int>, 4>& lists);

}  // namespace lumivane
