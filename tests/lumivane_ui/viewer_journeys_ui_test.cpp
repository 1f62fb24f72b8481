// Paths a user takes through the viewer, driven by real X input at the controls' places on
// the screen: open a file from the application menu's recent list, run the simulation from the
// ribbon, make a box from the modelling tab, and pick an entry of the view's menu.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "Lumivane/doc/commands/solid_dialog_values.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "tests/lumivane_ui/ui_clicks.h"
#include "tests/lumivane_ui/viewer_app.h"
#include "tests/qorm_mfc/census_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using qorm::test::ClickAt;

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
  void TearDown() override {
    Frame().Unbind(wxEVT_MENU_OPEN, &ViewerJourney::OnMenuOpen, this);
    UiTest::TearDown();
  }
  // Opens the document with one path, as the recent list would.
  void OpenRecentFile() {
    ASSERT_TRUE(test::App().GetDocManager()->OpenDocumentFile(test::RecentPathFile()));
  }
  // Types `keys` once the next pop-up menu has opened.
  void TypeInNextMenu(std::vector<int> keys) {
    menuKeys_ = std::move(keys);
    menuOpened_ = false;
    Frame().Bind(wxEVT_MENU_OPEN, &ViewerJourney::OnMenuOpen, this);
  }
  // Clicks the tab of the ribbon page that holds button `id` unless that page shows, then
  // the button, once its idle update has enabled it.
  void ClickRibbonButton(int id) {
    qorm::mfc::CxRibbonBar& ribbon = *Frame().ribbon();
    wxRibbonButtonBar* bar = test::RibbonBarWith(&ribbon, id);
    ASSERT_NE(bar, nullptr) << id;
    wxWindow* page = bar;
    while (page != nullptr && dynamic_cast<wxRibbonPage*>(page) == nullptr) page = page->GetParent();
    ASSERT_NE(page, nullptr) << id;
    const int number = ribbon.GetPageNumber(static_cast<wxRibbonPage*>(page));
    if (ribbon.GetActivePage() != number) {
      const wxRect tab = ribbon.GetTabRect(number);
      ASSERT_FALSE(tab.IsEmpty()) << number;
      ClickAt(ribbon.ClientToScreen(Middle(tab)));
      ASSERT_TRUE(qorm::test::PumpUntil(
          [&] { return ribbon.GetActivePage() == number && bar->IsShownOnScreen(); }));
    }
    // The frame enables the button when it is idle, once the command may run.
    ASSERT_TRUE(qorm::test::PumpUntil([&] {
      const auto state = Frame().viewCommandState(id);
      return state.value_or(true);
    })) << id;
    struct IdleSeen {
      bool seen = false;
      void On(wxIdleEvent& event) {
        event.Skip();
        seen = true;
      }
    } idle;
    Frame().Bind(wxEVT_IDLE, &IdleSeen::On, &idle);
    const bool updated = qorm::test::PumpUntil([&] { return idle.seen; });
    Frame().Unbind(wxEVT_IDLE, &IdleSeen::On, &idle);
    ASSERT_TRUE(updated);
    // Into the button's upper left quarter: a button with a drop-down keeps its arrow in the
    // lower or right part.
    const wxRect rect = bar->GetItemRect(id);
    ClickAt(bar->ClientToScreen(wxPoint(rect.x + rect.width / 4, rect.y + rect.height / 4)));
  }

  bool menuOpened_ = false;

 private:
  void OnMenuOpen(wxMenuEvent& event) {
    event.Skip();
    if (menuOpened_) return;
    menuOpened_ = true;
    wxTheApp->CallAfter([keys = menuKeys_] {
      wxUIActionSimulator typing;
      for (const int key : keys) typing.Char(key);
    });
  }

  std::vector<int> menuKeys_;
};

TEST_F(ViewerJourney, OpensTheRecentFileFromTheApplicationMenu) {
  wxButton* appButton = Frame().ribbon()->GetApplicationButton();
  ASSERT_NE(appButton, nullptr);
  // The recent file is the menu's last entry: Up from the top reaches it.
  TypeInNextMenu({WXK_UP, WXK_RETURN});
  ClickAt(Middle(appButton->GetScreenRect()));
  ASSERT_TRUE(qorm::test::PumpUntil([] { return Doc().GetPaths().size() == 1; }, 15000));
  EXPECT_EQ(Doc().GetPathName(), test::RecentPathFile());
}

TEST_F(ViewerJourney, RightClickInTheViewPicksAMenuEntry) {
  OpenRecentFile();
  CLumivaneVw& view = *test::App().GetView();
  const double scale = view.Camera().Scale();
  // The second entry, 画面アンズーム.
  TypeInNextMenu({WXK_DOWN, WXK_DOWN, WXK_RETURN});
  ClickAt(Middle(view.GetScreenRect()), wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return view.Camera().Scale() != scale; }, 10000));
  EXPECT_TRUE(menuOpened_);
}

TEST_F(ViewerJourney, RunsTheSimulationFromTheRibbon) {
  // The recent file's path with two more points, so that the tool has somewhere to go.
  const std::filesystem::path file = test::RecentPathFile().parent_path() / u8"三点パス.path";
  {
    std::ifstream in(test::RecentPathFile(), std::ios::binary);
    std::ofstream out(file, std::ios::binary);
    out << in.rdbuf() << "L:11,2,3,0,90,0,100\nL:11,12,3,0,90,0,100\n";
  }
  ASSERT_TRUE(test::App().GetDocManager()->OpenDocumentFile(file));
  SimulationCursor& simulation = test::App().GetView()->Simulation();
  ASSERT_FALSE(simulation.IsRunning());
  ClickRibbonButton(32849);  // 開始
  // The short path runs to its end within a few ticks of the timer: the tool has moved on and
  // the simulation has stopped by itself at the last point.
  EXPECT_TRUE(qorm::test::PumpUntil([&] {
    const auto& at = simulation.Pose().position;
    return at.x() == 11 && at.y() == 12 && !simulation.IsRunning();
  }));
}

TEST_F(ViewerJourney, MakesABoxFromTheModellingTab) {
  const size_t before = Doc().GetModels().size();
  // The box's dialog: click each size field, type its value over the one shown, then OK.
  bool typed = false;
  qorm::test::WhenModalShown([this, &typed](wxDialog* dialog) {
    for (const auto& [id, value] : {std::pair{kLengthItem, "100"}, std::pair{kWidthItem, "50"},
                                    std::pair{kThicknessItem, "20"}}) {
      auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
      if (field == nullptr || !qorm::test::PumpUntilShown(field)) break;
      ClickAt(Middle(field->GetScreenRect()));
      // Without a window manager a click gives no keyboard focus: the field takes it.
      if (!qorm::test::PumpUntil([field] { return wxWindow::FindFocus() == field; }, 2000)) {
        field->SetFocus();
      }
      wxUIActionSimulator keys;
      keys.Char('A', wxMOD_CONTROL);
      keys.Text(value);
      if (!qorm::test::PumpUntil([field, value] { return field->GetValue() == value; }, 5000)) break;
      typed = id == kThicknessItem;
    }
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    if (!typed || ok == nullptr) {
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    ClickAt(Middle(ok->GetScreenRect()));
  });
  ClickRibbonButton(33000);  // 四角
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return Doc().GetModels().size() == before + 1; }))
      << (typed ? "the sizes were typed" : "the sizes could not be typed");
  EXPECT_EQ(qorm::test::ShownModalDialog(), nullptr);
}

}  // namespace
}  // namespace lumivane
