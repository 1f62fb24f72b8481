// Paths a user takes through the viewer, driven by real X input at the controls' places on
// the screen: open a file from the application menu's recent list, and pick an entry of the
// view's menu.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "Lumivane/app/lumivane_view.h"
#include "Lumivane/app/main_frame.h"
#include "libQorm/mfc/ribbon_bar.h"
#include "tests/lumivane_ui/viewer_app.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

CMainFrame& Frame() {
  return *test::App().GetMainFrame();
}
CLumivaneDoc& Doc() {
  return test::App().GetDocument();
}

wxPoint Middle(const wxRect& rect) {
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

class ViewerJourney : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    Frame().Raise();
    ASSERT_TRUE(qorm::test::PumpUntil([] { return Frame().IsShownOnScreen(); }));
  }
  // Moves the pointer to `at` (screen) and clicks `button` there.
  void ClickAt(wxPoint at, int button = wxMOUSE_BTN_LEFT) {
    mouse_.MouseMove(at);
    qorm::test::PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
    mouse_.MouseClick(button);
  }
  // Opens the document with one path, as the recent list would.
  void OpenRecentFile() {
    ASSERT_TRUE(test::App().GetDocManager()->OpenDocumentFile(test::RecentPathFile()));
  }

  wxUIActionSimulator mouse_;
};

TEST_F(ViewerJourney, OpensTheRecentFileFromTheApplicationMenu) {
  wxButton* appButton = Frame().ribbon()->GetApplicationButton();
  ASSERT_NE(appButton, nullptr);
  bool opened = false;
  Frame().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (opened) return;
    opened = true;
    // The recent file is the menu's last entry: Up from the top reaches it.
    wxTheApp->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_UP);
      keys.Char(WXK_RETURN);
    });
  });
  ClickAt(Middle(appButton->GetScreenRect()));
  ASSERT_TRUE(qorm::test::PumpUntil([] { return Doc().GetPaths().size() == 1; }, 15000));
  EXPECT_EQ(Doc().GetPathName(), test::RecentPathFile());
}

TEST_F(ViewerJourney, RightClickInTheViewPicksAMenuEntry) {
  OpenRecentFile();
  CLumivaneVw& view = *test::App().GetView();
  const double scale = view.Camera().Scale();
  bool opened = false;
  Frame().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (opened) return;
    opened = true;
    // The second entry, 画面アンズーム.
    wxTheApp->CallAfter([] {
      wxUIActionSimulator keys;
      keys.Char(WXK_DOWN);
      keys.Char(WXK_DOWN);
      keys.Char(WXK_RETURN);
    });
  });
  ClickAt(Middle(view.GetScreenRect()), wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return view.Camera().Scale() != scale; }, 10000));
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace lumivane
