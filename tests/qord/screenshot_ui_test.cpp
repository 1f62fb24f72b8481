// Pictures of the library's dialogs for people to look at, saved under the build folder: the
// settings editor light and dark (a separator, a changed and a non-default value) and the
// input box with the warning icon and a check box, the difference viewer (all three kinds,
// its counts and a centred block; close mode) and the log viewer light and dark (every
// severity, every column kind). The checks only make sure the pictures were taken and the
// dark ones are dark.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <filesystem>

#include "libQord/config_editor.h"
#include "libQord/diff_dialog.h"
#include "libQord/input_dialog.h"
#include "libQord/log_message_dialog.h"
#include "libQord/skin.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/diff_producer.h"
#include "tests/support/scoped_env.h"

namespace qord {
namespace {

using qorm::test::MeanBrightness;
using qorm::test::ShotDir;

class LibraryScreenshot : public qorm::test::ProfileUiTest {};

// Takes the picture once the editor has filled its list, after changing MaxUndo to its
// default (a changed value) while VisualStyle stays off its default.
std::filesystem::path ShootEditor(const char* file) {
  CConfigEditor editor;
  editor.SetSavePlacement(false);
  editor.AddSeparator(L"【基本】");
  editor.AddProperty(L"WheelDeltaX", 120, 120, L"ホイール1回分の横スクロール量");
  editor.AddProperty(L"Display.VisualStyle", 3, 2, L"画面のスタイル (0-6)");
  editor.AddProperty(L"MaxUndo", 50, 100, L"元に戻す操作の最大回数");
  editor.AddSeparator(L"【表示】");
  editor.AddProperty(L"LineSpacing", 1.5, 1.5, L"行間 (倍)");
  editor.AddProperty(L"FontName", L"", L"", L"エディタのフォント名");
  const std::filesystem::path shot = ShotDir() / file;
  std::filesystem::remove(shot);
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    dialog->SetSize(760, 330);
    qorm::test::PumpUntilShown(dialog);
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
    if (list != nullptr) {
      list->SelectItem(3);
      wxCommandEvent init(wxEVT_MENU, CConfigEditor::kInitCommand);
      dialog->GetEventHandler()->ProcessEvent(init);
      list->SelectItem(1);
    }
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, shot));
    dialog->EndModal(wxID_CANCEL);
  });
  editor.DoModal();
  return shot;
}

TEST_F(LibraryScreenshot, SettingsEditorLightAndDark) {
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
  const auto light = ShootEditor("qord_config_editor_light.png");
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10DARK);
  const auto dark = ShootEditor("qord_config_editor_dark.png");
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
  ASSERT_TRUE(std::filesystem::exists(light));
  ASSERT_TRUE(std::filesystem::exists(dark));
  EXPECT_LT(MeanBrightness(dark), MeanBrightness(light) - 40);
}

TEST_F(LibraryScreenshot, InputBoxWithWarningIconAndCheckBox) {
  CInputDialog input;
  input.SetSavePlacement(false);
  input.SetWindowTitle(L"設定値入力");
  input.SetContentText(L"工具番号を入力してください。");
  input.SetLabelText(L"工具番号  (既定値: 10)");
  input.SetText(L"10");
  input.EnableCheckBox(L"次回から確認しない", 1);
  input.SetMainIcon(CInputDialog::WARNING);
  const std::filesystem::path shot = ShotDir() / "qord_input_box_warning.png";
  std::filesystem::remove(shot);
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, shot));
    dialog->EndModal(wxID_CANCEL);
  });
  input.DoModal();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// A program text and its revision: a changed line, a deleted one and two added ones, in a
