/*
 * Opens files from a temporary folder through a document manager, runs the document's and the
 * view's commands on them, and checks the bytes on disk, the control's text, the title and the
 * modified flag. A modal dialog blocks the call that shows it, so its answer is set up before that
 * call and the results are read after it. The settings and the find options are shared by the
 * whole process, so a case sets the ones it depends on. Cases that leave unsaved text clear the
 * modified flag at the end, since closing a modified document asks whether to save it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/encoding_dialog.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "TorvekRobotEditor/ui/replace_dialog.h"
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/checkbox.h>
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/document_fixture.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::test::ReadBytes;
using qorm::test::TempDir;
using robot_editor::test::AllTexts;
using robot_editor::test::Answer;
using robot_editor::test::Click;
using robot_editor::test::WhenNextModal;

// Answers every modal dialog with Cancel before it shows (the native file chooser too).
class CancelModal : public wxModalDialogHook {
 public:
  // Lets a test prove that the dialog was reached, and that the command did not give up before
  // asking.
  int cancelled = 0;

 protected:
  // Any result other than wxID_NONE makes ShowModal return it at once, without the dialog
  // appearing.
  int Enter(wxDialog*) override {
    ++cancelled;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class DocumentUiTest : public robot_editor::test::EditorDocumentTest {
 protected:
  // The base fixture only tears down, so the manager is made here and deleted by its TearDown.
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    // Without the reset a value such as the left margin of 7 set by one case would reach the next
    // one.
    robot_editor::Settings() = {};
    manager_ = new wxDocManager;
    // The template registers itself with the manager, which then owns it, so nothing here keeps
    // the pointer. The "*.*" filter lets one template take files of every extension the cases use,
    // and the class infos let it create the document and its view by itself.
    new wxDocTemplate(manager_, "TorvekRobotCodeEditor", "*.*", "", "", "TorvekRobotCodeEditor.Document",
                      "TorvekRobotCodeEditor.View", CLASSINFO(CTorvekRobotEditorDoc),
                      CLASSINFO(CTorvekRobotEditorView));
  }

  // Destroyed after TearDown has run, so the files are still there while their documents close.
  TempDir dir_;
};

struct OpenSaveCase {
  const char* name;
  // A std::string because the UTF-16 cases hold zero bytes; they are built with an explicit
  // length, as a plain literal would end at the first zero.
  std::string bytes;
  // The value GetEncoding must give. By the cases below, 1 is CP932, 2 plain ASCII, 3 and 4 UTF-8
  // with and without its mark, 5 and 6 UTF-16LE with and without it.
  int code;
  std::string saved;  // after typing "!" at the start
};

// A save writes by the code it read; a file read with LF-only line ends keeps them, any other
// file gets CR LF for every line.
TEST_F(DocumentUiTest, OpenAndSaveByCode) {
  const std::string cp932 = "\x87\x90\n\x93\xfa";  // a second code of U+2252, an LF-only line
  // The saved bytes are not always the read ones plus "!". The 87 90 pair comes back as 81 E0, the
  // byte order marks are dropped, and a lone CR vanishes ("a\rb" gives "ab"). In ascii_mixed one
  // CR LF is enough to turn the LF after "b" into CR LF as well.
  const OpenSaveCase cases[] = {
      {"cp932_lf_only", cp932, 1, "!\x81\xE0\n\x93\xfa"},
      {"ascii_mixed", "a\r\nb\nc", 2, "!a\r\nb\r\nc"},
      {"utf8_bom", "\xEF\xBB\xBFx\r\n\xE6\x97\xA5", 3, "!x\r\n\xE6\x97\xA5"},
      {"utf8_lf_only", "x\n\xE6\x97\xA5\n", 4, "!x\n\xE6\x97\xA5\n"},
      {"utf16le_bom", std::string("\xFF\xFEx\0\r\0\n\0", 8), 5, std::string("!\0x\0\r\0\n\0", 8)},
      {"utf16le", std::string("a\0\r\0\n\0b\0", 8), 6, std::string("!\0a\0\r\0\n\0b\0", 10)},
      {"utf16le_lf_only", std::string("a\0\n\0b\0", 6), 6, std::string("!\0a\0\n\0b\0", 8)},
      {"ascii_lone_cr", "a\rb\r\n", 2, "!ab\r\n"},
      {"single_line", "abc", 2, "!abc"},
  };
  for (const OpenSaveCase& c : cases) {
    const auto file = dir_.Write(std::string(c.name) + ".ls", c.bytes);
    CTorvekRobotEditorDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr) << c.name;
    EXPECT_EQ(doc->GetEncoding(), c.code) << c.name;
    auto* ctrl = doc->GetFirstControl();
    EXPECT_EQ(ctrl->GetText().ToStdWstring(), qorm::filesystem::ReadTextFileAuto(file)) << c.name;
    // Filling the control while loading must not count as an edit: no modified flag, and no undo
    // step that would empty the document.
    EXPECT_FALSE(doc->IsModified()) << c.name;
    EXPECT_FALSE(ctrl->CanUndo()) << c.name;
    ctrl->InsertText(0, "!");
    EXPECT_TRUE(doc->IsModified()) << c.name;
    EXPECT_TRUE(doc->Save()) << c.name;
    EXPECT_EQ(ReadBytes(file), c.saved) << c.name;
    EXPECT_EQ(doc->GetEncoding(), c.code) << c.name;  // "(UTF-8 BOM)" stays
    doc->Close();
    manager_->CloseDocument(doc, true);
  }
}

TEST_F(DocumentUiTest, RefusesWhatCannotBeWrittenBack) {
  struct {
    std::filesystem::path file;
    const wchar_t* message;
  } cases[] = {
      {dir_.Write("be.ls", std::string("\xFE\xFF\0x", 4)), L"対応していない文字コード"},
      {dir_.Write("bin.bin", std::string("a\0b\x01", 4)), L"対応していない文字コード"},
      {dir_.Write("be_no_mark.ls", std::string("\0a\0\r\0\n\0b", 8)), L"対応していない文字コード"},
      {dir_ / "missing.ls", L"を読み込めませんでした。"},
      {dir_.path(), L"を読み込めませんでした。"},
  };
  // Opening a FIFO for reading normally blocks until a writer comes, so a loader that simply
  // opened it would hang the test here.
  const auto fifo = dir_ / "fifo.ls";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& c : cases) {
    // Stays empty for the missing file and for the folder, which have no bytes to compare
    // afterwards.
    const std::string before = std::filesystem::is_regular_file(c.file) ? ReadBytes(c.file) : "";
    std::wstring texts;
    Answer(texts, wxID_OK);
    EXPECT_EQ(Open(c.file), nullptr) << c.file;
    // The two messages tell the causes apart: a file that was read but has an unsupported
    // encoding, and a path that could not be read at all.
    EXPECT_NE(texts.find(c.message), std::wstring::npos) << c.file;
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(c.file), before);
    }
  }
  std::wstring texts;
  Answer(texts, wxID_OK);
  EXPECT_EQ(Open(fifo), nullptr);
  EXPECT_NE(texts.find(L"fifo.ls' を読み込めませんでした。"), std::wstring::npos);
}

TEST_F(DocumentUiTest, TitleMarkAnsiQuestionAndFailedSave) {
  const auto file = dir_.Write("prog.src", "ok\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  auto* ctrl = doc->GetFirstControl();
  ctrl->AppendText(L"x\u00E9");
  EXPECT_EQ(doc->GetUserReadableName(), "*prog.src");
  doc->Modify(true);
  EXPECT_EQ(doc->GetUserReadableName(), "*prog.src");  // never "**"
  EXPECT_EQ(ViewOf(doc)->GetFrame()->GetLabel(), "*prog.src");
  // A save-as whose file dialog is cancelled keeps the mark.
  CancelModal cancel;
  cancel.Register();
  EXPECT_FALSE(doc->SaveAs());
  // Must go before the next save, or the hook would cancel that question too and Answer would
  // never see it.
  cancel.Unregister();
  EXPECT_EQ(cancel.cancelled, 1);
  EXPECT_EQ(doc->GetUserReadableName(), "*prog.src");
  EXPECT_TRUE(doc->IsModified());

  std::wstring question;
  Answer(question, wxID_NO);
  // Answering No gives up the whole save: the file keeps its old bytes and the document stays
  // modified.
  EXPECT_FALSE(doc->Save());
  EXPECT_NE(question.find(L"ANSI で表せない文字が 2 行目にあります。"), std::wstring::npos);
  EXPECT_EQ(ReadBytes(file), "ok\r\n");
  EXPECT_TRUE(doc->IsModified());

  // Answering Yes writes "?" for the character that does not fit, and the mark leaves the title.
  Answer(question, wxID_YES);
  EXPECT_TRUE(doc->Save());
  EXPECT_EQ(ReadBytes(file), "ok\r\nx?");
  EXPECT_EQ(doc->GetUserReadableName(), "prog.src");

  // The folder becomes a file: the save fails with a warning and the "*" stays.
  const auto folder = dir_ / "sub";
  std::filesystem::create_directory(folder);
  const auto inner = dir_.Write("sub/a.ls", "a");
  CTorvekRobotEditorDoc* second = Open(inner);
  ASSERT_NE(second, nullptr);
  // With a plain file in place of the folder, "sub/a.ls" cannot be created by any user. Taking
  // away write permission would not stop a test run as root.
  std::filesystem::remove_all(folder);
  dir_.Write("sub", "a file now");
  second->GetFirstControl()->AppendText("b");
  std::wstring warning;
  Answer(warning, wxID_OK);
  EXPECT_FALSE(second->Save());
  EXPECT_NE(warning.find(L"'a.ls' を保存できませんでした。"), std::wstring::npos);
  EXPECT_TRUE(second->IsModified());
  doc->Modify(false);
  second->Modify(false);
}

TEST_F(DocumentUiTest, ViewCommandsTabUndoLineNumbersAndPanes) {
  const auto file = dir_.Write("prog.ls", "LIN P1\r\nabc\r\n");
  robot_editor::Settings().system.LeftMargin = 7;
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  auto* ctrl = view->GetRichEditCtrl();
  EXPECT_TRUE(view->IsLineNumbersShown());
  EXPECT_EQ(view->GetEncodingPaneText(), L"ASCII");
  EXPECT_EQ(view->GetSizePaneText(), L"0.01 KB");  // 12 characters, two line breaks as four
  ctrl->SetSel(7, 7);
  EXPECT_EQ(view->GetCaretPaneText(), L"2 : 1");

  ctrl->SetSel(7, 8);
  // Handed straight to the control's handler, so the test does not depend on the window having the
  // keyboard focus.
  wxKeyEvent tab(wxEVT_KEY_DOWN);
  tab.m_keyCode = WXK_TAB;
  ctrl->GetEventHandler()->ProcessEvent(tab);
  EXPECT_EQ(ctrl->GetText(), "LIN P1\n\tbc\n");
  ctrl->SetSel(0, 0);
  view->OnEditUndo();
  EXPECT_EQ(ctrl->GetText(), "LIN P1\nabc\n");
  EXPECT_EQ(view->GetCaretPaneText(), L"1 : 1");  // the caret stays where it was

  view->OnViewLineNumbers();
  EXPECT_FALSE(view->IsLineNumbersShown());
  // With the numbers hidden the margin falls back to the LeftMargin setting made before the
  // document was opened.
  EXPECT_EQ(ctrl->GetMarginLeft(), 7);
  EXPECT_EQ(robot_editor::Settings().view.DisplayLineNo, 0);
  view->OnViewLineNumbers();
  EXPECT_GT(ctrl->m_gutterWidth, 0);

  // Size 1 is the lower limit: the smaller command leaves it at 1, and the larger one then gives
  // 2.
  robot_editor::Settings().view.FontSize = 1;
  view->ApplyLook();
  view->OnFontSmaller();
  EXPECT_EQ(ctrl->GetFontPointSize(), 1);
  view->OnFontLarger();
  EXPECT_EQ(robot_editor::Settings().view.FontSize, 2);

  // The search takes its text from these shared options without a dialog; "ABC" finding "abc"
  // shows that case is ignored by default.
  robot_editor::ProcessFindOptions().options = {L"ABC", L""};
  ctrl->SetSel(0, 0);
  EXPECT_TRUE(view->OnFindNext());
  EXPECT_EQ(ctrl->GetSelectedText(), "abc");
  doc->Modify(false);
}

TEST_F(DocumentUiTest, FindReplaceAndEncodingDialogs) {
  const auto file = dir_.Write("prog.ls", "x ABC x\r\nxx\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  auto* ctrl = view->GetRichEditCtrl();

  // Find: the dialog opens again after each search until it is cancelled.
  robot_editor::ProcessFindOptions() = {};
  bool regexDisablesWholeWord = false;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), wxString(L"検索"));
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(robot_editor::IDC_FIND_TEXT))->ChangeValue("abc");
    auto* regex = dynamic_cast<wxCheckBox*>(dialog->FindWindow(robot_editor::IDC_REGEX));
    regex->SetValue(true);
    // SetValue sends no event, so the click is sent by hand; without it the dialog would not
    // disable its whole-word box.
    qorm::test::SendCommand(regex, wxEVT_CHECKBOX, 1);
    regexDisablesWholeWord = !dialog->FindWindow(robot_editor::IDC_WHOLE_WORD)->IsEnabled();
    // Set before OK is clicked, because the second dialog opens inside the same OnEditFind call
    // and would otherwise wait for a user.
    WhenNextModal([](wxDialog* again) { Click(again, wxID_CANCEL); }, dialog);
    Click(dialog, wxID_OK);
  });
  view->OnEditFind();
  EXPECT_TRUE(regexDisablesWholeWord);
  EXPECT_EQ(ctrl->GetSelectedText(), "ABC");
  EXPECT_TRUE(robot_editor::ProcessFindOptions().options.regex);

  // Replace all, its count message, then cancel.
  std::wstring message;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), wxString(L"置換"));
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(robot_editor::IDC_FIND_TEXT))->ChangeValue("x");
    // The answers are nested in the order the dialogs appear: the count message first, then the
    // replace dialog opened again, which is cancelled to let OnEditReplace return.
    WhenNextModal([&](wxDialog* box) {
      message = AllTexts(box);
      WhenNextModal([](wxDialog* again) { Click(again, wxID_CANCEL); }, box);
      Click(box, wxID_OK);
    }, dialog);
    Click(dialog, robot_editor::IDC_REPLACE_ALL);
  });
  view->OnEditReplace();
  // Two in "x ABC x" and two in "xx".
  EXPECT_NE(message.find(L"4個の文字列を置換しました"), std::wstring::npos);
  EXPECT_EQ(ctrl->GetText(), " ABC \n\n");

  // Encoding: ANSI preselected; UTF-8 gives code 4, the mark and its status text.
  bool ansiPreselected = false;
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), wxString(L"文字コード変更"));
    ansiPreselected = dynamic_cast<wxRadioButton*>(dialog->FindWindow(1002))->GetValue();
    dynamic_cast<wxRadioButton*>(dialog->FindWindow(1003))->SetValue(true);
    Click(dialog, wxID_OK);
  });
  // The replacement left the document modified; clearing that makes the later check prove that
  // changing the encoding alone sets the flag.
  doc->Modify(false);
  view->OnFileEncoding();
  EXPECT_TRUE(ansiPreselected);
  EXPECT_EQ(doc->GetEncoding(), 4);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(view->GetEncodingPaneText(), L"Unicode (UTF-8)");
  doc->Modify(false);
}

}  // namespace

namespace {

TEST_F(DocumentUiTest, ScreenshotsOfTheDialogs) {
  robot_editor::FindDialogOptions find;
  find.options.findText = L"LIN P1";
  find.options.regex = true;
  robot_editor::FindOptions replace{L"(^\\s*)PTP", L"$1LIN", true};
  const struct {
    const char* file;
    // A function rather than a ready dialog, so each one is created just before it is shown.
    std::function<qorm::mfc::CxDialog*()> make;
  } shots[] = {
      {"editor_find_dialog.png", [&] { return new robot_editor::CFindDialog(nullptr, find); }},
      {"editor_replace_dialog.png",
       [&] { return new robot_editor::CReplaceDialog(nullptr, replace); }},
      {"editor_encoding_dialog.png", [] { return new robot_editor::CEncodingDialog(nullptr, 3); }},
  };
  for (const auto& shot : shots) {
    qorm::mfc::CxDialog* dialog = shot.make();
    dialog->SetSavePlacement(false);
    bool saved = false;
    const auto file = qorm::test::ShotDir() / shot.file;
    // Queued before ShowModal, which blocks, and run by the dialog's own event loop. The captured
    // locals stay valid because ShowModal returns only after EndModal in here.
    wxTheApp->CallAfter([&] {
      qorm::test::PumpUntilShown(dialog);
      saved = qorm::test::SaveScreenshot(dialog, file);
      dialog->EndModal(wxID_CANCEL);
    });
    dialog->ShowModal();
    dialog->Destroy();
    EXPECT_TRUE(saved) << file;
  }
}

}  // namespace
