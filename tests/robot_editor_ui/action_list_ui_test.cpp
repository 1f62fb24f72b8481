/*
 * Drives the replace-action dialogs and commands through real windows and checks what a user would
 * see: colours, labels, scroll positions, undo state and bytes on disk. ShowModal and the commands
 * that open dialogs block, so a test first queues an answer that reads or clicks the window once
 * it shows, then starts the dialog and compares the collected values afterwards. The fixture
 * resets the settings and the current action list, which all tests share, and points the
 * configuration folder into a temporary directory. Action rows come from the current list, from
 * saved presets or straight from the test.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TorvekRobotEditor/core/action_list_file.h"
#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/action_list_commands.h"
#include "TorvekRobotEditor/ui/editor_batch_host.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/replace_table_dialog.h"
#include "TorvekRobotEditor/ui/replace_table_preview_dialog.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/document_fixture.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace robot_editor;
using qorm::test::ReadBytes;
using qorm::test::TempDir;
using robot_editor::test::AllTexts;
using robot_editor::test::Answer;
using robot_editor::test::Click;
using robot_editor::test::WhenNextModal;

// The actions come in by value so that they can be moved into the row; other members keep the
// defaults of ActionRow.
ActionRow Row(const wchar_t* find, std::vector<ReplaceAction> actions) {
  ActionRow row;
  row.findText = find;
  row.actions = std::move(actions);
  return row;
}

// Looks up the style of one character and compares its text colour with pure red. The index counts
// characters and is turned into a control position first, as GetStyleAt expects a position.
bool IsRedAt(qorm::mfc::CxRichEditCtrl* pane, long charIndex) {
  return pane->StyleGetForeground(pane->GetStyleAt(pane->PosFromChar(charIndex))) ==
         wxColour(255, 0, 0);
}

// The id must belong to a static text inside the dialog, because the result of the cast is used at
// once.
std::wstring LabelText(wxWindow* dialog, int id) {
  return dynamic_cast<wxStaticText*>(dialog->FindWindow(id))->GetLabel().ToStdWstring();
}

// The preset name command 32830 runs in these tests.
std::wstring& PresetName() {
  // Static storage gives one string for the whole process, so the batch host can write through a
  // pointer to it and the registered callback then reads the same text. It keeps its value from
  // one test to the next.
  static std::wstring name;
  return name;
}

class ActionListUiTest : public robot_editor::test::EditorDocumentTest {
 protected:
  void SetUp() override {
    // Calls UiTest directly, passing over the SetUp of EditorDocumentTest; the document manager is
    // therefore created at the end of this method.
    qorm::test::UiTest::SetUp();
    Settings() = {};
    CurrentActionList().clear();
    // The callback reads the name when the command runs, so a name set after registration still
    // counts.
    RegisterActionListCommands([] { return PresetName(); });
    manager_ = new CEditorDocManager;
  }
  // Saves two presets: "a" turns A into Z, while "b" removes lines with B (kind 8) and appends ";"
  // to lines with C (kind 3). Tests rely on the order, index 1 being "b", and on the row counts.
  void WritePresets() {
    qorm::filesystem::IniFile ini;
    WriteActionList(ini, L"a", {Row(L"A", {{1, L"Z"}})});
    WriteActionList(ini, L"b", {Row(L"B", {{8, L""}}), Row(L"C", {{3, L";"}})});
    ASSERT_EQ(SaveActionPresets(ini, ActionPresetPath()), 0);
  }

  // Must stay declared before config_, whose initialiser uses its path.
  TempDir dir_;
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()};
};

// The label counts recorded indices, not coloured lines: {3, 3} gives 2 although one line turns
// red. -1 stands for the last line, here 4, but other negatives do not count from the end: -5
// colours nothing, and neither does 99. Without indices the label has no count at all.
TEST_F(ActionListUiTest, PreviewColoursListedLinesAndCountsEveryIndex) {
  const struct {
    std::vector<int> lines;
    const wchar_t* label;
    int redLine;  // -1: none
  } cases[] = {{{3, 3}, L"実行後：    (変更箇所  2)", 3},
               {{-1}, L"実行後：    (変更箇所  1)", 4},
               {{99, -5}, L"実行後：    (変更箇所  2)", -1},  // indices a plug-in recorded
               {{}, L"実行後：", -1}};
  for (const auto& c : cases) {
    CPreviewDialog dialog(nullptr);
    dialog.SetSavePlacement(false);
    dialog.m_text = L"l0\nl1\nl2\nl3\nl4";
    dialog.m_lines = c.lines;
    std::wstring label;
    std::vector<int> red;
    // Queued before ShowModal, which returns only after the click below has ended the dialog.
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      label = LabelText(shown, IDC_PREVIEW_LABEL);
      for (int line = 0; line < 5; ++line) {
        if (IsRedAt(dialog.GetPane(), line * 3)) red.push_back(line);
      }
      Click(shown, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(label, c.label);
    // Comparing the whole list also proves that no other line is red.
    EXPECT_EQ(red, c.redLine < 0 ? std::vector<int>{} : std::vector<int>{c.redLine});
  }
}

// The change previews show program text in the editor's font face and size, so its columns
// line up; the dialog's own font (set on every control when it shows) must not replace it.
TEST_F(ActionListUiTest, PreviewPanesKeepTheEditorFont) {
  // Set before the dialogs are built, so that they find these values when they read the settings.
  robot_editor::Settings().view.FontName = L"DejaVu Sans Mono";
  robot_editor::Settings().view.FontSize = 17;
  const auto editorFont = [](qorm::mfc::CxRichEditCtrl* pane) {
    const wxFont font = pane->StyleGetFont(0);
    return font.GetFaceName().ToStdWstring() + L" " + std::to_wstring(font.GetPointSize());
  };
  std::vector<std::wstring> fonts;
  CPreviewDialog preview(nullptr);
  preview.SetSavePlacement(false);
  preview.m_text = L"1:  J P[1] 100% FINE ;\n2:  L P[2] 50mm/sec CNT100 ;";
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    fonts.push_back(
        editorFont(dynamic_cast<qorm::mfc::CxRichEditCtrl*>(shown->FindWindow(IDC_PREVIEW_PANE))));
    Click(shown, wxID_CANCEL);
  });
  preview.ShowModal();
  CReplaceTablePreviewDialog table(nullptr);
  table.SetSavePlacement(false);
  table.m_text = L"line 1\nline 2\n";
  table.m_rows = {Row(L"line", {{1, L"row"}})};
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    fonts.push_back(editorFont(table.GetBeforePane()));
    fonts.push_back(editorFont(table.GetAfterPane()));
    Click(shown, wxID_CANCEL);
  });
  table.ShowModal();
  // Three entries: the single pane of the line preview, then the before and after panes of the
  // table preview. A callback that did not run would leave the list too short.
  EXPECT_EQ(fonts, std::vector<std::wstring>(3, L"DejaVu Sans Mono 17"));
}

// End, Page Down and the wheel must move both panes to the same first line.
TEST_F(ActionListUiTest, TablePreviewKeepsBothPanesLevelAndHandsOutTheResult) {
  std::wstring text;
  for (int i = 0; i < 300; ++i) text += L"line " + std::to_wstring(i) + L"\n";
  CReplaceTablePreviewDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  dialog.m_text = text;
  dialog.m_rows = {Row(L"line", {{1, L"row"}})};
  std::vector<std::pair<int, int>> firsts;
  int maxFirst = 0;
  std::wstring changes;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    // The number of lines on screen depends on the laid-out size, so the window has to be up
    // before anything is measured.
    qorm::test::PumpUntilShown(shown);
    auto* before = dialog.GetBeforePane();
    auto* after = dialog.GetAfterPane();
    const auto record = [&] {
      firsts.emplace_back(before->GetFirstVisibleLine(), after->GetFirstVisibleLine());
    };
    // The furthest a pane can scroll: 301 lines with 20 on screen would give 281.
    maxFirst = after->GetLineCount() - after->LinesOnScreen();
    qorm::test::SendKey(shown, WXK_END);
    record();
    // Back to the top first, so that the next record holds exactly one page.
    qorm::test::SendKey(shown, WXK_HOME);
    qorm::test::SendKey(shown, WXK_PAGEDOWN);
    record();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -240;  // two notches down
    wheel.m_wheelDelta = 120;
    // Only the after pane gets the wheel event; the before pane has to follow it.
    after->GetEventHandler()->ProcessEvent(wheel);
    record();
    EXPECT_EQ(dialog.GetScrollBar()->GetThumbPosition(), after->GetFirstVisibleLine());
    changes = LabelText(shown, IDC_PREVIEW_LABEL);
    Click(shown, wxID_OK);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  ASSERT_EQ(firsts.size(), 3u);
  // The page length depends on the window size, so it is measured instead of fixed. The two wheel
  // notches then add 10 lines, five for each.
  const int page = firsts[1].second;
  EXPECT_GT(page, 0);
  EXPECT_EQ(firsts[0], std::make_pair(maxFirst, maxFirst));
  EXPECT_EQ(firsts[1], std::make_pair(page, page));
  EXPECT_EQ(firsts[2], std::make_pair(page + 10, page + 10));
  EXPECT_EQ(changes, L"300箇所の変更があります");
  // After OK, m_text holds the replaced text instead of the input.
  EXPECT_EQ(dialog.m_text.substr(0, 12), L"row 0\nrow 1\n");
}

TEST_F(ActionListUiTest, TablePreviewWithoutChangeDisablesRun) {
  CReplaceTablePreviewDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  dialog.m_text = L"A\nB";
  dialog.m_rows = {Row(L"X", {{1, L"Y"}})};
  // Starts as true so that the test fails if the callback never runs.
  bool runEnabled = true;
  std::wstring label;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    runEnabled = shown->FindWindow(wxID_OK)->IsEnabled();
    label = LabelText(shown, IDC_PREVIEW_LABEL);
    Click(shown, IDC_PREVIEW_BACK);
  });
  // Back also ends the dialog with wxID_CANCEL; m_back is what tells it from a plain cancel.
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(dialog.m_back);
  EXPECT_FALSE(runEnabled);
  EXPECT_EQ(label, L"変更はありません");
  EXPECT_EQ(dialog.m_text, L"A\nB");
}

// Works on the dialog without showing it, calling its handlers directly.
TEST_F(ActionListUiTest, EditorEnterAddsRowAndDeclinedDiscardKeepsPreset) {
  WritePresets();
  CReplaceTableDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  ASSERT_EQ(dialog.GetPresetCombo()->GetCount(), 2u);
  auto* find = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(IDC_TABLE_FIND));
  // ChangeValue sends no text event, unlike SetValue.
  find->ChangeValue(L"P[1]");
  dynamic_cast<wxChoice*>(dialog.FindWindow(kTableKindIds[0]))->SetSelection(kActionReplace);
  dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kTableTextIds[0]))->ChangeValue(L"P[2]");
  EXPECT_FALSE(qorm::test::SendEnter(find));  // taken by the dialog: a row is added
  ASSERT_EQ(dialog.GetEdit().Rows().size(), 1u);
  EXPECT_EQ(dialog.GetEdit().Rows()[0].actions[0], (ReplaceAction{1, L"P[2]"}));
  EXPECT_TRUE(find->GetValue().empty());
  EXPECT_EQ(dialog.GetList()->GetItemText(0, 3), L"置換(P[2])");

  // Switching to a preset asks first; No puts the previous choice back.
  std::wstring question;
  // The answer is queued first because OnPresetChanged opens the question and waits for it.
  Answer(question, wxID_NO);
  dialog.GetPresetCombo()->SetSelection(1);
  // SetSelection sends no event, so the handler is called by hand.
  dialog.OnPresetChanged();
  EXPECT_NE(question.find(L"この変更を破棄しますか"), std::wstring::npos);
  // No preset had been chosen before, so the earlier choice is an empty selection.
  EXPECT_EQ(dialog.GetPresetCombo()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dialog.GetEdit().Rows().size(), 1u);
  Answer(question, wxID_YES);
  dialog.GetPresetCombo()->SetSelection(1);
  dialog.OnPresetChanged();
  // Yes drops the added row and loads preset "b" with its two rows, which count as unmodified.
  EXPECT_EQ(dialog.GetEdit().Rows().size(), 2u);
  EXPECT_FALSE(dialog.GetEdit().IsModified());
  dialog.Destroy();
}

TEST_F(ActionListUiTest, ReplaceTableCommandLeavesOrAppliesAsOneStep) {
  const auto file = dir_.Write("prog.ls", "A\r\nB\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  auto* ctrl = view->GetRichEditCtrl();
  const wxString original = ctrl->GetText();
  CurrentActionList() = {Row(L"A", {{1, L"Z"}})};
  // Besides text and file, this checks the undo history, which would reveal a change that was made
  // and then taken back.
  const auto unchanged = [&] {
    EXPECT_EQ(ctrl->GetText(), original);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(ctrl->CanUndo());
    EXPECT_EQ(ReadBytes(file), "A\r\nB\r\n");
  };

  // キャンセル in the editor dialog.
  qorm::test::WhenModalShown([](wxDialog* editor) { Click(editor, wxID_CANCEL); });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_REPLACE_DIALOG));
  unchanged();

  // "< 戻る" in the preview, then キャンセル in the editor dialog shown again.
  qorm::test::WhenModalShown([](wxDialog* editor) {
    // Each answer queues the next one before it clicks, since the click itself opens the following
    // dialog and does not return until that one closes.
    WhenNextModal([](wxDialog* preview) {
      WhenNextModal([](wxDialog* again) { Click(again, wxID_CANCEL); }, preview);
      Click(preview, IDC_PREVIEW_BACK);
    }, editor);
    Click(editor, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_REPLACE_DIALOG));
  unchanged();

  // 実行: the result as one undo step.
  qorm::test::WhenModalShown([](wxDialog* editor) {
    WhenNextModal([](wxDialog* preview) { Click(preview, wxID_OK); }, editor);
    Click(editor, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_REPLACE_DIALOG));
  EXPECT_EQ(ctrl->GetText(), "Z\nB\n");
  EXPECT_TRUE(doc->IsModified());
  // One undo restores the text and leaves nothing more to undo, which proves that the replacement
  // was a single step.
  ctrl->Undo();
  EXPECT_EQ(ctrl->GetText(), original);
  EXPECT_FALSE(ctrl->CanUndo());
  // A document still marked as modified would ask about saving when it is closed.
  doc->Modify(false);
}

TEST_F(ActionListUiTest, PresetCommandReportsToTheBatchDriver) {
  WritePresets();
  const auto first = dir_.Write("one.ls", "A\r\nB\r\nC\r\n");
  const auto second = dir_.Write("two.ls", "A\r\n");
  CEditorBatchHost host(*dynamic_cast<CEditorDocManager*>(manager_));
  // Shares the string with the callback registered in SetUp, so the name from the command line
  // reaches the command.
  host.replacePresetName = &PresetName();
  const auto requestOf = [](const std::string& preset, std::vector<std::string> files) {
    qorm::os::CommandLineInfo commandLine = MakeEditorCommandLine();
    // The switches go in front of the files, giving "--GOREPLACE --REPLACENAME b one.ls two.ls".
    files.insert(files.begin(), {"--GOREPLACE", "--REPLACENAME", preset});
    commandLine.ParseArguments(files);
    return ReadBatchRequest(commandLine);
  };
  BatchRequest request = requestOf("b", {first.string(), second.string()});
  ASSERT_EQ(request.command, ID_TOOL_REPLACE_PRESET);
  BatchOutcome outcome = RunBatchStep(request, host);
  // two.ls holds only A, which no row of "b" matches; a file without a match still counts as done.
  EXPECT_EQ(outcome.done.size(), 2u);
  EXPECT_TRUE(outcome.failures.empty());
  std::wstring report;
  FinishBatch(outcome, host, report);
  // A stays, the B line goes together with its line break, and C gets its ";" before the CRLF.
  EXPECT_EQ(ReadBytes(first), "A\r\nC;\r\n");
  EXPECT_TRUE(report.empty());

  // An unknown preset name makes the file a failure instead of passing as a run without changes.
  outcome = RunBatchStep(requestOf("missing", {second.string()}), host);
  EXPECT_TRUE(outcome.done.empty());
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0].path, second.wstring());
}

TEST_F(ActionListUiTest, Screenshots) {
  WritePresets();
  CurrentActionList() = {Row(L"P[1]", {{1, L"P[2]"}}), Row(L"END", {{5, L"! done"}}),
                         Row(L"J P", {{2, L"// "}, {3, L" ;checked"}})};
  std::wstring program;
  // Every seventh line is followed by a Japanese comment and END, five times in 40, which gives
  // the Japanese check and the END row something to find.
  for (int i = 1; i <= 40; ++i) {
    program += L"   " + std::to_wstring(i) + L":J P[1] 100% FINE ;\n";
    if (i % 7 == 0) program += L"  ! 溶接開始\nEND\n";
  }
  const auto shoot = [](qorm::mfc::CxDialog* dialog, const char* name,
                        std::function<void()> before = {}) {
    dialog->SetSavePlacement(false);
    bool saved = false;
    const auto file = qorm::test::ShotDir() / name;
    // Queued before ShowModal and run by its event loop. Capturing locals by reference works
    // because ShowModal returns only after EndModal below.
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(dialog);
      if (before) before();
      qorm::test::PumpUntilShown(dialog);
      saved = qorm::test::SaveScreenshot(dialog, file);
      dialog->EndModal(wxID_CANCEL);
    });
    dialog->ShowModal();
    EXPECT_TRUE(saved) << file;
  };
  {
    // The editor with its add menu open: the menu is a window of its own, so the screen
    // area of the dialog is taken while the menu is up.
    CReplaceTableDialog editor(nullptr);
    editor.SetSavePlacement(false);
    bool saved = false;
    const auto file = qorm::test::ShotDir() / "action_list_editor.png";
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(&editor);
      // Has to exist before ShowAddMenu and live until it returns, as the menu keeps that call
      // waiting. The callback takes the picture and then closes the menu, which lets EndModal run.
      qorm::test::WhenMenuOpen shot(&editor, [&](bool open) {
        saved = open && qorm::test::SaveScreenRect(editor.GetScreenRect(), file);
        // A click beside the menu closes it (and goes no further).
        wxUIActionSimulator mouse;
        mouse.MouseMove(editor.ClientToScreen(wxPoint(editor.GetClientSize().x - 4, 4)));
        mouse.MouseClick();
      });
      editor.ShowAddMenu();
      editor.EndModal(wxID_CANCEL);
    });
    editor.ShowModal();
    EXPECT_TRUE(saved) << file;
  }
  for (const auto& [theme, name] :
       {std::pair{1, "action_list_preview_light.png"}, std::pair{3, "action_list_preview_dark.png"}}) {
    // Set before the dialog is created, so that it is built in the theme being shot.
    qorm::mfc::SetColorTheme(theme);
    CReplaceTablePreviewDialog preview(nullptr);
    preview.m_text = program;
    preview.m_rows = CurrentActionList();
    // The program contains Japanese text, so this option brings up the caution that the timer
    // below answers.
    preview.m_options = kPreviewCheckJapanese;
    // The Japanese caution comes up over the preview: answered as soon as it shows.
    wxTimer answer;
    // The preview's own callback cannot be relied on while the caution blocks it, so a timer looks
    // through the open windows every 20 ms for a modal dialog other than the preview.
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* caution = dynamic_cast<wxDialog*>(window);
        if (caution != nullptr && caution != &preview && caution->IsModal()) {
          // Stopped before the click so that no later tick answers another dialog.
          answer.Stop();
          Click(caution, wxID_OK);
          return;
        }
      }
    });
    answer.Start(20);
    shoot(&preview, name);
    // A timer still running here means that the caution never appeared.
    EXPECT_FALSE(answer.IsRunning());
  }
  // Returns to the light theme for the last picture.
  qorm::mfc::SetColorTheme(1);
  CPreviewDialog lines(nullptr);
  lines.m_text = program;
  lines.m_lines = {1, 4, 5, -1};
  shoot(&lines, "action_list_line_preview.png");
}

}  // namespace
