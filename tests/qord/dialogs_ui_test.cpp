// The library's dialogs on screen: where the settings editor keeps its placement (in a real
// program using the shared libraries, run from a copy), the library's own dark decision,
// and the input box's refusals.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libQord/config_editor.h"
#include "libQord/input_dialog.h"
#include "libQord/skin.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/util/property_tree.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qord {
namespace {

using qorm::test::SendCommand;
using qorm::test::SendKey;
using qorm::test::WhenModalShown;

// Supplies dir_, the directory the program is copied into.
class HostProgram : public test::HostProgramTest {};

// The program is copied out of the build tree first: it still finds the shared libraries.
// It runs the settings editor, then the difference viewer; each keeps its placement under its
// library key and leaves the program's own dialog of the same template alone.
TEST_F(HostProgram, PlacementLandsUnderTheLibraryKeyOfTheProgramsProfile) {
  const std::filesystem::path program = dir_ / "bin" / "qord_host_sample";
  // copy_file does not create missing directories.
  std::filesystem::create_directories(program.parent_path());
  // The host program is built beside this test executable.
  const std::filesystem::path built =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qord_host_sample";
  std::filesystem::copy_file(built, program);
  const auto profile_file = qorm::platform::FileProfile::PathFor(L"QordHost", L"qord_host_sample");

  struct Case {
    const char* argument;
    const wchar_t* key;
  };
  // Without an argument the program shows the settings editor, with "diff" the difference viewer.
  // Each case has the key that the program's own dialog of that template would use.
  for (const Case& c : {Case{"", L"Dialog:1022"}, Case{"diff", L"Dialog:1011"}}) {
    SCOPED_TRACE(c.argument);
    // Written before the run, so that a library dialog saving under the plain key would overwrite
    // it and be noticed.
    ASSERT_TRUE(qorm::platform::FileProfile(profile_file)
                    .WriteString(L"WindowPlacement", c.key, L"the program's own"));
    std::vector<std::string> command = {program.string()};
    // An empty argument is left out altogether instead of being passed as an empty string.
    if (*c.argument != '\0') command.push_back(c.argument);
    EXPECT_EQ(test::RunProgram(command), 0);

    // Opened after the program has ended, to read what it wrote.
    qorm::platform::FileProfile profile(profile_file);
    EXPECT_EQ(profile.GetString(L"WindowPlacement", c.key, L""), L"the program's own");
    // rfind with position 0 tests for a prefix: the value under "qord.Dialog:1022" must begin with
    // "flags(". A missing key gives an empty string, which fails.
    EXPECT_EQ(profile.GetString(L"WindowPlacement", std::wstring(L"qord.") + c.key, L"")
                  .rfind(L"flags(", 0),
              0u);
    // Shows that the copy was what ran, not the program in the build tree.
    EXPECT_EQ(profile.GetString(L"", L"LastPath", L""), program.wstring());
  }
}

class LibraryDialog : public qorm::test::ProfileUiTest {};

// The first fields are the settings to apply: the program's theme, the library's skin and the
// editor's own skin flag. `dark` is the expected result.
struct SkinCase {
  const char* name;
  int program_theme;
  qorm::VISUALSKIN library_skin;
  bool skinned;
  bool dark;
};

// The library's table is never emptied, so the cases run in this order.
const SkinCase kSkinCases[] = {
    {"program_dark_library_light", 3, qorm::VISUALSKIN_OFFICEBLACK, true, false},
    {"library_dark_program_light", 1, qorm::VISUALSKIN_WINDOWS10DARK, true, true},
    {"library_dark_flag_turned_off", 3, qorm::VISUALSKIN_WINDOWS10DARK, false, false},
    {"library_dark_then_other_skin", 3, qorm::VISUALSKIN_WINDOWS10, true, false},
};

// Varies the program's theme and the library's skin independently. Three signs of the editor must
// agree on the outcome: its background, the list's colour scheme and the OK button.
TEST_F(LibraryDialog, EditorDrawsDarkOnlyUnderTheLibrarysOwnDarkSkin) {
  for (const SkinCase& c : kSkinCases) {
    SCOPED_TRACE(c.name);
    qorm::mfc::SetColorTheme(c.program_theme);
    SetVisualSkin(c.library_skin);
    CConfigEditor editor;
    // Keeps the runs from leaving a placement in the profile.
    editor.SetSavePlacement(false);
    editor.SetSkinned(c.skinned);
    editor.AddProperty(L"WheelDeltaX", 120, 120, L"");
    wxColour background;
    // Neither 100 nor 103, so a list that was not found fails in the light and the dark cases
    // alike.
    int scheme = -1;
    bool dark_button = false;
    WhenModalShown([&](wxDialog* dialog) {
      // The values are collected while the dialog exists and compared after DoModal has returned.
      background = dialog->GetBackgroundColour();
      if (const auto* ok = dynamic_cast<qorm::mfc::CxButton*>(dialog->FindWindow(wxID_OK))) {
        dark_button = ok->IsDark();
      }
      const auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(
          dialog->FindWindow(CConfigEditor::kListItem));
      if (list != nullptr) scheme = list->GetColorScheme();
      dialog->EndModal(wxID_CANCEL);
    });
    // 2 is the result of a cancelled editor.
    EXPECT_EQ(editor.DoModal(), 2);
    EXPECT_EQ(background == qorm::mfc::ToWxColour(0x353535), c.dark);
    EXPECT_EQ(scheme, c.dark ? 100 : 103);
    EXPECT_EQ(dark_button, c.dark);
  }
}

// Whether the editor's command `id` is enabled for the list's current selection.
bool CommandEnabled(wxDialog* dialog, int id) {
  // Asks in the way the toolkit does when idle. GetSetEnabled is true only if a handler really
  // decided, so a command nobody handles does not count as enabled.
  wxUpdateUIEvent update(id);
  update.SetEventObject(dialog);
  dialog->ProcessWindowEvent(update);
  return update.GetSetEnabled() && update.GetEnabled();
}

// Runs the same steps twice and differs only in whether MaxUndo is reset before OK, so the result
// and the reported changes can be put down to that one step.
TEST_F(LibraryDialog, EditorFiltersAndReportsOkOnlyAfterAChange) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "MaxUndo reset to its default" : "nothing changed");
    CConfigEditor editor;
    editor.AddSeparator(L"【基本】");
    editor.AddProperty(L"WheelDeltaX", 120, 120, L"横方向");
    // The value is 50 and the default 100, so the reset has an effect.
    editor.AddProperty(L"MaxUndo", 50, 100, L"元に戻す回数");
    int rows_before = -1;
    int rows_filtered = -1;
    // This and the next flag start as the opposite of what is expected, so a callback that stopped
    // early cannot pass.
    bool separator_modifiable = true;
    bool init_enabled = false;
    WhenModalShown([&](wxDialog* dialog) {
      // The list fills once the editor is on screen.
      qorm::test::PumpUntil([&] {
        auto* filled =
            dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
        return filled != nullptr && filled->GetItemCount() > 0;
      });
      auto* list =
          dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
      auto* find = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CConfigEditor::kFindItem));
      ASSERT_NE(list, nullptr);
      ASSERT_NE(find, nullptr);
      rows_before = list->GetItemCount();
      // Capital letters against "MaxUndo" show that the filter ignores case. SetValue sends the
      // text event itself, so the list is already filtered on the next line.
      find->SetValue("UNDO");
      rows_filtered = list->GetItemCount();
      // Row numbers now refer to the filtered list: 0 is the separator and 1 is MaxUndo, which was
      // row 2 before.
      list->SelectItem(0);
      separator_modifiable = CommandEnabled(dialog, CConfigEditor::kModifyCommand);
      list->SelectItem(1);
      init_enabled = CommandEnabled(dialog, CConfigEditor::kInitCommand);
      if (change) {
        wxCommandEvent init(wxEVT_MENU, CConfigEditor::kInitCommand);
        dialog->GetEventHandler()->ProcessEvent(init);
      }
      SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    // OK without a change gives 2, the same as cancelling; 1 means there is something to save.
    EXPECT_EQ(editor.DoModal(), change ? 1 : 2);
    EXPECT_EQ(rows_before, 3);
    EXPECT_EQ(rows_filtered, 2) << "the separator and MaxUndo";
    EXPECT_FALSE(separator_modifiable);
    EXPECT_TRUE(init_enabled);
    qorm::util::PropertyTree changed;
    editor.GetChangedProperty(changed);
    EXPECT_EQ(changed.GetText(L"MaxUndo", L"<none>"), change ? L"100" : L"<none>");
  }
}

