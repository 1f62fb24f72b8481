// Doubles and dialog data in the application profile, and the keys dialogs store them under.
#pragma once

#include <string>
#include <string_view>

namespace qorm::mfc {

// Profile section of the values that dialogs bind to their controls.
inline constexpr wchar_t kDialogDataSection[] = L"DialogData";

// Placement key of a dialog made from template `template_id`: "Dialog:%u".
std::wstring DialogPlacementKey(unsigned template_id);

// Placement key of a dialog made from the named template: "Dialog:%s".
std::wstring DialogPlacementKey(std::wstring_view template_name);

// Placement key of a dialog with neither a template id nor a template name.
inline constexpr wchar_t kDefaultDialogPlacementKey[] = L"Dialog:Default";

// Placement key of a property sheet with that caption: "Property:%s".
std::wstring PropertySheetPlacementKey(std::wstring_view caption);

// Entry of a dialog's bound value in section "DialogData": the placement key, ':' and the
// value's name.
std::wstring DialogDataEntry(std::wstring_view placement_key, std::wstring_view name);

// The double stored as text in `entry` of `section` of the application profile, read as
// atof reads it ('.' as the decimal point whatever the locale). A missing entry gives
// `fallback` as "%f" writes it (so rounded to 6 decimals); a text that is not a number
// gives 0.
double GetProfileDouble(std::wstring_view section, std::wstring_view entry, double fallback);

// Stores `value` rounded to 6 decimals as text with exactly 6 decimals ("0.123457") in the
// application profile; returns the profile's result (false when it could not be written).
bool WriteProfileDouble(std::wstring_view section, std::wstring_view entry, double value);

}  // namespace qorm::mfc
