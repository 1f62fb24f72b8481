// Every command of the shared library's dialogs reached the way a user reaches it: the text
// editor's toolbar buttons through the toolbar's click, its keys through the dialog's key
// handling, the settings list's right-click menu through the opened menu. In every state
// each control must be enabled exactly as the table says, and a click must have its effect.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/button.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "libQord/config_editor.h"
#include "libQord/diff_dialog.h"
#include "libQord/text_editor.h"
#include "libQord/text_editor_toolbar.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "tests/qord/dialogs_census.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/diff_producer.h"

namespace qord {
namespace {

using census::Effect;
using census::Place;
using census::Row;
using qorm::mfc::CxRichEditCtrl;
using qorm::test::MenuReader;
using qorm::test::ModalRecorder;

// ASCII only, so a byte offset is also a character offset: the first line takes 0 to 5, its line
// break 6, and the "P2" of the second line starts at 11. The whole text is 17 bytes long.
constexpr char kText[] = "LIN P1\nLIN P2\nEND";
// Differs from every part of kText, so a paste must change the text, and a copy has to replace
// this before its check can pass.
constexpr char kClipboardText[] = "PASTED";

// The states the text editor test visits, each in a dialog of its own. A row is clicked only when
// its state is listed here, so a new TextState needs an entry too.
const std::vector<std::pair<census::TextState, const char*>> kTextStates = {
    {census::kPlain, "plain"},   {census::kSelected, "selection"}, {census::kEdited, "edited"},
    {census::kUndone, "undone"}, {census::kReadOnly, "read-only"},
};
// Unlike the text states, these are visited one after another in a single dialog, so EnterSetting
// has to undo what the previous state left behind.
const std::vector<std::pair<census::SettingState, const char*>> kSettingStates = {
    {census::kSeparatorRow, "separator"},
    {census::kAtDefault, "at its default"},
    {census::kNotDefault, "not at its default"},
    {census::kChanged, "changed"},
};

// The cast gives null when the child is missing or is of another class.
CxRichEditCtrl* TextOf(wxWindow* dialog) {
  return dynamic_cast<CxRichEditCtrl*>(dialog->FindWindow(CTextEditor::kTextItem));
}
// Null when the dialog has no such toolbar; ReachText turns that into a test failure.
wxToolBar* ToolBarOf(wxWindow* dialog) {
  return dynamic_cast<wxToolBar*>(dialog->FindWindow(CTextEditor::kToolBarItem));
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no text. Close
// is called only after a successful Open.
std::string Clipboard() {
  std::string text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText().utf8_string();
    wxTheClipboard->Close();
  }
  return text;
}

// Holds two sets of helpers. For the text editor, EnterText sets a state, ReachText reads or
// clicks a control, and TakeText with TextShows judge the effect. For the settings editor,
// EnterSetting sets a state and OpenSettingsMenu reads or clicks through the menu.
class DialogsCensus : public test::SelectionUiTest {
 protected:
  // The clipboard outlives a single test, so the census text or a copied selection is cleared
  // before the base class tears down.
  void TearDown() override {
    wxTheClipboard->Clear();
    test::SelectionUiTest::TearDown();
  }

