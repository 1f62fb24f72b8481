// Every command of the catalogue's main window reached the way a user reaches it: the ribbon's
// buttons through the button bar's own mouse handling, menus through the opened menu and the
// keyboard, the search panel's buttons and box with real X input, the quick-access buttons
// through their mouse handling, Escape through the frame's key handling. In every state each
// control must be enabled exactly as the table says, and a click must have its effect.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TorvekVestrel/ui/property_dialog.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/os/network.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/vestrel_ui/catalogue_commands_census.h"
#include "tests/vestrel_ui/frame_fixture.h"

namespace vestrel {
namespace {

using census::Effect;
using census::Place;
using CensusRow = census::Row;

const std::vector<std::pair<census::State, const char*>> kStates = {
    {census::kAllItems, "all items"},
    {census::kComponent, "component selected"},
    {census::kGroupNode, "group node"},
};

std::string Utf8(const wchar_t* text) {
  return wxString(text).utf8_string();
}

// The list mode a view command shows.
int ModeOf(int id) {
  switch (id) {
    case ID_VIEW_LARGEICON:
      return kViewIcon;
    case ID_VIEW_LIST:
      return kViewList;
    case ID_VIEW_DETAILS:
      return kViewDetails;
    default:
      return -1;
  }
}

class CatalogueCensus : public VestrelFrameTest {
 protected:
  void SetUp() override {
    // The update and the rebuild stop at the missing network with their message.
    qorm::os::SetNetworkAvailableCheck([] { return false; });
    VestrelFrameTest::SetUp();
    app_->baseUrl = L"http://127.0.0.1:1/";  // nothing listens there
    ribbon_ = frame_->GetRibbon();
    qorm::test::CollectButtonBars(ribbon_, bars_);
    ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CatalogueCensus::Probe, this);
    ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CatalogueCensus::Probe, this);
    for (wxRibbonButtonBar* bar : bars_) bar->Bind(wxEVT_MENU_OPEN, &MenuReader::Opened, &menu_);
    ribbon_->Bind(wxEVT_MENU_OPEN, &MenuReader::Opened, &menu_);
    List().Bind(wxEVT_MENU_OPEN, &MenuReader::Opened, &menu_);
    // 終了 asks the window to close: the request is counted and refused, so the case goes on.
    frame_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++close_requests_;
      if (event.CanVeto()) {
        event.Veto();
      } else {
        event.Skip();
      }
    });
  }
  void TearDown() override {
    VestrelFrameTest::TearDown();
    qorm::os::SetNetworkAvailableCheck({});
    wxTheClipboard->Clear();
  }

  using MenuReader = qorm::test::MenuReader;

  wxRibbonButtonBar* BarOf(int id) {
    for (wxRibbonButtonBar* bar : bars_) {
      if (bar->GetItemById(id) != nullptr) return bar;
    }
    return nullptr;
  }
  // The button of the search panel labelled `caption`.
  wxAnyButton* SearchButton(const wchar_t* caption) {
    for (wxWindow* child : frame_->GetSearchBox()->GetParent()->GetChildren()) {
      auto* button = dynamic_cast<wxAnyButton*>(child);
      if (button != nullptr && button->GetLabel() == caption) return button;
    }
    return nullptr;
  }

  // The ribbon's click events: counted, and kept from the frame while only the state is asked.
  void Probe(wxRibbonButtonBarEvent& event) {
    ++ribbon_clicks_;
    if (pass_clicks_) event.Skip();
  }

  void Enter(census::State state) {
    menu_.read.clear();
    settings_.user.AlwaysTop = 0;
    settings_.user.IconSize = 1;
    settings_.user.SortItem = 0;
    settings_.user.SortType = 0;
    for (int g = 1; g < kFilterGroupCount; ++g) settings_.user.FilterItem[g] = 0;
    frame_->GetSearchBox()->ChangeValue(L"");
    const int node = state == census::kGroupNode ? ItemOfText(L"種別") : 0;
    Tree().SelectItem(Tree().ItemOf(node));
    Tree_OnSelChanged(*app_, node, false);
    List().View_setViewMode(kViewSmallIcon);
    List().ClearSelection();
    if (state == census::kComponent) List().SelectItem(0);
    Tree().SetFocus();
    // The idle pass: the search box and the panel's buttons follow their rules.
    frame_->UpdateSearchBox();
    frame_->UpdateSearchButtons();
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(L"(empty)"));
      wxTheClipboard->Close();
    }
  }

  static int MenuKey(const CensusRow& row) {
    if (row.place == Place::kApplicationMenu) return -1;
    if (row.place == Place::kContextMenu) return -2;
    return row.owner;
  }
  void OpenMenuOf(const CensusRow& row) {
    if (row.place == Place::kApplicationMenu) {
      qorm::test::OpenApplicationMenu(*ribbon_);
      return;
    }
    if (row.place == Place::kContextMenu) {
      wxContextMenuEvent event(wxEVT_CONTEXT_MENU, List().GetId(),
                               List().ClientToScreen(wxPoint(20, 20)));
      event.SetEventObject(&List());
      List().GetEventHandler()->ProcessEvent(event);
      return;
    }
    // The drop-down: the arrow of a hybrid button, the whole of a drop-down button.
    const bool pass = pass_clicks_;
    pass_clicks_ = true;  // the drop-down event reaches the frame, which opens the menu
    qorm::test::ClickRibbonButton(BarOf(row.owner), row.owner, row.owner != ID_VIEW_SORTMENU);
    pass_clicks_ = pass;
  }

  // Whether the control of `row` is enabled now; with `click`, clicks it.
  bool Reach(const CensusRow& row, bool click) {
    pass_clicks_ = click;
    ribbon_clicks_ = 0;
    menu_.Expect(click ? row.caption : L"");
    switch (row.place) {
      case Place::kRibbon:
      case Place::kRibbonArrow: {
        wxRibbonButtonBar* bar = BarOf(row.id);
        if (bar == nullptr) {
          ADD_FAILURE() << "no ribbon button " << row.id;
          return false;
        }
        static_cast<wxWindow*>(bar)->UpdateWindowUI(wxUPDATE_UI_NONE);  // as when idle
        menu_.Expect(L"");  // a drop-down opened by the button closes again
        qorm::test::ClickRibbonButton(bar, row.id, row.place == Place::kRibbonArrow);
        if (!pass_clicks_ && menu_.seen) ADD_FAILURE() << "menu opened while only asked";
        return ribbon_clicks_ == 1;
      }
      case Place::kDropDown:
      case Place::kApplicationMenu:
      case Place::kContextMenu: {
        // Asked once per menu and state: the menu is read as it opens, then closed again.
        return menu_.ItemEnabled(MenuKey(row), row.caption, click, [&] { OpenMenuOf(row); });
      }
      case Place::kSearchButton: {
        wxAnyButton* button = SearchButton(row.caption);
        if (button == nullptr) {
          ADD_FAILURE() << "no search button " << Utf8(row.caption);
          return false;
        }
        const bool enabled = button->IsEnabled();
        if (click) qorm::test::ClickAt(qorm::test::ScreenCentre(button, button->GetClientRect()));
        return enabled;
      }
      case Place::kSearchBox: {
        wxTextCtrl* box = frame_->GetSearchBox();
        const bool enabled = box->IsEnabled();
        if (click) {
          box->SetFocus();  // without a window manager a click gives no keyboard focus
          qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == box; }, 2000);
          wxUIActionSimulator().Text("Robot");
        }
        return enabled;
      }
      case Place::kQuickAccess: {
        qorm::mfc::CxQuickAccessBar* quick = ribbon_->GetQuickAccessBar();
        const std::vector<int> shown = quick->shown();
        const auto at = std::find(shown.begin(), shown.end(), row.id);
        if (at == shown.end()) {
          ADD_FAILURE() << "no quick-access button " << row.id;
          return false;
        }
        if (click) qorm::test::ClickQuickAccess(quick, row.id);
        return quick->isEnabled(row.id);
      }
      case Place::kKey:
        if (click) {
          wxWindow* focus = wxWindow::FindFocus();
          qorm::test::SendKey(focus != nullptr ? focus : &Tree(), row.id);
        }
        return true;
    }
    return false;
  }

  struct Snapshot {
    bool checked = false;
    bool pressed = false;  // a search panel toggle shown pressed
    int mode = 0;
    int count = 0;
    std::wstring search;
    bool searchFocused = false;
    std::wstring clipboard;
    std::wstring selectedName;
  };
  Snapshot Take(const CensusRow& row) {
    Snapshot s;
    s.checked = frame_->IsCommandChecked(row.id);
    if (row.place == Place::kSearchButton) {
      if (auto* toggle = dynamic_cast<wxToggleButton*>(SearchButton(row.caption))) {
        s.pressed = toggle->GetValue();
      }
    }
    s.mode = List().GetViewMode();
    if (const ComponentRecord* record = List().GetSelectedRecord()) {
      s.selectedName = (*record)[kColName];
    }
    s.count = List().GetItemCount();
    s.search = frame_->GetSearchBox()->GetValue().ToStdWstring();
    s.searchFocused = wxWindow::FindFocus() == frame_->GetSearchBox();
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) s.clipboard = data.GetText().ToStdWstring();
      wxTheClipboard->Close();
    }
    return s;
  }

  // Whether the effect of `row` shows now, from `before`.
  bool Shows(const CensusRow& row, const Snapshot& before,
             const qorm::test::ModalRecorder& modals) {
    const Snapshot now = Take(row);
    switch (row.effect) {
      case Effect::kMessage:
      case Effect::kDialog:
        return !modals.titles.empty();
      case Effect::kMenu:
        return menu_.seen;
      case Effect::kViewMode:
        return now.mode == ModeOf(row.id) && now.checked;
      case Effect::kMarked:
        return now.checked;
      case Effect::kStaysMarked:
        return now.checked && now.pressed;
      case Effect::kToggled:
        return now.checked != before.checked &&
               (row.place != Place::kSearchButton || now.pressed == now.checked);
      case Effect::kSearchEmpty:
        return now.search.empty() && now.searchFocused;
      case Effect::kSearched:
        return now.search == L"Robot" && now.count == 1;
      case Effect::kClosing:
        return close_requests_ == 1;
      case Effect::kCopied:
        return !before.selectedName.empty() && now.clipboard == before.selectedName;
      case Effect::kSearchFocus:
        return now.searchFocused;
      case Effect::kNone:
        return true;
    }
    return false;
  }

  qorm::mfc::CxRibbonBar* ribbon_ = nullptr;
  std::vector<wxRibbonButtonBar*> bars_;
  bool pass_clicks_ = false;
  int ribbon_clicks_ = 0;
  int close_requests_ = 0;
  MenuReader menu_;
};

