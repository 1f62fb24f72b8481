// A frame holding the editor's text control, for the tests of what runs over it.
#pragma once

#include <wx/frame.h>

#include <string>

#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace robot_editor {

class ControlUiTest : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Editor");
    ctrl_ = new qorm::mfc::CxRichEditCtrl(frame_, 1001);
  }
  void TearDown() override {
    frame_->Destroy();
    qorm::test::PumpUntil([gone = frame_] { return qorm::test::Deleted(gone); });
    qorm::test::ClearPrimarySelection();
  }
  void SetText(const std::wstring& text) { ctrl_->SetTextUtf8(wxString(text).utf8_string()); }
  std::wstring Text() const { return ctrl_->GetText().ToStdWstring(); }

  wxFrame* frame_ = nullptr;
  qorm::mfc::CxRichEditCtrl* ctrl_ = nullptr;
};

}  // namespace robot_editor
