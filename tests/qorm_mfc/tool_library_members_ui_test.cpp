// The foundation members the tool library's dialogs use: the check combo box, the condition
// grid, list, property grid, dialog and tree extras, button images on magenta, the about box
// and the wait dialog's cancel check.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/check_combo_box.h"
#include "libQorm/mfc/controls/grid_ctrl.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/tree_ctrl.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/image_list.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// The tests read and write profile_ directly to check the keys under which the controls store
// their widths.
class ToolLibraryMembersUiTest : public test::ProfileUiTest {};

TEST_F(ToolLibraryMembersUiTest, CheckComboOpensAndAClickOnTextTicksOnlyThatItem) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "check combo", wxPoint(20, 20), wxSize(320, 240));
  auto* panel = new wxPanel(frame);
  auto* combo = new CxCheckComboBox(panel, 1200, wxPoint(10, 10), wxSize(220, -1));
  for (const wchar_t* text : {L"超硬", L"ハイス", L"サーメット", L"CBN", L"焼結ダイヤ"}) {
    combo->AddString(text);
  }
  int notices = 0;
  // Command events travel up from the combo box through the panel to the frame. The id check keeps
  // out those of other controls.
  frame->Bind(wxEVT_COMBOBOX, [&notices](wxCommandEvent& event) {
    if (event.GetId() == 1200) ++notices;
  });
  frame->Show();
  // Showing a window may finish only while events are handled, and the popup needs a frame that is
  // really on screen.
  test::PumpUntil([&] { return frame->IsShownOnScreen(); });

  // This text replaces the joined list when every item is ticked.
  combo->SetAllItemsText(L"すべて");
  combo->SetCheckAll(1);
  EXPECT_EQ(combo->GetValue(), L"すべて");
  EXPECT_EQ(combo->GetToolTipText(), L"すべて");
  // Clears the five ticks first, so that items 0 and 2 are the only ones left. Their texts are
  // joined with a comma and a space in item order.
  combo->SetCheckAll(0);
  combo->SetCheck(0, 1);
  combo->SetCheck(2, 1);
  EXPECT_EQ(combo->GetValue(), L"超硬, サーメット");
  // Five items make 0 to 4 the valid indexes, so 5 is the first one past the end.
  EXPECT_LT(combo->SetCheck(5, 1), 0);
  EXPECT_EQ(combo->GetValue(), L"超硬, サーメット") << "out of range leaves the text";
  // Ticks set from code send no event. The two notices counted at the end therefore come from the
  // two presses on the popup.
  EXPECT_EQ(notices, 0);

  combo->ShowPopup();
  test::PumpUntil([&] { return combo->IsPopupShown(); });
  ASSERT_TRUE(combo->IsPopupShown());
  CheckListPopup* popup = combo->GetPopup();
  // The popup lies outside the frame's rectangle, so the picture covers the union of both.
  const wxRect shot = frame->GetScreenRect().Union(popup->GetScreenRect());
  EXPECT_TRUE(test::SaveScreenRect(shot, test::ShotDir() / "check_combo_open.png"));

  // Ctrl+click on the fourth item's text toggles it and keeps the list open.
  const int row = popup->RowHeight();
  // The x position lies past a square one row high at the left edge, so the press hits the text
  // and not the tick box. With a row height of 20, y is 3 * 20 + 10 = 70, the middle of the row at
  // index 3.
  popup->Press(wxPoint(row + 30, 3 * row + row / 2), true);
  EXPECT_TRUE(combo->IsPopupShown());
  EXPECT_EQ(combo->GetValue(), L"超硬, サーメット, CBN");
  // A plain click on the second item's text leaves it alone ticked and closes the list.
  popup->Press(wxPoint(row + 30, row + row / 2), false);
  test::PumpUntil([&] { return !combo->IsPopupShown(); });
  EXPECT_FALSE(combo->IsPopupShown());
  std::vector<int> checked;
  EXPECT_EQ(combo->GetCheckedIndices(checked), 1);
  EXPECT_EQ(checked, std::vector<int>{1});
  EXPECT_EQ(combo->GetValue(), L"ハイス");
  EXPECT_EQ(notices, 2) << "one notice per toggle";
  frame->Destroy();
}

