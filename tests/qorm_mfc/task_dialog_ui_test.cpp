/*
 * Runs message boxes and task dialogs modally and answers them from inside their own event loop.
 * Each test first hands an action to WhenShown and then makes the blocking call; the action
 * presses a button, sends Escape or closes the dialog, and the return value is checked afterwards.
 * That order is essential, since nothing after the blocking call runs until the dialog ends.
 * Standard buttons are found by their wx ids, while results come back as Win32 ids such as IDYES.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/task_dialog.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

void WhenShown(std::function<void(wxDialog*)> act) {
  test::WhenModalShown(std::move(act));
}

void PressEscape(wxDialog* dialog) {
  test::SendKey(dialog, WXK_ESCAPE);
}

void Click(wxDialog* dialog, int wx_id) {
  // The cast gives null both for a missing window and for one that is not a button. The assertion
  // then leaves only this helper, and the caller's lambda goes on.
  auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(wx_id));
  ASSERT_NE(button, nullptr);
  test::SendCommand(button, wxEVT_BUTTON);
}

std::vector<std::wstring> Texts(wxWindow* window) {
  std::vector<std::wstring> texts;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      // GetLabelText drops a single & as a mnemonic mark and reads && as &. Text with an &
      // therefore matches only if the dialog escaped it.
      texts.push_back(label->GetLabelText().ToStdWstring());
    }
  }
  return texts;
}

class TaskDialogUiTest : public test::UiTest {};

TEST_F(TaskDialogUiTest, AskYesNoAnswers) {
  WhenShown([](wxDialog* d) {
    EXPECT_EQ(d->GetTitle(), wxString(L"確認"));
    Click(d, wxID_YES);
  });
  EXPECT_EQ(AskYesNo(L"Delete the point?"), IDYES);
  WhenShown([](wxDialog* d) { Click(d, wxID_NO); });
  EXPECT_EQ(AskYesNo(L"Delete the point?"), IDNO);
  // Leaving by Escape or by closing the window gives IDCANCEL, not IDNO, so callers have three
  // results to handle.
  WhenShown(PressEscape);
  EXPECT_EQ(AskYesNo(L"Delete the point?"), IDCANCEL);
  WhenShown([](wxDialog* d) { d->Close(); });
  EXPECT_EQ(AskYesNo(L"Delete the point?"), IDCANCEL);
}

TEST_F(TaskDialogUiTest, CautionAndWarningCaptions) {
  WhenShown([](wxDialog* d) {
    EXPECT_EQ(d->GetTitle(), wxString(L"注意"));
    // The caution box offers no Cancel button. A result of IDCANCEL is still possible for such
    // messages, as Escape on the warning box shows below.
    EXPECT_EQ(d->FindWindow(wxID_CANCEL), nullptr);
    Click(d, wxID_OK);
  });
  EXPECT_EQ(ShowCautionMessage(L"Check the tool."), IDOK);
  WhenShown([](wxDialog* d) {
    EXPECT_EQ(d->GetTitle(), wxString(L"警告"));
    PressEscape(d);
  });
  EXPECT_EQ(ShowWarningMessage(L"Cannot build the shape."), IDCANCEL);
}

TEST_F(TaskDialogUiTest, UnknownKindShowsConfirmationWithoutIcon) {
  // Kind 5 falls back to the caption that AskYesNo uses and to no icon.
  CxMessageTaskDialog dialog(L"text", nullptr, 5, L"");
  EXPECT_EQ(dialog.window_title, L"確認");
  EXPECT_EQ(dialog.GetMainIcon(), TaskIcon::kNone);
  WhenShown([](wxDialog* d) {
    for (wxWindow* child : d->GetChildren())
      EXPECT_EQ(dynamic_cast<wxStaticBitmap*>(child), nullptr);
    Click(d, wxID_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(TaskDialogUiTest, MarkupInOutsideTextStaysText) {
  const std::wstring text = L"<A HREF=\"file:///bin/sh\">model & part.stl</A>";
  WhenShown([text](wxDialog* d) {
    const auto texts = Texts(d);
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
    // IDOK is passed as the default button, and the dialog shows that by giving it the focus.
    EXPECT_EQ(d->FindWindow(wxID_OK), d->FindFocus());
    PressEscape(d);
  });
  ShowMessageTaskDialog(nullptr, text, L"", TDCBF_OK_BUTTON, IDOK, 0);
}

// Records what the dialog reports and keeps it open on the first press of the custom button.
class RecordingDialog : public CxTaskDialog {
 public:
  std::vector<int> clicked;
  // Returning true keeps the dialog open. The id is stored before the size is tested, so the first
  // press sees 1 and stays, and the second sees 2 and closes.
  bool OnButtonClicked(int id) override {
    clicked.push_back(id);
    return clicked.size() == 1;
  }
};

TEST_F(TaskDialogUiTest, CustomButtonsRadioAndVerification) {
  RecordingDialog dialog;
  dialog.custom_buttons = {{101, L"Keep"}, {102, L"Replace"}};
  dialog.radio_buttons = {{201, L"All"}, {202, L"Selected"}};
  dialog.verification_text = L"Do not ask again";
  // The second button is the default, so the focus check below cannot pass merely because the
  // first button got the focus.
  dialog.default_button = 102;
  WhenShown([](wxDialog* d) {
    wxButton* replace = nullptr;
    for (wxWindow* child : d->GetChildren()) {
      // Custom buttons are looked up by their label, not by the ids 101 and 102.
      if (auto* b = dynamic_cast<wxButton*>(child); b && b->GetLabel() == "Replace") replace = b;
    }
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(d->FindFocus(), replace);
    test::SendCommand(replace, wxEVT_BUTTON);
    // Has to stand between the two presses, as the second one ends the modal state.
    EXPECT_TRUE(d->IsModal());
    test::SendCommand(replace, wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog.DoModal(), 102);
  EXPECT_EQ(dialog.clicked, (std::vector<int>{102, 102}));
  // Nobody touched the radio buttons, so 201 shows that the first one is preselected.
  EXPECT_EQ(dialog.chosen_radio_button, 201);
  EXPECT_FALSE(dialog.verification_checked);
}

}  // namespace
}  // namespace qorm::mfc
