/*
 * Drives the dialogs that tie file extensions to programs: one test works on the list dialog, one
 * on the edit dialog, and one on the command that hands edited pairs to an applying callback.
 * Message boxes and modal dialogs block the call that opens them, so each test queues its answer
 * first and only then presses the button. The answers store the box text in local strings, which
 * are checked once the blocking call has returned.
 */
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "TorvekRobotEditor/ui/ext_assoc_dialog.h"
#include "TorvekRobotEditor/ui/ext_assoc_edit_dialog.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/modal_helpers.h"

namespace robot_editor {
namespace {

constexpr wchar_t kEditor[] = L"/opt/torvek/bin/TorvekRobotEditor";

class ExtAssocUiTest : public qorm::test::ProfileUiTest {};

TEST_F(ExtAssocUiTest, ListShowsPairsAddsARangeAndDeletesAfterTheQuestion) {
  auto* dialog = new CExtAssocDialog(
      nullptr, {{L"ls", kEditor}, {L"JBI", L"/usr/local/bin/jbi viewer"}, {L"src", kEditor}},
      kEditor);
  qorm::mfc::CxListCtrl* list = dialog->GetList();
  ASSERT_EQ(list->GetItemCount(), 3);
  // The list adds the dot for display only: GetPairs() still gives "JBI" further down. Column 1 is
  // the last part of the path and column 2 the whole path.
  EXPECT_EQ(list->GetItemText(1, 0), L".JBI");
  EXPECT_EQ(list->GetItemText(1, 1), L"jbi viewer");
  EXPECT_EQ(list->GetItemText(1, 2), L"/usr/local/bin/jbi viewer");

  ExtAssocEditModel range;
  range.rangeMode = true;
  range.rangeStart = 1;
  range.rangeEnd = 5;
  dialog->AddPairs(range);
  // Both ends of the range count: 1 to 5 adds five pairs to the three given, so 3 + 5 = 8 rows,
  // and the last one, index 7, is ".5".
  EXPECT_EQ(list->GetItemCount(), 8);
  EXPECT_EQ(list->GetItemText(7, 0), L".5");
  EXPECT_EQ(list->GetItemText(7, 2), kEditor);

  bool saved = false;
  // Queued before ShowModal(), which returns only after EndModal(); the lambda runs inside the
  // modal loop, while the locals it captures by reference are still alive.
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntilShown(dialog);
    saved = qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "editor_ext_assoc_dialog.png");
    dialog->EndModal(wxID_CANCEL);
  });
  dialog->ShowModal();
  EXPECT_TRUE(saved);

  // "No" keeps the pairs; "Yes" removes those of the selected rows.
  std::wstring question;
  list->SelectItems({0, 3});
  test::Answer(question, wxID_NO);
  qorm::test::SendCommand(dialog->FindWindow(IDC_ASSOC_DELETE), wxEVT_BUTTON);
  EXPECT_EQ(dialog->GetPairs().size(), 8u);
  EXPECT_NE(question.find(L"選択されている関連付けを削除します。"), std::wstring::npos);
  list->SelectItems({0, 3});
  test::Answer(question, wxID_YES);
  qorm::test::SendCommand(dialog->FindWindow(IDC_ASSOC_DELETE), wxEVT_BUTTON);
  // Rows 0 and 3 were "ls" and "1". What stays is JBI, src, 2, 3, 4, 5, so index 2 now holds "2".
  ASSERT_EQ(dialog->GetPairs().size(), 6u);
  EXPECT_EQ(dialog->GetPairs()[0].ext, L"JBI");
  EXPECT_EQ(dialog->GetPairs()[2].ext, L"2");
  EXPECT_EQ(list->GetItemCount(), 6);
  dialog->Destroy();
}

TEST_F(ExtAssocUiTest, CommandKeepsTheStoredPairsWhenApplyingFails) {
  ExtAssocSettings stored;
  stored.pairs = {{L"ls", kEditor}};
  std::wstring warning;
  std::vector<qorm::os::ExtAssocRecord> seen;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    // Add "jbi" for this editor in the dialog, then OK; the failure's warning follows.
    ExtAssocEditModel jbi;
    jbi.ext = L"jbi";
    static_cast<CExtAssocDialog*>(dialog)->AddPairs(jbi);
    // Registered before OK is clicked, because the warning opens while RunExtAssocCommand is still
    // running.
    test::WhenNextModal([&](wxDialog* box) {
      warning = test::AllTexts(box);
      test::Click(box, wxID_OK);
    }, dialog);
    test::Click(dialog, wxID_OK);
  });
  RunExtAssocCommand(nullptr, stored, [&](const auto& records) {
    seen = records;
    // The non-zero result is what makes the command show the warning.
    return 1;
  });
  // The helper that answered the warning goes before the case ends.
  EXPECT_TRUE(qorm::test::PumpUntil([] { return test::NextModal::Live() == 0; }));
  // The callback gets just the added pair; the unchanged "ls" is not passed on.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].ext, L"jbi");
  EXPECT_EQ(seen[0].app, qorm::filesystem::Path::GetModulePath().GetText());
  EXPECT_NE(warning.find(kAssocFailedMessage), std::wstring::npos);
  // "jbi" was not taken over into stored, since applying it failed.
  ASSERT_EQ(stored.pairs.size(), 1u);
}

