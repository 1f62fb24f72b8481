// The main window against its ribbon model, its status-text stack and its object pane.
#include <gtest/gtest.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/menu.h>
#include <wx/slider.h>

#include <algorithm>
#include <set>
#include <wx/statusbr.h>

#include "Lumivane/ui/main_frame.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "libQorm/platform/profile.h"
#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "Lumivane/ui/viewer_pictures.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/lumivane_ui/command_census.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

class MainFrameUi : public qorm::test::UiTest {
 protected:
  void TearDown() override {
    if (frame_) frame_->Destroy();
    GetViewerProfile() = ViewerProfile{};
    qorm::mfc::SetColorTheme(0);
  }
  CMainFrame& Make(int enableVLVCMenu, int theme = 2) {
    qorm::mfc::SetColorTheme(theme);
    GetViewerProfile().system.EnableVLVCMenu = enableVLVCMenu;
    frame_ = new CMainFrame({L"one", L"two"}, L"Version 1.00 (Build:0)", 0);
    frame_->Show();
    EXPECT_TRUE(qorm::test::PumpUntil([this] { return frame_->IsShownOnScreen(); }));
    return *frame_;
  }
  // Panel counts of the shown pages.
  static std::vector<std::size_t> PanelCounts(wxRibbonBar& bar) {
    std::vector<std::size_t> counts;
    for (std::size_t p = 0; p < bar.GetPageCount(); ++p) {
      std::size_t panels = 0;
      for (wxWindow* child : bar.GetPage(p)->GetChildren()) {
        if (wxDynamicCast(child, wxRibbonPanel)) ++panels;
      }
      counts.push_back(panels);
    }
    return counts;
  }
  // Button counts of every panel of the shown pages, and what the model puts there.
  static std::pair<std::vector<std::size_t>, std::vector<std::size_t>> ButtonCounts(
      CMainFrame& frame) {
    std::vector<std::size_t> shown;
    for (std::size_t p = 0; p < frame.ribbon()->GetPageCount(); ++p) {
      for (wxWindow* panel : frame.ribbon()->GetPage(p)->GetChildren()) {
        for (wxWindow* child : panel->GetChildren()) {
          if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child)) {
            shown.push_back(bar->GetButtonCount());
          }
        }
      }
    }
    std::vector<std::size_t> model;
    for (const RibbonCategory& category : frame.ribbonModel().categories) {
      if (category.quickAccessOnly) continue;
      for (const RibbonPanel& panel : category.panels) {
        model.push_back(static_cast<std::size_t>(std::count_if(
            panel.items.begin(), panel.items.end(), [](const RibbonItem& item) {
              return item.kind == RibbonItem::Kind::kButton ||
                     item.kind == RibbonItem::Kind::kPlaceholder;
            })));
      }
    }
    return {shown, model};
  }
  // Lets the window paint itself before its picture is taken.
  static void Shoot(CMainFrame& frame, const char* name) {
    frame.Raise();
    qorm::test::PumpUntilShown(&frame);
    qorm::test::SaveScreenshot(&frame, qorm::test::ShotDir() / name);
  }
  CMainFrame* frame_ = nullptr;
};

TEST_F(MainFrameUi, RibbonPagesAndPanelsFollowTheModel) {
  CMainFrame& frame = Make(1);
  EXPECT_EQ(PanelCounts(*frame.ribbon()), (std::vector<std::size_t>{6, 2, 1}));
  EXPECT_EQ(frame.ribbon()->GetPage(0)->GetLabel(), L"ホーム");
  const auto [shown, model] = ButtonCounts(frame);
  EXPECT_EQ(shown, model);
  EXPECT_EQ(shown.size(), 9u);
  Shoot(frame, "lumivane_frame_light.png");
  frame.Destroy();
  frame_ = nullptr;

  CMainFrame& without = Make(0, 3);
  EXPECT_EQ(PanelCounts(*without.ribbon()), (std::vector<std::size_t>{5, 2, 1}));
  Shoot(without, "lumivane_frame_dark.png");
}

