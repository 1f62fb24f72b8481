/*
 * The tests cover printf-style formatting at two moments. Literal formats are checked against
 * their argument types during compilation, which the static assertions exercise directly, so a
 * mistake there stops the build of this test. Formats wrapped in RuntimeFormat are judged when
 * they run, and a mismatch gives an empty text. For numbers the C library's snprintf supplies the
 * expected text, so the tables hold formats and values but no results.
 */
#include "libQorm/string/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using qorm::string::FormatText;
using qorm::string::RuntimeFormat;
using qorm::string::format_detail::ArgKind;
using qorm::string::format_detail::CheckPrintf;
using qorm::string::format_detail::KindOf;

namespace {

// The argument types are named by the caller and the character type is deduced from the format,
// which also tells the check whether the format is wide.
template <class... Args, class Char>
consteval bool Fits(const Char* format) {
  // The extra kOther keeps the array from having no elements when there are no arguments. The
  // count passed on is that of Args, so the check does not see it.
  constexpr ArgKind kinds[] = {KindOf<Args>()..., ArgKind::kOther};
  return CheckPrintf(format, kinds, sizeof...(Args), std::is_same_v<Char, wchar_t>);
}

// The compile-time check: what it lets through and what it stops.
static_assert(Fits<int, double, std::wstring>(L"%5d %.3f [%s] 100%%"));
static_assert(Fits<const wchar_t*, wchar_t, long, unsigned>(L"%-4s%c%ld%u"));
// Each asterisk takes an int of its own, for the width and the precision, before the value itself.
static_assert(Fits<int, int, double>(L"%*.*f"));
static_assert(Fits<std::string, char>("%s%c"));
static_assert(Fits<>(L"no conversion"));
static_assert(!Fits<std::wstring>(L"%d"), "a text for an integer");
static_assert(!Fits<int>(L"%s"), "an integer for a text");
static_assert(!Fits<int>(L"%f"), "an integer for a float");
static_assert(!Fits<double>(L"%d"), "a float for an integer");
// A text must have the same character width as the format, in both directions.
static_assert(!Fits<std::string>(L"%s"), "a narrow text in a wide format");
static_assert(!Fits<std::wstring>("%s"), "a wide text in a narrow format");
static_assert(!Fits<int>(L"%d %d"), "too few arguments");
// C would ignore the surplus argument; here it is an error.
static_assert(!Fits<int, int>(L"%d"), "too many arguments");
static_assert(!Fits<int>(L"%1$d"), "positional arguments");
static_assert(!Fits<long long>(L"%I64d"), "a Windows-only length modifier");
static_assert(!Fits<const wchar_t*>(L"%S"), "a Windows-only conversion");
static_assert(!Fits<int>(L"%"), "a lone percent sign");

struct PrintfCase {
  const char* name;
  const char* format;
};

const PrintfCase kFloatFormats[] = {
    {"fixed_3", "%.3f"}, {"fixed_default", "%f"}, {"general", "%g"},        {"general_17", "%.17g"},
    {"exponent", "%e"},  {"upper_general", "%G"}, {"width_10_2", "%10.2f"}, {"left_8_1", "%-8.1f|"},
    {"plus_0", "%+.0f"}, {"zero_pad", "%08.3f"},  {"long_double_l", "%lf"}, {"hex_float", "%a"},
};

// The values include a negative zero, whose sign must show, 2.675, which has no exact binary form
// and so tests rounding, and 1e21, which %f writes with 22 digits before the point.
const double kFloatValues[] = {0.0, -0.0, 2.675, -1234.5, 1e-5, 123456789.125, 1e21, 0.1};

class FloatFormats : public ::testing::TestWithParam<PrintfCase> {};

TEST_P(FloatFormats, SameAsCRunTimeNarrowAndWide) {
  const auto& c = GetParam();
  for (double x : kFloatValues) {
    SCOPED_TRACE(x);
    char expected[128];
    std::snprintf(expected, sizeof expected, c.format, x);
    EXPECT_EQ(FormatText(RuntimeFormat(c.format), x), expected);
    // Widening character by character is enough because the formats are plain ASCII.
    std::string f(c.format);
    EXPECT_EQ(FormatText(RuntimeFormat(std::wstring(f.begin(), f.end())), x),
              std::wstring(expected, expected + std::char_traits<char>::length(expected)));
  }
}

INSTANTIATE_TEST_SUITE_P(Format, FloatFormats, ::testing::ValuesIn(kFloatFormats),
                         [](const auto& i) { return std::string(i.param.name); });

const PrintfCase kIntFormats[] = {
    {"decimal", "%d"}, {"width", "%5d"},    {"left", "%-5d|"}, {"zero_pad", "%05d"},
    {"hex", "%x"},     {"upper_hex", "%X"}, {"octal", "%o"},   {"plus", "%+d"},
    {"space", "% d"},  {"alt_hex", "%#x"},  {"long", "%ld"},   {"short", "%hd"},
};

// The smallest int is written as a subtraction because 2147483648 does not fit in an int literal.
const int kIntValues[] = {0, 7, -42, 65535, 2147483647, -2147483647 - 1};

class IntFormats : public ::testing::TestWithParam<PrintfCase> {};

TEST_P(IntFormats, SameAsCRunTime) {
  const auto& c = GetParam();
  for (int x : kIntValues) {
    SCOPED_TRACE(x);
    char expected[64];
    std::string format(c.format);
    // snprintf needs an argument of the type that the length modifier names, so the cast follows
    // the letter found in the format. As a short, 65535 becomes -1.
    if (format.find('l') != std::string::npos) {
      std::snprintf(expected, sizeof expected, c.format, static_cast<long>(x));
    } else if (format.find('h') != std::string::npos) {
      std::snprintf(expected, sizeof expected, c.format, static_cast<short>(x));
    } else {
      std::snprintf(expected, sizeof expected, c.format, x);
    }
    // Both branches of the conditional combine to int, so FormatText receives an int even for %hd,
    // already cut to the short's value, and also for %ld.
    EXPECT_EQ(FormatText(RuntimeFormat(c.format),
                         format.find('h') != std::string::npos ? static_cast<short>(x) : x),
              expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Format, IntFormats, ::testing::ValuesIn(kIntFormats),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FormatText, WideTextsAndCharacters) {
  std::wstring name = L"\u65E5\u672C";
  // A string, a literal, a character and a string view are mixed in one call; %-4s fills "ab" with
  // two blanks on the right.
  EXPECT_EQ(FormatText(L"[%s] %-4s| %c %s", name, L"ab", L'\u30A2', std::wstring_view(L"v")),
            L"[\u65E5\u672C] ab  | \u30A2 v");
  EXPECT_EQ(FormatText(L"Dialog:%u %s=%s", 12u, L"AttachDir", L"0"), L"Dialog:12 AttachDir=0");
  EXPECT_EQ(FormatText("%s;%c", std::string("bytes"), 'x'), "bytes;x");
  EXPECT_EQ(FormatText(L"100%%"), L"100%");
}

// Formats built at run time are not checked by the compiler: a mismatch gives an empty
// text and never an exception.
TEST(FormatText, RuntimeMismatchGivesEmptyText) {
  EXPECT_EQ(FormatText(RuntimeFormat(L"%d"), std::wstring(L"x")), L"");
  EXPECT_EQ(FormatText(RuntimeFormat(L"%d %d"), 1), L"");
  // A precision may not have a sign, so the format itself is invalid although the argument fits.
  EXPECT_EQ(FormatText(RuntimeFormat(L"%.-1f"), 1.5), L"");
  EXPECT_EQ(FormatText(RuntimeFormat("%s"), 3), "");
  // A valid runtime format still works. The double nearest to 1.005 lies slightly below it, so it
  // rounds down to 1.00.
  EXPECT_EQ(FormatText(RuntimeFormat(L"%.2f"), 1.005), L"1.00");
}

}  // namespace
