// Driving the tool library's nested modal dialogs (editors, pickers, questions) on a virtual
// display: the innermost modal dialog, acting on the next one that opens, pressing buttons and
// typing into property grid rows.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

#include "libQorm/mfc/controls/property_grid.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace Corvelle::test {

// The modal dialog opened last (the innermost of nested runs), or null.
inline wxDialog* InnermostModal() {
  wxDialog* found = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) found = dialog;
  }
  return found;
}

// Runs `act` on the next modal dialog opened inside `outer`'s run, polling with a timer (a
// nested run starts only after the command that opens it was sent). Deletes itself.
// With a `title`, only a dialog of that title is taken (a message box opening after a nested
// run that is still showing).
class WhenNestedShown : public wxTimer {
 public:
  WhenNestedShown(wxDialog* outer, std::function<void(wxDialog*)> act, wxString title = {})
      : outer_(outer), act_(std::move(act)), title_(std::move(title)) {
    ++Live();
    Start(10);
  }
  ~WhenNestedShown() override { --Live(); }
  // How many of these are still alive.
  static int& Live() {
    static int live = 0;
    return live;
  }
  void Notify() override {
    wxDialog* dialog = InnermostModal();
    const bool found = dialog != nullptr && dialog != outer_.get() &&
                       (title_.empty() || dialog->GetTitle() == title_);
    if (!found && --tries_ > 0) return;
    Stop();
    // The action may pump events, which deletes this object: it runs from a local copy.
    const std::function<void(wxDialog*)> act = std::move(act_);
    wxTheApp->CallAfter([this] { delete this; });
    if (!found) {
      ADD_FAILURE() << "no nested modal dialog";
      return;
    }
    act(dialog);
  }

 private:
  wxWeakRef<wxDialog> outer_;
  std::function<void(wxDialog*)> act_;
  wxString title_;
  int tries_ = 500;
};

// Presses button `id` of `dialog` as a click does.
inline void Press(wxWindow* dialog, int id) {
  wxWindow* control = dialog->FindWindow(id);
  ASSERT_NE(control, nullptr) << id;
  qorm::test::SendCommand(control, wxEVT_BUTTON);
}

// Sends menu command `id` to `window` as a popup or menu does.
inline void Command(wxWindow* window, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  window->GetEventHandler()->ProcessEvent(event);
}

// Types `text` into the row of `field` of the grid with id `grid_id`, as the user would (the
// change is notified).
inline void Type(wxWindow* dialog, int grid_id, const wchar_t* field, const wchar_t* text) {
  auto* grid = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(dialog->FindWindow(grid_id));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetPropertyByName(field), nullptr) << field;
  ASSERT_TRUE(grid->ChangePropertyValue(field, wxString(text)));
}

// Waits until the library browser `browser` has opened its library and filled its list.
inline void WaitForBrowserFill(wxDialog* browser) {
  qorm::test::PumpUntil([browser] { return browser->GetTitle().Find("   ") != wxNOT_FOUND; });
}

}  // namespace Corvelle::test
