#include "libQorm/util/qorm_assert.h"

#include <gtest/gtest.h>

// A broken invariant must stop the program with the failing condition and its place.
TEST(QormAssertDeathTest, ReportsConditionFileAndLine) {
  EXPECT_DEATH(QORM_ASSERT(1 + 1 == 3, "arithmetic"),
               "qorm_assert_test.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3 \\(arithmetic\\)");
}
