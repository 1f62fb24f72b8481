/*
 * Runs real dialogs through their life: placement and bound values come from the profile, and both
 * go back when the dialog ends, by OK or by Cancel. Further cases cover Enter acting as Tab and
 * the dark skin with its skinned flag. ShowModal blocks, so the modal tests queue their user
 * actions with CallAfter first; these run inside the modal loop and leave results in locals that
 * are checked after it returns. Each dialog is built in two steps, constructor then Build, so that
 * flags can be set in between.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/platform/window_placement.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

constexpr int kFirstEdit = 1001;

constexpr int kSecondEdit = 1002;

// A small dialog: two text fields, a check box and OK / Cancel.
class SampleDialog : public CxDialog {
 public:
  SampleDialog(unsigned template_id, wxWindow* parent) : CxDialog(template_id, parent) {}

  // Kept apart from the constructor so that a test can call SetSkinned before the window and its
  // controls exist. The control pointers are null until this has run.
  void Build() {
    Create("Sample");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, "Tool diameter"), 0, wxALL, 6);
    first = new wxTextCtrl(this, kFirstEdit, "10");
    second = new wxTextCtrl(this, kSecondEdit, "20");
    column->Add(first, 0, wxEXPAND | wxALL, 6);
    column->Add(second, 0, wxEXPAND | wxALL, 6);
    check = new CxCheckBox(this, wxID_ANY, "Use holder");
    column->Add(check, 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    ok = new CxButton(this, wxID_OK, "OK");
    buttons->Add(ok, 0, wxALL, 6);
    buttons->Add(new CxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(column);
  }

  // Counts the calls of OnInitDialogEx, so a test can wait for the deferred initialisation and
  // also see that it ran just once.
  int init_ex_calls = 0;
  wxTextCtrl* first = nullptr;
  wxTextCtrl* second = nullptr;
  CxCheckBox* check = nullptr;
  CxButton* ok = nullptr;

 protected:
  void OnInitDialogEx() override { ++init_ex_calls; }
};

class DialogUiTest : public test::ProfileUiTest {};

TEST_F(DialogUiTest, RestoresStoredPlacementAndWritesBoundValuesOnOk) {
  WindowPlacement stored;
  stored.showCmd = 1;
  // The rectangle is left, top, right, bottom: 720 - 120 by 590 - 90 gives the size of 600 by 500
  // expected below, at (120, 90).
  stored.rcNormalPosition = {120, 90, 720, 590};
  ASSERT_TRUE(WriteWindowPlacement(L"Dialog:356", stored));
  // Stored before the binding, so that Count reads 4 and not its default 1; Depth has no entry and
  // takes 1.5.
  WriteDialogInt(L"Dialog:356", L"Count", 4);

  int count = 0;
  double depth = 0;
  auto* dialog = new SampleDialog(356, nullptr);
  dialog->Build();
  dialog->BindDialogInt(L"Count", &count, 1);
  dialog->BindDialogDouble(L"Depth", &depth, 1.5);
  EXPECT_EQ(count, 4);
  EXPECT_DOUBLE_EQ(depth, 1.5);

  wxRect shown_at;
  int init_ex_before_ok = -1;
  // Queued before ShowModal, which does not return until the dialog ends. The lambda captures
  // locals by reference, which works because this function is still waiting in ShowModal when it
  // runs.
  wxTheApp->CallAfter([&] {
    // The deferred initialisation runs once the dialog shows.
    test::PumpUntil([&] { return dialog->init_ex_calls > 0; });
    test::PumpUntilShown(dialog);
    shown_at = dialog->GetScreenRect();
    init_ex_before_ok = dialog->init_ex_calls;
    // The bindings hold the addresses of these variables, so changing them is enough for OK to
    // store the new values.
    count = 9;
    depth = 0.25;
    test::SendCommand(dialog->ok, wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // Values are written when the dialog ends, before it is destroyed.
  EXPECT_EQ(Data(L"Dialog:356:Count"), L"9");
  EXPECT_EQ(Data(L"Dialog:356:Depth"), L"0.250000");
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });

  EXPECT_EQ(init_ex_before_ok, 1);
  EXPECT_EQ(shown_at.GetTopLeft(), wxPoint(120, 90));
  EXPECT_EQ(shown_at.GetSize(), wxSize(600, 500));
  WindowPlacement saved;
  // The dialog was not moved, so the placement saved at its end must equal the one it was opened
  // with.
  ASSERT_TRUE(ReadWindowPlacement(L"Dialog:356", saved, {}));
  EXPECT_EQ(saved.showCmd, 1);
  EXPECT_EQ(saved.rcNormalPosition.left, 120);
  EXPECT_EQ(saved.rcNormalPosition.right, 720);
}

TEST_F(DialogUiTest, CancelAlsoWritesBoundValues) {
  int count = 0;
  auto* dialog = new SampleDialog(357, nullptr);
  dialog->Build();
  dialog->BindDialogInt(L"Count", &count, 1);
  wxTheApp->CallAfter([&] {
    count = 5;
    dialog->Close();  // the close box cancels
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_EQ(Data(L"Dialog:357:Count"), L"5");
  dialog->Destroy();
}

// Enter in a field moves the focus to the next field with key flag 0x4; Enter on OK still
// ends the dialog.
TEST_F(DialogUiTest, EnterActsAsTabWithKeyFlag4) {
  auto* dialog = new SampleDialog(358, nullptr);
  dialog->Build();
  dialog->SetKeyFlags(CxDialog::kEnterAsTab);
  // The starting values are the opposite of what is expected, so a check fails if the queued
  // actions never ran.
  bool enter_passed_on = true;
  wxWindow* focus_after_enter = nullptr;
  bool still_open_after_enter = false;
  bool enter_on_ok_passed_on = false;
  wxTheApp->CallAfter([&] {
    dialog->Raise();
    dialog->first->SetFocus();
    test::PumpUntil([&] { return wxWindow::FindFocus() == dialog->first; });
    enter_passed_on = test::SendEnter(dialog->first);
    // The focus change may arrive later than the key event, so the loop is pumped until the second
    // field has it.
    test::PumpUntil([&] { return wxWindow::FindFocus() == dialog->second; });
    focus_after_enter = wxWindow::FindFocus();
    still_open_after_enter = dialog->IsModal();
    // Not swallowed by the dialog: the key reaches the button, which presses it.
    enter_on_ok_passed_on = test::SendEnter(dialog->ok);
    // Ends the modal loop with OK by an explicit command, so the return of ShowModal does not
    // depend on what the sent key does to the button.
    test::SendCommand(dialog->ok, wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_FALSE(enter_passed_on);
  EXPECT_TRUE(still_open_after_enter);
  EXPECT_EQ(focus_after_enter, dialog->second);
  EXPECT_TRUE(enter_on_ok_passed_on);
  dialog->Destroy();
}

TEST_F(DialogUiTest, DarkSkinOnlyForSkinnedDialogsUnderTheme3) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  for (bool skinned : {true, false}) {
    auto* dialog = new SampleDialog(359, nullptr);
    // Set before Build, so the flag is in place when the dialog and its controls are created.
    dialog->SetSkinned(skinned);
    dialog->Build();
    dialog->Show();
    test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
    // Comparing the match itself with skinned covers both rounds: the theme colour must be there
    // when skinned is true and must be absent when it is false.
    EXPECT_EQ(dialog->GetBackgroundColour() == ThemeColour(901), skinned) << skinned;
    EXPECT_EQ(dialog->check->GetForegroundColour() == ThemeColour(101), skinned) << skinned;
    EXPECT_EQ(dialog->ok->IsDark(), skinned) << skinned;
    dialog->Destroy();
  }
  // The destroyed dialogs go before the case ends.
  EXPECT_TRUE(test::PumpUntil(test::NothingLeftToDelete));
}

TEST_F(DialogUiTest, ChildDialogFollowsItsParentsSkinnedFlag) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  auto* parent = new SampleDialog(360, nullptr);
  parent->SetSkinned(false);
  parent->Build();
  parent->Show();
  auto* child = new SampleDialog(361, parent);
  child->Build();
  EXPECT_EQ(child->GetParent(), parent);
  // A new dialog starts as skinned even under an unskinned parent; the parent's flag is taken over
  // only by the time the child is on screen, as the second check shows.
  EXPECT_TRUE(child->IsSkinned());
  child->Show();
  test::PumpUntil([&] { return child->IsShownOnScreen(); });
  EXPECT_FALSE(child->IsSkinned());
  EXPECT_NE(child->GetBackgroundColour(), ThemeColour(901));
  child->Destroy();
  parent->Destroy();
  test::PumpUntil([gone = parent] { return test::Deleted(gone); });
}

}  // namespace
}  // namespace qorm::mfc
