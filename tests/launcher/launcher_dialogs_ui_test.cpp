// The collecting window and the setup dialog in this process: requests, the quiet time,
// Escape, the Timeout prompt, and screenshots of both.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <atomic>
#include <thread>

#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "TorvekRobotEditorLauncher/ui/launcher_dialog.h"
#include "TorvekRobotEditorLauncher/ui/select_filter_dialog.h"
#include "TorvekRobotEditorLauncher/ui/setup_dialog.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/mfc/list_ctrl.h"
#include "libQorm/mfc/skinned_controls.h"
#include "libQorm/mfc/theme.h"
#include "libQorm/os/mutex.h"
#include "libQorm/platform/profile.h"
#include "libQorm/os/window_prop.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace launcher {
namespace {

class LauncherDialogsUiTest : public qorm::test::UiTest {
 protected:
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

// The modal dialog titled `title` (a message box above another modal dialog), or null.
wxDialog* ModalTitled(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal() && dialog->GetTitle() == title) return dialog;
  }
  return nullptr;
}

TEST_F(LauncherDialogsUiTest, CollectorTakesAbsolutePathsUntilTheQuietTime) {
  LauncherSettings settings;
  settings.Timeout = 1;
  settings.EnableFilterSelect = 0;
  qorm::test::TempDir work;
  const fs::path upper = work.Write("C.ls", "M29\r\n");
  const fs::path lower = work.Write("a.ls", "M29\r\n");
  auto* dialog = new CTorvekRobotEditorLauncherDialog({work / "b.ls"}, settings);
  std::atomic<int> results[4] = {-1, -1, -1, -1};
  std::thread sender([&] {
    auto target = qorm::os::FindWindowByProp(kCollectorProperty);
    if (!target) return;
    results[0] = target->Send(upper.native(), 10s);
    results[1] = target->Send("relative.ls", 10s);
    results[2] = target->Send(lower.native(), 10s);
    results[3] = target->Send((work / "missing.ls").native(), 10s);
  });
  bool ready_while_collecting = false;
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntil([&] { return qorm::os::Mutex().Exists(kReadyMutex); });
    qorm::test::PumpUntilShown(dialog);
    ready_while_collecting = qorm::os::Mutex().Exists(kReadyMutex);
    EXPECT_EQ(dialog->GetClientSize(), wxSize(500, 300));
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "launcher_collecting.png"));
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  sender.join();
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 1) << "a relative path is refused";
  EXPECT_EQ(results[2], 0);
  EXPECT_EQ(results[3], 1) << "a file that does not exist is refused";
  EXPECT_TRUE(ready_while_collecting);
  EXPECT_EQ(dialog->GetCollectedFiles(), (std::vector<fs::path>{upper, lower, work / "b.ls"}))
      << "sorted, upper case first";
  EXPECT_FALSE(qorm::os::Mutex().Exists(kReadyMutex)) << "released when the run ends";
  EXPECT_EQ(qorm::os::FindWindowByProp(kCollectorProperty), nullptr)
      << "a late file must go to a new collector";
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