// text long enough for the first block to be centred.
qorm::util::DiffDetail ViewerSample() {
  std::vector<std::wstring> left;
  for (int i = 1; i <= 80; ++i) {
    left.push_back(L"  " + std::to_wstring(i) + L":  L P[" + std::to_wstring(i) + L"] 500mm/sec FINE ;");
  }
  std::vector<std::wstring> right = left;
  right[40] = L"  41:  L P[41] 800mm/sec CNT50 ;";
  right.erase(right.begin() + 44);
  right.insert(right.begin() + 47, L"  !! 追加した行 ;");
  right.insert(right.begin() + 48, L"  WAIT 0.50(sec) ;");
  qorm::util::DiffDetail detail;
  qorm::test::MakeDiffDetail(left, right, detail);
  return detail;
}

std::filesystem::path ShootViewer(const char* file, bool close_mode) {
  const qorm::util::DiffDetail detail = ViewerSample();
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetWindowTitle(L"比較");
  viewer.SetColumnText(L"変更前 (PROG1.LS)", L"変更後 (PROG1.LS)");
  viewer.SetDiffDetail(&detail);
  viewer.EnableGotoFirstDiff(TRUE);
  viewer.SetCancelButtonToCloseButton(close_mode);
  const std::filesystem::path shot = ShotDir() / file;
  std::filesystem::remove(shot);
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    dialog->SetSize(900, 520);
    dialog->Centre();
    qorm::test::PumpUntilShown(dialog);  // the viewer's start runs once it is on screen
    // Centred again in the new size: the first block, selected.
    wxKeyEvent top(wxEVT_CHAR_HOOK);
    top.m_keyCode = 'T';
    dialog->GetEventHandler()->ProcessEvent(top);
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, shot));
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
  return shot;
}

TEST_F(LibraryScreenshot, DifferenceViewerWithItsCountsAndCloseMode) {
  qorm::test::ScopedEnv language("LC_ALL", "ja_JP.UTF-8");
  EXPECT_TRUE(std::filesystem::exists(ShootViewer("qord_diff_viewer.png", false)));
  EXPECT_TRUE(std::filesystem::exists(ShootViewer("qord_diff_viewer_close.png", true)));
}

std::filesystem::path ShootLog(const char* file) {
  qorm::util::CLog log;
  const wchar_t* messages[] = {L"トレース: 接続を開始", L"デバッグ: 受信 512 バイト",
                               L"ファイルを読み込みました", L"工具番号が未設定です",
                               L"速度が上限を超えています", L"ファイルを書き込めません",
                               L"コントローラとの通信が切断されました"};
  for (int i = 0; i < 7; ++i) {
    qorm::util::LogEntry entry;
    entry.kind = 10001 + i;
    entry.message = messages[i];
    entry.time = {2021, 3, 5, 5, 7, static_cast<std::uint16_t>(8 + i), 9, 10};
    log.entries.push_back(entry);
  }
  CLogMessageDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetWindowTitle(L"処理ログ");
  viewer.SetContentText(L"処理中に次のメッセージが記録されました。");
  viewer.SetLabelText(L"7 件");
  viewer.EnableSaveLog(TRUE);
  viewer.SetMainIcon(CLogMessageDialog::WARNING);
  viewer.InitColumns();
  for (int column = 0; column <= 8; ++column) {
    viewer.AddColumn(static_cast<CLogMessageDialog::COLUMN>(column));
  }
  viewer.SetLog(log);
  const std::filesystem::path shot = ShotDir() / file;
  std::filesystem::remove(shot);
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    dialog->SetSize(1180, 400);
    dialog->Centre();
    qorm::test::PumpUntilShown(dialog);
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, shot));
    dialog->EndModal(wxID_OK);
  });
  viewer.DoModal();
  return shot;
}

TEST_F(LibraryScreenshot, LogViewerLightAndDark) {
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
  const auto light = ShootLog("qord_log_viewer_light.png");
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10DARK);
  const auto dark = ShootLog("qord_log_viewer_dark.png");
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
  ASSERT_TRUE(std::filesystem::exists(light));
  ASSERT_TRUE(std::filesystem::exists(dark));
  EXPECT_LT(MeanBrightness(dark), MeanBrightness(light) - 40);
}

}  // namespace
}  // namespace qord
