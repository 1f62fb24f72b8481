#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "libQorm/mfc/dialog.h"
#include "libQorm/mfc/list_ctrl.h"
#include "libQorm/mfc/theme.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

constexpr int kListId = 1001;
constexpr int kOwnerId = 330;

class ListCtrlUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "List", wxDefaultPosition, wxSize(420, 320));
  }
  void TearDown() override {
    frame_->Destroy();
    test::PumpEvents(20);
  }
  // A list with the columns "No", "X" and "Y" (40, 80, 90 pixels) filling the frame.
  CxListCtrl* MakeList() {
    auto* list = new CxListCtrl(frame_, kListId);
    list->AddColumn(L"No", wxLIST_FORMAT_LEFT, 40);
    list->AddColumn(L"X", wxLIST_FORMAT_RIGHT, 80);
    list->AddColumn(L"Y", wxLIST_FORMAT_RIGHT, 90);
    frame_->SendSizeEvent();
    return list;
  }
  std::vector<std::wstring> Headings(const CxListCtrl* list) {
    std::vector<std::wstring> headings;
    for (int i = 0; i < list->GetColumnCount(); ++i) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      list->GetColumn(i, item);
      headings.push_back(item.GetText().ToStdWstring());
    }
    return headings;
  }
  wxFrame* frame_ = nullptr;
};

