// Every command of the tool library browser reached the way a user reaches it: buttons and
// the check box through their click events, the menu row's menus and the right-click menus
// through the opened menu and the keyboard, the list's right click and double click through
// the list's own mouse handling, keys through the dialog's key handling. In every state each
// control must be enabled exactly as the table says, and a click must have its effect.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <Eigen/Geometry>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/tree_ctrl.h"
#include "tests/corvelle_library/browser_census.h"
#include "tests/corvelle_library/editor_ui_support.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace Corvelle {
namespace {

using census::Effect;
using census::Place;
using census::Row;
using qorm::test::MenuReader;
using qorm::test::ModalRecorder;

// The parameters of the per-state test. The text is used in failure messages and, with other
// characters replaced, as the test's name, so two entries must not become equal after that
// replacement.
const std::vector<std::pair<census::State, const char*>> kStates = {
    {census::kToolNone, "tools, none selected"}, {census::kToolOne, "tools, one selected"},
    {census::kToolMany, "tools, two selected"},   {census::kHolder, "holders"},
    {census::kAssembly, "assemblies"},            {census::kViewerPick, "the viewer's pick"},
    {census::kHolderPick, "the holder picker"},   {census::kEditOnly, "edit only"},
};

// How the caller sets the dialog up for a state, and how many rows the user selects.
struct StateSetup {
  // A set of bits for the modes the caller allows: 7 allows all three, 2 holders alone, and 5
  // tools and assemblies.
  std::uint32_t page = 7;
  // 0 shows tools, 1 holders and 2 assemblies, the same numbers that GetMode returns.
  int mode = 0;
  std::uint32_t option = 0;
  bool editOnly = false;
  bool changeLibrary = true;
  // How many rows are selected, counted from the top of the list.
  int selected = 0;
};

// Each case names the fields that differ from the defaults of StateSetup. Designated initializers
// have to follow the order in which the fields are declared, so moving a field there means
// reordering these too.
StateSetup SetupOf(census::State state) {
  switch (state) {
    case census::kToolNone:
      return {};
    case census::kToolOne:
      return {.selected = 1};
    case census::kToolMany:
      return {.selected = 2};
    case census::kHolder:
      return {.mode = 1, .selected = 1};
    case census::kAssembly:
      return {.mode = 2, .selected = 1};
    case census::kViewerPick:
      return {.page = 5, .option = 0x20};
    case census::kHolderPick:
      return {.page = 2, .mode = 1, .changeLibrary = false};
    case census::kEditOnly:
      return {.editOnly = true, .selected = 1};
  }
  // Reached for a value that is no single state, such as two flags joined; it gets the plain tool
  // mode setup.
  return {};
}

// Gives null both when no window has the id and when the window is of another type. Most callers
// use the result directly, so id and type have to match the dialog.
template <class T>
T* Find(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

// Holds a small library on disk and the steps both tests share. Run opens the browser in a state,
// Reach finds or clicks one command, and Click compares a Snapshot from before with later ones
// until Shows accepts the effect.
class BrowserCensus : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    qorm::cnc::Corvelle store;
    // The folder has to exist before the store can create its file in it. Folder and file have
    // Japanese names, so every run also takes such a path through the browser.
    std::filesystem::create_directories(Library().parent_path());
    ASSERT_EQ(store.OpenLibrary(qorm::filesystem::PathToWide(Library())), 0);
    // Two of the three names contain the keyword that Click types, so a search must leave exactly
    // two rows; the centre drill is the one that drops out.
    for (const auto& [name, type, dia] :
         {std::tuple{L"荒削りエンドミル", 101, 6.0}, std::tuple{L"ボールエンドミル", 102, 3.0},
          std::tuple{L"センタードリル", 202, 10.0}}) {
      qorm::cnc::Tool tool(dia, dia * 2, dia * 8);
      tool.TYPE = type;
      tool.NAME = name;
      ASSERT_EQ(store.InsertTool(tool), 0);
      // Copied after the insert, so that the assembly below gets the tool as it stands once it is
      // in the library.
      if (type == 102) ball_ = tool;
    }
    qorm::cnc::Holder holder;
    holder.NAME = L"BT40 コレット";
    holder.TYPE = 101;
    holder.TYPE2 = 201;
    holder.SEGMENTS = {{63, 63, 30}};
    ASSERT_EQ(store.InsertHolder(holder), 0);
    // Comes last because it is put together from a tool and a holder that are already stored.
    qorm::cnc::Assembly assembly;
    assembly.NAME = L"ボール BT40";
    assembly.tool = ball_;
    assembly.holders = {holder};
    ASSERT_EQ(store.InsertAssembly(assembly), 0);
  }

