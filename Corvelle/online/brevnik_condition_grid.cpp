/*
 * Builds the rows of a cutting-condition table from conditions grouped by work material id.
 * BuildConditionGrid walks the ids in order and makes one row per condition, or a single row for a
 * material without conditions. Cells match the column table by position, so a change to the column
 * order has to be made in both places.
 */
#include "Corvelle/online/brevnik_condition_grid.h"

#include <algorithm>
#include <cwchar>

namespace BrevnikLib {
namespace {

std::wstring Fixed3(double x) {
  // The width of 6 pads with spaces: 0.5 gives 0.500 after one leading space, and 12.3456 gives
  // 12.346.
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%6.3f", x);
  return buffer;
}

}  // namespace

const std::array<ConditionGridColumn, kConditionGridColumns>& ConditionGridColumns() {
  static const std::array<ConditionGridColumn, kConditionGridColumns> kColumns = {{
      {L"被削材", 120, GridAlign::kLeftTop},
      {L"適性", 50, GridAlign::kCentre},
      {L"回転", 50, GridAlign::kRight},
      {L"XY送り", 50, GridAlign::kRight},
      {L"Z送り", 50, GridAlign::kRight},
      {L"XY切込み", 80, GridAlign::kRight},
      {L"Z切込み", 80, GridAlign::kRight},
      {L"備考", 120, GridAlign::kLeftTop},
  }};
  return kColumns;
}

const std::array<const wchar_t*, 17>& ConditionGridMaterialNames() {
  static const std::array<const wchar_t*, 17> kNames = {
      L"低炭素綱",         L"炭素鋼",           L"合金鋼",           L"プリハードン鋼",
      L"焼入鋼 45HRCまで", L"焼入鋼 55HRCまで", L"焼入鋼 60HRCまで", L"焼入鋼 65HRCまで",
      L"焼入鋼 65HRC以上", L"ステンレス鋼",     L"鋳鉄",             L"銅合金",
      L"アルミ合金",       L"グラファイト",     L"チタン合金",       L"耐熱合金",
      L"樹脂"};
  return kNames;
}

std::wstring SuitabilityText(int level) {
  switch (level) {
    case 1: return L"不適";
    case 2: return L"可";
    case 3: return L"最適";
    default: return {};
  }
}

std::vector<ConditionGridRow> BuildConditionGrid(
    const std::map<int, std::vector<CuttingCondition>>& conditions) {
  std::vector<ConditionGridRow> rows;
  // The bound equals the size of the name table, which is indexed with id - 1; the two have to
  // change together.
  for (int id = 1; id <= 17; ++id) {
    std::vector<CuttingCondition> list;
    if (auto it = conditions.find(id); it != conditions.end()) list = it->second;
    // A default-built condition stands in for an empty list, so the loop below still makes the row
    // that carries the material's name.
    if (list.empty()) list.emplace_back();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const CuttingCondition& c = list[i];
      ConditionGridRow row;
      row.work_id = id;
      if (i == 0) row.cells[0] = ConditionGridMaterialNames()[id - 1];
      if (c.ADAPTATION != 0) {
        row.cells[1] = SuitabilityText(c.ADAPTATION);
        row.cells[2] = std::to_wstring(c.SPINDLE);
        row.cells[3] = std::to_wstring(c.FEED);
        row.cells[4] = std::to_wstring(c.FEED_Z);
        row.cells[5] = Fixed3(c.PITCH);
        row.cells[6] = Fixed3(c.PITCH_Z);
        row.cells[7] = c.COMMENT;
      }
      // A comment with two line breaks gives 3 lines; an empty one gives 1.
      row.lines = 1 + static_cast<int>(std::count(c.COMMENT.begin(), c.COMMENT.end(), L'\n'));
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace BrevnikLib
