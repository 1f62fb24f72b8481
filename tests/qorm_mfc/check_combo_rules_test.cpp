// The check combo box without a window: its display text and what clicks and keys in the open
// list do to the check states and the selection-change notices.
#include "libQorm/mfc/controls/check_combo_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorm::mfc {
namespace {

TEST(CheckComboDisplayText, JoinsTickedItemsOrShowsTheAllItemsText) {
  const std::vector<std::wstring> five = {L"A", L"B", L"C", L"D", L"E"};
  const std::vector<std::wstring> three = {L"A", L"B", L"C"};
  struct Case {
    const char* name;
    const std::vector<std::wstring>& items;
    std::vector<int> checks;
    std::wstring all;
    std::wstring separator;
    std::wstring expected;
  };
  const Case cases[] = {
      {"all ticked with all-items text", five, {1, 1, 1, 1, 1}, L"すべて", L",", L"すべて"},
      {"all ticked without it", five, {1, 1, 1, 1, 1}, L"", L",", L"A, B, C, D, E"},
      {"first and third", three, {1, 0, 1}, L"すべて", L",", L"A, C"},
      {"any non-zero state ticks", three, {0, 7, -1}, L"", L",", L"B, C"},
      {"none", three, {0, 0, 0}, L"すべて", L",", L""},
      {"separator trimmed, one space", three, {1, 1, 0}, L"", L";  ", L"A; B"},
      {"no separator gives ;", three, {1, 1, 0}, L"", L"", L"A; B"},
      {"no items", {}, {}, L"すべて", L",", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckComboDisplayText(c.items, c.checks, c.all, c.separator), c.expected) << c.name;
  }
}

class CheckComboModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* text : {L"A", L"B", L"C", L"D"}) model_.AddItem(text);
    model_.on_toggle = [this] { ++notices_; };
  }
  std::vector<int> Checked() const {
    std::vector<int> indices;
    model_.GetCheckedIndices(indices);
    return indices;
  }
  CheckComboModel model_;
  int notices_ = 0;
};

TEST_F(CheckComboModelTest, ClicksAndKeysInTheOpenList) {
  model_.SetCheck(0, 1);
  model_.SetCheck(3, 1);
  EXPECT_EQ(notices_, 0) << "the owner's SetCheck sends no notice";

  // Ctrl+click and a click on the box toggle and keep the list open.
  EXPECT_FALSE(model_.ClickItem(1, false, true));
  EXPECT_FALSE(model_.ClickItem(3, true, false));
  EXPECT_EQ(Checked(), (std::vector<int>{0, 1}));
  EXPECT_EQ(notices_, 2);

  // Space toggles the current item; without one nothing happens.
  EXPECT_FALSE(model_.Space(2));
  EXPECT_FALSE(model_.Space(-1));
  EXPECT_EQ(Checked(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(notices_, 3);

  // A click on the text leaves that item the only ticked one and closes, with one notice.
  EXPECT_TRUE(model_.ClickItem(3, false, false));
  EXPECT_EQ(Checked(), (std::vector<int>{3}));
  EXPECT_EQ(notices_, 4);
  // ...also when it was ticked before: it toggles after the others were cleared.
  EXPECT_TRUE(model_.ClickItem(3, false, false));
  EXPECT_EQ(Checked(), (std::vector<int>{3}));

  // Escape closes and changes nothing; a click below the items does nothing.
  const int before = notices_;
  EXPECT_TRUE(model_.Escape());
  EXPECT_FALSE(model_.ClickItem(4, false, false));
  EXPECT_EQ(Checked(), (std::vector<int>{3}));
  EXPECT_EQ(notices_, before);
}

TEST_F(CheckComboModelTest, ChecksAndOutOfRange) {
  EXPECT_EQ(model_.SetCheck(1, 5), 0);
  EXPECT_EQ(model_.GetCheck(1), 5);
  EXPECT_LT(model_.SetCheck(4, 1), 0);
  EXPECT_LT(model_.SetCheck(-1, 1), 0);
  EXPECT_EQ(model_.GetDisplayText(), L"B");
  model_.SetCheckAll(1);
  std::vector<int> states = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(model_.GetCheckStates(states), 4);
  EXPECT_EQ(states, (std::vector<int>{1, 1, 1, 1}));
  model_.all_items_text = L"すべて";
  EXPECT_EQ(model_.GetDisplayText(), L"すべて");
}

}  // namespace
}  // namespace qorm::mfc
