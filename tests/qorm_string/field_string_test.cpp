/*
 * The tests split a text at a separator of one or more characters and check the resulting fields
 * and the sum of their lengths.
 */
#include "libQorm/string/field_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorm::string {
namespace {

struct FieldCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* separator;
  std::vector<std::wstring> fields;
  int total_length;
};

// An empty text gives no field, while a lone separator gives two empty ones. The total counts the
// characters of the fields without the separators: 3 + 2 = 5 for the Japanese case and 1 + 2 + 0 =
// 3 for the long separator.
const FieldCase kCases[] = {
    {"empty_middle_field", L"a,,b", L",", {L"a", L"", L"b"}, 2},
    {"trailing_separator", L"a,", L",", {L"a", L""}, 1},
    {"empty_text", L"", L",", {}, 0},
    {"no_separator", L"abc", L",", {L"abc"}, 3},
    {"only_separator", L",", L",", {L"", L""}, 0},
    {"long_separator", L"x\t|\tyy\t|\t", L"\t|\t", {L"x", L"yy", L""}, 3},
    {"japanese_fields", L"工具径|刃長", L"|", {L"工具径", L"刃長"}, 5},
};

class FieldStringCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldStringCases, SplitsAndMeasures) {
  const FieldCase& c = GetParam();
  const FieldString fields(c.text, c.separator);
  EXPECT_EQ(fields.fields, c.fields);
  EXPECT_EQ(fields.GetTotalLength(), c.total_length);
}

INSTANTIATE_TEST_SUITE_P(String, FieldStringCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qorm::string
