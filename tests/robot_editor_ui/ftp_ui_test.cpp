// The FTP client against the loopback test server, driven through its windows, and the
// pictures of both FTP dialogs for people to look at.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TorvekRobotEditor/core/preset_folder.h"
#include "TorvekRobotEditor/ui/ftp_client_dialog.h"
#include "TorvekRobotEditor/ui/ftp_connect_dialog.h"
#include "TorvekRobotEditor/ui/ftp_pictures.h"
#include "libQorm/mfc/controls/history_edit.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/secret_store.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/ftp_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace robot_editor {
namespace {

using qorm::test::ReadBytes;

// Runs `act` once `ready` holds, polling every 10 ms for at most 10 s.
class WhenReady : public wxTimer {
 public:
  WhenReady(std::function<bool()> ready, std::function<void()> act)
      : ready_(std::move(ready)), act_(std::move(act)) {
    Start(10);
  }
  void Notify() override {
    if (!ready_() && --tries_ > 0) return;
    Stop();
    // The act may run the event loop (a progress window), which deletes this meanwhile.
    const std::function<void()> act = std::move(act_);
    wxTheApp->CallAfter([this] { delete this; });
    if (tries_ <= 0) {
      ADD_FAILURE() << "the window never got ready";
      return;
    }
    act();
  }

 private:
  std::function<bool()> ready_;
  std::function<void()> act_;
  int tries_ = 1000;
};

// The connect dialog while it runs modally; null when none.
CFTPConnectDialog* ShownConnectDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<CFTPConnectDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

void SetText(wxWindow* dialog, int id, const std::wstring& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(text);
}

std::wstring Row(qorm::mfc::CxListCtrl* list, int row) {
  return list->GetItemText(row, list->ColumnIdAt(0));
}

class FtpUiTest : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    qorm::platform::SetApplicationSecretStore(&store_);
  }
  void TearDown() override {
    qorm::platform::SetApplicationSecretStore(nullptr);
    ProfileUiTest::TearDown();
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", (dir_ / "config").c_str()};
  qorm::platform::MemorySecretStore store_;
};

// The client window, telling when its after-show step has started the auto-connect's clock.
class ClientThatShowsItsStart : public CFTPClientDialog {
 public:
  using CFTPClientDialog::CFTPClientDialog;
  bool started = false;

 protected:
  void OnInitDialogEx() override {
    CFTPClientDialog::OnInitDialogEx();
    started = true;
  }
};

// Closed with its close box after the auto-connect's clock started and before it ran out:
// nothing opens afterwards, and the window that went is never called back (the sanitizers
// catch a late call).
TEST_F(FtpUiTest, ClosedBeforeTheAutoConnectNeitherConnectsNorIsCalledBack) {
  // A connect dialog that opens is closed at once, so that the case cannot hang; one that
  // opens after the client window went is the fault. (On a very slow machine the auto-connect
  // may come before the close: that is allowed while the window is open.)
  bool gone = false;
  bool openedAfterwards = false;
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CFTPConnectDialog* connect = ShownConnectDialog()) {
      openedAfterwards = openedAfterwards || gone;
      connect->EndModal(wxID_CANCEL);
    }
  });
  closer.Start(5);
  {
    ClientThatShowsItsStart client(nullptr);
    client.SetSavePlacement(false);
    client.autoConnectMs = 1000;
    qorm::test::WhenModalShown([&client](wxDialog* dialog) {
      ASSERT_TRUE(qorm::test::PumpUntil([&client] { return client.started; }));
      dialog->Close();  // as the close box does
    });
    EXPECT_EQ(client.ShowModal(), wxID_CANCEL);
  }
  gone = true;
  // A fixed time past the auto-connect's: the connect dialog must NOT open, so there is
  // nothing to wait for.
  qorm::test::PumpEvents(1500);
  closer.Stop();
  EXPECT_FALSE(openedAfterwards);
}

