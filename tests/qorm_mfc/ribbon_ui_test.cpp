/*
 * Drives real ribbon bars inside a wxFrame and checks the application button, the command pop-up,
 * the quick-access toolbar and the application menu. The colour theme is global state: a test sets
 * it first and then calls ApplyVisualStyle, which makes, replaces or drops the button to suit. Old
 * windows may linger until pending deletes have run, so events are pumped before windows are
 * counted or a fixture ends. The second fixture adds a profile of its own, through which one bar's
 * choice of commands reaches the next bar.
 */
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/ribbon/page.h>

#include "libQorm/mfc/controls/command_popup.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// Looks at direct children only and leaves out windows already marked for deletion, so a replaced
// button still waiting to go is not taken for a second one.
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
    // Realize lays out the tabs, so it has to come after the page has been added.
    bar_->Realize();
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    // Destroy on a frame only queues it for deletion, so events are pumped until it is really gone
    // and cannot reach into the next test. The bar and its page go with it, as wx parents own
    // their children.
    test::PumpUntil([gone = frame_] { return test::Deleted(gone); });
    SetColorTheme(saved_theme_);
  }
  wxFrame* frame_ = nullptr;
  CxRibbonBar* bar_ = nullptr;
  // Read while the fixture is being constructed, before a test body can change the theme; TearDown
  // puts this value back.
  int saved_theme_ = GetColorTheme();
};

// The two skins use different button classes, a wxBitmapButton only for Office blue, so the second
// ApplyVisualStyle has to replace the window and not just restyle it.
TEST_F(RibbonUiTest, SwitchingDarkThenOfficeBlueLeavesOneButton) {
  wxBitmap logo(24, 24);
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  bar_->ApplyVisualStyle(logo);
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  EXPECT_EQ(CountApplicationButtons(bar_), 1);
  EXPECT_EQ(dynamic_cast<wxBitmapButton*>(bar_->GetApplicationButton()), nullptr);

  SetColorTheme(VISUALSKIN_OFFICEBLUE);
  bar_->ApplyVisualStyle(logo);
  // The result of the pump is not looked at, so the count is asserted again on its own below.
  test::PumpUntil([&] { return CountApplicationButtons(bar_) == 1; });
  EXPECT_EQ(CountApplicationButtons(bar_), 1);
  EXPECT_NE(dynamic_cast<wxBitmapButton*>(bar_->GetApplicationButton()), nullptr);
  // Office skins are 45 pixels wide at 96 DPI and sit left of the first tab.
  EXPECT_EQ(bar_->GetApplicationButton()->GetPosition(), wxPoint(0, 0));
}

TEST_F(RibbonUiTest, IdOutsideTheSkinsDropsTheButtonAndKeepsTheArt) {
  SetColorTheme(VISUALSKIN_WINDOWS10);
  bar_->ApplyVisualStyle(wxBitmap());
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  // The pointer is kept to show that the very same art provider object is still in place after the
  // unknown id.
  const wxRibbonArtProvider* art = bar_->GetArtProvider();
  SetColorTheme(42);
  bar_->ApplyVisualStyle(wxBitmap());
  test::PumpUntil([&] { return CountApplicationButtons(bar_) == 0; });
  EXPECT_EQ(bar_->GetApplicationButton(), nullptr);
  EXPECT_EQ(CountApplicationButtons(bar_), 0);
  EXPECT_EQ(bar_->GetArtProvider(), art);
}

// Command ids above the 32767 that wx takes for menu items: the pop-up opens without an
// assertion, shows each item's state, and hands back the command chosen with the keys.
TEST_F(RibbonUiTest, CommandPopupTakesIdsAboveTheMenuRangeAndHandsBackTheChoice) {
  ASSERT_TRUE(test::PumpUntilShown(frame_));
  // The reader is bound and told which label to choose beforehand, because PopupCommandMenu
  // returns only once the menu is closed.
  test::MenuReader reader;
  frame_->Bind(wxEVT_MENU_OPEN, &test::MenuReader::Opened, &reader);
  reader.Expect(L"降順");
  // The entry with id 0 is not among the items read back. The first flag of the state is what the
  // reader's map holds, false for 32805 alone; the second, true for 32802, is not compared.
  const int chosen = PopupCommandMenu(
      *frame_, {{32802, L"名称"}, {0, L""}, {32805, L"昇順"}, {32806, L"降順"}},
      [](int command) { return CommandItemState{command != 32805, command == 32802}; });
  EXPECT_EQ(chosen, 32806);
  EXPECT_EQ(reader.items, (std::map<std::wstring, bool>{
                              {L"名称", true}, {L"昇順", false}, {L"降順", true}}));
}

TEST_F(RibbonUiTest, WindowsSkinsShowTheFileText) {
  SetColorTheme(VISUALSKIN_WINDOWS7);
  bar_->ApplyVisualStyle(wxBitmap());
  ASSERT_NE(bar_->GetApplicationButton(), nullptr);
  const wxString label = bar_->GetApplicationButton()->GetLabel();
  // The label may be English or Japanese; either passes.
  EXPECT_TRUE(label == "File" || label == wxString::FromUTF8("ファイル")) << label;
}

}  // namespace
}  // namespace qorm::mfc

