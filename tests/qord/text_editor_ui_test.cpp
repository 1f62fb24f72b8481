// The text editor dialog on screen: lines in and out, the discard question, the toolbar and
// single-button layouts, go to line, find with its reopening, Tab wherever the focus is, the
// remembered font size, and the control's scrolling in this library's form.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "libQord/text_editor.h"
#include "libQord/text_editor_find_dialog.h"
#include "libQord/text_editor_toolbar.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile_file.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qord {
namespace {

using Lines = std::vector<std::wstring>;
using qorm::mfc::CxRichEditCtrl;
using qorm::test::SendCommand;
using qorm::test::WhenModalShown;
using test::WhenNestedShown;

// The cast gives null when the item is absent or of another class, so the callbacks that call
// through the result rely on the dialog having already built its text control.
CxRichEditCtrl* TextOf(wxDialog* dialog) {
  return dynamic_cast<CxRichEditCtrl*>(dialog->FindWindow(CTextEditor::kTextItem));
}

// A key as the dialog's key hook sees it when pressed in `window`.
void PressKey(wxWindow* window, int key, bool ctrl = false, bool shift = false) {
  // The event is built by hand and processed at once. Whatever the key starts, even a nested modal
  // dialog, has ended when PressKey returns, so callers can read the result on the next line.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.SetControlDown(ctrl);
  event.SetShiftDown(shift);
  event.SetEventObject(window);
  // The key is handed to a child window; the full propagation level lets it climb through the
  // parents to the dialog.
  event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  window->GetEventHandler()->ProcessEvent(event);
}

// A toolbar button's click.
void Tool(wxDialog* dialog, int id) {
  // The command goes straight to the dialog's handler by its id, so no mouse position is involved,
  // and it has been carried out when Tool returns.
  wxCommandEvent click(wxEVT_TOOL, id);
  click.SetEventObject(dialog->FindWindow(CTextEditor::kToolBarItem));
  dialog->GetEventHandler()->ProcessEvent(click);
}

// An empty class is enough to give these tests their own suite name; profile_, which the font size
// test writes to, is inherited.
class TextEditorUi : public test::SelectionUiTest {};

// DoModal blocks until the dialog ends, so the work on the open dialog is handed to WhenModalShown
// beforehand and runs while DoModal waits. The tests below follow the same pattern: prepare the
// editor, register the callback, call DoModal, then check what the callback recorded.
TEST_F(TextEditorUi, LinesComeBackAfterOkAndStayAsHandedInAfterCancel) {
  struct Case {
    const char* name;
    Lines in;
    bool ok;
    // Also gives the line count expected in the open control, so a cancelled case needs input
    // without line breaks inside a line.
    Lines out;
  };
  // Line breaks decide the count, not the number of strings handed in: the two strings "x\ny" and
  // one more are shown and returned as three lines, and an empty list becomes one empty line.
  const Case cases[] = {
      {"three_lines", {L"a", L"b", L"c"}, true, {L"a", L"b", L"c"}},
      {"empty_gives_one_empty_line", {}, true, {L""}},
      {"line_with_a_break_comes_back_as_two", {L"x\ny", L"日本語"}, true, {L"x", L"y", L"日本語"}},
      {"cancel_after_moving_the_caret", {L"a", L"b"}, false, {L"a", L"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTextEditor editor;
    editor.SetWindowTitle(L"ポイント変数の編集");
    editor.SetText(c.in);
    // No line count can be -1, so the check after DoModal also fails if the callback never ran.
    int shown_lines = -1;
    WhenModalShown([&](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), wxString(L"ポイント変数の編集"));
      CxRichEditCtrl* text = TextOf(dialog);
      shown_lines = text->GetLineCount();
      // If this counted as an edit, Cancel would raise the discard question instead of ending the
      // dialog at once.
      text->SetSel(1, 1);  // moving the caret is no change
      SendCommand(dialog->FindWindow(c.ok ? wxID_OK : wxID_CANCEL), wxEVT_BUTTON);
    });
    // DoModal returns 1 for OK and 2 for Cancel, the two results used throughout these tests.
    EXPECT_EQ(editor.DoModal(), c.ok ? 1 : 2);
    EXPECT_EQ(shown_lines, static_cast<int>(c.out.size()));
    Lines out;
    EXPECT_EQ(editor.GetText(out), static_cast<int>(c.out.size()));
    EXPECT_EQ(out, c.out);
  }
}

TEST_F(TextEditorUi, EveryToolbarButtonShowsAPictureInBothSkins) {
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    // The skin is chosen before the editor is created, so the toolbar takes its pictures under
    // that skin.
    qorm::mfc::SetColorTheme(theme);
    SCOPED_TRACE(theme);
    CTextEditor editor;
    editor.EnableToolBar(1);
    editor.SetText({L"原点へ移動"});
    WhenModalShown([](wxDialog* dialog) {
      auto* bar = dynamic_cast<wxToolBar*>(dialog->FindWindow(CTextEditor::kToolBarItem));
      ASSERT_NE(bar, nullptr);
      qorm::test::ExpectEveryToolPictured(*bar);
      SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    editor.DoModal();
  }
  // The theme is set by a free function and not on the editor, so it outlives the loop and is put
  // back for the tests that follow.
  qorm::mfc::SetColorTheme(0);
}

TEST_F(TextEditorUi, CancelAfterTypingAsksAndOnlyYesCloses) {
  CTextEditor editor;
  editor.SetText({L"a"});
  bool open_after_no = false;
  std::vector<wxString> questions;
  WhenModalShown([&](wxDialog* dialog) {
    // This edit is what makes Cancel ask; in the first test, where only the caret moves, Cancel
    // closes without a question.
    TextOf(dialog)->AddText("typed");
    // No has to come first, since Yes ends the dialog and leaves nothing to cancel a second time.
    for (const int answer : {wxID_NO, wxID_YES}) {
      // Registered before the click on Cancel, because the question runs its own modal loop inside
      // that click and has to be answered there.
      WhenNestedShown(dialog, [&questions, answer](wxDialog* box) {
        questions.push_back(box->GetTitle());
        SendCommand(box->FindWindow(answer), wxEVT_BUTTON);
      });
      SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
      // The click has returned, so the question is gone and IsModal tells whether the editor
      // survived the answer No.
      if (answer == wxID_NO) open_after_no = dialog->IsModal();
    }
  });
  EXPECT_EQ(editor.DoModal(), 2);
  EXPECT_TRUE(open_after_no);
  EXPECT_EQ(questions.size(), 2u);
  Lines out;
  editor.GetText(out);
  // The typed text was in the control when the dialog closed, yet the editor still holds the line
  // it was given.
  EXPECT_EQ(out, Lines{L"a"});
}

// Single-button mode acts only while the toolbar is shown: its one button stands where
// Cancel was and ends with OK.
TEST_F(TextEditorUi, ToolbarAndSingleButtonLayouts) {
  // These two positions are measured in the plain case and compared in the later ones, so they
  // live outside the loop.
  int cancel_right = -1;
  int text_top_with_toolbar = -1;
  struct Case {
    const char* name;
    bool toolbar;
    bool single;
  };
  // The order matters: the plain case must run first because it supplies the right edge of Cancel
  // and the top of the text area that the other two are measured against.
  for (const Case& c : {Case{"plain", true, false}, Case{"single_button", true, true},
                        Case{"single_without_toolbar", false, true}}) {
    SCOPED_TRACE(c.name);
    CTextEditor editor;
    editor.EnableToolBar(c.toolbar ? 1 : 0);
    if (c.single) editor.SetSingleButtonMode(L"閉じる");
    WhenModalShown([&](wxDialog* dialog) {
      // The checks below compare window positions, which are meaningful only once the dialog is on
      // screen and laid out.
      qorm::test::PumpUntilShown(dialog);
      auto* toolbar = dynamic_cast<wxToolBar*>(dialog->FindWindow(CTextEditor::kToolBarItem));
      wxWindow* ok = dialog->FindWindow(wxID_OK);
      wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
      const int text_top = TextOf(dialog)->GetPosition().y;
      EXPECT_EQ(toolbar != nullptr, c.toolbar);
      if (toolbar != nullptr) {
        EXPECT_EQ(toolbar->GetToolsCount(), 17u) << "14 commands and 3 separators";
        EXPECT_EQ(toolbar->GetToolShortHelp(kEditRedoCommand), wxString(L"やり直し (Ctrl + Y)"));
        EXPECT_GE(text_top, toolbar->GetRect().GetBottom());
        for (const int id : {kEditCutCommand, kEditFontCommand}) {
          EXPECT_TRUE(toolbar->GetToolEnabled(id)) << id;
        }
      }
      if (!c.single) {
        cancel_right = cancel->GetRect().GetRight();
        text_top_with_toolbar = text_top;
        SendCommand(cancel, wxEVT_BUTTON);
        return;
      }
      // Only the two single-button cases get here. With the toolbar Cancel is hidden and OK
      // carries the given label; without it the mode has no effect, so Cancel stays and OK keeps
      // its own label.
      EXPECT_EQ(cancel->IsShown(), !c.toolbar);
      EXPECT_EQ(ok->GetLabel(), c.toolbar ? wxString(L"閉じる") : wxString("OK"));
      if (c.toolbar) {
        EXPECT_EQ(ok->GetRect().GetRight(), cancel_right);
      } else {
        EXPECT_LT(text_top, text_top_with_toolbar) << "the text area keeps the top";
      }
      SendCommand(ok, wxEVT_BUTTON);
    });
    // The relabelled button is still wxID_OK, so closing with it returns 1 and not the 2 of
    // Cancel.
    EXPECT_EQ(editor.DoModal(), c.single ? 1 : 2);
  }
}

TEST_F(TextEditorUi, GoToLineByCtrlG) {
  struct Case {
    const wchar_t* entry;
    int line;
  };
  for (const Case& c : {Case{L"0", 0}, Case{L"1", 0}, Case{L"99", 9}, Case{L"4", 3}}) {
    SCOPED_TRACE(wxString(c.entry));
    CTextEditor editor;
    editor.SetText(Lines(10, L"line"));
    editor.SetInitialCaretPos(5, 2);
    int line = -1;
    wxString box_label;
    WhenModalShown([&](wxDialog* dialog) {
      CxRichEditCtrl* text = TextOf(dialog);
      EXPECT_EQ(text->GetCurrentLine(), 5);
      WhenNestedShown(dialog, [&](wxDialog* box) {
        box_label = box->GetTitle();
        dynamic_cast<wxTextCtrl*>(box->FindWindow(1004))->SetValue(c.entry);
        SendCommand(box->FindWindow(wxID_OK), wxEVT_BUTTON);
      });
      // The callback above must already be in place, since the key opens the line box and returns
      // only after that box has closed.
      PressKey(text, 'G', true);
      line = text->GetCurrentLine();
      EXPECT_EQ(text->GetCurrentPos(), text->PositionFromLine(line));
      SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    EXPECT_EQ(editor.DoModal(), 2);
    EXPECT_EQ(line, c.line);
  }
}

// Counts the beeps instead of sounding them.
class CountingEditor : public CTextEditor {
 public:
  int beeps = 0;

 protected:
  void MessageBeep() override { ++beeps; }
};

// The text is "abc", a line break and "xyz", with the caret behind the "z". Searching down for
// "abc" fails with beep 1 and reopens the find dialog; searching up then selects 0 to 3. F3
// searches down from there, fails again and gives beep 2. Exactly two find dialogs may appear in
// all.
TEST_F(TextEditorUi, FindWithoutMatchBeepsAndReopensTheFindDialog) {
  CountingEditor editor;
  editor.SetText({L"abc", L"xyz"});
  editor.SetInitialCaretPos(1, 3);  // the end of the text
  std::vector<wxWindow*> parents;
  int beeps_after_first = -1;
  long found_start = -1;
  long found_end = -1;
  int beeps_after_f3 = -1;
  WhenModalShown([&](wxDialog* dialog) {
    // Downwards "abc" only occurs before the caret; the second time upwards finds it.
    std::function<void(wxDialog*)> second = [&](wxDialog* find) {
      parents.push_back(find->GetParent());
      beeps_after_first = editor.beeps;
      // The reopened dialog must still hold the search text, as only the direction is changed
      // before OK is pressed again.
      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(find->FindWindow(CTextEditorFindDialog::kFindItem))
                    ->GetValue(),
                wxString("abc"));
      dynamic_cast<wxRadioButton*>(find->FindWindow(CTextEditorFindDialog::kUpItem))
          ->SetValue(true);
      SendCommand(find->FindWindow(wxID_OK), wxEVT_BUTTON);
    };
    WhenNestedShown(dialog, [&](wxDialog* find) {
      parents.push_back(find->GetParent());
      dynamic_cast<wxTextCtrl*>(find->FindWindow(CTextEditorFindDialog::kFindItem))
          ->SetValue("abc");
      // Has to be registered before OK is pressed, because the failed search brings up the next
      // find dialog on its own.
      WhenNestedShown(dialog, second);
      SendCommand(find->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    CxRichEditCtrl* text = TextOf(dialog);
    PressKey(text, 'F', true);
    // Both find dialogs have closed by now, so this is the selection left by the upward search.
    text->GetSel(found_start, found_end);
    PressKey(text, WXK_F3);  // downwards, whatever the direction option says
    beeps_after_f3 = editor.beeps;
    SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(editor.DoModal(), 2);
  ASSERT_EQ(parents.size(), 2u);
  EXPECT_EQ(parents[0], &editor) << "parented to the editor";
  EXPECT_EQ(beeps_after_first, 1);
  EXPECT_EQ(found_start, 0);
  EXPECT_EQ(found_end, 3);
  EXPECT_EQ(beeps_after_f3, 2);
}

TEST_F(TextEditorUi, TabInsertsWhereverTheFocusIsUnlessReadOnly) {
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only" : "editable");
    CTextEditor editor;
    editor.SetReadOnly(read_only ? 1 : 0);
    editor.SetText({L"abc"});
    std::wstring after;
    WhenModalShown([&](wxDialog* dialog) {
      wxWindow* ok = dialog->FindWindow(wxID_OK);
      // With the focus on a button, Tab would normally move to the next control; here it has to
      // reach the text instead.
      ok->SetFocus();
      PressKey(ok, WXK_TAB);
      PressKey(ok, 'V', true);  // paste changes nothing either when read-only
      after = TextOf(dialog)->GetText().ToStdWstring();
      // OK is used in both cases because Cancel would ask about the inserted tab.
      SendCommand(ok, wxEVT_BUTTON);
    });
    EXPECT_EQ(editor.DoModal(), 1);
    if (read_only) {
      EXPECT_EQ(after, L"abc");
    } else {
      EXPECT_EQ(after, L"\tabc") << "at the caret, which starts at 0";
    }
  }
}

// The size is stored whenever the editor closes and the next editor opens with it; a stored
// size below 1 is used as 1, and the smaller command stops there.
TEST_F(TextEditorUi, FontSizeIsRememberedUnderTheEditorsKey) {
  {
    CTextEditor editor;
    WhenModalShown([&](wxDialog* dialog) {
      // Each command adds one point, so four of them take the starting size of 10 to the 14
      // checked below.
      for (int i = 0; i < 4; ++i) Tool(dialog, kEditFontLargeCommand);
      SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    EXPECT_EQ(editor.DoModal(), 2);
  }
  // The dialog was left with Cancel, so storing the size does not depend on OK. The name stays
  // empty as no font was chosen.
  EXPECT_EQ(Data(L"qord.Dialog:1025:FontSize"), L"14");
  EXPECT_EQ(Data(L"qord.Dialog:1025:FontName"), L"");
  struct Case {
    const wchar_t* stored;
    int shown;
    int after_smaller;
  };
  // The null case writes nothing and so opens with the 14 left by the block above. It stores 13 on
  // closing, which the second case overwrites with "0" before its editor is created.
  for (const Case& c : {Case{nullptr, 14, 13}, Case{L"0", 1, 1}}) {
    SCOPED_TRACE(c.shown);
    if (c.stored != nullptr) {
      profile_.WriteString(qorm::mfc::kDialogDataSection, L"qord.Dialog:1025:FontSize", c.stored);
    }
    CTextEditor editor;
    int shown = -1;
    int after = -1;
    WhenModalShown([&](wxDialog* dialog) {
      shown = TextOf(dialog)->GetFontPointSize();
      Tool(dialog, kEditFontSmallCommand);
      after = TextOf(dialog)->GetFontPointSize();
      SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(editor.DoModal(), 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(after, c.after_smaller);
  }
}

// The font dialog answering with a face whose name is longer than 31 characters.
class FontChoosingEditor : public CTextEditor {
 public:
  // Cut to 31 characters this name would end after "Bold", so a shortened copy cannot pass the
  // comparisons in the test.
  static constexpr wchar_t kFace[] = L"DejaVu Sans Mono Condensed Bold Oblique Extra";
  std::wstring offered_face;
  int offered_points = 0;

 protected:
  bool ChooseFont(std::wstring& face, int& points) override {
    offered_face = face;
    offered_points = points;
    face = kFace;
    points = 14;
    return true;
  }
};

TEST_F(TextEditorUi, FontFromTheFontDialogIsStoredWholeAndUsedNextTime) {
  {
    FontChoosingEditor editor;
    editor.SetText({L"a"});
    WhenModalShown([&](wxDialog* dialog) {
      Tool(dialog, kEditFontCommand);
      SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    EXPECT_EQ(editor.DoModal(), 2);
    // With no size in the profile the editor offers 10 points.
    EXPECT_EQ(editor.offered_points, 10);
  }
  EXPECT_EQ(Data(L"qord.Dialog:1025:FontSize"), L"14");
  EXPECT_EQ(Data(L"qord.Dialog:1025:FontName"), FontChoosingEditor::kFace);
  // No font command is sent to this second editor, so the face and size it shows can only come
  // from what the first one stored.
  FontChoosingEditor next;
  int size = -1;
  std::wstring face;
  WhenModalShown([&](wxDialog* dialog) {
    size = TextOf(dialog)->GetFontPointSize();
    face = TextOf(dialog)->GetFontFaceName();
    SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(next.DoModal(), 2);
  EXPECT_EQ(size, 14);
  EXPECT_EQ(face, FontChoosingEditor::kFace);
}

// The editor's control scrolls in this library's form: the caret stays at the end of the
// text, and Ctrl+wheel keeps the top line.
TEST_F(TextEditorUi, ScrollToLastLineAndCtrlWheelKeepTheCaretAtTheEnd) {
  Lines lines;
  for (int i = 0; i < 100; ++i) lines.push_back(L"line " + std::to_wstring(i));
  CTextEditor editor;
  editor.SetText(lines);
  WhenModalShown([&](wxDialog* dialog) {
    CxRichEditCtrl* text = TextOf(dialog);
    // The argument -1 means the last line. The lines count from 0, so the last of 100 is 99, and
    // it can stand at the very top of the view.
    text->ScrollToLine(-1);
    EXPECT_EQ(text->GetFirstVisibleLine(), 99);
    EXPECT_EQ(text->GetCurrentPos(), text->GetLength());

    text->ScrollToLine(40);
    // Position 5 is in the first line, so finding the caret at the end afterwards shows that
    // handling the wheel put it there.
    text->SetSel(5, 5);
    const int size = text->GetFontPointSize();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(text);
    // A rotation equal to the delta is one notch, which with Ctrl held changes the size by one
    // point instead of scrolling.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    wheel.SetControlDown(true);
    text->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(text->GetFontPointSize(), size + 1);
    EXPECT_EQ(text->GetFirstVisibleLine(), 40);
    EXPECT_EQ(text->GetCurrentPos(), text->GetLength());
    SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(editor.DoModal(), 2);
}

// The path viewer's calls from a program of its own whose profile lives in a temporary
// config folder: the lines come back unchanged, and the editor opens with the font size the
// profile holds (14) and stores it four points larger.
class TextEditorHost : public test::HostProgramTest {};

TEST_F(TextEditorHost, ViewerCallsAndTheStoredFontSize) {
  // The link leads to the running test binary, so the sample program is looked for beside it,
  // whatever the working directory is.
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qord_host_sample";
  // Both names must match those the sample program uses for its profile, or the two would work on
  // different files.
  const auto profile_file = qorm::platform::FileProfile::PathFor(L"QordHost", L"qord_host_sample");
  ASSERT_TRUE(qorm::platform::FileProfile(profile_file)
                  .WriteString(L"DialogData", L"qord.Dialog:1025:FontSize", L"14"));
  EXPECT_EQ(test::RunProgram({program.string(), "texteditor"}), 0)
      << "the lines a, b and c come back";
  // A new profile object is opened after the program has ended, so that the value it stored is
  // read from the file.
  qorm::platform::FileProfile profile(profile_file);
  EXPECT_EQ(profile.GetString(L"DialogData", L"qord.Dialog:1025:FontSize", L""), L"18");
}

}  // namespace
}  // namespace qord
