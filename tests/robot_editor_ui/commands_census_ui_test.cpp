// Every command of the editor's main window reached the way a user reaches it: the ribbon's
// buttons through the button bar's own mouse handling, menus through the opened menu and the
// keyboard, the quick-access buttons through their mouse handling. In every document state
// each control must be enabled exactly as the table says, and a click must have its effect.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/action_list_commands.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ribbon.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/fanuc_commands.h"
#include "TorvekRobotEditor/ui/filter_commands.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "TorvekRobotEditor/ui/replace_dialog.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/ribbon_quick_access.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/editor_commands_census.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/temp_dir.h"

namespace robot_editor {
namespace {

using census::Effect;
using census::Place;
using census::Row;

constexpr char kProgram[] = "LIN P1\r\nLIN P2\r\nEND\r\n";
constexpr char kClipboardText[] = "PASTED";

const std::vector<std::pair<census::State, const char*>> kStates = {
    {census::kNoDocument, "no document"}, {census::kEmpty, "empty document"},
    {census::kText, "text"},              {census::kSelected, "selection"},
    {census::kEdited, "edited"},          {census::kUndone, "undone"},
};

using qorm::test::ModalRecorder;

class CommandsCensus : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    qorm::test::ProfileUiTest::SetUp();
    Settings() = {};
    // The commands the application registers at its start.
    RegisterFilterCommands([] { return std::wstring(); }, [this]() -> wxWindow* { return frame_; });
    RegisterActionListCommands([] { return std::wstring(); });
    RegisterRobotToolCommands();
    manager_ = new CEditorDocManager;
    frame_ = new CMainFrame(manager_, 0);
    wxTheApp->SetTopWindow(frame_);
    frame_->Show();
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return frame_->IsShownOnScreen(); }));
    ribbon_ = frame_->GetRibbon();
    qorm::test::CollectButtonBars(ribbon_, bars_);
    ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CommandsCensus::Probe, this);
    ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CommandsCensus::Probe, this);
    for (wxRibbonButtonBar* bar : bars_) {
      bar->Bind(wxEVT_MENU_OPEN, &qorm::test::MenuReader::Opened, &menu_);
    }
    ribbon_->Bind(wxEVT_MENU_OPEN, &qorm::test::MenuReader::Opened, &menu_);
  }
  void TearDown() override {
    if (manager_) {
      for (wxDocument* doc : manager_->GetDocumentsVector()) doc->Modify(false);
      manager_->CloseDocuments(true);
    }
    if (frame_ && !wxPendingDelete.Member(frame_)) frame_->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    delete manager_;
    wxTheClipboard->Clear();
    qorm::test::ClearPrimarySelection();
    ProcessReplaceOptions() = {};  // the replace dialog's texts last as long as the process
    qorm::test::ProfileUiTest::TearDown();
  }

  wxRibbonButtonBar* BarOf(int id) {
    for (wxRibbonButtonBar* bar : bars_) {
      if (bar->GetItemById(id) != nullptr) return bar;
    }
    return nullptr;
  }

  // The ribbon's click events: counted, and kept from the frame while only the state is asked.
  void Probe(wxRibbonButtonBarEvent& event) {
    ++ribbon_clicks_;
    if (pass_clicks_) event.Skip();
  }

  CTorvekRobotEditorView* View() { return frame_->GetActiveEditorView(); }

  void Enter(census::State state) {
    menu_.read.clear();
    for (wxDocument* doc : manager_->GetDocumentsVector()) doc->Modify(false);
    manager_->CloseDocuments(true);
    // The closed documents' windows go when idle.
    ASSERT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(kClipboardText));
      wxTheClipboard->Close();
    }
    if (state == census::kNoDocument) return;
    if (state == census::kEmpty) {
      manager_->CreateNewDocument();
    } else {
      const auto file = dir_.Write("プログラム.ls", kProgram);
      manager_->OpenDocumentFile(wxString::FromUTF8(file.string()));
    }
    ASSERT_TRUE(qorm::test::PumpUntil([&] { return View() != nullptr; }));
    qorm::mfc::CxRichEditCtrl* edit = View()->GetRichEditCtrl();
    if (state == census::kSelected) edit->SetSel(0, 6);
    if (state == census::kEdited || state == census::kUndone) {
      edit->DocumentEnd();
      edit->ReplaceSelection("X");
    }
    if (state == census::kUndone) edit->Undo();
    edit->SetFocus();
  }

  struct Snapshot {
    std::size_t documents = 0;
    std::string text;
    long selStart = 0, selEnd = 0;
    bool modified = false;
    bool statusShown = false;
    bool lineNumbers = false;
    std::string clipboard;
  };
  Snapshot Take() {
    Snapshot s;
    s.documents = manager_->GetDocumentsVector().size();
    if (CTorvekRobotEditorView* view = View()) {
      s.text = view->GetRichEditCtrl()->GetText().utf8_string();
      view->GetRichEditCtrl()->GetSelection(&s.selStart, &s.selEnd);
      s.modified = view->GetDocument()->IsModified();
      s.lineNumbers = view->IsLineNumbersShown();
    }
    s.statusShown = frame_->GetStatusBar() && frame_->GetStatusBar()->IsShown();
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) s.clipboard = data.GetText().utf8_string();
      wxTheClipboard->Close();
    }
    return s;
  }

  // Whether the control of `row` is enabled now; with `click`, clicks it.
  bool Reach(const Row& row, bool click) {
    pass_clicks_ = click;
    ribbon_clicks_ = 0;
    menu_.Expect(click ? row.caption : L"");
    switch (row.place) {
      case Place::kRibbon: {
        wxRibbonButtonBar* bar = BarOf(row.id);
        if (bar == nullptr) {
          ADD_FAILURE() << "no ribbon button " << row.id;
          return false;
        }
        static_cast<wxWindow*>(bar)->UpdateWindowUI(wxUPDATE_UI_NONE);  // as when idle
        menu_.Expect(L"");  // a drop-down opened by the button alone closes again
        qorm::test::ClickRibbonButton(bar, row.id);
        if (!pass_clicks_ && menu_.seen) ADD_FAILURE() << "menu opened while only asked";
        return ribbon_clicks_ == 1;
      }
      case Place::kDropDown:
      case Place::kApplicationMenu:
      case Place::kContextMenu: {
        // Asked once per menu and state: the menu is read as it opens, then closed again.
        return menu_.ItemEnabled(MenuKey(row), row.caption, click, [&] { OpenMenuOf(row); });
      }
      case Place::kQuickAccess: {
        qorm::mfc::CxQuickAccessBar* quick = ribbon_->GetQuickAccessBar();
        const std::vector<int> shown = quick->shown();
        const auto at = std::find(shown.begin(), shown.end(), row.id);
        if (at == shown.end()) {
          ADD_FAILURE() << "no quick-access button " << row.id;
          return false;
        }
        const bool enabled = quick->isEnabled(row.id);
        if (click) qorm::test::ClickQuickAccess(quick, row.id);
        return enabled;
      }
      case Place::kHelpButton:
        if (click) {
          wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, ribbon_->GetId());
          help.SetEventObject(ribbon_);
          ribbon_->GetEventHandler()->ProcessEvent(help);
        }
        return true;
    }
    return false;
  }

  static int MenuKey(const Row& row) {
    if (row.place == Place::kApplicationMenu) return -1;
    if (row.place == Place::kContextMenu) return -2;
    return MenuOwner(row.id);
  }
  static int MenuOwner(int id) {
    for (const RibbonEntry& entry : GetEditorRibbon().windowMenu.items) {
      if (entry.id == id) return ID_VIEW_WINDOWMENU;
    }
    return ID_TOOL_ROBOTUTILITY;
  }

  void OpenMenuOf(const Row& row) {
    if (row.place == Place::kApplicationMenu) {
      qorm::test::OpenApplicationMenu(*ribbon_);
      return;
    }
    if (row.place == Place::kContextMenu) {
      if (View() == nullptr) return;
      wxWindow* edit = View()->GetRichEditCtrl();
      edit->Bind(wxEVT_MENU_OPEN, &qorm::test::MenuReader::Opened, &menu_);
      wxContextMenuEvent event(wxEVT_CONTEXT_MENU, edit->GetId(), edit->ClientToScreen(wxPoint(20, 10)));
      event.SetEventObject(edit);
      edit->GetEventHandler()->ProcessEvent(event);
      return;
    }
    const int owner = MenuOwner(row.id);
    const bool pass = pass_clicks_;
    pass_clicks_ = true;  // the drop-down event reaches the frame, which opens the menu
    qorm::test::ClickRibbonButton(BarOf(owner), owner);
    pass_clicks_ = pass;
  }

  // Whether a click on `row` did what its effect says, from `before` to now.
  void ExpectEffect(const Row& row, census::State state, const Snapshot& before,
                    const ModalRecorder& modals) {
    const Snapshot after = Take();
    const std::string what = wxString(row.caption).utf8_string();
    switch (row.effect) {
      case Effect::kDialog:
        EXPECT_FALSE(modals.titles.empty()) << what;
        break;
      case Effect::kDropDown:
        EXPECT_TRUE(menu_.seen) << what;
        break;
      case Effect::kNewDocument:
        EXPECT_EQ(after.documents, before.documents + 1) << what;
        break;
      case Effect::kCloseDocument:
        EXPECT_EQ(after.documents + 1, before.documents) << what;
        break;
      case Effect::kSaved:
        if (state == census::kEmpty) {
          EXPECT_FALSE(modals.titles.empty()) << what << ": no save-as dialog";
        } else {
          EXPECT_FALSE(after.modified) << what;
          EXPECT_EQ(qorm::test::ReadBytes(dir_ / "プログラム.ls"),
                    std::string(kProgram) + (state == census::kEdited ? "X" : ""))
              << what;
        }
        break;
      case Effect::kTextChanged:
        EXPECT_NE(after.text, before.text) << what;
        break;
      case Effect::kSelectAll:
        EXPECT_EQ(after.selStart, 0) << what;
        EXPECT_EQ(after.selEnd, static_cast<long>(after.text.size())) << what;
        break;
      case Effect::kCopied:
        EXPECT_EQ(after.clipboard, before.text.substr(before.selStart, before.selEnd - before.selStart))
            << what;
        break;
      case Effect::kStatusBar:
        EXPECT_NE(after.statusShown, before.statusShown) << what;
        break;
      case Effect::kLineNumbers:
        EXPECT_NE(after.lineNumbers, before.lineNumbers) << what;
        break;
      case Effect::kExit:
        // Clicked with a modified document: the question shows and Cancel keeps the window.
        EXPECT_FALSE(modals.titles.empty()) << what;
        EXPECT_FALSE(wxPendingDelete.Member(frame_)) << what;
        break;
      case Effect::kStartsViewer:
        // The viewer is a program of its own; the window itself shows nothing new.
        EXPECT_EQ(after.documents, before.documents) << what;
        break;
      case Effect::kFindsNext:
        // Clicked before any search: it stays quiet.
        EXPECT_TRUE(modals.titles.empty()) << what;
        EXPECT_EQ(after.text, before.text) << what;
        break;
    }
  }

  CEditorDocManager* manager_ = nullptr;
  CMainFrame* frame_ = nullptr;
  qorm::mfc::CxRibbonBar* ribbon_ = nullptr;
  std::vector<wxRibbonButtonBar*> bars_;
  bool pass_clicks_ = false;
  int ribbon_clicks_ = 0;
  qorm::test::MenuReader menu_;
  qorm::test::TempDir dir_;
};