  std::filesystem::path Library() const { return dir_ / "工具" / "ライブラリ.tdb"; }

  // Runs the browser set up for `state`; `act` runs once its list is filled and the state's
  // rows are selected. The dialog is closed as Cancel afterwards if `act` left it open.
  void Run(census::State state, const std::function<void(CCorvelleDialog&)>& act) {
    // The setup is handed over before DoModal, so the browser opens in the state instead of being
    // changed to it while shown.
    const StateSetup setup = SetupOf(state);
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(qorm::filesystem::PathToWide(Library()).c_str());
    dialog.SetPage(setup.page);
    dialog.SetMode(setup.mode);
    dialog.SetOption(setup.option);
    dialog.SetEditOnly(setup.editOnly);
    dialog.EnableChangeLibrary(setup.changeLibrary);
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      // Has to come before the selection: Select stops at the list's row count and would select
      // nothing in a list that is still empty.
      test::WaitForBrowserFill(shown);
      auto& browser = static_cast<CCorvelleDialog&>(*shown);
      Watch(&browser);
      Select(&browser, setup.selected);
      act(browser);
      // Ends the watching while the windows still exist. A failed ASSERT inside `act` returns from
      // `act` alone, so this and the closing below still run.
      Unwatch(&browser);
      // A click on OK or Cancel has already ended the dialog; ending it again would be wrong, so
      // the modal state is asked first.
      if (browser.IsModal()) browser.EndModal(wxID_CANCEL);
    });
    dialog.DoModal();
  }

  static qorm::mfc::CxListCtrl* List(wxWindow* d) { return Find<qorm::mfc::CxListCtrl>(d, kListId); }

  // The user's selection of the first `count` rows (none: the list cleared).
  static void Select(wxWindow* d, int count) {
    qorm::mfc::CxListCtrl* list = List(d);
    list->ClearSelection();
    // Stops at the end of a list shorter than `count`. The focus moves along with each row, so
    // with two rows selected it ends on row 1.
    for (int row = 0; row < count && row < list->GetItemCount(); ++row) {
      list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
  }

  void Watch(wxWindow* d) {
    // The same windows have to appear in Unwatch, or the reader would stay tied to a window of a
    // closed dialog.
    for (int id : {kFileMenuId, kViewMenuId, kLibraryMenuId, kHelpMenuId}) menus_.Watch(d->FindWindow(id));
    menus_.Watch(List(d));
    menus_.Watch(d->FindWindow(kPreviewId));
  }
  void Unwatch(wxWindow* d) {
    for (int id : {kFileMenuId, kViewMenuId, kLibraryMenuId, kHelpMenuId}) menus_.Unwatch(d->FindWindow(id));
    menus_.Unwatch(List(d));
    menus_.Unwatch(d->FindWindow(kPreviewId));
  }

  // The label or tooltip a user reads on a control.
  static std::wstring CaptionOf(wxWindow* control) {
    // A bitmap button shows a picture, so what names it to the user is its tooltip. Other
    // controls, and a bitmap button without a tooltip, give their label.
    if (dynamic_cast<wxBitmapButton*>(control) != nullptr && control->GetToolTip() != nullptr)
      return control->GetToolTipText().ToStdWstring();
    return control->GetLabel().ToStdWstring();
  }

  // The list's rows area, where the mouse acts: the taller of its two parts (the other is
  // the header).
  static wxWindow* Rows(qorm::mfc::CxListCtrl* list) {
    wxWindow* rows = list;
    for (wxWindow* child : list->GetChildren()) {
      // The first child is taken whatever its height, and a later one replaces it if it is taller.
      // A list without children stands for its own rows area.
      if (rows == list || child->GetSize().y > rows->GetSize().y) rows = child;
    }
    return rows;
  }
  // A point of the rows area: the centre of `row`, or below the rows for -1.
  static wxPoint RowPoint(qorm::mfc::CxListCtrl* list, long row) {
    wxWindow* rows = Rows(list);
    // Four pixels above the lower edge, which is empty space as long as the rows do not fill the
    // list.
    if (row < 0) return {rows->GetClientSize().x / 2, rows->GetClientSize().y - 4};
    wxRect rect;
    list->GetItemRect(row, rect);
    // The rectangle is in the list's coordinates while the mouse events go to the rows area, whose
    // origin can lie lower because of the header; hence the way through screen coordinates. For a
    // row 400 wide and 20 high the point is 100 right and 10 down from its corner.
    return rows->ScreenToClient(list->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 4, rect.height / 2)));
  }
  static void Mouse(wxWindow* window, std::initializer_list<wxEventType> types, const wxPoint& at) {
    for (const wxEventType type : types) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(at);
      mouse.SetEventObject(window);
      window->GetEventHandler()->ProcessEvent(mouse);
    }
  }
  // The key is sent as a char hook event, which travels from the focused window up to its parents,
  // so the dialog's own key handling sees it.
  static void Key(wxWindow* focus, int key, bool control) {
    focus->SetFocus();
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.m_controlDown = control;
    event.SetEventObject(focus);
    focus->GetEventHandler()->ProcessEvent(event);
  }

  // Whether the control of `row` is enabled in `d` now; with `click`, clicks it.
  bool Reach(CCorvelleDialog& d, const Row& row, bool click) {
    // Told to the reader before any menu opens, because an open menu is handled by the reader and
    // not by the code below.
    menus_.Expect(click ? row.caption : L"");
    qorm::mfc::CxListCtrl* list = List(&d);
    switch (row.place) {
      case Place::kButton: {
        wxWindow* control = d.FindWindow(row.id);
        if (control == nullptr) {
          ADD_FAILURE() << "no control " << row.id;
          return false;
        }
        // The caption counts as well as the state. Two rows of the table share wxID_CANCEL, and
        // the text on the button decides which of them is enabled: the one reading "閉じる" belongs
        // to the edit-only state.
        const bool enabled =
            control->IsShown() && control->IsEnabled() && CaptionOf(control) == row.caption;
        if (click && enabled) {
          if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
            check->SetValue(!check->GetValue());  // GTK turns the box before it reports
            qorm::test::SendCommand(check, wxEVT_CHECKBOX, check->GetValue() ? 1 : 0);
          } else {
            qorm::test::SendCommand(control, wxEVT_BUTTON);
          }
        }
        return enabled;
      }
      case Place::kMenu:
      case Place::kListPopup:
      case Place::kPreviewPopup: {
        if (row.place == Place::kMenu) {
          qorm::test::SendCommand(d.FindWindow(row.owner), wxEVT_BUTTON);
        } else if (row.place == Place::kListPopup) {
          // Gives -1 when no row is selected, which RowPoint turns into a point below the rows, so
          // the menu is then opened from the empty part of the list.
          const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
          Mouse(Rows(list), {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}, RowPoint(list, selected));
        } else {
          wxWindow* preview = d.FindWindow(kPreviewId);
          // A context menu event carries a screen position, unlike the mouse events above, so the
          // point inside the preview is converted.
          wxContextMenuEvent event(wxEVT_CONTEXT_MENU, preview->GetId(),
                                   preview->ClientToScreen(wxPoint(20, 20)));
          event.SetEventObject(preview);
          preview->GetEventHandler()->ProcessEvent(event);
        }
        if (!qorm::test::PumpUntil([&] { return menus_.seen; }, 5000)) {
          ADD_FAILURE() << "no menu for " << wxString(row.caption).utf8_string();
          return false;
        }
        const auto it = menus_.items.find(row.caption);
        if (it == menus_.items.end()) {
          ADD_FAILURE() << "the menu lacks " << wxString(row.caption).utf8_string();
          return false;
        }
        // The enabled flag the reader noted for this label. It is returned for a clicked item too,
        // so a greyed item makes Click fail.
        return it->second;
      }
      case Place::kKey:
        // A key has no enabled look to read, so this and the cases below report true in each
        // state, and their rows in the table must list all states.
        if (click) Key(list, row.id, true);
        return true;
      case Place::kKeywordEnter:
        if (click) Key(d.FindWindow(kKeywordId), WXK_RETURN, false);
        return true;
      case Place::kTreeEnter:
        if (click) Key(d.FindWindow(kTreeId), WXK_RETURN, false);
        return true;
      case Place::kDoubleClick:
        if (click) {
          const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
          // The full series a double click produces: a first press and release, then the double
          // click in place of the second press, then its release.
          Mouse(Rows(list), {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP},
                RowPoint(list, selected));
        }
        return true;
    }
    return false;
  }

  struct Snapshot {
    int mode = 0;
    bool topMost = false;
    // Read from the menu item and kept apart from the check box, so that Shows can tell when one
    // of the two was left behind.
    bool topMostMenu = false;
    int rows = 0;
    int selected = 0;
    // Like `focused`, a row counted from 0, or -1 when there is none.
    long firstSelected = -1;
    long focused = -1;
    bool listFocused = false;
    std::wstring tree;
    Eigen::Matrix4d view;
    bool open = true;
    int returnCode = 0;
  };
  static Snapshot Take(CCorvelleDialog& d) {
    Snapshot s;
    s.mode = d.GetMode();
    s.topMost = Find<wxCheckBox>(&d, kTopMostCheckId)->GetValue();
    s.topMostMenu = Find<qorm::mfc::CxButton>(&d, kViewMenuId)->GetMenu()->IsChecked(kTopMostCommand);
    qorm::mfc::CxListCtrl* list = List(&d);
    s.rows = list->GetItemCount();
    s.selected = list->GetSelectedItemCount();
    s.firstSelected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    s.focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    s.listFocused = qorm::test::HasFocusWithin(list);
    auto* tree = Find<qorm::mfc::CxTreeCtrl>(&d, kTreeId);
    // The tree may have no selection; the text then stays empty, which no search result node
    // matches.
    if (tree->GetSelection().IsOk()) s.tree = tree->GetItemText(tree->GetSelection()).ToStdWstring();
    s.view = Find<qorm::mfc::CxOpenGLWnd>(&d, kPreviewId)->helper.rotation;
    s.open = d.IsModal();
    s.returnCode = d.GetReturnCode();
    return s;
  }

  // Whether the effect of `row` shows, from `before` to `after`.
  static bool Shows(const Row& row, const Snapshot& before, const Snapshot& after,
                    const ModalRecorder& modals) {
    switch (row.effect) {
      case Effect::kOpenFile:
        return modals.native > 0;
      case Effect::kToolMode:
        // Looks at the new mode alone. That is enough because the table clicks each mode command
        // in a state that starts in a different mode.
        return after.mode == 0;
      case Effect::kHolderMode:
        return after.mode == 1;
      case Effect::kAssemblyMode:
        return after.mode == 2;
      case Effect::kTopMost:
        return after.topMost != before.topMost && after.topMostMenu == after.topMost;
      case Effect::kDialog:
        return !modals.titles.empty();
      case Effect::kDeleteAsks:
        // The row count must not change, so a deletion that asked but went ahead anyway fails.
        return !modals.titles.empty() && after.rows == before.rows;
      case Effect::kSelectAll:
        // The check for more than 0 rows keeps an empty list, where 0 selected equals 0 rows, from
        // passing.
        return after.rows > 0 && after.selected == after.rows && after.listFocused;
      case Effect::kSelectRows:
        return after.rows > 0 && after.selected == after.rows;
      case Effect::kSearch:
        return after.tree.starts_with(L"検索結果") && after.rows == 2;
      case Effect::kPreviewView:
        return !after.view.isApprox(before.view);
      case Effect::kFirstRow:
        return after.selected == 1 && after.firstSelected == 0 && after.focused == 0;
      case Effect::kLastRow:
        // With the three tools of the library the last row is 2, and it must be the single
        // selected row as well as the focused one.
        return after.selected == 1 && after.firstSelected == after.rows - 1 &&
               after.focused == after.rows - 1;
      case Effect::kChooses:
        return !after.open && after.returnCode == wxID_OK;
      case Effect::kCancels:
        return !after.open && after.returnCode == wxID_CANCEL;
      case Effect::kStaysOpen:
        return after.open && modals.titles.empty();
    }
    return false;
  }

  // Clicks `row` in the browser `d` and checks its effect.
  void Click(CCorvelleDialog& d, const Row& row) {
    SCOPED_TRACE(wxString(row.caption).utf8_string());
    // A keyword that finds the two end mills, and a view none of the view commands gives.
    Find<wxTextCtrl>(&d, kKeywordId)->ChangeValue(L"エンドミル");
    Find<qorm::mfc::CxOpenGLWnd>(&d, kPreviewId)->helper.rotation =
        Eigen::Affine3d(Eigen::AngleAxisd(0.3, Eigen::Vector3d(1, 2, 3).normalized())).matrix();
    // The list lays its rows out again when idle, as it has before any click a user makes.
    wxTheApp->ProcessIdle();
    // Taken after the keyword, the rotation and the idle layout are in place, so those
    // preparations are not mistaken for the effect of the click.
    const Snapshot before = Take(d);
    // Exists before the click, because a command can open its dialog while Reach is still running.
    ModalRecorder modals;
    ASSERT_TRUE(Reach(d, row, true)) << "not enabled where it is clicked";
    // An effect that shows nothing (Enter in the tree) waits the time-out out.
    const bool shown = qorm::test::PumpUntil(
        [&] { return Shows(row, before, Take(d), modals); },
        row.effect == Effect::kStaysOpen ? 300 : 5000);
    const Snapshot after = Take(d);
    EXPECT_TRUE(shown) << "the click had not its effect: mode " << after.mode << ", rows "
                       << after.rows << ", selected " << after.selected << ", focus in list "
                       << after.listFocused << ", dialogs " << modals.titles.size();
    // A menu left open would get in the way of the next click in the same dialog.
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return !menus_.Open(); }, 5000)) << "the menu stays open";
    ++clicked_;
  }

  qorm::test::TempDir dir_;
  qorm::cnc::Tool ball_;
  // Shared by the steps: Run ties it to the windows, Reach tells it what to expect and reads the
  // items, and Click waits until its menu has closed.
  MenuReader menus_;
  int clicked_ = 0;
};

