/*
 * Carries dialog values between variables and the application profile: binding fills a variable
 * from the stored entry or its default, and writing stores what the variable holds at that moment
 * under "key:name". The fixture installs an in-memory profile for each test, so the bindings and
 * Stored look at the same entries. DialogValues adds an owner whose key is asked for again at each
 * write.
 */
#include "libQorm/mfc/dialogs/dialog_data.h"

#include <gtest/gtest.h>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"

namespace qorm::mfc {
namespace {

class DialogDataTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetApplicationProfile(&profile_); }
  // The global pointer must be reset here, because profile_ dies with the fixture.
  void TearDown() override { platform::SetApplicationProfile(nullptr); }
  std::wstring Stored(const wchar_t* entry) {
    return profile_.GetString(kDialogDataSection, entry, L"<missing>");
  }
  platform::MemoryProfile profile_;
};

TEST_F(DialogDataTest, BindReadsDefaultsThenWritesBackUnderKey) {
  int count = 0;
  double width = 0;
  std::wstring name;
  DialogBindings b;
  b.BindInt(L"Dialog:356", L"Count", &count, 7);
  b.BindDouble(L"Dialog:356", L"Width", &width, 2.5);
  b.BindString(L"Dialog:356", L"Name", &name, L"tool");
  EXPECT_EQ(count, 7);
  EXPECT_DOUBLE_EQ(width, 2.5);
  EXPECT_EQ(name, L"tool");
  // Binding only reads: a default that was used is not stored until WriteAll.
  EXPECT_EQ(Stored(L"Dialog:356:Count"), L"<missing>");

  count = 12;
  // Doubles are stored with six decimals, so 0.1234567 becomes 0.123457 and the second binding
  // reads the rounded value.
  width = 0.1234567;
  name = L"end mill";
  EXPECT_TRUE(b.WriteAll(L"Dialog:356"));
  EXPECT_EQ(Stored(L"Dialog:356:Count"), L"12");
  EXPECT_EQ(Stored(L"Dialog:356:Width"), L"0.123457");
  EXPECT_EQ(Stored(L"Dialog:356:Name"), L"end mill");

  // A second binding reads what the first wrote.
  int again = 0;
  double width_again = 0;
  DialogBindings b2;
  b2.BindInt(L"Dialog:356", L"Count", &again, 7);
  b2.BindDouble(L"Dialog:356", L"Width", &width_again, 0);
  EXPECT_EQ(again, 12);
  EXPECT_DOUBLE_EQ(width_again, 0.123457);
}

// A page or dialog whose key can change (a dialog may take another's placement key).
class KeyedValues : public DialogValues {
 public:
  std::wstring_view DialogValueKey() const override { return key; }
  std::wstring key = L"Dialog:601";
};

TEST_F(DialogDataTest, ValuesGoUnderTheOwnersCurrentKey) {
  KeyedValues page;
  int count = 0;
  page.BindDialogInt(L"Count", &count, 3);
  EXPECT_EQ(count, 3);
  count = 8;
  EXPECT_TRUE(page.WriteBoundValues());
  EXPECT_EQ(Stored(L"Dialog:601:Count"), L"8");
  EXPECT_TRUE(page.WriteDialogDouble(L"Depth", 0.5));
  EXPECT_EQ(Stored(L"Dialog:601:Depth"), L"0.500000");
  EXPECT_DOUBLE_EQ(page.ReadDialogDouble(L"Depth", 0), 0.5);

  // Count was bound while the key was Dialog:601, yet the write and the read below both go to
  // Dialog:602.
  page.key = L"Dialog:602";
  EXPECT_TRUE(page.WriteBoundValues());
  EXPECT_EQ(Stored(L"Dialog:602:Count"), L"8");
  EXPECT_EQ(page.ReadDialogInt(L"Count", 0), 8);
}

TEST_F(DialogDataTest, FailedWriteIsReported) {
  int v = 1;
  DialogBindings b;
  b.BindInt(L"Dialog:1", L"V", &v, 1);
  profile_.set_fail_writes(true);
  EXPECT_FALSE(b.WriteAll(L"Dialog:1"));
  profile_.set_fail_writes(false);
  // Clear drops the binding without writing it. The next WriteAll has nothing to store and
  // succeeds, and the entry is still missing.
  b.Clear();
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(b.WriteAll(L"Dialog:1"));
  EXPECT_EQ(Stored(L"Dialog:1:V"), L"<missing>");
}

}  // namespace
}  // namespace qorm::mfc
