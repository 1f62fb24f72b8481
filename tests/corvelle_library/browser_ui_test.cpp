// The tool library browser driven on a virtual display, with its library and profile in a
// temporary tree.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corvelle/library/brevnik_find_dialog.h"
#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/tree_ctrl.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace Corvelle {
namespace {

using qorm::mfc::CxListCtrl;
using qorm::test::PumpEvents;
using qorm::test::SendCommand;

// The result is null both when no child has the id and when the child is of another class, because
// dynamic_cast passes null through and rejects a mismatch.
template <class T>
T* Find(wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

// Closes every modal dialog other than `owner` that shows, noting its message.
class OtherDialogCloser : public wxTimer {
 public:
  // The timer repeats every 5 ms and needs a running event loop. The nested loop of a message box
  // provides one, so the closer has to exist before the step that opens the box.
  explicit OtherDialogCloser(wxDialog* owner = nullptr) : owner_(owner) { Start(5); }
  // Each tick walks all top level windows. The browser is itself modal and is passed over by its
  // class, so a closer can stay alive for a whole browser run without ending it.
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || !dialog->IsModal() || dynamic_cast<CCorvelleDialog*>(dialog))
        continue;
      ++closed;
      // Whatever the box asks, it is answered with OK. The code that opened it then continues, so
      // a press that raised a warning returns to the test with `closed` already counted up.
      dialog->EndModal(wxID_OK);
    }
  }
  wxDialog* owner_;
  int closed = 0;
};

// The tests share one small library: four tools, one holder and one assembly made from the second
// tool and that holder. The members keep what was inserted, so results can be compared by ID or
// name.
class BrowserUiTest : public qorm::test::ProfileUiTest {
 protected:
  // A failed ASSERT here ends the setup and gtest then skips the test body. The store is a local,
  // so it is gone before a dialog opens the same library file.
  void SetUp() override {
    ProfileUiTest::SetUp();
    // The folder is made before the store opens a library file inside it.
    std::filesystem::create_directories(dir_ / "lib");
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(Library()), 0);
    // Inserted out of diameter order, so a sort moves every row.
    for (const auto& [name, type, dia] :
         {std::tuple{L"c mill", 101, 6.0}, std::tuple{L"b ball", 102, 3.0},
          std::tuple{L"a drill", 202, 10.0}, std::tuple{L"turning", 301, 0.8}}) {
      // The other two sizes follow from the diameter: 6.0 gives 12 and 48, 0.8 gives 1.6 and 6.4.
      qorm::cnc::Tool tool(dia, dia * 2, dia * 8);
      tool.TYPE = type;
      tool.NAME = name;
      tool.FLUTE = type == 301 ? 203 : 2;
      ASSERT_EQ(store.InsertTool(tool), 0);
      // The copy is taken after the insert, so anything the store wrote into the tool is kept with
      // it. The order is that of the inserts, which makes `tools_[1]` the "b ball" tool.
      tools_.push_back(tool);
    }
    qorm::cnc::Holder holder;
    holder.NAME = L"BT40 collet";
    holder.TYPE = 101;
    holder.TYPE2 = 201;
    holder.SEGMENTS = {{63, 63, 30}, {40, 30, 15.5}};
    ASSERT_EQ(store.InsertHolder(holder), 0);
    // The ID is read only after the insert succeeded. The same holder object then goes into the
    // assembly, so both carry the same ID.
    holder_id_ = holder.ID;
    qorm::cnc::Assembly assembly;
    assembly.NAME = L"ball in BT40";
    assembly.tool = tools_[1];
    assembly.holders = {holder};
    assembly.TN = 9;
    ASSERT_EQ(store.InsertAssembly(assembly), 0);
    assembly_id_ = assembly.ID;
  }

  std::wstring Library() const { return (dir_ / "lib" / "library.tdb").wstring(); }

  // Runs the dialog; `act` runs once the library is open and the list filled.
  static int Run(CCorvelleDialog& dialog, std::function<void(wxDialog*)> act) {
    // The callback has to be registered before DoModal, which blocks until the dialog ends. `act`
    // therefore runs inside the dialog's own event loop and must close the dialog itself, or Run
    // would not return.
    qorm::test::WhenModalShown([act](wxDialog* shown) {
      // Three spaces in the title are the sign that the library has been opened. Acting earlier
      // could find an empty list and make the row checks meaningless.
      qorm::test::PumpUntil([&] { return shown->GetTitle().Find("   ") != wxNOT_FOUND; });
      act(shown);
    });
    return dialog.DoModal();
  }

  // A missing control fails the test but returns only from this helper, so the caller's next lines
  // still run.
  static void Press(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    SendCommand(control, wxEVT_BUTTON);
  }

  // The event goes straight to the dialog's handler without opening a menu. The enabled state of a
  // menu item plays no part, so a disabled command can be sent to check that the handler refuses
  // it too.
  static void Menu(wxWindow* dialog, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    dialog->GetEventHandler()->ProcessEvent(event);
  }

  static CxListCtrl* List(wxWindow* dialog) { return Find<CxListCtrl>(dialog, kListId); }

  qorm::test::TempDir dir_;
  std::vector<qorm::cnc::Tool> tools_;
  std::wstring holder_id_, assembly_id_;
};

