// The plug-in commands in the main window on a virtual display: the "プラグイン" menu of the
// loaded plug-ins, a run from it, and the boxes a plug-in and the host show; screenshots of
// the menu and of each box.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/viewer_plugins.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;

class PluginsUi : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    qorm::mfc::SetColorTheme(2);
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    qorm::test::PumpUntil([gone = frame_] { return qorm::test::Deleted(gone); });
    GetViewerProfile() = ViewerProfile{};
    qorm::mfc::SetColorTheme(0);
  }

  // A plug-in named `name` whose Run logs its name, then holds `body`.
  void WritePlugin(const std::string& file, const std::string& name,
                   const std::string& body = "    pass\n") {
    std::ofstream(dir_ / "Plugins" / file)
        << "def Init():\n    pass\ndef Exit():\n    pass\n"
        << "def GetPluginName():\n    return '" << name << "'\n"
        << "def GetPluginAuthor():\n    return 'cell team'\n"
        << "def Run():\n    open(r'" << (dir_ / "log.txt").string() << "', 'a', encoding='utf-8').write('Run "
        << name << "\\n')\n"
        << body;
  }

  // Starts the plug-ins of the folder and shows the main window with their menu, its
  // commands wired to them as the program wires them.
  CMainFrame& Start() {
    plugins_.Start({dir_ / "Plugins"});
    frame_ = new CMainFrame(plugins_.MenuNames(), L"Version 1.00 (Build:0)", 0);
    frame_->viewCommandState = [this](int id) { return plugins_.CommandState(id); };
    frame_->onCommand = [this](int id) { plugins_.OnCommand(id); };
    plugins_.SetTarget(&doc_, nullptr);
    frame_->Show();
    qorm::test::PumpUntilShown(frame_);
    return *frame_;
  }

  // Shows the box that `act` opens, takes its title and its picture, and closes it.
  std::wstring ShootBox(const std::function<void()>& act, const char* shot) {
    std::wstring title;
    bool saved = false;
    qorm::test::WhenModalShown([&](wxDialog* dialog) {
      qorm::test::PumpUntilShown(dialog);
      title = dialog->GetTitle().ToStdWstring();
      saved = qorm::test::SaveScreenshot(dialog, qorm::test::ShotDir() / shot);
      dialog->EndModal(wxID_OK);
    });
    act();
    EXPECT_TRUE(saved) << shot;
    return title;
  }

  std::string Log() const { return qorm::test::ReadBytes(dir_ / "log.txt"); }

  qorm::test::TempDir dir_;
  CLumivaneDoc doc_;
  CMainFrame* frame_ = nullptr;
  CViewerUiSink sink_{[this] { return static_cast<wxWindow*>(frame_); }};
  CViewerPlugins plugins_{sink_};
};

TEST_F(PluginsUi, MenuListsLoadedPluginsAndRunsTheSecond) {
  fs::create_directories(dir_ / "Plugins");
  WritePlugin("a.py", "溶接パス");
  WritePlugin("b.py", "穴あけ");
  WritePlugin("c.py", "面取り");
  CMainFrame& frame = Start();
  const RibbonItem* button = frame.ribbonModel().Find(kRunPluginFileCommand);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label, L"プラグイン");
  ASSERT_EQ(button->subItems.size(), 3u);
  wxMenu menu;
  frame.AppendItems(menu, button->subItems);
  const wchar_t* labels[] = {L"溶接パス", L"穴あけ", L"面取り"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(button->subItems[i].id, 201 + static_cast<int>(i));
    wxMenuItem* item = menu.FindItemByPosition(i);
    EXPECT_EQ(item->GetItemLabelText().ToStdWstring(), labels[i]);
    EXPECT_TRUE(item->IsEnabled());
  }
  // The button and the items follow the Python started flag and the loaded plug-ins.
  EXPECT_EQ(plugins_.CommandState(kRunPluginFileCommand), true);
  EXPECT_EQ(plugins_.CommandState(204), false);

  // The menu open on the window, pictured; a click beside it closes it.
  bool saved = false;
  qorm::test::WhenMenuOpen shot(&frame, [&](bool open) {
    saved = open && qorm::test::SaveScreenRect(frame.GetScreenRect(),
                                               qorm::test::ShotDir() / "lumivane_plugin_menu.png");
    wxUIActionSimulator mouse;
    mouse.MouseMove(frame.ClientToScreen(wxPoint(frame.GetClientSize().x - 8, frame.GetClientSize().y - 40)));
    mouse.MouseClick();
  });
  // Below the "プラグイン" button at the right end of the home page.
  frame.PopupMenu(&menu, wxPoint(1018, 82));
  EXPECT_TRUE(saved);

  // Choosing the second item runs the second plug-in.
  wxCommandEvent choose(wxEVT_MENU, kMenuFirstId + 1);
  menu.ProcessEvent(choose);
  EXPECT_EQ(Log(), "Run 穴あけ\n");
}

// A plug-in's lvMessageBox shows "確認" over the window.
TEST_F(PluginsUi, PluginOpensAMessageBox) {
  fs::create_directories(dir_ / "Plugins");
  WritePlugin("a.py", "hello", "    lvMessageBox('プラグインからのメッセージです')\n");
  Start();
  EXPECT_EQ(ShootBox([&] { plugins_.OnCommand(201); }, "lumivane_plugin_message.png"), L"確認");
  EXPECT_EQ(Log(), "Run hello\n");
}

// Files that do not load give one warning; a Run that raises gives the caution.
TEST_F(PluginsUi, LoadAndRunErrorsShowTheirBoxes) {
  fs::create_directories(dir_ / "Plugins");
  WritePlugin("a.py", "fails", "    raise ValueError('the cell has no robot')\n");
  std::ofstream(dir_ / "Plugins" / "e.py") << "def Init():\n    pass\nx = = 1\n";
  std::ofstream(dir_ / "Plugins" / "f.py") << "raise ImportError('no module named cellkit')\n";
  Start();
  EXPECT_EQ(ShootBox([&] { plugins_.ReportLoadFailures(); }, "lumivane_plugin_load_error.png"),
            L"警告");
  EXPECT_EQ(ShootBox([&] { plugins_.OnCommand(201); }, "lumivane_plugin_run_error.png"), L"注意");
  EXPECT_EQ(Log(), "Run fails\n");
}

}  // namespace
}  // namespace lumivane
