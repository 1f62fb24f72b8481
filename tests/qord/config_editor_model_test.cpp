// The settings editor's model: the find filter, the value colours, the changed state and
// OK's result, the context menu's rules, Modify's input box and the trees read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQord/config_editor_model.h"
#include "libQorm/util/property_tree.h"
#include "tests/support/case_table.h"

namespace qord {
namespace {

// Rows: 0 separator, 1 WheelDeltaX, 2 MaxUndo (off its default), 3 separator, 4 FontName
// (found only through its description), 5 Display.Scale.
ConfigEditorModel SampleModel() {
  // The tests below address these rows by literal index, so a row added or moved here shifts their
  // expectations. AddProperty takes name, value, default and description in that order.
  ConfigEditorModel model;
  model.AddSeparator(L"【基本】");
  model.AddProperty(L"WheelDeltaX", 120, 120, L"横スクロール量");
  model.AddProperty(L"MaxUndo", 50, 100, L"元に戻す回数");
  model.AddSeparator(L"【表示】");
  // The empty default matters: the Modify label must show a word in its place.
  model.AddProperty(L"FontName", L"MS Gothic", L"", L"Editor typeface");
  model.AddProperty(L"Display.Scale", 1.5, 1.0, L"");
  return model;
}

// `rows` holds the indexes of the rows that stay visible, in model order.
struct FilterCase {
  const char* name;
  const wchar_t* find;
  std::vector<int> rows;
};

// Separators 0 and 3 stay in every case, whatever the find text. "100" adds row 2 because
// MaxUndo's default is 100, though its value is 50.
const FilterCase kFilters[] = {
    {"empty_shows_all", L"", {0, 1, 2, 3, 4, 5}},
    {"capitals_find_mixed_case_name", L"WHEEL", {0, 1, 3}},
    {"found_through_description_only", L"typeface", {0, 3, 4}},
    {"found_through_value", L"gothic", {0, 3, 4}},
    {"found_through_default", L"100", {0, 2, 3}},
    {"nothing_matches_keeps_separators", L"zzz", {0, 3}},
    {"separator_title_is_not_searched", L"基本", {0, 3}},
};

class ConfigFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ConfigFilter, KeepsSeparatorsAndMatchingSettings) {
  EXPECT_EQ(SampleModel().VisibleRows(GetParam().find), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Editor, ConfigFilter, ::testing::ValuesIn(kFilters),
                         CaseName<FilterCase>);

// `make` is a plain function pointer, so the lambdas in the table must not capture. `value` is
// expected both as the current and as the initial text.
struct FormatCase {
  const char* name;
  ConfigEditorModel (*make)();
  const wchar_t* value;
  const wchar_t* default_value;
};

// The C++ type of the arguments is part of each case: 15.0 is stored as a double and must still
// read "15", without a decimal point.
const FormatCase kFormats[] = {
    {"double_whole", [] { ConfigEditorModel m; m.AddProperty(L"x", 15.0, 100.0, L""); return m; },
     L"15", L"100"},
    {"double_fractions", [] { ConfigEditorModel m; m.AddProperty(L"x", 0.1, 2.5, L""); return m; },
     L"0.1", L"2.5"},
    {"double_rounded_to_6", [] { ConfigEditorModel m; m.AddProperty(L"x", 1.23456789, 0.0, L"");
                                 // Six decimals are kept, so 1.23456789 rounds up to 1.234568,
                                 // while 0.0 loses its trailing zeros and reads "0".
                                 return m; },
     L"1.234568", L"0"},
    {"int_negative", [] { ConfigEditorModel m; m.AddProperty(L"x", -7, 0, L""); return m; },
     L"-7", L"0"},
    {"dword_shows_signed", [] { ConfigEditorModel m;
                                // The 32 bits are read as signed: 4294967295 is 2^32 - 1 and gives
                                // -1; 2147483648 is 2^31 and gives -2147483648.
                                m.AddProperty(L"x", std::uint32_t{4294967295u},
                                              std::uint32_t{2147483648u}, L"");
                                return m; },
     L"-1", L"-2147483648"},
};

class ConfigFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ConfigFormat, ValueAndDefaultTexts) {
  const ConfigEditorModel model = GetParam().make();
  ASSERT_EQ(model.rows().size(), 1u);
  EXPECT_EQ(model.rows()[0].value, GetParam().value);
  // A newly added row has its initial text equal to its value, so it starts out unchanged even
  // when off its default.
  EXPECT_EQ(model.rows()[0].initial_value, GetParam().value);
  EXPECT_EQ(model.rows()[0].default_value, GetParam().default_value);
}

INSTANTIATE_TEST_SUITE_P(Editor, ConfigFormat, ::testing::ValuesIn(kFormats),
                         CaseName<FormatCase>);

// Two comparisons decide the colour: value against initial_value (changed) comes first, then value
// against default_value. With neither difference there is no colour of its own, and the optional
// is empty.
TEST(ConfigEditor, ValueColourChangedWinsOverNonDefaultInBothSchemes) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ConfigEditorColors colors = ConfigEditorColorsFor(dark);
    EXPECT_EQ(colors.separator_background, dark ? 0x3C3C3Cu : 0xF0F0F0u);
    ConfigProperty row;
    row.value = row.initial_value = row.default_value = L"1";
    EXPECT_FALSE(ConfigEditorModel::ValueColor(row, colors).has_value());
    row.value = row.initial_value = L"2";  // off its default only
    EXPECT_EQ(ConfigEditorModel::ValueColor(row, colors), dark ? 0x808020u : 0xFF0000u);
    row.value = L"3";  // changed, and off its default
    EXPECT_EQ(ConfigEditorModel::ValueColor(row, colors), dark ? 0x2020C0u : 0x0000FFu);
    row.value = L"1";  // changed back to the default: still changed
    EXPECT_EQ(ConfigEditorModel::ValueColor(row, colors), dark ? 0x2020C0u : 0x0000FFu);
    ConfigProperty separator;
    separator.kind = ConfigProperty::kSeparator;
    EXPECT_FALSE(ConfigEditorModel::ValueColor(separator, colors).has_value());
  }
}

