// The advanced settings editor's lines and the read-back of its answer: defaults for missing
// or non-numeric values and the clamp table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Lumivane/edit/advanced_settings.h"
#include "libQorm/util/property_tree.h"
#include "tests/support/case_table.h"

namespace lumivane {
namespace {

// One change to the editor's answer and the value the record must hold after it. `name` becomes
// part of the test's name, so it has to be unique and made of letters, digits and underscores.
struct ReadBackCase {
  const char* name;
  // Has to spell a value row's name exactly, since the test finds the row to check by this text.
  const wchar_t* key;
  std::optional<std::wstring> text;  // none: the key is missing from the answer
  double expected;
};

// Numbers outside a range move to its nearer limit (WheelDeltaX 10 becomes 9, VisualStyle -1
// becomes 0), numbers inside it are kept (WheelDeltaZ 0.25), and a missing key, "abc" or "nan"
// gives the editor's default.
const ReadBackCase kReadBack[] = {
    {"wheel_delta_x_10_is_9", L"WheelDeltaX", L"10", 9},
    {"animation_threshold_3_is_5", L"AnimationThreshold", L"3", 5},
    {"animation_threshold_missing_is_30", L"AnimationThreshold", std::nullopt, 30},
    {"visual_style_minus_1_is_0", L"VisualStyle", L"-1", 0},
    {"visual_style_9_is_6", L"VisualStyle", L"9", 6},
    {"enable_vlvc_menu_5_is_1", L"EnableVLVCMenu", L"5", 1},
    {"enable_vlvc_menu_minus_2_is_0", L"EnableVLVCMenu", L"-2", 0},
    {"shape_arrow_angle_90_is_89_999", L"ShapeArrowAngle", L"90", 89.999},
    {"shape_arrow_angle_text_is_default", L"ShapeArrowAngle", L"abc", 15},
    {"shape_arrow_angle_nan_is_default", L"ShapeArrowAngle", L"nan", 15},
    {"mru_list_text_is_default", L"MRUList", L"abc", 10},
    {"mru_list_0_is_1", L"MRUList", L"0", 1},
    {"wheel_delta_z_5_is_1", L"WheelDeltaZ", L"5", 1.0},
    {"wheel_delta_z_in_range_kept", L"WheelDeltaZ", L"0.25", 0.25},
    {"anim_threshold1_huge_is_max", L"DisableAnimThreshold1", L"12345678", 9999999},
    {"drag_tolerance_in_range_kept", L"RightButtonDragTolerance", L"7", 7},
};

class AdvancedReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(AdvancedReadBack, StoresTheClampedValue) {
  const ReadBackCase& c = GetParam();
  // The editor's answer: every line with the record's value, then the case's change.
  SystemSettings system;
  qorm::util::PropertyTree tree;
  for (const AdvancedSettingRow& row : AdvancedSettingRows()) {
    // Separators are headings without a value, so they put no key into the answer.
    if (row.kind == AdvancedSettingRow::Kind::kSeparator) continue;
    tree.PutDouble(row.name, AdvancedSettingValue(system, row));
  }
  if (c.text) {
    tree.PutText(c.key, *c.text);
  } else {
    // The loop above has put a key for every value row, so it must be taken out again to count as
    // missing.
    tree.GetTree().erase(c.key);
  }
  ReadAdvancedSettings(tree, system);
  for (const AdvancedSettingRow& row : AdvancedSettingRows()) {
    if (row.name == std::wstring(c.key)) {
      EXPECT_DOUBLE_EQ(AdvancedSettingValue(system, row), c.expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, AdvancedReadBack, ::testing::ValuesIn(kReadBack),
                         CaseName<ReadBackCase>);

TEST(AdvancedSettings, UnchangedAnswerKeepsTheRecordAndEmptyAnswerGivesEditorDefaults) {
  // An answer carrying the record's values back changes nothing; without any key every value
  // takes the editor's default, which for "AnimationThreshold" is 30, not the built-in 10.
  SystemSettings system;
  qorm::util::PropertyTree tree;
  for (const AdvancedSettingRow& row : AdvancedSettingRows()) {
    if (row.kind != AdvancedSettingRow::Kind::kSeparator)
      tree.PutDouble(row.name, AdvancedSettingValue(system, row));
  }
  SystemSettings read = system;
  // Reading goes into a copy, so `system` stays as the reference. The match also needs every
  // built-in value to lie inside its row's range, or clamping would alter it.
  ReadAdvancedSettings(tree, read);
  EXPECT_EQ(read, system);
  // `read` still equals the built-in values here, so 30 has to come from the default for a missing
  // key.
  ReadAdvancedSettings(qorm::util::PropertyTree(), read);
  EXPECT_EQ(read.AnimationThreshold, 30);
  EXPECT_EQ(read.WheelDeltaX, 6);
  EXPECT_EQ(read.VisualStyle, 2);
}

TEST(AdvancedSettings, LinesInOrderUnderBothSeparators) {
  std::vector<std::wstring> names;
  for (const AdvancedSettingRow& row : AdvancedSettingRows()) {
    // The "-" lets one list check names, order and separators together. The parentheses are needed
    // because + binds tighter than ?:.
    names.push_back((row.kind == AdvancedSettingRow::Kind::kSeparator ? L"-" : L"") +
                    std::wstring(row.name));
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{
                       L"-【基本】", L"VisualStyle", L"MRUList", L"RightButtonDragTolerance",
                       L"AnimationThreshold", L"DisableAnimThreshold1", L"DisableAnimThreshold2",
                       L"WheelDeltaX", L"WheelDeltaZ", L"ShapeArrowLength", L"ShapeArrowAngle",
                       L"-【VELMORA for VisualComponent】", L"EnableVLVCMenu"}));
  // Indexes count the separators too: row 0 is the first heading, so 4 is AnimationThreshold, 7
  // WheelDeltaX and 8 WheelDeltaZ.
  const auto rows = AdvancedSettingRows();
  EXPECT_EQ(rows[7].description, std::wstring(L"マウスホイール ズーミング倍率(1～10)"));
  EXPECT_EQ(rows[4].defaultValue, 30);
  EXPECT_EQ(rows[8].kind, AdvancedSettingRow::Kind::kDouble);
}

}  // namespace
}  // namespace lumivane