TEST_F(BrowserUiTest, PageFiveDisablesTheHolderButtonAndMenu) {
  CCorvelleDialog dialog;
  dialog.SetOption(0x20);
  dialog.SetLibraryPath(Library().c_str());
  dialog.SetPage(5);
  // The button and the menu item of a mode have to agree: on this page tool and assembly modes are
  // open and holder mode is closed in both places.
  EXPECT_EQ(Run(dialog,
                [](wxDialog* d) {
                  EXPECT_TRUE(d->FindWindow(kToolModeId)->IsEnabled());
                  EXPECT_FALSE(d->FindWindow(kHolderModeId)->IsEnabled());
                  EXPECT_TRUE(d->FindWindow(kAssemblyModeId)->IsEnabled());
                  wxMenu* library = Find<qorm::mfc::CxButton>(d, kLibraryMenuId)->GetMenu();
                  EXPECT_FALSE(library->IsEnabled(kHolderModeCommand));
                  EXPECT_TRUE(library->IsEnabled(kAssemblyModeCommand));
                  EXPECT_TRUE(library->IsChecked(kToolModeCommand));
                  // Neither the command nor the menu reaches holder mode.
                  Menu(d, kHolderModeCommand);
                  EXPECT_EQ(static_cast<CCorvelleDialog*>(d)->GetMode(), 0);
                  // Option 0x20 hides the turning group, not the turning tools.
                  EXPECT_EQ(List(d)->GetItemCount(), 4);
                  Press(d, wxID_CANCEL);
                }),
            wxID_CANCEL);
  // After Cancel the selected tool is an empty one, although the list had four rows to offer.
  EXPECT_EQ(dialog.GetSelectedTool().NAME, L"");
}

TEST_F(BrowserUiTest, OnlineImportOnlyWherePageAllowsToolMode) {
  // The import ends in tool mode: a holder picker (page 2) must not offer it.
  for (const auto& [page, enabled] : {std::pair{1, true}, {2, false}, {5, true}, {7, true}}) {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    dialog.SetPage(page);
    // Page 2 is run in holder mode, the mode it is meant for; the other pages keep the default
    // mode.
    if (page == 2) dialog.SetMode(1);
    EXPECT_EQ(Run(dialog,
                  [&](wxDialog* d) {
                    EXPECT_EQ(d->FindWindow(kOnlineId)->IsEnabled(), enabled) << page;
                    Press(d, wxID_CANCEL);
                  }),
              wxID_CANCEL);
  }
}

TEST_F(BrowserUiTest, EditOnlyChangeLibraryAndTopMostShapeTheControls) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  dialog.SetEditOnly(true);
  dialog.EnableChangeLibrary(false);
  // Edit only means there is nothing to pick: OK is hidden and the remaining button reads "Close"
  // instead of "Cancel". A locked library has to block both ways to open another one, the button
  // and the menu command.
  Run(dialog, [](wxDialog* d) {
    EXPECT_FALSE(d->FindWindow(wxID_OK)->IsShown());
    EXPECT_EQ(d->FindWindow(wxID_CANCEL)->GetLabel(), L"閉じる");
    EXPECT_FALSE(d->FindWindow(kOpenButtonId)->IsEnabled());
    EXPECT_FALSE(Find<qorm::mfc::CxButton>(d, kFileMenuId)->GetMenu()->IsEnabled(kOpenCommand));
    // Always on top starts on, and the check box and the menu item toggle it together.
    wxMenu* view = Find<qorm::mfc::CxButton>(d, kViewMenuId)->GetMenu();
    auto* check = Find<wxCheckBox>(d, kTopMostCheckId);
    EXPECT_TRUE(check->GetValue());
    EXPECT_TRUE(view->IsChecked(kTopMostCommand));
    SendCommand(check, wxEVT_CHECKBOX, 0);
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(view->IsChecked(kTopMostCommand));
    EXPECT_FALSE(static_cast<qorm::mfc::CxDialog*>(d)->IsTopMost());
    Press(d, wxID_CANCEL);
  });
  // Switching the option off must also reach the profile, which is read here once the dialog has
  // ended.
  EXPECT_EQ(Data(L"Corvelle.Dialog:61105:TopMost"), L"0");
}