// Works from the dialog to the table, the other way round from the per-state test, so a control
// added to the browser without a row fails here.
TEST_F(BrowserCensus, EveryControlOfTheBrowserIsInTheTable) {
  const std::vector<Row>& rows = census::BrowserCommands();
  auto listed = [&](Place place, int id, const std::wstring& caption) {
    return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
      return row.place == place && row.id == id && caption == row.caption;
    });
  };
  // Two states are needed because the button with wxID_CANCEL reads "キャンセル" in the first and "閉じる"
  // in the second, and both captions have their own row.
  for (census::State state : {census::kToolOne, census::kEditOnly}) {
    Run(state, [&](CCorvelleDialog& d) {
      std::vector<wxWindow*> controls(d.GetChildren().begin(), d.GetChildren().end());
      for (wxWindow* control : controls) {
        if (dynamic_cast<wxButton*>(control) == nullptr && dynamic_cast<wxCheckBox*>(control) == nullptr)
          continue;
        // A button with a menu has no row of its own; its items are compared instead, each by id
        // and label.
        if (auto* menuButton = dynamic_cast<qorm::mfc::CxButton*>(control);
            menuButton != nullptr && menuButton->GetMenu() != nullptr) {
          for (wxMenuItem* item : menuButton->GetMenu()->GetMenuItems()) {
            if (item->IsSeparator()) continue;
            EXPECT_TRUE(listed(Place::kMenu, item->GetId(), item->GetItemLabel().ToStdWstring()))
                << "menu item " << item->GetItemLabel().utf8_string();
          }
          continue;
        }
        if (!control->IsShown()) continue;
        EXPECT_TRUE(listed(Place::kButton, control->GetId(), CaptionOf(control)))
            << "control " << control->GetId() << " " << wxString(CaptionOf(control)).utf8_string();
      }
      // The right-click menus, as they open.
      for (Place place : {Place::kListPopup, Place::kPreviewPopup}) {
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](const Row& row) { return row.place == place; });
        ASSERT_NE(first, rows.end());
        // Called just to open the menu and fill the reader's items; whether this one row is
        // enabled does not matter here.
        Reach(d, *first, false);
        EXPECT_FALSE(menus_.items.empty());
        // The reader keeps labels and enabled flags but no ids, so these items are matched by
        // place and label.
        for (const auto& [label, enabled] : menus_.items) {
          EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            return row.place == place && label == row.caption;
          })) << "right-click menu item " << wxString(label).utf8_string();
        }
      }
    });
  }
}