bool Listed(Place place, int id) {
  const std::vector<CensusRow>& rows = census::CatalogueCommands();
  return std::any_of(rows.begin(), rows.end(),
                     [&](const CensusRow& row) { return row.place == place && row.id == id; });
}
bool ListedCaption(Place place, int owner, const std::wstring& caption) {
  const std::vector<CensusRow>& rows = census::CatalogueCommands();
  return std::any_of(rows.begin(), rows.end(), [&](const CensusRow& row) {
    return row.place == place && row.owner == owner && caption == row.caption;
  });
}

TEST_F(CatalogueCensus, EveryControlOfTheMainWindowIsInTheTable) {
  for (wxRibbonButtonBar* bar : bars_) {
    for (std::size_t i = 0; i < bar->GetButtonCount(); ++i) {
      const int id = bar->GetItemId(bar->GetItem(i));
      EXPECT_TRUE(Listed(Place::kRibbon, id)) << "ribbon button " << id;
    }
  }
  for (int id : {ID_FILE_SYNC, ID_VIEW_LARGEICON}) {
    EXPECT_TRUE(Listed(Place::kRibbonArrow, id)) << "drop-down arrow " << id;
  }
  for (int id : ribbon_->GetQuickAccessBar()->shown()) {
    EXPECT_TRUE(Listed(Place::kQuickAccess, id)) << "quick-access button " << id;
  }
  for (wxWindow* child : frame_->GetSearchBox()->GetParent()->GetChildren()) {
    if (auto* button = dynamic_cast<wxAnyButton*>(child)) {
      EXPECT_TRUE(ListedCaption(Place::kSearchButton, 0, button->GetLabel().ToStdWstring()))
          << "search button " << button->GetLabel().utf8_string();
    }
  }
  // Every menu as it opens: the application menu, the drop-downs and the list's menu.
  Enter(census::kComponent);
  const std::vector<CensusRow>& rows = census::CatalogueCommands();
  for (const CensusRow& row : rows) {
    if (row.place != Place::kApplicationMenu && row.place != Place::kContextMenu &&
        row.place != Place::kDropDown) {
      continue;
    }
    Reach(row, false);
    qorm::test::PumpUntil([] { return false; }, 0);  // the menu closes again
  }
  EXPECT_EQ(menu_.read.size(), 5u) << "the application menu, three drop-downs, the list's menu";
  for (const auto& [key, items] : menu_.read) {
    const Place place = key == -1   ? Place::kApplicationMenu
                        : key == -2 ? Place::kContextMenu
                                    : Place::kDropDown;
    for (const auto& [label, enabled] : items) {
      EXPECT_TRUE(ListedCaption(place, key < 0 ? 0 : key, label))
          << "menu " << key << " item " << wxString(label).utf8_string();
    }
  }
}

