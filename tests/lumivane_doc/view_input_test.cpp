// The view's mouse and keyboard state machine with synthetic events: which drag each button
// and modifier starts, clicks against drags, the context menu, hover, the area-zoom band and
// the keys.
#include "Lumivane/doc/view/view_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lumivane/doc/viewer_profile.h"
#include "tests/lumivane_doc/view_fakes.h"

namespace lumivane {
namespace {

using view_fakes::FakeWindow;

// Records what reaches the host, one word per call.
class RecordingHost : public InputHost {
 public:
  int PickMode() const override { return pickMode; }
  bool SimulationRunning() const override { return simulating; }
  void Click(int, int) override { calls.push_back("click"); }
  void ToggleClick(int, int) override { calls.push_back("toggle"); }
  void Hover(int, int) override { calls.push_back("hover"); }
  void ContextMenu(int, int) override { calls.push_back("menu"); }
  void EscapePick() override { calls.push_back("escape-pick"); }
  void RunCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
  void FitView() override { calls.push_back("fit"); }
  void PushStatusText(unsigned id) override { calls.push_back("push " + std::to_string(id)); }
  void PopStatusText() override { calls.push_back("pop"); }
  void Redraw() override {}

  int pickMode = 1;
  bool simulating = false;
  std::vector<std::string> calls;
};

struct Rig {
  Rig() { camera.SetScale(2.0); }
  SystemSettings settings;
  ViewCamera camera;
  FakeWindow window{camera};
  ViewNavigator nav{camera, window, settings};
  RecordingHost host;
  ViewInput input{nav, host, settings};
};

using Calls = std::vector<std::string>;
const Modifiers kNone;
const Modifiers kCtrl{true, false, false};
const Modifiers kShift{false, true, false};
const Modifiers kAlt{false, false, true};

TEST(ViewInputTest, RightDragUnderToleranceOpensTheMenuAndMovesNothing) {
  Rig rig;
  const Eigen::Matrix4d before = rig.camera.Rotation();
  rig.input.RightDown(100, 100);
  rig.input.Move(kNone, 110, 90);  // 10 pixels is still within the tolerance
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);
  rig.input.RightUp(110, 90);
  EXPECT_EQ(rig.host.calls, (Calls{"hover", "menu"}));
  EXPECT_EQ(rig.camera.Rotation(), before);
  EXPECT_FALSE(rig.input.RightDownFlag());
}

TEST(ViewInputTest, RightDragOverToleranceRotatesOrWithShiftZooms) {
  {
    Rig rig;
    rig.input.RightDown(100, 100);
    rig.input.Move(kNone, 111, 100);
    EXPECT_EQ(rig.nav.Mode(), kMouseRotate);
    rig.input.Move(kNone, 200, 150);
    EXPECT_FALSE(rig.camera.Rotation().isIdentity());
    rig.input.RightUp(200, 150);
    EXPECT_EQ(rig.nav.Mode(), kMouseNone);
    // Hover also runs during a right drag; no menu after a drag.
    EXPECT_EQ(rig.host.calls, (Calls{"hover", "hover"}));
    EXPECT_EQ(rig.window.captures, 0);
  }
  {
    Rig rig;
    rig.input.RightDown(100, 100);
    rig.input.Move(kShift, 100, 80);
    EXPECT_EQ(rig.nav.Mode(), kMouseZoom);
    rig.input.Move(kShift, 100, 50);
    EXPECT_NEAR(rig.camera.Scale(), 2.0 * std::exp2(30 * 0.003), 1e-12);
    rig.input.RightUp(100, 50);
    EXPECT_TRUE(rig.host.calls.empty());  // no hover with a modifier held
  }
}

TEST(ViewInputTest, CtrlClickTogglesCtrlDragOnlyRotates) {
  Rig rig;
  rig.input.LeftDown(kCtrl, 300, 300);
  EXPECT_EQ(rig.nav.Mode(), kMouseRotate);
  rig.input.Move(kCtrl, 306, 306);  // 8 pixels
  rig.input.LeftUp(kCtrl, 306, 306);
  EXPECT_EQ(rig.host.calls, (Calls{"toggle"}));
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);

