// The foundation members the shared library leans on, checked in a program that loads it:
// per-cell colours of the report list, a column sized to a sample heading, and a dialog value
// read back before it was ever written.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "libQord/input_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qord {
namespace {

using qorm::mfc::CxListCtrl;
using qorm::mfc::Rgb;

class FoundationMembers : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, L"list", wxDefaultPosition, wxSize(500, 300));
    list_ = new CxListCtrl(frame_, 1002);
    list_->AddColumn(L"No", wxLIST_FORMAT_LEFT, 40);
    list_->AddColumn(L"値", wxLIST_FORMAT_LEFT, 80);
    frame_->Show();
  }
  void TearDown() override {
    frame_->Destroy();
    ProfileUiTest::TearDown();
  }

  wxFrame* frame_ = nullptr;
  CxListCtrl* list_ = nullptr;
};

TEST_F(FoundationMembers, CellColoursKeepTheLastAndWaitForTheirRow) {
  list_->SetCellTextColor(0, 1, Rgb(255, 0, 0));
  list_->SetCellTextColor(0, 1, Rgb(0, 0, 255));
  list_->SetCellBkColor(7, 1, Rgb(0, 255, 0));  // no row 7 yet
  list_->SetItemCountEx(10);
  EXPECT_EQ(list_->GetCellColors(0, 1).text, Rgb(0, 0, 255));
  EXPECT_EQ(list_->GetCellColors(7, 1).background, Rgb(0, 255, 0));
  EXPECT_NE(list_->GetCellColors(7, 0).background, Rgb(0, 255, 0));
}

TEST_F(FoundationMembers, ColumnFitToASampleHeading) {
  // The header is the list's topmost child; the rows area lies below it.
  wxWindow* header = nullptr;
  for (wxWindow* child : list_->GetChildren()) {
    if (header == nullptr || child->GetPosition().y < header->GetPosition().y) header = child;
  }
  ASSERT_NE(header, nullptr);
  wxClientDC dc(header);
  dc.SetFont(header->GetFont());
  const int sample = dc.GetTextExtent(L"XXXXX").x;
  EXPECT_EQ(list_->AddColumnFitText(L"名前", L"XXXXX"), 2);
  EXPECT_EQ(list_->GetColumnCount(), 3) << "exactly one more column";
  EXPECT_GE(list_->GetColumnWidth(2), sample + 10);
  EXPECT_LE(list_->GetColumnWidth(2), sample + 30);
}

TEST_F(FoundationMembers, DialogValueNeverWrittenReadsEmpty) {
  CInputDialog dialog;
  EXPECT_EQ(dialog.ReadDialogString(L"NeverWritten"), L"");
  EXPECT_EQ(dialog.GetPlacementKey(), L"qord.Dialog:1008");
}

}  // namespace
}  // namespace qord
