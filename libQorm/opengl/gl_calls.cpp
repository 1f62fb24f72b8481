/*
 * Keeps one process-wide table of GL function pointers, which starts as a copy of the library's
 * entry points and is swapped whole, so a caller can later put the returned table back.
 */
#include "libQorm/opengl/gl_calls.h"

namespace qorm::opengl {

namespace {

GlCalls& Installed() {
  static GlCalls calls = DefaultGlCalls();
  return calls;
}

}  // namespace

const GlCalls& DefaultGlCalls() {
  static const GlCalls calls{glBegin,      glEnd,     glVertex3d,   glNormal3d, glColor3ub,
                             glTranslated, glRotated, glPushMatrix, glPopMatrix};
  return calls;
}

const GlCalls& CurrentGlCalls() {
  return Installed();
}

GlCalls SetGlCalls(const GlCalls& calls) {
  GlCalls previous = Installed();
  Installed() = calls;
  return previous;
}

}  // namespace qorm::opengl
