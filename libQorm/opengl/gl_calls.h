// The table of OpenGL entry points through which the drawing helpers issue their calls. It
// points at the GL library by default; a test swaps in recording functions to count what a
// helper draws (feedback mode turns quads into triangles and may drop zero-area ones).
#pragma once

#include <GL/gl.h>

namespace qorm::opengl {

struct GlCalls {
  void (*Begin)(GLenum mode);
  void (*End)();
  void (*Vertex3d)(GLdouble x, GLdouble y, GLdouble z);
  void (*Normal3d)(GLdouble x, GLdouble y, GLdouble z);
  void (*Color3ub)(GLubyte r, GLubyte g, GLubyte b);
  void (*Translated)(GLdouble x, GLdouble y, GLdouble z);
  void (*Rotated)(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
  void (*PushMatrix)();
  void (*PopMatrix)();
};

// The GL library's own entry points.
const GlCalls& DefaultGlCalls();
// The table the helpers use now (one per process; the UI thread only).
const GlCalls& CurrentGlCalls();
// Installs `calls` and returns the table it replaces.
GlCalls SetGlCalls(const GlCalls& calls);

}  // namespace qorm::opengl