TEST_F(LauncherDialogsUiTest, EscapeEndsTheCollectionWithoutEditor) {
  LauncherSettings settings;
  settings.Timeout = 1000;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/a.ls"}, settings);
  EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(dialog->HasFlag(wxSYSTEM_MENU));
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
    qorm::test::SendKey(dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_EQ(qorm::os::FindWindowByProp(kCollectorProperty), nullptr);
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

// The collecting window shows the launcher's mark as its icon at both sizes and on its
// background; screenshots of it and of the setup dialog in both skins.
TEST_F(LauncherDialogsUiTest, CollectingWindowAndSetupInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    qorm::mfc::SetColorTheme(theme);
    const std::string skin = theme == qorm::mfc::kDarkThemeId ? "dark" : "light";
    SCOPED_TRACE(skin);
    LauncherSettings settings;
    settings.Timeout = 1000;
    auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/プログラム.ls"}, settings);
    const wxIconBundle icons = dialog->GetIcons();
    for (int size : {16, 32}) {
      EXPECT_TRUE(qorm::test::ShowsSomething(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE)))
          << size;
    }
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(dialog);
      EXPECT_TRUE(qorm::test::SaveScreenshot(
          dialog, qorm::test::ShotDir() / ("launcher_collecting_" + skin + ".png")));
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
  qorm::mfc::SetColorTheme(0);
}

TEST_F(LauncherDialogsUiTest, SetupRefusesATimeoutThatIsNoInteger) {
  LauncherSettings settings;
  settings.EnableFileNameSort = 0;
  auto* dialog = new CTorvekRobotEditorLauncherSetupDialog(settings);
  auto* timeout = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1013));
  auto* sort = dynamic_cast<wxCheckBox*>(dialog->FindWindow(1012));
  ASSERT_NE(timeout, nullptr);
  ASSERT_NE(sort, nullptr);
  EXPECT_FALSE(sort->IsEnabled());
  EXPECT_FALSE(sort->GetValue());
  EXPECT_FALSE(dialog->IsResizable());
  bool prompted = false;
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntil([&] { return dialog->HasFlag(wxSTAY_ON_TOP); });
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP)) << "top-most";
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "launcher_setup.png"));
    timeout->SetValue("2.5");
    wxTheApp->CallAfter([&] {
      if (wxDialog* box = ModalTitled(L"注意")) {
        prompted = true;
        qorm::test::SendKey(box, WXK_ESCAPE);
      }
    });
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    EXPECT_TRUE(dialog->IsModal()) << "the dialog stays after the prompt";
    timeout->SetValue("-7");
    dynamic_cast<wxCheckBox*>(dialog->FindWindow(1010))->SetValue(false);
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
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
    qorm::platform::SetApplicationProfile(&profile_);
    config_.Write("Torvek/TorvekRobotEditor/Filter.lst", "[M30 \x82\xD6]\r\n");  // CP932
    config_.Write("Torvek/TorvekRobotEditor/Action.lst", "[Alpha]\r\n");
  }
  void TearDown() override {
    watch_.reset();
    qorm::platform::SetApplicationProfile(nullptr);
  }
  std::wstring Stored() {
    return profile_.GetString(qorm::mfc::kDialogDataSection, L"Dialog:133:Filter", L"<missing>");
  }

  // Runs `act` on the select-filter dialog once it is shown above the collecting window.
  void WhenSelectShown(std::function<void(CTorvekRobotEditorLauncherSelectFilterDialog*)> act) {
    watch_ = std::make_unique<wxTimer>();  // made once the application runs
    watch_->Bind(wxEVT_TIMER, [this, act](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* select = dynamic_cast<CTorvekRobotEditorLauncherSelectFilterDialog*>(window);
        if (select != nullptr && select->IsModal()) {
          watch_->Stop();
          act(select);
          return;
        }
      }
    });
    watch_->Start(20);
  }

  qorm::test::TempDir config_;
  qorm::test::ScopedEnv config_env_{"QORM_FOLDER_APPDATA", config_.path().c_str()};
  qorm::platform::MemoryProfile profile_;
  std::unique_ptr<wxTimer> watch_;
};

TEST_F(SelectFilterUiTest, ChoiceTickAndOpenGiveTypeStringAndSetting) {
  LauncherSettings settings;
  settings.Timeout = 0;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/b.ls", "/w/A.ls"}, settings);
  // The collector takes only files that exist.
  qorm::test::TempDir work;
  const fs::path handed = work.Write("0.ls", "M29\r\n");
  std::thread late;
  std::atomic<int> late_result{-1};
  WhenSelectShown([&](CTorvekRobotEditorLauncherSelectFilterDialog* select) {
    EXPECT_EQ(select->GetFileList()->GetItemCount(), 2);
    EXPECT_EQ(select->GetFileList()->GetItemText(0, 0), L"/w/A.ls");
    EXPECT_EQ(select->GetCombo()->GetCount(), 5u);
    EXPECT_EQ(select->GetCombo()->GetSelection(), 0) << "nothing stored: しない";
    EXPECT_EQ(select->GetClientSize(), select->ConvertDialogToPixels(wxSize(391, 216)));
    EXPECT_FALSE(select->HasFlag(wxSYSTEM_MENU));
    // A file handed over now is not shown; it goes after the sorted ones.
    late = std::thread([&] {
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
  EXPECT_EQ(settings.EnableFilterSelect, 0);
  EXPECT_EQ(Stored(), L"M30 へ");
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

TEST_F(SelectFilterUiTest, StoredChoiceSelectedAndCancelStoresNothing) {
  profile_.WriteString(qorm::mfc::kDialogDataSection, L"Dialog:133:Filter", L"FANUC 英語→日本語変換");
  LauncherSettings settings;
  settings.Timeout = 0;
  auto* dialog = new CTorvekRobotEditorLauncherDialog({"/w/a.ls"}, settings);
  WhenSelectShown([&](CTorvekRobotEditorLauncherSelectFilterDialog* select) {
    EXPECT_EQ(select->GetCombo()->GetStringSelection(), wxString(L"FANUC 英語→日本語変換"));
    select->GetCombo()->SetSelection(0);
    qorm::test::SendCommand(select->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_EQ(settings.EnableFilterSelect, 1);
  EXPECT_EQ(Stored(), L"FANUC 英語→日本語変換");
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });
}

}  // namespace
}  // namespace launcher
