// The dialog base's background picture, fitting, top-most and combo-box members, the receiver
// of a window property inside a modal loop, and screenshots of the picture modes.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <atomic>
#include <thread>

#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/window/window_prop_receiver.h"
#include "libQorm/os/window_prop.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace qorm::mfc {
namespace {

// A picture with a frame, a diagonal and four coloured corners, so each mode looks different.
wxBitmap TestPicture(int width, int height) {
  wxBitmap bitmap(width, height);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(30, 90, 160)));
  dc.Clear();
  dc.SetPen(wxPen(*wxWHITE, 3));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, width, height);
  dc.DrawLine(0, 0, width, height);
  // The corner blocks take a fifth of the shorter side: 60 pixels for 500 x 300, 18 for 150 x 90.
  // They are drawn last, over the frame and the diagonal. The bottom right corner gets no block.
  const int c = std::min(width, height) / 5;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxRED_BRUSH);
  dc.DrawRectangle(0, 0, c, c);
  dc.SetBrush(*wxGREEN_BRUSH);
  dc.DrawRectangle(width - c, 0, c, c);
  dc.SetBrush(*wxYELLOW_BRUSH);
  dc.DrawRectangle(0, height - c, c, c);
  return bitmap;
}

class PictureDialog : public CxDialog {
 public:
  PictureDialog() : CxDialog(137u, nullptr) {
    // Placement saving is switched off before Create, as the tests set sizes and positions
    // themselves and compare them.
    SetSavePlacement(false);
    Create("Launcher", wxDEFAULT_DIALOG_STYLE);
  }
};

class LauncherMembersUiTest : public test::UiTest {};

// Fitting switches the mode to 4, whatever was set with the picture, and gives the client area the
// picture's size: 200 x 120 grows to 500 x 300. The position set by Move must survive this.
TEST_F(LauncherMembersUiTest, FitWindowToBackgroundGivesThePicturesClientArea) {
  auto* dialog = new PictureDialog;
  dialog->SetClientSize(200, 120);
  dialog->Move(60, 50);
  EXPECT_TRUE(dialog->SetBackgroundBitmap(TestPicture(500, 300), 2));
  dialog->FitWindowToBackground();
  EXPECT_EQ(dialog->GetBackgroundMode(), 4);
  EXPECT_EQ(dialog->GetClientSize(), wxSize(500, 300));
  dialog->Show();
  // The window system may settle size and position only after some events, so wait for both; the
  // checks that follow tell which one is off.
  test::PumpUntil([&] {
    return dialog->IsShownOnScreen() && dialog->GetClientSize() == wxSize(500, 300) &&
           dialog->GetPosition() == wxPoint(60, 50);
  });
  EXPECT_EQ(dialog->GetClientSize(), wxSize(500, 300)) << "once shown, with its caption";
  EXPECT_EQ(dialog->GetPosition(), wxPoint(60, 50)) << "the position is kept";

  // Shown and smaller again: fitting still reaches the picture's size.
  dialog->SetBackgroundBitmap(TestPicture(320, 200), 0);
  dialog->FitWindowToBackground();
  test::PumpUntil([&] { return dialog->GetClientSize() == wxSize(320, 200); });
  EXPECT_EQ(dialog->GetClientSize(), wxSize(320, 200));

  // Without a picture only the mode changes.
  EXPECT_TRUE(dialog->SetBackgroundBitmap(wxNullBitmap, 1));
  // The null bitmap is accepted and clears the old picture, so fitting has no size to go by and
  // must leave 320 x 200.
  EXPECT_FALSE(dialog->GetBackgroundBitmap().IsOk());
  dialog->FitWindowToBackground();
  EXPECT_EQ(dialog->GetBackgroundMode(), 4);
  // A fixed time: without a picture the size must NOT change, so there is nothing to wait for.
  test::PumpEvents(50);
  EXPECT_EQ(dialog->GetClientSize(), wxSize(320, 200));

  dialog->SetTopMost();
  EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
  // Destroy only queues a top-level window for deletion, so events are pumped until it is gone and
  // cannot reach into the next test.
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
}

