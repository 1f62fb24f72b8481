/*
 * These tests run the editor's main window, its dialogs and its printout as real windows. The
 * fixture resets the settings, builds a document manager and a frame on request, opens files from
 * a temporary folder and takes everything down again. Commands go in through the frame, the ribbon
 * or the view, and the results are read from the panes, the texts, the files and the profile. A
 * modal dialog blocks the call that opens it, so its answer is always arranged beforehand. The
 * skin tests go through the fixture's life cycle once per skin and compare or save pictures of the
 * frame.
 */
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/about_dialog.h"
#include "TorvekRobotEditor/ui/base_dialog.h"
#include "TorvekRobotEditor/ui/editor_app.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/editor_print.h"
#include "TorvekRobotEditor/ui/editor_ribbon.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "TorvekRobotEditor/ui/setup_dialog.h"
#include "libQord/skin.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/util/version.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/robot_editor_ui/editor_commands_census.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_dir.h"

namespace robot_editor {
namespace {

using test::AllTexts;
using test::Answer;
using test::Click;

// Copies what `frame` shows, its status bar included (a window DC of the frame covers only
// the area inside it), into a PNG.
bool SaveFrameShot(wxFrame* frame, const std::filesystem::path& file) {
  // The frame's outer rectangle sets the size of the picture and the origin for placing the status
  // bar.
  const wxRect r = frame->GetScreenRect();
  wxBitmap bitmap(r.width, r.height);
  {
    // The memory DC lives in its own block, so that it has let go of the bitmap before the bitmap
    // is converted and saved.
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxBLACK_BRUSH);
    memory.Clear();
    for (wxWindow* part : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(frame->GetStatusBar())}) {
      // A missing or hidden status bar is left out, and its area stays black.
      if (part == nullptr || !part->IsShown()) continue;
      wxWindowDC source(part);
      // The frame's client area goes to its offset inside the frame. The status bar is placed by
      // screen position: a bar at screen y 700 in a frame at y 100 lands at 600.
      const wxPoint at = part == frame ? frame->GetClientAreaOrigin()
                                       : part->GetScreenPosition() - r.GetPosition();
      const wxSize size = part == frame ? frame->GetClientSize() : part->GetSize();
      memory.Blit(at.x, at.y, size.x, size.y, &source, 0, 0);
    }
  }
  // SaveFile does not create folders, and writing a PNG needs its image handler registered.
  std::filesystem::create_directories(file.parent_path());
  wxInitAllImageHandlers();
  return bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

// Holds one manager and one frame per test. MakeFrame is separate from SetUp because some tests
// need no frame, and the skin tests must choose the skin before building one.
class FrameUiTest : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    qorm::test::ProfileUiTest::SetUp();
    // Settings() is shared by the whole program, so a value changed by one test would otherwise
    // reach the next.
    Settings() = {};
  }
  // The order matters. Documents are marked unmodified first, so that closing them asks no
  // question that nobody would answer. Destroy only schedules the frame's deletion, so events are
  // pumped until it is gone, and the manager it was built with is deleted after that. Neither
  // pointer is reset here.
  void TearDown() override {
    if (manager_) {
      for (wxDocument* doc : manager_->GetDocumentsVector()) doc->Modify(false);
      manager_->CloseDocuments(true);
    }
    if (frame_) frame_->Destroy();
    qorm::test::PumpUntil([gone = frame_] { return qorm::test::Deleted(gone); });
    delete manager_;
    qorm::test::ClearPrimarySelection();
    qorm::test::ProfileUiTest::TearDown();
  }
  void MakeFrame(int appButtonImage = 0) {
    manager_ = new CEditorDocManager;
    frame_ = new CMainFrame(manager_, appButtonImage);
    wxTheApp->SetTopWindow(frame_);
    frame_->Show();
    qorm::test::PumpUntilShown(frame_);
  }
  // Returns null when no document opens or its first view is of another type. The view is waited
  // for, so callers can use it at once.
  CTorvekRobotEditorView* Open(const std::filesystem::path& file) {
    wxDocument* doc = manager_->OpenDocumentFile(wxString(file.native()));
    if (doc != nullptr) qorm::test::PumpUntil([doc] { return doc->GetFirstView() != nullptr; });
    return doc ? dynamic_cast<CTorvekRobotEditorView*>(doc->GetFirstView()) : nullptr;
  }
  // Whether the command is enabled, asked as the ribbon asks.
  bool Enabled(int id) {
    // GetSetEnabled tells whether a handler gave an answer at all, so a command that nobody
    // handles counts as disabled.
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame_);
    frame_->ProcessWindowEvent(event);
    return event.GetSetEnabled() && event.GetEnabled();
  }

  // Deleted by TearDown. A test that calls TearDown itself must set this to null, or the second
  // run would delete it again.
  CEditorDocManager* manager_ = nullptr;
  // Deleted by wx after Destroy or a close. A test whose frame is already on its way out sets this
  // to null, so that TearDown does not destroy it twice.
  CMainFrame* frame_ = nullptr;
  qorm::test::TempDir dir_;
};