TEST_F(ListCtrlUiTest, MillionRowsScrollToTheEndAskingOnlyVisibleRows) {
  CxListCtrl* list = MakeList();
  long calls = 0;
  int lowest_row = INT_MAX;
  list->SetTextCallback([&](int row, std::intptr_t data, int column) {
    ++calls;
    lowest_row = std::min(lowest_row, row);
    return std::to_wstring(data) + L"/" + std::to_wstring(column);
  });
  list->SetItemCountEx(1'000'000);
  frame_->Show();
  test::PumpEvents(100);
  EXPECT_GT(calls, 0);
  EXPECT_LT(calls, 3 * 200);  // a page of rows, not a million

  calls = 0;
  lowest_row = INT_MAX;
  list->EnsureVisible(999'999);
  list->Update();
  test::PumpEvents(100);
  EXPECT_EQ(list->GetItemCount(), 1'000'000);
  EXPECT_GT(calls, 0);
  EXPECT_LT(calls, 3 * 200);
  EXPECT_GT(lowest_row, 999'000);  // only rows at the end were asked
  EXPECT_EQ(list->GetItemText(999'999, 2), L"999999/2");
  EXPECT_EQ(list->SelectItem(999'999), 999'999);
  EXPECT_EQ(list->GetSelectedIndex(), 999'999);
}

TEST_F(ListCtrlUiTest, LayoutIsSavedAndRestoredThroughTheProfile) {
  test::TempDir home;
  test::ScopedEnv config("XDG_CONFIG_HOME", home.path().c_str());
  platform::FileProfile profile(platform::FileProfile::PathFor(L"Maker", L"ListTest"));
  platform::SetApplicationProfile(&profile);
  int changed = 0;
  frame_->Bind(QORM_EVT_LIST_COLUMNS_CHANGED, [&](wxCommandEvent& event) {
    EXPECT_EQ(event.GetId(), kListId);
    EXPECT_EQ(event.GetInt(), kColumnsChangedCode);
    ++changed;
  });
  {
    CxListCtrl* list = MakeList();
    list->SetColumnWidth(0, 123);
    list->RunHeaderCommand(CxListCtrl::kChooseColumnFirst + 1);  // hide "X"
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y"}));
    list->SetColumnWidth(1, 3);  // "Y" dragged almost shut
    ASSERT_TRUE(list->SaveColumnLayout(kOwnerId));
    list->Destroy();
  }
  const std::string file = test::ReadBytes(profile.file());
  EXPECT_NE(file.find("330-1001-DispColumn=0,2"), std::string::npos) << file;
  EXPECT_NE(file.find("330-1001-width2=10"), std::string::npos) << file;

  CxListCtrl* list = MakeList();
  list->LoadColumnLayout(kOwnerId);
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y"}));
  EXPECT_EQ(list->GetColumnWidth(0), 123);
  EXPECT_EQ(list->GetColumnWidth(1), 10);
  list->RunHeaderCommand(CxListCtrl::kChooseColumnFirst + 1);  // "X" back at the right end
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y", L"X"}));
  list->RunHeaderCommand(CxListCtrl::kResetColumnsCommand);
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"X", L"Y"}));
  EXPECT_EQ(list->GetColumnWidth(0), 40);
  EXPECT_EQ(changed, 3);
  platform::SetApplicationProfile(nullptr);
}

// The owner's comparison: orders by data value in the clicked direction and records what
// the list passed.
CxListSortInfo g_last_sort;
int CompareByData(std::intptr_t a, std::intptr_t b, std::intptr_t sort_data) {
  g_last_sort = *reinterpret_cast<const CxListSortInfo*>(sort_data);
  const int order = a < b ? -1 : a > b ? 1 : 0;
  return g_last_sort.direction == kSortDescending ? -order : order;
}

void ClickHeader(CxListCtrl* list, int column) {
  wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
  click.SetEventObject(list);
  click.m_col = column;
  list->GetEventHandler()->ProcessEvent(click);
}

TEST_F(ListCtrlUiTest, HeaderClickSortsThroughTheOwnersCompare) {
  CxListCtrl* list = MakeList();
  const std::intptr_t data[] = {20, 50, 10, 40, 30};
  for (int i = 0; i < 5; ++i) {
    list->InsertItem(i, L"p" + std::to_wstring(data[i]));
    list->SetItemData(i, data[i]);
  }
  int parent_clicks = 0;
  frame_->Bind(wxEVT_LIST_COL_CLICK, [&](wxListEvent&) { ++parent_clicks; });
  frame_->Show();
  list->SelectItem(2);  // "p10"

  ClickHeader(list, 1);  // sorting off: the parent gets the click
  EXPECT_EQ(parent_clicks, 1);
  EXPECT_EQ(list->GetItemText(0, 0), L"p20");

  list->SetSortCompare(CompareByData);
  ClickHeader(list, 1);
  EXPECT_EQ(parent_clicks, 1);
  EXPECT_EQ(g_last_sort.column, 1);
  EXPECT_EQ(g_last_sort.direction, kSortDescending);  // the first click
  EXPECT_EQ(g_last_sort.list, list);
  EXPECT_EQ(g_last_sort.parent, frame_);
  EXPECT_EQ(list->GetItemText(0, 0), L"p50");
  EXPECT_EQ(list->GetItemData(4), 10);
  EXPECT_EQ(list->GetSortIndicator(), 1);
  EXPECT_FALSE(list->IsAscendingSortIndicator());
  EXPECT_EQ(list->GetSelectedIndex(), 4);  // the selection stays with "p10"

  ClickHeader(list, 2);  // another column: the direction still toggles
  EXPECT_EQ(g_last_sort.direction, kSortAscending);
  EXPECT_EQ(list->GetItemText(0, 0), L"p10");
  EXPECT_EQ(list->GetSortIndicator(), 2);
  EXPECT_TRUE(list->IsAscendingSortIndicator());
  EXPECT_EQ(list->GetSortColumn(), 2);
  EXPECT_EQ(list->GetSortDirection(), kSortAscending);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(ListCtrlUiTest, SwatchCellShowsItsColourInsteadOfText) {
  CxListCtrl* list = MakeList();
  list->SetColorScheme(203);  // striped, with grid lines
  for (int i = 0; i < 6; ++i) list->InsertItem(i, L"p" + std::to_wstring(i));
  list->SetItemText(1, 1, L"$C=255");
  list->SetItemText(2, 1, L"$C=65280");
  list->SetColorSwatches(true);
  EXPECT_EQ(list->GetItemText(1, 1), L"$C=255");  // the owner still reads its text
  frame_->Show();
  test::PumpEvents(200);
  const std::string file = QORM_SCREENSHOT_DIR "/list_ctrl_swatches.png";
  ASSERT_TRUE(test::SaveScreenshot(list, file));
  wxImage shot(file, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(shot.IsOk());
  // Each swatch shows as a block of its colour: count its pixels.
  const auto count = [&](unsigned char r, unsigned char g, unsigned char b) {
    int n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
      for (int x = 0; x < shot.GetWidth(); ++x) {
        n += shot.GetRed(x, y) == r && shot.GetGreen(x, y) == g && shot.GetBlue(x, y) == b;
      }
    }
    return n;
  };
  EXPECT_GT(count(255, 0, 0), 100);
  EXPECT_GT(count(0, 255, 0), 100);
  EXPECT_EQ(count(0, 0, 255), 0);
}

TEST_F(ListCtrlUiTest, SkinnedDialogUnderTheDarkThemeGivesTheDarkScheme) {
  const int saved_theme = GetColorTheme();
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  for (bool skinned : {true, false}) {
    auto* dialog = new CxDialog(362u, frame_);
    dialog->SetSkinned(skinned);
    ASSERT_TRUE(dialog->Create(L"List"));
    auto* list = new CxListCtrl(dialog, kListId);
    EXPECT_EQ(list->GetColorScheme(), skinned ? kDarkListScheme : kDefaultListScheme);
    dialog->Destroy();
  }
  EXPECT_EQ(CxListCtrl(frame_, kListId).GetColorScheme(), kDefaultListScheme);
  SetColorTheme(saved_theme);
}

}  // namespace
}  // namespace qorm::mfc
