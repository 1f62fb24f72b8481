/*
 * Builds the profile keys of dialogs and property sheets, and stores doubles as text in the
 * current application profile. A placement key also serves as the prefix for the entry names of a
 * dialog's bound values.
 */
#include "libQorm/platform/profile_values.h"

#include "libQorm/platform/profile.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/number_text.h"

namespace qorm::mfc {

std::wstring DialogPlacementKey(unsigned template_id) {
  return string::FormatText(L"Dialog:%u", template_id);
}

std::wstring DialogPlacementKey(std::wstring_view template_name) {
  return L"Dialog:" + std::wstring(template_name);
}

std::wstring PropertySheetPlacementKey(std::wstring_view caption) {
  return L"Property:" + std::wstring(caption);
}

std::wstring DialogDataEntry(std::wstring_view placement_key, std::wstring_view name) {
  // Key "Dialog:101" and name "Width" give "Dialog:101:Width".
  return std::wstring(placement_key) + L':' + std::wstring(name);
}

double GetProfileDouble(std::wstring_view section, std::wstring_view entry, double fallback) {
  // The fallback takes the same way through text as a stored value, so a fallback of 0.1234567
  // comes back as 0.123457.
  const std::wstring text =
      platform::ApplicationProfile().GetString(section, entry, string::FormatText(L"%f", fallback));
  return string::TextToDouble(text);
}

bool WriteProfileDouble(std::wstring_view section, std::wstring_view entry, double value) {
  return platform::ApplicationProfile().WriteString(section, entry, string::DoubleToText(value));
}

}  // namespace qorm::mfc