  // Runs the text editor over the census text (read-only for that state); `act` runs once
  // it is on screen.
  static void RunTextEditor(census::TextState state, const std::function<void(wxDialog*)>& act) {
    CTextEditor editor;
    editor.SetWindowTitle(L"ポイント変数の編集");
    editor.SetText({L"LIN P1", L"LIN P2", L"END"});
    // Set before the dialog opens. This is the one state EnterText does not create; it only
    // preserves it.
    editor.SetReadOnly(state == census::kReadOnly ? 1 : 0);
    // Registered before DoModal, which does not return until the dialog ends; everything done to
    // the dialog therefore runs from this callback.
    qorm::test::WhenModalShown([&](wxDialog* dialog) {
      ASSERT_TRUE(qorm::test::PumpUntilShown(dialog));
      act(dialog);
      // `act` may already have closed the dialog, and EndModal is valid only while it is modal.
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    editor.DoModal();
  }

  // Puts the text back into `state` and the census text on the clipboard.
  static void EnterText(wxDialog* dialog, census::TextState state) {
    CxRichEditCtrl* text = TextOf(dialog);
    // Remembered and put back at the end, because the reset below has to edit the text even in the
    // read-only state.
    const bool read_only = text->GetReadOnly();
    text->SetReadOnly(false);
    text->SetTextUtf8(kText);
    // Must follow the setting of the text. Otherwise that step could itself be undone, and the
    // plain state would not start with an empty undo history.
    text->EmptyUndoBuffer();
    text->SetSavePoint();
    text->SetEmptySelection(0);
    // The end is exclusive: 0 to 3 selects "LIN".
    if (state == census::kSelected) text->SetSelection(0, 3);
    // The undone state passes through the edited one: "X" is added after "END", making 18 bytes,
    // and the undo below brings the text back to 17 with one step left to redo.
    if (state == census::kEdited || state == census::kUndone) {
      text->DocumentEnd();
      // Nothing is selected at this point, so this inserts at the caret.
      text->ReplaceSelection("X");
    }
    if (state == census::kUndone) text->Undo();
    text->SetReadOnly(read_only);
    text->SetFocus();
    // Refilled on every call, since a cut or copy row clicked earlier has replaced the content.
    if (wxTheClipboard->Open()) {
      // The clipboard takes ownership of the data object, so it is not deleted here.
      wxTheClipboard->SetData(new wxTextDataObject(kClipboardText));
      wxTheClipboard->Close();
    }
  }

  // Whether the control of `row` is enabled now; with `click`, clicks it.
  static bool ReachText(wxDialog* dialog, const Row& row, bool click) {
    // A key has no enabled look to read, so it always counts as enabled. This agrees with the
    // table, where the key rows name all text states.
    if (row.place == Place::kKey) {
      if (click) {
        // The toolkit sends this event before ordinary key handling and passes it up through the
        // parent windows, so starting at the text control lets the dialog's handler see it too.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = row.id;
        key.SetControlDown((row.modifiers & wxMOD_CONTROL) != 0);
        key.SetShiftDown((row.modifiers & wxMOD_SHIFT) != 0);
        wxWindow* text = TextOf(dialog);
        key.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(key);
      }
      return true;
    }
    wxToolBar* bar = ToolBarOf(dialog);
    // A missing button is reported here by its id; the false return then also stops a caller that
    // wanted to click it.
    if (bar == nullptr || bar->FindById(row.id) == nullptr) {
      ADD_FAILURE() << "no toolbar button " << row.id;
      return false;
    }
    // Runs the update handlers at once. Without it the state read next could still be the one from
    // before EnterText.
    static_cast<wxWindow*>(bar)->UpdateWindowUI(wxUPDATE_UI_NONE);  // as when idle
    const bool enabled = bar->GetToolEnabled(row.id);
    // The tooltip is checked on every visit, whether or not the button is clicked.
    EXPECT_EQ(bar->GetToolShortHelp(row.id), wxString(row.caption));
    // A disabled button is not clicked; the false result then fails the caller's assertion.
    if (click && enabled) bar->OnLeftClick(row.id, false);  // the toolkit's click on the tool
    return enabled;
  }

  // What a click can alter, taken once before it and again at each poll after it. Start and end
  // are equal when nothing is selected.
  struct TextSnapshot {
    std::string text;
    long start = 0, end = 0;
    int fontSize = 0;
    std::string clipboard;
  };
  // Opens and closes the clipboard each time it is called, including on every poll.
  static TextSnapshot TakeText(wxDialog* dialog) {
    TextSnapshot s;
    CxRichEditCtrl* text = TextOf(dialog);
    s.text = text->GetText().utf8_string();
    text->GetSel(s.start, s.end);
    s.fontSize = text->GetFontPointSize();
    s.clipboard = Clipboard();
    return s;
  }
  // Decides from the two snapshots and the recorded dialogs whether the row's effect has happened.
  // It has no side effects, so it can be polled until it turns true.
  static bool TextShows(const Row& row, const TextSnapshot& before, const TextSnapshot& after,
                        const ModalRecorder& modals) {
    switch (row.effect) {
      case Effect::kDialog:
        // The recorder is created just before the click, so any title in it comes from that click.
        return !modals.titles.empty();
      case Effect::kTextChanged:
        return after.text != before.text;
      case Effect::kCopied:
        // With 0 to 3 selected, the clipboard must hold "LIN" and no longer "PASTED". Cutting the
        // text by selection offsets works because the text is ASCII.
        return after.text == before.text &&
               after.clipboard == before.text.substr(before.start, before.end - before.start);
      case Effect::kQuiet:
        return modals.titles.empty() && after.text == before.text && after.start == before.start;
      case Effect::kCaretAtStart:
        return after.start == 0 && after.end == 0;
      case Effect::kCaretAtEnd:
        // For the 17-byte text both ends must be 17; the plain state starts with both at 0.
        return after.start == static_cast<long>(after.text.size()) && after.end == after.start;
      case Effect::kFontSize:
        // Only a difference is asked for, so the buttons for smaller and larger text share this
        // effect.
        return after.fontSize != before.fontSize;
      default:
        // The effects of the other two dialogs do not apply here; a text row given one of them
        // fails by running into the time-out.
        return false;
    }
    return false;
  }

  // The settings editor with a separator, a setting at its default and one that is not.
  static void RunSettingsEditor(const std::function<void(wxDialog*)>& act) {
    // Gives three fixed rows that the other helpers address by index: 0 is the separator, 1 has
    // 120 as both value and default, and 2 has the value 5 and the default 10.
    CConfigEditor editor;
    editor.AddSeparator(L"【表示】");
    editor.AddProperty(L"WheelDeltaX", 120, 120, L"横方向の移動量");
    editor.AddProperty(L"グリッド間隔", 5, 10, L"グリッドの間隔");
    qorm::test::WhenModalShown([&](wxDialog* dialog) {
      auto* list = Settings(dialog);
      // The rows may arrive after the dialog is shown, and selecting by index needs all three.
      ASSERT_TRUE(qorm::test::PumpUntil([&] { return list->GetItemCount() == 3; }));
      act(dialog);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    editor.DoModal();
  }
  static qorm::mfc::CxListCtrl* Settings(wxWindow* dialog) {
    return dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
  }
  static void EnterSetting(wxDialog* dialog, census::SettingState state) {
    qorm::mfc::CxListCtrl* list = Settings(dialog);
    // kNotDefault and kChanged share row 2; only the value it holds tells them apart.
    const int row = state == census::kSeparatorRow ? 0 : state == census::kAtDefault ? 1 : 2;
    // Leaves exactly one row selected, which is the one the commands and the menu act on.
    list->ClearSelection();
    list->SelectItem(row);
    // Back to its initial value, then, for the changed state, to its default.
    wxCommandEvent restore(wxEVT_MENU, CConfigEditor::kRestoreCommand);
    // Sent straight to the dialog, so that setting up a state does not depend on the menu being
    // tested. It also undoes a change left in row 2 by an earlier click.
    dialog->GetEventHandler()->ProcessEvent(restore);
    if (state == census::kChanged) {
      // Takes row 2 from 5 to 10: restoring now has something to do, while resetting to the
      // default no longer has.
      wxCommandEvent init(wxEVT_MENU, CConfigEditor::kInitCommand);
      dialog->GetEventHandler()->ProcessEvent(init);
    }
  }
  // Opens the list's right-click menu on the selected row; the menu is read as it opens and
  // `choose` (if any) chosen in it. A menu that closed by itself before the choice reached it
  // is opened again, as a user would. False when no menu opened or none took the choice.
  bool OpenSettingsMenu(wxDialog* dialog, const std::wstring& choose) {
    qorm::mfc::CxListCtrl* list = Settings(dialog);
    // At most three tries; only a choice that missed the menu leads to another one.
    for (int attempt = 0; attempt < 3; ++attempt) {
      // Comes before the event, because the menu may open and run while ProcessEvent is still on
      // the stack.
      menus_.Expect(choose);
      wxRect rect;
      // The rectangle is in the list's client coordinates, while a context menu event carries
      // screen coordinates, hence the conversion. The point lies 10 pixels in and halfway down the
      // row: for a row 20 high, 10 below its top.
      list->GetItemRect(list->GetSelectedIndex(), rect);
      wxContextMenuEvent event(
          wxEVT_CONTEXT_MENU, list->GetId(),
          list->ClientToScreen(rect.GetPosition() + wxSize(10, rect.height / 2)));
      event.SetEventObject(list);
      list->GetEventHandler()->ProcessEvent(event);
      // All three are needed: the menu was seen, it has closed again, and the reader has settled.
      // Only then may its items be read or the menu be opened again.
      if (!qorm::test::PumpUntil(
              [&] { return menus_.seen && !menus_.Open() && menus_.Settled(); }, 5000)) {
        return false;
      }
      if (!menus_.ChoiceMissedTheMenu()) return true;
    }
    return false;
  }

  // Watches the dialog's menus between Watch and Unwatch. After each opening its items hold the
  // labels and their enabled states.
  MenuReader menus_;
};

// Compares table and toolbar in both directions: the first run finds buttons the table lacks, and
// ReachText reports rows without a button. Each state is then opened anew, all rows are checked
// for being enabled, and the rows belonging to that state are clicked.
TEST_F(DialogsCensus, EveryToolAndKeyOfTheTextEditorIsEnabledAsItsRuleSaysAndHasItsEffect) {
  const std::vector<Row>& rows = census::TextEditorCommands();
  // Every button of the toolbar is in the table.
  RunTextEditor(census::kPlain, [&](wxDialog* dialog) {
    wxToolBar* bar = ToolBarOf(dialog);
    ASSERT_NE(bar, nullptr);
    for (std::size_t i = 0; i < bar->GetToolsCount(); ++i) {
      const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
      // Separators take up positions but carry no command, so the table has no rows for them.
      if (tool->IsSeparator()) continue;
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return row.place == Place::kTool && row.id == tool->GetId();
      })) << "toolbar button " << tool->GetId();
    }
  });
  int clicked = 0;
  for (const auto& [state, name] : kTextStates) {
    RunTextEditor(state, [&](wxDialog* dialog) {
      EnterText(dialog, state);
      for (const Row& row : rows) {
        // Only reads, so one EnterText serves the whole loop.
        EXPECT_EQ(ReachText(dialog, row, false), (row.enabledIn & state) != 0)
            << wxString(row.caption).utf8_string() << " in state " << name;
      }
      // A separate loop, so that no click can disturb the enabled checks above.
      for (const Row& row : rows) {
        // Each row names a single state for its click. Cut, for example, is clicked only with a
        // selection, while its enabled state is checked in all five.
        if (row.clickIn != state) continue;
        SCOPED_TRACE(wxString(row.caption).utf8_string());
        // The previous row may have changed the text, the selection or the clipboard.
        EnterText(dialog, state);
        const TextSnapshot before = TakeText(dialog);
        // Must exist before the click, which may open a dialog at once. A new one for each row
        // keeps an earlier row's titles out.
        ModalRecorder modals;
        ASSERT_TRUE(ReachText(dialog, row, true));
        // An effect that shows nothing (a search before any search) waits the time-out out.
        EXPECT_TRUE(qorm::test::PumpUntil(
            [&] { return TextShows(row, before, TakeText(dialog), modals); },
            row.effect == Effect::kQuiet ? 300 : 5000))
            << "the click had not its effect";
        ++clicked;
      }
    });
  }
  // The counts are printed for the reader and not asserted.
  std::printf("text editor census: %zu rows, %d clicked\n", rows.size(), clicked);
}

// All states share one dialog. In each, the menu is first opened without a choice, to compare its
// items with the table, and then opened again for every row clicked in that state.
TEST_F(DialogsCensus, EveryItemOfTheSettingsMenuIsEnabledAsItsRuleSaysAndHasItsEffect) {
  const std::vector<Row>& rows = census::SettingsEditorCommands();
  int clicked = 0;
  RunSettingsEditor([&](wxDialog* dialog) {
    menus_.Watch(dialog);
    for (const auto& [state, name] : kSettingStates) {
      EnterSetting(dialog, state);
      // The empty choice means the menu is only read; what it showed stays in menus_.items for the
      // two loops below.
      ASSERT_TRUE(OpenSettingsMenu(dialog, L"")) << "no menu in state " << name;
      // Every item of the menu is in the table, and each row enabled as its rule says.
      for (const auto& [label, enabled] : menus_.items) {
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const Row& row) { return label == row.caption; }))
            << "menu item " << wxString(label).utf8_string();
      }
      // The other direction: every row must be in the menu in every state, even where it is
      // disabled.
      for (const Row& row : rows) {
        const auto it = menus_.items.find(row.caption);
        ASSERT_NE(it, menus_.items.end()) << wxString(row.caption).utf8_string();
        EXPECT_EQ(it->second, (row.enabledIn & state) != 0)
            << wxString(row.caption).utf8_string() << " in state " << name;
      }
      for (const Row& row : rows) {
        if (row.clickIn != state) continue;
        SCOPED_TRACE(wxString(row.caption).utf8_string());
        // Needed again before each click, because an earlier one may have changed the value.
        EnterSetting(dialog, state);
        ModalRecorder modals;
        ASSERT_TRUE(OpenSettingsMenu(dialog, row.caption));
        // The two values of row 2 as the list shows them.
        const wxString initial = L"5", fallback = L"10";
        EXPECT_TRUE(qorm::test::PumpUntil([&] {
          // Row 2, column 1 is the value that both restoring and resetting act on. Restoring
          // starts from 10 and must reach 5, resetting starts from 5 and must reach 10, so neither
          // condition holds before its click.
          const wxString value = Settings(dialog)->GetItemText(2, 1);
          return row.effect == Effect::kDialog    ? !modals.titles.empty()
                 : row.effect == Effect::kRestored ? value == initial
                                                   : value == fallback;
        })) << "the click had not its effect";
        ++clicked;
      }
    }
    // Paired with Watch and done while the dialog still exists.
    menus_.Unwatch(dialog);
  });
  std::printf("settings editor census: %zu rows, %d clicked\n", rows.size(), clicked);
}