TEST_F(MainFrameUi, EveryRibbonQuickAccessAndMenuCommandShowsAPictureOfTheTable) {
  for (int theme : {2, 3}) {
    SCOPED_TRACE(theme);
    CMainFrame& frame = Make(1, theme);
    // Every button but the simulation panel's placeholder 32804, which stands for no command.
    qorm::test::ExpectEveryButtonPictured(
        *frame.ribbon(), ViewerPictureName, [](int id) { return id == 32804; });
    // Every control of the command census that shows a picture: ribbon buttons, the
    // quick-access bar, the application menu and the object pane's toolbars.
    for (const census::Row& row : census::kRows) {
      if (row.effect == census::Effect::kNone) continue;  // the placeholder and the slider
      if (row.where != census::Where::kRibbon && row.where != census::Where::kQuickAccess &&
          row.where != census::Where::kAppMenu && row.where != census::Where::kPaneToolbar) {
        continue;
      }
      const char* icon = ViewerPictureName(row.id);
      ASSERT_NE(icon, nullptr) << row.id;
      for (int size : {16, 24, 32}) {
        EXPECT_TRUE(qorm::test::ShowsSomething(qorm::mfc::LoadPicture(icon, size)))
            << row.id << " " << icon << " at " << size;
      }
    }
    Shoot(frame, theme == 3 ? "lumivane_pictures_dark.png" : "lumivane_pictures_light.png");
    frame.Destroy();
    frame_ = nullptr;
  }
}

// The display panel's toggles on the dark skin: checked and unchecked, the label reads at
// 4.5:1 or more against the button's own background, and the two states look different.
TEST_F(MainFrameUi, DarkSkinCheckedTogglesReadAgainstTheirHighlight) {
  CMainFrame& frame = Make(1, 3);
  for (int id : {32888, 32885, 33035}) {  // パス, 位置決め, 原点軸
    SCOPED_TRACE(id);
    wxRibbonButtonBar* bar = nullptr;
    for (wxWindow* panel : frame.ribbon()->GetPage(0)->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* candidate = dynamic_cast<wxRibbonButtonBar*>(child);
        if (candidate == nullptr) continue;
        for (std::size_t i = 0; i < candidate->GetButtonCount(); ++i) {
          if (candidate->GetItemId(candidate->GetItem(i)) == id) bar = candidate;
        }
      }
    }
    ASSERT_NE(bar, nullptr);
    const wxRect button = bar->GetItemRect(id);
    const wxPoint at = bar->ClientToScreen(button.GetPosition()) -
                       frame.GetScreenRect().GetPosition();
    // The label: beside the small picture of a small button, below the large one otherwise.
    const bool large = button.height > 40;
    const wxRect label = large ? wxRect(at.x + 2, at.y + 36, button.width - 4, button.height - 38)
                               : wxRect(at.x + 20, at.y + 1, button.width - 22, button.height - 2);
    for (bool checked : {true, false}) {
      // As a view over a document answers: the command enabled, checked or not. A checked
      // button sinks into the darkest shade, an unchecked one shows the page; the case waits
      // until the idle update has drawn the state.
      frame.viewCommandState = [](int) { return std::optional<bool>(true); };
      frame.viewCommandChecked = [checked](int) { return std::optional<bool>(checked); };
      const wxColour expected = qorm::mfc::ThemeColour(checked ? 203 : 202);
      const auto file = qorm::test::ShotDir() /
                        (std::string("lumivane_toggle_") + std::to_string(id) +
                         (checked ? "_checked" : "_unchecked") + "_dark.png");
      qorm::test::AreaContrast state;
      qorm::test::PumpUntil([&] {
        qorm::test::SaveScreenshot(&frame, file);
        const wxImage shot(file.string(), wxBITMAP_TYPE_PNG);
        state = qorm::test::MeasureContrast(shot, label);
        return state.background == expected;
      });
      EXPECT_EQ(state.background, expected) << (checked ? "checked" : "unchecked");
      EXPECT_GE(state.ratio, 4.5) << (checked ? "checked" : "unchecked");
    }
  }
}

TEST_F(MainFrameUi, StatusStackPaneAndSlider) {
  GetViewerProfile().user.SimulateSpeed = 40;  // read clamped
  CMainFrame& frame = Make(1);
  wxStatusBar* bar = frame.GetStatusBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetFieldsCount(), 3);
  EXPECT_EQ(bar->GetStatusText(2), L"Lumivane Version 1.00 (Build:0)");
  frame.PushStatusText(L"A");
  frame.PushStatusText(L"B");
  EXPECT_EQ(bar->GetStatusText(0), L"B");
  frame.PopStatusText();
  EXPECT_EQ(bar->GetStatusText(0), L"A");
  frame.PopStatusText();
  frame.PopStatusText();
  EXPECT_EQ(bar->GetStatusText(0), L"");

  EXPECT_TRUE(frame.aui().GetPane(frame.objectPane()).IsShown());
  EXPECT_EQ(frame.aui().GetPane(frame.objectPane()).caption, L"オブジェクトビュー");
  frame.ToggleObjectPane();
  EXPECT_FALSE(frame.aui().GetPane(frame.objectPane()).IsShown());

  ASSERT_NE(frame.speedSlider(), nullptr);
  EXPECT_EQ(frame.speedSlider()->GetValue(), 10);
  frame.speedSlider()->SetValue(3);
  frame.Close(true);
  frame_ = nullptr;
  EXPECT_EQ(GetViewerProfile().user.SimulateSpeed, 3);
}

