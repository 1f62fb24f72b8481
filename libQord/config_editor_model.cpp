/*
 * Keeps the settings editor's rows as plain texts and works out from them which rows to show, how
 * a value is coloured and which commands apply. A setting holds its current, initial and default
 * text, and the rules are exact comparisons between these. Rows are only ever appended, so an
 * index stays valid and serves as the key for edits, all of which pass the check in Setting.
 */
#include "libQord/config_editor_model.h"

#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"
#include "libQorm/util/property_tree.h"

namespace qord {

using qorm::mfc::ColorRef;

// The values follow the field order: separator background, changed value, non-default value.
ConfigEditorColors ConfigEditorColorsFor(bool dark) {
  if (dark) return {0x3C3C3C, 0x2020C0, 0x808020};
  return {0xF0F0F0, 0x0000FF, 0xFF0000};
}

// Value and initial value both stay empty, so a separator never counts as changed in IsModify.
void ConfigEditorModel::AddSeparator(std::wstring_view title) {
  ConfigProperty row;
  row.kind = ConfigProperty::kSeparator;
  row.name = title;
  rows_.push_back(std::move(row));
}

// The other overloads end here, so numbers are compared as texts too.
void ConfigEditorModel::AddProperty(std::wstring_view name, std::wstring_view value,
                                    std::wstring_view default_value,
                                    std::wstring_view description) {
  ConfigProperty row;
  row.name = name;
  row.value = value;
  // This copy is the reference for Restore and for every test of whether the row was changed.
  row.initial_value = value;
  row.default_value = default_value;
  row.description = description;
  rows_.push_back(std::move(row));
}

void ConfigEditorModel::AddProperty(std::wstring_view name, int value, int default_value,
                                    std::wstring_view description) {
  AddProperty(name, std::to_wstring(value), std::to_wstring(default_value), description);
}

void ConfigEditorModel::AddProperty(std::wstring_view name, std::uint32_t value,
                                    std::uint32_t default_value, std::wstring_view description) {
  // The casts to int select the int overload; 2147483648 becomes "-2147483648".
  AddProperty(name, static_cast<int>(static_cast<std::int32_t>(value)),
              static_cast<int>(static_cast<std::int32_t>(default_value)), description);
}

void ConfigEditorModel::AddProperty(std::wstring_view name, double value, double default_value,
                                    std::wstring_view description) {
  // Both numbers are rounded the same way, so 0.1234561 and 0.1234564 give one text and count as
  // equal.
  AddProperty(name, qorm::string::DoubleToShortText(6, value),
              qorm::string::DoubleToShortText(6, default_value), description);
}

std::vector<int> ConfigEditorModel::VisibleRows(std::wstring_view find) const {
  std::vector<int> visible;
  const std::wstring needle = qorm::string::ToLower(find);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const ConfigProperty& row = rows_[static_cast<std::size_t>(i)];
    // Separators skip the test, so a group title stays even when none of its settings match.
    if (!needle.empty() && row.IsSetting()) {
      const auto contains = [&](const std::wstring& text) {
        return qorm::string::ToLower(text).find(needle) != std::wstring::npos;
      };
      if (!contains(row.name) && !contains(row.value) && !contains(row.default_value) &&
          !contains(row.description)) {
        continue;
      }
    }
    visible.push_back(i);
  }
  return visible;
}

// The order of the tests matters. With initial 5 and default 3, value 5 gets the non-default
// colour, 7 the changed one, and 3 also the changed one although it equals the default.
std::optional<ColorRef> ConfigEditorModel::ValueColor(const ConfigProperty& row,
                                                      const ConfigEditorColors& colors) {
  if (!row.IsSetting()) return std::nullopt;
  if (row.value != row.initial_value) return colors.changed_value;
  if (row.value != row.default_value) return colors.non_default_value;
  return std::nullopt;
}

// Compares afresh instead of keeping a flag, so typing the old text back makes the editor
// unchanged again. "1.0" and "1" do differ.
bool ConfigEditorModel::IsModify() const {
  for (const ConfigProperty& row : rows_) {
    if (row.value != row.initial_value) return true;
  }
  return false;
}

// Null for -1, an index past the end or a separator. The pointer goes into rows_, so adding a row
// may invalidate it.
const ConfigProperty* ConfigEditorModel::Setting(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  const ConfigProperty& found = rows_[static_cast<std::size_t>(row)];
  return found.IsSetting() ? &found : nullptr;
}

bool ConfigEditorModel::CanModify(int row) const {
  return Setting(row) != nullptr;
}

bool ConfigEditorModel::CanRestore(int row) const {
  const ConfigProperty* setting = Setting(row);
  return setting != nullptr && setting->value != setting->initial_value;
}

bool ConfigEditorModel::CanInit(int row) const {
  const ConfigProperty* setting = Setting(row);
  return setting != nullptr && setting->value != setting->default_value;
}

std::optional<ValueInputRequest> ConfigEditorModel::ModifyRequest(int row) const {
  const ConfigProperty* setting = Setting(row);
  if (setting == nullptr) return std::nullopt;
  ValueInputRequest request;
  request.title = L"設定値入力";
  request.content = setting->description;
  // For name "Speed" and default "10" the label reads "Speed  (既定値: 10)"; an empty default shows
  // 無し.
  request.label = qorm::string::FormatText(
      L"%s  (既定値: %s)", setting->name,
      setting->default_value.empty() ? std::wstring(L"無し") : setting->default_value);
  request.value = setting->value;
  return request;
}

bool ConfigEditorModel::SetValue(int row, std::wstring_view value) {
  if (Setting(row) == nullptr) return false;
  rows_[static_cast<std::size_t>(row)].value = value;
  return true;
}

// Succeeds for any setting, even when the value is already the initial one; only CanRestore tests
// for a difference.
bool ConfigEditorModel::Restore(int row) {
  const ConfigProperty* setting = Setting(row);
  return setting != nullptr && SetValue(row, std::wstring(setting->initial_value));
}

bool ConfigEditorModel::Init(int row) {
  const ConfigProperty* setting = Setting(row);
  return setting != nullptr && SetValue(row, std::wstring(setting->default_value));
}

int ConfigEditorModel::OkResult() const {
  return IsModify() ? 1 : 2;
}

void ConfigEditorModel::GetProperty(qorm::util::PropertyTree& tree) const {
  for (const ConfigProperty& row : rows_) {
    if (row.IsSetting()) tree.PutText(row.name, row.value);
  }
}

// Uses the same test as IsModify, so nothing is put into the tree exactly when IsModify is false.
void ConfigEditorModel::GetChangedProperty(qorm::util::PropertyTree& tree) const {
  for (const ConfigProperty& row : rows_) {
    if (row.IsSetting() && row.value != row.initial_value) tree.PutText(row.name, row.value);
  }
}

}  // namespace qord