TEST_F(FrameUiTest, UntitledNamesOpeningOverThemPanesAndEnableRules) {
  MakeFrame();
  wxDocument* first = manager_->CreateNewDocument();
  wxDocument* second = manager_->CreateNewDocument();
  EXPECT_EQ(first->GetUserReadableName(), wxString(L"無題1"));
  EXPECT_EQ(second->GetUserReadableName(), wxString(L"無題2"));
  // Leaves one untouched untitled document, which the opened file can then replace.
  manager_->CloseDocument(second, true);
  // Without a text the view's commands are off; the frame's and the application's are on;
  // tools that are not built yet stay off.
  qorm::test::PumpUntil([&] { return !Enabled(ID_EDIT_FIND); });
  EXPECT_FALSE(Enabled(ID_EDIT_FIND));
  EXPECT_TRUE(Enabled(ID_FILE_SAVE_ALL));
  EXPECT_TRUE(Enabled(ID_TOOL_EXTASSOC));
  EXPECT_TRUE(Enabled(ID_VIEW_FONT));
  EXPECT_FALSE(Enabled(ID_TOOL_YASKAWA_MERGE));

  // The only, empty, unmodified untitled document gives way to the opened file.
  const auto file = dir_.Write("prog.ls", "LIN P1\r\nabc\r\n");
  CTorvekRobotEditorView* view = Open(file);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(manager_->GetDocumentsVector().size(), 1u);
  ASSERT_EQ(frame_->GetActiveEditorView(), view);
  // Fills the panes now, so that the checks below need not wait for an idle update.
  frame_->UpdateFromActiveView();
  EXPECT_EQ(frame_->GetPaneText(1), L"ASCII");
  EXPECT_EQ(frame_->GetPaneText(2), view->GetSizePaneText());
  EXPECT_EQ(frame_->GetPaneText(3), L"1 : 1");
  EXPECT_EQ(frame_->GetTitle(), wxString(L"prog.ls - TorvekRobotEditor"));
  frame_->SetPaneText(1, L"Unicode (UTF-8)");
  EXPECT_EQ(frame_->GetPaneText(1), L"Unicode (UTF-8)");
  EXPECT_EQ(frame_->GetPaneText(0), L"");

  EXPECT_TRUE(Enabled(ID_EDIT_FIND));
  EXPECT_TRUE(Enabled(ID_TOOL_LUMIVANE));
  // A freshly loaded file has nothing to undo, and copying needs a selection, which comes two
  // steps further down.
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
  EXPECT_TRUE(Enabled(ID_EDIT_REPLACETABLE));  // the action list, on a document with text
  view->GetRichEditCtrl()->SetSel(0, 3);
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));

  // Undo and redo stand on the ribbon's quick-access toolbar and reach the active view.
  qorm::mfc::CxRibbonBar* ribbon = frame_->GetRibbon();
  ASSERT_NE(ribbon->GetQuickAccessBar(), nullptr);
  EXPECT_EQ(ribbon->GetQuickAccessBar()->shown(), (std::vector<int>{ID_EDIT_UNDO, ID_EDIT_REDO}));
  // "LIN" is still selected from the copy check, so this gives "PTP P1", and one undo must bring
  // "LIN" back. The control holds the file's CRLF line ends as a single "\n".
  view->GetRichEditCtrl()->ReplaceSelection("PTP");
  EXPECT_TRUE(ribbon->isEnabled(ID_EDIT_UNDO));
  ribbon->onCommand(ID_EDIT_UNDO);
  EXPECT_EQ(view->GetRichEditCtrl()->GetText(), "LIN P1\nabc\n");

  // The ribbon's application menu: the editor's items, then the recent files.
  wxMenu menu;
  ribbon->FillApplicationMenu(menu);
  // Positions count from 0, so the one recent file, at position 11, is the last of the twelve
  // entries.
  ASSERT_EQ(menu.GetMenuItemCount(), 12u);
  EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabel(), wxString(L"開く(&O)..."));
  EXPECT_TRUE(menu.FindItemByPosition(3)->IsEnabled());  // save, with a document open
  EXPECT_EQ(menu.FindItemByPosition(11)->GetItemLabelText(), L"1 " + file.wstring());

  frame_->DispatchCommand(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame_->GetStatusBar()->IsShown());
  frame_->DispatchCommand(ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame_->GetStatusBar()->IsShown());

  // The recent list of four, kept in the profile.
  EXPECT_TRUE(manager_->SaveRecentFiles());
  EXPECT_EQ(profile_.GetString(kRecentFileSection, L"File1", L""), file.wstring());
  EXPECT_EQ(profile_.GetString(kRecentFileSection, L"File2", L"<none>"), L"");
}