TEST_F(CatalogueCensus, EveryControlIsEnabledAsItsRuleSaysAndAClickHasItsEffect) {
  const std::vector<CensusRow>& rows = census::CatalogueCommands();
  for (const auto& [state, name] : kStates) {
    Enter(state);
    for (const CensusRow& row : rows) {
      EXPECT_EQ(Reach(row, false), (row.enabledIn & state) != 0)
          << Utf8(row.caption) << " (" << row.id << ") in state " << name;
      qorm::test::PumpUntil([] { return false; }, 0);  // a menu opened only to read it closes
    }
  }
  int clicked = 0;
  for (const CensusRow& row : rows) {
    if (row.enabledIn == 0) continue;
    const census::State state =
        (row.enabledIn & census::kComponent) != 0 ? census::kComponent : census::kGroupNode;
    Enter(state);
    SCOPED_TRACE(Utf8(row.caption) + " " + std::to_string(row.id));
    if (row.effect == Effect::kSearchEmpty) {
      frame_->GetSearchBox()->ChangeValue(L"Rob");
      frame_->UpdateSearchBox();
    }
    close_requests_ = 0;
    const Snapshot before = Take(row);
    qorm::test::ModalRecorder modals;
    Reach(row, true);
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return Shows(row, before, modals); }, 5000));
    // The dialogs closed as Cancel are gone before the next row.
    qorm::test::PumpUntil([] { return qorm::test::ShownModalDialog() == nullptr; }, 5000);
    ++clicked;
  }
  std::printf("catalogue census: %zu rows, %d clicked\n", rows.size(), clicked);
}

}  // namespace
}  // namespace vestrel

