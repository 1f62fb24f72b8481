// Fuzz target: rows of a tool library read into records (numbers, SEGMENTS, HOLDERID
// references), those records stored and searched again, and the makers' web page table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "Corvelle/store/record_columns.h"
#include "libQorm/cnc/names.h"
#include "libQorm/string/code_page.h"

namespace {

// The input cut at NUL bytes into cell texts, cycled to fill a row of `count` cells.
std::vector<std::wstring> Row(const std::vector<std::wstring>& cells, size_t offset, size_t count) {
  std::vector<std::wstring> row;
  for (size_t i = 0; i < count; ++i) row.push_back(cells[(offset + i) % cells.size()]);
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int code : {101, 108, 201, 5}) qorm::cnc::GetMakerWebPage(code, bytes);

  std::vector<std::wstring> cells;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      cells.push_back(qorm::string::Utf8ToWide(bytes.substr(start, i - start)));
      start = i + 1;
    }
  }
  namespace store = qorm::cnc::store;
  qorm::cnc::Tool tool;
  store::ReadRow(store::ToolColumns(), Row(cells, 0, 39), tool);
  qorm::cnc::Holder holder;
  store::ReadRow(store::HolderColumns(), Row(cells, 1, 17), holder);
  qorm::cnc::Assembly assembly;
  store::ReadRow(store::AssemblyColumns(), Row(cells, 2, 22), assembly);
  assembly.tool = tool;
  assembly.holders = {holder, holder};

  qorm::cnc::Corvelle library;
  library.OpenInMemory();
  library.CreateToolsTable();
  library.CreateHoldersTable();
  library.CreateAssembliesTable();
  library.InsertTool(tool);
  library.InsertHolder(holder);
  library.InsertAssembly(assembly);
  std::vector<qorm::cnc::Assembly> assemblies;
  library.GetAllAssemblies(assemblies);
  std::vector<qorm::cnc::Tool> tools;
  library.FindTools(cells.back(), tools);
  library.GetToolsByType(tool.TYPE, tools);
  std::vector<qorm::cnc::Holder> holders;
  library.GetHoldersByType(holder.TYPE2, holders);
  return 0;
}