  rig.host.calls.clear();
  rig.input.LeftDown(kCtrl, 300, 300);
  rig.input.Move(kCtrl, 310, 300);
  rig.input.LeftUp(kCtrl, 310, 300);
  EXPECT_TRUE(rig.host.calls.empty());
  // Outside pick mode 1 a Ctrl+click toggles nothing.
  rig.host.pickMode = 2;
  rig.input.LeftDown(kCtrl, 300, 300);
  rig.input.LeftUp(kCtrl, 300, 300);
  EXPECT_TRUE(rig.host.calls.empty());
}

TEST(ViewInputTest, PlainClickPicksAndButtonsPan) {
  Rig rig;
  rig.input.LeftDown(kNone, 10, 20);
  rig.input.LeftUp(kNone, 10, 20);
  EXPECT_EQ(rig.host.calls, (Calls{"click"}));

  for (const bool middle : {true, false}) {
    Rig pan;
    if (middle) {
      pan.input.MiddleDown(100, 100);
    } else {
      pan.input.LeftDown(kAlt, 100, 100);
    }
    EXPECT_EQ(pan.nav.Mode(), kMousePan);
    pan.input.Move(middle ? kNone : kAlt, 120, 90);
    EXPECT_NEAR(pan.camera.Centre().x(), -10.0, 1e-12);
    EXPECT_NEAR(pan.camera.Centre().y(), -5.0, 1e-12);
    if (middle) {
      pan.input.MiddleUp();
    } else {
      pan.input.LeftUp(kAlt, 120, 90);
    }
    EXPECT_EQ(pan.nav.Mode(), kMouseNone);
    EXPECT_TRUE(pan.host.calls.empty()) << middle;  // no hover with the middle button or Alt
    EXPECT_EQ(pan.window.captures, 0);
  }
  // Left then right: the right button turns the left press into a pan, one capture.
  Rig both;
  both.input.LeftDown(kShift, 100, 100);
  both.input.RightDown(100, 100);
  EXPECT_EQ(both.nav.Mode(), kMousePan);
  EXPECT_EQ(both.window.captures, 1);
  both.input.LeftUp(kNone, 100, 100);
  both.input.RightUp(100, 100);
  EXPECT_EQ(both.nav.Mode(), kMouseNone);
  EXPECT_EQ(both.window.captures, 0);
}

TEST(ViewInputTest, NoHoverWhileTheSimulationRuns) {
  Rig rig;
  rig.host.simulating = true;
  rig.input.Move(kNone, 5, 5);
  EXPECT_TRUE(rig.host.calls.empty());
}

