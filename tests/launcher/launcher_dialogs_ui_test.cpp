// The collecting window and the setup dialog in this process: requests, the quiet time,
// Escape, the Timeout prompt, and screenshots of both.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <atomic>
#include <thread>

#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "TorvekRobotEditorLauncher/ui/launcher_dialog.h"
#include "TorvekRobotEditorLauncher/ui/select_filter_dialog.h"
#include "TorvekRobotEditorLauncher/ui/setup_dialog.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/os/mutex.h"
#include "libQorm/platform/profile.h"
#include "libQorm/os/window_prop.h"
#include "tests/launcher/launcher_commands_census.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace launcher {
namespace {

// Runs the launcher's dialogs for real in the test process and drives them from inside their own
// modal loops. ShowModal blocks, so each test first queues its actions, by CallAfter, a timer or a
// second thread, and checks the result code, the collected files and the settings afterwards. The
// dialogs are made with new and ended with Destroy, after which the test pumps events until
// wxWidgets has really deleted them. The census tests go through the table of controls and compare
// the windows with it in both directions.
class LauncherDialogsUiTest : public qorm::test::UiTest {
 protected:
  // Declared before env_, which takes its path: members are built in this order and destroyed in
  // reverse.
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

// The modal dialog titled `title` (a message box above another modal dialog), or null.
wxDialog* ModalTitled(const wxString& title) {
  // wxWidgets keeps its open top-level windows in this list; the cast skips frames, and IsModal
  // skips dialogs that are not in a modal loop.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal() && dialog->GetTitle() == title) return dialog;
  }
  return nullptr;
}

TEST_F(LauncherDialogsUiTest, CollectorTakesAbsolutePathsUntilTheQuietTime) {
  LauncherSettings settings;
  settings.Timeout = 1;
  // With the filter choice off, the quiet time ends the dialog directly with OK and no second
  // dialog waits for a user.
  settings.EnableFilterSelect = 0;
  qorm::test::TempDir work;
  const fs::path upper = work.Write("C.ls", "M29\r\n");
  const fs::path lower = work.Write("a.ls", "M29\r\n");
  // b.ls is never written to the folder and still appears in the result, so the check for
  // existence applies to paths that are sent and not to those given here.
  auto* dialog = new CTorvekRobotEditorLauncherDialog({work / "b.ls"}, settings);
  // -1 means that nothing was sent, which keeps a missing collector apart from the answers 0
  // (taken) and 1 (refused).
  std::atomic<int> results[4] = {-1, -1, -1, -1};
  // Sending waits for an answer, and the dialog answers from the loop that ShowModal runs on the
  // main thread, so the sender needs a thread of its own.
  std::thread sender([&] {
    auto target = qorm::os::FindWindowByProp(kCollectorProperty);
    if (!target) return;
    results[0] = target->Send(upper.native(), 10s);
    results[1] = target->Send("relative.ls", 10s);
    results[2] = target->Send(lower.native(), 10s);
    results[3] = target->Send((work / "missing.ls").native(), 10s);
  });
  bool ready_while_collecting = false;
  // Queued now and run by the modal loop below; the locals it captures by reference stay alive
  // because ShowModal does not return before the dialog ends.
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntil([&] { return qorm::os::Mutex().Exists(kReadyMutex); });
    qorm::test::PumpUntilShown(dialog);
    // Read again once the window is on screen: other processes may rely on the mutex for as long
    // as files are being collected.
    ready_while_collecting = qorm::os::Mutex().Exists(kReadyMutex);
    EXPECT_EQ(dialog->GetClientSize(), wxSize(500, 300));
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "launcher_collecting.png"));
  });
  // Nothing in the test presses a button, so OK can come only from the quiet time.
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // Joined before the results are read, and before the captured locals go out of scope.
  sender.join();
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 1) << "a relative path is refused";
  EXPECT_EQ(results[2], 0);
  EXPECT_EQ(results[3], 1) << "a file that does not exist is refused";
  EXPECT_TRUE(ready_while_collecting);
  // The order goes by character code and not by the alphabet: C (0x43) comes before a (0x61) and b
  // (0x62), although C.ls was sent first only by chance.
  EXPECT_EQ(dialog->GetCollectedFiles(), (std::vector<fs::path>{upper, lower, work / "b.ls"}))
      << "sorted, upper case first";
  EXPECT_FALSE(qorm::os::Mutex().Exists(kReadyMutex)) << "released when the run ends";
  EXPECT_EQ(qorm::os::FindWindowByProp(kCollectorProperty), nullptr)
      << "a late file must go to a new collector";
  dialog->Destroy();
  // Destroy merely queues a top-level window for deletion. Pumping until it has left the list
  // keeps the dialog from outliving the settings and folders of this test.
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