// Answers the next question box that shows over `owner` with `button`, noting its title.
void AnswerNextQuestion(wxDialog* owner, int button, std::vector<wxString>& titles) {
  // Queued, not run at once: the question box blocks its caller, and its own event loop is what
  // runs this. Call it before the action that raises the question, and keep `titles` alive until
  // then.
  wxTheApp->CallAfter([owner, button, &titles] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      // The editor is modal as well, so it has to be excluded by name; what remains is the box on
      // top of it.
      if (box == nullptr || box == owner || !box->IsModal()) continue;
      titles.push_back(box->GetTitle());
      SendCommand(box->FindWindow(button), wxEVT_BUTTON);
      return;
    }
    // Reached when the queued call ran and no question was open.
    ADD_FAILURE() << "no question box";
  });
}

// Cancels a changed editor twice, answering No and then Yes. The first must leave it open, the
// second must close it as cancelled.
TEST_F(LibraryDialog, CancelWithChangesAsksAndOnlyYesDiscards) {
  CConfigEditor editor;
  editor.AddProperty(L"MaxUndo", 50, 100, L"");
  std::vector<wxString> titles;
  bool open_after_no = false;
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntil([&] {
      auto* filled =
          dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem));
      return filled != nullptr && filled->GetItemCount() > 0;
    });
    dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(CConfigEditor::kListItem))
        ->SelectItem(0);
    // Changes 50 to 100; without a change there would be nothing to ask about.
    wxCommandEvent init(wxEVT_MENU, CConfigEditor::kInitCommand);
    dialog->GetEventHandler()->ProcessEvent(init);
    // Queued first, because the cancel command below does not return until the question is
    // answered.
    AnswerNextQuestion(dialog, wxID_NO, titles);
    SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    open_after_no = dialog->IsModal();
    AnswerNextQuestion(dialog, wxID_YES, titles);
    SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(editor.DoModal(), 2);
  EXPECT_TRUE(open_after_no);
  // One question for each cancel. The size is asserted because the next line reads the first
  // element.
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], wxString(L"注意"));
}

