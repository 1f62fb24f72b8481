/*
 * Drives the list control inside a real frame: virtual rows, sorting, column layout, colours,
 * selection, scrolling and menus. The fixture makes a frame for each test, MakeList puts a
 * three-column list in it, and destroying the frame takes its lists along. User input is mostly
 * imitated by handing events directly to the list or its rows area, with events pumped where the
 * effect may come later. Drawing is checked by saving a screenshot, loading it again and counting
 * the pixels of an exact colour.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

// Together with kOwnerId this forms the prefix "330-1001-" of the keys in the saved column layout.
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
    // Destroy only queues the frame, so events are pumped until it has left wxPendingDelete.
    test::PumpUntil([&] { return !wxPendingDelete.Member(frame_); });
  }
  // A list with the columns "No", "X" and "Y" (40, 80, 90 pixels) filling the frame.
  CxListCtrl* MakeList() {
    auto* list = new CxListCtrl(frame_, kListId);
    list->AddColumn(L"No", wxLIST_FORMAT_LEFT, 40);
    list->AddColumn(L"X", wxLIST_FORMAT_RIGHT, 80);
    list->AddColumn(L"Y", wxLIST_FORMAT_RIGHT, 90);
    // A frame stretches its single child over its client area when it handles a size event, so the
    // list has its real size before it is shown.
    frame_->SendSizeEvent();
    return list;
  }
  // Reads the columns from left to right as they stand now, so hidden columns are missing and
  // moved ones appear at their present place.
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
  // The list's rows area (its larger child) and header.
  static wxWindow* Rows(CxListCtrl* list) { return Part(list, true); }
  static wxWindow* Header(CxListCtrl* list) { return Part(list, false); }
  // Tells the two children apart by height, so the list must already be laid out. On an unexpected
  // number of children it records a failure and returns the list itself, which spares callers a
  // null pointer.
  static wxWindow* Part(CxListCtrl* list, bool rows) {
    const wxWindowList& children = list->GetChildren();
    if (children.size() != 2) {
      ADD_FAILURE() << "the list has " << children.size() << " children";
      return list;
    }
    wxWindow* a = children.front();
    wxWindow* b = children.back();
    if (a->GetSize().y < b->GetSize().y) std::swap(a, b);
    return rows ? a : b;
  }
  // A screenshot of `list` taken after it has painted.
  wxImage Shot(CxListCtrl* list, const std::string& name) {
    // Showing a visible frame again changes nothing, so a test can take several shots. PNG is
    // lossless, which the exact comparison in CountPixels needs.
    frame_->Show();
    list->Refresh();
    test::PumpUntilShown(list);
    const std::string file = (test::ShotDir() / (name + ".png")).string();
    EXPECT_TRUE(test::SaveScreenshot(list, file));
    return wxImage(file, wxBITMAP_TYPE_PNG);
  }
  // Pixels of exactly `color` in `shot` at or below line `top`.
  static int CountPixels(const wxImage& shot, ColorRef color, int top = 0) {
    const wxColour c = ToWxColour(color);
    int n = 0;
    for (int y = top; y < shot.GetHeight(); ++y) {
      for (int x = 0; x < shot.GetWidth(); ++x) {
        // Each match adds 1. Blended pixels at the edges of letters do not match, so the tests
        // expect far fewer pixels for text than for filled cells.
        n += shot.GetRed(x, y) == c.Red() && shot.GetGreen(x, y) == c.Green() &&
             shot.GetBlue(x, y) == c.Blue();
      }
    }
    return n;
  }
  wxFrame* frame_ = nullptr;
};

TEST_F(ListCtrlUiTest, MillionRowsScrollToTheEndAskingOnlyVisibleRows) {
  CxListCtrl* list = MakeList();
  long calls = 0;
  int lowest_row = INT_MAX;
  // Counts how often the list asks and notes the lowest row. No item data is set here, so data is
  // the row number, which gives "999999/2" below.
  list->SetTextCallback([&](int row, std::intptr_t data, int column) {
    ++calls;
    lowest_row = std::min(lowest_row, row);
    return std::to_wstring(data) + L"/" + std::to_wstring(column);
  });
  list->SetItemCountEx(1'000'000);
  frame_->Show();
  test::PumpUntil([&] { return calls > 0; });
  EXPECT_GT(calls, 0);
  EXPECT_LT(calls, 3 * 200);  // a page of rows, not a million

  // The counters start over, so the next checks see only the requests made for the jump to the
  // end.
  calls = 0;
  lowest_row = INT_MAX;
  list->EnsureVisible(999'999);
  list->Update();
  test::PumpUntil([&] { return calls > 0; });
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
  // Set before PathFor works out the file, so the layout is written to the temporary directory and
  // not among the user's own settings.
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
    // The command toggles a column by its original number, here 1. Afterwards "Y" is shown at
    // index 1 but keeps the number 2, which the saved keys use.
    list->RunHeaderCommand(CxListCtrl::kChooseColumnFirst + 1);  // hide "X"
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y"}));
    list->SetColumnWidth(1, 3);  // "Y" dragged almost shut
    ASSERT_TRUE(list->SaveColumnLayout(kOwnerId));
    list->Destroy();
  }
  const std::string file = test::ReadBytes(profile.file());
  // The value lists original numbers in shown order: 0,2 stands for "No" and "Y". The width of 3
  // set for "Y" is stored as 10.
  EXPECT_NE(file.find("330-1001-DispColumn=0,2"), std::string::npos) << file;
  EXPECT_NE(file.find("330-1001-width2=10"), std::string::npos) << file;

  CxListCtrl* list = MakeList();
  // The new list has the same ID as the destroyed one, so it finds the same keys. Until this call
  // it shows all three columns at their first widths.
  list->LoadColumnLayout(kOwnerId);
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y"}));
  EXPECT_EQ(list->GetColumnWidth(0), 123);
  EXPECT_EQ(list->GetColumnWidth(1), 10);
  list->RunHeaderCommand(CxListCtrl::kChooseColumnFirst + 1);  // "X" back at the right end
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"Y", L"X"}));
  // Reset returns to the columns as they were added, so "No" is 40 wide again, not the loaded 123.
  list->RunHeaderCommand(CxListCtrl::kResetColumnsCommand);
  EXPECT_EQ(Headings(list), (std::vector<std::wstring>{L"No", L"X", L"Y"}));
  EXPECT_EQ(list->GetColumnWidth(0), 40);
  // One event each for hiding, showing and resetting; setting widths, saving and loading add none.
  EXPECT_EQ(changed, 3);
  // The profile is a local object, so the application must let go of it before it is destroyed.
  platform::SetApplicationProfile(nullptr);
}

// The owner's comparison: orders by data value in the clicked direction and records what
// the list passed.
CxListSortInfo g_last_sort;
int CompareByData(std::intptr_t a, std::intptr_t b, std::intptr_t sort_data) {
  // sort_data carries a pointer to the list's sort information, copied here so that it can be
  // checked after the sort is over.
  g_last_sort = *reinterpret_cast<const CxListSortInfo*>(sort_data);
  // Comparing instead of subtracting cannot overflow, and equal values give 0 in both directions.
  const int order = a < b ? -1 : a > b ? 1 : 0;
  return g_last_sort.direction == kSortDescending ? -order : order;
}

void ClickHeader(CxListCtrl* list, int column) {
  wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
  click.SetEventObject(list);
  click.m_col = column;
  // The handlers run before this returns, and a click the list leaves unhandled travels on up to
  // the frame.
  list->GetEventHandler()->ProcessEvent(click);
}

TEST_F(ListCtrlUiTest, HeaderClickSortsThroughTheOwnersCompare) {
  CxListCtrl* list = MakeList();
  // Descending order is 50, 40, 30, 20, 10, which takes "p10" from row 2 to row 4; ascending order
  // puts it in row 0.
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
  // Still 1: once a compare function is set, the list keeps the click to itself.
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
  // The number holds red in its lowest byte: 255 is pure red, 65280 = 255 x 256 pure green. Read
  // the other way round, 255 would be blue, which the last check rules out.
  list->SetItemText(1, 1, L"$C=255");
  list->SetItemText(2, 1, L"$C=65280");
  list->SetColorSwatches(true);
  EXPECT_EQ(list->GetItemText(1, 1), L"$C=255");  // the owner still reads its text
  frame_->Show();
  test::PumpUntilShown(list);
  const std::string file = (test::ShotDir() / "list_ctrl_swatches.png").string();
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

TEST_F(ListCtrlUiTest, ColumnFitToSampleAddsExactlyOneColumnAsWideAsTheSampleHeading) {
  CxListCtrl* list = MakeList();
  // Measured on the list itself, so the same font applies; the checks below allow up to 40 pixels
  // for margins.
  const int sample_width = list->GetTextExtent(L"XXXXX.XXXXX.XXXXX").x;
  EXPECT_EQ(list->AddColumnFitText(L"設定名", L"XXXXX.XXXXX.XXXXX"), 3);
  EXPECT_EQ(list->GetColumnCount(), 4);
  EXPECT_EQ(Headings(list).back(), L"設定名");
  EXPECT_GE(list->GetColumnWidth(3), sample_width);
  EXPECT_LT(list->GetColumnWidth(3), sample_width + 40);
  // An empty sample gives at least the minimum width; rows do not get in the way.
  list->SetItemCountEx(50);
  EXPECT_EQ(list->AddColumnFitText(L"説明", L""), 4);
  EXPECT_EQ(list->GetColumnCount(), 5);
  EXPECT_GE(list->GetColumnWidth(4), kMinColumnWidth);
  EXPECT_LT(list->GetColumnWidth(4), 40);
  // The list's own layout record must grow along with the columns on screen.
  EXPECT_EQ(list->layout().column_count(), 5);
}

TEST_F(ListCtrlUiTest, SkinnedDialogUnderTheDarkThemeGivesTheDarkScheme) {
  // The colour theme is shared by the whole program, so it is put back at the end for the tests
  // that follow.
  const int saved_theme = GetColorTheme();
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  for (bool skinned : {true, false}) {
    auto* dialog = new CxDialog(362u, frame_);
    // Set before the list is created, because the scheme is read right after construction, with no
    // later call that could choose it.
    dialog->SetSkinned(skinned);
    ASSERT_TRUE(dialog->Create(L"List"));
    auto* list = new CxListCtrl(dialog, kListId);
    EXPECT_EQ(list->GetColorScheme(), skinned ? kDarkListScheme : kDefaultListScheme);
    dialog->Destroy();
  }
  // A list directly in a plain frame keeps the default scheme even under the dark theme. This
  // temporary list is deleted when the statement ends.
  EXPECT_EQ(CxListCtrl(frame_, kListId).GetColorScheme(), kDefaultListScheme);
  SetColorTheme(saved_theme);
}

TEST_F(ListCtrlUiTest, ColumnAndCellColoursAndTheHeaderShowTheirColours) {
  CxListCtrl* list = MakeList();
  list->SetColorScheme(103);
  for (int i = 0; i < 6; ++i) list->InsertItem(i, L"p" + std::to_wstring(i));
  list->SetColumnBkColor(2, Rgb(0, 0, 255));
  list->SetCellBkColor(1, 1, Rgb(255, 0, 0));
  list->SetCellBkColor(1, 2, Rgb(0, 255, 0));  // the cell wins over its column
  list->SetItemText(3, 1, L"8888");
  list->SetColumnTextColor(1, Rgb(255, 0, 255));
  const wxImage shot = Shot(list, "list_ctrl_cell_colors");
  ASSERT_TRUE(shot.IsOk());
  const int header = Header(list)->GetSize().y;
  // Row 1 is green in this column, so five of the six rows stay blue, each expected to show about
  // 60 pixels or more.
  EXPECT_GT(CountPixels(shot, Rgb(0, 0, 255)), 5 * 60);  // five rows of column 2
  EXPECT_GT(CountPixels(shot, Rgb(255, 0, 0)), 60);
  EXPECT_GT(CountPixels(shot, Rgb(0, 255, 0)), 60);
  EXPECT_GT(CountPixels(shot, Rgb(255, 0, 255)), 10);  // the text "8888"
  const ListColorScheme scheme = GetListColorScheme(103);
  // Cuts out the strip as high as the header, so that pixels in the rows cannot satisfy the check.
  EXPECT_GT(CountPixels(shot.GetSubImage(wxRect(0, 0, shot.GetWidth(), header)),
                        scheme.header_background),
            100);

  list->SetColorScheme(103);  // a scheme forgets the column colours, not the cells'
  const wxImage again = Shot(list, "list_ctrl_cell_colors_reset");
  EXPECT_EQ(CountPixels(again, Rgb(0, 0, 255)), 0);
  EXPECT_GT(CountPixels(again, Rgb(255, 0, 0)), 60);
}

// The owner's colour callback is asked for the cells in view as they are drawn; its answer
// wins over the colours set per cell, and no answer leaves them.
TEST_F(ListCtrlUiTest, ColourCallbackWinsOverCellColoursWhereItAnswers) {
  CxListCtrl* list = MakeList();
  list->SetColorScheme(103);
  list->SetItemCountEx(100000);
  list->SetCellBkColor(0, 1, Rgb(255, 0, 0));
  list->SetCellBkColor(1, 1, Rgb(255, 0, 0));
  int highest_row = -1;
  list->SetColorCallback([&](int row, int column) -> std::optional<CellColors> {
    highest_row = std::max(highest_row, row);
    // No answer leaves the cell to its own colour: row 0 stays red in column 1, while row 1 turns
    // from red to green.
    if (row != 1 || column != 1) return std::nullopt;
    return CellColors{Rgb(0, 0, 0), Rgb(0, 255, 0)};
  });
  EXPECT_EQ(list->GetCellColors(1, 1).background, Rgb(0, 255, 0));
  EXPECT_EQ(list->GetCellColors(0, 1).background, Rgb(255, 0, 0));
  // The two direct calls above have already run the callback; starting over leaves the rows asked
  // for while drawing. The limit is far below the 100000 rows, with a little room for a partly
  // visible one.
  highest_row = -1;
  const wxImage shot = Shot(list, "list_ctrl_color_callback");
  ASSERT_TRUE(shot.IsOk());
  EXPECT_GT(CountPixels(shot, Rgb(0, 255, 0)), 60);
  EXPECT_GT(CountPixels(shot, Rgb(255, 0, 0)), 60);
  EXPECT_LE(highest_row, list->GetCountPerPage() + 1);
}

TEST_F(ListCtrlUiTest, DarkSchemeFillsTheSelectedRowDarkAndColoursTheHeader) {
  CxListCtrl* list = MakeList();
  for (int i = 0; i < 6; ++i) list->InsertItem(i, L"");
  list->SelectItem(2);
  // The selection carries over from one scheme to the next, and the empty row text leaves its fill
  // undisturbed.
  for (int scheme : {kDarkListScheme, 200}) {
    list->SetColorScheme(scheme);
    const wxImage shot = Shot(list, "list_ctrl_dark_selection_" + std::to_string(scheme));
    ASSERT_TRUE(shot.IsOk());
    const int header = Header(list)->GetSize().y;
    // Counting starts below the header, so its colours cannot mix in.
    const int dark = CountPixels(shot, kDarkSelection, header + 1);
    // The header's labels take the scheme's header text colour.
    const wxImage head = shot.GetSubImage(wxRect(0, 0, shot.GetWidth(), header));
    EXPECT_GT(CountPixels(head, GetListColorScheme(scheme).header_text), 5);
    if (scheme == kDarkListScheme) {
      EXPECT_GT(dark, 200);
    } else {
      EXPECT_LT(dark, 50);  // the system's highlight, the grid colour aside
    }
  }
}

TEST_F(ListCtrlUiTest, EmptyTextShowsOnlyWhileTheListHasNoRows) {
  CxListCtrl* list = MakeList();
  list->SetColorScheme(kDarkListScheme);
  const ColorRef text = GetListColorScheme(kDarkListScheme).text;
  // The text colour can also occur elsewhere in the picture, so later counts are compared with
  // this shot instead of with zero.
  const int before = CountPixels(Shot(list, "list_ctrl_empty_plain"), text);
  list->SetEmptyText(L"No points");
  const int with_text = CountPixels(Shot(list, "list_ctrl_empty_text"), text);
  EXPECT_GT(with_text, before + 10);
  // The new row has no text of its own, so the count must fall back to about the first one.
  list->InsertItem(0, L"");
  EXPECT_LT(CountPixels(Shot(list, "list_ctrl_empty_text_row"), text), before + 10);
}

TEST_F(ListCtrlUiTest, RefusedSelectionChangesIgnoreClicksKeysAndHelpers) {
  CxListCtrl* list = MakeList();
  for (int i = 0; i < 6; ++i) list->InsertItem(i, L"p" + std::to_wstring(i));
  frame_->Show();
  test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
  wxWindow* rows = Rows(list);
  // Sends a left press and release to the rows area, 5 pixels into the row and at half its height.
  const auto click_row = [&](int row) {
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent click(type);
      // The rectangle is in the list's coordinates, the click in its rows area's.
      click.SetPosition(rows->ScreenToClient(list->ClientToScreen(rect.GetPosition())) +
                        wxPoint(5, rect.height / 2));
      click.SetEventObject(rows);
      click.SetLeftDown(type == wxEVT_LEFT_DOWN);
      rows->GetEventHandler()->ProcessEvent(click);
    }
  };
  const auto press_down = [&] {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_DOWN;
    key.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(key);
  };
  // The click and the key must work here first, or the refusals below would prove nothing.
  click_row(1);
  ASSERT_EQ(list->GetSelectedIndex(), 1);  // the click selects while changes are allowed
  press_down();
  ASSERT_EQ(list->GetSelectedIndex(), 2);

  list->SetSelectionChangesAllowed(false);
  click_row(4);
  press_down();
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  // The refusal also covers calls from code: SelectItem returns -1 instead of the row, and
  // ClearSelection leaves row 2 selected.
  EXPECT_EQ(list->SelectItem(5), -1);
  list->ClearSelection();
  EXPECT_EQ(list->GetSelectedIndex(), 2);

  list->SetSelectionChangesAllowed(true);
  click_row(4);
  EXPECT_EQ(list->GetSelectedIndex(), 4);
}

TEST_F(ListCtrlUiTest, ShiftWheelIsSwallowedAndTheLinkedListScrollsInStep) {
  CxListCtrl* list = MakeList();
  auto* linked = new CxListCtrl(frame_, kListId + 1);
  // A frame stretches only a single child over itself, so with two lists a sizer has to place them
  // side by side.
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(list, 1, wxEXPAND);
  sizer->Add(linked, 1, wxEXPAND);
  frame_->SetSizer(sizer);
  linked->AddColumn(L"Z", wxLIST_FORMAT_LEFT, 400);
  list->SetItemCountEx(500);
  linked->SetItemCountEx(500);
  list->SetLinkedList(linked);
  frame_->Show();
  frame_->Layout();
  test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
  wxWindow* rows = Rows(list);

  // A wheel the list leaves unhandled is scrolled by the toolkit; with Shift it is swallowed.
  for (bool shift : {false, true}) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // One notch down, -120 / 120 = -1, at three lines a notch. ProcessEvent returns true only if a
    // handler took the event, which is expected with Shift alone.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetShiftDown(shift);
    wheel.SetEventObject(rows);
    EXPECT_EQ(rows->GetEventHandler()->ProcessEvent(wheel), shift) << "shift " << shift;
  }

  // The list's scroll bars scroll its rows area.
  wxScrollWinEvent drag(wxEVT_SCROLLWIN_THUMBTRACK, 120, wxVERTICAL);
  // The thumb position 120 must bring a row beyond 100 to the top. The linked list may follow with
  // later events, so both are waited for.
  drag.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(drag);
  test::PumpUntil(
      [&] { return list->GetTopItem() > 100 && linked->GetTopItem() == list->GetTopItem(); });
  EXPECT_GT(list->GetTopItem(), 100);
  EXPECT_EQ(linked->GetTopItem(), list->GetTopItem());

  wxScrollWinEvent up(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
  up.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(up);
  test::PumpUntil([&] { return linked->GetTopItem() == list->GetTopItem(); });
  EXPECT_EQ(linked->GetTopItem(), list->GetTopItem());

  // Destroyed while still linked: the next drag would reach a deleted window if the list kept its
  // pointer.
  linked->Destroy();  // the list forgets it
  // A child window goes at once.
  list->GetEventHandler()->ProcessEvent(drag);
  // A fixed time: scrolling must NOT reach the list that went, so there is nothing to wait for.
  test::PumpEvents(50);
}

TEST_F(ListCtrlUiTest, OwnersMenuOutsideTheHeaderSendsItsCommandsToTheParent) {
  constexpr int kCommand = 4711;
  CxListCtrl* list = MakeList();
  list->InsertItem(0, L"p0");
  int parent_menus = 0;
  int commands = 0;
  frame_->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++parent_menus; });
  frame_->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { ++commands; }, kCommand);
  frame_->Show();
  test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
  wxWindow* rows = Rows(list);
  const auto right_click = [&] {
    // A context menu event carries screen coordinates, so the point 20, 20 inside the rows area is
    // converted first.
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, rows->GetId(),
                             rows->ClientToScreen(wxPoint(20, 20)));
    event.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(event);
  };
  right_click();  // no menu of the owner's: the parent gets the event
  EXPECT_EQ(parent_menus, 1);

  auto menu = std::make_unique<wxMenu>();
  menu->Append(kCommand, L"Delete point");
  // Ownership of the menu passes to the list here, so the test must not use `menu` afterwards.
  list->SetContextMenu(std::move(menu));
  // Choose the menu's item from the keyboard once it shows.
  frame_->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent&) {
    // The keys are queued until the open event has been handled, so that the menu is up to receive
    // them: Down marks its item and Return chooses it. The handler is bound before the right click
    // because the popup holds up the caller until it closes.
    wxTheApp->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_DOWN);
      keys.Char(WXK_RETURN);
    });
  });
  right_click();
  test::PumpUntil([&] { return commands == 1; });
  // Still 1: the list showed its own menu instead of passing the event to the frame.
  EXPECT_EQ(parent_menus, 1);
  EXPECT_EQ(commands, 1);
}

}  // namespace
}  // namespace qorm::mfc