TEST_F(LauncherDialogsUiTest, EscapeEndsTheCollectionWithoutEditor) {
  LauncherSettings settings;
  // Long enough that the quiet time cannot end the dialog before the key arrives.
  settings.Timeout = 1000;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/a.ls"}, settings);
  // With neither a close box nor a system menu, Escape is the user's way out of this window.
  EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(dialog->HasFlag(wxSYSTEM_MENU));
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
    qorm::test::SendKey(dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  // Cancelling must withdraw the property too, or a later launcher would hand its file to a
  // collector that has ended.
  EXPECT_EQ(qorm::os::FindWindowByProp(kCollectorProperty), nullptr);
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

// The collecting window shows the launcher's mark as its icon at both sizes and on its
// background; screenshots of it and of the setup dialog in both skins.
TEST_F(LauncherDialogsUiTest, CollectingWindowAndSetupInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    // Set before the dialogs are made, so that they are built in the skin under test.
    qorm::mfc::SetColorTheme(theme);
    const std::string skin = theme == qorm::mfc::kDarkThemeId ? "dark" : "light";
    SCOPED_TRACE(skin);
    LauncherSettings settings;
    settings.Timeout = 1000;
    auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/プログラム.ls"}, settings);
    const wxIconBundle icons = dialog->GetIcons();
    for (int size : {16, 32}) {
      // Without a fallback the bundle does not scale or replace a missing size, so both sizes must
      // really be there.
      EXPECT_TRUE(qorm::test::ShowsSomething(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE)))
          << size;
    }
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(dialog);
      EXPECT_TRUE(qorm::test::SaveScreenshot(
          dialog, qorm::test::ShotDir() / ("launcher_collecting_" + skin + ".png")));
      // Sent after the screenshot, as it ends the modal loop and with it the window.
      qorm::test::SendKey(dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    dialog->Destroy();
    qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });

    auto* setup = new CTorvekRobotEditorLauncherSetupDialog(settings);
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(setup);
      EXPECT_TRUE(qorm::test::SaveScreenshot(
          setup, qorm::test::ShotDir() / ("launcher_setup_" + skin + ".png")));
      qorm::test::SendCommand(setup->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    EXPECT_EQ(setup->ShowModal(), wxID_CANCEL);
    setup->Destroy();
    qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(setup); });
  }
  // The theme belongs to the whole process and would otherwise stay dark for the tests that
  // follow.
  qorm::mfc::SetColorTheme(0);
}

