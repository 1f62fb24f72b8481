// Pictures of the text editor for people to look at, saved under the build folder: light and
// dark (gutter, toolbar, content text with its icon, a Japanese line, a long line),
// single-button mode, the find dialog and the go-to-line input box. The checks only make
// sure the pictures were taken, the dark one is dark, and the text area has the scheme's
// background.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "libQord/skin.h"
#include "libQord/text_editor.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qord {
namespace {

using qorm::test::MeanBrightness;
using qorm::test::SaveScreenshot;
using qorm::test::ShotDir;

class TextEditorScreenshot : public test::SelectionUiTest {
 protected:
  void TearDown() override {
    SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
    SelectionUiTest::TearDown();
  }
};

std::vector<std::wstring> SampleLines() {
  std::vector<std::wstring> lines = {
      L"P[1] = 100.000, 200.000, 300.000",
      L"P[2] = 110.500, 205.250, 298.000",
      L"; 溶接開始点の手前で速度を落とす",
      L"P[3] = 120.000, 210.000, 295.500",
      std::wstring(L"COMMENT ") + std::wstring(160, L'=') + L" end of a long line",
  };
  for (int i = 4; i <= 30; ++i) lines.push_back(L"P[" + std::to_wstring(i) + L"] = 0, 0, 0");
  return lines;
}

// Opens an editor with the sample, lets `shoot` take its pictures, then cancels it.
void WithEditor(CTextEditor& editor, const std::function<void(wxDialog*)>& shoot) {
  editor.SetWindowTitle(L"ポイント変数の編集");
  editor.SetText(SampleLines());
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    dialog->SetSize(760, 480);
    qorm::test::PumpUntilShown(dialog);
    shoot(dialog);
    dialog->EndModal(wxID_CANCEL);
  });
  editor.DoModal();
}

// The colour of the text area's background, sampled right of the gutter near the bottom.
wxColour TextBackground(const std::filesystem::path& shot, wxDialog* dialog) {
  wxImage image(shot.string(), wxBITMAP_TYPE_PNG);
  const wxWindow* text = dialog->FindWindow(CTextEditor::kTextItem);
  if (!image.IsOk() || text == nullptr) return wxColour();
  const wxRect r = text->GetScreenRect();
  const wxPoint origin = dialog->GetScreenPosition();
  const int x = r.GetRight() - origin.x - 30;
  const int y = r.GetBottom() - origin.y - 30;
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The light background is the editor's own; the dark one comes from the skin table.
TEST_F(TextEditorScreenshot, LightAndDark) {
  struct Case {
    const char* file;
    qorm::VISUALSKIN skin;
  };
  const Case cases[] = {{"text_editor_light.png", qorm::VISUALSKIN_WINDOWS10},
                        {"text_editor_dark.png", qorm::VISUALSKIN_WINDOWS10DARK}};
  std::vector<double> brightness;
  std::vector<wxColour> backgrounds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetVisualSkin(c.skin);
    const std::filesystem::path shot = ShotDir() / c.file;
    std::filesystem::remove(shot);
    CTextEditor editor;
    editor.SetContentText(L"1行に1つの変数を入力してください。");
    editor.SetInitialCaretPos(2, 3);
    WithEditor(editor, [&](wxDialog* dialog) {
      EXPECT_TRUE(SaveScreenshot(dialog, shot));
      backgrounds.push_back(TextBackground(shot, dialog));
    });
    brightness.push_back(MeanBrightness(shot));
  }
  ASSERT_EQ(brightness.size(), 2u);
  ASSERT_EQ(backgrounds.size(), 2u);
  EXPECT_EQ(backgrounds[0], wxColour(0xF5, 0xFC, 0xFF));
  EXPECT_LT(backgrounds[1].GetLuminance(), 0.3);
  EXPECT_LT(brightness[1], brightness[0] - 40);
}

TEST_F(TextEditorScreenshot, SingleButtonFindDialogAndGoToLine) {
  const std::filesystem::path single = ShotDir() / "text_editor_single_button.png";
  const std::filesystem::path find = ShotDir() / "text_editor_find.png";
  const std::filesystem::path jump = ShotDir() / "text_editor_go_to_line.png";
  for (const auto& file : {single, find, jump}) std::filesystem::remove(file);
  CTextEditor editor;
  editor.SetSingleButtonMode(L"閉じる");
  editor.SetReadOnly(1);
  bool find_taken = false;
  bool jump_taken = false;
  WithEditor(editor, [&](wxDialog* dialog) {
    EXPECT_TRUE(SaveScreenshot(dialog, single));
    for (const auto& [key, file, taken] :
         {std::tuple{'F', find, &find_taken}, std::tuple{'G', jump, &jump_taken}}) {
      test::WhenNestedShown(dialog, [file, taken](wxDialog* nested) {
        qorm::test::PumpUntilShown(nested);
        *taken = SaveScreenshot(nested, file);
        nested->EndModal(wxID_CANCEL);
      });
      wxKeyEvent event(wxEVT_CHAR_HOOK);
      event.m_keyCode = key;
      event.SetControlDown(true);
      event.SetEventObject(dialog);
      dialog->GetEventHandler()->ProcessEvent(event);
    }
  });
  EXPECT_TRUE(find_taken);
  EXPECT_TRUE(jump_taken);
}

}  // namespace
}  // namespace qord
