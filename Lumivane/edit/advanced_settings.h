// The advanced settings of section "System" as the shared settings editor shows them, and
// how the editor's answer is read back: a missing or non-numeric value takes the row's
// default, every value is clamped to the row's range.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "Lumivane/doc/viewer_profile.h"

namespace qorm::util {
class PropertyTree;
}

namespace lumivane {

// The caution shown after the editor's OK.
inline constexpr wchar_t kAdvancedSettingsRestartCaution[] =
    L"設定内容を変更した場合はアプリケーションを再起動する必要があります。";

// One line of the editor: a separator (title in `name`) or an integer or double setting.
struct AdvancedSettingRow {
  enum class Kind { kSeparator, kInt, kDouble };
  Kind kind;
  const wchar_t* name;
  double defaultValue = 0.0;
  const wchar_t* description = L"";
  double min = 0.0;  // the accepted range after OK
  double max = 0.0;
};

// Every line in the editor's order.
std::span<const AdvancedSettingRow> AdvancedSettingRows();

// The current value of a setting row in `system` (0 for a separator or an unknown name).
double AdvancedSettingValue(const SystemSettings& system, const AdvancedSettingRow& row);

// The editor's answer into `system`: each setting read from `tree` by its name, the row's
// default when it is missing or no number (a NaN included), clamped to the row's range;
// "EnableVLVCMenu" becomes 1 above 0, else 0.
void ReadAdvancedSettings(const qorm::util::PropertyTree& tree, SystemSettings& system);

}  // namespace lumivane
