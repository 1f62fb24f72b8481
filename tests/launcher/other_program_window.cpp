/*
 * Looks up another program's window on the X display and injects mouse input there. Each call
 * opens its own connection to the default display and closes it on return, so calls share no state
 * and can come in any order. A lookup walks the root window's direct children and yields a
 * rectangle in screen coordinates, from which a caller works out the point to click.
 */
#include "tests/launcher/other_program_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace launcher::test {
namespace {

// The title of a top-level window, read as a window manager reads it.
std::string TitleOf(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The limit of 1024 counts 32-bit units, so up to 4096 bytes of title are read. A window without
  // the property, or with one of another type, gives an empty title.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return title;
}

}  // namespace

WindowRect FindMappedWindowTitled(const std::string& title) {
  WindowRect found;
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return found;
  Window root = DefaultRootWindow(display.get()), parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display.get(), root, &root, &parent, &children, &count)) return found;
  // A match makes `found` non-empty and ends the loop, so the first of several equal titles wins.
  for (unsigned int i = 0; i < count && found.empty(); ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), children[i], &attributes) ||
        attributes.map_state != IsViewable || TitleOf(display.get(), children[i]) != title) {
      continue;
    }
    Window child = 0;
    XTranslateCoordinates(display.get(), children[i], root, 0, 0, &found.x, &found.y, &child);
    found.width = attributes.width;
    found.height = attributes.height;
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool ClickScreenAt(int x, int y) {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return false;
  XTestFakeMotionEvent(display.get(), DefaultScreen(display.get()), x, y, CurrentTime);
  // The server handles the move before the press is sent, so the click lands at the new position.
  XSync(display.get(), False);
  XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
  XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
  XSync(display.get(), False);
  return true;
}

}  // namespace launcher::test
