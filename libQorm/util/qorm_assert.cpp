/*
 * Prints the place, condition and message of a broken invariant to stderr, then ends the process
 * with abort.
 */
#include "libQorm/util/qorm_assert.h"

#include <cstdio>
#include <cstdlib>

namespace qorm::util {

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition,
               message ? message : "");
  // abort need not flush streams, so the text is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace qorm::util
