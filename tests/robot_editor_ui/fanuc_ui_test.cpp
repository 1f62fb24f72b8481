// The FANUC keyword conversion in the editor: the direction dialog and its preview, the
// command-line commands, and the batch dialog over files on disk.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <string>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/fanuc_keywords.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/fanuc_bat_converter_dialog.h"
#include "TorvekRobotEditor/ui/fanuc_commands.h"
#include "TorvekRobotEditor/ui/fanuc_converter_dialog.h"
#include "TorvekRobotEditor/ui/replace_table_preview_dialog.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/platform/profile.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/document_fixture.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace robot_editor;
using qorm::test::ReadBytes;
using qorm::test::TempDir;
using robot_editor::test::Answer;
using robot_editor::test::Click;
using robot_editor::test::WhenNextModal;

// Selects a radio button as a user would, except that SetValue() sends no event: the choice counts
// when the dialog reads its buttons. A failed ASSERT_NE leaves only this helper, so the caller
// goes on with the test already marked as failed.
void Choose(wxDialog* dialog, int radio) {
  auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(radio));
  ASSERT_NE(button, nullptr);
  button->SetValue(true);
}

class FanucUiTest : public robot_editor::test::EditorDocumentTest {
 protected:
  // The settings and both directions are reached through functions that return references to
  // shared state, so they are put back to known values here; otherwise a direction chosen in one
  // test could carry over into the next one run in the same process.
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    Settings() = {};
    FanucDocumentDirection() = kFanucJapaneseToEnglish;
    FanucBatchDirection() = kFanucJapaneseToEnglish;
    RegisterRobotToolCommands();
    manager_ = new CEditorDocManager;
  }

  // Must stay declared before config_, whose initializer calls dir_.path(). Members are destroyed
  // in reverse order, so config_ also goes before the folder it points into.
  TempDir dir_;
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()};
};

// Held in the ANSI code page with CRLF line ends, as the bytes lie on disk, so the same constant
// serves as input and as the expected content of a backup.
const std::string kJapanese = qorm::string::WideToAnsi(L"   1:  ﾀｲｷ 1.00(sec) ;\r\n   2:  ﾁｮｸｾﾝ ｲﾁ[1] 100mm/sec ｲﾁｷﾞﾒ ;\r\n");

TEST_F(FanucUiTest, DocumentConversionThroughDirectionDialogAndPreview) {
  const auto file = dir_.Write("prog.ls", kJapanese);
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  qorm::mfc::CxRichEditCtrl* ctrl = view->GetRichEditCtrl();
  // Taken from the control and not from kJapanese, because the control reports its lines with "\n"
  // and as wide text.
  const wxString original = ctrl->GetText();

  // English to Japanese chosen, "< 戻る" in the preview, then キャンセル: nothing changes,
  // the direction is kept for the next time.
  qorm::test::WhenModalShown([](wxDialog* direction) {
    Choose(direction, IDC_FANUC_EN_TO_JP);
    WhenNextModal([](wxDialog* preview) {
      WhenNextModal([](wxDialog* again) {
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(again->FindWindow(IDC_FANUC_EN_TO_JP))->GetValue());
        Click(again, wxID_CANCEL);
      }, preview);
      Click(preview, IDC_PREVIEW_BACK);
    }, direction);
    Click(direction, wxID_OK);
  });
  // A cancelled conversion still counts as a handled command, so the result is true.
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FANUC_JPCONVERT));
  EXPECT_EQ(ctrl->GetText(), original);
  EXPECT_EQ(FanucDocumentDirection(), kFanucEnglishToJapanese);

  // Japanese to English, 実行: one undo step.
  qorm::test::WhenModalShown([](wxDialog* direction) {
    Choose(direction, IDC_FANUC_JP_TO_EN);
    WhenNextModal([](wxDialog* preview) { Click(preview, wxID_OK); }, direction);
    Click(direction, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FANUC_JPCONVERT));
  // ﾀｲｷ becomes WAIT, ﾁｮｸｾﾝ becomes L, ｲﾁ[1] becomes P[1] and ｲﾁｷﾞﾒ becomes FINE. Both lines
  // change, yet the single Undo() below restores them together.
  EXPECT_EQ(ctrl->GetText(), "   1:  WAIT 1.00(sec) ;\n   2:  L P[1] 100mm/sec FINE ;\n");
  ctrl->Undo();
  EXPECT_EQ(ctrl->GetText(), original);
  // Clears the modified flag, so that closing the document does not ask whether to save it.
  doc->Modify(false);
}

// The command-line commands: no dialog; the caution about Japanese left shows once.
TEST_F(FanucUiTest, CommandLineCommandsConvertWithoutDialogs) {
  const auto file = dir_.Write("prog.ls", qorm::string::WideToAnsi(L"! 溶接 ;\r\nﾀｲｷ 1.00 ;\r\n"));
  CTorvekRobotEditorDoc* doc = Open(file);
  CTorvekRobotEditorView* view = ViewOf(doc);
  qorm::mfc::CxRichEditCtrl* ctrl = view->GetRichEditCtrl();
  std::wstring caution;
  Answer(caution, wxID_OK);
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FANUC_JP2EN));
  EXPECT_EQ(caution, JapaneseLeftMessage());
  // 溶接 is no keyword, so it stays as it is and is the Japanese text that sets off the caution.
  EXPECT_EQ(ctrl->GetText(), wxString(L"! 溶接 ;\nWAIT 1.00 ;\n"));
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FANUC_EN2JP));  // no Japanese check that way
  EXPECT_EQ(ctrl->GetText(), wxString(L"! 溶接 ;\nﾀｲｷ 1.00 ;\n"));
  doc->Modify(false);
}