// The state a row is clicked in: the first of these in which it is enabled. Exit is clicked
// with a modified document, so that it asks and stays.
census::State ClickState(const Row& row) {
  if (row.effect == Effect::kExit) return census::kEdited;
  for (census::State state : {census::kSelected, census::kEdited, census::kText, census::kUndone,
                              census::kEmpty, census::kNoDocument}) {
    if ((row.enabledIn & state) != 0) return state;
  }
  return census::kNoDocument;
}

TEST_F(CommandsCensus, EveryControlOfTheMainWindowIsInTheTable) {
  const std::vector<Row>& rows = census::EditorCommands();
  auto listed = [&](Place place, int id) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row& row) { return row.place == place && row.id == id; });
  };
  for (wxRibbonButtonBar* bar : bars_) {
    for (std::size_t i = 0; i < bar->GetButtonCount(); ++i) {
      const int id = bar->GetItemId(bar->GetItem(i));
      EXPECT_TRUE(listed(Place::kRibbon, id)) << "ribbon button " << id;
    }
  }
  for (int id : ribbon_->GetQuickAccessBar()->shown()) {
    EXPECT_TRUE(listed(Place::kQuickAccess, id)) << "quick-access button " << id;
  }
  const EditorRibbon& model = GetEditorRibbon();
  for (const RibbonEntry& entry : model.applicationMenu) {
    if (entry.kind == RibbonEntry::Kind::kCommand) {
      EXPECT_TRUE(listed(Place::kApplicationMenu, entry.id)) << "application menu " << entry.id;
    }
  }
  std::vector<const RibbonEntry*> menus = {&model.windowMenu};
  for (const RibbonPanelEntry& panel : model.panels) {
    for (const RibbonEntry& entry : panel.items) {
      if (entry.kind == RibbonEntry::Kind::kMenu) menus.push_back(&entry);
    }
  }
  for (const RibbonEntry* menu : menus) {
    for (const RibbonEntry& entry : menu->items) {
      if (entry.kind == RibbonEntry::Kind::kCommand) {
        EXPECT_TRUE(listed(Place::kDropDown, entry.id)) << "drop-down item " << entry.id;
      }
    }
  }
  // The right-click menu of the text, as it opens.
  Enter(census::kSelected);
  const auto contextRow = std::find_if(rows.begin(), rows.end(),
                                       [](const Row& row) { return row.place == Place::kContextMenu; });
  ASSERT_NE(contextRow, rows.end());
  Reach(*contextRow, false);
  EXPECT_FALSE(menu_.items.empty());
  for (const auto& [label, enabled] : menu_.items) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const Row& row) {
                              return row.place == Place::kContextMenu && label == row.caption;
                            }))
        << "context menu item " << wxString(label).utf8_string();
  }
}

