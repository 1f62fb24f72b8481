// The state of the online search conditions dialog without its windows: the items of the six
// check boxes, the ten range rows, the keyword hint, the simple or detailed layout, the tool
// picture, and the conditions record a search hands to the result dialog.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_find_condition.h"

namespace BrevnikLib {

inline constexpr wchar_t kFindAllItemsText[] = L"すべて";
inline constexpr wchar_t kFindKeywordHint[] = L"(任意)";
inline constexpr int kFindCheckBoxes = 6;
inline constexpr int kWorkMaterials = 17;

// Bitmaps of the tool picture.
inline constexpr int kPictureFlat = 60116;
inline constexpr int kPictureBall = 60117;
inline constexpr int kPictureRadius = 60118;
inline constexpr int kPictureLollipop = 60126;
inline constexpr int kPictureOther = 60169;

struct FindCheckItem {
  const wchar_t* text;
  int code;
};

struct FindCheckBox {
  int control_id;
  const wchar_t* label;
  std::vector<FindCheckItem> items;
};

// The check boxes in dialog order: tool type, tool material, maker, construction, coating,
// use.
enum FindCheckBoxIndex {
  kFindToolType = 0,
  kFindMaterial = 1,
  kFindMaker = 2,
  kFindStructure = 3,
  kFindCoating = 4,
  kFindUse = 5,
};
const std::array<FindCheckBox, kFindCheckBoxes>& FindCheckBoxes();

struct FindRangeRow {
  const wchar_t* label;
  int first_id;
  int mode_id;
  int second_id;
};
// The ten range rows in the order of the filter's columns.
const std::array<FindRangeRow, kBrevnikRangeRows>& FindRangeRows();
// The mode box items: "一致", "～", "±", "以下", "以上".
const std::array<const wchar_t*, 5>& FindRangeModeTexts();

// The work-material labels of the work-condition dialog (ids 1 to 17) and its level items.
const std::array<const wchar_t*, kWorkMaterials>& UsefullWorkLabels();
const std::array<const wchar_t*, 3>& UsefullWorkLevelTexts();

class BrevnikFindModel {
 public:
  BrevnikFindModel();

  // Empties the keyword and the range texts, sets every mode and work level to 0 and ticks
  // every check item. The detailed layout, once open, stays.
  void Reset();

  // Opens the detailed conditions for the rest of the dialog's life; the toggle button is
  // hidden from then on.
  void OpenDetail() { detail_ = 1; }
  int detail() const { return detail_; }
  bool ToggleVisible() const { return detail_ == 0; }

  // A row's second edit is enabled for the range and tolerance modes only.
  bool SecondEditEnabled(int row) const;

  // The bitmap for the ticked tool types: the item's own for exactly one ticked flat, ball,
  // radius or lollipop item; the general one otherwise.
  int PictureId() const;

  // The keyword an edit holds; the hint shown in an empty edit is never a keyword.
  static std::wstring KeywordFromEdit(const std::wstring& edit_text, bool showing_hint);

  // The conditions: the keyword, the codes of each box's ticked items in list order, the
  // work levels, the modes and the texts.
  BrevnikFindCondition Condition() const;

  std::wstring keyword;
  std::map<int, int> work_levels;  // 1 ... 17 → 0, 1 or 2
  std::array<int, kBrevnikRangeRows> range_modes{};
  std::array<std::wstring, 2 * kBrevnikRangeRows> range_texts;
  // One check flag per item of each box, in list order.
  std::array<std::vector<int>, kFindCheckBoxes> checks;

 private:
  int detail_ = 0;
};

}  // namespace BrevnikLib