namespace vestrel {
namespace {

// The journeys a user takes through the catalogue, with real X input at the controls'
// places on the screen.
class CatalogueJourney : public VestrelFrameTest {
 protected:
  void TearDown() override {
    VestrelFrameTest::TearDown();
    wxTheClipboard->Clear();
  }
  wxAnyButton* SearchButton(const wchar_t* caption) {
    for (wxWindow* child : frame_->GetSearchBox()->GetParent()->GetChildren()) {
      auto* button = dynamic_cast<wxAnyButton*>(child);
      if (button != nullptr && button->GetLabel() == caption) return button;
    }
    return nullptr;
  }
  wxRibbonButtonBar* BarOf(int id) {
    std::vector<wxRibbonButtonBar*> bars;
    qorm::test::CollectButtonBars(frame_->GetRibbon(), bars);
    for (wxRibbonButtonBar* bar : bars) {
      if (bar->GetItemById(id) != nullptr) return bar;
    }
    return nullptr;
  }
  // A real click on the ribbon button `id`.
  void ClickRibbon(int id) {
    wxRibbonButtonBar* bar = BarOf(id);
    ASSERT_NE(bar, nullptr) << id;
    qorm::test::ClickAt(qorm::test::ScreenCentre(bar, bar->GetItemRect(id)));
  }
  // 詳細 on the ribbon, then a click on the first row, which is selected.
  void ShowDetailsAndClickTheFirstRow() {
    ClickRibbon(ID_VIEW_DETAILS);
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetViewMode() == kViewDetails; }));
    qorm::mfc::CxListCtrl* report = List().GetReportList();
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return report->IsShownOnScreen(); }));
    wxRect row;
    ASSERT_TRUE(report->GetItemRect(0, row));
    qorm::test::ClickAt(report->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2)));
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetSelectedIndex() == 0; }));
  }
  void ClickWindow(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    qorm::test::ClickAt(qorm::test::ScreenCentre(window, window->GetClientRect()));
  }
  // Clicks into the search box; without a window manager a click gives no keyboard focus,
  // so the box takes it as the window manager would give it.
  void ClickSearchBox() {
    wxTextCtrl* box = frame_->GetSearchBox();
    ClickWindow(box);
    box->SetFocus();
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == box; }));
  }
  void ClickTreeItem(const std::wstring& text) {
    wxRect box;
    ASSERT_TRUE(Tree().GetBoundingRect(Tree().ItemOf(ItemOfText(text)), box, true));
    qorm::test::ClickAt(Tree().ClientToScreen(box.GetPosition() + wxPoint(4, box.height / 2)));
  }
};