TEST(ViewInputTest, AreaZoomBand) {
  Rig rig;
  rig.input.StartAreaZoom();
  EXPECT_EQ(rig.nav.Mode(), kMouseAreaZoom);
  // A click: an empty band, mode 4 stays.
  rig.input.LeftDown(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  ASSERT_TRUE(rig.input.CurrentBand());
  rig.input.LeftDown(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  EXPECT_FALSE(rig.input.CurrentBand());
  EXPECT_EQ(rig.nav.Mode(), kMouseAreaZoom);
  // A band moved back to its corner is empty too.
  rig.input.LeftDown(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  rig.input.Move(kNone, 180, 150);
  rig.input.Move(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  EXPECT_EQ(rig.nav.Mode(), kMouseAreaZoom);
  // Esc in the band empties it and keeps mode 4; Esc again leaves it.
  rig.input.LeftDown(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  rig.input.Move(kNone, 180, 150);
  EXPECT_TRUE(rig.input.KeyDown(ViewKey::kEscape, kNone));
  EXPECT_EQ(rig.nav.Mode(), kMouseAreaZoom);
  EXPECT_DOUBLE_EQ(rig.camera.Scale(), 2.0);
  EXPECT_TRUE(rig.input.KeyDown(ViewKey::kEscape, kNone));
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);
  EXPECT_EQ(rig.host.calls, (Calls{"push 340", "pop"}));

  // A real band zooms, pops the prompt and leaves mode 4; no hover in mode 4.
  rig.host.calls.clear();
  rig.input.StartAreaZoom();
  rig.input.LeftDown(kNone, 300, 200);
  rig.input.LeftUp(kNone, 300, 200);
  rig.input.Move(kNone, 100, 100);
  const Band band = *rig.input.CurrentBand();
  EXPECT_EQ(band.left, 100);
  EXPECT_EQ(band.bottom, 200);
  rig.input.LeftDown(kNone, 100, 100);
  rig.input.LeftUp(kNone, 100, 100);
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);
  EXPECT_NEAR(rig.camera.Scale(), 2.0 * 800 / 200.0, 1e-12);
  EXPECT_EQ(rig.host.calls, (Calls{"push 340", "pop"}));
  EXPECT_EQ(rig.window.captures, 0);
}

TEST(ViewInputTest, LostCaptureEndsTheBandAsItIs) {
  Rig rig;
  rig.input.StartAreaZoom();
  rig.input.LeftDown(kNone, 300, 200);
  rig.input.LeftUp(kNone, 300, 200);
  rig.input.Move(kNone, 500, 300);
  rig.input.CaptureLost();
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);
  EXPECT_NEAR(rig.camera.Scale(), 2.0 * 800 / 200.0, 1e-12);
}

TEST(ViewInputTest, Keys) {
  Rig rig;
  // Esc in pick modes 1 and 2 goes to the selection and is not consumed; in mode 0 nothing.
  for (const int mode : {0, 1, 2}) {
    rig.host.pickMode = mode;
    rig.host.calls.clear();
    EXPECT_FALSE(rig.input.KeyDown(ViewKey::kEscape, kNone));
    EXPECT_EQ(rig.host.calls, mode == 0 ? Calls{} : Calls{"escape-pick"});
  }
  rig.host.calls.clear();
  rig.input.KeyDown(ViewKey::kDelete, kNone);
  rig.input.KeyDown(ViewKey::kHome, kNone);
  EXPECT_EQ(rig.host.calls, (Calls{"command 32808", "fit"}));

  rig.input.KeyDown(ViewKey::kPageUp, kNone);
  EXPECT_NEAR(rig.camera.Scale(), 2.0 * std::exp2(0.105), 1e-12);
  rig.input.KeyDown(ViewKey::kPageDown, kNone);
  EXPECT_NEAR(rig.camera.Scale(), 2.0, 1e-12);

  rig.input.KeyDown(ViewKey::kLeft, kCtrl);  // PanBy(30, 0)
  EXPECT_NEAR(rig.camera.Centre().x(), -15.0, 1e-12);
  rig.input.KeyDown(ViewKey::kUp, kCtrl);  // PanBy(0, 30)
  EXPECT_NEAR(rig.camera.Centre().y(), 15.0, 1e-12);
  rig.input.KeyDown(ViewKey::kLeft, kNone);  // plain arrows are the accelerators'
  EXPECT_NEAR(rig.camera.Centre().x(), -15.0, 1e-12);
  EXPECT_TRUE(rig.camera.Rotation().isIdentity());

  // Alt+Right turns about the middle of the bounds: RotateBy(20, 0) starts outside a small
  // client, so on background.
  qorm::math::BoundsBox box;
  box.AddPoint(Eigen::Vector3d(-1, -1, -1));
  box.AddPoint(Eigen::Vector3d(3, 1, 1));
  rig.window.bounds = box;
  rig.window.width = 300;
  rig.window.height = 200;
  rig.input.KeyDown(ViewKey::kRight, kAlt);
  EXPECT_FALSE(rig.camera.Rotation().isIdentity());
  EXPECT_TRUE(rig.nav.RotationCentre().isApprox(Eigen::Vector3d(1, 0, 0)));
  EXPECT_EQ(rig.window.captures, 0);
}

}  // namespace
}  // namespace lumivane