TEST_F(FrameUiTest, EveryRibbonQuickAccessAndMenuCommandShowsAPictureOfTheTable) {
  MakeFrame();
  qorm::test::ExpectEveryButtonPictured(*frame_->GetRibbon(), [](int id) {
    return qorm::mfc::FindPictureName(EditorPictureTable(), id);
  });
  // Every control of the command census that shows a picture.
  for (const census::Row& row : census::EditorCommands()) {
    // Rows of the census that belong to other places are not checked here.
    if (row.place != census::Place::kRibbon && row.place != census::Place::kApplicationMenu &&
        row.place != census::Place::kQuickAccess) {
      continue;
    }
    for (int size : {16, 24, 32}) {
      EXPECT_TRUE(qorm::test::ShowsSomething(CommandPicture(row.id, size)))
          << row.id << " at " << size;
    }
  }
}

TEST_F(FrameUiTest, ExitAsksAboutModifiedDocumentsAndCancelKeepsEverything) {
  MakeFrame();
  CTorvekRobotEditorView* view = Open(dir_.Write("prog.ls", "LIN P1\r\n"));
  ASSERT_NE(view, nullptr);
  // Makes the document modified, so that leaving has something to ask about.
  view->GetRichEditCtrl()->AppendText("x");
  std::wstring question;
  Answer(question, wxID_CANCEL);
  frame_->DispatchCommand(ID_APP_EXIT);
  EXPECT_NE(question.find(L"prog.ls への変更を保存しますか?"), std::wstring::npos) << question;
  // A closed frame waits in wxPendingDelete until idle time. Not being in that list shows that
  // Cancel stopped the exit.
  EXPECT_FALSE(wxPendingDelete.Member(frame_));
  EXPECT_EQ(manager_->GetDocumentsVector().size(), 1u);

  // No: the file stays as it was and the frame closes with its documents.
  Answer(question, wxID_NO);
  frame_->DispatchCommand(ID_APP_EXIT);
  EXPECT_TRUE(wxPendingDelete.Member(frame_));  // destroyed when idle
  EXPECT_TRUE(manager_->GetDocumentsVector().empty());
  // The appended "x" is dropped, and the bytes on disk are still those first written.
  EXPECT_EQ(qorm::test::ReadBytes(dir_ / "prog.ls"), "LIN P1\r\n");
  frame_ = nullptr;  // wx deletes it
}

