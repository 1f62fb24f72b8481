// The exported dialog base on a virtual display: placement kept under its key, the minimum
// size, the template-name key and a placement shared by two dialogs of one id.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libQorm/platform/window_placement.h"
#include "libQorx/dialog.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace {

using qorx::QxDialog;

class QxDialogUiTest : public qorm::test::ProfileUiTest {};

TEST_F(QxDialogUiTest, ReopensWhereItWasLeft) {
  auto* dialog = new QxDialog(4711, nullptr);
  ASSERT_TRUE(dialog->Create(4711, nullptr, "Sample", wxSize(300, 200)));
  EXPECT_EQ(dialog->GetPlacementKey(), L"Dialog:4711");
  EXPECT_EQ(dialog->GetMinTrackSize(), wxSize(300, 200));
  dialog->Show();
  qorm::test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
  dialog->SetSize(120, 80, 420, 260);
  qorm::test::PumpUntil([&] { return dialog->GetRect() == wxRect(120, 80, 420, 260); });
  // It cannot shrink below its creation size.
  dialog->SetSize(wxSize(100, 100));
  // A fixed time: the dialog must NOT shrink, so there is no event to wait for.
  qorm::test::PumpEvents(50);
  EXPECT_GE(dialog->GetSize().x, 300);
  EXPECT_GE(dialog->GetSize().y, 200);
  dialog->SetSize(120, 80, 420, 260);
  qorm::test::PumpUntil([&] { return dialog->GetRect() == wxRect(120, 80, 420, 260); });
  dialog->Destroy();
  qorm::test::PumpUntil([&] { return !wxPendingDelete.Member(dialog); });

  qorm::mfc::WindowPlacement stored;
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:4711", stored, {}));
  EXPECT_EQ(stored.showCmd, 1);
  EXPECT_EQ(stored.rcNormalPosition.left, 120);
  EXPECT_EQ(stored.rcNormalPosition.right, 540);

  // Another dialog of the same id opens there.
  auto* again = new QxDialog;
  ASSERT_TRUE(again->Create(4711, nullptr, "Sample", wxSize(300, 200)));
  again->Show();
  qorm::test::PumpUntil([&] { return again->GetRect() == wxRect(120, 80, 420, 260); });
  EXPECT_EQ(again->GetRect(), wxRect(120, 80, 420, 260));
  again->Destroy();
}

TEST_F(QxDialogUiTest, TemplateNameAndDefaultKeys) {
  auto* unnamed = new QxDialog;
  EXPECT_EQ(unnamed->GetPlacementKey(), L"Dialog:Default");
  EXPECT_EQ(unnamed->GetMinTrackSize(), wxSize(0, 0)) << "never created: no minimum";
  ASSERT_TRUE(unnamed->Create("ToolPicker", nullptr, "Named", wxSize(260, 180)));
  EXPECT_EQ(unnamed->GetPlacementKey(), L"Dialog:ToolPicker");
  unnamed->Show();
  qorm::test::PumpUntil([&] { return unnamed->IsShownOnScreen(); });
  unnamed->Move(60, 70);
  qorm::test::PumpUntil([&] { return unnamed->GetPosition() == wxPoint(60, 70); });
  unnamed->Destroy();
  qorm::mfc::WindowPlacement stored;
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:ToolPicker", stored, {}));
  EXPECT_EQ(stored.rcNormalPosition.left, 60);
  EXPECT_EQ(stored.rcNormalPosition.top, 70);
}

TEST_F(QxDialogUiTest, Screenshot) {
  auto* dialog = new QxDialog;
  ASSERT_TRUE(dialog->Create(100, nullptr, "QxDialog sample", wxSize(320, 200)));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(dialog, wxID_ANY, "A dialog that reopens where it was left."), 0,
             wxALL, 12);
  sizer->AddStretchSpacer();
  sizer->Add(dialog->CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog->SetSizer(sizer);
  dialog->Show();
  qorm::test::PumpUntilShown(dialog);
  const std::filesystem::path file = qorm::test::ShotDir() / "qorx" / "qxdialog.png";
  EXPECT_TRUE(qorm::test::SaveScreenshot(dialog, file)) << file;
  dialog->Destroy();
}

}  // namespace
