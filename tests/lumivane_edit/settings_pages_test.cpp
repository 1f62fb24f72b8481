// The settings sheet's values over a recording document: the pages open on the settings,
// OK stores every value and sends hints 2, 8 and 12, "初期化" gives the nine colours.
#include "Lumivane/edit/settings_pages.h"

#include <gtest/gtest.h>

#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

// A document whose hints are recorded, and settings with three values set, so that a page showing
// those values must have taken them from the settings.
class SetupSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetHintSink(&hints);
    settings.pathDefault = L"/home/u/Documents";
    settings.ColorModel = 1234;
    settings.Tolerance2DArc = 0.05;
  }
  CLumivaneDoc doc;
  test::RecordingHints hints;
  UserDefaultSettings settings;
};

TEST_F(SetupSheet, OkStoresEveryPageValueAndSendsHints) {
  // The pages hold copies: edits to them reach `settings` only through StoreSetupSheet.
  auto system = SetupSystemValues::From(settings);
  auto disp = SetupDispValues::From(settings);
  EXPECT_EQ(system.defaultFolder, L"/home/u/Documents");
  EXPECT_EQ(disp.colors[3], 1234);
  EXPECT_DOUBLE_EQ(disp.tolerance2DArc, 0.05);

  system.defaultFolder = L"/data/out";
  system.enableSyncDoneWindow = 0;
  system.enableBAKFile = 0;
  system.importToolDir = 1;
  system.modelingToleranceArc = 0.5;
  // Nine different values make a mix-up visible: index 3 holds 4 and has to arrive in ColorModel,
  // index 8 holds 9 and has to arrive in ColorVectorMarker.
  for (std::size_t i = 0; i < disp.colors.size(); ++i) disp.colors[i] = static_cast<int>(i + 1);
  disp.enableCulling = 1;
  disp.enableAnimation = 0;
  disp.tolerance2DArc = 0.002;
  disp.defaultToolLength = 120.5;
  // Copied before the store, so a field not assigned below is expected to keep its old value.
  UserDefaultSettings expected = settings;
  StoreSetupSheet(system, disp, settings, doc);

  expected.pathDefault = L"/data/out";
  expected.EnableSyncDoneWindow = 0;
  expected.EnableBAKFile = 0;
  expected.ImportToolDir = 1;
  expected.ModelingToleranceArc = 0.5;
  expected.ColorPath = 1;
  expected.ColorRapidPath = 2;
  expected.ColorArcPath = 3;
  expected.ColorModel = 4;
  expected.ColorBack1b = 5;
  expected.ColorBack2b = 6;
  expected.ColorSelect = 7;
  expected.ColorCurrentMarker = 8;
  expected.ColorVectorMarker = 9;
  expected.EnableCulling = 1;
  expected.EnableAnimation = 0;
  expected.Tolerance2DArc = 0.002;
  expected.DefaultToolLength = 120.5;
  EXPECT_EQ(settings, expected) << "ColorChain and ColorVectorMarkerErr stay as they were";
  // Compares the order of the hints as well as their codes.
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 8, 12}));
  // Reading the stored settings back gives the pages' values again.
  EXPECT_EQ(SetupSystemValues::From(settings).defaultFolder, L"/data/out");
  EXPECT_EQ(SetupDispValues::From(settings).colors, disp.colors);
}

TEST_F(SetupSheet, ResetColorsGivesTheNineDefaultsOnly) {
  auto disp = SetupDispValues::From(settings);
  // 7 is none of the nine defaults, so an entry that ResetColors missed would show. The two fields
  // changed next prove that the reset leaves the page's other values alone.
  disp.colors.fill(7);
  disp.enableCulling = 1;
  disp.tolerance2DArc = 0.3;
  disp.ResetColors();
  EXPECT_EQ(disp.colors, (std::array<int, 9>{65280, 12632256, 65535, 12615680, 2105376, 8421504,
                                             16711935, 12632256, 96}));
  EXPECT_EQ(disp.enableCulling, 1);
  EXPECT_DOUBLE_EQ(disp.tolerance2DArc, 0.3);
}

}  // namespace
}  // namespace lumivane
