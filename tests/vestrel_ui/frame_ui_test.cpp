/*
 * Drives the catalogue's main window and its dialogs through real wxWidgets windows and checks
 * what the user would see. The window cases start from the six-row fixture, send commands, typing,
 * keys or clicks, then compare the marks, list, status text and query count with the document
 * behind them. The dialog cases build their dialogs directly over an application without a frame.
 * Window deletion, focus changes and painting finish in the event loop, so cases pump events
 * before judging such results. Hooks and the colour theme outlive a single case, so a case that
 * replaces them puts them back.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/about_dialog.h"
#include "TorvekVestrel/ui/catalog_list_view.h"
#include "TorvekVestrel/ui/catalog_tree_view.h"
#include "TorvekVestrel/ui/main_frame.h"
#include "TorvekVestrel/ui/property_dialog.h"
#include "TorvekVestrel/ui/setup_dialog.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "TorvekVestrel/ui/vestrel_pictures.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/controls/link_ctrl.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/splitter_wnd.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/controls/tree_view.h"
#include "libQorm/os/network.h"
#include "libQorm/platform/process.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/vestrel_ui/frame_fixture.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace vestrel {
namespace {

using qorm::test::PumpEvents;

TEST_F(VestrelFrameTest, ShowsTreeCountAndRibbon) {
  EXPECT_EQ(frame_->GetTitle(), kAppName);
  // Node 0 is the root; its text carries the row count, so it changes with the catalogue's
  // contents.
  EXPECT_EQ(Tree().GetItemText(Tree().ItemOf(0)), L"すべてのアイテム (6)");
  EXPECT_EQ(Tree().GetSelection(), Tree().ItemOf(0));
  EXPECT_EQ(frame_->GetStatusText(1), L"6 個のコンポーネント");
  EXPECT_EQ(frame_->GetStatusText(0), folder_.path().wstring());
  EXPECT_EQ(List().GetItemCount(), 6);
  EXPECT_EQ(frame_->GetSearchBox()->GetSize().x, settings_.system.FindBoxWidth);
  EXPECT_EQ(Tree().GetImageCount(), 3);
  EXPECT_EQ(Tree().GetItemImage(Tree().ItemOf(ItemOfText(L"種別"))), 0);
  // Every group expanded.
  EXPECT_TRUE(Tree().IsExpanded(Tree().ItemOf(ItemOfText(L"種別"))));
  EXPECT_TRUE(Tree().IsExpanded(Tree().ItemOf(ItemOfText(L"メーカー"))));
  // The quick-access commands without a handler stay disabled; the properties need a row.
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_SAVE_AS));
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_OPEN_IN_APPLICATION));
  // Checked before any row is selected; the selection below is what turns the command on.
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_COMPONENT_PROPERTY));
  List().SelectItem(0);
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_COMPONENT_PROPERTY));
  EXPECT_TRUE(frame_->IsCommandEnabled(ID_COPY_NAME));
}

TEST_F(VestrelFrameTest, EveryRibbonQuickAccessAndMenuCommandShowsAPictureOfTheTable) {
  // The callback gives the picture name the table holds for a command id, for comparison with the
  // ribbon's buttons.
  qorm::test::ExpectEveryButtonPictured(*frame_->GetRibbon(), [](int id) {
    return qorm::mfc::FindPictureName(VestrelPictureTable(), id);
  });
  for (int id : frame_->GetRibbon()->GetQuickAccessBar()->shown()) {
    EXPECT_TRUE(qorm::test::ShowsSomething(CommandPicture(id, 16))) << id;
  }
  // These ids are listed by hand, so a further menu command has to be added here to be covered.
  for (int id : {ID_APP_SETUP, ID_APP_ABOUT, ID_APP_EXIT}) {
    EXPECT_TRUE(qorm::test::ShowsSomething(CommandPicture(id, 16))) << id;
  }
  EXPECT_TRUE(qorm::test::ShowsSomething(DrawAppButtonBitmap()));
}

// The cases run in order on one frame and build on each other. Sorting by maker leaves its mark
// set, which is why the descending case expects both the maker and the descending marks.
TEST_F(VestrelFrameTest, ViewIconSizeAndSortCommandsMoveTheirMarks) {
  struct Case {
    int command;
    std::vector<int> marked;
    std::vector<int> unmarked;
  };
  const Case cases[] = {
      {ID_VIEW_DETAILS, {ID_VIEW_DETAILS}, {ID_VIEW_LARGEICON, ID_VIEW_LIST}},
      {ID_VIEW_LIST, {ID_VIEW_LIST}, {ID_VIEW_DETAILS}},
      {ID_VIEW_LARGEICON, {ID_VIEW_LARGEICON}, {ID_VIEW_LIST}},
      {ID_ICON_SMALL, {ID_ICON_SMALL}, {ID_ICON_LARGE}},
      {ID_SORT_MAKER, {ID_SORT_MAKER, ID_SORT_ASCENDING}, {ID_SORT_NAME}},
      {ID_SORT_DESCENDING, {ID_SORT_DESCENDING, ID_SORT_MAKER}, {ID_SORT_ASCENDING}},
  };
  for (const Case& c : cases) {
    frame_->DispatchCommand(c.command);
    for (int id : c.marked) EXPECT_TRUE(frame_->IsCommandChecked(id)) << c.command << " " << id;
    for (int id : c.unmarked) EXPECT_FALSE(frame_->IsCommandChecked(id)) << c.command << " " << id;
  }
  // The large icon command was the last one to change the view, and the small icon command after
  // it changed only the picture size. The list is therefore still in icon view, at the small size.
  EXPECT_EQ(List().GetViewMode(), kViewIcon);
  EXPECT_EQ(List().GetPictureSize(kViewIcon), settings_.user.IconSizeSmall);
  // Descending by maker: Corto's rows first, the arrow down on the maker column.
  EXPECT_EQ(app_->doc.records.front()[kColManufacturer], L"Corto");
  EXPECT_EQ(List().GetSortArrowColumn(), kListMaker);
  EXPECT_FALSE(List().IsSortArrowAscending());
  // AlwaysTop toggles its mark.
  frame_->DispatchCommand(ID_VIEW_ALWAYSTOP);
  // SetUp stored AlwaysTop as 0, so a single dispatch must give 1.
  EXPECT_TRUE(frame_->IsCommandChecked(ID_VIEW_ALWAYSTOP));
  EXPECT_EQ(settings_.user.AlwaysTop, 1);
}

TEST_F(VestrelFrameTest, TypingRunsOneQueryPerChangeAndDeletingOneRestore) {
  Type(L"r");
  Type(L"ro");
  Type(L"rob");
  // One query for each of "r", "ro" and "rob", since the counter was zeroed at the end of SetUp.
  EXPECT_EQ(queries_, 3);
  frame_->UpdateSearchBox();  // no change: nothing runs
  EXPECT_EQ(queries_, 3);
  // Compared with the records actually loaded, so the check holds whatever number of rows the
  // search text matches.
  EXPECT_EQ(frame_->GetStatusText(1),
            ComponentCountText(static_cast<int>(app_->doc.records.size())));
  Type(L"");
  // Emptying the box costs one more query, 3 + 1 = 4, and brings back all six rows.
  EXPECT_EQ(queries_, 4);
  EXPECT_EQ(List().GetItemCount(), 6);
}

// A group toggle decides which columns the text search looks at, so with an empty box there is
// nothing to run again.
TEST_F(VestrelFrameTest, GroupToggleSearchesAgainOnlyWithText) {
  frame_->DispatchCommand(ID_GROUP_DESCRIPTION);
  EXPECT_EQ(queries_, 0);
  // The mark went off although no query ran: the group starts checked, and the toggle is kept for
  // the next search.
  EXPECT_FALSE(frame_->IsCommandChecked(ID_GROUP_DESCRIPTION));
  Type(L"Acme");
  ASSERT_EQ(queries_, 1);
  frame_->DispatchCommand(ID_GROUP_MAKER);
  // One query came from typing and one from the toggle, because the box now holds text.
  EXPECT_EQ(queries_, 2);
  EXPECT_FALSE(frame_->IsCommandChecked(ID_GROUP_MAKER));
  EXPECT_TRUE(frame_->IsCommandChecked(ID_GROUP_NAME));
}

TEST_F(VestrelFrameTest, OnlyAMouseChangeOfTheTreeQueries) {
  const int robots = ItemOfText(L"ロボット");
  const int positioners = ItemOfText(L"ポジショナ");
  // ItemOfText gives -1 for a missing node, and the steps below need valid indexes.
  ASSERT_GE(robots, 0);
  ASSERT_GE(positioners, 0);
  // A keyboard (or program) move leaves the list.
  Tree().SetFocus();
  // This selects from code, without a mouse event, so it stands for a keyboard move as well.
  Tree().SelectItem(Tree().ItemOf(positioners));
  // A fixed time: the move must NOT query the catalogue, so there is nothing to wait for.
  PumpEvents(20);
  EXPECT_EQ(queries_, 0);
  EXPECT_EQ(List().GetItemCount(), 6);
  // A click on another category queries it.
  wxUIActionSimulator mouse;
  // The last argument asks for the rectangle of the text alone, so the click lands on the label
  // and not on the indent or the expand button.
  const wxRect box = [&] {
    wxRect r;
    Tree().GetBoundingRect(Tree().ItemOf(robots), r, true);
    return r;
  }();
  // The simulator moves the real pointer, so the point has to be in screen coordinates: 4 pixels
  // into the label, at half its height.
  mouse.MouseMove(Tree().ClientToScreen(box.GetPosition() + wxPoint(4, box.height / 2)));
  mouse.MouseClick();
  // The click arrives through the event loop, so wait for its query before checking. Two of the
  // six rows have this type, hence two items.
  qorm::test::PumpUntil([&] { return queries_ == 1; });
  EXPECT_EQ(queries_, 1);
  EXPECT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(frame_->GetStatusText(1), L"2 個のコンポーネント");
  // A group node disables the search box.
  Tree_OnSelChanged(*app_, ItemOfText(L"メーカー"), false);
  frame_->UpdateSearchBox();
  EXPECT_FALSE(frame_->GetSearchBox()->IsEnabled());
  EXPECT_FALSE(frame_->IsCommandEnabled(ID_EDIT_QUERY_CLEAR));
}

TEST_F(VestrelFrameTest, EscapeClearsTheListSelectionOrFocusesTheSearchBox) {
  List().SelectItem(1);
  List().GetReportList()->SetFocus();
  // The keys go to the report list, so the details view is chosen first, and the row and focus are
  // set again after the switch.
  frame_->DispatchCommand(ID_VIEW_DETAILS);
  List().SelectItem(1);
  List().GetReportList()->SetFocus();
  // Focus may arrive late, and a key sent before it could reach another window.
  qorm::test::PumpUntil([&] { return qorm::test::HasFocusWithin(List().GetReportList()); });
  qorm::test::SendKey(List().GetReportList(), WXK_ESCAPE);
  EXPECT_EQ(List().GetSelectedIndex(), -1);
  // Elsewhere the frame consumes Escape and puts the focus into the search box.
  Tree().SetFocus();
  qorm::test::PumpUntil([&] { return qorm::test::HasFocusWithin(&Tree()); });
  qorm::test::SendKey(&Tree(), WXK_ESCAPE);
  qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == frame_->GetSearchBox(); });
  EXPECT_EQ(wxWindow::FindFocus(), frame_->GetSearchBox());
  // With the focus already in the search box, Escape must leave it there.
  qorm::test::SendKey(frame_->GetSearchBox(), WXK_ESCAPE);
  EXPECT_EQ(wxWindow::FindFocus(), frame_->GetSearchBox());
}

TEST_F(VestrelFrameTest, SplitterWidthsAndListStateAreWrittenAtClose) {
  frame_->DispatchCommand(ID_VIEW_DETAILS);
  // Measured while the windows still exist; the profile must hold these same numbers after the
  // close.
  const int left = Tree().GetSize().x;
  const int right = List().GetSize().x;
  frame_->Destroy();
  wxWindow* gone = frame_;
  // Cleared so that TearDown does not destroy the same window twice; the copy in gone is used only
  // to wait for the deletion.
  frame_ = nullptr;
  qorm::test::PumpUntil([&] { return qorm::test::Deleted(gone); });
  qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
  // The default of -1 cannot be mistaken for a stored width or view mode, so a value that was
  // never written fails the comparison.
  EXPECT_EQ(profile.GetInt(L"System", L"LeftPaneWidth", -1), left);
  EXPECT_EQ(profile.GetInt(L"System", L"RightPaneWidth", -1), right);
  EXPECT_EQ(profile.GetInt(L"System", L"IconLayout", -1), kViewDetails);
  EXPECT_EQ(profile.GetInt(L"ListView", L"128-width0", -1), kListColumns[0].width);
}

// The labels directly in `window`.
std::vector<std::wstring> Labels(wxWindow* window) {
  std::vector<std::wstring> texts;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      // GetLabelText leaves out mnemonic markers, so the text compares equal to the plain message.
      // Other controls and nested children are skipped.
      texts.push_back(label->GetLabelText().ToStdWstring());
    }
  }
  return texts;
}

// Clicks the ribbon button `id` as a user does.
void ClickRibbon(wxWindow* window, int id) {
  // Searches depth first and returns the first button bar that has the id. The lambda is held in a
  // std::function because it calls itself.
  std::function<wxRibbonButtonBar*(wxWindow*)> find = [&](wxWindow* w) -> wxRibbonButtonBar* {
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(w); bar && bar->GetItemById(id)) return bar;
    for (wxWindow* child : w->GetChildren()) {
      if (wxRibbonButtonBar* bar = find(child)) return bar;
    }
    return nullptr;
  };
  wxRibbonButtonBar* bar = find(window);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(bar, nullptr) << id;
  wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar, bar->GetItemById(id));
  event.SetEventObject(bar);
  // The handler runs before this call returns. If it opens a modal dialog, that dialog has already
  // closed by then, so callers must register their WhenModalShown callback before clicking.
  bar->ProcessWindowEvent(event);
}

// The update's messages show their headings above the text, with the kind's title.
TEST_F(VestrelFrameTest, UpdateMessagesShowTheirHeadings) {
  // Reports the network as present whatever the machine's state, so the second case gets as far as
  // the connection attempt.
  qorm::os::SetNetworkAvailableCheck([] { return true; });
  struct Case {
    std::wstring folder;
    std::wstring heading;
    std::wstring text;
  };
  // The empty folder must be reported as a folder error. The valid folder passes that check and
  // then fails on the unreachable server.
  const Case cases[] = {
      {L"", L"ダウンロードフォルダエラー",
       L"ダウンロードフォルダが異常です\n設定を確認して下さい。"},
      {folder_.path().wstring(), L"ダウンロードエラー",
       L"ネットワークエラーが発生しました。\nTorvek ヴェストレルサーバーへ接続できませんでした。"},
  };
  app_->baseUrl = L"http://127.0.0.1:1/";  // nothing listens there
  for (const Case& c : cases) {
    settings_.user.DownloadPath = c.folder;
    std::wstring title;
    std::vector<std::wstring> texts;
    // Registered before the click because the click blocks until the dialog ends. The callback
    // copies the title and labels while the dialog exists, then closes it.
    qorm::test::WhenModalShown([&](wxDialog* dialog) {
      title = dialog->GetTitle().ToStdWstring();
      texts = Labels(dialog);
      dialog->EndModal(wxID_OK);
    });
    ClickRibbon(frame_, ID_FILE_SYNC);
    EXPECT_EQ(title, L"注意");
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.heading), texts.end()) << c.heading;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.text;
  }
  // The check is process-wide, so it is emptied again for the tests that follow.
  qorm::os::SetNetworkAvailableCheck({});
}

// The start-up question shows its heading お知らせ; No keeps the catalogue.
TEST_F(VestrelFrameTest, StartupQuestionShowsItsHeading) {
  qorm::os::SetNetworkAvailableCheck([] { return true; });
  std::wstring title;
  std::vector<std::wstring> texts;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    title = dialog->GetTitle().ToStdWstring();
    texts = Labels(dialog);
    // Answers No, which must lead to showing the catalogue instead of updating it.
    dialog->EndModal(wxID_NO);
  });
  // No "_catalog.info" in the folder: the server counts as newer, so the user is asked.
  EXPECT_EQ(App_startupDecision(*app_, settings_.user.DBVer, false), StartupAction::kShowCatalogue);
  EXPECT_EQ(title, L"確認");
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"お知らせ"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::wstring(kNewComponentsQuestion)),
            texts.end());
  qorm::os::SetNetworkAvailableCheck({});
}

// The update's download window shows icon 335.
TEST_F(VestrelFrameTest, DownloadWindowShowsItsIcon) {
  // The window takes its picture from the icon registry, so a missing registration is reported
  // here and not as a timeout below.
  ASSERT_TRUE(qorm::mfc::FindRegisteredIcon(kDownloadIconId).IsOk());
  app_->ui.catalog.OpenWait(L"ダウンロード", 2, kDownloadIconId, true);
  wxWindow* icon = nullptr;
  ASSERT_TRUE(qorm::test::PumpUntil(
      [&] {
        // The progress window is found by its title among the top-level windows. The icon stays
        // null until the window is shown and has that child, so the loop keeps polling, with a
        // limit of 5000.
        for (wxWindow* window : wxTopLevelWindows) {
          if (window->GetLabel() == L"ダウンロード" && window->IsShown()) {
            icon = window->FindWindow(qorm::mfc::CProgressWnd::kIconId);
          }
        }
        return icon != nullptr;
      },
      5000));
  EXPECT_TRUE(icon->IsShown());
  // The icon's parent is captured so that the picture sits in its surroundings.
  qorm::test::SaveScreenshot(icon->GetParent(),
                             qorm::test::ShotDir() / "vestrel_download_wait.png");
  app_->ui.catalog.CloseWait();
}

// The main window in both skins: the tree's pictures, the program and download icons show,
// and on the dark skin the view toggles' labels read against their background, checked or
// not. Screenshots of the whole window.
TEST_F(VestrelFrameTest, MainWindowPicturesAndTogglesInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    const bool dark = theme == qorm::mfc::kDarkThemeId;
    const std::string skin = dark ? "dark" : "light";
    SCOPED_TRACE(skin);
    // The program draws its pictures once, for the skin it starts in.
    frame_->Destroy();
    qorm::test::PumpUntil([gone = frame_] { return qorm::test::Deleted(gone); });
    qorm::mfc::SetColorTheme(theme);
    // Empty bitmaps replace the registered pictures, so those of the previous skin are not taken
    // over by the next frame.
    qorm::mfc::RegisterIcon(qorm::mfc::kTreeImageStripId, wxBitmap());
    qorm::mfc::RegisterIcon(kDownloadIconId, wxBitmap());
    frame_ = new CMainFrame(*app_, 0);
    frame_->Show();
    // The application outlives the old frame, but the new windows start empty and have to be
    // filled from it again, as in SetUp.
    Tree_rebuild(*app_);
    app_->ui.refresh_list();
    ASSERT_TRUE(qorm::test::PumpUntilShown(frame_));

    ASSERT_EQ(Tree().GetImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(qorm::test::ShowsSomething(Tree().GetImageList()->GetBitmap(i))) << i;
    }
    EXPECT_TRUE(qorm::test::ShowsSomething(frame_->GetIcon()));
    EXPECT_TRUE(qorm::test::ShowsSomething(qorm::mfc::FindRegisteredIcon(kDownloadIconId)));
    EXPECT_TRUE(qorm::test::ShowsSomething(DrawAboutBand(400, 64)));
    const auto file = qorm::test::ShotDir() / ("vestrel_main_" + skin + ".png");
    EXPECT_TRUE(qorm::test::SaveScreenshot(frame_, file));
    // The label contrast is measured on the dark skin only; the light pass ends with its
    // screenshot.
    if (!dark) continue;
    // The list shows one mode: its toggle is checked, the others are not.
    wxRibbonBar& ribbon = *frame_->GetRibbon();
    for (const int id : {ID_VIEW_LARGEICON, ID_VIEW_LIST, ID_VIEW_DETAILS}) {
      SCOPED_TRACE(id);
      ClickRibbon(frame_, id);
      // After each click all three toggles are measured, so a label is judged both checked and
      // unchecked, 3 x 3 = 9 measurements.
      for (const int other : {ID_VIEW_LARGEICON, ID_VIEW_LIST, ID_VIEW_DETAILS}) {
        const wxRect label = qorm::test::RibbonLabelArea(*frame_, ribbon, other);
        ASSERT_FALSE(label.IsEmpty()) << other;
        // The toggle just clicked must have theme colour 203 behind its label, the other two
        // colour 202.
        const wxColour expected = qorm::mfc::ThemeColour(other == id ? 203 : 202);
        qorm::test::AreaContrast state;
        // The ribbon may still be repainting, so a new screenshot is taken and measured until the
        // background matches. If it never does, the last measurement is the one judged below.
        qorm::test::PumpUntil([&] {
          qorm::test::SaveScreenshot(frame_, file);
          state = qorm::test::MeasureContrast(wxImage(file.string(), wxBITMAP_TYPE_PNG), label);
          return state.background == expected;
        });
        EXPECT_EQ(state.background, expected) << other;
        EXPECT_GE(state.ratio, 4.5) << other;
      }
    }
  }
  // The theme is process-wide; later tests expect to start with the light one.
  qorm::mfc::SetColorTheme(0);
}

// --- Dialogs ---

class VestrelDialogTest : public qorm::test::ProfileUiTest {
 protected:
  // No database and no frame are created: the dialogs here take a record or the settings directly.
  // As in the window fixture, settings_ is declared before app_ and so outlives it.
  void SetUp() override {
    ProfileUiTest::SetUp();
    settings_.user.DownloadPath = folder_.path().wstring();
    app_ = std::make_unique<CatalogApp>(settings_);
  }
  qorm::test::TempDir folder_;
  CatalogSettings settings_;
  std::unique_ptr<CatalogApp> app_;
};

std::vector<std::wstring> GridLabels(wxPropertyGrid& grid) {
  std::vector<std::wstring> labels;
  // The default iteration passes over category headings, so the result counts property rows only,
  // in grid order.
  for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it) {
    labels.push_back((*it)->GetLabel().ToStdWstring());
  }
  return labels;
}

TEST_F(VestrelDialogTest, PropertyDialogShowsTheRowsOfTheKind) {
  ComponentRecord robot = Row(L"1", L"Robot R-100", L"ロボット", L"Acme");
  robot[kColRobotReach] = L"1400mm";
  // The doubled backslash stores the two characters backslash and n, not a line break. The dialog
  // has to turn them into one, which gives the two lines expected below.
  robot[kColComment] = L"first\\nsecond";
  robot[kColURL] = L"https://example.com/r100";
  {
    CPropertyDialog dialog(nullptr, *app_, robot);
    const std::vector<std::wstring> labels = GridLabels(*dialog.GetGrid());
    EXPECT_EQ(labels.size(), PropertyRows(robot).size());
    EXPECT_NE(std::find(labels.begin(), labels.end(), L"到達距離"), labels.end());
    auto* comment = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(IDC_PROPERTY_COMMENT));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->GetNumberOfLines(), 2);
    EXPECT_TRUE(dialog.GetLink()->IsShown());
    EXPECT_EQ(dialog.GetLink()->GetURL(), L"https://example.com/r100");
    // The position is saved when the dialog is destroyed at the end of this block, so the profile
    // is read only after it.
    dialog.GetGrid()->SetSplitterPosition(150);
  }
  EXPECT_EQ(
      qorm::platform::ApplicationProfile().GetInt(L"PropertyGridCtrl", L"327-1001-leftwidth", 0),
      150);

  const ComponentRecord unknown = Row(L"6", L"Part X", L"その他", L"Corto", L"Unknown");
  CPropertyDialog other(nullptr, *app_, unknown);
  EXPECT_EQ(GridLabels(*other.GetGrid()).size(), 6u);  // 5 common rows and 掲載日
  EXPECT_FALSE(other.GetLink()->IsShown());
  // A new dialog for another kind of record starts from the saved 150, so the width is shared
  // between kinds.
  EXPECT_EQ(other.GetGrid()->GetSplitterPosition(), 150);
}

TEST_F(VestrelDialogTest, OnlyAWebLinkReachesThePlatformOpener) {
  std::vector<std::wstring> opened;
  // The replacement records addresses and opens nothing. It refers to a local vector, so it must
  // be removed before the test returns.
  CPropertyDialog::s_openLink = [&opened](const std::wstring& url) { opened.push_back(url); };
  ComponentRecord record = Row(L"1", L"Robot R-100", L"ロボット", L"Acme");
  for (const wchar_t* url : {L"file:///etc/passwd", L"/usr/bin/xterm", L"https://example.com/a"}) {
    record[kColURL] = url;
    CPropertyDialog dialog(nullptr, *app_, record);
    // The link is shown for all three addresses; the scheme is checked only on activation, and
    // just the https one reaches the opener.
    EXPECT_TRUE(dialog.GetLink()->IsShown()) << url;
    dialog.GetLink()->Activate();
  }
  CPropertyDialog::s_openLink = nullptr;
  EXPECT_EQ(opened, std::vector<std::wstring>{L"https://example.com/a"});
}

TEST_F(VestrelDialogTest, AboutBoxShowsNameVersionAndProductLine) {
  CAboutDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), L"バージョン情報");
  auto* label = dynamic_cast<wxStaticText*>(dialog.FindWindow(IDC_ABOUT_VERSION));
  ASSERT_NE(label, nullptr);
  // rfind with start position 0 can match only at the beginning, so this checks that the label
  // starts with the program name, whatever follows it.
  EXPECT_EQ(label->GetLabel().ToStdWstring().rfind(kAppName, 0), 0u);
}

TEST_F(VestrelDialogTest, SetupKeepsSizesOnCancelAndRefusesOutOfRange) {
  IconSizes sizes = {100, 90, 70, 40, 50, 30};
  CSetupDialog dialog(nullptr, settings_, sizes);
  // Fills the edit boxes with the defaults. ReadSizes reads those boxes, while GetSizes keeps the
  // values passed to the constructor.
  dialog.OnDefaults();
  IconSizes read{};
  ASSERT_TRUE(dialog.ReadSizes(read));
  EXPECT_EQ(read, kDefaultIconSizes);
  // The dialog's result is only taken on OK: after 初期化 and Cancel the caller keeps its own.
  EXPECT_EQ(dialog.GetSizes(), sizes);
  auto* box = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kSetupSizeIds[0]));
  ASSERT_NE(box, nullptr);
  box->ChangeValue(L"300");
  // Reading and range checking are separate steps: 300 is a readable number, so ReadSizes
  // succeeds, and IconSizesValid is what refuses it.
  ASSERT_TRUE(dialog.ReadSizes(read));
  EXPECT_FALSE(IconSizesValid(read));
}

}  // namespace
}  // namespace vestrel
