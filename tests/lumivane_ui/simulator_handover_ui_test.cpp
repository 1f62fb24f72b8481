// The sync-done dialog, and tools taken from the tool library into the pane and the view, on
// a virtual display.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Corvelle/library/browser_window.h"
#include "Corvelle/library/corvelle_dialog.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/ui/dialogs/message_sync_done_dialog.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/object_view.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/sqlite.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/lumivane_ui/gl_read_back.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using qorm::test::SendCommand;

// The tests write the stored flag through profile_ and read it back through Data, so nothing here
// keeps state of its own.
class SyncDoneUi : public qorm::test::ProfileUiTest {};

TEST_F(SyncDoneUi, OpensOnTheRememberedCloseAndTakesBothBoxes) {
  struct Round {
    int theme;
    const char* shot;
  };
  // Both rounds build a fresh dialog under another theme; the checks are the same, so the colours
  // asserted below must hold in either one.
  for (const Round& r :
       {Round{2, "lumivane_sync_done.png"}, Round{3, "lumivane_sync_done_dark.png"}}) {
    qorm::mfc::SetColorTheme(r.theme);
    // Written before the dialog is constructed, because closeApp already has to be 1 right after
    // construction. Each round writes it again: the OK of the first round leaves "0" behind.
    profile_.WriteString(qorm::mfc::kDialogDataSection, L"Dialog:381:CloseApp", L"1");
    CMessageSyncDoneDialog dialog(nullptr);
    EXPECT_EQ(dialog.closeApp, 1);
    dialog.doNotShowAgain = 0;
    // Both captures start at the opposite of what is expected, so the checks after DoModal fail if
    // the callback never reaches the boxes.
    bool closeShown = false;
    bool doNotShowShown = true;
    // Registered before DoModal, which does not return until the dialog ends; the callback does
    // its work while that call is still running.
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      auto* close =
          dynamic_cast<wxCheckBox*>(shown->FindWindow(CMessageSyncDoneDialog::kCloseAppId));
      auto* hide =
          dynamic_cast<wxCheckBox*>(shown->FindWindow(CMessageSyncDoneDialog::kDoNotShowAgainId));
      ASSERT_NE(close, nullptr);
      ASSERT_NE(hide, nullptr);
      EXPECT_EQ(close->GetLabel(), L"このアプリケーションを終了する");
      EXPECT_EQ(hide->GetLabel(), L"次回から表示しない");
      // The options icon beside the boxes shows a picture.
      wxStaticBitmap* options = nullptr;
      // The picture is found by class among the siblings of the close box; with several static
      // bitmaps the last one would be taken.
      for (wxWindow* child : close->GetParent()->GetChildren()) {
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) options = picture;
      }
      ASSERT_NE(options, nullptr);
      EXPECT_TRUE(qorm::test::ShowsSomething(options->GetBitmap()));
      closeShown = close->GetValue();
      doNotShowShown = hide->GetValue();
      // Both boxes are flipped from their opening state, so the values after OK can be told from
      // the ones the dialog started with.
      close->SetValue(false);
      hide->SetValue(true);
      qorm::test::PumpUntilShown(shown);
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / r.shot);
      SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_TRUE(closeShown);
    EXPECT_FALSE(doNotShowShown);
    EXPECT_EQ(dialog.GetTitle(), L"VELMORA for Visual Components");
    qorm::mfc::CxStatic* header = dialog.HeaderText();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetId(), CMessageSyncDoneDialog::kHeaderTextId);
    EXPECT_EQ(header->GetLabel(), L"VELMORA for Visual Componentsへの同期が完了しました");
    EXPECT_TRUE(header->GetLook().transparent);
    EXPECT_EQ(header->GetLook().text, qorm::mfc::Rgb(228, 228, 228));
    // The clicks travel back into the members: closeApp goes from 1 to 0 and doNotShowAgain from 0
    // to 1. The close flag is also written to the profile for the next opening.
    EXPECT_EQ(dialog.closeApp, 0);
    EXPECT_EQ(dialog.doNotShowAgain, 1);
    EXPECT_EQ(Data(L"Dialog:381:CloseApp"), L"0");
  }
  // Not shown: no window, the remembered flag as it is.
  profile_.WriteString(qorm::mfc::kDialogDataSection, L"Dialog:381:CloseApp", L"1");
  CViewerUiSink sink(nullptr);
  // No callback waits here, so a dialog that opened would have nobody to close it. closeApp comes
  // from the profile and doNotShowAgain is the passed 1 handed back.
  const SyncDoneFlags flags = sink.RunSyncDoneDialog(false, 1);
  EXPECT_EQ(flags.closeApp, 1);
  EXPECT_EQ(flags.doNotShowAgain, 1);
}

