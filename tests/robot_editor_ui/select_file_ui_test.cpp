/*
 * Takes the file selection dialog through one scenario in which each step starts from the list the
 * step before left behind. Files and a folder are added, adding is interrupted by a held key, rows
 * are removed inside a modal loop, and OK is pressed on an empty list. A second dialog then shows
 * what was remembered. Reordering the steps changes the expected counts and the remembered folder.
 */
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include "TorvekRobotEditor/ui/select_file_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/temp_dir.h"

namespace robot_editor {
namespace {

using qorm::filesystem::Path;

class SelectFileUiTest : public qorm::test::ProfileUiTest {
 protected:
  qorm::test::TempDir dir_;
};

TEST_F(SelectFileUiTest, AddRemoveCountAndOkWithoutFiles) {
  auto* dialog = new CSelectFileDialog(nullptr);
  dialog->SetHint(L"処理するファイルを選択してください。");
  const Path a = dir_.Write("a.ls", "x");
  const Path upper = dir_.Write("A.ls", "x");
  dir_.Write("sub/c.ls", "x");
  // The repeated path is dropped, while names differing only in case stay apart, so three paths
  // give two rows.
  dialog->AddFiles({a, upper, a});
  auto count = [&] {
    return static_cast<wxStaticText*>(dialog->FindWindow(IDC_SELECT_FILE_COUNT))->GetLabel();
  };
  EXPECT_EQ(dialog->GetList()->GetItemCount(), 2);
  EXPECT_EQ(dialog->GetList()->GetItemText(1, 0), L"A.ls");
  EXPECT_EQ(dialog->GetList()->GetItemText(1, 1), dir_.path().wstring());
  EXPECT_EQ(dialog->GetLastFolder(), Path(dir_.path()));
  // The folder adds only what is new.
  dialog->AddFolder(Path(dir_.path()));
  // The two files already listed are skipped and sub/c.ls is found below the folder, hence 3.
  EXPECT_EQ(dialog->GetFiles().size(), 3u);
  EXPECT_EQ(count(), wxString(L"ファイル数:3"));

  // Esc held stops adding.
  dialog->SetKeyState([](int key) { return key == WXK_ESCAPE; });
  // The file is not added, yet its folder still becomes the last folder: the new dialog at the end
  // expects "/x".
  dialog->AddFiles({Path(L"/x/new.ls")});
  EXPECT_EQ(dialog->GetFiles().size(), 3u);
  dialog->SetKeyState([](int) { return false; });

  bool saved = false;
  // Queued before ShowModal, which blocks until EndModal; the steps run inside the dialog's own
  // loop.
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntilShown(dialog);
    saved = qorm::test::SaveScreenshot(dialog,
                                       qorm::test::ShotDir() / "editor_select_file_dialog.png");
    // Removing the last row selects the new last row.
    dialog->GetList()->SelectItem(2);
    // Of rows 0 to 2 the last goes, leaving row 1 as the new last one.
    dialog->RemoveSelected();
    EXPECT_EQ(dialog->GetList()->GetSelectedIndex(), 1);
    dialog->EndModal(wxID_CANCEL);
  });
  dialog->ShowModal();
  EXPECT_TRUE(saved);
  dialog->GetList()->SelectAll();
  dialog->RemoveSelected();
  EXPECT_EQ(count(), wxString(L"ファイル数:0"));
  // OK with no file: the warning, and the dialog stays.
  std::wstring warning;
  // The answer must be set up before the click, because the message box blocks inside it.
  test::Answer(warning, wxID_OK);
  qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  EXPECT_NE(warning.find(L"ファイルが選択されていません。"), std::wstring::npos);
  // Destroy() puts a top-level window on wxPendingDelete, so absence from that list shows that OK
  // did not dispose of the dialog.
  EXPECT_FALSE(wxPendingDelete.Member(dialog));
  dialog->Destroy();

  // The last folder (of the last paths chosen) is remembered for the next run.
  auto* next = new CSelectFileDialog(nullptr);
  EXPECT_EQ(next->GetLastFolder().GetText(), L"/x");
  next->Destroy();
}

}  // namespace
}  // namespace robot_editor
