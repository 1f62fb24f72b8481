/*
 * Drives a numeric edit field and a plain one inside a dialog: typed text is evaluated as an
 * expression on focus loss or Enter, and a failed evaluation brings the previous value back. The
 * fixture builds both fields, and TypeAndLeave sends the focus events that start and end an edit.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/platform/profile.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

constexpr int kValueId = 1201;

class EditUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    dialog_ = new CxDialog(370u, nullptr);
    dialog_->SetSavePlacement(false);
    dialog_->Create("Edit");
    auto* column = new wxBoxSizer(wxVERTICAL);
    edit_ = new CxEdit(dialog_, kValueId, "5");
    other_ = new CxEdit(dialog_, wxID_ANY);
    column->Add(edit_, 0, wxALL, 4);
    column->Add(other_, 0, wxALL, 4);
    dialog_->SetSizerAndFit(column);
    // Only edit_ becomes numeric; other_ stays a text field for the hint and case checks.
    dialog_->SetNumericEdit(kValueId);
  }
  void TearDown() override {
    dialog_->Destroy();
    test::PumpUntil([gone = dialog_] { return test::Deleted(gone); });
  }
  // Types `text` into the field as the user would: focus in, text, focus out.
  void TypeAndLeave(const wxString& text) {
    // The events go straight to the field's handler, so the test needs neither a shown dialog nor
    // the real keyboard focus.
    wxFocusEvent in(wxEVT_SET_FOCUS, kValueId);
    in.SetEventObject(edit_);
    edit_->GetEventHandler()->ProcessEvent(in);
    edit_->ChangeValue(text);
    wxFocusEvent out(wxEVT_KILL_FOCUS, kValueId);
    out.SetEventObject(edit_);
    edit_->GetEventHandler()->ProcessEvent(out);
  }
  CxDialog* dialog_ = nullptr;
  CxEdit* edit_ = nullptr;
  CxEdit* other_ = nullptr;
};

TEST_F(EditUiTest, FocusLossEvaluatesAndErrorKeepsPreviousValue) {
  EXPECT_TRUE(edit_->IsNumeric());
  EXPECT_EQ(edit_->GetDecimals(), 3);
  TypeAndLeave("10/4");
  EXPECT_EQ(edit_->GetValue(), "2.5");
  EXPECT_FALSE(edit_->IsInvalid());
  EXPECT_DOUBLE_EQ(dialog_->GetItemDouble(kValueId), 2.5);

  // Division by zero marks the field invalid and restores 2.5, which the dialog also keeps
  // returning.
  TypeAndLeave("1/0");
  EXPECT_TRUE(edit_->IsInvalid());
  EXPECT_EQ(edit_->GetValue(), "2.5");
  EXPECT_DOUBLE_EQ(dialog_->GetItemDouble(kValueId), 2.5);

  // Evaluation stops at the letters and keeps the leading 12. This counts as a success, so the
  // invalid mark from the step before is cleared.
  TypeAndLeave("12abc");
  EXPECT_FALSE(edit_->IsInvalid());
  EXPECT_EQ(edit_->GetValue(), "12");
}

TEST_F(EditUiTest, EnterEvaluatesBeforeTheDialogActs) {
  // No focus loss is sent here, so Enter alone must evaluate: 1/3 rounded to three decimals is
  // 0.333.
  edit_->ChangeValue("1/3");
  test::SendEnter(edit_);
  EXPECT_EQ(edit_->GetValue(), "0.333");
}

TEST_F(EditUiTest, HintAndCaseConversion) {
  other_->SetHintText(L"name");
  EXPECT_TRUE(other_->IsShowingHint());
  std::wstring trimmed = L"untouched";
  // The hint is not content: the length is 0 and the output string is left as it was.
  EXPECT_EQ(other_->GetTrimmedText(trimmed), 0);
  EXPECT_EQ(trimmed, L"untouched");
  other_->ChangeValue("  tool a ");
  EXPECT_FALSE(other_->IsShowingHint());
  EXPECT_EQ(other_->GetTrimmedText(trimmed), 6);
  EXPECT_EQ(trimmed, L"tool a");

  other_->SetUpperCase(true);
  // Commit changes the case but keeps the outer spaces; only GetTrimmedText leaves them out.
  other_->Commit();
  EXPECT_EQ(other_->GetValue(), "  TOOL A ");
}

}  // namespace
}  // namespace qorm::mfc
