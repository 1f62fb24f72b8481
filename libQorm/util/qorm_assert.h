// Broken-invariant reporting: QORM_ASSERT(cond, msg) reports file and line, then aborts.
// Only for programming errors; bad input from files or users is reported as an error value.
#pragma once

namespace qorm::util {

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);

}  // namespace qorm::util

#define QORM_ASSERT(cond, msg)                                           \
  do {                                                                   \
    if (!(cond)) ::qorm::util::AssertFailed(__FILE__, __LINE__, #cond, msg); \
  } while (false)
