/*
 * Runs the progress window and the wait dialog built on it with real windows, events and a profile
 * held in memory. The cases cover cancelling by button and by Escape, storing and restoring the
 * window's position, and calls made before the window exists. A long job reports its position and
 * then pumps events at each step, which is how a click reaches it. The current wait dialog and the
 * application profile are registered globally, so each is cleared before the object behind it goes
 * away.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>

#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/window/display.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/profile.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// The window's text follows the system language, so the expected text is chosen by the same test.
std::wstring CancelledText() {
  return os::IsJapanese() ? L"処理を中止しています..." : L"Processing is cancelled...";
}

class ProgressWndUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    // Window positions are read from and written to this profile, so a case starts with none
    // stored and leaves the user's settings alone.
    platform::SetApplicationProfile(&profile_);
  }
  void TearDown() override {
    // `profile_` is destroyed with the fixture, so the global pointer to it is cleared first.
    platform::SetApplicationProfile(nullptr);
    // The progress windows of the case go before the next one.
    EXPECT_TRUE(test::PumpUntil(test::NothingLeftToDelete));
  }
  platform::MemoryProfile profile_;
};

TEST_F(ProgressWndUiTest, CancelStopsALongLoopQuickly) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
  frame->Show();
  CxWaitDialog wait(frame);
  wait.SetMinimumShowTime(0);
  SetCurrentWaitDialog(&wait);
  wait.Start();
  EXPECT_FALSE(frame->IsEnabled());  // no other command while the work runs
  SetWaitDialogRange(1'000'000'000);

  // The work notices the cancel at the step the click came in (a count of steps, not a time,
  // so that a loaded machine does not change the answer).
  std::int64_t i = 0;
  // Stays -1 if the timer never fires, which the check after the loop tells apart from a click at
  // step 0.
  std::int64_t cancelled_at = -1;
  wxTimer click;
  // The timer's event is delivered on this thread while events are pumped, so the handler can read
  // `i` without a lock.
  click.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    cancelled_at = i;
    test::SendCommand(wait.GetWindow()->FindWindow(CProgressWnd::kCancelId), wxEVT_BUTTON);
  });
  click.StartOnce(200);
  for (; i < 1'000'000'000; ++i) {
    SetWaitDialogPos(i);
    // A result of 1 is the sign to stop. Without this call neither the timer nor the click would
    // be handled and the loop would run its full billion steps.
    if (PumpWaitDialog() == 1) break;
  }
  ASSERT_LT(i, 1'000'000'000);
  ASSERT_GE(cancelled_at, 0);
  // The click may be handled at the step that then sees it or just before the next, so a
  // difference of 0 or 1 is allowed.
  EXPECT_LE(i - cancelled_at, 1);
  EXPECT_EQ(wait.GetPercentText(), CancelledText());
  wait.DestroyWindow();
  // The frame was disabled by Start and has to be usable again once the window is gone.
  EXPECT_TRUE(frame->IsEnabled());
  SetCurrentWaitDialog(nullptr);
  frame->Destroy();
}

TEST_F(ProgressWndUiTest, EscapeTwiceCancelsOnceAndFreezesTheDisplay) {
  CProgressWnd progress;
  progress.SetMinimumShowTime(0);
  ASSERT_TRUE(progress.Create());
  progress.SetRange(0, 100);
  progress.SetPos(40);
  // The first 13 characters are the percentage, four spaces and the count; whatever follows is not
  // compared.
  EXPECT_EQ(progress.GetPercentText().substr(0, 13), L"40%    40/100");
  test::SendKey(progress.GetWindow(), WXK_ESCAPE);
  test::SendKey(progress.GetWindow(), WXK_ESCAPE);
  EXPECT_TRUE(progress.WasCancelled());
  EXPECT_FALSE(progress.GetWindow()->FindWindow(CProgressWnd::kCancelId)->IsShown());
  // After a cancel a new position is dropped: the text stays the cancel message and the position
  // stays 40.
  progress.SetPos(80);
  EXPECT_EQ(progress.GetPercentText(), CancelledText());
  EXPECT_EQ(progress.GetPos(), 40);
}

TEST_F(ProgressWndUiTest, PositionIsRememberedAndOffScreenCentres) {
  const WindowRect primary = GetDisplayRects().at(0);
  profile_.WriteInt(L"WindowPlacement", L"ProgressWndPosX", 40);
  profile_.WriteInt(L"WindowPlacement", L"ProgressWndPosY", 30);
  {
    // The inner scope matters: the moved position is stored by the time the object is destroyed,
    // and the profile is read after that.
    CProgressWnd progress;
    progress.SetMinimumShowTime(0);
    ASSERT_TRUE(progress.Create());
    EXPECT_EQ(progress.GetWindow()->GetPosition(), wxPoint(40, 30));
    progress.GetWindow()->Move(60, 70);
  }
  EXPECT_EQ(profile_.GetInt(L"WindowPlacement", L"ProgressWndPosX", -1), 60);
  EXPECT_EQ(profile_.GetInt(L"WindowPlacement", L"ProgressWndPosY", -1), 70);

  // On a primary display from 0 to 1920 this stores X as 1920, just past its right edge.
  profile_.WriteInt(L"WindowPlacement", L"ProgressWndPosX", primary.right - primary.left);
  CProgressWnd progress;
  progress.SetMinimumShowTime(0);
  // Created without the stored position, the window gives the centred rectangle to compare with.
  // RestorePosition then reads the off-screen X and must end at the same place.
  progress.SetRememberPosition(false);
  ASSERT_TRUE(progress.Create());
  const wxRect r = progress.GetWindow()->GetRect();
  progress.SetRememberPosition(true);
  progress.RestorePosition();
  EXPECT_EQ(progress.GetWindow()->GetRect(), r);  // centred, as without a stored position
}

TEST_F(ProgressWndUiTest, CallsBeforeCreateOnlyStoreValues) {
  // With no window, SetText reports failure and the percent text is empty, while the position and
  // the title come from the object itself.
  CProgressWnd progress;
  EXPECT_FALSE(progress.SetText(L"Reading"));
  progress.SetPos(30);
  EXPECT_EQ(progress.GetPos(), 30);
  EXPECT_EQ(progress.PumpMessages(), 1);
  EXPECT_EQ(progress.GetTitle(), os::IsJapanese() ? L"処理中" : L"Processing");
  EXPECT_TRUE(progress.GetPercentText().empty());
}

}  // namespace
}  // namespace qorm::mfc