class SyncCommandUi : public test::ViewFrameTest {};

TEST_F(SyncCommandUi, ShapesAloneLeaveItDisabledAToolEnablesIt) {
  // The document is not empty, so the disabled state asserted next is due to the lack of a tool
  // and not to a lack of content.
  doc_.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {10, 0, 0})}));
  CLumivaneVw& view = Make();
  int runs = 0;
  view.sendToSimulator = [&runs] { ++runs; };
  EXPECT_EQ(view.IsViewCommandEnabled(33013), false);
  // A disabled command still counts as handled: the call returns true, but the hook does not run
  // and the counter stays at 0.
  EXPECT_TRUE(view.OnViewCommand(33013));
  EXPECT_EQ(runs, 0);
  ToolObject tool;
  tool.uuID = L"T1";
  doc_.AppendTool(std::move(tool));
  // The same view is asked again with no update call in between, so the state has to follow the
  // document's tools.
  EXPECT_EQ(view.IsViewCommandEnabled(33013), true);
  EXPECT_TRUE(view.OnViewCommand(33013));
  EXPECT_EQ(runs, 1);
}

// Runs each step on the next modal dialog it accepts, in order, from a timer.
class ModalScript : public wxTimer {
 public:
  struct Step {
    // Tells whether the dialog now on display is the one this step is meant for; on false the step
    // waits for the next tick.
    std::function<bool(wxDialog*)> accepts;
    std::function<void(wxDialog*)> act;
  };
  // The timer repeats every 20 ms from construction on, so the script has to exist before the call
  // that opens the first dialog.
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) { Start(20); }
  void Notify() override {
    // An action may run the event loop itself, and ticks arriving meanwhile must not start the
    // next step; busy_ turns them away.
    if (busy_ || next_ >= steps_.size()) return;
    wxDialog* dialog = qorm::test::ShownModalDialog();
    if (dialog == nullptr || !steps_[next_].accepts(dialog)) return;
    busy_ = true;
    // next_ moves on before the action runs, so a step is not repeated.
    steps_[next_++].act(dialog);
    busy_ = false;
  }
  // True as soon as the last step has been started, so it is asked after the dialogs have
  // returned.
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool busy_ = false;
};

// The library dialog once its library is open and listed.
bool LibraryReady(wxDialog* dialog) {
  // The title gains a run of three spaces when the library is listed; until then the step is put
  // off to a later tick.
  return dynamic_cast<Corvelle::CCorvelleDialog*>(dialog) != nullptr &&
         dialog->GetTitle().Find("   ") != wxNOT_FOUND;
}

// Takes every dialog that is not the library for the number box, which holds because the script
// meets no others. The caller has already ruled out a null dialog.
bool NumberBox(wxDialog* dialog) {
  return dynamic_cast<Corvelle::CCorvelleDialog*>(dialog) == nullptr;
}

// Picks the row named `name` in the mode of button `mode`, then OK.
std::function<void(wxDialog*)> Pick(int mode, std::wstring name) {
  // Captured by value, since the returned function runs long after Pick has returned.
  return [mode, name](wxDialog* dialog) {
    // The mode is switched before the list is searched, so that the rows compared belong to it.
    SendCommand(dialog->FindWindow(mode), wxEVT_BUTTON);
    auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(dialog->FindWindow(Corvelle::kListId));
    ASSERT_NE(list, nullptr);
    // Names are compared in column 1 over the whole list, without stopping at the first match.
    for (int row = 0; row < list->GetItemCount(); ++row) {
      if (list->GetItemText(row, 1) == name) list->SelectItem(row);
    }
    ASSERT_EQ(list->GetSelectedItemCount(), 1) << name;
    SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  };
}

