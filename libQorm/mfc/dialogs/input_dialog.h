// The input box: asks the user for one line of text in a small modal window.
#pragma once

#include <optional>
#include <string>

class wxWindow;

namespace qorm::mfc {

// A prompt, a field, OK and Cancel (optionally an icon) on a white band above a grey button
// band. A box opens centred where the previous box was (the position is kept for the
// process), or on its owner the first time or when `always_center_on_owner` is on.
//
// Keys: Enter (or OK) takes the field's text, Escape (or Cancel, or the close box) cancels
// and leaves `value` as it was, Tab cycles field, OK, Cancel.
class CxInputDialog {
 public:
  // The owner is `owner`, else the application's top window, else none. Without `caption`
  // the title is the application's name ("入力してください" / "Input" without application).
  CxInputDialog(wxWindow* owner, const std::optional<std::wstring>& caption,
                const std::wstring& prompt);
  virtual ~CxInputDialog() = default;
  CxInputDialog(const CxInputDialog&) = delete;
  CxInputDialog& operator=(const CxInputDialog&) = delete;

  // Shows the question icon left of the prompt.
  void LoadBoxIcon() { show_icon_ = true; }

  // Shows the box and waits until it closes. Returns 1 when the user confirmed (value holds
  // the text), 2 when cancelled or when the window cannot be created.
  int DoModal();

  bool always_center_on_owner = false;
  // When off, Enter in an empty field beeps and keeps the box open.
  bool allow_empty_input = true;
  // Only an OK button, in Cancel's place, and no window menu.
  bool ok_only = false;
  bool topmost = false;
  // The field shows dots for a password; its text never appears on the screen.
  bool masked = false;
  std::wstring value;
  std::wstring caption;
  std::wstring prompt;

 private:
  wxWindow* owner_ = nullptr;
  bool show_icon_ = false;
};

}  // namespace qorm::mfc
