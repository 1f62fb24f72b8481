// Task-dialog message boxes: a message under a caption by kind, with its icon and buttons.
#pragma once

#include <wx/icon.h>

#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/message_kind.h"

class wxDialog;
class wxWindow;

namespace qorm::mfc {

// A button of a task dialog: the id DoModal returns (or the radio button's id) and its text.
struct TaskDialogButton {
  int id = 0;
  std::wstring text;
};

// A task dialog: main instruction, content, optional radio buttons, verification check box
// and footer, and the common and custom buttons. Texts are shown as plain text: markup in
// them (e.g. an anchor in a file name) is never turned into a link. Derive and override the
// notification operations to react while the dialog is shown.
class CxTaskDialog {
 public:
  // The owner is `owner`, else the application's top window, else none. The window title is
  // the application's name.
  explicit CxTaskDialog(wxWindow* owner = nullptr);
  virtual ~CxTaskDialog() = default;
  CxTaskDialog(const CxTaskDialog&) = delete;
  CxTaskDialog& operator=(const CxTaskDialog&) = delete;

  // 0 information, 1 warning, 2 error, 3 shield, 4 the icon in `custom_icon` (cleared here
  // for the caller to set); other kinds change nothing.
  void SetMainIconKind(int kind);
  // SetMainIconKind, and for kind 4 the icon registered under `icon_id` (RegisterIcon); none
  // when the id is 0 or has no icon, so the dialog shows no main icon.
  void SetMainIcon(int kind, unsigned icon_id);
  TaskIcon GetMainIcon() const { return main_icon_; }

  // Shows the dialog modally; returns the id of the pressed button (IDCANCEL when closed
  // with Escape or the close box), 0 when the dialog cannot be shown. Fills
  // `verification_checked` and `chosen_radio_button`.
  int DoModal();

  std::wstring window_title;
  std::wstring content;
  std::wstring main_instruction;
  std::wstring footer;
  std::wstring verification_text;
  bool verification_checked = false;
  bool topmost = false;
  std::vector<TaskDialogButton> radio_buttons;
  int chosen_radio_button = 0;
  std::vector<TaskDialogButton> custom_buttons;
  int common_buttons = 0;  // TDCBF_* flags; none gives OK
  int default_button = 0;  // id of the default button; 0 the first
  int width = 0;           // content width in dialog units; 0 lets the dialog choose
  wxIcon custom_icon;

 protected:
  // Notifications, called while the dialog runs; all do nothing unless said otherwise.
  // The dialog exists; with `topmost` on it is made topmost.
  virtual void OnCreated(wxDialog* dialog);
  // The controls are laid out, just before the dialog shows.
  virtual void OnDialogConstructed(wxDialog* dialog);
  // The dialog is about to be destroyed.
  virtual void OnDestroyed();
  // A button was pressed; return true to keep the dialog open, false (default) to close it.
  virtual bool OnButtonClicked(int button_id);
  // A link was activated: opens http(s) targets in the default browser and nothing else.
  virtual void OnHyperlinkClicked(const std::wstring& target);
  virtual void OnRadioButtonClicked(int radio_id);
  virtual void OnVerificationClicked(bool checked);
  // F1 was pressed.
  virtual void OnHelp();

 private:
  wxWindow* owner_ = nullptr;
  TaskIcon main_icon_ = TaskIcon::kNone;
};

// The system's message box: `content` and `main_instruction` under the caption of `kind`
// (0 "確認", 1 "注意", 2 "警告", other "確認") with its icon (none for other kinds), OK only.
class CxMessageTaskDialog : public CxTaskDialog {
 public:
  CxMessageTaskDialog(const std::wstring& content, wxWindow* owner, int kind,
                      const std::wstring& main_instruction);
};

// A message of `kind` with `common_buttons` (TDCBF_*) and `default_button`; returns the
// pressed button id, 0 when the box cannot be shown.
int ShowMessageTaskDialog(wxWindow* owner, const std::wstring& text,
                          const std::wstring& main_instruction, int common_buttons,
                          int default_button, int kind);

// The framework's message box of `type` (MB_* flags, see MessageBoxRequestOfType): `text`
// shown through ShowMessageTaskDialog, so it takes its caption and icon by kind like every
// other message of the pack. Returns the pressed button id (IDCANCEL for Escape or the
// close box); 0 when the box cannot be shown.
int ShowMessageBoxOfType(wxWindow* owner, const std::wstring& text, unsigned type);

// The about box: `text` alone under the title "バージョン情報" with the custom main icon 60151
// and one OK button, also the default. Returns the pressed button id (IDCANCEL for Escape or
// the close box), 0 when the box cannot be shown.
inline constexpr unsigned kAboutIconId = 60151;
int ShowAboutMessage(const std::wstring& text, wxWindow* parent = nullptr);

// "注意" with OK: IDOK, or IDCANCEL when closed with Escape; 0 when it cannot be shown.
int ShowCautionMessage(const std::wstring& text, wxWindow* owner = nullptr);

// "警告" with OK: as ShowCautionMessage.
int ShowWarningMessage(const std::wstring& text, wxWindow* owner = nullptr);

// "確認" with Yes and No, Yes the default: IDYES or IDNO; IDCANCEL when closed with Escape or
// the close box; 0 when it cannot be shown. Anything but IDYES means not confirmed.
int AskYesNo(const std::wstring& text, wxWindow* owner = nullptr);

// Shortcuts of the program editor, each returning the pressed button id (IDCANCEL for Escape
// or the close box, 0 when the box cannot be shown):
// "確認" with OK.
int ShowInformation(const std::wstring& text, wxWindow* parent = nullptr);
// "警告" with OK, `title` as the heading above the text.
int ShowError(const std::wstring& text, wxWindow* parent, const std::wstring& title);
// "注意" with Yes and No, `default_button` (IDYES or IDNO) the default.
int AskYesNoCaution(const std::wstring& text, wxWindow* parent, int default_button);

}  // namespace qorm::mfc
