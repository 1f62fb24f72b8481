/*
 * Turns the integer kinds and flags of a message box into its icon, caption and button ids, and
 * decides which link targets may be opened. The functions share no state and touch no window, so
 * callers can use them in any order.
 */
#include "libQorm/mfc/message_kind.h"

#include <cwctype>

namespace qorm::mfc {

TaskIcon TaskIconOfKind(int kind, TaskIcon current) {
  switch (kind) {
    case 0:
      return TaskIcon::kInformation;
    case 1:
      return TaskIcon::kWarning;
    case 2:
      return TaskIcon::kError;
    case 3:
      return TaskIcon::kShield;
    case 4:
      return TaskIcon::kCustom;
    default:
      return current;
  }
}

std::wstring MessageKindCaption(int kind) {
  switch (kind) {
    case 1:
      return L"注意";
    case 2:
      return L"警告";
    default:
      return L"確認";
  }
}

std::vector<int> CommonButtonIds(int flags) {
  // The order of this table, not the bit values, sets the order of the result: flags 0x18 (Cancel
  // and Retry) give IDRETRY first, then IDCANCEL.
  static constexpr struct {
    int flag;
    int id;
  } kOrder[] = {{TDCBF_OK_BUTTON, IDOK},         {TDCBF_YES_BUTTON, IDYES},
                {TDCBF_NO_BUTTON, IDNO},         {TDCBF_RETRY_BUTTON, IDRETRY},
                {TDCBF_CANCEL_BUTTON, IDCANCEL}, {TDCBF_CLOSE_BUTTON, IDCLOSE}};
  std::vector<int> ids;
  for (const auto& entry : kOrder) {
    if ((flags & entry.flag) != 0) ids.push_back(entry.id);
  }
  if (ids.empty()) ids.push_back(IDOK);
  return ids;
}

bool IsOpenableLink(std::wstring_view target) {
  const auto starts_with = [target](std::wstring_view prefix) {
    if (target.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      // Only the target is lowered, so the prefixes passed in must be lower case.
      if (static_cast<wchar_t>(std::towlower(target[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts_with(L"http://") || starts_with(L"https://");
}

}  // namespace qorm::mfc
