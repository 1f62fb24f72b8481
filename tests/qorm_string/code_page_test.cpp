/*
 * The tests convert between byte strings and wide strings for the process's legacy code page,
 * UTF-8 and little-endian UTF-16. Bytes that do not decode have to become U+FFFD without losing
 * the text around them, and characters the legacy code page lacks become question marks. The
 * legacy code page is state shared by the whole process: the CP932 cases depend on it, so a test
 * that switches it holds a guard that puts the former one back. Wide characters are taken to be 32
 * bits, one for each code point.
 */
#include "libQorm/string/code_page.h"

#include <gtest/gtest.h>

#include <string>

using namespace qorm::string;

namespace {

// Restores the process's legacy code page after a test that changes it.
class CodePageGuard {
 public:
  // The current name is read at construction, so the guard has to exist before the first change;
  // the destructor then restores it even when an ASSERT leaves the test early.
  CodePageGuard() : saved_(AnsiCodePage()) {}
  ~CodePageGuard() { SetAnsiCodePage(saved_); }

 private:
  std::string saved_;
};

struct ConversionCase {
  const char* name;
  // A std::string with its own length, because the UTF-16 cases contain zero bytes.
  std::string bytes;
  std::wstring text;
  bool round_trip;  // false: the bytes hold something that does not decode
};

// A bad byte costs one U+FFFD and decoding resumes with the next byte. In "\x82 b" the lead byte
// 0x82 has no valid trail byte, so it alone is replaced and the blank after it survives.
const ConversionCase kCp932[] = {
    {"ascii_with_backslash_and_tilde", "a\\~ 1", L"a\\~ 1", true},
    {"kanji", "\x93\xfa\x96\x7b\x8c\xea", L"\u65E5\u672C\u8A9E", true},
    {"half_width_katakana", "\xb1\xdd", L"\uFF71\uFF9D", true},
    {"full_width_latin", "\x82\x60", L"\uFF21", true},
    {"vendor_extension_row", "\xfa\x56", L"\uFF07", true},
    {"full_width_backslash", "\x81\x5f", L"\uFF3C", true},
    {"lone_lead_byte_at_end", "a\x82", L"a\uFFFD", false},
    {"bad_trail_byte", "\x82 b", L"\uFFFD b", false},
    {"undefined_byte", "\xa0x", L"\uFFFDx", false},
    {"bad_byte_midway_keeps_the_rest", "\x93\xfa\x80\x96\x7b", L"\u65E5\uFFFD\u672C", false},
};

class Cp932Table : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Cp932Table, DecodesAndEncodesBack) {
  const auto& c = GetParam();
  // The table holds for CP932 alone, so stop here if another code page is active.
  ASSERT_EQ(AnsiCodePage(), "CP932");
  EXPECT_EQ(AnsiToWide(c.bytes), c.text);
  // U+FFFD does not tell which byte it replaced, so the damaged cases cannot be encoded back.
  if (c.round_trip) {
    EXPECT_EQ(WideToAnsi(c.text), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(CodePage, Cp932Table, ::testing::ValuesIn(kCp932),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // U+1D11E is a single wide character here and therefore gives one question mark, not two.
  EXPECT_EQ(WideToAnsi(L"a\u20ACb\U0001D11Ec\u00E9"), "a?b?c?");
  // The lone surrogate is made by a cast because a universal character name in a literal may not
  // denote one.
  EXPECT_EQ(WideToAnsi(std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x"), "?x");
}

// A long buffer with bad bytes spread through it decodes in full: every bad byte is one
// U+FFFD and every good character survives.
TEST(CodePage, LongBufferWithBadBytesIsNeverCutShort) {
  std::string bytes;
  std::wstring expected;
  for (int i = 0; i < 50000; ++i) {
    bytes += "\x93\xfa P1 ";
    expected += L"\u65E5 P1 ";
    // This puts 516 bad bytes at uneven distances, the first after the first piece of text. The
    // byte 0x80 stands between a blank and a lead byte, so swallowing a neighbour would damage a
    // good character and show in the comparison.
    if (i % 97 == 0) {
      bytes += '\x80';
      expected += L'\uFFFD';
    }
  }
  EXPECT_EQ(AnsiToWide(bytes), expected);
}

TEST(CodePage, OtherCodePagesIncludingWiderAndStatefulOnes) {
  CodePageGuard guard;
  // A refused name reports false and leaves the code page as it was.
  EXPECT_FALSE(SetAnsiCodePage("NO-SUCH-ENCODING"));
  EXPECT_EQ(AnsiCodePage(), "CP932");

  ASSERT_TRUE(SetAnsiCodePage("CP1252"));
  EXPECT_EQ(WideToAnsi(L"\u00E9\u20AC"), "\xe9\x80");
  EXPECT_EQ(AnsiToWide("\xe9\x80"), L"\u00E9\u20AC");

  // Three bytes per character: more than the first guess of the output size.
  ASSERT_TRUE(SetAnsiCodePage("UTF-8"));
  std::wstring long_text(10000, L'\u3042');
  std::string utf8 = WideToAnsi(long_text);
  EXPECT_EQ(utf8.size(), 30000u);
  EXPECT_EQ(AnsiToWide(utf8), long_text);

  // A stateful encoding ends with its shift back to ASCII.
  ASSERT_TRUE(SetAnsiCodePage("ISO-2022-JP"));
  std::string jis = WideToAnsi(L"\u65E5a");
  // ESC $ B switches to two-byte characters, "F|" is the kanji, and ESC ( B returns to ASCII
  // before the a. The last check has no ASCII text behind the kanji, so there the return sequence
  // has to come from finishing the conversion.
  EXPECT_EQ(jis, "\x1b$BF|\x1b(Ba");
  EXPECT_EQ(AnsiToWide(jis), L"\u65E5a");
  EXPECT_EQ(WideToAnsi(L"\u65E5"), "\x1b$BF|\x1b(B");
}

// A sequence that starts correctly and is cut off gives one U+FFFD for all its bytes, as in E3 81.
// Where a byte cannot follow the one before it, the bytes count singly: after ED the byte A0 is
// not allowed, so ED A0 80 gives three. The literal before the A is split because a hex escape
// would otherwise take the A as another digit.
const ConversionCase kUtf8[] = {
    {"ascii", "abc", L"abc", true},
    {"two_byte", "\xc3\xa9", L"\u00E9", true},
    {"three_byte", "\xe3\x81\x82", L"\u3042", true},
    {"four_byte", "\xf0\x9f\x98\x80", L"\U0001F600", true},
    {"byte_order_mark_kept", "\xef\xbb\xbfx", L"\uFEFFx", true},
    {"cut_off_at_end", "a\xe3\x81", L"a\uFFFD", false},
    {"cut_off_before_ascii",
     "\xe3\x81"
     "A",
     L"\uFFFDA", false},
    {"overlong", "\xc0\xaf", L"\uFFFD\uFFFD", false},
    {"surrogate", "\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD", false},
    {"beyond_unicode", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"lone_continuation", "\x80z", L"\uFFFDz", false},
    {"shift_jis_bytes", "\x82\xa0", L"\uFFFD\uFFFD", false},
};

class Utf8Table : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Utf8Table, DecodesAndEncodesBack) {
  const auto& c = GetParam();
  EXPECT_EQ(Utf8ToWide(c.bytes), c.text);
  if (c.round_trip) {
    EXPECT_EQ(WideToUtf8(c.text), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(CodePage, Utf8Table, ::testing::ValuesIn(kUtf8),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CodePage, WideValuesThatAreNoCharactersBecomeReplacementInUtf8) {
  // The values are a lone low surrogate and the number just past the last code point, U+10FFFF.
  // Both become EF BF BD, the UTF-8 form of U+FFFD.
  std::wstring bad = {L'a', static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000)};
  EXPECT_EQ(WideToUtf8(bad), "a\xef\xbf\xbd\xef\xbf\xbd");
}

// The low byte comes first, so 42 30 is U+3042, and 3D D8 00 DE is the pair D83D DE00, which makes
// U+1F600. Lengths are given explicitly because the zero bytes would end a plain literal. A high
// surrogate without its partner is replaced and the unit after it is still decoded.
const ConversionCase kUtf16Le[] = {
    {"latin", std::string("A\0b\0", 4), L"Ab", true},
    {"kana", std::string("\x42\x30", 2), L"\u3042", true},
    {"surrogate_pair", std::string("\x3d\xd8\x00\xde", 4), L"\U0001F600", true},
    {"lone_high_surrogate",
     std::string("\x3d\xd8"
                 "A\0",
                 4),
     L"\uFFFDA", false},
    {"lone_low_surrogate", std::string("\x00\xde", 2), L"\uFFFD", false},
    {"odd_final_byte", std::string("A\0B", 3), L"A\uFFFD", false},
};

class Utf16LeTable : public ::testing::TestWithParam<ConversionCase> {};

// Decoding alone is tested, so round_trip has no effect in this table.
TEST_P(Utf16LeTable, Decodes) {
  EXPECT_EQ(Utf16LeToWide(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CodePage, Utf16LeTable, ::testing::ValuesIn(kUtf16Le),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