TEST_F(LauncherDialogsUiTest, SetupRefusesATimeoutThatIsNoInteger) {
  LauncherSettings settings;
  settings.EnableFileNameSort = 0;
  auto* dialog = new CTorvekRobotEditorLauncherSetupDialog(settings);
  auto* timeout = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1013));
  auto* sort = dynamic_cast<wxCheckBox*>(dialog->FindWindow(1012));
  // Fatal, because both controls are used through these pointers below, partly inside the modal
  // loop.
  ASSERT_NE(timeout, nullptr);
  ASSERT_NE(sort, nullptr);
  EXPECT_FALSE(sort->IsEnabled());
  EXPECT_FALSE(sort->GetValue());
  EXPECT_FALSE(dialog->IsResizable());
  bool prompted = false;
  wxTheApp->CallAfter([&] {
    // The flag is waited for and not read at once, as it need not be set yet when the modal loop
    // starts.
    qorm::test::PumpUntil([&] { return dialog->HasFlag(wxSTAY_ON_TOP); });
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP)) << "top-most";
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "launcher_setup.png"));
    timeout->SetValue("2.5");
    // Queued before OK is sent: SendCommand does not return while the message box is open, so the
    // box has to be closed by a call that the box's own loop runs.
    wxTheApp->CallAfter([&] {
      if (wxDialog* box = ModalTitled(L"注意")) {
        prompted = true;
        // Escape closes just the message box; the setup dialog below it must survive.
        qorm::test::SendKey(box, WXK_ESCAPE);
      }
    });
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    EXPECT_TRUE(dialog->IsModal()) << "the dialog stays after the prompt";
    timeout->SetValue("-7");
    // SetValue changes the box without sending an event, so the 0 expected below shows that OK
    // reads the box's state.
    dynamic_cast<wxCheckBox*>(dialog->FindWindow(1010))->SetValue(false);
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // Without this the test would also pass if 2.5 were refused silently.
  EXPECT_TRUE(prompted);
  EXPECT_EQ(dialog->GetSettings().Timeout, -7) << "any integer is taken";
  EXPECT_EQ(dialog->GetSettings().EnableFilterSelect, 0);
  EXPECT_EQ(dialog->GetSettings().EnableFileNameSort, 0);
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

// The select-filter dialog over the collecting window: the preset files of the editor's
// folder, a profile in memory for the stored choice.
class SelectFilterUiTest : public LauncherDialogsUiTest {
 protected:
  void SetUp() override {
    LauncherDialogsUiTest::SetUp();
    // The dialogs reach the profile through this global pointer, so the choice is kept in memory
    // and no real settings are touched.
    qorm::platform::SetApplicationProfile(&profile_);
    config_.Write("Torvek/TorvekRobotEditor/Filter.lst", "[M30 \x82\xD6]\r\n");  // CP932
    config_.Write("Torvek/TorvekRobotEditor/Action.lst", "[Alpha]\r\n");
  }
  void TearDown() override {
    // The timer goes first, so that no tick can run an action during the teardown. The global
    // pointer is cleared while profile_ still exists.
    watch_.reset();
    qorm::platform::SetApplicationProfile(nullptr);
  }
  std::wstring Stored() {
    // The default text tells a value that was never written from one stored as empty.
    return profile_.GetString(qorm::mfc::kDialogDataSection, L"Dialog:133:Filter", L"<missing>");
  }

  // Runs `act` on the select-filter dialog once it is shown above the collecting window.
  void WhenSelectShown(std::function<void(CTorvekRobotEditorLauncherSelectFilterDialog*)> act) {
    watch_ = std::make_unique<wxTimer>();  // made once the application runs
    // The action is copied into the handler, since this method returns long before the first tick
    // finds the dialog.
    watch_->Bind(wxEVT_TIMER, [this, act](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* select = dynamic_cast<CTorvekRobotEditorLauncherSelectFilterDialog*>(window);
        // Being in the list is not enough: commands that end the dialog need it to be in its modal
        // loop.
        if (select != nullptr && select->IsModal()) {
          // Stopped before the action runs, because the action pumps events and a further tick
          // would start it a second time.
          watch_->Stop();
          act(select);
          // Leaves the list at once, as the action may have ended the dialog and changed the list
          // being walked.
          return;
        }
      }
    });
    watch_->Start(20);
  }

  // Must come before config_env_, which points the editor's data folder at this path while the
  // fixture is built.
  qorm::test::TempDir config_;
  qorm::test::ScopedEnv config_env_{"QORM_FOLDER_APPDATA", config_.path().c_str()};
  qorm::platform::MemoryProfile profile_;
  std::unique_ptr<wxTimer> watch_;
};

