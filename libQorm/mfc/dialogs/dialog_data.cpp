/*
 * Keeps dialog values in one section of the application profile, under entries built from a
 * dialog's key and a value's name. The free functions read or write a single value, DialogBindings
 * ties such values to variables it does not own, and DialogValues adds the key it gets from
 * DialogValueKey. Binding reads at once and keeps the pointer, which WriteAll follows later, so a
 * bound variable must stay alive until then.
 */
#include "libQorm/mfc/dialogs/dialog_data.h"

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"

namespace qorm::mfc {

int ReadDialogInt(std::wstring_view key, std::wstring_view name, int fallback) {
  return platform::ApplicationProfile().GetInt(kDialogDataSection, DialogDataEntry(key, name),
                                               fallback);
}

double ReadDialogDouble(std::wstring_view key, std::wstring_view name, double fallback) {
  return GetProfileDouble(kDialogDataSection, DialogDataEntry(key, name), fallback);
}

std::wstring ReadDialogString(std::wstring_view key, std::wstring_view name,
                              std::wstring_view fallback) {
  return platform::ApplicationProfile().GetString(kDialogDataSection, DialogDataEntry(key, name),
                                                  fallback);
}

bool WriteDialogInt(std::wstring_view key, std::wstring_view name, int value) {
  return platform::ApplicationProfile().WriteInt(kDialogDataSection, DialogDataEntry(key, name),
                                                 value);
}

bool WriteDialogDouble(std::wstring_view key, std::wstring_view name, double value) {
  return WriteProfileDouble(kDialogDataSection, DialogDataEntry(key, name), value);
}

bool WriteDialogString(std::wstring_view key, std::wstring_view name, std::wstring_view value) {
  return platform::ApplicationProfile().WriteString(kDialogDataSection, DialogDataEntry(key, name),
                                                    value);
}

void DialogBindings::BindInt(std::wstring_view key, std::wstring_view name, int* variable,
                             int fallback) {
  *variable = ReadDialogInt(key, name, fallback);
  // Binding a name again as an int replaces the pointer, so only the newest variable is written
  // back. The three maps are separate: a name bound both as int and as text is written twice to
  // the same entry, and the text, written last, stays.
  ints_[std::wstring(name)] = variable;
}

void DialogBindings::BindDouble(std::wstring_view key, std::wstring_view name, double* variable,
                                double fallback) {
  *variable = ReadDialogDouble(key, name, fallback);
  doubles_[std::wstring(name)] = variable;
}

void DialogBindings::BindString(std::wstring_view key, std::wstring_view name,
                                std::wstring* variable, std::wstring_view fallback) {
  *variable = ReadDialogString(key, name, fallback);
  texts_[std::wstring(name)] = variable;
}

bool DialogBindings::WriteAll(std::wstring_view key) const {
  bool ok = true;
  // The write stands left of && so that it runs even after a failure. If the second of three ints
  // fails, ok goes true, false, false, yet the third is still stored.
  for (const auto& [name, v] : ints_) ok = WriteDialogInt(key, name, *v) && ok;
  for (const auto& [name, v] : doubles_) ok = WriteDialogDouble(key, name, *v) && ok;
  for (const auto& [name, v] : texts_) ok = WriteDialogString(key, name, *v) && ok;
  return ok;
}

void DialogBindings::Clear() {
  // Afterwards WriteAll follows no pointer and returns true, so the variables may then be
  // destroyed.
  ints_.clear();
  doubles_.clear();
  texts_.clear();
}

// The key is fetched at each call and not stored with the binding. In a CxDialog, whose key is its
// placement key, changing that key after binding makes the write go to a different entry than the
// read.
void DialogValues::BindDialogInt(std::wstring_view name, int* variable, int fallback) {
  bindings_.BindInt(DialogValueKey(), name, variable, fallback);
}

void DialogValues::BindDialogDouble(std::wstring_view name, double* variable, double fallback) {
  bindings_.BindDouble(DialogValueKey(), name, variable, fallback);
}

void DialogValues::BindDialogString(std::wstring_view name, std::wstring* variable,
                                    std::wstring_view fallback) {
  bindings_.BindString(DialogValueKey(), name, variable, fallback);
}

int DialogValues::ReadDialogInt(std::wstring_view name, int fallback) const {
  // The qualification is needed because the member of the same name hides the free function inside
  // the class.
  return mfc::ReadDialogInt(DialogValueKey(), name, fallback);
}

double DialogValues::ReadDialogDouble(std::wstring_view name, double fallback) const {
  return mfc::ReadDialogDouble(DialogValueKey(), name, fallback);
}

std::wstring DialogValues::ReadDialogString(std::wstring_view name,
                                            std::wstring_view fallback) const {
  return mfc::ReadDialogString(DialogValueKey(), name, fallback);
}

bool DialogValues::WriteDialogInt(std::wstring_view name, int value) const {
  return mfc::WriteDialogInt(DialogValueKey(), name, value);
}

bool DialogValues::WriteDialogDouble(std::wstring_view name, double value) const {
  return mfc::WriteDialogDouble(DialogValueKey(), name, value);
}

bool DialogValues::WriteDialogString(std::wstring_view name, std::wstring_view value) const {
  return mfc::WriteDialogString(DialogValueKey(), name, value);
}

}  // namespace qorm::mfc