TEST_F(FrameUiTest, StatusFieldClicksRunEncodingDialogAndSizeMessage) {
  MakeFrame();
  ASSERT_NE(Open(dir_.Write("prog.ls", "LIN P1\r\n")), nullptr);
  wxString title;
  // Registered before the click, because the dialog runs modally inside OnStatusFieldClick and
  // would otherwise wait for input.
  qorm::test::WhenModalShown([&](wxDialog* dialog) {
    title = dialog->GetTitle();
    Click(dialog, wxID_CANCEL);
  });
  frame_->OnStatusFieldClick(1);
  EXPECT_EQ(title, wxString(L"文字コード変更"));
  std::wstring message;
  Answer(message, wxID_OK);
  frame_->OnStatusFieldClick(2);
  // "LIN P1" is 6 bytes and CRLF adds 2, so the size is 8 bytes; 8 / 1024 = 0.0078 is shown as
  // 0.01.
  EXPECT_NE(message.find(L"現在編集中のファイルサイズは 8 Byte (0.01 KByte) です。"),
            std::wstring::npos)
      << message;
}

TEST_F(FrameUiTest, LookUpdateReachesEveryViewAndPasteTakesPlainText) {
  MakeFrame();
  CTorvekRobotEditorView* a = Open(dir_.Write("a.ls", "one\r\n"));
  CTorvekRobotEditorView* b = Open(dir_.Write("b.ls", "two\r\n"));
  ASSERT_TRUE(a && b);
  // Gives this view an undo step, so that the CanUndo check below shows that applying the look
  // leaves none behind.
  a->GetRichEditCtrl()->AppendText("x");
  Settings().view.FontSize = 14;
  for (CTorvekRobotEditorView* view : {a, b}) {
    // QueueEvent takes over the event and only posts it, so the new font size appears once the
    // event loop has run.
    view->QueueEvent(new wxCommandEvent(EVT_EDITOR_APPLY_LOOK));
  }
  qorm::test::PumpUntil([&] {
    return a->GetRichEditCtrl()->GetFontPointSize() == 14 &&
           b->GetRichEditCtrl()->GetFontPointSize() == 14;
  });
  for (CTorvekRobotEditorView* view : {a, b}) {
    EXPECT_EQ(view->GetRichEditCtrl()->GetFontPointSize(), 14);
    EXPECT_FALSE(view->GetRichEditCtrl()->CanUndo());
    EXPECT_EQ(view->GetCaretPaneText(), L"1 : 1");
  }

  {
    // The block closes the clipboard again before OnEditPaste needs it. SetData takes ownership of
    // the data object.
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    wxTheClipboard->SetData(new wxTextDataObject(L"PTP P2"));
  }
  b->GetRichEditCtrl()->SetSel(0, 3);
  b->OnEditPaste();
  EXPECT_EQ(b->GetRichEditCtrl()->GetText(), "PTP P2\n");
  b->OnEditUndo();
  EXPECT_EQ(b->GetRichEditCtrl()->GetText(), "two\n");  // one undo step
  wxTheClipboard->Clear();
}

TEST_F(FrameUiTest, PrintoutPagesTheWholeText) {
  MakeFrame();
  std::string text;
  // 300 lines are enough to need several pages, while the limits below leave room for different
  // fonts.
  for (int i = 1; i <= 300; ++i) text += "L P[" + std::to_string(i) + "] 100mm/sec FINE ;\r\n";
  CTorvekRobotEditorView* view = Open(dir_.Write("long.ls", text));
  ASSERT_NE(view, nullptr);
  // A4 at 96 pixels per inch, drawn into a bitmap.
  wxBitmap page(794, 1123);
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  CEditorPrintout printout(*view->GetRichEditCtrl(), L"long.ls");
  // The DC, the resolutions and the page sizes must be in place before OnPreparePrinting, because
  // the page count depends on them. At 96 pixels per inch, 210 mm is 210 / 25.4 * 96 = 794 pixels.
  printout.SetDC(&dc);
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(96, 96);
  printout.SetPageSizePixels(794, 1123);
  printout.SetPageSizeMM(210, 297);
  printout.OnPreparePrinting();
  EXPECT_GT(printout.GetPageCount(), 2);
  EXPECT_LT(printout.GetPageCount(), 40);
  EXPECT_FALSE(printout.HasPage(printout.GetPageCount() + 1));
  EXPECT_TRUE(printout.OnPrintPage(printout.GetPageCount()));
  // The bitmap has to leave the DC before it can be converted to an image.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = page.ConvertToImage();
  int ink = 0;
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
    // Each pixel has three bytes, and the first, red, is enough to tell dark text from the white
    // page.
    if (image.GetData()[3 * i] < 128) ++ink;
  }
  EXPECT_GT(ink, 100);  // the last page holds text
}

