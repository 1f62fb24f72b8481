// The window-free rules of the message boxes: captions and icons by kind, button ids, links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::mfc {

// Ids of the pressed button, as the pack's callers compare them.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;

// Common-button flags of a task dialog; combine with '|'.
inline constexpr int TDCBF_OK_BUTTON = 0x01;
inline constexpr int TDCBF_YES_BUTTON = 0x02;
inline constexpr int TDCBF_NO_BUTTON = 0x04;
inline constexpr int TDCBF_CANCEL_BUTTON = 0x08;
inline constexpr int TDCBF_RETRY_BUTTON = 0x10;
inline constexpr int TDCBF_CLOSE_BUTTON = 0x20;

// Message-box type flags of the framework's message box; combine one button set, one icon
// and one default-button choice with '|'.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// The icon above a task dialog's text.
enum class TaskIcon { kNone, kInformation, kWarning, kError, kShield, kCustom };

// The icon of SetMainIconKind's `kind`: 0 information, 1 warning, 2 error, 3 shield, 4 the
// caller's icon; `current` for any other kind (it changes nothing).
TaskIcon TaskIconOfKind(int kind, TaskIcon current);

// The caption of a message of `kind`: 0 "確認", 1 "注意", 2 "警告"; any other kind "確認".
std::wstring MessageKindCaption(int kind);

// The button ids that the common-button flags give, in the order the buttons are shown
// (OK, Yes, No, Retry, Cancel, Close); unknown bits are ignored. No flag at all gives OK.
std::vector<int> CommonButtonIds(int flags);

// A framework message box as the message of a kind: the kind (its caption and icon come from
// MessageKindCaption and TaskIconOfKind), the common buttons and the default button's id.
struct MessageBoxRequest {
  int kind = -1;
  int common_buttons = TDCBF_OK_BUTTON;
  int default_button = IDOK;
};

// The message box of `type` (MB_* flags). The icon bits, taken as one value, give the kind:
// MB_ICONWARNING 1 ("注意"), MB_ICONERROR 2 ("警告"), MB_ICONQUESTION and
// MB_ICONINFORMATION 0 ("確認" with the information icon), no icon -1 ("確認" without an
// icon). The button set gives the buttons (OK; OK, Cancel; Yes, No, Cancel; Yes, No; Retry,
// Cancel); a set without a counterpart among these gives OK. MB_DEFBUTTON2 or MB_DEFBUTTON3
// makes the second or third button the default, when there is one; else the first.
MessageBoxRequest MessageBoxRequestOfType(unsigned type);

// Whether a link target may be opened: only http and https addresses (scheme compared
// without case) with a host after "://" and no blanks or control characters, exactly those
// that platform::OpenWebLink passes on. File paths, programs and other schemes are not.
bool IsOpenableLink(std::wstring_view target);

}  // namespace qorm::mfc
