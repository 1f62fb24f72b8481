// A window with a direct-rendering RGBA, double-buffered context on the virtual display, for
// the GL tests. Each size is made once per process and kept open to its end: closing the
// display unloads the driver, whose process-lifetime allocations the leak checker would then
// report without a usable stack.
#pragma once

#include <map>
#include <utility>

// X11 last: its macros (None, Success, Bool) clash with names in Eigen and GoogleTest.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace qorm::opengl {

// Makes the context of a width × height window current and sets the viewport to it; false
// when there is no display or no such visual.
inline bool MakeGlxWindowCurrent(int width, int height) {
  static Display* const display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  static std::map<std::pair<int, int>, std::pair<Window, GLXContext>> windows;
  auto it = windows.find({width, height});
  if (it == windows.end()) {
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) return false;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes swa{};
    swa.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth,
                                        InputOutput, visual->visual, CWColormap, &swa);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (context == nullptr) return false;
    it = windows.emplace(std::make_pair(width, height), std::make_pair(window, context)).first;
  }
  if (!glXMakeCurrent(display, it->second.first, it->second.second)) return false;
  glViewport(0, 0, width, height);
  return true;
}

}  // namespace qorm::opengl
