/*
 * Translates between the number codes of message boxes and the icons, captions and button ids that
 * present them. MessageBoxRequestOfType splits a combined type value into kind, button set and
 * default button, and relies on CommonButtonIds to turn the default's position into an id.
 */
#include "libQorm/mfc/dialogs/message_kind.h"

#include "libQorm/platform/process.h"
#include "libQorm/string/code_page.h"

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

// The table fixes the order, not the bit values: Retry (0x10) and Cancel (0x08) together give {4,
// 2}, Retry first.
std::vector<int> CommonButtonIds(int flags) {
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
  // Keeps the list from ever being empty, which MessageBoxRequestOfType needs when it falls back
  // to the first entry.
  if (ids.empty()) ids.push_back(IDOK);
  return ids;
}

MessageBoxRequest MessageBoxRequestOfType(unsigned type) {
  MessageBoxRequest request;
  // The masked bits are compared as one number because MB_ICONWARNING (0x30) contains the bits of
  // both MB_ICONERROR and MB_ICONQUESTION; testing single bits would confuse them.
  switch (type & MB_ICONMASK) {
    case MB_ICONWARNING:
      request.kind = 1;
      break;
    case MB_ICONERROR:
      request.kind = 2;
      break;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION:
      request.kind = 0;
      break;
    default:
      request.kind = -1;
      break;
  }
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      request.common_buttons = TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON;
      break;
    case MB_YESNOCANCEL:
      request.common_buttons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON;
      break;
    case MB_YESNO:
      request.common_buttons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
      break;
    case MB_RETRYCANCEL:
      request.common_buttons = TDCBF_RETRY_BUTTON | TDCBF_CANCEL_BUTTON;
      break;
    default:
      request.common_buttons = TDCBF_OK_BUTTON;
      break;
  }
  // MB_YESNO with MB_DEFBUTTON2 gives ids {6, 7} and position 1, so IDNO is the default. With
  // MB_DEFBUTTON3, position 2 lies past the end and the first button, IDYES, is taken.
  const std::vector<int> ids = CommonButtonIds(request.common_buttons);
  size_t position = 0;
  if ((type & MB_DEFMASK) == MB_DEFBUTTON2) position = 1;
  if ((type & MB_DEFMASK) == MB_DEFBUTTON3) position = 2;
  request.default_button = ids[position < ids.size() ? position : 0];
  return request;
}

bool IsOpenableLink(std::wstring_view target) {
  return platform::IsWebLink(string::WideToUtf8(target));
}

}  // namespace qorm::mfc
