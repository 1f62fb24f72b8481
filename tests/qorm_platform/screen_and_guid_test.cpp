/*
 * Checks the scaling of lengths by screen DPI and the text form of new GUIDs. The scale tests
 * replace the function that reads the DPI, which is shared by the whole program, so the fixture
 * puts the default back after each one.
 */
#include <gtest/gtest.h>

#include <set>

#include "libQorm/platform/guid_text.h"
#include "libQorm/platform/screen_scale.h"

using qorm::mfc::ScaleX;
using qorm::mfc::ScaleY;
using qorm::mfc::ScreenDpi;
using qorm::mfc::SetScreenDpiReader;

namespace {

class ScreenScale : public ::testing::Test {
 protected:
  void TearDown() override { SetScreenDpiReader(nullptr); }
};

TEST_F(ScreenScale, ScalesFrom96DpiRoundingToNearest) {
  // 144 / 96 = 1.5 across and 120 / 96 = 1.25 down, so 24 becomes 36 and 30.
  SetScreenDpiReader([] { return ScreenDpi{144, 120}; });
  EXPECT_EQ(ScaleX(24), 36);
  EXPECT_EQ(ScaleY(24), 30);
  EXPECT_EQ(ScaleX(1), 2);    // 1.5 rounds away from zero
  EXPECT_EQ(ScaleX(-1), -2);  // and so does -1.5
  EXPECT_EQ(ScaleY(1), 1);    // 1.25
  EXPECT_EQ(ScaleX(0), 0);

  // Takes effect although the DPI was already read, so setting a reader must discard the
  // remembered value.
  SetScreenDpiReader([] { return ScreenDpi{96, 96}; });
  EXPECT_EQ(ScaleX(24), 24);
  SetScreenDpiReader(nullptr);
  EXPECT_EQ(ScaleY(24), 24);  // without a screen: 96 DPI
}

TEST_F(ScreenScale, DpiIsReadOnce) {
  int reads = 0;
  SetScreenDpiReader([&reads] {
    ++reads;
    return ScreenDpi{192, 192};
  });
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ScaleX(10), 20);
    EXPECT_EQ(ScaleY(10), 20);
  }
  EXPECT_EQ(reads, 1);
}

TEST_F(ScreenScale, UnusableDpiCountsAs96) {
  // Zero or less would give lengths of zero or with the wrong sign.
  SetScreenDpiReader([] { return ScreenDpi{0, -5}; });
  EXPECT_EQ(ScaleX(24), 24);
  EXPECT_EQ(ScaleY(24), 24);
}

bool IsUpperHex(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}

TEST(NewGuidText, UpperCaseVersion4TextAndUnique) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::wstring g = qorm::mfc::NewGuidText();
    ASSERT_EQ(g.size(), 36u) << std::string(g.begin(), g.end());
    for (size_t k = 0; k < g.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        ASSERT_EQ(g[k], L'-');
      } else {
        ASSERT_TRUE(IsUpperHex(g[k])) << k;
      }
    }
    EXPECT_EQ(g[14], L'4');
    // This digit holds the variant, whose top bits are 10, leaving 8, 9, A or B.
    EXPECT_NE(std::wstring(L"89AB").find(g[19]), std::wstring::npos);
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
