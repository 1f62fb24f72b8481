// Fuzz target: the online tool database's answers and the search conditions. Column texts a
// server sends are read into tool records, cutting conditions and library tools; the same
// bytes as search conditions give a filter whose placeholders must match its parameters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvelle/online/brevnik_codes.h"
#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "Corvelle/online/brevnik_records.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/string/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input cut at NUL bytes into column texts; an empty cell stands for NULL.
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\0', start);
    cells.emplace_back(bytes.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::size_t next = 0;
  const BrevnikLib::ColumnReader read = [&](std::string_view) -> std::optional<std::string> {
    const std::string& cell = cells[next++ % cells.size()];
    if (cell.empty()) return std::nullopt;
    return cell;
  };
  const BrevnikLib::ToolRecord record = BrevnikLib::ReadToolRecord(read);
  BrevnikLib::ReadCuttingCondition(read);
  qorm::cnc::Tool tool;
  BrevnikLib::ConvertToTool(record, tool);
  BrevnikLib::GetBrevnikToolTypeText(record.TYPE, record.STATUS);
  BrevnikLib::GetBrevnikMaterialText(record.MATERIAL, 0);
  BrevnikLib::GetBrevnikStatusText(record.STATUS, 1);
  BrevnikLib::GetBrevnikStructureText(record.STRUCTURE, 0);
  BrevnikLib::GetBrevnikMakerName(record.MANUFACTURER);

  BrevnikFindCondition condition;
  condition.keyword = qorm::string::Utf8ToWide(cells[0]);
  auto code = [&](std::size_t i) { return static_cast<int>(bytes[i % size]) - 8; };
  if (size > 0) {
    condition.tool_types = {code(1) * 100 + code(2) % 5, 204};
    condition.uses = {code(3) % 5, code(4) % 4};
    condition.makers = {code(5)};
    condition.work_levels = {{code(6) % 20, code(7) % 3}, {code(8) % 20, code(9) % 3}};
    for (int row = 0; row < kBrevnikRangeRows; ++row) {
      const auto r = static_cast<std::size_t>(row);
      condition.range_modes[r] = code(10 + r) % 6;
      condition.range_texts[2 * r] = qorm::string::Utf8ToWide(cells[(2 * r + 1) % cells.size()]);
      condition.range_texts[2 * r + 1] =
          qorm::string::Utf8ToWide(cells[(2 * r + 2) % cells.size()]);
    }
  }
  const BrevnikFilter filter = BuildBrevnikFilter(condition);
  std::size_t placeholders = 0;
  for (char c : filter.where) placeholders += c == '?';
  if (placeholders != filter.params.size()) std::abort();
  std::vector<std::string> ordering;
  for (std::size_t i = 0; i < cells.size() && i < 4; ++i) ordering.push_back(cells[i]);
  BrevnikLib::OrderByText(ordering);
  return 0;
}