// The results 2 and 1 equal the Win32 IDCANCEL and IDOK. The comparison is of texts against the
// initial value, so equal numbers written differently count as a change.
TEST(ConfigEditor, OkReportsCancelUntilAValueDiffersByText) {
  ConfigEditorModel model = SampleModel();
  EXPECT_EQ(model.OkResult(), 2) << "nothing changed";
  ASSERT_TRUE(model.SetValue(1, L"0120"));
  EXPECT_EQ(model.OkResult(), 1) << "\"0120\" and \"120\" differ";
  ASSERT_TRUE(model.Restore(1));
  EXPECT_EQ(model.OkResult(), 2) << "Restore put the only change back";
  ASSERT_TRUE(model.SetValue(1, L"9"));
  ASSERT_TRUE(model.SetValue(1, L"120"));
  EXPECT_EQ(model.OkResult(), 2) << "changed back by hand";
  // Row 1 is back at "120" here, so Init alone makes the change: MaxUndo goes from its initial 50
  // to its default 100.
  ASSERT_TRUE(model.Init(2));
  EXPECT_EQ(model.rows()[2].value, L"100");
  EXPECT_EQ(model.OkResult(), 1);
}

TEST(ConfigEditor, MenuRulesAndChangesRefuseSeparatorsAndNoSelection) {
  ConfigEditorModel model = SampleModel();
  // -1 stands for no selection, 0 and 3 are the separators, and 6 is one past the last row.
  for (const int row : {-1, 0, 3, 6}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(model.CanModify(row));
    EXPECT_FALSE(model.CanRestore(row));
    EXPECT_FALSE(model.CanInit(row));
    EXPECT_FALSE(model.ModifyRequest(row).has_value());
    EXPECT_FALSE(model.SetValue(row, L"x"));
    EXPECT_FALSE(model.Restore(row));
    EXPECT_FALSE(model.Init(row));
  }
  // The refused SetValue must also leave the separator's text untouched.
  EXPECT_EQ(model.rows()[0].value, L"");
  // WheelDeltaX: unchanged and at its default; MaxUndo: off its default.
  EXPECT_TRUE(model.CanModify(1));
  // Restore needs a value that differs from the initial one, Init a value that differs from the
  // default.
  EXPECT_FALSE(model.CanRestore(1));
  EXPECT_FALSE(model.CanInit(1));
  EXPECT_TRUE(model.CanInit(2));
  EXPECT_FALSE(model.CanRestore(2));
  // Moving 50 to the default 100 swaps the two rules: there is now something to restore and
  // nothing to initialise.
  model.SetValue(2, L"100");
  EXPECT_TRUE(model.CanRestore(2));
  EXPECT_FALSE(model.CanInit(2));
}

TEST(ConfigEditor, ModifyAsksWithDescriptionAndDefaultInTheLabel) {
  const ConfigEditorModel model = SampleModel();
  const auto request = model.ModifyRequest(2);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->title, L"設定値入力");
  EXPECT_EQ(request->content, L"元に戻す回数");
  EXPECT_EQ(request->label, L"MaxUndo  (既定値: 100)");
  EXPECT_EQ(request->value, L"50");
  // An empty default is shown as 無し rather than as nothing after the colon.
  EXPECT_EQ(model.ModifyRequest(4)->label, L"FontName  (既定値: 無し)");
}

TEST(ConfigEditor, TreesTakeNamesAsPathsAndTheLaterDuplicate) {
  ConfigEditorModel model;
  model.AddSeparator(L"【基本】");
  model.AddProperty(L"A.B", 3, 0, L"");
  model.AddProperty(L"Same", L"first", L"", L"");
  model.AddProperty(L"Same", L"second", L"", L"");
  model.AddProperty(L"Kept", L"1", L"1", L"");
  qorm::util::PropertyTree all;
  model.GetProperty(all);
  // The dot in a name separates levels, so "A.B" becomes node B under node A, not one key with a
  // dot in it.
  EXPECT_EQ(all.GetText(L"A.B", L"<none>"), L"3");
  EXPECT_EQ(all.GetTree().get_child(L"A").get_child(L"B").data(), L"3");
  EXPECT_EQ(all.GetText(L"Same", L"<none>"), L"second");
  EXPECT_EQ(all.GetText(L"Kept", L"<none>"), L"1");
  EXPECT_EQ(all.GetTree().count(L"【基本】"), 0u);

  qorm::util::PropertyTree changed;
  model.GetChangedProperty(changed);
  // A.B and both Same rows are off their defaults, yet the tree is empty: only a difference from
  // the initial value counts as changed.
  EXPECT_TRUE(changed.GetTree().empty());
  // Row 4 is Kept, as the separator and both Same rows take an index each.
  model.SetValue(4, L"2");
  model.GetChangedProperty(changed);
  EXPECT_EQ(changed.GetText(L"Kept", L"<none>"), L"2");
  EXPECT_EQ(changed.GetTree().size(), 1u);
}

}  // namespace
}  // namespace qord