// A grid whose header menu is recorded instead of shown.
class RecordingGrid : public CxGridCtrl {
 public:
  using CxGridCtrl::CxGridCtrl;
  // Calls the handler directly with a made-up event, where row -1 stands for the column headings
  // and column -1 for the row labels. The counter is reset first, so it tells whether this one
  // click opened a menu; the items stay from the last menu shown.
  void RightClickLabel(int row, int col) {
    wxGridEvent event(GetId(), wxEVT_GRID_LABEL_RIGHT_CLICK, this, row, col, 5, 5);
    menus_shown = 0;
    OnLabelRightClick(event);
  }
  int menus_shown = 0;
  std::vector<wxString> items;

 protected:
  // A real popup menu would wait for the user and hold up the test. The labels are copied here,
  // since the menu is only lent for the call.
  void PopupHeaderMenu(wxMenu& menu, const wxPoint&) override {
    ++menus_shown;
    items.clear();
    for (const wxMenuItem* item : menu.GetMenuItems()) items.push_back(item->GetItemLabelText());
  }
};

TEST_F(ToolLibraryMembersUiTest, ConditionGridMenuAutoSizeAndWidths) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(20, 20), wxSize(520, 260));
  auto* grid = new RecordingGrid(frame, 1300, wxDefaultPosition, wxSize(500, 220));
  grid->CreateGrid(0, 3);
  // With the row labels gone, the columns alone have to fill the grid's width, which the sum of
  // widths below relies on.
  grid->SetRowLabelSize(0);
  const wchar_t* headings[] = {L"被削材", L"切削速度", L"送り"};
  for (int c = 0; c < 3; ++c) grid->SetColLabelValue(c, headings[c]);
  frame->Show();
  test::PumpUntil([&] { return frame->IsShownOnScreen(); });

  grid->RightClickLabel(-1, 1);
  EXPECT_EQ(grid->menus_shown, 0) << "no rows: no menu";
  grid->AppendRows(4);
  for (int r = 0; r < 4; ++r) {
    grid->SetCellValue(r, 0, L"炭素鋼・合金鋼");
    grid->SetCellValue(r, 1, "120");
    grid->SetCellValue(r, 2, "0.05");
  }
  grid->RightClickLabel(2, -1);
  EXPECT_EQ(grid->menus_shown, 0) << "a row label is not the header row";
  // The click on a row label leaves no column remembered, so a later menu command cannot act on a
  // stale one.
  EXPECT_EQ(grid->GetContextMenuColumn(), -1);
  grid->RightClickLabel(-1, 1);
  ASSERT_EQ(grid->menus_shown, 1);
  EXPECT_EQ(grid->GetContextMenuColumn(), 1);
  EXPECT_EQ(grid->items, (std::vector<wxString>{L"列のサイズを自動的に変更",
                                                L"すべての列のサイズを自動的に変更"}));

  // Set before the command, so that the last column takes up the width that auto-sizing leaves
  // over.
  grid->stretch_last_column = true;
  wxCommandEvent all(wxEVT_MENU, CxGridCtrl::kAutoSizeAllCommand);
  grid->ProcessWindowEvent(all);
  // The layout may settle only after further events. The sum is taken again afterwards, because
  // the outcome of this wait is not looked at.
  test::PumpUntil([&] {
    int sum = 0;
    for (int c = 0; c < 3; ++c) sum += grid->GetColSize(c);
    return sum == grid->GetGridWindow()->GetClientSize().x;
  });
  int total = 0;
  for (int c = 0; c < 3; ++c) total += grid->GetColSize(c);
  EXPECT_EQ(total, grid->GetGridWindow()->GetClientSize().x) << "no band at the right edge";
  EXPECT_TRUE(test::SaveScreenshot(frame, test::ShotDir() / "condition_grid.png"));

  // The key is made of the number passed in, the control's id and the column: 330, 1300 and 0. The
  // width is then changed to 40, so that getting 77 back can only come from the stored value.
  grid->SetColSize(0, 77);
  ASSERT_TRUE(grid->SaveColumnWidths(330));
  EXPECT_EQ(profile_.GetInt(L"GridCtrl", L"330-1300-width0", 0), 77);
  grid->SetColSize(0, 40);
  grid->LoadColumnWidths(330);
  EXPECT_EQ(grid->GetColSize(0), 77);
  // Without a profile, loading leaves the current widths alone and saving reports false.
  platform::SetApplicationProfile(nullptr);
  grid->SetColSize(0, 40);
  grid->LoadColumnWidths(330);
  EXPECT_EQ(grid->GetColSize(0), 40) << "no application profile: nothing read";
  EXPECT_FALSE(grid->SaveColumnWidths(330));
  frame->Destroy();
}

