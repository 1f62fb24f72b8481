// The exported dialog base on a virtual display: placement kept under its key, the minimum
// size, the template-name key and a placement shared by two dialogs of one id.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

#include "libQorm/platform/profile.h"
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
  // One size request only before the placement is stored: the display server answers each
  // request with the size it gave, and on a busy machine the answer to an earlier request
  // can come after a later one was made.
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
  // It cannot shrink below its creation size.
  again->SetSize(wxSize(100, 100));
  // A fixed time: the dialog must NOT shrink, so there is no event to wait for.
  qorm::test::PumpEvents(50);
  EXPECT_GE(again->GetSize().x, 300);
  EXPECT_GE(again->GetSize().y, 200);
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

// A dialog on the stack stores its placement when its modal run ends, and one that is only
// shown when its destructor destroys it; each stores once.
TEST_F(QxDialogUiTest, StackDialogStoresItsPlacementOnce) {
  {
    QxDialog dialog(4712, nullptr);
    ASSERT_TRUE(dialog.Create(4712, nullptr, "Modal", wxSize(300, 200)));
    qorm::test::WhenModalShown([](wxDialog* shown) {
      shown->SetSize(130, 90, 400, 250);
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return shown->GetRect() == wxRect(130, 90, 400, 250); }));
      shown->EndModal(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    qorm::mfc::WindowPlacement stored;
    ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:4712", stored, {}));
    EXPECT_EQ(stored.rcNormalPosition.left, 130);
    EXPECT_EQ(stored.rcNormalPosition.right, 530);
    // Moved after the run: the destructor does not store a second time.
    dialog.Move(10, 20);
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return dialog.GetPosition() == wxPoint(10, 20); }));
  }
  qorm::mfc::WindowPlacement stored;
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:4712", stored, {}));
  EXPECT_EQ(stored.rcNormalPosition.left, 130);

  {
    QxDialog shown(4713, nullptr);
    ASSERT_TRUE(shown.Create(4713, nullptr, "Shown", wxSize(300, 200)));
    shown.Show();
    shown.Move(70, 80);
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return shown.GetPosition() == wxPoint(70, 80); }));
  }
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:4713", stored, {}));
  EXPECT_EQ(stored.rcNormalPosition.left, 70);
  EXPECT_EQ(stored.rcNormalPosition.top, 80);
}

// A host without an application profile (a plain wxApp) gets a debug message naming the key.
TEST_F(QxDialogUiTest, HostWithoutProfileIsToldThePlacementWasNotStored) {
  struct Capture : wxLog {
    std::vector<wxString> debug;
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
      if (level == wxLOG_Debug) debug.push_back(text);
    }
  } capture;
  wxLog* previous = wxLog::SetActiveTarget(&capture);
  qorm::platform::SetApplicationProfile(nullptr);
  {
    QxDialog dialog(4714, nullptr);
    ASSERT_TRUE(dialog.Create(4714, nullptr, "No profile", wxSize(300, 200)));
    dialog.Show();
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
  }
  wxLog::SetActiveTarget(previous);
  qorm::platform::SetApplicationProfile(&profile_);
  ASSERT_EQ(capture.debug.size(), 1u);
  EXPECT_NE(capture.debug[0].find("Dialog:4714"), wxString::npos) << capture.debug[0];
  EXPECT_NE(capture.debug[0].find("wxApp"), wxString::npos) << capture.debug[0];
}

}  // namespace
