// The settings editor without its window: rows, find filter, colours, changed state, the
// context menu's rules and the tree the caller reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::util {
class PropertyTree;
}

namespace qord {

// One row of the editor: a setting or a separator (group title in `name`, every other text
// empty). Values are texts; the editor checks none of them.
struct ConfigProperty {
  static constexpr int kSetting = 0;
  static constexpr int kSeparator = 1;

  int kind = kSetting;
  std::wstring name;
  std::wstring value;
  std::wstring initial_value;  // the value the row was added with
  std::wstring default_value;
  std::wstring description;

  bool IsSetting() const { return kind == kSetting; }
};

// The colours of the list: separator background, the value's colour once it was changed in
// the editor, and the value's colour while it differs from the default.
struct ConfigEditorColors {
  qorm::mfc::ColorRef separator_background;
  qorm::mfc::ColorRef changed_value;
  qorm::mfc::ColorRef non_default_value;
};

// The light or the dark scheme's colours.
ConfigEditorColors ConfigEditorColorsFor(bool dark);

// What the value's input box shows when a row is modified.
struct ValueInputRequest {
  std::wstring title;
  std::wstring content;
  std::wstring label;
  std::wstring value;
};

class ConfigEditorModel {
 public:
  void AddSeparator(std::wstring_view title);
  // A setting whose value and initial value are `value`.
  void AddProperty(std::wstring_view name, std::wstring_view value, std::wstring_view default_value,
                   std::wstring_view description);
  // Numbers as "%d".
  void AddProperty(std::wstring_view name, int value, int default_value,
                   std::wstring_view description);
  // A 32-bit word shown as the signed number it holds ("%ld" of a 32-bit long):
  // 4294967295 shows "-1".
  void AddProperty(std::wstring_view name, std::uint32_t value, std::uint32_t default_value,
                   std::wstring_view description);
  // With 6 decimals, rounded, trailing zeros and a trailing point removed (15.0 shows "15").
  void AddProperty(std::wstring_view name, double value, double default_value,
                   std::wstring_view description);

  const std::vector<ConfigProperty>& rows() const { return rows_; }

  // The rows the list shows for `find`, as indices into rows(): every separator, and every
  // setting whose name, value, default or description contains `find` ignoring case (all
  // settings for an empty `find`).
  std::vector<int> VisibleRows(std::wstring_view find) const;

  // The value column's text colour of `row`: the changed-value colour when its value
  // differs from the initial value, else the non-default colour when it differs from the
  // default, else none (the list's own text colour). Texts compare exactly.
  static std::optional<qorm::mfc::ColorRef> ValueColor(const ConfigProperty& row,
                                                       const ConfigEditorColors& colors);

  // True when some value differs from its initial value (exact text comparison).
  bool IsModify() const;

  // The context menu's rules for row `row` (-1 or out of range: none selected): Modify for
  // a setting, Restore for a setting whose value differs from its initial value, Init for a
  // setting whose value differs from its default.
  bool CanModify(int row) const;
  bool CanRestore(int row) const;
  bool CanInit(int row) const;

  // What the input box shows to modify `row`; none for a separator or no row.
  std::optional<ValueInputRequest> ModifyRequest(int row) const;

  // Sets the value of setting `row`; false (nothing changed) for a separator or no row.
  bool SetValue(int row, std::wstring_view value);
  // Value back to the initial value / to the default; false as SetValue.
  bool Restore(int row);
  bool Init(int row);

  // The dialog's result for OK: 1 (IDOK) when a value was changed, else 2 (IDCANCEL).
  int OkResult() const;

  // Puts every setting (or only the changed ones) into `tree` in row order: key = name, its
  // parts separated by '.', value = current text; a later row of the same name wins.
  void GetProperty(qorm::util::PropertyTree& tree) const;
  void GetChangedProperty(qorm::util::PropertyTree& tree) const;

 private:
  const ConfigProperty* Setting(int row) const;

  std::vector<ConfigProperty> rows_;
};

}  // namespace qord