// A dialog with the three label kinds, a link, a label listed twice, an id the dialog lacks,
// and a side picture.
class LabelKindsDialog : public baseDialog {
 public:
  // The test reads the wrapped labels before the dialog is shown, so the wrapping takes place
  // during construction. The controls and the label lists must therefore be complete before
  // OnInitDialog at the end. The side picture starts as a plain static text, which the test later
  // finds replaced by an image control under the same id.
  LabelKindsDialog() : baseDialog(9001u, nullptr) {
    SetSavePlacement(false);
    Create(L"Label kinds", wxDEFAULT_DIALOG_STYLE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, IDC_SIDE_PICTURE, wxEmptyString, wxDefaultPosition,
                              wxSize(80, 160)),
             0, wxALL, 8);
    auto* column = new wxBoxSizer(wxVERTICAL);
    const wchar_t* texts[] = {L"A: 対象ファイル", L"B: 変換前", L"C: 変換後",
                              L"https://example.com/torvek"};
    for (int i = 0; i < 4; ++i) {
      column->Add(new wxStaticText(this, 2001 + i, texts[i], wxDefaultPosition, wxSize(220, -1)),
                  0, wxALL | wxEXPAND, 4);
    }
    row->Add(column, 1, wxEXPAND);
    SetSizerAndFit(row);
    // 2001 also stands in the B list, to test which kind wins, and 2099 has no control, to test
    // that such an id is passed over.
    m_labelA = {2001, 2099};
    m_labelB = {2002, 2001};
    m_labelC = {2003};
    m_links = {2004};
    SetSidePicture(345);
    OnInitDialog();
  }
};

TEST_F(FrameUiTest, LabelKindsLinksAndSidePicture) {
  auto* dialog = new LabelKindsDialog;
  const struct {
    int id;
    qorm::mfc::ColorRef text;
    qorm::mfc::ColorRef background;
  } kinds[] = {
      {2001, qorm::mfc::Rgb(0, 0, 0), qorm::mfc::Rgb(221, 231, 238)},  // A wins over B
      {2002, qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(249, 162, 38)},
      {2003, qorm::mfc::Rgb(255, 255, 255), qorm::mfc::Rgb(196, 75, 68)},
  };
  for (const auto& kind : kinds) {
    qorm::mfc::CxStatic* label = dialog->GetWrappedLabel(kind.id);
    ASSERT_NE(label, nullptr) << kind.id;
    // The wrapper takes over the id of the label it replaces, so a lookup by id finds the wrapper.
    EXPECT_EQ(dialog->FindWindow(kind.id), label);
    EXPECT_EQ(label->GetLook().text, kind.text) << kind.id;
    EXPECT_EQ(label->GetLook().background, kind.background) << kind.id;
    EXPECT_NE(label->GetParent(), dialog) << kind.id;  // inside its border frame
  }
  qorm::mfc::CxStatic* link = dialog->GetWrappedLabel(2004);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->IsHyperlink());
  EXPECT_EQ(dialog->GetWrappedLabel(2099), nullptr);
  EXPECT_NE(dynamic_cast<qorm::mfc::CxStaticImage*>(dialog->FindWindow(IDC_SIDE_PICTURE)), nullptr);
  bool saved = false;
  bool fontsKept = false;
  // Queued before ShowModal, this runs inside the dialog's own event loop. Its EndModal is what
  // lets ShowModal return, and the results are kept in flags that are checked afterwards.
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntilShown(dialog);
    // The dialog's font, set on every control when it shows, keeps the labels' own.
    fontsKept = dialog->GetWrappedLabel(2001)->GetFont().GetWeight() == wxFONTWEIGHT_BOLD &&
                link->GetFont().GetUnderlined();
    saved = qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / "editor_label_kinds.png");
    dialog->EndModal(wxID_CANCEL);
  });
  dialog->ShowModal();
  dialog->Destroy();
  EXPECT_TRUE(saved);
  EXPECT_TRUE(fontsKept);
}

