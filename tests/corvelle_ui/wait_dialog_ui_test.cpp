// The wait window the tool library opens carries its title; the foundation's stays.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include "Corvelle/ui/wait_dialog.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace Corvelle {
namespace {

class WaitDialogUiTest : public qorm::test::UiTest {};

TEST_F(WaitDialogUiTest, ToolLibraryWaitWindowHasItsTitle) {
  CWaitDialog wait;
  wait.SetMinimumShowTime(0);
  EXPECT_EQ(wait.GetTitle(), L"Brevnik 工具検索");
  wait.Start();
  ASSERT_TRUE(wait.Exists());
  EXPECT_EQ(wait.GetWindow()->GetTitle(), L"Brevnik 工具検索");
  wait.DestroyWindow();
  // The foundation's own wait window keeps its default title.
  EXPECT_NE(qorm::mfc::CxWaitDialog().GetTitle(), L"Brevnik 工具検索");
}

}  // namespace
}  // namespace Corvelle