TEST_F(BrowserUiTest, OkAfterSortingByDiameterReturnsTheShownRow) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  std::wstring shown;
  EXPECT_EQ(Run(dialog,
                [&shown](wxDialog* d) {
                  CxListCtrl* list = List(d);
                  // OK without a current item warns and stays open.
                  OtherDialogCloser closer;
                  // This call returns only after the warning is gone: the box runs its own loop
                  // inside the press, and the closer's timer ends it from there. The count can be
                  // checked straight away.
                  Press(d, wxID_OK);
                  EXPECT_EQ(closer.closed, 1);
                  EXPECT_TRUE(d->IsModal());
                  list->SelectItem(0);
                  wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
                  // Columns count from 0, so this is the third one. The name read below is in
                  // column 1.
                  click.m_col = 2;  // "工具径"
                  list->GetEventHandler()->ProcessEvent(click);
                  // The row now at the top, by its name column.
                  list->ClearSelection();
                  list->SelectItem(0);
                  // The name is taken while the dialog is still up, for comparison with the result
                  // after it has closed.
                  shown = list->GetItemText(0, 1);
                  Press(d, wxID_OK);
                }),
            wxID_OK);
  EXPECT_EQ(dialog.GetMode(), 0);
  // The diameters went in as 6, 3, 10 and 0.8. Sorted either way, the top row is "turning" (0.8)
  // or "a drill" (10) and cannot be "c mill", so this shows that the sort happened.
  EXPECT_NE(shown, L"c mill");
  // An OK that used the row number on the unsorted tools would return a different name here.
  EXPECT_EQ(dialog.GetSelectedTool().NAME, shown);
  EXPECT_EQ(dialog.GetSelectedHolder().ID.empty(), false);  // a default holder, not ours
  EXPECT_NE(dialog.GetSelectedHolder().ID, holder_id_);
}

// Ctrl+click on the first of two selected rows: the row left selected is the one the grid
// shows and the one OK returns.
TEST_F(BrowserUiTest, DeselectingFollowsTheRemainingRow) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  std::wstring left;
  bool grid_shows_left = false, grid_showed_first = false;
  // Any property whose displayed value equals the name counts as a match, so the check does not
  // depend on the property's own name or position.
  const auto grid_shows = [](wxWindow* d, const std::wstring& name) {
    auto* grid = Find<qorm::mfc::CxPropertyGridCtrl>(d, kGridId);
    for (auto it = grid->GetIterator(); !it.AtEnd(); ++it) {
      if ((*it)->GetValueAsString().ToStdWstring() == name) return true;
    }
    return false;
  };
  EXPECT_EQ(Run(dialog,
                [&](wxDialog* d) {
                  CxListCtrl* list = List(d);
                  list->SelectItem(0);
                  grid_showed_first = grid_shows(d, list->GetItemText(0, 1));
                  // Row 1 is added to the selection before row 0 is taken out, so two rows are
                  // selected in between and one is left. The mask limits both calls to the
                  // selected bit, so they do not ask for the focus to move along with the
                  // selection.
                  list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                  list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
                  left = list->GetItemText(1, 1);
                  grid_shows_left = grid_shows(d, left);
                  Press(d, wxID_OK);
                }),
            wxID_OK);
  EXPECT_TRUE(grid_showed_first);
  EXPECT_TRUE(grid_shows_left);
  EXPECT_EQ(dialog.GetSelectedTool().NAME, left);
}