TEST_F(FrameUiTest, AboutVersionLineAndSetupDialog) {
  // The second and third numbers are joined without a dot: 1, 2, 3, 4 gives "1.23" and build 4.
  EXPECT_EQ(AboutVersionLine(L"TorvekRobotEditor", qorm::util::Version{1, 2, 3, 4}),
            L"TorvekRobotEditor Version 1.23 (Build:4)");
  EXPECT_EQ(AppButtonImageOf(2), 0);
  EXPECT_EQ(AppButtonImageOf(3), 112);
  EXPECT_EQ(AppButtonImageOf(6), 112);
  EXPECT_EQ(AppButtonImageOf(9), 0);

  const wxString displayName = wxTheApp->GetAppDisplayName();
  // The dialog takes its texts while it is built, so the display name is changed just for the
  // constructor and then put back for later tests.
  wxTheApp->SetAppDisplayName(L"TorvekRobotEditor");
  auto* about = new CAboutDialog(nullptr);
  wxTheApp->SetAppDisplayName(displayName);
  const wxString version = about->FindWindow(IDC_VERSION_TEXT)->GetLabel();
  EXPECT_TRUE(version.StartsWith(L"TorvekRobotEditor Version ")) << version;
  EXPECT_NE(AllTexts(about).find(L"VELMORA Torvekストラヴォン"), std::wstring::npos);

  auto* setup = new CSetupDialog(nullptr);
  // No launcher stands beside the test program: its start fails with the warning.
  ASSERT_FALSE(std::filesystem::exists(LauncherProgramPath()));
  std::wstring warning;
  Answer(warning, wxID_OK);
  setup->OnLauncherSetup();
  EXPECT_NE(warning.find(L"Torvekロボットコードエディタランチャーの起動に失敗しました"),
            std::wstring::npos);
  // The settings editor closed without a change: no restart caution, nothing taken.
  Settings().system.LineSpacing = 30;
  qorm::test::WhenModalShown([](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); });
  setup->OnAdvancedSetup();
  EXPECT_EQ(Settings().system.LineSpacing, 30);
  EXPECT_EQ(qorm::test::ShownModalDialog(), nullptr);

  for (auto [dialog, file] : {std::pair<qorm::mfc::CxDialog*, const char*>{about, "editor_about_dialog.png"},
                              {setup, "editor_setup_dialog.png"}}) {
    bool saved = false;
    // The init captures copy the dialog and the file name, because C++17 does not let a lambda
    // capture structured bindings directly.
    wxTheApp->CallAfter([&, d = dialog, f = file] {
      qorm::test::PumpUntilShown(d);
      saved = qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / f);
      d->EndModal(wxID_CANCEL);
    });
    dialog->ShowModal();
    dialog->Destroy();
    EXPECT_TRUE(saved) << file;
  }
}