TEST_F(ToolLibraryMembersUiTest, ListFindsDataAndForgetsSortAndColumns) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
  auto* list = new CxListCtrl(frame, 1400);
  list->AddColumn(L"名前", wxLIST_FORMAT_LEFT, 100);
  // A column that is not shown still gets an index and stays in the layout, where it can be found.
  // GetColumnCount counts only the columns actually shown.
  const int hidden = list->AddColumn(L"メーカー型番", wxLIST_FORMAT_LEFT, 80, false);
  EXPECT_EQ(list->GetColumnCount(), 1) << "a column not shown by default";
  EXPECT_FALSE(list->layout().IsShown(hidden));
  EXPECT_NE(list->layout().Find(hidden), nullptr);
  list->EnableColumnChooser();
  EXPECT_TRUE(list->HasColumnChooser());

  for (std::intptr_t data : {7, 3, 7, 9}) list->AddItem(L"row", -1, data);
  // The second argument is the row after which the search starts, and -1 starts at the top. The
  // data are 7, 3, 7, 9, so 7 is found at 0, then after 0 at 2, and after 2 no more.
  EXPECT_EQ(list->FindItemByData(7, -1), 0);
  EXPECT_EQ(list->FindItemByData(7, 0), 2);
  EXPECT_EQ(list->FindItemByData(7, 2), -1);
  EXPECT_EQ(list->FindItemByData(5, -1), -1);

  list->SetSortArrow(0, kSortAscending);
  EXPECT_EQ(list->GetSortIndicator(), 0);
  // Clearing the rows also clears the sort, so rows added later are not taken for sorted ones.
  list->DeleteAllItems();
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->GetSortColumn(), -1);
  EXPECT_EQ(list->GetSortIndicator(), -1);

  // Removes the hidden column from the layout too, not just the one on display.
  list->DeleteAllColumns();
  EXPECT_EQ(list->GetColumnCount(), 0);
  EXPECT_EQ(list->layout().column_count(), 0);
  EXPECT_EQ(list->layout().shown_count(), 0);
  frame->Destroy();
}

TEST_F(ToolLibraryMembersUiTest, PropertyGridWidthGroupsAndReadOnly) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid");
  auto* grid = new CxPropertyGridCtrl(frame, 1500, wxDefaultPosition, wxSize(300, 200));
  // Kept for comparison: without a usable stored width, the splitter has to stay exactly here.
  const int own = grid->GetSplitterPosition();
  EXPECT_EQ(grid->LoadLeftColumnWidth(330), 0);
  EXPECT_EQ(grid->GetSplitterPosition(), own) << "no stored value";
  // A splitter at 0 would leave no room for the names, so this value is treated like a missing
  // one.
  profile_.WriteInt(L"PropertyGridCtrl", L"330-1500-leftwidth", 0);
  grid->LoadLeftColumnWidth(330);
  EXPECT_EQ(grid->GetSplitterPosition(), own) << "a stored 0 is ignored";
  grid->SetSplitterPosition(90);
  ASSERT_TRUE(grid->SaveLeftColumnWidth(330));
  EXPECT_EQ(profile_.GetInt(L"PropertyGridCtrl", L"330-1500-leftwidth", 0), 90);
  // Moved away from 90 first, so the load has something to put back.
  grid->SetSplitterPosition(120);
  EXPECT_EQ(grid->LoadLeftColumnWidth(330), 90);
  EXPECT_EQ(grid->GetSplitterPosition(), 90);

  wxPGProperty* group = grid->AddGroup(L"工具");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsCategory());
  // wxPG_LABEL makes the label serve as the property's name as well, which is how GetProperty
  // finds it below.
  grid->AppendIn(group, new wxStringProperty(L"名前", wxPG_LABEL, L"EM10"));
  grid->AppendIn(grid->AddGroup(L"寸法"), new wxFloatProperty(L"直径", wxPG_LABEL, 10.0));
  // Has to reach the properties inside both categories, not only the top level of the grid.
  grid->SetAllReadOnly();
  for (const wchar_t* name : {L"名前", L"直径"}) {
    EXPECT_TRUE(grid->GetProperty(name)->HasFlag(wxPG_PROP_READONLY)) << name;
  }
  frame->Destroy();
}