TEST_F(LauncherMembersUiTest, SubclassComboBoxGivesOneObjectPerItem) {
  auto* dialog = new PictureDialog;
  wxArrayString kinds;
  kinds.Add("KUKA SRC");
  kinds.Add("FANUC LS");
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* plain = new wxComboBox(dialog, 1053, "", wxDefaultPosition, wxDefaultSize, kinds,
                               wxCB_READONLY);
  plain->SetSelection(1);
  column->Add(plain, 0, wxEXPAND | wxALL, 6);
  dialog->SetSizer(column);

  // Replaces the plain control by a CxComboBox that takes over its items, selection and place in
  // the sizer. From here on the ID belongs to `first`, not to `plain`.
  CxComboBox* first = dialog->SubclassComboBox(1053);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(dialog->SubclassComboBox(1053), first) << "subclassed only once";
  EXPECT_EQ(dialog->FindWindow(1053), first);
  EXPECT_EQ(first->GetCount(), 2u);
  EXPECT_EQ(first->GetSelection(), 1);
  EXPECT_EQ(dialog->GetComboSelection(), 1);
  EXPECT_EQ(first->GetContainingSizer(), column) << "it took the plain one's place";

  // No control has the ID 1054 yet, so one is created; asking again returns that same object.
  CxComboBox* created = dialog->SubclassComboBox(1054);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(dialog->SubclassComboBox(1054), created);
  new wxButton(dialog, 1060, "Other");
  EXPECT_EQ(dialog->SubclassComboBox(1060), nullptr) << "another kind of control holds it";
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
}

TEST_F(LauncherMembersUiTest, RequestIsHandledWhileModalDialogRuns) {
  qorm::test::TempDir runtime;
  qorm::test::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
  auto* dialog = new PictureDialog;
  bool handled_in_modal = false;
  std::string received;
  WindowPropReceiver receiver;
  std::string error;
  // Start comes before the sender thread, so that the name can already be found. The handler must
  // run on the main thread within the modal loop, and its EndModal is what makes ShowModal return
  // wxID_OK.
  ASSERT_EQ(receiver.Start(L"hTorvekRobotEditorLauncherMainWnd",
                           [&](std::string_view payload) {
                             received = payload;
                             handled_in_modal = dialog->IsModal() && wxThread::IsMain();
                             dialog->EndModal(wxID_OK);
                             return true;
                           }, &error),
            WindowPropReceiver::StartResult::kStarted)
      << error;
  // Ends the dialog should the request never arrive.
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog->EndModal(wxID_CANCEL); });
  // These 20 seconds outlast the 15 that Send is given, so a lost request ends in wxID_CANCEL and
  // a failed check rather than a hang.
  guard.StartOnce(20000);

  std::atomic<int> result{-1};
  // Sending needs its own thread, because the main thread is busy in ShowModal, whose loop handles
  // the request. result starts at -1, becomes -2 if the name is not found, and otherwise holds
  // what Send returns.
  std::thread sender([&] {
    auto target = os::FindWindowByProp(L"hTorvekRobotEditorLauncherMainWnd");
    result = target ? target->Send("/home/u/a.ls", 15s) : -2;
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  // Joining first guarantees that result is final when it is checked below.
  sender.join();
  guard.Stop();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(received, "/home/u/a.ls");
  EXPECT_TRUE(handled_in_modal);

  // A receiver stopped inside its own handler frees the name for the next one.
  WindowPropReceiver second;
  // `receiver` still holds the name, so this start fails; the same object can be started again
  // once Stop has freed the name.
  EXPECT_EQ(second.Start(L"hTorvekRobotEditorLauncherMainWnd", {}),
            WindowPropReceiver::StartResult::kNameTaken);
  receiver.Stop();
  EXPECT_EQ(second.Start(L"hTorvekRobotEditorLauncherMainWnd", {}),
            WindowPropReceiver::StartResult::kStarted);
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
}

TEST_F(LauncherMembersUiTest, ScreenshotsOfPictureModes) {
  int i = 0;
  for (int mode : {1, 2, 4}) {
    auto* dialog = new PictureDialog;
    dialog->SetClientSize(420, 260);
    dialog->Move(30 + 40 * i, 30 + 40 * i);
    // Modes 1 and 2 get a 150 x 90 picture, smaller than the 420 x 260 client area, so the shot
    // shows how they place it; mode 4 gets one of exactly that size.
    ASSERT_TRUE(dialog->SetBackgroundBitmap(TestPicture(mode == 4 ? 420 : 150, mode == 4 ? 260 : 90), mode));
    if (mode == 4) dialog->FitWindowToBackground();
    const auto file = test::ShotDir() / ("background_mode_" + std::to_string(mode) + ".png");
    bool saved = false;
    // Queued before ShowModal, so it runs inside the modal loop. The locals it captures by
    // reference stay valid, since ShowModal returns only after EndModal.
    wxTheApp->CallAfter([&] {
      test::PumpUntilShown(dialog);
      saved = test::SaveScreenshot(dialog, file);
      dialog->EndModal(wxID_CANCEL);
    });
    dialog->ShowModal();
    EXPECT_TRUE(saved) << file;
    dialog->Destroy();
    test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
    ++i;
  }
}

}  // namespace
}  // namespace qorm::mfc
