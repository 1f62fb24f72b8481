/*
 * Turns mouse and key events into camera drags on the navigator and into requests to the host. The
 * navigator's mode is the shared state: the handlers read it to tell an idle pointer from a drag
 * or an area zoom, while the button flags and the last press position settle what a release or a
 * move means. An area zoom runs from StartAreaZoom through a first left release, which anchors the
 * band, to a second one, which reaches FinishBand.
 */
#include "Lumivane/doc/view/view_input.h"

#include <algorithm>
#include <cstdlib>

#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/math/point.h"

namespace lumivane {

// Ctrl wins over Alt or a held right button, and those win over Shift; only a press with none of
// them is a click. In mode 4 no drag or click starts, but the position is still stored because
// LeftUp anchors the band there.
void ViewInput::LeftDown(const Modifiers& mods, int x, int y) {
  left_ = true;
  if (nav_.Mode() != kMouseAreaZoom) {
    if (mods.ctrl) {
      nav_.BeginMouseDrag(kMouseRotate, x, y);
    } else if (mods.alt || right_) {
      nav_.BeginMouseDrag(kMousePan, x, y);
    } else if (mods.shift) {
      nav_.BeginMouseDrag(kMouseZoom, x, y);
    } else {
      host_.Click(x, y);
    }
  }
  downX_ = x;
  downY_ = y;
}

// While the right button is still held, the drag goes on and RightUp ends it.
void ViewInput::LeftUp(const Modifiers& mods, int x, int y) {
  if (!right_) {
    if (nav_.Mode() == kMouseAreaZoom) {
      if (banding_) {
        FinishBand();
      } else {
        // The first corner's button-up: the band follows the pointer from here.
        banding_ = true;
        bandX0_ = bandX_ = downX_;
        bandY0_ = bandY_ = downY_;
      }
    } else {
      // Ctrl at the press already began a rotation, so a short Ctrl+click is told from a real turn
      // only here, by the distance between press and release.
      if (mods.ctrl && host_.PickMode() == 1 &&
          qorm::math::PixelDistance({downX_, downY_}, {x, y}) < kClickTolerance) {
        host_.ToggleClick(x, y);
      }
      nav_.EndMouseDrag();
    }
  }
  left_ = false;
}

void ViewInput::RightDown(int x, int y) {
  right_ = true;
  if (left_) nav_.BeginMouseDrag(kMousePan, x, y);
  downX_ = x;
  downY_ = y;
}

// With the left button still down, only the flag is cleared and LeftUp ends the drag. Otherwise a
// release in mode 0 opens the menu, and in any other mode it cancels that mode instead.
void ViewInput::RightUp(int x, int y) {
  if (!left_) {
    if (nav_.Mode() != kMouseNone) {
      // Mode 4 always shows its prompt; it goes with the mode.
      const bool areaZoom = nav_.Mode() == kMouseAreaZoom;
      banding_ = false;
      nav_.EndMouseDrag();
      if (areaZoom) host_.PopStatusText();
      right_ = false;
      host_.Redraw();
      return;
    }
    host_.ContextMenu(x, y);
  }
  right_ = false;
}

void ViewInput::MiddleDown(int x, int y) {
  middle_ = true;
  banding_ = false;
  nav_.BeginMouseDrag(kMousePan, x, y);
  downX_ = x;
  downY_ = y;
}

void ViewInput::MiddleUp() {
  nav_.EndMouseDrag();
  middle_ = false;
}

void ViewInput::Move(const Modifiers& mods, int x, int y) {
  if (right_ && nav_.Mode() == kMouseNone) {
    const int tolerance = settings_.RightButtonDragTolerance;
    // The drag begins at the current position, not at the press, so the view does not jump by the
    // tolerance once it is exceeded. The ContinueMouseDrag below then moves it by zero pixels.
    if (std::abs(x - downX_) > tolerance || std::abs(y - downY_) > tolerance) {
      nav_.BeginMouseDrag(mods.shift ? kMouseZoom : kMouseRotate, x, y);
    }
  }
  if (nav_.Mode() != kMouseAreaZoom && !middle_ && !mods.Any() && !host_.SimulationRunning()) {
    host_.Hover(x, y);
  }
  if (banding_ && nav_.Mode() == kMouseAreaZoom && (x != bandX_ || y != bandY_)) {
    bandX_ = x;
    bandY_ = y;
    host_.Redraw();
  }
  nav_.ContinueMouseDrag(x, y);
}

void ViewInput::Wheel(int delta, int x, int y) { nav_.Wheel(delta, x, y); }

void ViewInput::CaptureLost() {
  if (banding_) {
    FinishBand();
  } else if (nav_.Mode() != kMouseNone && nav_.Mode() != kMouseAreaZoom) {
    nav_.EndMouseDrag();
  }
  // The button-ups may no longer reach this window, so the flags are cleared here. Mode 4 without
  // a band is kept.
  left_ = right_ = middle_ = false;
}

// Esc undoes one stage per press: first the band, then mode 4, then the pick. The first two
// consume the key; the pick stage returns false, so accelerators still see it.
bool ViewInput::KeyDown(ViewKey key, const Modifiers& mods) {
  switch (key) {
    case ViewKey::kEscape:
      if (banding_) {
        // Esc empties the band; mode 4 stays for another try.
        banding_ = false;
        host_.Redraw();
        return true;
      }
      if (nav_.Mode() == kMouseAreaZoom) {
        nav_.EndMouseDrag();
        host_.PopStatusText();
        return true;
      }
      if (host_.PickMode() == 1 || host_.PickMode() == 2) host_.EscapePick();
      return false;
    case ViewKey::kDelete:
      host_.RunCommand(kDeleteCommand);
      return false;
    case ViewKey::kHome:
      host_.FitView();
      return false;
    case ViewKey::kPageUp:
      // A negative amount enlarges: −5 gives one step of −35 pixels, a scale factor of 2^(35 ×
      // 0.003), about 1.08.
      nav_.ZoomSteps(-5, false, std::nullopt);
      return false;
    case ViewKey::kPageDown:
      nav_.ZoomSteps(5, false, std::nullopt);
      return false;
    case ViewKey::kLeft:
    case ViewKey::kRight:
    case ViewKey::kUp:
    case ViewKey::kDown: {
      const int sx = key == ViewKey::kLeft ? -1 : key == ViewKey::kRight ? 1 : 0;
      const int sy = key == ViewKey::kUp ? -1 : key == ViewKey::kDown ? 1 : 0;
      if (mods.ctrl) {
        // Ctrl+Left moves the scene right: the pan drags toward +x.
        nav_.PanBy(-30 * sx, -30 * sy);
      } else if (mods.alt) {
        nav_.RotateBy(20 * sx, 20 * sy);
      }
      return false;
    }
    case ViewKey::kOther:
      return false;
  }
  return false;
}

void ViewInput::StartAreaZoom() {
  if (nav_.Mode() != kMouseNone) {
    // Only mode 4 pushed a prompt; a camera drag has none to take back.
    const bool areaZoom = nav_.Mode() == kMouseAreaZoom;
    nav_.EndMouseDrag();
    if (areaZoom) host_.PopStatusText();
  }
  banding_ = false;
  nav_.SetMode(kMouseAreaZoom);
  host_.PushStatusText(kAreaZoomPrompt);
}

std::optional<Band> ViewInput::CurrentBand() const {
  // The mode is tested as well as the flag, so a drag that replaced mode 4 shows no band. A corner
  // at (200, 150) with the pointer at (120, 180) gives left 120, top 150, right 200, bottom 180.
  if (!banding_ || nav_.Mode() != kMouseAreaZoom) return std::nullopt;
  return Band{std::min(bandX0_, bandX_), std::min(bandY0_, bandY_), std::max(bandX0_, bandX_),
              std::max(bandY0_, bandY_)};
}

void ViewInput::FinishBand() {
  // Must be read before banding_ is cleared, since CurrentBand returns nothing without that flag.
  const std::optional<Band> band = CurrentBand();
  banding_ = false;
  if (!band || band->Empty()) {
    host_.Redraw();
    return;
  }
  nav_.ZoomToRect(band->left, band->top, band->right, band->bottom);
  // The pan inside ZoomToRect has already set mode 0, so the prompt is taken back without asking
  // for the mode.
  host_.PopStatusText();
  nav_.EndMouseDrag();
}

}  // namespace lumivane