TEST_F(CommandsCensus, EveryControlIsEnabledAsItsRuleSaysAndAClickHasItsEffect) {
  const std::vector<Row>& rows = census::EditorCommands();
  for (const auto& [state, name] : kStates) {
    Enter(state);
    for (const Row& row : rows) {
      if (row.place == Place::kContextMenu && state == census::kNoDocument) continue;
      const bool expected = (row.enabledIn & state) != 0;
      EXPECT_EQ(Reach(row, false), expected)
          << wxString(row.caption).utf8_string() << " (" << row.id << ") in state " << name;
      // A menu opened only to read it closes again.
      qorm::test::PumpUntil([] { return false; }, 0);
    }
  }
  int clicked = 0;
  for (const Row& row : rows) {
    if (row.enabledIn == 0) continue;
    const census::State state = ClickState(row);
    Enter(state);
    SCOPED_TRACE(wxString(row.caption).utf8_string());
    const Snapshot before = Take();
    ModalRecorder modals;
    Reach(row, true);
    // The effect shows within the time-out; an effect that shows nothing waits it out.
    qorm::test::PumpUntil(
        [&] {
          const Snapshot now = Take();
          return !modals.titles.empty() || now.documents != before.documents ||
                 now.text != before.text || now.statusShown != before.statusShown ||
                 now.lineNumbers != before.lineNumbers || now.selStart != before.selStart ||
                 now.selEnd != before.selEnd || now.clipboard != before.clipboard ||
                 now.modified != before.modified;
        },
        row.effect == Effect::kStartsViewer || row.effect == Effect::kDropDown ||
                row.effect == Effect::kFindsNext ||
                (row.effect == Effect::kSaved && state != census::kEmpty)
            ? 300
            : 5000);
    ExpectEffect(row, state, before, modals);
    ++clicked;
  }
  std::printf("editor census: %zu rows, %d clicked\n", rows.size(), clicked);
}

}  // namespace
}  // namespace robot_editor