namespace qorm::mfc {
namespace {

// The quick-access toolbar against a profile of its own: the defaults, a command added and
// one removed, the choice read again by a new bar as at the next start.
class QuickAccessUiTest : public test::ProfileUiTest {
 protected:
  void SetUp() override {
    test::ProfileUiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Ribbon", wxDefaultPosition, wxSize(800, 300));
  }
  void TearDown() override {
    frame_->Destroy();
    test::PumpUntil([gone = frame_] { return test::Deleted(gone); });
    test::ProfileUiTest::TearDown();
  }
  // Command 3 is offered twice with different last flags, to show that the first entry counts. The
  // commands are handed over after the style has been applied.
  CxRibbonBar* MakeBar() {
    auto* bar = new CxRibbonBar(frame_);
    new wxRibbonPage(bar, wxID_ANY, "Home");
    SetColorTheme(VISUALSKIN_WINDOWS10);
    bar->ApplyVisualStyle(wxBitmap());
    bar->SetQuickAccessCommands({{1, L"new", wxBitmap(16, 16), false, false},
                                 {2, L"save", wxBitmap(16, 16), false, true},
                                 {3, L"undo", wxBitmap(16, 16), false, false},
                                 {3, L"undo again", wxBitmap(16, 16), false, true},
                                 {4, L"move", wxBitmap(16, 16), false, true}});
    return bar;
  }
  wxFrame* frame_ = nullptr;
};

TEST_F(QuickAccessUiTest, ChoiceIsStoredAndReadAtTheNextStart) {
  CxRibbonBar* bar = MakeBar();
  CxQuickAccessBar* quick = bar->GetQuickAccessBar();
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->offered().size(), 4u);  // an id offered twice counts once
  // Nothing is stored yet, so the defaults apply: 2 and 4 have the last flag set and stay hidden,
  // 1 and 3 are shown.
  EXPECT_EQ(quick->shown(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Data(L"x"), L"<missing>");
  // The toolbar stands right of the application button, the tabs right of it.
  EXPECT_EQ(quick->GetPosition().x, bar->GetApplicationButton()->GetSize().x);

  wxMenu menu;
  // Item ids count up from 100 in offered order and are not command ids: 100 stands for command 1,
  // which is shown and so checked, and 101 for command 2, which is not.
  quick->FillCustomiseMenu(menu, 100);
  ASSERT_EQ(menu.GetMenuItemCount(), 6u);
  EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), kQuickAccessHeading);
  EXPECT_FALSE(menu.FindItemByPosition(0)->IsEnabled());
  EXPECT_TRUE(menu.FindItem(100)->IsChecked());
  EXPECT_FALSE(menu.FindItem(101)->IsChecked());

  // From {1, 3} the calls lead to {1, 2, 3}, {2, 3} and {2, 3, 4}. True means that the id is
  // offered, whether it was added or removed; 9 gives false and changes nothing.
  EXPECT_TRUE(quick->Toggle(2));  // back at its place in the offered order
  EXPECT_TRUE(quick->Toggle(1));
  EXPECT_TRUE(quick->Toggle(4));
  EXPECT_FALSE(quick->Toggle(9));  // not offered
  EXPECT_EQ(quick->shown(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(profile_.GetString(kQuickAccessSection, kQuickAccessKey, L""), L"2,3,4");

  // A child window is deleted at once by Destroy, so quick must not be used from here on. The new
  // bar can know the choice only from the profile.
  bar->Destroy();
  EXPECT_EQ(MakeBar()->GetQuickAccessBar()->shown(), (std::vector<int>{2, 3, 4}));
}

TEST(QuickAccessRules, StoredIdsAreOfferedOnesOnceInStoredOrder) {
  const std::vector<RibbonCommand> offered = {
      {1, L"a", {}, false, false}, {2, L"b", {}, false, true}, {3, L"c", {}, false, false}};
  // No stored value gives the defaults, while a stored empty text is a choice of no commands at
  // all.
  EXPECT_EQ(ParseQuickAccessCommands(std::nullopt, offered), (std::vector<int>{1, 3}));
  EXPECT_EQ(ParseQuickAccessCommands(L"", offered), std::vector<int>{});
  // 3 is taken, 9 is not offered, x is no number, 2 is taken, the second 3 is dropped and 1 is
  // taken.
  EXPECT_EQ(ParseQuickAccessCommands(L"3, 9,x,2,3,1", offered), (std::vector<int>{3, 2, 1}));
}

TEST_F(QuickAccessUiTest, ApplicationMenuListsItemsThenRecentFiles) {
  CxRibbonBar* bar = MakeBar();
  bar->SetApplicationMenu(
      {{10, L"New", {}, false, false}, {0, L"", {}, true, false}, {11, L"Exit", {}, false, false}});
  bar->isEnabled = [](int id) { return id == 11; };
  std::vector<int> ran;
  bar->onCommand = [&](int id) { ran.push_back(id); };
  wxFileHistory history(4, 20100);
  history.AddFileToHistory("/b.kqz");
  // The history puts the newest file first, so /a.kqz gets the base id 20100 and /b.kqz gets
  // 20101.
  history.AddFileToHistory("/a.kqz");
  bar->SetRecentFiles(&history);
  std::wstring opened;
  bar->onOpenRecent = [&](const std::wstring& file) { opened = file; };

  wxMenu menu;
  bar->FillApplicationMenu(menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 6u);
  EXPECT_FALSE(menu.FindItemByPosition(0)->IsEnabled());
  EXPECT_TRUE(menu.FindItemByPosition(2)->IsEnabled());
  EXPECT_EQ(menu.FindItemByPosition(4)->GetItemLabelText(), L"1 /a.kqz");
  // The id is read from the item and not assumed to be 11; onCommand must still receive the
  // command id. Sending the event to the menu stands for a click without opening it.
  wxCommandEvent exit(wxEVT_MENU, menu.FindItemByPosition(2)->GetId());
  menu.ProcessEvent(exit);
  wxCommandEvent recent(wxEVT_MENU, 20101);
  menu.ProcessEvent(recent);
  EXPECT_EQ(ran, std::vector<int>{11});
  EXPECT_EQ(opened, L"/b.kqz");
}

}  // namespace
}  // namespace qorm::mfc
