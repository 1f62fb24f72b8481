// The tool editor and the browser's record actions on a virtual display, with the library
// and the profile in a temporary tree.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/corvelle.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "tests/corvelle_library/editor_ui_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace Corvelle {
namespace {

using qorm::test::PumpEvents;
using qorm::test::SendCommand;

// Drives the tool editor through the browser's own commands and checks both the browser's list and
// the library file. RunBrowser blocks in DoModal while a callback opens editors one after another.
// The hook for an editor, question or warning is set up before the event that raises it, since
// that event returns once the nested dialog is closed. SetUp stores two end mills, and StoredTools
// reads the file again after the browser has closed, so the last checks see what was saved.
constexpr int kEditorGrid = 61005 - 40000;
// Control ids are the resource numbers less 40000, here 61015 - 40000 = 21015.
constexpr int kTypeCombo = 61015 - 40000;
constexpr int kRegisterAsNewTool = 61006 - 40000;

using test::Press;
using test::WhenNestedShown;

// Types `text` into the editor's grid row of `field` as the user would (the change is notified).
void Type(wxDialog* editor, const wchar_t* field, const wchar_t* text) {
  test::Type(editor, kEditorGrid, field, text);
}

// SetUp closes its store before a test opens the browser on the same file, as the store is local
// to it.
class ToolEditorUiTest : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(Library()), 0);
    // The first element fixes the type as a pair of text and double, which lets the second be a
    // plain braced list. The sizes become 12, 24, 96 for "thick" and 4, 8, 32 for "thin". The
    // thick one is stored first, so sorting by diameter has to change the order.
    for (const auto& [name, dia] : {std::pair{L"thick", 12.0}, {L"thin", 4.0}}) {
      qorm::cnc::Tool tool(dia, dia * 2, dia * 8);
      tool.TYPE = 101;
      tool.NAME = name;
      ASSERT_EQ(store.InsertTool(tool), 0);
    }
  }

  std::wstring Library() const { return (dir_ / "library.tdb").wstring(); }

  // EXPECT is used because ASSERT does not compile in a function that returns a value; a failed
  // Open marks the test as failed and the list is returned as it is.
  std::vector<qorm::cnc::Tool> StoredTools() {
    qorm::cnc::Corvelle store;
    std::vector<qorm::cnc::Tool> tools;
    EXPECT_EQ(store.Open(Library()), 0);
    store.GetAllTools(tools);
    return tools;
  }

  // Runs the browser in edit-only mode; `act` runs once its list is filled.
  int RunBrowser(std::function<void(wxDialog*)> act) {
    CCorvelleDialog dialog;
    dialog.SetLibraryPath(Library().c_str());
    dialog.SetEditOnly(true);
    qorm::test::WhenModalShown([act](wxDialog* shown) {
      // Three spaces in a row in the title are the sign that the list is filled. Acting earlier
      // could find no rows to select.
      qorm::test::PumpUntil([&] { return shown->GetTitle().Find("   ") != wxNOT_FOUND; });
      act(shown);
    });
    return dialog.DoModal();
  }

  // Opens the editor from the browser with `command` and runs `act` on it.
  static void OpenEditor(wxDialog* browser, int command, std::function<void(wxDialog*)> act) {
    // Unlike a real click, the add button's id is also sent as a menu event here. The editor is
    // handed to `act` without waiting for its preview, so a test that takes a screenshot pumps
    // events first.
    new WhenNestedShown(browser, std::move(act));
    wxCommandEvent event(wxEVT_MENU, command);
    browser->GetEventHandler()->ProcessEvent(event);
  }

  qorm::test::TempDir dir_;
};

// Walks through the ways out of the editor: Cancel without an edit, Escape, Cancel answered with
// No and Cancel answered with Yes. None of them may add a record, so the store still holds the two
// seeded tools.
TEST_F(ToolEditorUiTest, CancelAsksOnlyAfterAGridEditAndNoKeepsTheEditor) {
  RunBrowser([](wxDialog* browser) {
    // A double click in edit-only mode edits the row; right after opening, Cancel closes at
    // once (a question would be the innermost dialog).
    new WhenNestedShown(browser, [](wxDialog* editor) {
      EXPECT_EQ(editor->GetTitle(), L"工具プロパティ");
      Press(editor, wxID_CANCEL);
      EXPECT_FALSE(editor->IsModal());
    });
    // An event built by hand selects nothing, so the row is selected first and its index is then
    // set in the event as well.
    dynamic_cast<qorm::mfc::CxListCtrl*>(browser->FindWindow(kListId))->SelectItem(0);
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, kListId);
    activate.m_itemIndex = 0;
    browser->GetEventHandler()->ProcessEvent(activate);
    // In edit-only mode a double click must not choose the tool and close the browser.
    EXPECT_TRUE(browser->IsModal());
    // Escape never closes it; after an edit Cancel asks, and No keeps the editor open.
    OpenEditor(browser, kAddCommand, [](wxDialog* editor) {
      qorm::test::SendKey(editor, WXK_ESCAPE);
      EXPECT_TRUE(editor->IsModal());
      Type(editor, L"NAME", L"typed");
      std::wstring asked;
      // Capturing by reference works because the Cancel press below returns after the question is
      // answered. If no question comes, `asked` stays empty and the title check fails.
      new WhenNestedShown(editor, [&asked](wxDialog* question) {
        asked = question->GetTitle().ToStdWstring();
        Press(question, wxID_NO);
      });
      Press(editor, wxID_CANCEL);
      EXPECT_EQ(asked, L"確認");
      EXPECT_TRUE(editor->IsModal());
      // The second Cancel raises a new question, so it gets a hook of its own, this time answering
      // Yes.
      new WhenNestedShown(editor, [](wxDialog* question) { Press(question, wxID_YES); });
      Press(editor, wxID_CANCEL);
      EXPECT_FALSE(editor->IsModal());
    });
    Press(browser, wxID_CANCEL);
  });
  EXPECT_EQ(StoredTools().size(), 2u);
}

