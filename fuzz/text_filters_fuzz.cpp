// Fuzz target: the built-in text filters over the lines of any bytes a program file may hold.
// Every recorded index names a line of the result, and renumbering a renumbered text changes
// no line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/text_filters.h"
#include "TorvekRobotEditor/core/write_back.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace robot_editor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RawText raw;
  if (!SplitRawLines(bytes, 1, raw)) std::abort();
  std::vector<std::wstring> lines;
  for (RawLine& line : raw.lines) lines.push_back(std::move(line.text));
  std::vector<int> changed;
  const FilterRunResult result = RunFilters({100, 200, 201, 202, 300, 301, 400}, lines, changed);
  if (result.failed || lines.size() != raw.lines.size()) std::abort();
  for (int index : changed) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) std::abort();
  }
  std::vector<std::wstring> again = lines;
  std::vector<int> records;
  RenumberMainSequence(again, records);
  if (again != lines) std::abort();
  return 0;
}