// Once the browser runs, the about box finds its icon and the online search's dialogs show
// theirs.
TEST_F(BrowserUiTest, AboutBoxAndOnlineDialogsHaveTheirIcons) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  bool about = false, online = false;
  EXPECT_EQ(Run(dialog,
                [&](wxDialog* d) {
                  // The lookup is made inside the run because the icon is expected to be
                  // registered once the browser is up.
                  about = qorm::mfc::FindRegisteredIcon(qorm::mfc::kAboutIconId).IsOk();
                  // The dialog is only constructed, not shown, so its icon must already be set by
                  // then.
                  CBrevnikFindDialog find;
                  online = find.GetIcon().IsOk();
                  Press(d, wxID_CANCEL);
                }),
            wxID_CANCEL);
  EXPECT_TRUE(about);
  EXPECT_TRUE(online);
}

TEST_F(BrowserUiTest, DefaultItemAssemblyOpensAssemblyModeAndHolderChangesNothing) {
  {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    dialog.SetDefaultTool(assembly_id_);
    // No row is selected by the test. OK without a current item would warn and stay open, so
    // closing with wxID_OK shows that the default assembly was already selected.
    EXPECT_EQ(Run(dialog, [](wxDialog* d) { Press(d, wxID_OK); }), wxID_OK);
    EXPECT_EQ(dialog.GetMode(), 2);
    EXPECT_EQ(dialog.GetSelectedAssembly().ID, assembly_id_);
    EXPECT_EQ(dialog.GetSelectedAssembly().holders.size(), 1u);
  }
  {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    dialog.SetDefaultTool(holder_id_);
    // A holder's ID is no valid default for the tool list: nothing gets selected and the browser
    // stays in tool mode rather than switching to holders.
    EXPECT_EQ(Run(dialog,
                  [](wxDialog* d) {
                    EXPECT_EQ(List(d)->GetSelectedItemCount(), 0);
                    Press(d, wxID_CANCEL);
                  }),
              wxID_CANCEL);
    EXPECT_EQ(dialog.GetMode(), 0);
  }
}

TEST_F(BrowserUiTest, KeysEnterNeverClosesAndJumpsSelect) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  Run(dialog, [](wxDialog* d) {
    auto* tree = Find<qorm::mfc::CxTreeCtrl>(d, kTreeId);
    EXPECT_FALSE(qorm::test::SendEnter(tree));
    EXPECT_FALSE(qorm::test::SendEnter(d->FindWindow(wxID_OK)));
    // A fixed time: Enter must NOT close the browser, so there is nothing to wait for.
    PumpEvents(20);
    EXPECT_TRUE(d->IsModal());
    CxListCtrl* list = List(d);
    // wxWidgets passes a char hook event up through the parent windows, so the dialog can handle
    // the key although it is sent to a child. The event object names the control that had the key.
    const auto ctrl_key = [](wxWindow* w, int key) {
      wxKeyEvent event(wxEVT_CHAR_HOOK);
      event.m_keyCode = key;
      event.m_controlDown = true;
      event.SetEventObject(w);
      w->GetEventHandler()->ProcessEvent(event);
    };
    // The key goes to the tree but moves the selection in the list: End picks the last row and
    // Home the first, each replacing what was selected before.
    ctrl_key(tree, WXK_END);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->GetSelectedIndex(), list->GetItemCount() - 1);
    ctrl_key(tree, WXK_HOME);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    auto* keyword = Find<wxTextCtrl>(d, kKeywordId);
    keyword->SetFocus();
    // Even from the text field, Ctrl+A selects all rows of the list.
    ctrl_key(keyword, 'A');
    EXPECT_EQ(list->GetSelectedItemCount(), list->GetItemCount());
    // Enter in the keyword edit searches; an empty keyword does nothing.
    keyword->ChangeValue(L"ball");
    // ChangeValue sends no text event, so the search below can only be started by Enter.
    keyword->SetFocus();
    qorm::test::SendEnter(keyword);
    // Of the four tool names only "b ball" contains the keyword. The selected tree item reads
    // "search results" with the same count in brackets.
    EXPECT_EQ(list->GetItemCount(), 1);
    auto* tree_ctrl = Find<qorm::mfc::CxTreeCtrl>(d, kTreeId);
    EXPECT_EQ(tree_ctrl->GetItemText(tree_ctrl->GetSelection()), L"検索結果(1)");
    Press(d, wxID_CANCEL);
  });
}

