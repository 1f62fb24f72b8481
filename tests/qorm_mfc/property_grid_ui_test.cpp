/*
 * Checks that a real property grid takes its colours from the skin of its dialog and from the
 * theme. Grids are created on one dialog under different themes and skin settings, and their
 * scheme number and colours are read back through the wxPropertyGrid getters. Scheme 0 is compared
 * with an untouched wxPropertyGrid, so the expected colours follow the desktop the test runs on.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/props.h>

#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

class PropertyGridUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    // The theme is shared by the whole program, so the one found here is kept for TearDown, which
    // also runs when an assertion ends the test early.
    saved_theme_ = GetColorTheme();
  }
  void TearDown() override { SetColorTheme(saved_theme_); }

  int saved_theme_ = 0;
};

TEST_F(PropertyGridUiTest, SchemeFollowsSkinAndZeroGivesToolkitColours) {
  CxDialog dialog(4711u, nullptr);
  ASSERT_TRUE(dialog.Create("grid"));

  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  // The grids are children of the dialog, which deletes them, so the test never does. No scheme is
  // set here: 100 has to come from the theme and the dialog.
  auto* dark = new CxPropertyGridCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
  dark->Append(new wxStringProperty("Name", wxPG_LABEL, "value"));
  EXPECT_EQ(dark->GetColorScheme(), 100);
  EXPECT_EQ(dark->GetCellBackgroundColour(), wxColour(53, 53, 53));
  EXPECT_EQ(dark->GetCellTextColour(), wxColour(170, 170, 170));
  EXPECT_EQ(dark->GetCaptionBackgroundColour(), wxColour(76, 74, 72));
  EXPECT_EQ(dark->GetLineColour(), wxColour(76, 74, 72));
  // The splitter starts in the middle: half of the 300 pixels given as width.
  EXPECT_EQ(dark->GetSplitterPosition(), 150);
  EXPECT_EQ(dark->GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE);

  // Not skinned, or another theme: the light scheme 103.
  dialog.SetSkinned(false);
  auto* unskinned = new CxPropertyGridCtrl(&dialog);
  EXPECT_EQ(unskinned->GetColorScheme(), 103);
  dialog.SetSkinned(true);
  SetColorTheme(VISUALSKIN_WINDOWS10);
  auto* light = new CxPropertyGridCtrl(&dialog);
  EXPECT_EQ(light->GetColorScheme(), 103);
  EXPECT_EQ(light->GetCellBackgroundColour(), wxColour(250, 252, 252));
  EXPECT_EQ(light->GetCaptionBackgroundColour(), wxColour(230, 237, 240));

  auto* plain = new wxPropertyGrid(&dialog);
  dark->SetColorScheme(0);
  EXPECT_EQ(dark->GetColorScheme(), 0);
  EXPECT_EQ(dark->GetCellBackgroundColour(), plain->GetCellBackgroundColour());
  EXPECT_EQ(dark->GetCellTextColour(), plain->GetCellTextColour());
  EXPECT_EQ(dark->GetCaptionBackgroundColour(), plain->GetCaptionBackgroundColour());
  EXPECT_EQ(dark->GetLineColour(), plain->GetLineColour());
  // Group text is the exception in scheme 0: a fixed grey instead of the toolkit's colour.
  EXPECT_EQ(dark->GetCaptionForegroundColour(), wxColour(128, 128, 128));
}

}  // namespace
}  // namespace qorm::mfc
