// The records behind the tool library browser's list: filling them by tree category or
// keyword, finding the default item, and the choice that OK fixes for the getters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvelle/store/corvelle.h"

namespace qorm::cnc::browser {

// The records of the last fill, one vector per mode; list rows refer to them by index.
struct BrowseRecords {
  std::vector<Tool> tools;
  std::vector<Holder> holders;
  std::vector<Assembly> assemblies;

  // The number of records of a mode.
  size_t Count(int mode) const;
  // The index of the record of `mode` with this id; -1 when none has it.
  int IndexOf(int mode, const std::wstring& id) const;
};

struct FillResult {
  bool filled = false;  // false when the store is not open or the mode is unknown
  // The new search node caption (tool mode's search node only).
  std::optional<std::wstring> searchCaption;
};

// Reloads the mode's vector for a tree category code: kAllCode every record, kSearchCode the
// keyword search (an empty keyword leaves the vector empty), any other code the category.
FillResult FillRecords(Corvelle& store, int mode, int code, const std::wstring& keyword,
                       BrowseRecords& records);

// The mode a default item id asks for: assembly mode when an assembly has the id, else tool
// mode when a tool has it, else `currentMode` (a holder id changes nothing).
int DefaultItemMode(Corvelle& store, const std::wstring& id, int currentMode);

// The record OK chose: its mode and its index in that mode's vector.
class BrowseChoice {
 public:
  void Reset() { mode_ = -1, index_ = -1; }
  void Choose(int mode, int index) { mode_ = mode, index_ = index; }
  int Index() const { return index_; }

  // A copy of the chosen record; a default record of the type unless OK was pressed in that
  // type's mode at an index of that type's vector.
  Tool SelectedTool(const BrowseRecords& records) const;
  Holder SelectedHolder(const BrowseRecords& records) const;
  Assembly SelectedAssembly(const BrowseRecords& records) const;

 private:
  template <class Record>
  Record Pick(int mode, const std::vector<Record>& vector) const;

  int mode_ = -1;
  int index_ = -1;
};

}  // namespace qorm::cnc::browser