TEST_F(BrowserUiTest, LayoutsAndGridWidthsComeBackInTheNextRun) {
  const int modes[] = {kToolModeId, kHolderModeId, kAssemblyModeId};
  {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    Run(dialog, [&modes](wxDialog* d) {
      // Each mode gets its own values: column widths 131, 132 and 133, splitter positions 101, 102
      // and 103. A layout restored into the wrong mode would show up as a wrong number.
      for (int m = 0; m < 3; ++m) {
        Press(d, modes[m]);
        List(d)->SetColumnWidth(1, 131 + m);
        Find<qorm::mfc::CxPropertyGridCtrl>(d, kGridId)->SetSplitterPosition(101 + m);
      }
      Press(d, kToolModeId);  // leaving assembly mode saves it
      Press(d, wxID_CANCEL);
    });
  }
  // The first dialog has been destroyed by now, so the widths found here can only come from what
  // it saved.
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  Run(dialog, [&modes](wxDialog* d) {
    for (int m = 0; m < 3; ++m) {
      Press(d, modes[m]);
      EXPECT_EQ(List(d)->GetColumnWidth(1), 131 + m) << m;
      EXPECT_EQ(Find<qorm::mfc::CxPropertyGridCtrl>(d, kGridId)->GetSplitterPosition(), 101 + m)
          << m;
    }
    Press(d, wxID_CANCEL);
  });
  // The setting is written even though this test never touched the check box.
  EXPECT_NE(Data(L"Corvelle.Dialog:61105:TopMost"), L"<missing>");
}

TEST_F(BrowserUiTest, ConstructedWithoutDoModalCreatesNoFile) {
  const std::filesystem::path folder = dir_ / "untouched";
  {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath((folder / "new.tdb").wstring().c_str());
  }
  // The dialog's destructor has run as well by this point. Neither the library nor its parent
  // folder may appear unless the dialog is actually run.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(BrowserUiTest, UnreadableOrUncreatableLibraries) {
  // A text file as library: empty lists, no message.
  const auto text = dir_.Write("notes.tdb", "this is no database\n");
  {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(text.wstring().c_str());
    // The closer would end and count any message box, so a count of 0 after the run shows that
    // none appeared.
    OtherDialogCloser closer;
    Run(dialog, [](wxDialog* d) {
      EXPECT_EQ(List(d)->GetItemCount(), 0);
      Press(d, wxID_CANCEL);
    });
    EXPECT_EQ(closer.closed, 0);
  }
  // A folder below a file cannot be made: one warning, then a library in memory.
  const auto blocker = dir_.Write("blocker", "x");
  CCorvelleDialog dialog;
  dialog.SetLibraryPath((blocker / "sub" / "lib.tdb").wstring().c_str());
  // It has to exist before the run, because the warning comes up while the library is being opened
  // and would otherwise wait for an answer.
  OtherDialogCloser closer;
  Run(dialog, [](wxDialog* d) {
    EXPECT_EQ(List(d)->GetItemCount(), 0);
    // Switching modes still has to work with the library held in memory.
    Press(d, kAssemblyModeId);
    EXPECT_EQ(static_cast<CCorvelleDialog*>(d)->GetMode(), 2);
    Press(d, wxID_CANCEL);
  });
  EXPECT_EQ(closer.closed, 1);
}

TEST_F(BrowserUiTest, ToolImagesComeInFourSizes) {
  wxImageList list;
  for (int size : {16, 24, 32, 40}) {
    // The same list is filled again for every size. A count that stays at 23 instead of growing to
    // 46 shows that loading replaces the earlier images and their size.
    LoadToolImage(&list, size);
    EXPECT_EQ(list.GetImageCount(), 23) << size;
    EXPECT_EQ(list.GetSize().x, size);
  }
  // For a size without pictures the list ends up empty; the 23 images of size 40 are not left
  // behind.
  LoadToolImage(&list, 20);
  EXPECT_EQ(list.GetImageCount(), 0);
  // Valid indexes run from 0 to 22, so this type gets the last picture.
  EXPECT_EQ(GetToolImageIndex(109), 22);
  EXPECT_EQ(GetToolImageIndex(2), 21);
  EXPECT_EQ(GetToolImageIndex(205), 11);
  EXPECT_EQ(GetToolImageIndex(300), 16);
  // A value without a text of its own gives "unknown" rather than an empty string.
  EXPECT_EQ(GetToolAttachDirText(7), L"不明");
}

