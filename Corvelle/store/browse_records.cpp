/*
 * Keeps the list's records in step with the store: FillRecords reloads the vector of one mode and
 * leaves the other two as they were. IndexOf and BrowseChoice both work with positions in those
 * vectors, so an index or a choice holds only until its mode is filled again. DefaultItemMode
 * reads the store directly and touches no vector.
 */
#include "Corvelle/store/browse_records.h"

#include "Corvelle/store/browse_tree.h"

namespace qorm::cnc::browser {
namespace {

template <class Record>
int IndexById(const std::vector<Record>& records, const std::wstring& id) {
  // Ids are compared exactly, case included, and the first match wins if two records share one.
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].ID == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

size_t BrowseRecords::Count(int mode) const {
  switch (mode) {
    case kToolMode:
      return tools.size();
    case kHolderMode:
      return holders.size();
    case kAssemblyMode:
      return assemblies.size();
    default:
      return 0;
  }
}

int BrowseRecords::IndexOf(int mode, const std::wstring& id) const {
  switch (mode) {
    case kToolMode:
      return IndexById(tools, id);
    case kHolderMode:
      return IndexById(holders, id);
    case kAssemblyMode:
      return IndexById(assemblies, id);
    default:
      return -1;
  }
}

FillResult FillRecords(Corvelle& store, int mode, int code, const std::wstring& keyword,
                       BrowseRecords& records) {
  FillResult result;
  // A closed store leaves the vectors untouched, so indices from the last fill still hold.
  if (!store.IsOpen()) return result;
  switch (mode) {
    case kToolMode:
      if (code == kAllCode) {
        store.GetAllTools(records.tools);
      } else if (code == kSearchCode) {
        records.tools.clear();
        // An empty keyword would become the pattern "%%", which matches any text, so the search is
        // skipped and the vector cleared above stays empty.
        if (!keyword.empty()) store.FindTools(keyword, records.tools);
        result.searchCaption = SearchNodeCaption(static_cast<int>(records.tools.size()));
      } else {
        store.GetToolsByType(code, records.tools);
      }
      break;
    case kHolderMode:
      if (code == kAllCode) {
        store.GetAllHolders(records.holders);
      } else if (code == kSearchCode) {
        records.holders.clear();
        if (!keyword.empty()) store.FindHolders(keyword, records.holders);
      } else {
        store.GetHoldersByType(code, records.holders);
      }
      break;
    case kAssemblyMode:
      if (code == kAllCode) {
        store.GetAllAssemblies(records.assemblies);
      } else if (code == kSearchCode) {
        records.assemblies.clear();
        if (!keyword.empty()) store.FindAssemblies(keyword, records.assemblies);
      } else {
        store.GetAssembliesByToolType(code, records.assemblies);
      }
      break;
    default:
      return result;
  }
  // Set even when the query failed or found nothing, because the counts the store returns are not
  // looked at here.
  result.filled = true;
  return result;
}

int DefaultItemMode(Corvelle& store, const std::wstring& id, int currentMode) {
  if (id.empty()) return currentMode;
  Assembly assembly;
  if (store.GetAssemblyById(id, assembly) == 0) return kAssemblyMode;
  Tool tool;
  if (store.GetToolById(id, tool) == 0) return kToolMode;
  return currentMode;
}

template <class Record>
Record BrowseChoice::Pick(int mode, const std::vector<Record>& vector) const {
  // After Reset the mode is -1, which matches none of the three modes, so a default record comes
  // back. The range test also covers a vector that has become shorter since the choice.
  if (mode_ != mode || index_ < 0 || static_cast<size_t>(index_) >= vector.size()) return Record();
  return vector[static_cast<size_t>(index_)];
}

Tool BrowseChoice::SelectedTool(const BrowseRecords& records) const {
  return Pick(kToolMode, records.tools);
}
Holder BrowseChoice::SelectedHolder(const BrowseRecords& records) const {
  return Pick(kHolderMode, records.holders);
}
Assembly BrowseChoice::SelectedAssembly(const BrowseRecords& records) const {
  return Pick(kAssemblyMode, records.assemblies);
}

}  // namespace qorm::cnc::browser
