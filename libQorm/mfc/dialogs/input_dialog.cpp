/*
 * Builds a one-line text prompt as a wxDialog on the stack, runs it modally and copies the field
 * into `value` when the user confirms. The constructor settles owner and caption; DoModal reads
 * the public options once while building the controls, so they must be set before it is called.
 * Every way of closing runs through the local `finish`, which records the rectangle in g_last_box
 * before ending the modal loop. That process-wide rectangle is what the next box is centred on.
 */
#include "libQorm/mfc/dialogs/input_dialog.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "libQorm/mfc/dialogs/input_box_rules.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/mfc/window/window_rect.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {
namespace {

// The window rectangle of the last input box of the process; empty before the first closes.
WindowRect g_last_box;

}  // namespace

CxInputDialog::CxInputDialog(wxWindow* owner, const std::optional<std::wstring>& title,
                             const std::wstring& prompt_text)
    : prompt(prompt_text) {
  owner_ = owner;
  if (owner_ == nullptr && wxTheApp != nullptr) owner_ = wxTheApp->GetTopWindow();
  // Stays empty when there is no application, which is what sends InputBoxCaption on to its
  // language-dependent text.
  std::optional<std::wstring> app_name;
  if (wxTheApp != nullptr) app_name = wxTheApp->GetAppDisplayName().ToStdWstring();
  caption = InputBoxCaption(title, app_name, os::IsJapanese());
}

int CxInputDialog::DoModal() {
  // Without an application there is no event loop to run a modal window, so the caller gets the
  // same result as for a cancel.
  if (wxTheApp == nullptr) return 2;
  long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU;
  if (ok_only) style = wxCAPTION;
  // Created in two steps so that a failed Create can be reported as 2. The child windows belong to
  // the dialog and go with it at the end of this function; the handlers below may capture locals
  // by reference because ShowModal returns before those locals end.
  wxDialog box;
  if (!box.Create(owner_, wxID_ANY, wxString(caption), wxDefaultPosition, wxDefaultSize, style)) {
    return 2;
  }
  const int mx = ScaleX(14);
  const int my = ScaleY(14);

  // White band: icon, prompt (room for three lines) and the field.
  auto* band = new wxPanel(&box);
  band->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
  auto* band_row = new wxBoxSizer(wxHORIZONTAL);
  if (show_icon_) {
    const wxBitmap icon =
        wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX, wxSize(ScaleX(32), ScaleY(32)));
    band_row->Add(new wxStaticBitmap(band, wxID_ANY, icon), 0, wxRIGHT, ScaleX(32) / 2);
  }
  auto* fields = new wxBoxSizer(wxVERTICAL);
  // The text is set through SetLabelText, not the constructor, so that an ampersand in the prompt
  // is shown as it is instead of marking a shortcut letter.
  auto* prompt_label = new wxStaticText(band, wxID_ANY, wxString());
  prompt_label->SetLabelText(prompt);
  prompt_label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  prompt_label->SetMinSize(wxSize(-1, prompt_label->GetCharHeight() * 3));
  auto* field = new wxTextCtrl(band, wxID_ANY, wxString(value), wxDefaultPosition,
                               wxDefaultSize, masked ? wxTE_PASSWORD : 0);
  fields->Add(prompt_label, 0, wxEXPAND);
  fields->Add(field, 0, wxEXPAND | wxTOP, ScaleY(8));
  band_row->Add(fields, 1, wxEXPAND);
  auto* band_sizer = new wxBoxSizer(wxVERTICAL);
  band_sizer->Add(band_row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, mx);
  band_sizer->AddSpacer(my);
  band->SetSizer(band_sizer);

  // Grey band: OK and Cancel at the right; with OK only, OK stands where Cancel would.
  auto* ok = new wxButton(&box, wxID_ANY, "OK");
  auto* cancel = new wxButton(&box, wxID_ANY, os::IsJapanese() ? L"キャンセル" : L"Cancel");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, ScaleX(4));
  buttons->Add(cancel, 0);
  // A sizer gives no room to a hidden window, so this alone moves OK to the right edge.
  if (ok_only) cancel->Hide();
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(band, 1, wxEXPAND);
  column->Add(buttons, 0, wxEXPAND | wxALL, my);
  box.SetSizer(column);
  // The size has to be final before the placement below, which reads it back through GetSize.
  box.SetSize(ScaleX(430), ScaleY(200));
  ok->SetDefault();

  wxRect owner_rect;
  if (owner_ != nullptr) {
    owner_rect = owner_->GetScreenRect();
  } else {
    // With no owner the box is centred on the display under the mouse pointer, or on display 0
    // when the pointer is on none.
    const int display = wxDisplay::GetFromPoint(wxGetMousePosition());
    owner_rect = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry();
  }
  const WindowRect at = InputBoxRect(g_last_box, ToWindowRect(owner_rect), box.GetSize().x,
                                     box.GetSize().y, always_center_on_owner);
  box.Move(at.left, at.top);

  // The rectangle is read before EndModal, while the box still stands where the user left it, so a
  // box that was dragged opens the next one at its new place.
  const auto finish = [&](int result) {
    g_last_box = ToWindowRect(box.GetScreenRect());
    box.EndModal(result);
  };
  // The one place that writes `value`; a refused empty field returns before both the write and
  // `finish`, so the modal loop goes on.
  const auto confirm = [&] {
    if (field->IsEmpty() && !allow_empty_input) {
      wxBell();
      field->SetFocus();
      return;
    }
    value = field->GetValue().ToStdWstring();
    finish(1);
  };
  // Turns off wxDialog's built-in Escape handling, leaving the key to the hook below.
  box.SetEscapeId(wxID_NONE);
  // The hook sees keys before the focused control does, so Enter confirms even while Cancel has
  // the focus. Keys that are handled return without Skip and go no further; the rest must be
  // skipped or typing would not reach the field.
  box.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    wxWindow* focus = wxWindow::FindFocus();
    switch (event.GetKeyCode()) {
      case WXK_ESCAPE:
        finish(2);
        return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        confirm();
        return;
      case WXK_TAB:
        if (focus == field) {
          ok->SetFocus();
        } else if (focus == ok && cancel->IsShown()) {
          cancel->SetFocus();
        } else {
          field->SetFocus();
        }
        return;
      default:
        event.Skip();
    }
  });
  ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { confirm(); });
  cancel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { finish(2); });
  box.Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) { finish(2); });
  box.Bind(wxEVT_INIT_DIALOG, [&](wxInitDialogEvent&) {
    if (topmost) BringToTopMost(&box);
    field->SetFocus();
    // Caret at the end so the end of a long value is in view, then all of it selected.
    field->SetInsertionPointEnd();
    field->SelectAll();
  });
  const int result = box.ShowModal();
  return result == 1 ? 1 : 2;
}

}  // namespace qorm::mfc
