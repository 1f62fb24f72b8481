// The cutting-condition grid of the online tool property dialog without its window: the 8
// columns and one or more rows per work material.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_records.h"

namespace BrevnikLib {

inline constexpr int kConditionGridColumns = 8;

enum class GridAlign { kLeftTop, kCentre, kRight };

struct ConditionGridColumn {
  const wchar_t* header;
  int width;
  GridAlign align;
};
const std::array<ConditionGridColumn, kConditionGridColumns>& ConditionGridColumns();

// The work-material names of the grid, ids 1 to 17.
const std::array<const wchar_t*, 17>& ConditionGridMaterialNames();

// The text of a suitability level: 1 "不適", 2 "可", 3 "最適", any other empty.
std::wstring SuitabilityText(int level);

struct ConditionGridRow {
  int work_id = 0;
  std::array<std::wstring, kConditionGridColumns> cells;
  int lines = 1;  // the row's height in default cell heights: line breaks of COMMENT + 1
};

// The rows for work materials 1 to 17 in order: every material at least one row (a default
// condition when it has none), its name on its first row only, the values only where the
// condition's ADAPTATION is not 0.
std::vector<ConditionGridRow> BuildConditionGrid(
    const std::map<int, std::vector<CuttingCondition>>& conditions);

}  // namespace BrevnikLib
