// The two import questions on a virtual display: each opens on the remembered value, takes a
// choice and stores it; screenshots in the light and the dark skin.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "Lumivane/doc/import_dialog_values.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/ui/dialogs/import_param_nc_data_dialog.h"
#include "Lumivane/ui/dialogs/select_file_type_dialog.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

// Runs each dialog modally with a handler registered beforehand, since DoModal blocks until the
// dialog ends. The handler reads the control's initial value, changes it, takes the picture and
// presses OK; the checks after DoModal then compare the dialog's fields with the stored values.
// Rounds within a test share the stored values, so their order matters.
class ImportDialogsUi : public qorm::test::ProfileUiTest {};

// Goes through the OK button's event rather than EndModal, so the dialog's own OK handling runs
// and can store the choice.
void ClickOk(wxDialog* dialog) {
  qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
}

TEST_F(ImportDialogsUi, FileTypeOpensOnTheLastChoice) {
  struct Round {
    int theme;
    const char* shot;
    int shown;
    int chosen;
  };
  // The second round depends on the first: 7 is shown before this test has stored a choice, the
  // first round picks 12, and the second must open on 12 before picking 3.
  for (const Round& r : {Round{2, "lumivane_select_file_type.png", 7, 12},
                         Round{3, "lumivane_select_file_type_dark.png", 12, 3}}) {
    qorm::mfc::SetColorTheme(r.theme);
    CSelectFileTypeDialog dialog(nullptr);
    dialog.fileName = L"prog.12a";
    dialog.typeList = kFileTypeList;
    // No valid selection, so the comparison with r.shown fails if the handler never gets this far.
    int shown = -1;
    qorm::test::WhenModalShown([&](wxDialog* shownDialog) {
      auto* combo = dynamic_cast<wxChoice*>(shownDialog->FindWindow(CSelectFileTypeDialog::kTypeComboId));
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(combo->GetCount(), 16u);
      shown = combo->GetSelection();
      // SetSelection sends no choice event, so the initial selection has to be read first and the
      // new one reaches typeIndex through OK.
      combo->SetSelection(r.chosen);
      qorm::test::PumpUntilShown(shownDialog);
      qorm::test::SaveScreenshot(shownDialog, qorm::test::ShotDir() / r.shot);
      ClickOk(shownDialog);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(shown, r.shown);
    EXPECT_EQ(dialog.typeIndex, r.chosen);
    EXPECT_EQ(dialog.GetTitle(), L"ファイルを開く");
    EXPECT_EQ(dialog.FindWindow(CSelectFileTypeDialog::kFileNameId)->GetLabel(), L"prog.12a");
    EXPECT_EQ(Data(L"Dialog:431:Type"), std::to_wstring(r.chosen));
  }
}

TEST_F(ImportDialogsUi, StartPointOpensOnTheLastValues) {
  struct Round {
    int theme;
    const char* shot;
    const wchar_t* shownZ;
    const wchar_t* typedX;
  };
  // Only X is typed, so Z must read 500 in both rounds while the stored X goes from 12.5 to -4.
  for (const Round& r : {Round{2, "lumivane_import_nc_start.png", L"500", L"12.5"},
                         Round{3, "lumivane_import_nc_start_dark.png", L"500", L"-4"}}) {
    qorm::mfc::SetColorTheme(r.theme);
    CImportParamNCDataDialog dialog(nullptr);
    std::wstring shownZ;
    qorm::test::WhenModalShown([&](wxDialog* shownDialog) {
      auto* z = dynamic_cast<wxTextCtrl*>(shownDialog->FindWindow(CImportParamNCDataDialog::kInitZId));
      auto* x = dynamic_cast<wxTextCtrl*>(shownDialog->FindWindow(CImportParamNCDataDialog::kInitXId));
      ASSERT_NE(z, nullptr);
      ASSERT_NE(x, nullptr);
      shownZ = z->GetValue().ToStdWstring();
      x->ChangeValue(r.typedX);
      qorm::test::PumpUntilShown(shownDialog);
      qorm::test::SaveScreenshot(shownDialog, qorm::test::ShotDir() / r.shot);
      ClickOk(shownDialog);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(shownZ, r.shownZ);
    EXPECT_EQ(dialog.GetTitle(), L"NCデータインポート設定");
    const qorm::math::Point3 stored = NcStartPointValues::Load();
    EXPECT_EQ(stored.x(), std::stod(r.typedX));
    EXPECT_EQ(stored.z(), 500.0);
    EXPECT_EQ(dialog.initX, std::stod(r.typedX));
  }
  // Cancel keeps what was stored.
  CImportParamNCDataDialog dialog(nullptr);
  // Ends the dialog without touching a field; the -4 left by the second round must still load
  // afterwards.
  qorm::test::WhenModalShown([](wxDialog* shownDialog) { shownDialog->EndModal(wxID_CANCEL); });
  EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
  EXPECT_EQ(NcStartPointValues::Load().x(), -4.0);
}

}  // namespace
}  // namespace lumivane
