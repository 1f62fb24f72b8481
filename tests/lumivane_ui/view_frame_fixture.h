// A 3D view in the viewer's main frame on the virtual display (GLX on Mesa llvmpipe), over a
// document of the test's own, with the view's accelerators on the frame.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <wx/sizer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/lumivane_ui/gl_read_back.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane::test {

class ViewFrameTest : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GetViewerProfile() = ViewerProfile{};
    // The prompts and questions, as the program registers them at start.
    RegisterViewerStrings();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    GetViewerProfile() = ViewerProfile{};
    qorm::mfc::SetColorTheme(0);
  }

  // The frame with the view, shown, after the view's initial update, its context current.
  CLumivaneVw& Make(int theme = 0) {
    qorm::mfc::SetColorTheme(theme);
    frame_ = new CMainFrame({}, L"Version 1.00 (Build:0)", 0);
    view_ = CLumivaneVw::Create(frame_->viewArea(), &doc_);
    EXPECT_NE(view_, nullptr);
    frame_->viewArea()->GetSizer()->Add(view_, 1, wxEXPAND);
    frame_->viewArea()->Layout();
    frame_->Show();
    qorm::test::PumpUntil([this] { return view_->IsShownOnScreen(); });
    view_->InstallAccelerators(*frame_);
    view_->OnInitialUpdate();
    EXPECT_TRUE(view_->EnsureCurrent());
    return *view_;
  }

  // A mouse event of `type` at client position `at`, straight to the view's handlers.
  void Mouse(wxEventType type, wxPoint at, bool ctrl = false) {
    wxMouseEvent e(type);
    e.SetPosition(at);
    e.SetControlDown(ctrl);
    e.SetEventObject(view_);
    view_->GetEventHandler()->ProcessEvent(e);
  }

  // Draws a frame (no swap), saves it as `name` in the screenshot folder and returns its
  // pixels, rows from the top.
  std::vector<unsigned char> Shot(const std::string& name) {
    const wxSize size = view_->GetClientSize();
    view_->DrawFrame();
    std::vector<unsigned char> pixels = ReadPixels(size.x, size.y);
    const std::filesystem::path dir = qorm::test::ShotDir();
    std::filesystem::create_directories(dir);
    EXPECT_NE(stbi_write_png((dir / name).c_str(), size.x, size.y, 3, pixels.data(), size.x * 3),
              0);
    return pixels;
  }

  wxPoint Middle() const {
    const wxSize size = view_->GetClientSize();
    return {size.x / 2, size.y / 2};
  }

  // A pick of shape entity `index` (pick numbers from the first), as a click in shape pick
  // mode hands it to the active command.
  void PickEntity(CLumivaneVw& view, std::size_t index) {
    PickState& state = view.Selection().GetPickState();
    state.pickedEntities = {CLumivaneDoc::kFirstPickId + static_cast<int>(index)};
    ASSERT_NE(view.Selection().ActiveCommand(), nullptr);
    view.Selection().ActiveCommand()->OnPick(state);
  }
  // The first page of the view's command sheet; null without a sheet.
  wxWindow* Page(CLumivaneVw& view) {
    CCommandSheet* sheet = view.CommandSheet();
    return sheet != nullptr && sheet->GetPageCount() > 0 ? sheet->GetPage(0) : nullptr;
  }

  // The frame asks the view for its commands' states and hands the commands to it, as the
  // program wires them, so that the ribbon's buttons reach the view.
  void RouteFrameToView() {
    frame_->viewCommandState = [this](int id) { return view_->IsViewCommandEnabled(id); };
    frame_->viewCommandChecked = [this](int id) { return view_->IsViewCommandChecked(id); };
    frame_->onCommand = [this](int id) { view_->OnViewCommand(id); };
    frame_->UpdateViewButtons();
  }

  CLumivaneDoc doc_;
  CMainFrame* frame_ = nullptr;
  CLumivaneVw* view_ = nullptr;
};

}  // namespace lumivane::test