TEST_F(FtpUiTest, ConnectSortUploadAndLogAgainstTheTestServer) {
  qorm::test::LoopbackFtpServer server;
  ASSERT_NE(server.port(), 0);
  std::filesystem::create_directories(server.root() / "sub");
  dir_.Write("seed/a.ls", std::string(3000, 'a'));
  dir_.Write("seed/b.ls", "b");
  dir_.Write("seed/c.ls", std::string(5000, 'c'));
  for (const char* name : {"a.ls", "b.ls", "c.ls"}) {
    std::filesystem::copy_file(dir_ / "seed" / name, server.root() / name);
  }
  const std::filesystem::path upload = dir_.Write("local/プログラム.ls", "LIN P1\r\n");

  CFTPClientDialog client(nullptr);
  client.SetSavePlacement(false);
  client.connectTimeoutMs = 2000;
  client.idleTimeoutMs = 2000;
  client.chooseUploadFiles = [&] {
    return std::vector<qorm::filesystem::Path>{qorm::filesystem::Path(upload)};
  };
  auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(client.FindWindow(IDC_FTP_LIST));
  auto* log = dynamic_cast<qorm::mfc::CxHistoryEdit*>(client.FindWindow(IDC_FTP_LOG));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(log, nullptr);
  const std::filesystem::path shot = qorm::test::ShotDir() / "editor_ftp_client_dialog.png";
  std::filesystem::remove(shot);
  bool done = false;

  // Once connected: sort, upload, look at the log, take the picture and close.
  const std::function<bool()> connected = [&] {
    return client.session().IsConnected() && list->GetItemCount() == 4;
  };
  const std::function<void()> afterConnect = [&] {
    EXPECT_EQ(client.FindWindow(IDC_FTP_CONNECT)->GetLabel(), wxString(L"切断"));
    EXPECT_EQ(client.FindWindow(IDC_FTP_STATUS)->GetLabel(), wxString(L" /"));
    // Two clicks on the size column: ascending, then descending; the folder stays first.
    for (const auto& expected : {std::vector<std::wstring>{L"sub", L"b.ls", L"a.ls", L"c.ls"},
                                 std::vector<std::wstring>{L"sub", L"c.ls", L"a.ls", L"b.ls"}}) {
      wxListEvent click(wxEVT_LIST_COL_CLICK, IDC_FTP_LIST);
      click.SetEventObject(list);
      click.SetColumn(1);
      list->GetEventHandler()->ProcessEvent(click);
      for (int row = 0; row < 4; ++row) EXPECT_EQ(Row(list, row), expected[row]) << row;
    }
    EXPECT_EQ(list->GetItemText(1, list->ColumnIdAt(1)), L"5 KB");
    client.Upload();
    EXPECT_EQ(ReadBytes(server.root() /
                        std::filesystem::path(qorm::string::WideToAnsi(L"プログラム.ls"))),
              "LIN P1\r\n");
    EXPECT_EQ(list->GetItemCount(), 5);
    const std::wstring text = log->GetValue().ToStdWstring();
    EXPECT_NE(text.find(L"アップロード中[1/1] 'プログラム.ls' ...OK\r\n"), std::wstring::npos)
        << qorm::string::WideToUtf8(text);
    qorm::test::PumpUntilShown(&client);
    EXPECT_TRUE(qorm::test::SaveScreenshot(&client, shot));
    done = true;
    client.EndModal(wxID_CANCEL);
  };
  // The connect dialog opens by itself once the client has opened.
  new WhenReady([] { return ShownConnectDialog() != nullptr; }, [&] {
    CFTPConnectDialog* connect = ShownConnectDialog();
    SetText(connect, IDC_FTP_ADDRESS, qorm::string::Utf8ToWide(server.Address()));
    SetText(connect, IDC_FTP_USER, L"full");
    SetText(connect, IDC_FTP_PASSWORD, L"fullpw");
    dynamic_cast<wxCheckBox*>(connect->FindWindow(IDC_FTP_BINARY))->SetValue(true);
    test::Click(connect, wxID_OK);
    new WhenReady(connected, afterConnect);
  });
  client.ShowModal();
  EXPECT_TRUE(done);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The sort state is kept for the next window; the password went to the store only.
  EXPECT_EQ(Data(L"Dialog:351:SortColumn"), L"1");
  EXPECT_EQ(Data(L"Dialog:351:SortType"), L"2");
  EXPECT_EQ(Data(L"Dialog:355:Pass"), L"");
  std::string stored;
  EXPECT_EQ(store_.Lookup(FtpLastSecret(), stored), qorm::platform::SecretResult::kOk);
  EXPECT_EQ(stored, "fullpw");
}