TEST_F(SelectFilterUiTest, ChoiceTickAndOpenGiveTypeStringAndSetting) {
  LauncherSettings settings;
  // No quiet time, so the select-filter dialog opens without a wait.
  settings.Timeout = 0;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/b.ls", "/w/A.ls"}, settings);
  // The collector takes only files that exist.
  qorm::test::TempDir work;
  const fs::path handed = work.Write("0.ls", "M29\r\n");
  // Declared outside the action, so that the thread can be joined after the modal loops have
  // ended.
  std::thread late;
  std::atomic<int> late_result{-1};
  WhenSelectShown([&](CTorvekRobotEditorLauncherSelectFilterDialog* select) {
    EXPECT_EQ(select->GetFileList()->GetItemCount(), 2);
    // The list shows the files already sorted: A.ls was given second and comes first, upper case
    // before lower.
    EXPECT_EQ(select->GetFileList()->GetItemText(0, 0), L"/w/A.ls");
    EXPECT_EQ(select->GetCombo()->GetCount(), 5u);
    EXPECT_EQ(select->GetCombo()->GetSelection(), 0) << "nothing stored: しない";
    // The size is given in dialog units and converted, so the check does not depend on the font of
    // the machine.
    EXPECT_EQ(select->GetClientSize(), select->ConvertDialogToPixels(wxSize(391, 216)));
    EXPECT_FALSE(select->HasFlag(wxSYSTEM_MENU));
    // A file handed over now is not shown; it goes after the sorted ones.
    late = std::thread([&] {
      // If no collector is found, late_result stays -1 and the check after the join fails.
      if (auto target = qorm::os::FindWindowByProp(kCollectorProperty)) {
        late_result = target->Send(handed.string(), 10s);
      }
    });
    // The collecting window answers from this loop: OK once the file was taken.
    qorm::test::PumpUntil([&] { return late_result.load() >= 0; });
    select->GetCombo()->SetSelection(4);  // "M30 へ", a filter preset
    dynamic_cast<wxCheckBox*>(select->FindWindow(kSelectFilterDontShowId))->SetValue(true);
    select->Refresh();
    qorm::test::PumpUntilShown(select);
    EXPECT_TRUE(qorm::test::SaveScreenshot(select, qorm::test::ShotDir() / "launcher_select_filter.png"));
    qorm::test::SendCommand(select->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  late.join();
  EXPECT_EQ(late_result, 0);
  EXPECT_EQ(dialog->GetCollectedFiles(), (std::vector<fs::path>{"/w/A.ls", "/w/b.ls", handed}));
  EXPECT_EQ(dialog->GetChoiceType(), kChoiceFilterPreset);
  EXPECT_EQ(dialog->GetChoiceText(), L"M30 へ");
  // The tick reaches the caller's own object: the dialog writes through to the settings it was
  // given.
  EXPECT_EQ(settings.EnableFilterSelect, 0);
  EXPECT_EQ(Stored(), L"M30 へ");
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

TEST_F(SelectFilterUiTest, StoredChoiceSelectedAndCancelStoresNothing) {
  // Written before the dialog exists, as the stored text decides which entry is selected when it
  // opens.
  profile_.WriteString(qorm::mfc::kDialogDataSection, L"Dialog:133:Filter", L"FANUC 英語→日本語変換");
  LauncherSettings settings;
  settings.Timeout = 0;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/a.ls"}, settings);
  WhenSelectShown([&](CTorvekRobotEditorLauncherSelectFilterDialog* select) {
    EXPECT_EQ(select->GetCombo()->GetStringSelection(), wxString(L"FANUC 英語→日本語変換"));
    // A different entry is chosen first, so that the unchanged stored text below proves that
    // Cancel drops the choice.
    select->GetCombo()->SetSelection(0);
    qorm::test::SendCommand(select->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_EQ(settings.EnableFilterSelect, 1);
  EXPECT_EQ(Stored(), L"FANUC 英語→日本語変換");
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}


// --- The census of the launcher's windows ---

using census::Effect;
using CensusRow = census::Row;

std::string Utf8(const wchar_t* text) { return wxString(text).utf8_string(); }

// Every control of `window` with an id of its own (labels have none), inside group boxes too.
void CollectControls(wxWindow* window, std::vector<wxWindow*>& controls) {
  for (wxWindow* child : window->GetChildren()) {
    // wxWidgets gives controls made without an id a negative one, so the sign separates named
    // controls from plain labels.
    if (child->GetId() >= 0 && !child->IsTopLevel()) controls.push_back(child);
    CollectControls(child, controls);
  }
}

// The controls of `dialog` against the rows of `which`: each row's control there with its
// caption and enabled as the row says, and no control the table lacks.
void ExpectControlsAsListed(wxDialog* dialog, census::Window which) {
  std::vector<wxWindow*> controls;
  CollectControls(dialog, controls);
  for (wxWindow* control : controls) {
    const auto& rows = census::LauncherControls();
    // The window is compared as well as the id, because ids repeat between the dialogs: 1009 is
    // the group box in both.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const CensusRow& row) {
      return row.window == which && !row.key && row.id == control->GetId();
    })) << "control " << control->GetId() << " " << control->GetLabel().utf8_string();
  }
  for (const CensusRow& row : census::LauncherControls()) {
    if (row.window != which || row.key) continue;
    wxWindow* control = dialog->FindWindow(row.id);
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << row.id;
      // Goes on to the next row, so that one run reports each missing control and not just the
      // first.
      continue;
    }
    // Lists, boxes without a label and the like have an empty caption in the table; for them the
    // label is left unchecked.
    if (*row.caption != 0) {
      EXPECT_EQ(control->GetLabel(), row.caption) << row.id;
    }
    EXPECT_EQ(control->IsEnabled(), row.enabled) << row.id;
  }
}

// Uses the control of `row` in `dialog` as a user does: a click with real X input at the
// control (the drop-down list's arrow, then the next entry with the keys), typing into the
// Timeout box, a key through the dialog's key handling. Returns once the use shows.
void Use(wxDialog* dialog, const CensusRow& row) {
  wxUIActionSimulator input;
  if (row.key) {
    qorm::test::SendKey(dialog, row.id);
    return;
  }
  wxWindow* control = dialog->FindWindow(row.id);
  ASSERT_NE(control, nullptr);
  // A real click lands on whatever is at that point of the screen, so the control must be visible
  // first. A fatal check leaves just this function; the caller still goes on to end the dialog.
  ASSERT_TRUE(qorm::test::PumpUntilShown(control));
  const wxRect box = control->GetClientRect();
  switch (row.effect) {
    case Effect::kFlipsFilterSelect:
    case Effect::kFlipsSingle:
    case Effect::kDontShowAgain: {
      auto* check = dynamic_cast<wxCheckBox*>(control);
      ASSERT_NE(check, nullptr);
      const bool was = check->GetValue();
      // Eight pixels from the left edge is where the tick box itself sits, at half the control's
      // height.
      qorm::test::ClickAt(control->ClientToScreen(wxPoint(8, box.height / 2)));
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return check->GetValue() != was; }, 5000));
      return;
    }
    case Effect::kTimeout: {
      auto* text = dynamic_cast<wxTextCtrl*>(control);
      ASSERT_NE(text, nullptr);
      qorm::test::ClickAt(qorm::test::ScreenCentre(control, box));
      text->SetFocus();  // without a window manager a click gives no keyboard focus
      ASSERT_TRUE(qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == text; }));
      text->SelectAll();
      // The old text is selected, so the typed digits replace it; 17 is the value the census
      // expects to find stored.
      input.Text("17");
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return text->GetValue() == "17"; }, 5000));
      return;
    }
    case Effect::kChoosesEntry: {
      auto* combo = dynamic_cast<wxComboBox*>(control);
      ASSERT_NE(combo, nullptr);
      const int was = combo->GetSelection();
      bool dropped = false;
      combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [&dropped](wxCommandEvent& event) {
        dropped = true;
        // Skip passes the event on, so that the control still handles its own drop-down.
        event.Skip();
      });
      qorm::test::ClickAt(control->ClientToScreen(wxPoint(box.width - 8, box.height / 2)));
      ASSERT_TRUE(qorm::test::PumpUntil([&] { return dropped; }, 5000));
      // Sent only after the list has opened: Down moves one entry on and Return accepts it, so
      // entry 0 becomes entry 1.
      input.Char(WXK_DOWN);
      input.Char(WXK_RETURN);
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return combo->GetSelection() == was + 1; }, 5000));
      return;
    }
    case Effect::kShowsFiles: {
      auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(control);
      ASSERT_NE(list, nullptr);
      wxRect item;
      ASSERT_TRUE(list->GetItemRect(0, item));
      qorm::test::ClickAt(list->ClientToScreen(wxPoint(item.x + 20, item.y + item.height / 2)));
      EXPECT_TRUE(qorm::test::PumpUntil(
          [&] { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 0; },
          5000));
      return;
    }
    case Effect::kEndsOk:
    case Effect::kEndsCancel:
      qorm::test::ClickAt(qorm::test::ScreenCentre(control, box));
      // Both buttons show their effect the same way, by ending the modal loop; which result they
      // gave is for the caller to check.
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return !dialog->IsModal(); }, 5000));
      return;
    case Effect::kLabel:
      return;
  }
}