TEST_F(ToolLibraryMembersUiTest, DialogGroupsTopMostAndAlignment) {
  CxDialog dialog(330u, nullptr);
  dialog.SetSavePlacement(false);
  ASSERT_TRUE(dialog.Create("dialog"));
  dialog.SetSize(400, 300);
  // All controls are children of the dialog, so belonging to a group is a matter of position. This
  // box spans x from 10 to 209: "inside" ends at 79 and belongs to it, while "overlap" runs from
  // 180 to 239 across the edge and does not. The box 1020 encloses nothing.
  new wxStaticBox(&dialog, 1010, "group", wxPoint(10, 10), wxSize(200, 100));
  auto* inside = new wxStaticText(&dialog, 1011, "inside", wxPoint(20, 30), wxSize(60, 20));
  auto* overlap = new wxStaticText(&dialog, 1012, "overlap", wxPoint(180, 30), wxSize(60, 20));
  new wxStaticBox(&dialog, 1020, "empty", wxPoint(10, 150), wxSize(100, 40));
  auto* below = new wxStaticText(&dialog, 1021, "below", wxPoint(250, 200), wxSize(60, 20));
  dialog.Show();
  test::PumpUntil([&] { return dialog.IsShownOnScreen(); });

  dialog.ShowGroup(1020, false);
  EXPECT_TRUE(inside->IsShown() && overlap->IsShown() && below->IsShown()) << "empty group";
  dialog.ShowGroup(1010, false);
  EXPECT_FALSE(inside->IsShown());
  EXPECT_TRUE(overlap->IsShown()) << "a control over the box's edge is left alone";
  EXPECT_TRUE(dialog.FindWindow(1010)->IsShown()) << "the box itself stays";
  dialog.ShowGroup(1010, true);
  EXPECT_TRUE(inside->IsShown());

  EXPECT_FALSE(dialog.IsTopMost());
  EXPECT_TRUE(dialog.SetTopMost(true));
  EXPECT_TRUE(dialog.IsTopMost());
  EXPECT_NE(dialog.GetWindowStyleFlag() & wxSTAY_ON_TOP, 0);
  EXPECT_TRUE(dialog.SetTopMost(false));
  EXPECT_EQ(dialog.GetWindowStyleFlag() & wxSTAY_ON_TOP, 0);

  // Moves the first control so that its bottom meets that of the second, without resizing it. The
  // lower label ends at 200 + 20 - 1 = 219, so the upper one goes from y 30 to y 200.
  dialog.AlignBottomWith(1011, 1021);
  EXPECT_EQ(inside->GetRect().GetBottom(), below->GetRect().GetBottom());
  EXPECT_EQ(inside->GetSize(), wxSize(60, 20));
  const wxRect before = dialog.GetScreenRect();
  // Works from the control's current position, so it comes after the alignment. Only the bottom
  // edge of the dialog moves, and the window system may apply that later, hence the wait.
  dialog.FitHeightToControl(1011);
  test::PumpUntil(
      [&] { return dialog.GetScreenRect().GetBottom() == inside->GetScreenRect().GetBottom(); });
  const wxRect after = dialog.GetScreenRect();
  EXPECT_EQ(after.GetLeft(), before.GetLeft());
  EXPECT_EQ(after.GetRight(), before.GetRight());
  EXPECT_EQ(after.GetBottom(), inside->GetScreenRect().GetBottom());

  CxTreeCtrl classic;
  EXPECT_FALSE(classic.explorer_style);
  // Built in two steps: the flag is set on the bare object, then Create makes the control under
  // the dialog, which owns it from then on.
  CxTreeCtrl* tree = new CxTreeCtrl;
  tree->explorer_style = true;
  EXPECT_TRUE(tree->Create(&dialog, 1030));
  dialog.Destroy();
}