// One dialog serves all rows: each starts from the same selected line, goes through its button or
// key, and must land on the first line of the expected block.
TEST_F(DialogsCensus, EveryButtonAndKeyOfTheDifferenceViewerJumpsAsItsRuleSays) {
  const std::vector<Row>& rows = census::DiffViewerCommands();
  // 80 lines; the right text changes lines 10, 30, 50 and 70: four blocks.
  std::vector<std::wstring> left;
  // Every line is different, so the comparison has only one way to pair the unchanged ones.
  for (int i = 0; i < 80; ++i) left.push_back(L"行 " + std::to_wstring(i));
  std::vector<std::wstring> right = left;
  for (int i : {10, 30, 50, 70}) right[static_cast<std::size_t>(i)] = L"変更";
  qorm::util::DiffDetail detail;
  qorm::test::MakeDiffDetail(left, right, detail);
  // The expected rows further down are these numbers, so the test stops here if the comparison
  // gives other blocks.
  ASSERT_EQ(detail.block_starts, (std::vector<int>{10, 30, 50, 70}));
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  // Passed by address; `detail` is declared before the viewer and so outlives it.
  viewer.SetDiffDetail(&detail);
  int clicked = 0;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CDiffDialog::kLeftListItem));
    // Row 40 can be selected only once the list is filled.
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return list->GetItemCount() == 80; }));
    // Every button of the dialog is in the table or ends it.
    for (wxWindow* child : dialog->GetChildren()) {
      if (dynamic_cast<wxButton*>(child) == nullptr || child->GetId() == wxID_OK ||
          child->GetId() == wxID_CANCEL)
        continue;
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return row.place == Place::kDiffButton && row.id == child->GetId() &&
               child->GetLabel() == row.caption;
      })) << "button " << child->GetId() << " " << child->GetLabel().utf8_string();
    }
    for (const Row& row : rows) {
      SCOPED_TRACE(wxString(row.caption).utf8_string());
      list->ClearSelection();
      // Row 40 lies between the blocks at 30 and 50. From here the four jumps end at 10, 30, 50
      // and 70, so a jump to the wrong block cannot pass for the right one.
      list->SelectItem(40, true);
      if (row.place == Place::kDiffButton) {
        wxWindow* button = dialog->FindWindow(row.id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsShown() && button->IsEnabled());
        // The label keeps its "&" mnemonic marker, which is why the captions in the table have it
        // as well.
        EXPECT_EQ(button->GetLabel(), wxString(row.caption));
        qorm::test::SendCommand(button, wxEVT_BUTTON);
      } else {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = row.id;
        // Shift is not set, since no row of this table uses it.
        key.SetControlDown((row.modifiers & wxMOD_CONTROL) != 0);
        key.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(key);
      }
      // The last branch stands for kLastBlock; a row with any other effect would be expected at 70
      // too.
      const int expected = row.effect == Effect::kFirstBlock  ? 10
                           : row.effect == Effect::kPrevBlock ? 30
                           : row.effect == Effect::kNextBlock ? 50
                                                              : 70;
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return list->GetSelectedIndex() == expected; }))
          << "selected " << list->GetSelectedIndex();
      ++clicked;
    }
    // The loop leaves the viewer open for the next row, so it is closed only here.
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
  std::printf("difference viewer census: %zu rows, %d clicked\n", rows.size(), clicked);
}

}  // namespace
}  // namespace qord