// After the use, a dialog still open is ended with its OK, so that the use's result shows.
void EndWithOk(wxDialog* dialog) {
  // OK, Cancel and Escape have ended the dialog already, and a second command must not replace
  // their result.
  if (!dialog->IsModal()) return;
  qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
}

TEST_F(SelectFilterUiTest, CensusEveryControlOfTheLauncherWindowsIsListedEnabledAndDoesWhatItSays) {
  int clicked = 0;
  // The collecting window: no control, Escape ends it with Cancel.
  {
    LauncherSettings settings;
    // Keeps the quiet time out of the way, so the Cancel below can come only from Escape.
    settings.Timeout = 1000;
    auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/プログラム.ls"}, settings);
    wxTheApp->CallAfter([&] {
      ASSERT_TRUE(qorm::test::PumpUntilShown(dialog));
      ExpectControlsAsListed(dialog, census::Window::kCollecting);
      for (const CensusRow& row : census::LauncherControls()) {
        if (row.window == census::Window::kCollecting) Use(dialog, row);
      }
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    ++clicked;
    dialog->Destroy();
    qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
  }
  // The setup dialog: each control used in a run of its own.
  const LauncherSettings shown;  // the defaults: both boxes ticked, Timeout 2
  bool listed = false;
  for (const CensusRow& row : census::LauncherControls()) {
    if (row.window != census::Window::kSetup || row.effect == Effect::kLabel) continue;
    SCOPED_TRACE(Utf8(row.caption) + " " + std::to_string(row.id));
    auto* dialog = new CTorvekRobotEditorLauncherSetupDialog(shown);
    qorm::test::WhenModalShown([&](wxDialog* modal) {
      // Compared in the first run alone, before a use has changed anything; the later runs open
      // the same dialog.
      if (!listed) ExpectControlsAsListed(modal, census::Window::kSetup);
      listed = true;
      Use(modal, row);
      EndWithOk(modal);
    });
    const int result = dialog->ShowModal();
    // The expectation starts from the defaults and changes at most one field, so a control that
    // also altered another setting would fail. A flip means 0 here, as both boxes start ticked.
    LauncherSettings expected = shown;
    if (row.effect == Effect::kFlipsFilterSelect) expected.EnableFilterSelect = 0;
    if (row.effect == Effect::kFlipsSingle) expected.EnableSingleInstance = 0;
    if (row.effect == Effect::kTimeout) expected.Timeout = 17;
    EXPECT_EQ(result, row.effect == Effect::kEndsCancel ? wxID_CANCEL : wxID_OK);
    // After Cancel the dialog's settings are not looked at, since the caller takes them only with
    // OK.
    if (result == wxID_OK) {
      EXPECT_EQ(dialog->GetSettings().EnableFilterSelect, expected.EnableFilterSelect);
      EXPECT_EQ(dialog->GetSettings().EnableSingleInstance, expected.EnableSingleInstance);
      EXPECT_EQ(dialog->GetSettings().EnableFileNameSort, expected.EnableFileNameSort);
      EXPECT_EQ(dialog->GetSettings().Timeout, expected.Timeout);
    }
    ++clicked;
    dialog->Destroy();
    qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
  }
  // The select-filter dialog over a collection of two Japanese-named files.
  listed = false;
  for (const CensusRow& row : census::LauncherControls()) {
    if (row.window != census::Window::kSelectFilter || row.effect == Effect::kLabel) continue;
    SCOPED_TRACE(Utf8(row.caption) + " " + std::to_string(row.id));
    // Clears what the previous run stored. A left-over Alpha would open the dialog on entry 1, and
    // moving one entry on would then give a different choice.
    profile_.WriteString(qorm::mfc::kDialogDataSection, L"Dialog:133:Filter", L"");
    // Made anew in each pass, because ticking the box switches the filter choice off in this very
    // object.
    LauncherSettings settings;
    settings.Timeout = 0;
    auto* dialog = new CTorvekRobotEditorLauncherDialog(
        {"/w/溶接/搬送.ls", "/w/溶接/組立.ls"}, settings);
    WhenSelectShown([&](CTorvekRobotEditorLauncherSelectFilterDialog* select) {
      if (!listed) ExpectControlsAsListed(select, census::Window::kSelectFilter);
      listed = true;
      Use(select, row);
      EndWithOk(select);
    });
    const int result = dialog->ShowModal();
    EXPECT_EQ(result, row.effect == Effect::kEndsCancel ? wxID_CANCEL : wxID_OK);
    if (result == wxID_OK) {
      const bool chose = row.effect == Effect::kChoosesEntry;
      // One step down from the first entry lands on Alpha, which comes from the action list; the
      // other uses leave the first entry selected.
      EXPECT_EQ(dialog->GetChoiceType(), chose ? kChoiceActionList : kChoiceNone);
      // OK stores the text of the selected entry even when that is the one for no filter, so the
      // stored value is not empty afterwards.
      EXPECT_EQ(Stored(), chose ? L"Alpha" : L"しない");
      EXPECT_EQ(settings.EnableFilterSelect, row.effect == Effect::kDontShowAgain ? 0 : 1);
      EXPECT_EQ(dialog->GetCollectedFiles(),
                (std::vector<fs::path>{"/w/溶接/搬送.ls", "/w/溶接/組立.ls"}));
    } else {
      EXPECT_EQ(Stored(), L"") << "キャンセル stores nothing";
    }
    ++clicked;
    dialog->Destroy();
    qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
  }
  // The two numbers differ by the label rows, which are compared but not used: of 16 rows 3 are
  // labels, leaving 13 uses, 1 in the collecting window and 6 in each dialog.
  std::printf("launcher census: %zu rows, %d used\n", census::LauncherControls().size(), clicked);
}

}  // namespace
}  // namespace launcher
