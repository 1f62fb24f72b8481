/*
 * Drives the real file and folder choosers, and the edits that open them, from inside their modal
 * loops. A test first registers with WhenChooserShown what to do to the dialog, then makes the
 * call that blocks until that dialog ends, so the registered action has to close it. Results are
 * read from the dialog object or the edit afterwards. The fixture keeps the current directory
 * apart from the folder being browsed, so a picker that changes it is noticed. The last tests
 * cover swapping a text field for a file edit and trimming a history edit.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/controls/picker_rules.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/select_folder_dialog.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/controls/history_edit.h"
#include "libQorm/mfc/dialogs/select_file_edit.h"
#include "libQorm/mfc/dialogs/select_folder_edit.h"
#include "libQorm/os/system_info.h"
#include "tests/qorm_mfc/file_chooser_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

namespace fs = std::filesystem;

using namespace qorm::test::chooser;

// Starts in a folder of its own and goes back to the test's folder afterwards.
class PickersUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    // Has to be read before current_path is changed below, or TearDown would return to the
    // temporary folder.
    saved_cwd_ = fs::current_path();
    fs::create_directories(temp_ / "cwd");
    fs::create_directories(temp_ / "start");
    fs::current_path(temp_ / "cwd");
    // The chooser helpers reach the hook through this global pointer, so it is set for the length
    // of a test and cleared in TearDown before hook_ is destroyed.
    modal_hook = &hook_;
    hook_.Register();
  }
  void TearDown() override {
    hook_.Unregister();
    modal_hook = nullptr;
    chooser_timers.clear();
    // temp_ is destroyed after TearDown, so the process has to leave its folder here first.
    fs::current_path(saved_cwd_);
  }

  ModalHook hook_;

  test::TempDir temp_;
  fs::path saved_cwd_;
};

TEST_F(PickersUiTest, FileDialogLeavesCurrentDirectory) {
  const fs::path file = temp_.Write("start/a.txt", "x");
  CxSelectFileDialog dialog(true);
  dialog.SetFilter(L"Text (*.txt)|*.txt||");
  dialog.SetInitialDirectory((temp_ / "start").wstring());
  WhenChooserShown([&](wxDialog* shown) {
    auto* native = dynamic_cast<wxFileDialog*>(shown);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetDirectory(), (temp_ / "start").wstring());
    native->SetPath(file.wstring());
    // The native chooser applies a path with a delay; accepting before GetPath reports it could
    // return something else.
    EXPECT_TRUE(PumpUntil([&] { return native->GetPath() == file.wstring(); }));
    Accept(shown);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName().GetText(), file.wstring());
  EXPECT_EQ(fs::current_path(), temp_ / "cwd");

  // The same dialog object is run again and cancelled: it must report IDCANCEL and still hold the
  // path from the accepted run.
  WhenChooserShown([](wxDialog* shown) { shown->EndModal(wxID_CANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetPathName().GetText(), file.wstring());
  EXPECT_EQ(fs::current_path(), temp_ / "cwd");
}

// Types `name` into the save dialog and accepts it; answers the question that follows with
// the button `answer` (none expected for wxID_NONE); after No, cancels the dialog that opens
// again.
void SaveAs(const fs::path& folder, const std::string& name, int answer, bool* asked) {
  // Captures by value because SaveAs returns before the dialog opens. Only the pointer asked is
  // copied, so the bool it points to must outlive the DoModal call that follows.
  WhenChooserShown([=](wxDialog* shown) {
    auto* native = dynamic_cast<wxFileDialog*>(shown);
    native->SetFilename(name);
    // The chooser takes the typed name over in its own time, as it would while the user types.
    EXPECT_TRUE(PumpUntil([&] {
      wxArrayString paths;
      native->GetPaths(paths);
      if (paths.size() != 1) return false;
      const fs::path typed(paths[0].ToStdWstring());
      // Compares the stem and not the whole name, since the chooser may already have added an
      // extension, as in out.txt for out.
      return typed.parent_path() == folder && typed.stem() == name;
    }));
    Accept(shown);
    if (answer == wxID_NONE) return;
    // Registered only after the name was accepted, because the question about replacing appears as
    // a dialog of its own.
    WhenChooserShown(
        [=](wxDialog* question) {
          *asked = true;
          auto* button = dynamic_cast<wxButton*>(question->FindWindow(answer));
          ASSERT_NE(button, nullptr);
          test::SendCommand(button, wxEVT_BUTTON);
          // Any answer but No ends the exchange here. After No the chooser comes back, and without
          // a further action nothing would close it.
          if (answer != wxID_NO) return;
          WhenChooserShown(
              [=](wxDialog* again) {
                EXPECT_EQ(dynamic_cast<wxFileDialog*>(again)->GetDirectory(), folder.wstring());
                again->EndModal(wxID_CANCEL);
              },
              question);
        },
        shown);
  });
}

TEST_F(PickersUiTest, SaveDialogAsksBeforeReplacingUnderCompleteName) {
  const fs::path existing = temp_.Write("start/out.txt", "keep");
  CxSelectFileDialog dialog(false, L"txt");
  dialog.SetFilter(L"Text (*.txt)|*.txt||");
  dialog.SetInitialDirectory((temp_ / "start").wstring());

  bool asked = false;
  // Only out is typed, but the file in the folder is out.txt, so the question shows that the
  // extension is added before the check for an existing file.
  SaveAs(temp_ / "start", "out", wxID_NO, &asked);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(dialog.GetPathName().IsEmpty());

  // Reset so that the check after the second run cannot pass on the first run's answer.
  asked = false;
  SaveAs(temp_ / "start", "out", wxID_YES, &asked);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(asked);
  EXPECT_EQ(dialog.GetPathName().GetText(), existing.wstring());

  // Under "All Files" no filter extension applies: the default extension does.
  dialog.SetFilter(L"All Files (*.*)|*.*||");
  // No fresh.txt exists, so no question is expected, and the extension can only come from the txt
  // given to the constructor.
  SaveAs(temp_ / "start", "fresh", wxID_NONE, &asked);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName().GetText(), (temp_ / "start" / "fresh.txt").wstring());
}

TEST_F(PickersUiTest, FileFiltersMatchEitherCaseAndNamesWithoutPoint) {
  CxSelectFileDialog dialog(true);
  dialog.SetFilter(L"Text (*.txt)|*.txt|All Files (*.*)|*.*||");
  WhenChooserShown([](wxDialog* shown) {
    // The first filter is active when the dialog opens, and it has to accept every mix of upper
    // and lower case.
    for (const char* name : {"a.txt", "B.TXT", "c.Txt"}) EXPECT_TRUE(FilterShows(shown, name));
    for (const char* name : {"d.stl", "notes", "a.txt.bak"}) {
      EXPECT_FALSE(FilterShows(shown, name)) << name;
    }
    // Filter indexes start at 0, so 1 is All Files. The name notes has no point and shows only if
    // *.* was turned into *.
    dynamic_cast<wxFileDialog*>(shown)->SetFilterIndex(1);
    for (const char* name : {"notes", "d.STL", "a.txt"}) EXPECT_TRUE(FilterShows(shown, name));
    shown->EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(PickersUiTest, FolderDialogGivesFolderAndLeavesCurrentDirectory) {
  CxSelectFolderDialog dialog;
  dialog.initial_folder = (temp_ / "start").wstring();
  std::string title;
  WhenChooserShown([&](wxDialog* shown) {
    // Looked up by name at run time, so the pointer is checked before it is called.
    const auto get_title = GtkCall<const char* (*)(void*)>("gtk_window_get_title");
    ASSERT_NE(get_title, nullptr);
    title = get_title(shown->GetHandle());
    Accept(shown);
  });
  // The folder dialog reports 1 when accepted and 2 when cancelled, the same values as IDOK and
  // IDCANCEL.
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(dialog.path, (temp_ / "start").wstring());
  // GTK hands out titles as UTF-8, so the bytes are decoded before comparing. The expected title
  // depends on the system's language.
  EXPECT_EQ(wxString::FromUTF8(title).ToStdWstring(), DefaultFolderTitle(os::IsJapanese()));
  EXPECT_EQ(fs::current_path(), temp_ / "cwd");

  WhenChooserShown([](wxDialog* shown) { shown->EndModal(wxID_CANCEL); });
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_EQ(dialog.path, (temp_ / "start").wstring());
}

// A frame whose panel holds one folder or file edit stretched across a horizontal sizer.
template <class Edit>
class BrowseEditFrame {
 public:
  BrowseEditFrame() {
    frame_ = new wxFrame(nullptr, wxID_ANY, "browse edit", wxDefaultPosition, wxSize(400, 120));
    panel_ = new wxPanel(frame_);
    edit_ = new Edit(panel_, wxID_ANY);
    sizer_ = new wxBoxSizer(wxHORIZONTAL);
    sizer_->Add(edit_, 1, wxALL, 10);
    panel_->SetSizer(sizer_);
    frame_->Show();
    // Positions mean little until the frame is on screen, so the constructor returns only after
    // waiting for that.
    test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
  }
  // Destroying the frame also deletes the panel, the edit and the sizer, so the raw pointers below
  // need no cleanup of their own.
  ~BrowseEditFrame() { frame_->Destroy(); }

  // Checks that the button sits at the right end of the edit's slot, beside the edit.
  void ExpectButtonBesideEdit() const {
    // The slot is the sizer item's rectangle, shared by edit and button. It is the same split as
    // in LayoutFolderEdit: the button ends where the slot ends, the edit ends where the button
    // starts, and the button is one pixel taller on either side.
    const wxRect slot = sizer_->GetItem(edit_)->GetRect();
    const wxRect edit = edit_->GetRect();
    const wxRect button = edit_->GetButton()->GetRect();
    EXPECT_EQ(button.x + button.width, slot.x + slot.width);
    EXPECT_EQ(edit.x + edit.width, button.x);
    EXPECT_EQ(edit.x, slot.x);
    EXPECT_EQ(button.y, edit.y - 1);
    EXPECT_EQ(button.height, edit.height + 2);
    EXPECT_GT(edit.width, 0);
  }

  // A click on the button of the disabled edit opens no dialog.
  void ExpectDisabledButtonOpensNothing() {
    bool opened = false;
    edit_->Disable();
    // Queued before the click because a dialog opened by mistake would block inside SendCommand.
    // The callback then runs in that dialog's loop, notes it and closes it, so the test fails
    // instead of hanging.
    wxTheApp->CallAfter([&] {
      if (wxDialog* shown = modal_hook->shown) {
        opened = true;
        shown->EndModal(wxID_CANCEL);
      }
    });
    test::SendCommand(edit_->GetButton(), wxEVT_BUTTON);
    // A fixed time: the disabled button must NOT open a dialog, so there is nothing to wait for.
    test::PumpEvents(50);
    EXPECT_FALSE(opened);
  }

  wxFrame* frame_;
  wxPanel* panel_;
  wxBoxSizer* sizer_;
  Edit* edit_;
};
using FolderEditFrame = BrowseEditFrame<CxSelectFolderEditCtrl>;
using FileEditFrame = BrowseEditFrame<CxSelectFileEditCtrl>;

TEST_F(PickersUiTest, FolderEditButtonFollowsResizes) {
  FolderEditFrame f;
  ASSERT_NE(f.edit_->GetButton(), nullptr);
  EXPECT_EQ(f.edit_->GetButton()->GetLabel(), " ... ");
  EXPECT_EQ(f.edit_->GetButton()->GetId(), 101);
  f.ExpectButtonBesideEdit();
  // Goes wider, narrower and wider again, so the button has to follow in both directions.
  for (const int width : {600, 300, 600}) {
    f.frame_->SetSize(wxSize(width, 120));
    // The new size may arrive later than the SetSize call, so the layout is checked only once the
    // frame reports it.
    test::PumpUntil([&] { return f.frame_->GetSize() == wxSize(width, 120); });
    f.ExpectButtonBesideEdit();
  }
}

TEST_F(PickersUiTest, FolderEditButtonPicksOnlyWhenEnabled) {
  FolderEditFrame f;
  const std::wstring start = (temp_ / "start").wstring();
  f.edit_->ChangeValue(start);

  f.ExpectDisabledButtonOpensNothing();
  bool opened = false;

  f.edit_->Enable();
  // An empty edit gives no folder to start in, which leaves the button's default folder. Accepting
  // the chooser unchanged must then write that folder into the edit.
  f.edit_->ChangeValue(L"");
  f.edit_->GetButton()->SetDefaultFolder(start);
  WhenChooserShown([&](wxDialog* shown) {
    opened = true;
    Accept(shown);
  });
  test::SendCommand(f.edit_->GetButton(), wxEVT_BUTTON);
  EXPECT_TRUE(opened);
  EXPECT_EQ(f.edit_->GetValue().ToStdWstring(), start);
}

TEST_F(PickersUiTest, FileEditOpensInThePathsFolderWithItsName) {
  FileEditFrame f;
  EXPECT_EQ(f.edit_->GetButton()->GetId(), 101);
  f.ExpectButtonBesideEdit();
  f.frame_->SetSize(wxSize(600, 120));
  test::PumpUntil([&] { return f.frame_->GetSize() == wxSize(600, 120); });
  f.ExpectButtonBesideEdit();

  const fs::path held = temp_.Write("a/b.ls", "x");
  // A second file beside the held one, so the final value proves that the edit took the new choice
  // and did not just keep its old text.
  const fs::path chosen = temp_.Write("a/c.ls", "x");
  f.edit_->ChangeValue(held.wstring());
  f.ExpectDisabledButtonOpensNothing();
  f.edit_->Enable();
  WhenChooserShown([&](wxDialog* shown) {
    auto* native = dynamic_cast<wxFileDialog*>(shown);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetDirectory(), (temp_ / "a").wstring());
    EXPECT_EQ(native->GetFilename(), L"b.ls");
    native->SetPath(chosen.wstring());
    EXPECT_TRUE(PumpUntil([&] { return native->GetPath() == chosen.wstring(); }));
    Accept(shown);
  });
  test::SendCommand(f.edit_->GetButton(), wxEVT_BUTTON);
  EXPECT_EQ(f.edit_->GetValue().ToStdWstring(), chosen.wstring());
}

TEST_F(PickersUiTest, SetFileEditReplacesAPlainTextField) {
  auto* dialog = new CxDialog(7001u, nullptr);
  dialog->Create(L"file edit");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxTextCtrl(dialog, 1020, L"/x/a.JBI"), 0, wxEXPAND | wxALL, 8);
  sizer->Add(new wxButton(dialog, 1021, L"button"));
  dialog->SetSizerAndFit(sizer);
  const std::wstring filter = L"安川ロボットファイル(*.JBI)|*.JBI|すべてのファイル(*.*)|*.*||";
  CxSelectFileEditCtrl* edit = dialog->SetFileEdit(1020, filter);
  ASSERT_NE(edit, nullptr);
  // The new edit takes over the id and the text of the field it replaces, so lookups by 1020 keep
  // working.
  EXPECT_EQ(dialog->FindWindow(1020), edit);
  EXPECT_EQ(edit->GetValue(), wxString(L"/x/a.JBI"));
  EXPECT_EQ(edit->GetButton()->filter, filter);
  // On a field that is already a file edit, the call returns the existing one and makes no second
  // replacement.
  EXPECT_EQ(dialog->SetFileEdit(1020, L""), edit);  // the same edit again
  EXPECT_EQ(dialog->SetFileEdit(1021, filter), nullptr);  // no text field
  dialog->Destroy();
}

TEST_F(PickersUiTest, HistoryEditDropsItsOldestTextOnceFull) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "history");
  auto* history = new CxHistoryEdit(frame, wxID_ANY);
  history->AppendText(wxString(2048, 'a'));
  // The length before the append decides. 2048 are held, so the first 511 go, leaving 1537 a and
  // 100 b, 1637 in all.
  history->AppendText(wxString(100, 'b'));
  EXPECT_EQ(history->GetLastPosition(), 1637);
  EXPECT_TRUE(history->GetValue().StartsWith(wxString(1537, 'a') + "b"));
  auto* other = new CxHistoryEdit(frame, wxID_ANY);
  other->AppendText(wxString(2047, 'a'));
  // With 2047 held the edit is not yet full, so nothing is dropped and the text grows to exactly
  // 2048.
  other->AppendText("b");
  EXPECT_EQ(other->GetLastPosition(), 2048);
  frame->Destroy();
}

}  // namespace
}  // namespace qorm::mfc
