/*
 * Describes the advanced settings in one table and moves their values between that table, the
 * editor's property tree and `SystemSettings`. Both the display and the read-back go from a row to
 * its field by the row's name, through two small tables, one for int fields and one for double
 * fields. A new setting therefore needs a row in `kRows` and an entry of the same spelling in the
 * table for its kind. With the row alone it would be listed, show 0 and be skipped on read-back.
 */
#include "Lumivane/edit/advanced_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "libQorm/util/property_tree.h"

namespace lumivane {

namespace {

using Kind = AdvancedSettingRow::Kind;

// The remaining fields keep their defaults. Neither the display nor the read-back uses them, as
// both act only on int and double rows.
constexpr AdvancedSettingRow Separator(const wchar_t* title) {
  return {Kind::kSeparator, title};
}

// The order here is the order `AdvancedSettingRows` hands out. Defaults and limits are doubles for
// int rows too and are cast back on reading; whole numbers of this size are exact in a double.
const std::array kRows{
    Separator(L"【基本】"),
    AdvancedSettingRow{Kind::kInt, L"VisualStyle", 2,
                       L"ユーザーインターフェーススタイル (0:Windows7, 1:Windows10, 2:Windows10 "
                       L"Dark, 3:Office Blue, 4:Office Black, 5:Office Silver, 6:Office Aqua)",
                       0, 6},
    AdvancedSettingRow{Kind::kInt, L"MRUList", 10,
                       L"「最近使用したドキュメント」に表示するファイル数", 1, 20},
    AdvancedSettingRow{Kind::kInt, L"RightButtonDragTolerance", 10, L"右ドラッグ時の認識ピクセル",
                       1, 20},
    AdvancedSettingRow{Kind::kInt, L"AnimationThreshold", 30, L"アニメーション分解能", 5, 100},
    AdvancedSettingRow{Kind::kInt, L"DisableAnimThreshold1", 300000,
                       L"アニメーション表示を無効化するSTLファセット数", 1, 9999999},
    AdvancedSettingRow{Kind::kInt, L"DisableAnimThreshold2", 150000,
                       L"アニメーション表示を無効化するパスポイント数", 1, 9999999},
    // Described as 1 to 10, accepted up to 9.
    AdvancedSettingRow{Kind::kInt, L"WheelDeltaX", 6, L"マウスホイール ズーミング倍率(1～10)", 1,
                       9},
    AdvancedSettingRow{Kind::kDouble, L"WheelDeltaZ", 0.1, L"マウスホイール パン倍率(0.01～1.0)",
                       0.01, 1.0},
    AdvancedSettingRow{Kind::kDouble, L"ShapeArrowLength", 2.5, L"図形オブジェクト 矢印長さ", 0.01,
                       99.9},
    AdvancedSettingRow{Kind::kDouble, L"ShapeArrowAngle", 15, L"図形オブジェクト 矢印角度", 0.1,
                       89.999},
    Separator(L"【VELMORA for VisualComponent】"),
    // Any value above 0 switches the commands on: the range 0 to 1 gives exactly that.
    AdvancedSettingRow{Kind::kInt, L"EnableVLVCMenu", 0,
                       L"VELMORA for VisualComponent専用コマンド (0:無効, 1:有効)", 0, 1},
};

// A pointer to member names a field without an object and is applied later as `system.*member`.
// Int and double fields give different pointer types, hence two structs and two tables.
struct IntMember {
  const wchar_t* name;
  int SystemSettings::*member;
};
struct DoubleMember {
  const wchar_t* name;
  double SystemSettings::*member;
};

// The names must match those in `kRows` letter for letter.
constexpr std::array kIntMembers{
    IntMember{L"VisualStyle", &SystemSettings::VisualStyle},
    IntMember{L"MRUList", &SystemSettings::MRUList},
    IntMember{L"RightButtonDragTolerance", &SystemSettings::RightButtonDragTolerance},
    IntMember{L"AnimationThreshold", &SystemSettings::AnimationThreshold},
    IntMember{L"DisableAnimThreshold1", &SystemSettings::DisableAnimThreshold1},
    IntMember{L"DisableAnimThreshold2", &SystemSettings::DisableAnimThreshold2},
    IntMember{L"WheelDeltaX", &SystemSettings::WheelDeltaX},
    IntMember{L"EnableVLVCMenu", &SystemSettings::EnableVLVCMenu},
};
constexpr std::array kDoubleMembers{
    DoubleMember{L"WheelDeltaZ", &SystemSettings::WheelDeltaZ},
    DoubleMember{L"ShapeArrowLength", &SystemSettings::ShapeArrowLength},
    DoubleMember{L"ShapeArrowAngle", &SystemSettings::ShapeArrowAngle},
};

// Compares the characters, not the pointers. Null means that no int field has this name, and
// callers must test for it before use.
int SystemSettings::*IntMemberOf(std::wstring_view name) {
  for (const IntMember& m : kIntMembers) {
    if (name == m.name) return m.member;
  }
  return nullptr;
}

double SystemSettings::*DoubleMemberOf(std::wstring_view name) {
  for (const DoubleMember& m : kDoubleMembers) {
    if (name == m.name) return m.member;
  }
  return nullptr;
}

}  // namespace

std::span<const AdvancedSettingRow> AdvancedSettingRows() {
  return kRows;
}

double AdvancedSettingValue(const SystemSettings& system, const AdvancedSettingRow& row) {
  if (row.kind == Kind::kInt) {
    // A name without a field falls through to the 0 at the end.
    if (const auto member = IntMemberOf(row.name)) return system.*member;
  } else if (row.kind == Kind::kDouble) {
    if (const auto member = DoubleMemberOf(row.name)) return system.*member;
  }
  return 0.0;
}

void ReadAdvancedSettings(const qorm::util::PropertyTree& tree, SystemSettings& system) {
  // Each setting with a field is written even when the tree lacks it: it then goes to the row's
  // default and does not keep its current value. The tree should therefore hold the full set, not
  // just the changes.
  for (const AdvancedSettingRow& row : kRows) {
    if (row.kind == Kind::kInt) {
      const auto member = IntMemberOf(row.name);
      if (!member) continue;
      const int value = tree.GetOptionalInt(row.name).value_or(static_cast<int>(row.defaultValue));
      // For `WheelDeltaX` (1 to 9) an answer of 10 becomes 9. For `EnableVLVCMenu` (0 to 1) 5
      // becomes 1 and -3 becomes 0.
      system.*member = std::clamp(value, static_cast<int>(row.min), static_cast<int>(row.max));
    } else if (row.kind == Kind::kDouble) {
      const auto member = DoubleMemberOf(row.name);
      if (!member) continue;
      double value = tree.GetOptionalDouble(row.name).value_or(row.defaultValue);
      // Has to come before the clamp: a NaN compares false with both limits, so `std::clamp` would
      // let it through.
      if (std::isnan(value)) value = row.defaultValue;
      // For `WheelDeltaZ` (0.01 to 1.0) an answer of 5 becomes 1.0 and 0 becomes 0.01.
      system.*member = std::clamp(value, row.min, row.max);
    }
  }
}

}  // namespace lumivane
