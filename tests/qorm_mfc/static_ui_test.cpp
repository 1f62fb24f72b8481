// The label control on a real window: link clicks, the parent's notification, blinking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "libQorm/mfc/controls/static.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

// A stand-in for the desktop's opener, first on PATH: it appends its argument to "opened"
// and marks web links it was given with the file "web-link-opened".
class StaticUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    // The script appends its argument before it creates the marker file, so once "web-link-opened"
    // exists the line in "opened" has been written. The tests wait for the marker for that reason.
    const auto opener = dir_.Write("bin/xdg-open",
                                   "#!/bin/sh\n"
                                   "printf '%s\\n' \"$1\" >> \"" +
                                       (dir_ / "opened").string() +
                                       "\"\n"
                                       "case \"$1\" in http*) : > \"" +
                                       (dir_ / "web-link-opened").string() + "\" ;; esac\n");
    ::chmod(opener.c_str(), 0700);
    frame_ = new wxFrame(nullptr, wxID_ANY, "labels");
  }
  void TearDown() override {
    // Destroys the labels too, as they are the frame's children. The pointer is still null when
    // set-up stopped early, because TearDown runs even then.
    if (frame_ != nullptr) frame_->Destroy();
  }

  static void Click(wxWindow* window) {
    // Only a button press is sent, so the label has to act on the press and not on the release.
    // ProcessEvent runs the handlers before it returns, so a notification can be checked straight
    // after Click.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(down);
  }

  test::TempDir dir_;
  // Must stay below dir_: members are initialised in order of declaration, and this one needs the
  // directory's path.
  test::ScopedEnv path_{"PATH", ((dir_ / "bin").string() + ":" + std::getenv("PATH")).c_str()};
  wxFrame* frame_ = nullptr;
};

TEST_F(StaticUiTest, HyperlinkOpensOnlyWebAddresses) {
  auto* file_link = new CxStatic(frame_, wxID_ANY, "file:///bin/sh");
  auto* web_link = new CxStatic(frame_, wxID_ANY, "https://example.com/help");
  file_link->SetHyperlink(true);
  web_link->SetHyperlink(true);

  EXPECT_FALSE(file_link->OpenHyperlink());
  Click(file_link);
  Click(web_link);
  // The opener runs as a separate process, hence the wait. The file link was clicked first, so had
  // it been passed on, its address would add a line and break the exact comparison below.
  ASSERT_TRUE(test::WaitForFile(dir_ / "web-link-opened"));
  EXPECT_EQ(test::ReadBytes(dir_ / "opened"), "https://example.com/help\n");
}

TEST_F(StaticUiTest, PlainLabelNotifiesItsParent) {
  // The text looks like a web address, but SetHyperlink is not called: the flag decides what a
  // click does, not the text.
  auto* label = new CxStatic(frame_, 1234, "https://example.com/not-a-link");
  int notified_id = 0;
  int code = 0;
  frame_->Bind(EVT_STATIC_NOTIFY, [&](wxCommandEvent& event) {
    notified_id = event.GetId();
    code = event.GetInt();
  });
  Click(label);
  EXPECT_EQ(notified_id, 1234);
  EXPECT_EQ(code, kStaticClickNotification);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "opened"));
}

TEST_F(StaticUiTest, BlinkingLabelWithoutBackgroundTurnsBlack) {
  auto* label = new CxStatic(frame_, wxID_ANY, "Running");
  label->SetTextColor(Rgb(0, 128, 0)).SetBlinkMode(1);
  // The timer is never started. It only serves as the source of a hand-made event, so the phase
  // flips exactly once and without waiting: black before the tick, Rgb(0, 128, 0) after it.
  wxTimer timer(label);
  wxTimerEvent tick(timer);
  EXPECT_EQ(PlanStaticPaint(label->GetLook()).passes.front().color, Rgb(0, 0, 0));
  label->GetEventHandler()->ProcessEvent(tick);
  EXPECT_TRUE(label->GetBlinkPhase());
  EXPECT_EQ(PlanStaticPaint(label->GetLook()).passes.front().color, Rgb(0, 128, 0));
}

}  // namespace
}  // namespace qorm::mfc