// The four buttons and the list's row images show pictures in both skins; every picture of
// the client shows at 16, 24 and 32 pixels.
TEST_F(FtpUiTest, ButtonsAndListRowsShowPicturesInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    qorm::mfc::SetColorTheme(theme);
    SCOPED_TRACE(theme);
    qorm::test::ExpectTablePictured(FtpPictureTable());
    qorm::test::ExpectTablePictured(FtpListPictureTable());
    CFTPClientDialog client(nullptr);
    client.SetSavePlacement(false);
    for (const int id : {IDC_FTP_CONNECT, IDC_FTP_UPLOAD, IDC_FTP_DOWNLOAD, IDC_FTP_DELETE}) {
      auto* button = dynamic_cast<wxButton*>(client.FindWindow(id));
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(qorm::test::ShowsSomething(button->GetBitmap())) << id;
    }
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(client.FindWindow(IDC_FTP_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    qorm::test::ExpectEveryImageShows(*list->GetImageList(wxIMAGE_LIST_SMALL));
  }
  qorm::mfc::SetColorTheme(0);
}

TEST_F(FtpUiTest, ConnectDialogShowsPresetsAndTheAnonymousRule) {
  FtpPresets presets;
  presets[L"ロボット1"] = {L"ロボット1", false, true, L"192.168.0.10", L"robot", L"", L"/home/u/progs",
                          L""};
  presets[L"溶接セル"] = {L"溶接セル", true, false, L"10.0.0.7:2121", L"", L"", L"", L""};
  ASSERT_EQ(SaveFtpPresets(PresetFile(kFtpPresetFileName).ToFsPath(), presets), 0);
  ASSERT_EQ(store_.Store(FtpPresetSecret(L"ロボット1"), "", "robot-pw"),
            qorm::platform::SecretResult::kOk);

  CFTPConnectDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  const std::filesystem::path shot = qorm::test::ShotDir() / "editor_ftp_connect_dialog.png";
  std::filesystem::remove(shot);
  qorm::test::WhenModalShown([&](wxDialog*) {
    auto* combo = dynamic_cast<wxComboBox*>(dialog.FindWindow(IDC_FTP_PRESETS));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    dialog.ChoosePreset(0);
    auto* user = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(IDC_FTP_USER));
    auto* password = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(IDC_FTP_PASSWORD));
    EXPECT_EQ(user->GetValue(), wxString(L"robot"));
    EXPECT_EQ(password->GetValue(), wxString(L"robot-pw")) << "from the secret store";
    qorm::test::PumpUntilShown(&dialog);
    EXPECT_TRUE(qorm::test::SaveScreenshot(&dialog, shot));
    // The anonymous preset empties and disables user and password.
    dialog.ChoosePreset(1);
    EXPECT_EQ(user->GetValue(), wxString());
    EXPECT_FALSE(user->IsEnabled());
    EXPECT_FALSE(password->IsEnabled());
    dialog.ChoosePreset(0);
    // OK without a password keeps the dialog open.
    password->ChangeValue(L"");
    test::Click(&dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsModal());
    test::Click(&dialog, wxID_CANCEL);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(Data(L"Dialog:355:Address"), L"192.168.0.10");
  EXPECT_EQ(Data(L"Dialog:355:Pass"), L"");
}

}  // namespace
}  // namespace robot_editor
