// The Yaskawa JBI merge in the editor: the merge dialog, the preview and the document saved.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/fanuc_commands.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/yaskawa_merge_dialog.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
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
using robot_editor::test::Click;
using robot_editor::test::WhenNextModal;

// Each test starts with default settings and empty merge fields, which are otherwise shared by the
// whole process and would carry over from the test before.
class YaskawaUiTest : public robot_editor::test::EditorDocumentTest {
 protected:
  // Calls UiTest::SetUp by name, which bypasses any SetUp of EditorDocumentTest; the document
  // manager is therefore made here.
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    Settings() = {};
    YaskawaMergeFile().clear();
    YaskawaMergedName().clear();
    RegisterRobotToolCommands();
    manager_ = new CEditorDocManager;
  }

  TempDir dir_;
  // Must stay below dir_: members are initialized in declaration order, and this one reads the
  // folder's path.
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()};
};

// A missing control ends only this helper, since ASSERT_NE returns from the function it stands in;
// the caller carries on with the test marked as failed.
void SetText(wxDialog* dialog, int id, const std::wstring& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  ASSERT_NE(edit, nullptr) << id;
  // ChangeValue, unlike SetValue, sends no text event.
  edit->ChangeValue(text);
}

// A CP932 first job with a Japanese comment; the merge through the dialog (an empty path
// warned about, an unreadable job reported), the preview and the saved document: the lines
// the merge passes through keep their bytes.
TEST_F(YaskawaUiTest, MergeThroughDialogAndPreviewSavesUnchangedLinesAsRead) {
  const std::string first = qorm::string::WideToAnsi(
      L"/JOB\r\n//NAME FIRST\r\n//POS\r\n///NPOS 1,0,0,0,0,0\r\n///TOOL 0\r\n"
      L"C00000=100,0,0,0,0,0\r\n//INST\r\n///GROUP1 RB1\r\n'溶接 開始\r\nMOVJ C00000 VJ=25.00\r\nEND\r\n");
  const auto file = dir_.Write("FIRST.JBI", first);
  // This job starts with a UTF-8 byte order mark, which must not reach the merged file, and it
  // reuses the number C00000 of the first job.
  const auto second = dir_.Write("SECOND.JBI",
                                 "\xEF\xBB\xBF///TOOL 1\r\nC00000=-100,0,0,0,0,0\r\n///GROUP1 RB2\r\n"
                                 "MOVL C00000 V=200.0\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);

  // OK with an empty path: the warning, and the dialog stays.
  {
    auto* dialog = new CYaskawaMergeDialog(nullptr);
    std::wstring warning;
    robot_editor::test::Answer(warning, wxID_OK);
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    EXPECT_EQ(warning, L"マージするファイルが選択されていません。");
    EXPECT_FALSE(wxPendingDelete.Member(dialog));
    dialog->Destroy();
  }
  // A job that cannot be read: the information, then the dialog again.
  std::wstring information;
  // Handlers are nested in the order the dialogs appear: merge dialog, information box, merge
  // dialog again, preview. Each one sets up its successor before clicking, because the click leads
  // to the next dialog, and passes its own dialog as the one that is ending. Inner handlers run
  // after the outer one has returned, so by reference they may use only the test's locals and
  // members, not the outer handler's parameters.
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    SetText(dialog, IDC_YASKAWA_MERGE_FILE, (dir_ / "missing.JBI").wstring());
    WhenNextModal([&](wxDialog* box) {
      information = robot_editor::test::AllTexts(box);
      WhenNextModal([&](wxDialog* again) {
        // The dialog comes back with the path that failed still filled in.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(again->FindWindow(IDC_YASKAWA_MERGE_FILE))->GetValue(),
                  wxString((dir_ / "missing.JBI").wstring()));
        SetText(again, IDC_YASKAWA_MERGE_FILE, second.wstring());
        SetText(again, IDC_YASKAWA_MERGED_NAME, L"MERGED");
        WhenNextModal([](wxDialog* preview) { Click(preview, wxID_OK); }, again);
        Click(again, wxID_OK);
      }, box);
      Click(box, wxID_OK);
    }, dialog);
    Click(dialog, wxID_OK);
  });
  // Starts the whole chain above; the checks that follow rely on the last dialog having closed
  // before this returns.
  EXPECT_TRUE(view->RunCommand(ID_TOOL_YASKAWA_MERGE));
  EXPECT_NE(information.find(L"指定されたファイルを開くことができませんでした。"), std::wstring::npos);
  EXPECT_EQ(YaskawaMergedName(), L"MERGED");
  ASSERT_TRUE(doc->Save());
  // Compared as bytes, so a changed encoding of the Japanese comment would show. The second job's
  // C00000 becomes C00001 because the first holds that number, NPOS counts 2 positions, its group
  // becomes GROUP2, and its MOVL joins the MOVJ line after a "+".
  EXPECT_EQ(ReadBytes(file),
            qorm::string::WideToAnsi(
                L"/JOB\r\n//NAME MERGED\r\n//POS\r\n///NPOS 2,0,0,0,0,0\r\n///TOOL 0\r\n"
                L"C00000=100,0,0,0,0,0\r\n///TOOL 1\r\nC00001=-100,0,0,0,0,0\r\n//INST\r\n"
                L"///GROUP1 RB1\r\n///GROUP2 RB2\r\n'溶接 開始\r\n"
                L"MOVJ C00000 VJ=25.00 +MOVL C00001 V=200.0\r\nEND\r\n\r\n"));
}

TEST_F(YaskawaUiTest, Screenshot) {
  YaskawaMergeFile() = L"/home/user/jobs/ROBOT2_WELD.JBI";
  YaskawaMergedName() = L"COORD_WELD";
  // Can live on the stack: Shoot returns only after ShowModal has ended, and nothing calls
  // Destroy().
  CYaskawaMergeDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  robot_editor::test::Shoot(&dialog, "yaskawa_merge_dialog.png");
}

}  // namespace