TEST_F(MainFrameUi, DropAddsModelsThenOpensOne) {
  CMainFrame& frame = Make(1);
  std::vector<std::string> calls;
  frame.addStlModel = [&](const std::filesystem::path& f) { calls.push_back("add " + f.string()); };
  frame.openDocument = [&](const std::filesystem::path& f) { calls.push_back("open " + f.string()); };
  frame.HandleDrop({"/d/a.STL", "/d/b.stl", "/d/c.kqz", "/d/d.stl"});
  EXPECT_EQ(calls, (std::vector<std::string>{"add /d/a.STL", "add /d/b.stl", "open /d/c.kqz"}));
}

TEST_F(MainFrameUi, DropDownMenusCarryTheSubItems) {
  CMainFrame& frame = Make(1);
  wxMenu menu;
  frame.AppendItems(menu, frame.ribbonModel().Find(32840)->subItems);  // 工具
  ASSERT_EQ(menu.GetMenuItemCount(), 2u);
  wxMenu* marker = menu.FindItemByPosition(1)->GetSubMenu();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetMenuItemCount(), 8u);
  EXPECT_TRUE(marker->FindItemByPosition(5)->IsSeparator());
  EXPECT_EQ(marker->FindItemByPosition(6)->GetItemLabelText(), L"スティック");
  // Every entry has an id of its own.
  std::set<int> ids;
  for (wxMenu* m : {&menu, menu.FindItemByPosition(0)->GetSubMenu(), marker}) {
    for (std::size_t i = 0; i < m->GetMenuItemCount(); ++i) {
      if (!m->FindItemByPosition(i)->IsSeparator()) {
        EXPECT_TRUE(ids.insert(m->FindItemByPosition(i)->GetId()).second);
      }
    }
  }
  EXPECT_EQ(ids.size(), 2u + 5u + 7u);
}

struct NoKeys : KeyState {
  bool IsShiftDown() const override { return false; }
  bool IsCtrlDown() const override { return false; }
};

// The frame is the status sink before the command line's file is opened, and the window
// shows only afterwards.
TEST_F(MainFrameUi, CommandLineOpenReachesTheStatusBarBeforeTheWindowShows) {
  qorm::platform::MemoryProfile profile;
  qorm::platform::SetApplicationProfile(&profile);
  ViewerLifecycleHooks hooks;
  hooks.createFrame = [&] {
    frame_ = new CMainFrame({}, L"", 0);
    SetStatusSink(frame_);
    return true;
  };
  std::wstring shown_text;
  bool shown_then = true;
  hooks.openFile = [&](const std::filesystem::path&) {
    CStatusBarMessage reading(L"読み込み中...");
    shown_text = frame_->GetStatusBar()->GetStatusText(0).ToStdWstring();
    shown_then = frame_->IsShown();
    return false;
  };
  hooks.showFrame = [&] { frame_->Show(); };
  ASSERT_TRUE(RunViewerStartup(hooks, NoKeys{}, {"Lumivane", "/data/cell.kqz"}));
  SetStatusSink(nullptr);
  qorm::platform::SetApplicationProfile(nullptr);
  EXPECT_EQ(shown_text, L"読み込み中...");
  EXPECT_FALSE(shown_then);
  EXPECT_TRUE(frame_->IsShown());
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), L"");  // popped again
}

// The save question may keep the window open; a forced close does not ask.
TEST_F(MainFrameUi, CloseAsksAndMayBeRefused) {
  CMainFrame& frame = Make(1);
  int asked = 0;
  frame.canClose = [&] {
    ++asked;
    return false;
  };
  EXPECT_FALSE(frame.Close());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(frame.IsShown());
  frame.Close(true);
  frame_ = nullptr;
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace lumivane
