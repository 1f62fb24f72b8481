// The input box's value rules: numbers read from the text, numbers written to it, OK's rule
// and the icon kinds.
#include <gtest/gtest.h>

#include <string>

#include "libQord/input_value.h"
#include "tests/support/case_table.h"

namespace qord {
namespace {

// Feeds fixed texts and numbers to the functions in input_value.h and compares what they return,
// with no dialog opened. Each row of the table runs as a test of its own through the parameterised
// suite, while the plain tests below cover the other rules one assertion at a time.
struct DoubleCase {
  const char* name;
  const wchar_t* text;
  double expected;
};

// Text that evaluates gives the full result, so 10/4 is 2.5 and not 2. Where evaluation gives no
// value, the leading number counts: 1/0 gives 1, and text without one gives 0.
const DoubleCase kDoubles[] = {
    {"expression", L"2*3+0.5", 6.5},
    {"division", L"10/4", 2.5},
    {"empty_is_zero", L"", 0},
    {"trailing_letters_read_as_atof", L"3abc", 3},
    {"division_by_zero_read_as_atof", L"1/0", 1},
    {"letters_only_is_zero", L"abc", 0},
};

class InputDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(InputDouble, EvaluatesElseReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(InputTextToDouble(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Input, InputDouble, ::testing::ValuesIn(kDoubles), CaseName<DoubleCase>);

TEST(InputValue, IntAndDoubleTexts) {
  EXPECT_EQ(InputTextToInt(L"12x"), 12);
  EXPECT_EQ(InputTextToInt(L"x12"), 0);
  EXPECT_EQ(InputTextToInt(L"-7"), -7);
  EXPECT_EQ(InputTextOfDouble(2.5, 3), L"2.500");
  // 0.125 is exact in binary, so this is a true tie: it must round away from zero, not to the even
  // 0.12.
  EXPECT_EQ(InputTextOfDouble(0.125, 2), L"0.13");
}

TEST(InputValue, OkAcceptsEmptyOnlyWhenAllowed) {
  EXPECT_TRUE(InputAccepted(true, L""));
  EXPECT_FALSE(InputAccepted(false, L""));
  // A blank counts as text; nothing is trimmed first.
  EXPECT_TRUE(InputAccepted(false, L" "));
}

TEST(InputValue, IconKinds) {
  EXPECT_EQ(InputIconOfKind(0, 7).icon_id, kIconInformation);
  EXPECT_EQ(InputIconOfKind(0, 7).beep, InputBeep::kNone);
  EXPECT_EQ(InputIconOfKind(1, 7).icon_id, kIconWarning);
  EXPECT_EQ(InputIconOfKind(1, 7).beep, InputBeep::kWarning);
  EXPECT_EQ(InputIconOfKind(2, 7).icon_id, kIconError);
  EXPECT_EQ(InputIconOfKind(2, 7).beep, InputBeep::kError);
  // Only kind 3 hands back the caller's id.
  EXPECT_EQ(InputIconOfKind(3, 7).icon_id, 7u);
  EXPECT_FALSE(InputIconOfKind(4, 7).valid);
  EXPECT_FALSE(InputIconOfKind(-1, 7).valid);
}

}  // namespace
}  // namespace qord