// A Japanese keyword copied from elsewhere and pasted into the search box finds the one
// component of that category (the categories are searched from the start); its properties
// open from the quick-access toolbar and close with 閉じる.
TEST_F(CatalogueJourney, SearchAJapaneseKeywordAndOpenTheComponentsProperties) {
  ASSERT_NE(settings_.user.Filter(3), 0);
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(L"グリッパー"));
    wxTheClipboard->Close();
  }
  ClickSearchBox();
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetItemCount() == 1; }));
  EXPECT_EQ(frame_->GetSearchBox()->GetValue(), wxString(L"グリッパー"));
  EXPECT_EQ(frame_->GetStatusText(1), L"1 個のコンポーネント");

  ASSERT_NO_FATAL_FAILURE(ShowDetailsAndClickTheFirstRow());

  // プロパティ on the quick-access toolbar; the dialog closed with its 閉じる.
  std::wstring title, name;
  bool closed = false;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    title = dialog->GetTitle().ToStdWstring();
    if (wxWindow* label = dialog->FindWindow(IDC_PROPERTY_NAME)) {
      name = label->GetLabel().ToStdWstring();
    }
    wxWindow* close = dialog->FindWindow(wxID_CANCEL);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(qorm::test::PumpUntilShown(close));
    qorm::test::ClickAt(qorm::test::ScreenCentre(close, close->GetClientRect()));
    closed = true;
  });
  qorm::mfc::CxQuickAccessBar* quick = frame_->GetRibbon()->GetQuickAccessBar();
  const std::vector<int>& shown = quick->shown();
  const auto at = std::find(shown.begin(), shown.end(), ID_COMPONENT_PROPERTY);
  ASSERT_NE(at, shown.end());
  const int width = quick->BestWidth() * 22 / (22 * static_cast<int>(shown.size()) + 14);
  const int index = static_cast<int>(at - shown.begin());
  qorm::test::ClickAt(
      quick->ClientToScreen(wxPoint(index * width + width / 2, quick->GetClientSize().y / 2)));
  ASSERT_TRUE(
      qorm::test::PumpUntil([&] { return closed && qorm::test::ShownModalDialog() == nullptr; }));
  EXPECT_EQ(title, L"コンポーネント情報");
  EXPECT_EQ(name, L"Gripper G-1");
}

// A maker chosen in the tree, a keyword typed searches within it, クリア brings the maker's
// components back.
TEST_F(CatalogueJourney, ChooseAMakerTypeAKeywordAndClearIt) {
  ClickTreeItem(L"Acme");
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetItemCount() == 2; }));
  ClickSearchBox();
  wxUIActionSimulator().Text("robot");
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetItemCount() == 1; }));
  EXPECT_EQ(frame_->GetSearchBox()->GetValue(), "robot");
  EXPECT_EQ(app_->doc.records.front()[kColName], L"Robot R-100");
  ClickWindow(SearchButton(L"クリア"));
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return List().GetItemCount() == 2; }));
  EXPECT_TRUE(frame_->GetSearchBox()->IsEmpty());
  EXPECT_EQ(wxWindow::FindFocus(), frame_->GetSearchBox());
}

// 降順 chosen from the 並べ替え drop-down turns the list round; a right click on the first row
// and コンポーネント名をコピー from its menu put that component's name on the clipboard.
TEST_F(CatalogueJourney, SortDescendingFromTheDropDownAndCopyANameFromTheListMenu) {
  qorm::test::MenuReader menu;
  menu.byKeys = true;  // the user's own keys choose in the menus
  ASSERT_NE(BarOf(ID_VIEW_SORTMENU), nullptr);
  BarOf(ID_VIEW_SORTMENU)->Bind(wxEVT_MENU_OPEN, &qorm::test::MenuReader::Opened, &menu);
  menu.Expect(L"降順");
  ClickRibbon(ID_VIEW_SORTMENU);
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return settings_.user.SortType == 1; }));
  EXPECT_EQ(app_->doc.records.front()[kColName], L"Spindle S-1");

  // A right click where the left one selected the row.
  ASSERT_NO_FATAL_FAILURE(ShowDetailsAndClickTheFirstRow());
  List().Bind(wxEVT_MENU_OPEN, &qorm::test::MenuReader::Opened, &menu);
  menu.Expect(L"コンポーネント名をコピー");
  wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    wxString text;
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) text = data.GetText();
      wxTheClipboard->Close();
    }
    return text == L"Spindle S-1";
  }));
}

}  // namespace
}  // namespace vestrel
