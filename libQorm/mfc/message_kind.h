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

// Whether a link target may be opened: only http and https addresses (scheme compared
// without case) with something after "://". File paths, programs and other schemes are not.
bool IsOpenableLink(std::wstring_view target);

}  // namespace qorm::mfc