class InputBox : public qorm::test::ProfileUiTest {};

TEST_F(InputBox, EmptyValueRefusedUntilSomethingIsTyped) {
  CInputDialog input;
  input.EnableEmptyInput(0);
  bool open_after_empty_ok = false;
  WhenModalShown([&](wxDialog* dialog) {
    // The field is still empty, so this OK must be refused and leave the box open.
    SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
    open_after_empty_ok = dialog->IsModal() && dialog->IsShown();
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1004))->SetValue("2*3");
    SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_TRUE(open_after_empty_ok);
  EXPECT_EQ(input.GetText(), L"2*3");
  // The text is kept as typed, while the number is its evaluated result: "2*3" gives 6.
  EXPECT_DOUBLE_EQ(input.GetDouble(), 6);
}

TEST_F(InputBox, WithoutCancelEscapeAndCloseBoxDoNothing) {
  CInputDialog input;
  input.EnableCancel(0);
  input.SetText(L"7");
  bool open_after_escape = false;
  bool open_after_close = false;
  // Starts as true, the opposite of what is expected, so it fails if the callback never sets it.
  bool cancel_enabled = true;
  WhenModalShown([&](wxDialog* dialog) {
    cancel_enabled = dialog->FindWindow(wxID_CANCEL)->IsEnabled();
    // Goes to the focused control, as a real key press would, and to the dialog itself if nothing
    // has the focus.
    SendKey(dialog->FindFocus() != nullptr ? dialog->FindFocus() : dialog, WXK_ESCAPE);
    open_after_escape = dialog->IsModal();
    dialog->Close();
    open_after_close = dialog->IsModal();
    // OK is the one way left to end the box.
    SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(input.DoModal(), 1);
  EXPECT_FALSE(cancel_enabled);
  EXPECT_TRUE(open_after_escape);
  EXPECT_TRUE(open_after_close);
  EXPECT_EQ(input.GetInt(), 7);
}

// Asks for 120 more in both directions. A box of 300 by 150 would be asked for 420 by 270 and must
// end at 420 by 150.
TEST_F(InputBox, WidensButNeverGrowsTaller) {
  CInputDialog input;
  input.EnableCheckBox(L"次回から表示しない", 1);
  wxSize before;
  wxSize after;
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);
    before = dialog->GetSize();
    dialog->SetSize(before.x + 120, before.y + 120);
    // Resizing may take effect later, so this waits until the size differs from the first one.
    qorm::test::PumpUntil([&] { return dialog->GetSize() != before; });
    after = dialog->GetSize();
    dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(input.DoModal(), 2);
  EXPECT_EQ(after.x, before.x + 120);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(input.IsChecked(), 1) << "the state given stays when the box is cancelled";
}

// Kind 3 finds the library's own icons first, then those the program registered; an id
// neither has leaves the box without an icon.
TEST_F(InputBox, CustomIconComesFromTheLibraryThenFromTheProgram) {
  wxImage green(16, 16);
  green.SetRGB(wxRect(0, 0, 16, 16), 0, 160, 0);
  qorm::mfc::RegisterIcon(4242, wxBitmap(green));
  qorm::mfc::RegisterIcon(1006, wxBitmap(green));  // the library's error picture wins
  struct IconCase {
    unsigned id;
    bool shown;
    bool registered;  // the program's green icon shows, not the library's picture
  };
  // 4242 is registered by the program only, 1006 is known to both sides, and 4243 to neither.
  const IconCase cases[] = {{4242, true, true}, {1006, true, false}, {4243, false, false}};
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.id);
    CInputDialog input;
    input.SetSavePlacement(false);
    input.SetMainIcon(CInputDialog::CUSTOM, c.id);
    bool shown = false;
    int greenPixels = 0;  // of the registered icon's green
    int drawn = 0;  // pixels that are not transparent
    WhenModalShown([&](wxDialog* dialog) {
      const auto* icon = dynamic_cast<wxStaticBitmap*>(dialog->FindWindow(1001));
      ASSERT_NE(icon, nullptr);
      shown = icon->IsShown();
      // The picture is judged by its pixels, since the control does not tell where its bitmap came
      // from.
      const wxImage image = icon->GetBitmap().ConvertToImage();
      for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
          // Alpha is read only if the image has it. Pixels less than half opaque count as
          // transparent and are left out of both totals.
          if (image.HasAlpha() && image.GetAlpha(x, y) < 128) continue;
          ++drawn;
          // Needs the exact colour painted above; a single such pixel is enough to recognise the
          // program's icon.
          if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 160 && image.GetBlue(x, y) == 0) {
            ++greenPixels;
          }
        }
      }
      dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(input.DoModal(), 2);
    EXPECT_EQ(shown, c.shown);
    // A hidden icon has no picture worth checking, so the pixel counts matter only when one is
    // shown.
    if (c.shown) {
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(greenPixels > 0, c.registered) << greenPixels << " green of " << drawn;
    }
  }
}

}  // namespace
}  // namespace qord