// Searches depth first in child order and returns the first text control, or null when there is
// none below `window`.
wxTextCtrl* FindText(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return text;
    if (wxTextCtrl* inner = FindText(child)) return inner;
  }
  return nullptr;
}

// Types `number` into the number box, which must offer "10", then OK.
std::function<void(wxDialog*)> Number(std::wstring number) {
  return [number](wxDialog* box) {
    wxTextCtrl* field = FindText(box);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), L"10");
    // ChangeValue sets the text without sending a text event, unlike typing.
    field->ChangeValue(number);
    qorm::test::SendKey(box, WXK_RETURN);
  };
}

class ToolLibraryHandoffUi : public qorm::test::ProfileUiTest {
 protected:
  // The variable redirects the common documents folder into the temporary directory, so the
  // library opened by the command is the one SetUp builds there.
  ToolLibraryHandoffUi()
      : shared_("QORM_FOLDER_COMMON_DOCUMENTS", (dir_.path() / "shared").c_str()) {}

  void SetUp() override {
    ProfileUiTest::SetUp();
    // The viewer profile is global; it is put back to defaults here and in TearDown so that tests
    // do not see each other's settings.
    GetViewerProfile() = ViewerProfile{};
    RegisterViewerStrings();
    // The tool store's fixture as the viewer's library.
    const fs::path library = dir_ / "shared" / "shared Torvek" / "Corvelle" / "Default.tdb";
    // SQLite creates a missing database file but not its folders, so these come first.
    fs::create_directories(library.parent_path());
    const std::string sql = qorm::test::ReadBytes(qorm::test::DataFile("tdb/user_library.sql"));
    qorm::util::SQLite db;
    ASSERT_EQ(db.Open(library.wstring()), 0);
    // The script is read as raw UTF-8 bytes and widened, because Execute is given wide text.
    ASSERT_EQ(db.Execute(qorm::string::Utf8ToWide(sql)), 0);
    // A path whose tool the simulation shows: number 8, from the origin upwards.
    PathObject path;
    path.uuID = L"P1";
    // Matches the number typed for the assembly in the test; the tool numbered 7 does not belong
    // to this path.
    path.ToolNumber = 8;
    // The points lie in the plane y = 0 and span x from -150 to 150 and z from 0 to 200, starting
    // at the origin.
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {150.0, 200.0}, {-150.0, 200.0}}) {
      PathPoint point;
      point.type = 1;
      point.position = qorm::math::Point3(x, 0.0, z);
      path.points.push_back(point);
    }
    path.CalcBoundsBox();
    doc_.AppendPath(std::move(path));
    // Done after the path is appended, so the document's bounds include it.
    doc_.CalcBoundsBox();
  }
  void TearDown() override {
    // Destroy only schedules the deletion of a top-level window. The loop below waits until it has
    // happened, while doc_, which the view and the pane were given, still exists.
    if (frame_) frame_->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    GetViewerProfile() = ViewerProfile{};
    ProfileUiTest::TearDown();
  }

  void Make() {
    frame_ = new CMainFrame({}, L"Version 1.00 (Build:0)", 0);
    view_ = CLumivaneVw::Create(frame_->viewArea(), &doc_);
    ASSERT_NE(view_, nullptr);
    frame_->viewArea()->GetSizer()->Add(view_, 1, wxEXPAND);
    frame_->viewArea()->Layout();
    pane_ = new CObjectView(frame_->objectPane(), doc_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane_, 1, wxEXPAND);
    frame_->objectPane()->SetSizer(sizer);
    frame_->objectPane()->Layout();
    // A GL canvas can be made current only once its window is on screen, so showing and waiting
    // come before the first update and EnsureCurrent.
    frame_->Show();
    qorm::test::PumpUntil([&] { return view_->IsShownOnScreen(); });
    view_->OnInitialUpdate();
    view_->ShowStandardView(StandardView::kFront);
    ASSERT_TRUE(view_->EnsureCurrent());
  }

  // Draws a frame with whatever context is current and reads it back.
  std::vector<unsigned char> Frame(const char* shot = nullptr) {
    const wxSize size = view_->GetClientSize();
    view_->DrawFrame();
    std::vector<unsigned char> pixels = test::ReadPixels(size.x, size.y);
    if (shot != nullptr) {
      const fs::path dir = qorm::test::ShotDir();
      fs::create_directories(dir);
      // Three bytes a pixel, with rows following each other without padding: the stride is size.x
      // * 3.
      stbi_write_png((dir / shot).c_str(), size.x, size.y, 3, pixels.data(), size.x * 3);
    }
    return pixels;
  }

  // Declared before shared_, whose initialiser uses its path; members are built in declaration
  // order, whatever the initialiser list says.
  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv shared_;
  CLumivaneDoc doc_;
  // Owned by wxWidgets: destroying the frame also deletes the view and the pane inside it.
  CMainFrame* frame_ = nullptr;
  CLumivaneVw* view_ = nullptr;
  CObjectView* pane_ = nullptr;
};