// One case per state: each control enabled exactly as its rule says there, and each row
// whose click state it is clicked with its effect seen.
class BrowserCensusInState : public BrowserCensus,
                             public ::testing::WithParamInterface<std::pair<census::State, const char*>> {};

TEST_P(BrowserCensusInState, EveryControlIsEnabledAsItsRuleSaysAndAClickHasItsEffect) {
  const std::vector<Row>& rows = census::BrowserCommands();
  const auto [state, name] = GetParam();
  // The rows clicked in this state; a click that ends the dialog is the last of its run.
  std::vector<const Row*> clicks;
  for (const Row& row : rows) {
    if (row.clickIn == state) clicks.push_back(&row);
  }
  auto ends = [](const Row* row) {
    return row->effect == Effect::kChooses || row->effect == Effect::kCancels;
  };
  // Keeps the table's order inside both groups. With one tool selected, OK and the double click
  // both end the dialog, so they move to the end and the second of them needs a run of its own.
  std::stable_partition(clicks.begin(), clicks.end(), [&](const Row* row) { return !ends(row); });
  bool checked = false;
  // Lives outside the loop so that a new run goes on with the click after the one that closed the
  // last dialog.
  std::size_t next = 0;
  // The body runs at least once because a state may have no clicks: no row is clicked in the
  // holder picker, yet its enabled states are still checked.
  do {
    Run(state, [&](CCorvelleDialog& d) {
      if (!checked) {
        for (const Row& row : rows) {
          EXPECT_EQ(Reach(d, row, false), (row.enabledIn & state) != 0)
              << wxString(row.caption).utf8_string() << " (" << row.id << ") in state " << name;
        }
        checked = true;
      }
      for (; next < clicks.size(); ++next) {
        const Row& row = *clicks[next];
        // Each click starts from the state: its mode and its selection.
        const int mode = SetupOf(state).mode;
        // An earlier click may have switched the mode. The mode is put back before the selection,
        // since each mode lists other rows.
        if (d.GetMode() != mode) {
          test::Command(&d, mode == 0 ? kToolModeCommand : mode == 1 ? kHolderModeCommand
                                                                     : kAssemblyModeCommand);
        }
        Select(&d, SetupOf(state).selected);
        Click(d, row);
        if (ends(&row)) {
          // The return skips the loop's own increment; without this one the next run would click
          // the same closing row again, without end.
          ++next;
          return;
        }
      }
    });
  } while (next < clicks.size());
  std::printf("browser census in state %s: %zu rows, %d clicked\n", name, rows.size(), clicked_);
}

// Turns each state's text into a valid test name by replacing what is neither letter nor digit:
// "tools, one selected" becomes "tools__one_selected", with one underscore for the comma and one
// for the space.
INSTANTIATE_TEST_SUITE_P(States, BrowserCensusInState, ::testing::ValuesIn(kStates),
                         [](const auto& instance) {
                           std::string name = instance.param.second;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace Corvelle
