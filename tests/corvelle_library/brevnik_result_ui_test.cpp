// The online search result dialog on a virtual display against the PostgreSQL fixture.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <memory>
#include <utility>
#include <vector>

#include "Corvelle/library/brevnik_find_dialog.h"
#include "Corvelle/library/brevnik_result_dialog.h"
#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/secret_store.h"
#include "tests/corvelle_library/brevnik_ui_support.h"
#include "tests/corvelle_library/editor_ui_support.h"
#include "tests/support/temp_dir.h"

namespace Corvelle {
namespace {

using qorm::test::PumpEvents;
using test::BrevnikResultUiTest;
using test::WhenTitledShown;

// The diameters run from 1 to 25, so once the list is sorted by them, row n holds tool n + 1. Row
// 1 is therefore the tool with the file address, row 2 is "mill 3" and row 6 is "mill 7".
TEST_F(BrevnikResultUiTest, ListsTheFoundToolsAndPicksTheSelectedRow) {
  seeder_->Exec(
      "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, SERIES, TYPE, MATERIAL, STATUS, URL) "
      "SELECT 'T' || lpad(i::text, 3, '0'), 1 + i % 3, 'mill ' || i, 'S', "
      "CASE WHEN i % 2 = 0 THEN 100 ELSE 200 END, 1, 1, "
      "CASE WHEN i = 2 THEN 'file:///etc/passwd' ELSE 'https://tools.example/' || i END "
      "FROM generate_series(1, 25) i");
  seeder_->Exec(
      "INSERT INTO TOOL_PARAMETER (ID, DIA, LENGTH, FLUTE_LENGTH, SHANK_DIA) "
      "SELECT 'T' || lpad(i::text, 3, '0'), i, 50 + i, 10, i FROM generate_series(1, 25) i");
  CBrevnikFindResultDialog dialog(nullptr, db_.get());
  BrevnikFindCondition condition;  // untouched conditions
  dialog.condition = &condition;
  // Set up before DoModal, which does not return until the dialog has closed; the whole session
  // below runs inside this callback.
  qorm::test::WhenModalShown([](wxDialog* d) {
    auto* list =
        dynamic_cast<qorm::mfc::CxListCtrl*>(d->FindWindow(CBrevnikFindResultDialog::kListId));
    ASSERT_NE(list, nullptr);
    qorm::test::PumpUntil([&] { return list->GetItemCount() >= 25; });
    ASSERT_EQ(list->GetItemCount(), 25);
    EXPECT_EQ(d->FindWindow(CBrevnikFindResultDialog::kCountId)->GetLabel(), L"検索結果：25");
    // Ordered by the shown columns, the diameter first.
    EXPECT_EQ(list->GetItemText(0, 0), L"1");
    // Shows that the diameter sorts as a number: sorted as text, the last of 1 to 25 would be 9.
    EXPECT_EQ(list->GetItemText(24, 0), L"25");
    // One row: the grid and the link follow it; a file: address shows as text only.
    list->SelectItem(1);
    qorm::test::PumpUntil([&] {
      return d->FindWindow(CBrevnikFindResultDialog::kLinkTextId)->GetLabel() ==
             L"file:///etc/passwd";
    });
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(d->FindWindow(CBrevnikFindResultDialog::kLinkId));
    EXPECT_FALSE(link->IsShown());
    EXPECT_EQ(d->FindWindow(CBrevnikFindResultDialog::kLinkTextId)->GetLabel(),
              L"file:///etc/passwd");
    // SelectItem adds to the selection, so without clearing it first rows 1 and 2 would both be
    // selected and the link would have no single row to follow.
    list->ClearSelection();
    list->SelectItem(2);
    qorm::test::PumpUntil(
        [&] { return d->FindWindow(CBrevnikFindResultDialog::kLinkId)->IsShown(); });
    EXPECT_TRUE(link->IsShown());
    EXPECT_EQ(link->GetURL(), L"https://tools.example/3");
    auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(
        d->FindWindow(CBrevnikFindResultDialog::kGridId));
    // Several rows selected: the grid stays on the last single selection.
    list->SelectItem(4);
    // A fixed time: several rows must NOT change the grid, so there is nothing to wait for.
    PumpEvents(50);
    // Rows 2 and 4 are selected now. The grid still names tool 3, from when row 2 was selected
    // alone, and not tool 5.
    EXPECT_EQ(grid->GetPropertyValueAsString(L"基本情報.3"), L"mill 3");
    d->Refresh();
    qorm::test::PumpUntilShown(d);
    // The whole dialog is on the screen: a layout whose smallest height is larger than the
    // screen, or a centring at another width, cut its right edge off.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(d->GetScreenRect()))
        << d->GetScreenRect().x << "," << d->GetScreenRect().width;
    qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / "brevnik_result.png");
    list->ClearSelection();
    list->SelectItem(6);
    qorm::test::SendCommand(d->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_EQ(dialog.DoModal(), wxID_OK);
  // The value is used as an index into records() next, so a negative one has to stop the test
  // here.
  ASSERT_GE(dialog.picked(), 0);
  EXPECT_EQ(dialog.records()[dialog.picked()].NAME, L"mill 7");
}

// The result dialog with a look at each loaded page, while the wait window shows, and at
// the list's popup instead of opening it.
class WatchedResultDialog : public CBrevnikFindResultDialog {
 public:
  using CBrevnikFindResultDialog::CBrevnikFindResultDialog;
  // Called with the number of pages so far, counting from 1. While it is empty nothing is called
  // and the pages are not counted.
  std::function<void(int pages)> after_page;
  std::vector<std::pair<int, wxString>> popup_items;

 protected:
  // The base class goes first so that the callback finds the new rows in place. The callback runs
  // inside the loading, which lets a test press Cancel between two pages.
  void RowsAppended(std::size_t first, std::size_t count) override {
    CBrevnikFindResultDialog::RowsAppended(first, count);
    if (after_page) after_page(++pages_);
  }
  // The base method is not called, because an open menu would wait for a user. Ids and labels are
  // copied, so they can be read after the menu is gone.
  void PopupRowMenu(wxMenu& menu) override {
    popup_items.clear();
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      popup_items.emplace_back(item->GetId(), item->GetItemLabel());
    }
  }

 private:
  int pages_ = 0;
};

// Cancel is pressed at the third page and thirty rows are expected to stay, ten for each page.
// With 200 tools in the database, a load that went on after the cancel would show up as extra
// rows.
TEST_F(BrevnikResultUiTest, WaitWindowCancelKeepsTheLoadedRowsToPickFrom) {
  seeder_->Exec(
      "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
      "SELECT 'T' || lpad(i::text, 3, '0'), 1, 'mill ' || i, 100, 1, 1 "
      "FROM generate_series(1, 200) i");
  seeder_->Exec(
      "INSERT INTO TOOL_PARAMETER (ID, DIA) "
      "SELECT 'T' || lpad(i::text, 3, '0'), i FROM generate_series(1, 200) i");
  WatchedResultDialog dialog(nullptr, db_.get());
  BrevnikFindCondition condition;
  dialog.condition = &condition;
  // Set by the message box callback and checked after the dialog has closed, so a box that did not
  // appear at all fails the test too.
  bool confirmed = false;
  dialog.after_page = [&](int pages) {
    // The callback runs for each page; acting at exactly 3 sends the cancel once and lets the
    // first two pages pass.
    if (pages != 3) return;
    ASSERT_EQ(qorm::mfc::ShownWaitDialogs().size(), 1u);
    wxDialog* wait = qorm::mfc::ShownWaitDialogs().front()->GetWindow();
    EXPECT_EQ(wait->GetTitle(), L"Brevnik 工具検索");
    EXPECT_TRUE(test::ShowsText(wait, L"Brevnikサーバーから工具情報を取得中..."));
    qorm::test::SaveScreenshot(wait, qorm::test::ShotDir() / "brevnik_wait.png");
    // Must be in place before the cancel command below, since that command leads to the
    // confirmation box, which needs its OK pressed before the dialog can go on.
    new test::WhenNestedShown(
        &dialog,
        [&confirmed](wxDialog* box) {
          confirmed = test::ShowsText(box, L"取得処理を中止しました。");
          test::Press(box, wxID_OK);
        },
        L"確認");
    qorm::test::SendCommand(wait->FindWindow(qorm::mfc::CProgressWnd::kCancelId), wxEVT_BUTTON);
  };
  qorm::test::WhenModalShown([](wxDialog* d) {
    auto* list =
        dynamic_cast<qorm::mfc::CxListCtrl*>(d->FindWindow(CBrevnikFindResultDialog::kListId));
    qorm::test::PumpUntil([&] { return list->GetItemCount() >= 30; });
    // A fixed time: no rows beyond the thirty may arrive, so there is nothing to wait for.
    PumpEvents(100);
    EXPECT_EQ(list->GetItemCount(), 30);
    EXPECT_EQ(d->FindWindow(CBrevnikFindResultDialog::kCountId)->GetLabel(), L"検索結果：30");
    // Rows count from 0, so 29 is the last loaded row, "mill 30".
    list->SelectItem(29);
    qorm::test::SendCommand(d->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_TRUE(confirmed);
  ASSERT_EQ(dialog.records().size(), 30u);
  EXPECT_EQ(dialog.records()[dialog.picked()].NAME, L"mill 30");
}

TEST_F(BrevnikResultUiTest, RowLeftAfterADeselectionOrRightClickedIsShownWithTheProperties) {
  seeder_->Exec(
      "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
      "SELECT 'T' || i, 1, 'mill ' || i, 100, 1, 1 FROM generate_series(1, 6) i");
  seeder_->Exec(
      "INSERT INTO TOOL_PARAMETER (ID, DIA) SELECT 'T' || i, i FROM generate_series(1, 6) i");
  WatchedResultDialog dialog(nullptr, db_.get());
  BrevnikFindCondition condition;
  dialog.condition = &condition;
  qorm::test::WhenModalShown([&dialog](wxDialog* d) {
    auto* list =
        dynamic_cast<qorm::mfc::CxListCtrl*>(d->FindWindow(CBrevnikFindResultDialog::kListId));
    qorm::test::PumpUntil([&] { return list->GetItemCount() >= 6; });
    ASSERT_EQ(list->GetItemCount(), 6);
    auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(
        d->FindWindow(CBrevnikFindResultDialog::kGridId));
    // Sends the list's right-click event for a row without a real mouse. ProcessEvent returns
    // after the handlers have run, so the selection, the grid and the popup can be checked
    // straight after the call.
    const auto right_click = [list](int row) {
      wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, list->GetId());
      event.m_itemIndex = row;
      event.SetEventObject(list);
      list->GetEventHandler()->ProcessEvent(event);
    };
    list->SelectItem(0);
    list->SelectItem(1);
    qorm::test::PumpUntil(
        [&] { return grid->GetPropertyValueAsString(L"基本情報.3") == L"mill 1"; });
    EXPECT_EQ(grid->GetPropertyValueAsString(L"基本情報.3"), L"mill 1");
    // The first row taken out of the selection (Ctrl+click): the row left is the one shown.
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    qorm::test::PumpUntil(
        [&] { return grid->GetPropertyValueAsString(L"基本情報.3") == L"mill 2"; });
    EXPECT_EQ(grid->GetPropertyValueAsString(L"基本情報.3"), L"mill 2");
    // Puts row 0 back beside row 1, so that the next right click lands on one row of a two-row
    // selection.
    list->SelectItem(0);
    qorm::test::PumpUntil([&] { return list->GetSelectedItemCount() == 2; });
    // A row of the selection: the selection stays, the clicked row shows.
    right_click(1);
    EXPECT_EQ(list->GetSelectedItemCount(), 2);
    EXPECT_EQ(grid->GetPropertyValueAsString(L"基本情報.3"), L"mill 2");
    // A row outside it becomes the selection.
    right_click(4);
    // Row 4 was not selected, so the two selected rows give way to it and the grid moves on to
    // tool 5.
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(grid->GetPropertyValueAsString(L"基本情報.3"), L"mill 5");
    // popup_items is cleared at each popup, so this counts the items of the last right click
    // alone.
    ASSERT_EQ(dialog.popup_items.size(), 1u);
    EXPECT_EQ(dialog.popup_items[0].first, CBrevnikFindResultDialog::kPropertyCommand);
    EXPECT_EQ(dialog.popup_items[0].second, L"プロパティ(&R)...");
    test::Press(d, wxID_CANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
}

// Tool C has status 100 and is expected to be left out of the results. Its diameter of 1 would
// otherwise put it first; without it, A with diameter 2 is row 0 and B is row 1.
TEST_F(BrevnikResultUiTest, BrowserImportsThePickedToolInToolModeSelected) {
  seeder_->Exec(
      "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS, STRUCTURE, "
      "COATING) VALUES ('A', 7, 'online ball', 201, 1, 1, 0, 1), "
      "('B', 1, 'online flat', 100, 1, 1, 0, 0), ('C', 1, 'invalid', 100, 1, 100, 0, 0)");
  seeder_->Exec(
      "INSERT INTO TOOL_PARAMETER (ID, DIA, LENGTH, FLUTE_LENGTH, SHANK_DIA) VALUES "
      "('A', 2, 50, 4, 4), ('B', 6, 60, 12, 6), ('C', 1, 60, 12, 6)");
  qorm::test::TempDir dir;
  const std::wstring library = (dir.path() / "library.tdb").wstring();
  {
    // The inner block ends the store's life before the browser opens the same library file.
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(library), 0);
  }
  qorm::platform::SetApplicationProfile(&settings_->profile);
  qorm::platform::SetApplicationSecretStore(&settings_->secrets);
  CCorvelleDialog browser;
  browser.SetLibraryPath(library.c_str());
  browser.SetPage(5);
  // Mode 2 shows assemblies, so finding mode 0 after the import proves that the import switched
  // the browser to tools.
  browser.SetMode(2);
  WhenTitledShown(L"工具/ホルダー/アセンブリ", [](wxDialog* b) {
    qorm::test::PumpUntil([&] { return b->GetTitle().Find("   ") != wxNOT_FOUND; });
    WhenTitledShown(L"Brevnik 工具検索条件", [](wxDialog* find) {
      // Each watcher is set before the command that opens its dialog. The wait window's title is
      // shorter than this one, so it cannot be taken for the result dialog.
      WhenTitledShown(L"Brevnik 工具検索結果", [](wxDialog* result) {
        auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(
            result->FindWindow(CBrevnikFindResultDialog::kListId));
        qorm::test::PumpUntil([&] { return list->GetItemCount() >= 2; });
        ASSERT_EQ(list->GetItemCount(), 2) << [] {
          std::string shown;
          for (wxWindow* window : wxTopLevelWindows)
            shown += " [" + window->GetLabel().utf8_string() + "]";
          return shown;
        }();
        list->SelectItem(0);  // the smaller diameter: "online ball"
        qorm::test::SendCommand(result->FindWindow(wxID_OK), wxEVT_BUTTON);
      });
      qorm::test::SendCommand(find->FindWindow(CBrevnikFindDialog::kSearchId), wxEVT_BUTTON);
    });
    // The lines after this check the browser without pumping, so they rely on the command
    // returning after both search dialogs have closed.
    qorm::test::SendCommand(b->FindWindow(kOnlineId), wxEVT_BUTTON);
    auto* dialog = static_cast<CCorvelleDialog*>(b);
    EXPECT_EQ(dialog->GetMode(), 0);
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(b->FindWindow(kListId));
    const int row = list->GetSelectedIndex();
    ASSERT_GE(row, 0);
    qorm::test::SendCommand(b->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  const int code = browser.DoModal();
  // Both application-wide pointers are reset before the ASSERT below. A failing ASSERT leaves the
  // test at once, and they would still point into settings_, which goes away with the fixture.
  qorm::platform::SetApplicationSecretStore(nullptr);
  qorm::platform::SetApplicationProfile(nullptr);
  ASSERT_EQ(code, wxID_OK);
  EXPECT_EQ(browser.GetSelectedTool().NAME, L"online ball");
  // The online codes are translated on import: type 201 becomes 102 here, and manufacturer 7
  // becomes maker 111.
  EXPECT_EQ(browser.GetSelectedTool().TYPE, 102);
  EXPECT_EQ(browser.GetSelectedTool().MAKER, 111);
}

}  // namespace
}  // namespace Corvelle