TEST_F(ExtAssocUiTest, EditDialogRangeModeChecksAndExtensionModeStripsDots) {
  auto* dialog = new CExtAssocEditDialog(nullptr);
  auto* ext = static_cast<wxTextCtrl*>(dialog->FindWindow(IDC_ASSOC_EXT));
  auto* start = static_cast<wxTextCtrl*>(dialog->FindWindow(IDC_ASSOC_RANGE_START));
  auto* end = static_cast<wxTextCtrl*>(dialog->FindWindow(IDC_ASSOC_RANGE_END));
  EXPECT_TRUE(ext->IsEnabled());
  EXPECT_FALSE(start->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(IDC_ASSOC_APP)->IsEnabled());
  dialog->SetRangeMode(true);
  EXPECT_FALSE(ext->IsEnabled());
  EXPECT_TRUE(start->IsEnabled());
  EXPECT_TRUE(static_cast<wxRadioButton*>(dialog->FindWindow(IDC_ASSOC_MODE_RANGE))->GetValue());
  EXPECT_FALSE(static_cast<wxRadioButton*>(dialog->FindWindow(IDC_ASSOC_MODE_EXT))->GetValue());
  EXPECT_TRUE(static_cast<wxRadioButton*>(dialog->FindWindow(IDC_ASSOC_THIS_EDITOR))->GetValue());
  EXPECT_EQ(end->GetValue(), L"199");

  dialog->Show();
  qorm::test::PumpUntilShown(dialog);
  EXPECT_TRUE(qorm::test::SaveScreenshot(
      dialog, qorm::test::ShotDir() / "editor_ext_assoc_edit_dialog.png"));
  std::wstring warning;
  // One above the preset end of 199 is enough to draw the range message.
  end->SetValue(L"200");
  test::Answer(warning, wxID_OK);
  test::Click(dialog, wxID_OK);
  EXPECT_NE(warning.find(L"一度に指定できる最大範囲は 99 までです"), std::wstring::npos);
  end->SetValue(L"x");
  test::Answer(warning, wxID_OK);
  test::Click(dialog, wxID_OK);
  EXPECT_NE(warning.find(L"整数を入力してください。"), std::wstring::npos);
  // The dialog was shown modeless for the checks above, so it is hidden before ShowModal() opens
  // it again.
  dialog->Hide();

  // One extension: leading dots go, and the dialog closes.
  dialog->SetRangeMode(false);
  ext->SetValue(L" ..ls ");
  wxTheApp->CallAfter([&] { test::Click(dialog, wxID_OK); });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // Blanks and both leading dots are gone from the text field as well as from the model.
  EXPECT_EQ(ext->GetValue(), L"ls");
  EXPECT_EQ(dialog->GetModel().ext, L"ls");
  dialog->Destroy();

  // An existing pair's extension is fixed.
  auto* fixed = new CExtAssocEditDialog(nullptr, L"ls", true, L"/bin/sh");
  EXPECT_FALSE(fixed->FindWindow(IDC_ASSOC_EXT)->IsEnabled());
  EXPECT_FALSE(fixed->FindWindow(IDC_ASSOC_MODE_RANGE)->IsEnabled());
  EXPECT_TRUE(fixed->FindWindow(IDC_ASSOC_APP)->IsEnabled());
  // "/bin/sh" is not this editor, so the radio button for another program starts selected.
  EXPECT_TRUE(static_cast<wxRadioButton*>(fixed->FindWindow(IDC_ASSOC_OTHER_APP))->GetValue());
  EXPECT_FALSE(static_cast<wxRadioButton*>(fixed->FindWindow(IDC_ASSOC_THIS_EDITOR))->GetValue());
  fixed->Destroy();
}

}  // namespace
}  // namespace robot_editor