// Follows the row count through four editor runs: adding takes it from 2 to 3, updating and the
// refused copy leave it at 3, and registering as new makes it 4.
TEST_F(ToolEditorUiTest, AddAndEditRoundTripThroughTheBrowserIntoTheStore) {
  std::wstring edited_id;
  RunBrowser([&edited_id](wxDialog* browser) {
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(browser->FindWindow(kListId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    // Add: a new square end mill.
    OpenEditor(browser, kAddToolId, [](wxDialog* editor) {
      EXPECT_EQ(editor->FindWindow(wxID_OK)->GetLabel(), L"登録");
      EXPECT_FALSE(editor->FindWindow(kRegisterAsNewTool)->IsShown());
      auto* combo = dynamic_cast<wxChoice*>(editor->FindWindow(kTypeCombo));
      ASSERT_NE(combo, nullptr);
      // Entries below a heading start with two spaces, which are part of the text to compare.
      EXPECT_EQ(combo->GetStringSelection(), L"  ボールエンドミル");
      // The milling heading picks the square end mill after it.
      combo->SetSelection(0);
      // SetSelection sends no event in wxWidgets, so the choice event is sent by hand. Its handler
      // moves the selection from the heading at 0 to a real tool type.
      SendCommand(combo, wxEVT_CHOICE, 0);
      EXPECT_EQ(combo->GetStringSelection(), L"  スクエアエンドミル");
      Type(editor, L"NAME", L"added");
      // A negative diameter is accepted and loses its sign: -6 is typed here and the next editor
      // shows 6.
      Type(editor, L"DIA", L"-6");
      qorm::test::PumpUntilShown(editor);
      qorm::test::SaveScreenshot(editor, qorm::test::ShotDir() / "tool_editor_milling.png");
      Press(editor, wxID_OK);
      EXPECT_FALSE(editor->IsModal());
    });
    ASSERT_EQ(list->GetItemCount(), 3);
    // The new row is selected: edit it.
    ASSERT_GE(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetItemText(list->GetSelectedIndex(), 1), L"added");
    OpenEditor(browser, kPropertiesCommand, [&edited_id](wxDialog* editor) {
      EXPECT_EQ(editor->GetTitle(), L"工具プロパティ");
      EXPECT_EQ(editor->FindWindow(wxID_OK)->GetLabel(), L"更新");
      EXPECT_TRUE(editor->FindWindow(kRegisterAsNewTool)->IsShown());
      auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(editor->FindWindow(kEditorGrid));
      // Kept to tell the updated record from its later copy, as both come from the same row.
      edited_id = grid->GetPropertyValueAsString(L"ID").ToStdWstring();
      EXPECT_EQ(grid->GetPropertyValueAsString(L"DIA"), L"6");
      Type(editor, L"NAME", L"renamed");
      Press(editor, wxID_OK);
    });
    EXPECT_EQ(list->GetItemCount(), 3);
    // Register-as-new refused by the check keeps the record's id: OK then updates it.
    OpenEditor(browser, kPropertiesCommand, [](wxDialog* editor) {
      // A diameter of 0 fails the check, so the warning hook has to be in place before the button
      // is pressed.
      Type(editor, L"DIA", L"0");
      new WhenNestedShown(editor, [](wxDialog* warning) { Press(warning, wxID_OK); });
      Press(editor, kRegisterAsNewTool);
      ASSERT_TRUE(editor->IsModal());
      // A valid diameter lets OK through. The count staying at 3 afterwards shows that the record
      // was updated and not copied.
      Type(editor, L"DIA", L"6");
      Press(editor, wxID_OK);
      EXPECT_FALSE(editor->IsModal());
    });
    EXPECT_EQ(list->GetItemCount(), 3);
    // A turning tool, then kept as a second record through "新規工具として登録".
    OpenEditor(browser, kPropertiesCommand, [](wxDialog* editor) {
      auto* combo = dynamic_cast<wxChoice*>(editor->FindWindow(kTypeCombo));
      combo->SetStringSelection(L"  旋削工具");
      // The type change is announced by hand here too. Its handler gives the grid the rows of the
      // new type, so SHAPE can be typed into after this event.
      SendCommand(combo, wxEVT_CHOICE, combo->GetSelection());
      auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(editor->FindWindow(kEditorGrid));
      EXPECT_NE(grid->GetPropertyByName(L"SHAPE"), nullptr);
      Type(editor, L"SHAPE", L"(3) 菱形");
      Type(editor, L"TIP", L"3");
      Type(editor, L"FLUTEANGLE", L"55");
      Type(editor, L"DIA", L"0.4");
      qorm::test::PumpUntilShown(editor);
      qorm::test::SaveScreenshot(editor, qorm::test::ShotDir() / "tool_editor_turning.png");
      Press(editor, kRegisterAsNewTool);
      EXPECT_FALSE(editor->IsModal());
    });
    EXPECT_EQ(list->GetItemCount(), 4);
    Press(browser, wxID_CANCEL);
  });
  const auto tools = StoredTools();
  ASSERT_EQ(tools.size(), 4u);
  // The store's order is left open, so records are told apart by id and type. The counters are
  // needed because the checks inside the loop would pass silently if no record matched.
  int renamed = 0, turning = 0;
  for (const qorm::cnc::Tool& tool : tools) {
    if (tool.ID == edited_id) {
      ++renamed;
      EXPECT_EQ(tool.NAME, L"renamed");
      // Still a milling tool: the switch to turning went into the new record and left this one as
      // it was.
      EXPECT_EQ(tool.TYPE, 101);
      EXPECT_DOUBLE_EQ(tool.DIA, 6);
    }
    if (tool.TYPE == 301) {
      ++turning;
      EXPECT_NE(tool.ID, edited_id);
      EXPECT_DOUBLE_EQ(tool.DIA, 0.4);
      EXPECT_EQ(tool.FLUTE, 303);
    }
  }
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(turning, 1);
}

// Sorts the list before deleting, so the row position differs from the order in which the tools
// were stored. The thin tool must go, not the one that used to be in its place.
TEST_F(ToolEditorUiTest, DeleteAsksOnceAndRemovesTheSelectedRows) {
  RunBrowser([](wxDialog* browser) {
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(browser->FindWindow(kListId));
    ASSERT_EQ(list->GetItemCount(), 2);
    // Sorted by "工具径", the thin tool is the first row.
    wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
    // Column 2 is the diameter. The event is built by hand, so the column has to be set in it.
    click.m_col = 2;
    list->GetEventHandler()->ProcessEvent(click);
    // The command deletes the selected rows, so a selection left over from before would take the
    // thick tool along.
    list->ClearSelection();
    list->SelectItem(list->GetItemText(0, 1) == L"thin" ? 0 : 1);
    int asked = 0;
    new WhenNestedShown(browser, [&asked](wxDialog* question) {
      ++asked;
      Press(question, wxID_YES);
    });
    wxCommandEvent del(wxEVT_MENU, kDeleteCommand);
    browser->GetEventHandler()->ProcessEvent(del);
    // ProcessEvent returns after the question is answered and the rows are removed, so the count
    // and the list can be checked at once.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 1), L"thick");
    Press(browser, wxID_CANCEL);
  });
  const auto tools = StoredTools();
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].NAME, L"thick");
}

