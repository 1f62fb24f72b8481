// Values a dialog binds to variables and writes back to the profile under "DialogData".
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qorm::mfc {

// Reads one value stored for the dialog with placement key `key` in section "DialogData" of
// the application profile (entry key + ":" + name); `fallback` when it is missing (a double
// whose text is not a number reads 0, an int whose text is not an integer the fallback).
int ReadDialogInt(std::wstring_view key, std::wstring_view name, int fallback);
double ReadDialogDouble(std::wstring_view key, std::wstring_view name, double fallback);
std::wstring ReadDialogString(std::wstring_view key, std::wstring_view name,
                              std::wstring_view fallback);

// Writes one value likewise (doubles as text with 6 decimals). Returns the profile's result:
// false when it could not be written.
bool WriteDialogInt(std::wstring_view key, std::wstring_view name, int value);
bool WriteDialogDouble(std::wstring_view key, std::wstring_view name, double value);
bool WriteDialogString(std::wstring_view key, std::wstring_view name, std::wstring_view value);

// Variables bound by name. Each Bind reads the stored value into the variable now; WriteAll
// writes every bound variable back (ints, then doubles, then texts, each in name order). The
// variables belong to the dialog, which calls WriteAll while they are alive (when it ends)
// and Clear afterwards.
class DialogBindings {
 public:
  void BindInt(std::wstring_view key, std::wstring_view name, int* variable, int fallback);
  void BindDouble(std::wstring_view key, std::wstring_view name, double* variable, double fallback);
  void BindString(std::wstring_view key, std::wstring_view name, std::wstring* variable,
                  std::wstring_view fallback);

  // Writes every bound value under `key`; true when all were written.
  bool WriteAll(std::wstring_view key) const;

  // Forgets every binding (the variables are not touched).
  void Clear();

  bool empty() const { return ints_.empty() && doubles_.empty() && texts_.empty(); }

 private:
  std::map<std::wstring, int*, std::less<>> ints_;
  std::map<std::wstring, double*, std::less<>> doubles_;
  std::map<std::wstring, std::wstring*, std::less<>> texts_;
};

// The values a dialog or a property page keeps in section "DialogData" under its key (a
// dialog's placement key, a page's value key): variables bound by name and single values.
class DialogValues {
 public:
  virtual ~DialogValues() = default;

  // The key the values are stored under.
  virtual std::wstring_view DialogValueKey() const = 0;

  // The variable receives the stored value (or `fallback`) now and is written back by
  // WriteBoundValues. The variable must live until then.
  void BindDialogInt(std::wstring_view name, int* variable, int fallback);
  void BindDialogDouble(std::wstring_view name, double* variable, double fallback);
  void BindDialogString(std::wstring_view name, std::wstring* variable, std::wstring_view fallback);

  // One value under the key, as ReadDialogInt / ReadDialogDouble read it.
  int ReadDialogInt(std::wstring_view name, int fallback) const;
  double ReadDialogDouble(std::wstring_view name, double fallback) const;
  // One text under the key; `fallback` when none is stored.
  std::wstring ReadDialogString(std::wstring_view name, std::wstring_view fallback = L"") const;
  // Writes one value under the key; false when the profile could not store it.
  bool WriteDialogInt(std::wstring_view name, int value) const;
  bool WriteDialogDouble(std::wstring_view name, double value) const;
  bool WriteDialogString(std::wstring_view name, std::wstring_view value) const;

  // Writes every bound variable under the key (ints, doubles, texts, each in name order);
  // true when all were written.
  bool WriteBoundValues() const { return bindings_.WriteAll(DialogValueKey()); }

 protected:
  // Forgets every binding (the variables are not touched).
  void ClearBindings() { bindings_.Clear(); }

 private:
  DialogBindings bindings_;
};

}  // namespace qorm::mfc
