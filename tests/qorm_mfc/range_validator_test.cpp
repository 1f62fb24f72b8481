// The range check's reading of a number field and its message, without a window.
#include "libQorm/mfc/dialogs/range_validator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_table.h"
#include "tests/support/locale_guard.h"

namespace qorm::mfc {
namespace {

struct FieldCase {
  const char* name;
  const wchar_t* text;
  std::optional<double> value;
};

const FieldCase kFields[] = {
    {"plain", L"0.002", 0.002},
    {"blanks_around", L"  12.5 ", 12.5},
    {"plus_and_exponent", L"+1e-3", 0.001},
    {"negative", L"-4", -4.0},
    {"below_three_decimals_kept", L"0.0005", 0.0005},
    {"empty", L"", std::nullopt},
    {"text", L"abc", std::nullopt},
    {"trailing_text", L"12abc", std::nullopt},
    {"decimal_comma", L"1,5", std::nullopt},
    {"full_width_digits", L"１２", std::nullopt},
    {"infinity", L"inf", std::nullopt},
};

class FieldNumber : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNumber, ReadsTheWholeTextOnly) {
  const FieldCase& c = GetParam();
  // A comma-decimal locale must not change what is read.
  qorm::test::LocaleGuard locale("de_DE.UTF-8");
  EXPECT_EQ(ParseFieldNumber(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(RangeValidator, FieldNumber, ::testing::ValuesIn(kFields),
                         CaseName<FieldCase>);

}  // namespace
}  // namespace qorm::mfc
