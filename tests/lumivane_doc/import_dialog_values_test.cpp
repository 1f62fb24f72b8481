#include "Lumivane/doc/import_dialog_values.h"

#include <gtest/gtest.h>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

// The values in a real profile file of a temporary folder.
class ImportDialogValues : public ::testing::Test {
 protected:
  ImportDialogValues() : profile_(dir_.path() / "profile.ini") {
    qorm::platform::SetApplicationProfile(&profile_);
  }
  ~ImportDialogValues() override { qorm::platform::SetApplicationProfile(nullptr); }

  qorm::test::TempDir dir_;
  qorm::platform::FileProfile profile_;
};

// First run 7 (G-code); then what was chosen; a stored value that is no entry 7 again.
TEST_F(ImportDialogValues, FileTypeChoice) {
  EXPECT_EQ(SelectFileTypeValues::LoadTypeIndex(16), 7);
  ASSERT_TRUE(SelectFileTypeValues::StoreTypeIndex(12));
  EXPECT_EQ(SelectFileTypeValues::LoadTypeIndex(16), 12);
  EXPECT_EQ(profile_.GetInt(L"DialogData", L"Dialog:431:Type", -5), 12);
  for (const int stored : {99, 16, -1}) {
    SCOPED_TRACE(stored);
    profile_.WriteInt(L"DialogData", L"Dialog:431:Type", stored);
    EXPECT_EQ(SelectFileTypeValues::LoadTypeIndex(16), 7);
  }
}

// First run (0, 0, 500); then the last values.
TEST_F(ImportDialogValues, NcStartPoint) {
  EXPECT_EQ(NcStartPointValues::Load(), qorm::math::Point3(0.0, 0.0, 500.0));
  ASSERT_TRUE(NcStartPointValues::Store(qorm::math::Point3(1.5, -2.0, 250.125)));
  EXPECT_EQ(NcStartPointValues::Load(), qorm::math::Point3(1.5, -2.0, 250.125));
  EXPECT_EQ(profile_.GetString(L"DialogData", L"Dialog:433:InitZ", L""), L"250.125000");
}

// A start value stored as a text that is not a finite number reads as that field's default.
TEST_F(ImportDialogValues, NcStartPointStoredNonFiniteReadsAsTheDefault) {
  profile_.WriteString(L"DialogData", L"Dialog:433:InitX", L"inf");
  profile_.WriteString(L"DialogData", L"Dialog:433:InitY", L"7.5");
  profile_.WriteString(L"DialogData", L"Dialog:433:InitZ", L"-nan");
  EXPECT_EQ(NcStartPointValues::Load(), qorm::math::Point3(0.0, 7.5, 500.0));
  profile_.WriteString(L"DialogData", L"Dialog:433:InitZ", L"1e999");
  EXPECT_EQ(NcStartPointValues::Load().z(), 500.0);
}

TEST_F(ImportDialogValues, AngleFixDefaultsAndStoredValues) {
  AngleFixChoice choice = AngleFixValues::Load();
  EXPECT_EQ(choice.fixType, 2);
  EXPECT_EQ(choice.keepFixedMark, 1);
  profile_.WriteInt(L"DialogData", L"Dialog:321:FixType", 0);
  profile_.WriteInt(L"DialogData", L"Dialog:321:KeepFixedMark", 0);
  choice = AngleFixValues::Load();
  EXPECT_EQ(choice.fixType, 0);
  EXPECT_EQ(choice.keepFixedMark, 0);
}

}  // namespace
}  // namespace lumivane