namespace robot_editor {
namespace {

using qorm::test::ClickAt;
using qorm::test::ScreenCentre;

// With real X input: a CP932 program opened from the application menu's recent list, every
// "P1" replaced through the ribbon's replace dialog, then saved from the ribbon in CP932.
TEST_F(CommandsCensus, JourneyOpenRecentReplaceAllAndSaveACp932Program) {
  const auto file = dir_.Write("ロボット/溶接プログラム.ls", "\x82\xA0 LIN P1\r\nLIN P1\r\n");
  manager_->AddFileToHistory(wxString::FromUTF8(file.string()));

  // The look the program starts with, and its application button.
  qorm::mfc::SetColorTheme(qorm::mfc::ThemeIdFromVisualStyle(Settings().system.VisualStyle));
  ribbon_->ApplyVisualStyle(wxBitmap());
  frame_->Layout();
  // The application button, then the last entry of its menu: the recent file. The click
  // waits until the button stands on the screen where the new layout put it.
  wxWindow* appButton = ribbon_->FindWindow(qorm::mfc::CxRibbonBar::kApplicationButtonId);
  ASSERT_NE(appButton, nullptr);
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    return appButton->IsShownOnScreen() &&
           appButton->GetScreenPosition() ==
               appButton->GetParent()->ClientToScreen(appButton->GetPosition());
  }));
  ribbon_->Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
    event.Skip();
    wxTheApp->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_UP);
      keys.Char(WXK_RETURN);
    });
  });
  menu_.seen = true;  // the census' own reading of menus stays out of this journey
  pass_clicks_ = true;  // the ribbon's clicks reach the frame
  ClickAt(ScreenCentre(appButton, appButton->GetClientRect()));
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    return View() != nullptr && View()->GetDocument()->GetFilename().EndsWith(L"溶接プログラム.ls");
  }));
  EXPECT_EQ(View()->GetRichEditCtrl()->GetText(), wxString(L"あ LIN P1\nLIN P1\n"));

  // 置換 on the ribbon: the find and replacement texts typed, すべて置換 clicked.
  wxRibbonButtonBar* bar = BarOf(ID_EDIT_REPLACE);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsShownOnScreen());
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return frame_->IsCommandEnabled(ID_EDIT_REPLACE); }));
  // The dialogs run modal inside the click: each is answered once it shows. The replace
  // dialog gets both texts typed and すべて置換 clicked; the count's message gets Enter; the
  // replace dialog shown again gets Escape.
  bool answered = false;
  bool* done = &answered;  // by value: each answer outlives the one that scheduled it
  test::WhenNextModal(
      [done](wxDialog* dialog) {
        // The pumping below ends the timer that runs this answer, and its copy of `done`
        // with it: only what stands on the stack is used after it.
        bool* const finished = done;
        wxUIActionSimulator keys;
        for (const auto& [id, text] :
             {std::pair{IDC_FIND_TEXT, "P1"}, std::pair{IDC_REPLACE_TEXT, "P9"}}) {
          wxWindow* field = dialog->FindWindow(id);
          ASSERT_NE(field, nullptr);
          // Without a window manager a click gives no keyboard focus: the field takes it.
          field->SetFocus();
          ASSERT_TRUE(qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == field; }));
          keys.Text(text);
          ASSERT_TRUE(qorm::test::PumpUntil(
              [&] { return static_cast<wxTextCtrl*>(field)->GetValue() == text; }));
        }
        wxWindow* all = dialog->FindWindow(IDC_REPLACE_ALL);
        ASSERT_NE(all, nullptr);
        test::WhenNextModal(
            [finished](wxDialog* message) {
              bool* const last = finished;  // the key's handling ends this answer's timer
              test::WhenNextModal(
                  [last](wxDialog*) {
                    bool* const flag = last;
                    *flag = true;
                    wxUIActionSimulator escape;
                    escape.Char(WXK_ESCAPE);
                  },
                  message);
              wxUIActionSimulator enter;
              enter.Char(WXK_RETURN);
            },
            dialog);
        ClickAt(ScreenCentre(all, all->GetClientRect()));
      },
      nullptr);
  ClickAt(ScreenCentre(bar, bar->GetItemRect(ID_EDIT_REPLACE)));
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    return answered && qorm::test::ShownModalDialog() == nullptr;
  }));
  EXPECT_EQ(View()->GetRichEditCtrl()->GetText(), wxString(L"あ LIN P9\nLIN P9\n"));

  // 保存 on the ribbon writes CP932 again.
  ClickAt(ScreenCentre(BarOf(ID_FILE_SAVE), BarOf(ID_FILE_SAVE)->GetItemRect(ID_FILE_SAVE)));
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return !View()->GetDocument()->IsModified(); }));
  EXPECT_EQ(qorm::test::ReadBytes(file), "\x82\xA0 LIN P9\r\nLIN P9\r\n");
}

}  // namespace
}  // namespace robot_editor