TEST_F(ToolLibraryMembersUiTest, ButtonImageTakesMagentaAsTransparent) {
  // Two 16-pixel images: magenta background, a light-grey square and a black dot.
  wxImage strip(32, 16);
  // The grey square covers pixels 4 to 11 of the first image. The black dot at x 20 falls into the
  // second one, at its own x 4.
  strip.SetRGB(wxRect(0, 0, 32, 16), 255, 0, 255);
  strip.SetRGB(wxRect(4, 4, 8, 8), 192, 192, 192);
  strip.SetRGB(wxRect(20, 4, 2, 2), 0, 0, 0);
  wxImageList list;
  // A result of 0 means success and 1 failure, as with the empty bitmap below and with SetImage.
  // The width of 16 splits the 32-pixel strip into two images.
  ASSERT_EQ(LoadButtonImageList(list, wxBitmap(strip), 16), 0);
  ASSERT_EQ(list.GetImageCount(), 2);
  const wxImage first = list.GetBitmap(0).ConvertToImage();
  EXPECT_TRUE(first.IsTransparent(0, 0)) << "magenta";
  // The centre is worked out from the list's own image size, not from 16. For a 16-pixel image it
  // is (8, 8), inside the grey square.
  const wxSize size = list.GetSize();
  EXPECT_FALSE(first.IsTransparent(size.x / 2, size.y / 2)) << "light grey stays visible";
  EXPECT_EQ(LoadButtonImageList(list, wxBitmap(), 16), 1);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "button");
  auto* button = new CxButton(frame, wxID_ANY, "検索");
  // SetImage finds the strip through this number, so it has to be registered first.
  RegisterIcon(60170, wxBitmap(strip));
  EXPECT_EQ(button->SetImage(60170, 16), 0);
  EXPECT_EQ(button->SetImage(60199, 16), 1) << "nothing registered";
  frame->Destroy();
}

TEST_F(ToolLibraryMembersUiTest, AboutBoxAndCustomIconWithoutId) {
  CxTaskDialog task;
  // The kind becomes custom although id 0 supplies no icon, so drawing code has to test the icon
  // itself and not just the kind.
  task.SetMainIcon(4, 0);
  EXPECT_EQ(task.GetMainIcon(), TaskIcon::kCustom);
  EXPECT_FALSE(task.custom_icon.IsOk()) << "no icon shows";
  task.SetMainIcon(1, 0);
  EXPECT_EQ(task.GetMainIcon(), TaskIcon::kWarning);

  wxString title;
  test::WhenModalShown([&title](wxDialog* dialog) {
    // The title is copied while the dialog is open, for comparison after the modal call has
    // returned.
    title = dialog->GetTitle();
    test::PumpUntilShown(dialog);
    EXPECT_TRUE(test::SaveScreenshot(dialog, test::ShotDir() / "about_box.png"));
    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    test::SendCommand(ok, wxEVT_BUTTON);
  });
  EXPECT_EQ(ShowAboutMessage(L"Brevnik 工具ライブラリ\nバージョン 3.2.0"), IDOK);
  EXPECT_EQ(title, L"バージョン情報");
}

TEST_F(ToolLibraryMembersUiTest, WaitDialogIsCancelledShowsPumpsAndReportsCancel) {
  CxWaitDialog wait(nullptr, L"待機");
  wait.SetMinimumShowTime(0);
  // With a delay of 1 ms and no minimum time on screen, the dialog appears almost at once. The
  // delay is measured by the operation timer, so that has to be started.
  wait.delayed_show_ms = 1;
  wait.operation_timer.Start();
  // Ends the loop after two seconds if the window never appears. A steady clock does not jump when
  // the system time is changed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!wait.Exists() && std::chrono::steady_clock::now() < give_up) {
    // Nothing else runs in this loop, so it is this very call that creates the window once the
    // delay has passed. Until Cancel is pressed it returns 0.
    EXPECT_EQ(wait.IsCancelled(), 0);
  }
  ASSERT_TRUE(wait.Exists()) << "shown once its delay passed";
  test::SendCommand(wait.GetWindow()->FindWindow(CProgressWnd::kCancelId), wxEVT_BUTTON);
  EXPECT_EQ(wait.IsCancelled(), 1);
  // Asked twice on purpose: reading the answer does not reset it.
  EXPECT_EQ(wait.IsCancelled(), 1);
  wait.DestroyWindow();
}

}  // namespace
}  // namespace qorm::mfc
