/*
 * Checks that the number typed in a text field lies within a range, both ends included, and
 * returns the user to the field when it does not. Validate gets the number from ParseFieldNumber,
 * which does not depend on the locale.
 */
#include "libQorm/mfc/dialogs/range_validator.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {

std::optional<double> ParseFieldNumber(std::wstring_view text) {
  const std::wstring_view trimmed = string::Trim(text);
  std::string narrow;
  for (const wchar_t c : trimmed) {
    // Only printable ASCII passes, so the cast to char below loses nothing.
    if (c < 0x20 || c > 0x7e) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  // from_chars accepts no leading plus, so "+5" is parsed as "5".
  if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // For "12abc" from_chars yields 12 but stops at 'a', so the end test refuses it.
  if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool CxDoubleRangeValidator::Validate(wxWindow* /*parent*/) {
  auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
  // A disabled field passes, since the user could not correct it.
  if (field == nullptr || !field->IsEnabled()) return true;
  if (auto* edit = dynamic_cast<CxEdit*>(field)) edit->Commit();
  const auto value = ParseFieldNumber(field->GetValue().ToStdWstring());
  if (value && *value >= min_ && *value <= max_) return true;
  ShowMessageBoxOfType(wxGetTopLevelParent(field), NumberRangeMessage(min_, max_),
                       MB_OK | MB_ICONWARNING);
  field->SetFocus();
  field->SelectAll();
  return false;
}

}  // namespace qorm::mfc