// The main window over a program in both skins; on the dark skin a command's label reads
// when enabled and looks unlike that when disabled, its picture showing in both states.
TEST_F(FrameUiTest, DarkSkinDisabledCommandsLookUnlikeEnabledOnes) {
  // Written once for both rounds: the folder belongs to the fixture object and outlives the
  // TearDown call inside the loop.
  const std::filesystem::path program = dir_.Write("weld/program1.ls", "LIN P1\r\n");
  for (int visualStyle : {1, 2}) {
    const int theme = qorm::mfc::ThemeIdFromVisualStyle(visualStyle);
    const bool dark = theme == qorm::mfc::kDarkThemeId;
    SCOPED_TRACE(dark ? "dark" : "light");
    // The theme and the skin are set before MakeFrame, so that the frame is built with them.
    qorm::mfc::SetColorTheme(theme);
    qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
    MakeFrame(AppButtonImageOf(visualStyle));
    frame_->SetSize(1100, 720);
    const std::string skin = dark ? "dark" : "light";
    wxRibbonBar& ribbon = *frame_->GetRibbon();
    const wxRect label = qorm::test::RibbonLabelArea(*frame_, ribbon, ID_EDIT_FIND);
    ASSERT_FALSE(label.IsEmpty());
    // The picture is taken to be 16 pixels wide, ending 3 pixels left of the label: a label at x
    // 100 gives a picture area from 81 to 96.
    const wxRect picture(label.x - 19, label.y, 16, label.height);
    // What the screenshot shows of the label and the picture once two shots agree.
    const auto measure = [&](const std::filesystem::path& shot) {
      std::pair<qorm::test::AreaContrast, qorm::test::AreaContrast> last, now;
      // The ribbon may still be repainting, so a single shot could catch a half-drawn state. Each
      // round saves a new shot, reads it back and compares its two ratios with those of the round
      // before.
      qorm::test::PumpUntil([&] {
        SaveFrameShot(frame_, shot);
        const wxImage image(shot.string(), wxBITMAP_TYPE_PNG);
        now = {qorm::test::MeasureContrast(image, label),
               qorm::test::MeasureContrast(image, picture)};
        const bool same = now.first.ratio == last.first.ratio &&
                          now.second.ratio == last.second.ratio;
        last = now;
        return same;
      });
      return now;
    };
    // The disabled state is measured first, while no document is open; opening the program then
    // enables the same command.
    qorm::test::PumpUntil([&] { return !Enabled(ID_EDIT_FIND); });
    const auto disabled =
        measure(qorm::test::ShotDir() / ("editor_main_without_program_" + skin + ".png"));
    ASSERT_NE(Open(program), nullptr);
    qorm::test::PumpUntil([&] { return Enabled(ID_EDIT_FIND); });
    const auto enabled = measure(qorm::test::ShotDir() / ("editor_main_" + skin + ".png"));
    // Both skins: the disabled picture is dimmer than the enabled one and still shows.
    EXPECT_LT(disabled.second.ratio, enabled.second.ratio - 1) << "the disabled picture";
    EXPECT_GE(disabled.second.ratio, 1.5) << "the disabled picture still shows";
    // The label's contrast is judged on the dark skin alone; the picture checks above hold for
    // both.
    if (dark) {
      EXPECT_GE(enabled.first.ratio, 4.5);
      EXPECT_GE(enabled.second.ratio, 4.5);
      EXPECT_LT(disabled.first.ratio, enabled.first.ratio - 1) << "the disabled label is dimmer";
    }
    // The next skin needs a new frame. TearDown leaves both pointers set, so they are cleared
    // here, or the fixture's final TearDown would use deleted objects. The base SetUp then runs
    // again, to pair with that final TearDown.
    TearDown();
    manager_ = nullptr;
    frame_ = nullptr;
    qorm::test::ProfileUiTest::SetUp();
  }
}

// The main window over a FANUC program from the corpus, in the light and the dark skin.
TEST_F(FrameUiTest, ScreenshotsOfAFanucProgramLightAndDark) {
  // The environment variable, when set, takes the place of the shared corpus folder.
  const char* env = std::getenv("QORM_FANUC_CORPUS");
  const std::filesystem::path corpus =
      env ? std::filesystem::path(env) : qorm::test::SharedCorpusDir() / "fanuc";
  const std::filesystem::path file = corpus / "vasc-en" / "up003.ls";
  std::error_code error;
  // The error_code overload does not throw, so a machine without the corpus skips this test
  // instead of failing it.
  if (!std::filesystem::is_regular_file(file, error)) GTEST_SKIP() << "no corpus at " << corpus;
  for (int visualStyle : {1, 2}) {
    const int theme = qorm::mfc::ThemeIdFromVisualStyle(visualStyle);
    qorm::mfc::SetColorTheme(theme);
    qord::SetVisualSkin(static_cast<qorm::VISUALSKIN>(theme));
    MakeFrame(AppButtonImageOf(visualStyle));
    frame_->SetSize(1100, 720);
    ASSERT_NE(Open(file), nullptr);
    qorm::test::PumpUntilShown(frame_);
    const auto shot =
        qorm::test::ShotDir() / (theme == 3 ? "editor_fanuc_dark.png" : "editor_fanuc_light.png");
    // Checks just that the picture was saved; how it looks is left to whoever opens it.
    EXPECT_TRUE(SaveFrameShot(frame_, shot));
    TearDown();
    manager_ = nullptr;
    frame_ = nullptr;
    qorm::test::ProfileUiTest::SetUp();
  }
}

}  // namespace
}  // namespace robot_editor
