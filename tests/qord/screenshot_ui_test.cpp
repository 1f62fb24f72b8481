// Pictures of the library's dialogs for people to look at, saved under the build folder: the
// settings editor light and dark (a separator, a changed and a non-default value) and the
// input box with the warning icon and a check box. The checks only make sure the pictures
// were taken and the dark one is dark.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <filesystem>

#include "libQord/config_editor.h"
#include "libQord/input_dialog.h"
#include "libQord/skin.h"
#include "libQorm/mfc/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"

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
    qorm::test::PumpEvents(300);
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
    if (list != nullptr) {
      list->SelectItem(3);
      wxCommandEvent init(wxEVT_MENU, CConfigEditor::kInitCommand);
      dialog->GetEventHandler()->ProcessEvent(init);
      list->SelectItem(1);
    }
    qorm::test::PumpEvents(300);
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
    qorm::test::PumpEvents(300);
    EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, shot));
    dialog->EndModal(wxID_CANCEL);
  });
  input.DoModal();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace qord
