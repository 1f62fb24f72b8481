/*
 * Checks the arithmetic and the text of the progress display without a window. ForSteps prepares a
 * model with a scale and a range, SetPos takes a position and the elapsed seconds, and its result
 * holds the new line of text or nothing when the display need not change. Positions and bounds are
 * multiplied by the scale, and the text divides it out again. The remaining time is checked both
 * as part of that line and on its own.
 */
#include "libQorm/mfc/dialogs/progress_model.h"

#include <gtest/gtest.h>

#include <string>

namespace qorm::mfc {
namespace {

// A model as SetWaitDialogRange leaves it for `count` steps on a dialog of scale `scale`.
ProgressModel ForSteps(std::int64_t count, std::int64_t scale = 1) {
  ProgressModel model;
  model.set_scale(WaitDialogScale(count, scale));
  model.SetRange(0, count * model.scale());
  return model;
}

// With 50 steps and a scale of 100, step 25 is position 2500 of 5000. That is 50 %, and dividing
// by the scale brings back 25/50.
TEST(ProgressModel, SmallRangeShowsStepsThroughTheScale) {
  ProgressModel model = ForSteps(50);
  EXPECT_EQ(model.scale(), 100);
  EXPECT_EQ(model.upper(), 5000);
  const auto update = model.SetPos(25 * model.scale(), 0);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->line, L"50%    25/50");
}

TEST(ProgressModel, LargeRangeKeepsTheScaleAndGroupsThousands) {
  ProgressModel model = ForSteps(5000);
  EXPECT_EQ(model.scale(), 1);
  EXPECT_EQ(model.SetPos(2500, 0)->line, L"50%    2,500/5,000");
  EXPECT_EQ(ForSteps(1000).scale(), 10);
}

TEST(ProgressModel, CountsBeyondIntAfterASmallRangeDoNotOverflow) {
  // The scale stays 100 from the earlier small range.
  ProgressModel model = ForSteps(30'000'000, 100);
  // 30,000,000 steps times 100 exceed the largest 32-bit value, 2,147,483,647, so bounds and
  // positions need 64 bits.
  EXPECT_EQ(model.upper(), 3'000'000'000);
  EXPECT_EQ(model.SetPos(15'000'000LL * 100, 0)->line, L"50%    15,000,000/30,000,000");
  // Multiplying this position by 100 in 64-bit integers would overflow before the division.
  EXPECT_EQ(ProgressPercent(0, INT64_MAX, INT64_MAX / 4), 25);
}

TEST(ProgressModel, UpdatesOnlyWhenTheRoundedPercentGrows) {
  ProgressModel model;
  model.SetRange(0, 10000);
  ASSERT_TRUE(model.SetPos(5040, 0));   // 50.4 % shows 50
  EXPECT_FALSE(model.SetPos(5046, 0));  // 50.46 % still 50
  EXPECT_EQ(model.pos(), 5046);
  EXPECT_TRUE(model.SetPos(5060, 0));  // 50.6 % rounds to 51
  // With a step of 5 the text waits until the percentage has grown by 5 since the last shown 51:
  // 54 is too little, 56 is enough.
  model.set_update_step(5);
  EXPECT_FALSE(model.SetPos(5400, 0));
  EXPECT_TRUE(model.SetPos(5600, 0));
}

TEST(ProgressModel, FullOrBeyondSnapsToTheUpperBound) {
  ProgressModel model;
  model.SetRange(0, 200);
  EXPECT_EQ(model.SetPos(260, 0)->line, L"100%    200/200");
  EXPECT_EQ(model.pos(), 200);
  model.SetRange(5, 5);
  // An empty range gives 0 percent instead of a division by zero.
  EXPECT_EQ(ProgressPercent(5, 5, 9), 0);
}

TEST(ProgressModel, RemainingTimeOnlyAfterFiveSecondsAndWhenShown) {
  ProgressModel model;
  model.SetRange(0, 100);
  model.set_show_remaining(true);
  model.set_suffix(L" pts");
  EXPECT_EQ(model.SetPos(10, 5)->line, L"10%    10/100 pts");
  // 20 % took 30 seconds, so the other 80 % need 30 * 80 / 20 = 120 seconds. At exactly 5 seconds,
  // as above, no estimate is shown yet.
  EXPECT_EQ(model.SetPos(20, 30)->line, L"20%    20/100 pts   (残り時間: 約 2分 0秒)");
  model.set_show_remaining(false);
  EXPECT_EQ(model.SetPos(30, 60)->line, L"30%    30/100 pts");
}

struct RemainingCase {
  const char* name;
  int percent;
  std::int64_t elapsed;
  const wchar_t* text;
};

// The estimate is elapsed * (100 - percent) / percent. 30 seconds at 10 % leave 270, shown as 4
// minutes 30 seconds; 100 seconds at 1 % leave 9900, shown as 2 hours 45 minutes. Exactly 60 still
// reads as seconds, and 0 % has its own text because there is nothing to divide by.
const RemainingCase kRemaining[] = {
    {"nothing_done_yet", 0, 30, L"   (残り時間: 計算中)"},
    {"under_ten_seconds", 90, 8, L"   (残り時間: 約 10秒以内)"},
    {"ten_seconds", 50, 10, L"   (残り時間: 約 10秒)"},
    {"one_minute", 50, 60, L"   (残り時間: 約 60秒)"},
    {"minutes_and_seconds", 10, 30, L"   (残り時間: 約 4分 30秒)"},
    {"hours_and_minutes", 1, 100, L"   (残り時間: 約 2時間 45分)"},
};

class RemainingTime : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingTime, Text) {
  EXPECT_EQ(RemainingTimeText(GetParam().percent, GetParam().elapsed), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Progress, RemainingTime, ::testing::ValuesIn(kRemaining),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qorm::mfc
