/*
 * These tests check the values behind the optimise dialog: how they are loaded from and stored in
 * the profile, what pressing OK does to the arc fields, and how the result text is worked out. No
 * window is needed, as the dialog's logic takes plain strings and a function that asks the
 * question. Only the storage test uses the fixture, which installs a profile file for the whole
 * process and removes it again.
 */
#include <gtest/gtest.h>

#include "Lumivane/edit/optimise_dialog_values.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

// The values in a real profile file of a temporary folder.
class OptimiserValues : public ::testing::Test {
 protected:
  // The temporary folder is declared before the profile, so its path is ready when the profile
  // file is named.
  OptimiserValues() : profile_(dir_.path() / "profile.ini") {
    qorm::platform::SetApplicationProfile(&profile_);
  }
  ~OptimiserValues() override { qorm::platform::SetApplicationProfile(nullptr); }

  qorm::test::TempDir dir_;
  qorm::platform::FileProfile profile_;
};

TEST_F(OptimiserValues, FreshProfileGivesTheDefaultsAndStoredValuesComeBack) {
  const OptimizeDialogValues fresh = OptimizeDialogValues::Load();
  // Putting the values into a list compares them in one statement; the order of both lists has to
  // match.
  EXPECT_EQ((std::vector<int>{fresh.enableXY, fresh.enableZ, fresh.enableXYZ, fresh.enableArc,
                              fresh.enable3DArc, fresh.arcBreak}),
            (std::vector<int>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ((std::vector<double>{fresh.toleranceXYZ, fresh.toleranceIJK, fresh.toleranceFeed,
                                 fresh.toleranceArc, fresh.toleranceArcIJK}),
            (std::vector<double>{0.04, 10.0, 20.0, 0.01, 0.0}));

  OptimizeDialogValues changed;
  changed.enableZ = 0;
  changed.enableArc = 1;
  changed.arcBreak = 2;
  changed.toleranceXYZ = 0.125;
  changed.toleranceArcIJK = 5.5;
  ASSERT_TRUE(changed.Store());
  // Reads the entries directly, so the key names and the six-decimal text are fixed too. Renaming
  // a key would make users' stored values fall back to the defaults.
  EXPECT_EQ(profile_.GetInt(L"DialogData", L"Dialog:341:ArcBreak", -1), 2);
  EXPECT_EQ(profile_.GetString(L"DialogData", L"Dialog:341:ToleranceXYZ", L""), L"0.125000");
  const OptimizeDialogValues back = OptimizeDialogValues::Load();
  EXPECT_EQ(back.enableZ, 0);
  EXPECT_EQ(back.enableArc, 1);
  EXPECT_EQ(back.arcBreak, 2);
  EXPECT_EQ(back.toleranceXYZ, 0.125);
  EXPECT_EQ(back.toleranceArcIJK, 5.5);

  // The section choice is not one of the stored values; it comes in as the argument, and true
  // becomes 1 in the settings.
  const OptimizeSettings settings = back.ToSettings(true);
  EXPECT_EQ(settings.sectionOnly, 1);
  EXPECT_EQ(settings.enableArc, 1);
  EXPECT_EQ(settings.toleranceXYZ, 0.125);
}

TEST(OptimiserOk, ArcFieldsAreClampedWithTheFilterOffAndTheCautionAskedWithItOn) {
  struct Case {
    const char* name;
    bool arcChecked;
    bool answer;
    const wchar_t* arc;
    const wchar_t* arcIJK;
    bool goesOn;
    bool asked;
    const wchar_t* arcAfter;
    const wchar_t* arcIJKAfter;
  };
  // With the filter off, the fields are limited to 0.001 to 9999.999 and 0 to 180 and rewritten
  // with three decimals, so even 0.01 becomes 0.010. With it on, the texts stay as typed, the
  // caution is asked, and its answer decides whether OK goes on.
  const Case cases[] = {
      {"too large and negative", false, false, L"12000", L"-5", true, false, L"9999.999", L"0.000"},
      {"too small and above a half turn", false, false, L"0", L"200", true, false, L"0.001",
       L"180.000"},
      {"in range", false, false, L"0.01", L"2.5", true, false, L"0.010", L"2.500"},
      {"caution answered No", true, false, L"12000", L"-5", false, true, L"12000", L"-5"},
      {"caution answered Yes", true, true, L"0.01", L"0", true, true, L"0.01", L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies for each case, because PrepareOptimizeOk changes the strings it is given.
    std::wstring arc = c.arc, arcIJK = c.arcIJK;
    // Set by the callback, which shows whether the question was put at all; the return value alone
    // would not tell.
    bool asked = false;
    EXPECT_EQ(PrepareOptimizeOk(c.arcChecked, arc, arcIJK, [&] {
                asked = true;
                return c.answer;
              }),
              c.goesOn);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(arc, c.arcAfter);
    EXPECT_EQ(arcIJK, c.arcIJKAfter);
  }
}

TEST(OptimiserResult, ReductionIsTruncatedTowardZero) {
  // From 1000 to 333 points is a cut of 66.7 percent, and the fraction is dropped, not rounded,
  // giving 66. In the same way 3 to 1 gives 66.
  EXPECT_EQ(OptimizeResultText(1000, 333), L"1000 個のパスポイントが 333 個へ 66% 削減されました。");
  EXPECT_EQ(OptimizeReduction(4, 4), 0);
  EXPECT_EQ(OptimizeReduction(3, 1), 66);
  EXPECT_EQ(OptimizeReduction(7, 0), 100);
  EXPECT_EQ(OptimizeReduction(0, 0), 0);  // never shown so, but no division by zero
}

}  // namespace
}  // namespace lumivane
