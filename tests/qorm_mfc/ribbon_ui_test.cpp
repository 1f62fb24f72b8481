#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/ribbon/page.h>

#include "libQorm/mfc/ribbon_bar.h"
#include "libQorm/mfc/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

int CountApplicationButtons(const wxWindow* bar) {
  int n = 0;
  for (const wxWindow* child : bar->GetChildren()) {
    if (child->GetId() == CxRibbonBar::kApplicationButtonId && !child->IsBeingDeleted()) ++n;
  }
  return n;
}

class RibbonUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Ribbon", wxDefaultPosition, wxSize(800, 300));
    bar_ = new CxRibbonBar(frame_);
    new wxRibbonPage(bar_, wxID_ANY, "Home");
    bar_->Realize();
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    test::PumpEvents(20);
    SetColorTheme(saved_theme_);
  }
  wxFrame* frame_ = nullptr;
  CxRibbonBar* bar_ = nullptr;
  int saved_theme_ = GetColorTheme();
};

TEST_F(RibbonUiTest, SwitchingDarkThenOfficeBlueLeavesOneButton) {
  wxBitmap logo(24, 24);
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  bar_->ApplyVisualStyle(logo);
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  EXPECT_EQ(CountApplicationButtons(bar_), 1);
  EXPECT_EQ(dynamic_cast<wxBitmapButton*>(bar_->GetApplicationButton()), nullptr);

  SetColorTheme(VISUALSKIN_OFFICEBLUE);
  bar_->ApplyVisualStyle(logo);
  test::PumpEvents(20);
  EXPECT_EQ(CountApplicationButtons(bar_), 1);
  EXPECT_NE(dynamic_cast<wxBitmapButton*>(bar_->GetApplicationButton()), nullptr);
  // Office skins are 45 pixels wide at 96 DPI and sit left of the first tab.
  EXPECT_EQ(bar_->GetApplicationButton()->GetPosition(), wxPoint(0, 0));
}

TEST_F(RibbonUiTest, IdOutsideTheSkinsDropsTheButtonAndKeepsTheArt) {
  SetColorTheme(VISUALSKIN_WINDOWS10);
  bar_->ApplyVisualStyle(wxBitmap());
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  const wxRibbonArtProvider* art = bar_->GetArtProvider();
  SetColorTheme(42);
  bar_->ApplyVisualStyle(wxBitmap());
  test::PumpEvents(20);
  EXPECT_EQ(bar_->GetApplicationButton(), nullptr);
  EXPECT_EQ(CountApplicationButtons(bar_), 0);
  EXPECT_EQ(bar_->GetArtProvider(), art);
}

TEST_F(RibbonUiTest, WindowsSkinsShowTheFileText) {
  SetColorTheme(VISUALSKIN_WINDOWS7);
  bar_->ApplyVisualStyle(wxBitmap());
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  const wxString label = bar_->GetApplicationButton()->GetLabel();
  EXPECT_TRUE(label == "File" || label == wxString::FromUTF8("ファイル")) << label;
}

}  // namespace
}  // namespace qorm::mfc