namespace qord {
namespace {

// The on-screen rectangle of the toolbar button at `position` (separators counted), from
// the toolkit's own item.
wxRect ToolScreenRect(wxToolBar* bar, int position) {
  // Has the layout of GTK's own allocation rectangle, four ints in this order, because GTK writes
  // straight into it.
  struct Allocation {
    int x, y, width, height;
  } at{};
  // The functions are looked up among the libraries already loaded, so no GTK headers are needed
  // here. If one is missing the result is an empty rectangle, which the caller checks for.
  const auto nth = reinterpret_cast<void* (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
  const auto window_of = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  const auto allocation =
      reinterpret_cast<void (*)(void*, Allocation*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  const auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  if (nth == nullptr || window_of == nullptr || allocation == nullptr || origin == nullptr) return {};
  // The toolbar widget itself, or the box the toolkit wraps around it.
  const auto is_a = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  const auto toolbar_type = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_type"));
  const auto child_of = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  if (is_a == nullptr || toolbar_type == nullptr || child_of == nullptr) return {};
  // Goes down through single-child containers until it meets the toolbar, or runs out of children
  // and gives up.
  void* toolbar = bar->GetHandle();
  while (toolbar != nullptr && is_a(toolbar, toolbar_type()) == 0) toolbar = child_of(toolbar);
  if (toolbar == nullptr) return {};
  void* item = nth(toolbar, position);
  if (item == nullptr) return {};
  int x = 0, y = 0;
  // The allocation is relative to the window the item draws on, so that window's screen origin is
  // added. With an origin of (100, 50) and an allocation at (30, 4), the button is at (130, 54).
  origin(window_of(item), &x, &y);
  allocation(item, &at);
  return {x + at.x, y + at.y, at.width, at.height};
}

// With real X input: 検索 on the toolbar, "P2" typed into the find dialog and 検索 clicked
// there; the match is selected. Then 先頭へ and 次を検索 on the toolbar find it again, and OK
// gives the lines back unchanged.
TEST_F(DialogsCensus, JourneyFindTextFromTheToolbar) {
  CTextEditor editor;
  editor.SetWindowTitle(L"ポイント変数の編集");
  editor.SetText({L"LIN P1", L"LIN P2", L"END"});
  // Kept apart from the callback below because a failed ASSERT returns only from the function it
  // is in: the callback still runs on and closes the dialog, and DoModal can return.
  auto journey = [&](wxDialog* dialog) {
    ASSERT_TRUE(qorm::test::PumpUntilShown(dialog));
    wxToolBar* bar = ToolBarOf(dialog);
    CxRichEditCtrl* text = TextOf(dialog);
    auto click_tool = [&](int id) {
      // Worked out anew for each click, so a toolbar that has moved is still hit. The click goes
      // to the middle of the button.
      const wxRect rect = ToolScreenRect(bar, bar->GetToolPos(id));
      ASSERT_FALSE(rect.IsEmpty()) << id;
      qorm::test::ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    };
    bool found = false;
    // Set up before the toolbar click that opens the find dialog, whose steps then run in this
    // callback.
    test::WhenNestedShown(dialog, [&found](wxDialog* find) {
      ASSERT_TRUE(qorm::test::PumpUntilShown(find));
      auto* field = dynamic_cast<wxTextCtrl*>(find->FindWindow(1027));
      ASSERT_NE(field, nullptr);
      // Without a window manager a click gives no keyboard focus: the field takes it.
      field->SetFocus();
      ASSERT_TRUE(qorm::test::PumpUntil([&] { return qorm::test::HasFocusWithin(field); }));
      wxUIActionSimulator keys;
      keys.Text("P2");
      // Simulated keys arrive through the event queue; clicking before both letters are in would
      // search for something else.
      ASSERT_TRUE(qorm::test::PumpUntil([&] { return field->GetValue() == "P2"; }));
      qorm::test::ClickAt(find->FindWindow(wxID_OK));
      found = qorm::test::PumpUntil([find] { return !find->IsModal(); });
    });
    click_tool(kEditFindCommand);
    // Waits for the find dialog to close as well as for the match, so the next click goes to the
    // editor.
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return found && text->GetSelectedText() == "P2"; }));
    long start = 0, end = 0;
    text->GetSel(start, end);
    // "LIN P1" and its line break take 7 characters and "LIN " another 4, so "P2" starts at 11.
    EXPECT_EQ(start, 11);

    // Drops the selection too. Without this the old match would still be selected, and the check
    // after the next click would prove nothing.
    click_tool(kEditTopCommand);
    ASSERT_TRUE(qorm::test::PumpUntil([&] {
      text->GetSel(start, end);
      return start == 0 && end == 0;
    }));
    // No dialog is handled this time: the search repeats the text entered before.
    click_tool(kEditFindNextCommand);
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return text->GetSelectedText() == "P2"; }));

    qorm::test::ClickAt(dialog->FindWindow(wxID_OK));
    ASSERT_TRUE(qorm::test::PumpUntil([dialog] { return !dialog->IsModal(); }));
  };
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    journey(dialog);
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);  // a step failed
  });
  // The result for OK. The lines are read back only after the dialog has closed.
  EXPECT_EQ(editor.DoModal(), 1);
  std::vector<std::wstring> lines;
  editor.GetText(lines);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"LIN P1", L"LIN P2", L"END"}));
}

}  // namespace
}  // namespace qord
