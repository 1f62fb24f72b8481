// The selection-buffer walk: the nearest accepted record wins, ties keep the earlier one,
// nameless records are passed over and a short or overflowed buffer is never over-read.
#include "Lumivane/doc/view/select_hits.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_table.h"

namespace lumivane {
namespace {

struct HitCase {
  const char* name;
  std::vector<std::uint32_t> buffer;
  int hits;
  std::optional<std::uint32_t> expected;
};

class SelectHitsTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(SelectHitsTest, NearestAcceptedRecord) {
  const HitCase& c = GetParam();
  // Names from 100 up are known; 7 is a name no map holds.
  const auto known = [](std::uint32_t name) { return name >= 100; };
  EXPECT_EQ(NearestSelectHit(c.buffer, c.hits, known), c.expected);
}

constexpr std::uint32_t kFar = 0xF0000000u;  // above INT_MAX: the compare is unsigned

INSTANTIATE_TEST_SUITE_P(
    Picking, SelectHitsTest,
    ::testing::Values(
        HitCase{"NoHits", {}, 0, std::nullopt},
        HitCase{"NearerWins", {1, kFar, kFar, 100, 1, 500, 600, 101}, 2, 101u},
        HitCase{"UnsignedDepth", {1, 500, 600, 100, 1, kFar, kFar, 101}, 2, 100u},
        HitCase{"TieKeepsEarlier", {1, 500, 600, 100, 1, 500, 500, 101}, 2, 100u},
        HitCase{"UnknownNamePassedOver", {1, 10, 10, 7, 1, 500, 600, 101}, 2, 101u},
        HitCase{"NamelessRecordPassedOver", {0, 1, 1, 2, 900, 900, 102, 103}, 2, 102u},
        HitCase{"FirstNameCounts", {2, 5, 5, 7, 100}, 1, std::nullopt},
        HitCase{"OverflowGivesNothing", {1, 5, 5, 100}, -1, std::nullopt},
        HitCase{"RecordPastTheEnd", {1, 500, 600, 100, 4, 1, 1, 101}, 2, 100u},
        HitCase{"MoreHitsThanRecords", {1, 500, 600, 100}, 5, 100u}),
    CaseName<HitCase>);

}  // namespace
}  // namespace lumivane
