/*
 * Checks a number field against its range when its dialog or page is validated, and tells the user
 * the allowed limits when the value lies outside.
 */
#include "libQorm/mfc/range_validator.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <array>
#include <charconv>

#include "libQorm/mfc/edit.h"
#include "libQorm/mfc/message_kind.h"
#include "libQorm/mfc/task_dialog.h"
#include "libQorm/string/number.h"

namespace qorm::mfc {

namespace {

std::wstring Shortest(double value) {
  std::array<char, 32> buffer{};
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough.
  // to_chars writes no terminator, which is why the string is built from the two pointers.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::wstring(buffer.data(), end);
}

}  // namespace

std::wstring MinMaxDoubleMessage(double min, double max) {
  return Shortest(min) + L" から " + Shortest(max) + L" までの数値を入力してください。";
}

bool CxDoubleRangeValidator::Validate(wxWindow* /*parent*/) {
  auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
  // A disabled field, or a window that is no text control, passes unchecked and so can't block the
  // dialog.
  if (field == nullptr || !field->IsEnabled()) return true;
  // Must come before the text is read, so that the check sees the result of a typed expression.
  if (auto* edit = dynamic_cast<CxEdit*>(field)) edit->Commit();
  const double value = string::TextToDouble(field->GetValue().ToStdWstring());
  if (value >= min_ && value <= max_) return true;
  ShowMessageBoxOfType(wxGetTopLevelParent(field), MinMaxDoubleMessage(min_, max_),
                       MB_OK | MB_ICONWARNING);
  field->SetFocus();
  field->SelectAll();
  return false;
}

}  // namespace qorm::mfc