TEST_F(ToolLibraryHandoffUi, ToolAndAssemblyReachThePaneAndTheView) {
  Make();
  const std::vector<unsigned char> before = Frame();
  // Set up before the commands, since each Execute blocks in its dialogs. One command uses two
  // steps, the library and then the number box.
  ModalScript script({{LibraryReady, Pick(Corvelle::kToolModeId, L"ボールエンドミル R5")},
                      {NumberBox, Number(L"7")},
                      {LibraryReady, Pick(Corvelle::kAssemblyModeId, L"BT40 ボール R5")},
                      {NumberBox, Number(L"8")}});
  ASSERT_TRUE(pane_->pane().IsEnabled(pane_cmd::kToolLibrary));
  ASSERT_TRUE(pane_->pane().Execute(pane_cmd::kToolLibrary));
  ASSERT_TRUE(pane_->pane().Execute(pane_cmd::kToolLibrary));
  EXPECT_TRUE(script.Done());

  // The first command adds one tool; the second adds two, the assembly's tool and its holder, both
  // under number 8.
  ASSERT_EQ(doc_.GetTools().size(), 3u);
  const ToolObject& tool = *doc_.GetTools()[0].object;
  const ToolObject& assemblyTool = *doc_.GetTools()[1].object;
  const ToolObject& holder = *doc_.GetTools()[2].object;
  EXPECT_EQ(tool.toolNumber, 7);
  EXPECT_EQ(tool.assembly.tool.NAME, L"ボールエンドミル R5");
  EXPECT_EQ(assemblyTool.toolNumber, 8);
  EXPECT_EQ(holder.toolNumber, 8);
  EXPECT_EQ(holder.partFlag, 0);
  EXPECT_EQ(holder.assembly.holders.size(), 2u);
  EXPECT_NEAR(holder.bounds.min.z(), 42.5, 1e-3);  // the assembly's projection
  // Items are looked up by uuID, so this shows that the pane's tree took in each new object.
  for (const auto& held : doc_.GetTools())
    EXPECT_NE(pane_->model().FindItem(held.object->uuID), ObjectTreeModel::kNoItem);
  EXPECT_TRUE(doc_.IsModified());

  // The view's own context is current again: the next frame draws the tool and its holder
  // at the simulation's first point.
  const std::vector<unsigned char> after = Frame("lumivane_tool_assembly_front.png");
  // The loop below indexes both frames with one counter, so their sizes must agree first.
  ASSERT_EQ(after.size(), before.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  // More than one byte in a hundred has to differ: for a 300 x 200 view, 180000 bytes, that is
  // over 1800.
  EXPECT_GT(changed, after.size() / 100);
}

}  // namespace
}  // namespace lumivane
