// The read-only property rows the tool library browser shows for one record: groups of
// (caption, value) in display order, with the blank records shown when nothing is selected.
#pragma once

#include <string>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"

namespace qorm::cnc::browser {

struct PropertyRow {
  std::wstring caption;
  std::wstring value;
  // The whole value when the cell shows it shortened (a multi-line text); empty otherwise.
  std::wstring fullText;
};

struct PropertyGroup {
  std::wstring caption;
  std::vector<PropertyRow> rows;  // may be empty
};

std::vector<PropertyGroup> ToolProperties(const Tool& tool);
std::vector<PropertyGroup> HolderProperties(const Holder& holder);
std::vector<PropertyGroup> AssemblyProperties(const Assembly& assembly);

// The records shown with no current item: every number 0 but FLUTE 4 and FLUTEANGLE 90, empty
// texts and ids; an assembly's embedded tool has an empty id and PROJECTION is 0.
Tool BlankTool();
Holder BlankHolder();
Assembly BlankAssembly();

}  // namespace qorm::cnc::browser