TEST_F(BrowserUiTest, ScreenshotsOfEachMode) {
  CCorvelleDialog dialog;
  dialog.SetLibraryPath(Library().c_str());
  Run(dialog, [](wxDialog* d) {
    const std::pair<int, const char*> shots[] = {
        {kToolModeId, "corvelle_browser_tools.png"},
        {kHolderModeId, "corvelle_browser_holders.png"},
        {kAssemblyModeId, "corvelle_browser_assemblies.png"}};
    for (const auto& [id, file] : shots) {
      Press(d, id);
      // SetUp inserted something for every mode, so there is a row 0 each time and the shot shows
      // a selected item.
      List(d)->SelectItem(0);
      qorm::test::PumpUntilShown(d);
      EXPECT_TRUE(qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / file));
    }
    Press(d, wxID_CANCEL);
  });
}

// Every button of the browser's button row, every tree and list image and the dialog's icon
// show a picture in both skins; the pressed mode button's picture reads on its highlight.
TEST_F(BrowserUiTest, EveryButtonAndToolImageShowsAPictureInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    // The theme is set before the image lists and the dialog are made, so their pictures are
    // created for that skin.
    qorm::mfc::SetColorTheme(theme);
    const std::string skin = theme == qorm::mfc::kDarkThemeId ? "dark" : "light";
    SCOPED_TRACE(skin);
    for (int size : {16, 24, 32}) {
      wxImageList list;
      LoadToolImage(&list, size);
      qorm::test::ExpectEveryImageShows(list);
    }
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    Run(dialog, [&skin](wxDialog* d) {
      int buttons = 0;
      for (wxWindow* child : d->GetChildren()) {
        auto* button = dynamic_cast<wxBitmapButton*>(child);
        if (button == nullptr) continue;
        ++buttons;
        EXPECT_TRUE(qorm::test::ShowsSomething(button->GetBitmap())) << button->GetId();
      }
      // The exact count keeps the loop above from passing without having looked at a button.
      EXPECT_EQ(buttons, 9);
      auto* tree = Find<qorm::mfc::CxTreeCtrl>(d, kTreeId);
      ASSERT_NE(tree->GetImageList(), nullptr);
      qorm::test::ExpectEveryImageShows(*tree->GetImageList());
      ASSERT_NE(List(d)->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
      qorm::test::ExpectEveryImageShows(*List(d)->GetImageList(wxIMAGE_LIST_SMALL));
      EXPECT_TRUE(qorm::test::ShowsSomething(qorm::mfc::FindRegisteredIcon(qorm::mfc::kAboutIconId)));

      Press(d, kHolderModeId);
      auto* holder = Find<wxBitmapButton>(d, kHolderModeId);
      // The picture is examined only after the mode has really changed, with a wait of up to 5
      // seconds; read earlier, it could still be the unpressed one.
      ASSERT_TRUE(qorm::test::PumpUntil(
          [&] { return static_cast<CCorvelleDialog*>(d)->GetMode() == 1; }, 5000));
      const wxImage pressed = holder->GetBitmap().ConvertToImage();
      // One pixel is cut off on every side to keep the edge out of the measurement: a 24 by 24
      // picture is measured over 22 by 22.
      const qorm::test::AreaContrast contrast =
          qorm::test::MeasureContrast(pressed, wxRect(pressed.GetSize()).Deflate(1));
      EXPECT_GE(contrast.ratio, 4.5) << "the pressed mode's picture against its highlight";
      // Good contrast alone could also come from an unpressed button, so the background behind the
      // picture must differ from the dialog's as well.
      EXPECT_NE(contrast.background, d->GetBackgroundColour())
          << "the pressed button looks unlike the others";
      qorm::test::PumpUntilShown(d);
      EXPECT_TRUE(qorm::test::SaveScreenshot(
          d, qorm::test::ShotDir() / ("corvelle_browser_pictures_" + skin + ".png")));
      Press(d, wxID_CANCEL);
    });
  }
  // The theme outlives the dialogs, so it is set back to 0 for the tests that run afterwards.
  qorm::mfc::SetColorTheme(0);
}

}  // namespace
}  // namespace Corvelle
