// The window-free members the program editor adds: shared data folder, dialog texts, row
// check states.
#include <gtest/gtest.h>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/list_rows.h"
#include "libQorm/mfc/dialogs/dialog_data.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

// The environment variable points the common documents folder at a temporary directory, so the
// result does not depend on the machine.
TEST(EditorHelpers, SharedDataFolderUnderRedirectedCommonDocuments) {
  test::TempDir dir;
  test::ScopedEnv env("QORM_FOLDER_COMMON_DOCUMENTS", dir.path().c_str());
  // Without a running CxWinApp there are no version names to add.
  const filesystem::Path folder = CxWinApp::GetSharedDataFolder();
  EXPECT_EQ(folder.GetText(), filesystem::Path(dir.path()).Combine(L"shared Torvek").GetText());
  EXPECT_FALSE(std::filesystem::exists(folder.ToFsPath()));  // not created
}

class Values : public DialogValues {
 public:
  std::wstring_view DialogValueKey() const override { return L"Dialog:1040"; }
};

TEST(EditorHelpers, ReadDialogStringUnderTheDialogKey) {
  platform::MemoryProfile profile;
  platform::SetApplicationProfile(&profile);
  Values values;
  EXPECT_EQ(values.ReadDialogString(L"Host"), L"");
  // The fallback belongs to the single call; once the write below has stored "robot1", the same
  // call returns that instead.
  EXPECT_EQ(values.ReadDialogString(L"Host", L"192.168.0.1"), L"192.168.0.1");
  ASSERT_TRUE(values.WriteDialogString(L"Host", L"robot1"));
  EXPECT_EQ(profile.GetString(kDialogDataSection, L"Dialog:1040:Host", L""), L"robot1");
  EXPECT_EQ(values.ReadDialogString(L"Host", L"192.168.0.1"), L"robot1");
  // The profile is a local variable, so the global pointer must not outlive this test.
  platform::SetApplicationProfile(nullptr);
}

TEST(EditorHelpers, CheckStatesAndImagesMoveWithTheirRows) {
  ListRows rows;
  rows.Insert(0, L"b");
  rows.SetData(0, 2);
  // Inserting at row 0 pushes "b" down, so row 1 is now "b" with data 2, and the check mark and
  // image set next belong to it.
  rows.Insert(0, L"a");
  rows.SetData(0, 1);
  EXPECT_TRUE(rows.SetChecked(1, true));
  EXPECT_TRUE(rows.SetImage(1, 4));
  // Rows outside the list are refused or read as unchecked and without image (-1).
  EXPECT_FALSE(rows.SetChecked(2, true));
  EXPECT_FALSE(rows.IsChecked(-1));
  EXPECT_EQ(rows.Image(5), -1);
  // The comparison receives the rows' data values, not their indices. y - x sorts downwards: for 2
  // and 1 it gives -1, so "b" moves to row 0.
  rows.Sort([](std::intptr_t x, std::intptr_t y) { return static_cast<int>(y - x); });
  EXPECT_TRUE(rows.IsChecked(0));  // "b" came first
  EXPECT_EQ(rows.Image(0), 4);
  EXPECT_FALSE(rows.IsChecked(1));
  EXPECT_EQ(rows.Image(1), -1);
}

}  // namespace
}  // namespace qorm::mfc
