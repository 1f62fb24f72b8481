// Answering the modal dialogs and message boxes of the editor's UI tests.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

#include "tests/qorm_mfc/ui_test_support.h"

namespace robot_editor::test {

// Every text of the labels in `window` and below, joined.
inline std::wstring AllTexts(wxWindow* window) {
  std::wstring texts;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) texts += label->GetLabelText().ToStdWstring();
    texts += AllTexts(child);
  }
  return texts;
}

// Answers the next message box with `button` and keeps its texts in `texts`.
inline void Answer(std::wstring& texts, int button) {
  qorm::test::WhenModalShown([&texts, button](wxDialog* dialog) {
    texts = AllTexts(dialog);
    auto* control = dynamic_cast<wxButton*>(dialog->FindWindow(button));
    ASSERT_NE(control, nullptr);
    qorm::test::SendCommand(control, wxEVT_BUTTON);
  });
}

// Runs `act` on the next modal dialog other than `ending` (one that is closing now; a dialog
// made afterwards may reuse its address, so it is tracked until it is gone). Polls with a
// timer: events queued again and again would keep the closing dialog's loop from ending.
// Deletes itself once it acted, or after 300 ticks without a new dialog (ticks, not a time: a
// loaded machine slows the program and its dialogs, and the timer with them).
class NextModal : public wxTimer {
 public:
  NextModal(std::function<void(wxDialog*)> act, wxDialog* ending) : act_(std::move(act)), ending_(ending) {
    ++Live();
    Start(10);
  }
  ~NextModal() override { --Live(); }
  // How many of these are still alive.
  static int& Live() {
    static int live = 0;
    return live;
  }
  void Notify() override {
    wxDialog* dialog = qorm::test::ShownModalDialog();
    if ((dialog == nullptr || dialog == ending_.get()) && --tries_ > 0) return;
    Stop();
    wxTheApp->CallAfter([this] { delete this; });
    if (dialog == nullptr || dialog == ending_.get()) {
      ADD_FAILURE() << "no new modal dialog";
      return;
    }
    act_(dialog);
  }

 private:
  std::function<void(wxDialog*)> act_;
  wxWeakRef<wxDialog> ending_;
  int tries_ = 300;
};

inline void WhenNextModal(std::function<void(wxDialog*)> act, wxDialog* ending) {
  new NextModal(std::move(act), ending);
}

// Shows `dialog` modally, saves its picture as `name` in the screenshot folder, then closes it.
inline void Shoot(wxDialog* dialog, const char* name) {
  bool saved = false;
  const auto file = qorm::test::ShotDir() / name;
  wxTheApp->CallAfter([&] {
    qorm::test::PumpUntilShown(dialog);
    saved = qorm::test::SaveScreenshot(dialog, file);
    dialog->EndModal(wxID_CANCEL);
  });
  dialog->ShowModal();
  EXPECT_TRUE(saved) << file;
}

inline void Click(wxDialog* dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
  ASSERT_NE(button, nullptr) << id;
  qorm::test::SendCommand(button, wxEVT_BUTTON);
}

}  // namespace robot_editor::test