TEST_F(FanucUiTest, BatchDialogKeepsLsFilesAndWarnsWithoutFiles) {
  dir_.Write("in/a.ls", "x");
  dir_.Write("in/b.LS", "x");
  dir_.Write("in/c.txt", "x");
  dir_.Write("in/sub/d.ls.bak", "x");
  qorm::platform::MemoryProfile profile;
  // The profile is a local object, so the pointer has to be reset to nullptr at the end of the
  // test, before the object goes out of scope.
  qorm::platform::SetApplicationProfile(&profile);
  auto* dialog = new CFanucJPBatConverterDialog(nullptr);
  dialog->SetSavePlacement(false);
  // OK with no file: the warning, and the dialog stays.
  std::wstring warning;
  Answer(warning, wxID_OK);
  qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  EXPECT_EQ(warning, L"変換対象ファイルが選択されていません。");
  // A destroyed top-level window would wait in wxPendingDelete; its absence there shows that the
  // refused OK did not destroy the dialog.
  EXPECT_FALSE(wxPendingDelete.Member(dialog));

  dialog->AddFolder(qorm::filesystem::Path((dir_ / "in").wstring()));
  // Two of the four files remain: a.ls and b.LS, since case does not matter. c.txt and d.ls.bak
  // end in something else.
  ASSERT_EQ(dialog->GetFiles().size(), 2u);
  qorm::test::WhenModalShown([](wxDialog* shown) {
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(shown->FindWindow(IDC_FANUC_BACKUP))->GetValue());
    Choose(shown, IDC_FANUC_EN_TO_JP);
    dynamic_cast<wxCheckBox*>(shown->FindWindow(IDC_FANUC_BACKUP))->SetValue(false);
    Click(shown, wxID_OK);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_FALSE(dialog->GetKeepBackup());
  EXPECT_EQ(FanucBatchDirection(), kFanucEnglishToJapanese);
  // The default passed is 1, so a 0 can only come from the value stored when OK was pressed.
  EXPECT_EQ(dialog->ReadDialogInt(L"EnableBackup", 1), 0);
  dialog->Destroy();
  qorm::platform::SetApplicationProfile(nullptr);
}

TEST_F(FanucUiTest, BatchCommandConvertsAndReportsTheCount) {
  const auto a = dir_.Write("a.ls", kJapanese);
  const auto b = dir_.Write("b.ls", "/MN\r\n   1:  WAIT 1.00(sec) ;\r\n");
  const auto file = dir_.Write("open.ls", "x\r\n");
  // The open file is not among those converted; it supplies the view on which the command runs.
  CTorvekRobotEditorDoc* doc = Open(file);
  std::wstring message;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CFanucJPBatConverterDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    dialog->AddFiles({qorm::filesystem::Path(a.wstring()), qorm::filesystem::Path(b.wstring())});
    Choose(shown, IDC_FANUC_JP_TO_EN);
    dynamic_cast<wxCheckBox*>(shown->FindWindow(IDC_FANUC_BACKUP))->SetValue(true);
    WhenNextModal([&](wxDialog* box) {
      message = robot_editor::test::AllTexts(box);
      Click(box, wxID_OK);
    }, shown);
    Click(shown, wxID_OK);
  });
  EXPECT_TRUE(ViewOf(doc)->RunCommand(ID_TOOL_FANUC_JPBATCONVERT));
  EXPECT_NE(message.find(L"2 個のファイルを変換しました。"), std::wstring::npos) << message;
  EXPECT_EQ(ReadBytes(a), "   1:  WAIT 1.00(sec) ;\r\n   2:  L P[1] 100mm/sec FINE ;\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "a.ls.bak"), kJapanese);
  // b.ls was in English already, so its backup equals the file itself. It still gets a backup and
  // is part of the count of 2, which therefore covers files handled and not just files whose text
  // changed.
  EXPECT_EQ(ReadBytes(dir_ / "b.ls.bak"), ReadBytes(b));
}

using robot_editor::test::Shoot;

// Each dialog lives in a block of its own, so the first is gone before the second is built.
TEST_F(FanucUiTest, Screenshots) {
  {
    CFanucJPConverterDialog dialog(nullptr);
    dialog.SetSavePlacement(false);
    Shoot(&dialog, "fanuc_converter_dialog.png");
  }
  {
    CFanucJPBatConverterDialog dialog(nullptr);
    dialog.SetSavePlacement(false);
    dialog.AddFiles({qorm::filesystem::Path(dir_.Write("cell1/MAIN.ls", "x").wstring()),
                     qorm::filesystem::Path(dir_.Write("cell1/WELD_SEAM_01.ls", "x").wstring()),
                     qorm::filesystem::Path(dir_.Write("cell2/PICK.ls", "x").wstring())});
    Shoot(&dialog, "fanuc_batch_dialog.png");
  }
}

}  // namespace
