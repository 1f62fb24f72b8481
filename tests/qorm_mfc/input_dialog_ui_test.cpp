/*
 * Runs the input box for real and plays the user from inside its modal loop. Since DoModal blocks,
 * each test queues its actions with WhenShown first; they fill the field, send keys or button
 * events, and so close the box. The test then checks DoModal's result, 1 for OK and 2 for cancel,
 * or the value left in the dialog object.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/input_dialog.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// Collects the descendants of type T depth first, a child before its own children. The button
// checks rely on this order: index 0 is OK, index 1 is Cancel.
template <class T>
std::vector<T*> AllOf(wxWindow* window) {
  std::vector<T*> found;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    for (T* t : AllOf<T>(child)) found.push_back(t);
  }
  return found;
}

// Runs `act` on the input box and its field once it shows.
void WhenShown(std::function<void(wxDialog*, wxTextCtrl*)> act) {
  // Has to be called before DoModal. `act` is copied into the handler and runs only if the box
  // holds exactly one text field, however deeply nested.
  test::WhenModalShown([act](wxDialog* box) {
    const auto fields = AllOf<wxTextCtrl>(box);
    ASSERT_EQ(fields.size(), 1u);
    act(box, fields[0]);
  });
}

class InputDialogUiTest : public test::UiTest {};

TEST_F(InputDialogUiTest, EnterTakesTheTextEscapeKeepsTheValue) {
  CxInputDialog input(nullptr, L"Tool", L"Tool number");
  input.value = L"10";
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    EXPECT_EQ(box->GetTitle(), "Tool");
    EXPECT_EQ(field->GetValue(), "10");
    field->ChangeValue("12");
    test::SendKey(box, WXK_RETURN);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_EQ(input.value, L"12");

  // The same object runs again: 99 is typed but cancelled, so value stays at the 12 of the first
  // run.
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    field->ChangeValue("99");
    test::SendKey(box, WXK_ESCAPE);
  });
  EXPECT_EQ(input.DoModal(), 2);
  EXPECT_EQ(input.value, L"12");

  // Empty text is accepted by default and replaces the 12, unlike a cancel.
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    field->ChangeValue("");
    test::SendKey(box, WXK_RETURN);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_EQ(input.value, L"");
}

TEST_F(InputDialogUiTest, EmptyInputNotAllowedKeepsTheBoxOpen) {
  CxInputDialog input(nullptr, std::nullopt, L"Name");
  input.allow_empty_input = false;
  bool open_after_enter = false;
  // Return on the empty field must neither close the box nor take the focus from the field; the
  // second Return, with text, ends DoModal. The state after the first one is kept in a local and
  // checked once the loop is over.
  WhenShown([&](wxDialog* box, wxTextCtrl* field) {
    test::SendKey(box, WXK_RETURN);
    open_after_enter = box->IsModal();
    EXPECT_EQ(wxWindow::FindFocus(), field);
    field->ChangeValue("a");
    test::SendKey(box, WXK_RETURN);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_TRUE(open_after_enter);
  EXPECT_EQ(input.value, L"a");
}

TEST_F(InputDialogUiTest, MaskedFieldHidesItsTextAndStillHandsItBack) {
  CxInputDialog input(nullptr, L"Login", L"Password");
  input.masked = true;
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
    field->ChangeValue("s3;cr}t");
    test::SendKey(box, WXK_RETURN);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_EQ(input.value, L"s3;cr}t");

  CxInputDialog plain(nullptr, L"Name", L"Name");
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    EXPECT_FALSE(field->HasFlag(wxTE_PASSWORD));
    test::SendKey(box, WXK_ESCAPE);
  });
  EXPECT_EQ(plain.DoModal(), 2);
}

TEST_F(InputDialogUiTest, TabCyclesAndOkOnlyHidesCancel) {
  CxInputDialog input(nullptr, std::nullopt, L"Name");
  WhenShown([](wxDialog* box, wxTextCtrl* field) {
    const auto buttons = AllOf<wxButton>(box);
    ASSERT_EQ(buttons.size(), 2u);
    // The focus starts in the field, so three tabs visit OK, Cancel and then the field again.
    std::vector<wxWindow*> seen;
    for (int i = 0; i < 3; ++i) {
      test::SendKey(box, WXK_TAB);
      seen.push_back(wxWindow::FindFocus());
    }
    EXPECT_EQ(seen, (std::vector<wxWindow*>{buttons[0], buttons[1], field}));
    test::SendCommand(buttons[1], wxEVT_BUTTON);
  });
  EXPECT_EQ(input.DoModal(), 2);

  input.ok_only = true;
  WhenShown([](wxDialog* box, wxTextCtrl*) {
    // Cancel is hidden but still exists, so it keeps index 1.
    const auto buttons = AllOf<wxButton>(box);
    EXPECT_FALSE(buttons[1]->IsShown());
    EXPECT_EQ(buttons[0]->GetLabel(), "OK");
    test::SendCommand(buttons[0], wxEVT_BUTTON);
  });
  EXPECT_EQ(input.DoModal(), 1);
}

TEST_F(InputDialogUiTest, NextBoxOpensWhereTheLastWasMoved) {
  wxPoint moved_to;
  {
    CxInputDialog first(nullptr, std::nullopt, L"First");
    WhenShown([&](wxDialog* box, wxTextCtrl*) {
      const wxPoint moved_from = box->GetScreenPosition();
      box->Move(box->GetPosition() + wxPoint(37, 23));
      // The move may take effect only with later events, so the position is read once it has
      // changed. moved_to is where the box really ended, which need not be exactly 37, 23 further.
      test::PumpUntil([&] { return box->GetScreenPosition() != moved_from; });
      moved_to = box->GetScreenPosition();
      test::SendKey(box, WXK_ESCAPE);
    });
    first.DoModal();
  }
  // The first dialog object is gone by now, so the remembered position has to outlive it.
  CxInputDialog second(nullptr, std::nullopt, L"Second");
  wxPoint opened_at;
  WhenShown([&](wxDialog* box, wxTextCtrl*) {
    opened_at = box->GetScreenPosition();
    test::SendKey(box, WXK_ESCAPE);
  });
  second.DoModal();
  EXPECT_EQ(opened_at, moved_to);
}

}  // namespace
}  // namespace qorm::mfc