// A tool whose type is not in the editor's list must pass through an OK without losing or changing
// its values.
TEST_F(ToolEditorUiTest, ToolWithoutATypeEntryOpensWithoutRowsAndIsSavedAsItCame) {
  qorm::cnc::Tool other;
  other.TYPE = 999;
  other.NAME = L"other";
  // The flute length is larger than the shoulder length, and both numbers must come back exactly
  // as 50 and 10.
  other.FLUTELENGTH = 50;
  other.SHOLDERLENGTH = 10;
  {
    // The inner block closes this store before the browser opens the file.
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(Library()), 0);
    ASSERT_EQ(store.InsertTool(other), 0);
  }
  RunBrowser([](wxDialog* browser) {
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(browser->FindWindow(kListId));
    for (int row = 0; row < list->GetItemCount(); ++row)
      if (list->GetItemText(row, 1) == L"other") list->SelectItem(row);
    OpenEditor(browser, kPropertiesCommand, [](wxDialog* editor) {
      auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(editor->FindWindow(kEditorGrid));
      // Type 999 gives the grid no rows and leaves the type list without a selection, yet OK must
      // still save and close.
      EXPECT_TRUE(grid->GetIterator(wxPG_ITERATE_ALL).AtEnd());
      EXPECT_EQ(dynamic_cast<wxChoice*>(editor->FindWindow(kTypeCombo))->GetSelection(), wxNOT_FOUND);
      Press(editor, wxID_OK);
      EXPECT_FALSE(editor->IsModal());
    });
    Press(browser, wxID_CANCEL);
  });
  // Counted so that the test fails if the record is gone; the checks in the loop alone would not
  // notice that.
  int found = 0;
  for (const qorm::cnc::Tool& tool : StoredTools()) {
    if (tool.ID != other.ID) continue;
    ++found;
    EXPECT_EQ(tool.NAME, L"other");
    EXPECT_EQ(tool.FLUTELENGTH, 50);
    EXPECT_EQ(tool.SHOLDERLENGTH, 10);
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace Corvelle
