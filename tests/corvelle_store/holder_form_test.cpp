// The holder editor's model: the grid rows, the segment list and its commands, OK and the
// segment editor's field check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Corvelle/store/holder_form.h"
#include "tests/support/case_table.h"

namespace qorm::cnc::editor {
namespace {

// A holder whose segments are told apart by their upper diameter: 1, 2, ... n.
HolderForm FormWithSegments(int count) {
  // These tests pass 0 for a new holder and 1 for an existing one. The form is used without
  // Open(), so it holds just the segments added here.
  HolderForm form(1);
  for (int i = 1; i <= count; ++i) form.record.SEGMENTS.push_back({double(i), double(i) + 0.5, 10});
  return form;
}

// Reduces the segment list to its upper diameters, so one comparison shows both which segments are
// left and their order.
std::vector<double> Order(const HolderForm& form) {
  std::vector<double> order;
  for (const HolderSegment& s : form.record.SEGMENTS) order.push_back(s.topDiameter);
  return order;
}

// Open() on a new holder starts the record afresh: it gives another ID, drops a name set earlier
// and puts in one default segment.
TEST(HolderForm, NewHolderHasOneSegmentListedUpperHeightLower) {
  HolderForm form(0);
  const std::wstring old_id = form.record.ID;
  form.record.NAME = L"typed before opening";
  form.Open();
  EXPECT_NE(form.record.ID, old_id);
  EXPECT_FALSE(form.record.ID.empty());
  EXPECT_TRUE(form.record.NAME.empty());
  ASSERT_EQ(form.record.SEGMENTS.size(), 1u);
  EXPECT_EQ(form.record.SEGMENTS[0], (HolderSegment{30, 30, 15}));
  // A segment stores upper diameter, lower diameter, height, but a row shows the height in the
  // middle: {30, 30, 15} becomes 30, 15, 30.
  EXPECT_EQ(form.SegmentRows(), (std::vector<std::vector<std::wstring>>{{L"30", L"15", L"30"}}));

  // An existing holder opens as the caller gave it.
  HolderForm existing(1);
  existing.record.NAME = L"BT40";
  const std::wstring id = existing.record.ID;
  existing.Open();
  EXPECT_EQ(existing.record.ID, id);
  EXPECT_EQ(existing.record.NAME, L"BT40");
  // The default segment is for new holders only; an existing one without segments stays empty.
  EXPECT_TRUE(existing.record.SEGMENTS.empty());
}

// One row of the command table. `run` gets a form with `count` segments, changes it and returns
// the new selection, which is checked against `selection`; `order` is the expected list of upper
// diameters.
struct SegmentCase {
  const char* name;
  int count;
  std::function<int(HolderForm&)> run;
  std::vector<double> order;
  int selection;  // what the command leaves selected
};

// 99 lies outside the diameters 1 to 4 that the table's forms start with, so this segment stands
// out in the expected order.
const HolderSegment kNew{99, 98, 7};

// A command that moves or places a segment returns that segment's new index, and deleting returns
// -1. One that cannot act hands back the index it was given, even an invalid one such as 3 of
// three. Moving to an end shifts the others along and does not swap: {1, 2, 3, 4} with the last
// sent first gives {4, 1, 2, 3}, not {4, 2, 3, 1}.
const SegmentCase kSegmentCases[] = {
    {"add_appends_and_selects_it", 2,
     [](HolderForm& f) { return f.ApplyEdit(SegmentEdit::kAdd, -1, kNew); }, {1, 2, 99}, 2},
    {"insert_on_second_of_three", 3,
     [](HolderForm& f) { return f.ApplyEdit(SegmentEdit::kInsert, 1, kNew); }, {1, 99, 2, 3}, 1},
    {"insert_without_selection_does_nothing", 3,
     [](HolderForm& f) { return f.ApplyEdit(SegmentEdit::kInsert, -1, kNew); }, {1, 2, 3}, -1},
    {"properties_replace_the_selected", 3,
     [](HolderForm& f) { return f.ApplyEdit(SegmentEdit::kProperties, 2, kNew); }, {1, 2, 99}, 2},
    {"to_first_on_last_of_four", 4,
     [](HolderForm& f) { return f.Run(SegmentCommand::kToFirst, 3); }, {4, 1, 2, 3}, 0},
    {"to_last_on_first_of_four", 4,
     [](HolderForm& f) { return f.Run(SegmentCommand::kToLast, 0); }, {2, 3, 4, 1}, 3},
    {"up_on_second", 3, [](HolderForm& f) { return f.Run(SegmentCommand::kUp, 1); }, {2, 1, 3}, 0},
    {"down_on_second", 3, [](HolderForm& f) { return f.Run(SegmentCommand::kDown, 1); },
     {1, 3, 2}, 2},
    {"up_on_first_does_nothing", 3, [](HolderForm& f) { return f.Run(SegmentCommand::kUp, 0); },
     {1, 2, 3}, 0},
    {"down_on_last_does_nothing", 3,
     [](HolderForm& f) { return f.Run(SegmentCommand::kDown, 2); }, {1, 2, 3}, 2},
    {"delete_leaves_no_selection", 3,
     [](HolderForm& f) { return f.Run(SegmentCommand::kDelete, 1); }, {1, 3}, -1},
    {"delete_past_the_end_does_nothing", 3,
     [](HolderForm& f) { return f.Run(SegmentCommand::kDelete, 3); }, {1, 2, 3}, 3},
};

class SegmentCommands : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCommands, LeaveOrderAndSelection) {
  const SegmentCase& c = GetParam();
  HolderForm form = FormWithSegments(c.count);
  // Has to run before Order() reads the form, since the command edits the segments in place.
  EXPECT_EQ(c.run(form), c.selection);
  EXPECT_EQ(Order(form), c.order);
}

INSTANTIATE_TEST_SUITE_P(HolderForm, SegmentCommands, ::testing::ValuesIn(kSegmentCases),
                         CaseName<SegmentCase>);

// Insert and properties both start from the selected segment's values, while add ignores the
// selection. An index outside the list gives nullopt rather than a zero segment, so callers can
// tell "no segment" from "blank segment".
TEST(HolderForm, EditorOpensWithTheSelectedSegmentOrZeros) {
  const HolderForm form = FormWithSegments(3);
  EXPECT_EQ(form.EditorValues(SegmentEdit::kInsert, 1), form.record.SEGMENTS[1]);
  EXPECT_EQ(form.EditorValues(SegmentEdit::kProperties, 2), form.record.SEGMENTS[2]);
  EXPECT_EQ(form.EditorValues(SegmentEdit::kAdd, 1), HolderSegment{});
  EXPECT_EQ(form.EditorValues(SegmentEdit::kInsert, -1), std::nullopt);
  EXPECT_EQ(form.EditorValues(SegmentEdit::kProperties, 3), std::nullopt);
}

TEST(HolderForm, CommandStatesFollowTheSelection) {
  const HolderForm form = FormWithSegments(3);
  using C = SegmentCommand;
  // insert, to first, up, down, to last, delete, properties
  const C commands[] = {C::kInsert, C::kToFirst, C::kUp, C::kDown, C::kToLast, C::kDelete,
                        C::kProperties};
  // Each pair is a selection and the expected states in the order of `commands`. With three
  // segments, -1 and 3 are just outside the valid range and disable all seven. At 0 the two upward
  // moves are off, and at 2 the two downward ones.
  const std::pair<int, std::vector<bool>> cases[] = {
      {-1, {false, false, false, false, false, false, false}},
      {0, {true, false, false, true, true, true, true}},
      {1, {true, true, true, true, true, true, true}},
      {2, {true, true, true, false, false, true, true}},
      {3, {false, false, false, false, false, false, false}},
  };
  for (const auto& [selection, expected] : cases) {
    std::vector<bool> enabled;
    for (C command : commands) enabled.push_back(form.IsEnabled(command, selection));
    EXPECT_EQ(enabled, expected) << "selection " << selection;
  }
}

// Open() supplies the one segment that makes a new holder savable, so deleting it must block
// saving again.
TEST(HolderForm, OkNeedsASegment) {
  HolderForm form(0);
  form.Open();
  EXPECT_TRUE(form.CanSave());
  EXPECT_EQ(form.Run(SegmentCommand::kDelete, 0), -1);
  EXPECT_FALSE(form.CanSave());
}

// The accepted range runs from 0.01 to 999.999, and the cases fit rounding to three decimals
// before the range check: 0.0096 becomes 0.010 and passes, while 999.9996 becomes 1000 and fails.
// Text after a leading number is dropped, so "12abc" reads as 12.
TEST(HolderForm, SegmentValueRangeAndExpressions) {
  const std::pair<const wchar_t*, double> taken[] = {
      {L"0.01", 0.01}, {L"999.999", 999.999}, {L"20+5", 25}, {L" 12.5 ", 12.5},
      {L"10/4", 2.5},  {L"0.0096", 0.01},     {L"12abc", 12}};
  for (const auto& [text, expected] : taken) {
    double value = -1;
    EXPECT_TRUE(HolderForm::ReadSegmentValue(text, value)) << text;
    EXPECT_DOUBLE_EQ(value, expected) << text;
  }
  for (const wchar_t* text : {L"0", L"1000", L"0.004", L"999.9996", L"-5", L"", L"abc",
                              L"1/0"}) {
    // No accepted value is negative, so a remaining -1 proves that a refused text leaves the
    // output untouched.
    double value = -1;
    EXPECT_FALSE(HolderForm::ReadSegmentValue(text, value)) << text;
    EXPECT_EQ(value, -1) << text;
  }
}

TEST(HolderForm, RowsAndReadGrid) {
  HolderForm form(1);
  form.record.TYPE = 101;
  form.record.TYPE2 = 777;  // a code the list does not offer still shows
  form.record.MAKER = 0;
  const std::vector<FormGroup> groups = form.Rows();
  std::vector<std::wstring> captions;
  std::vector<FormRow> rows;
  for (const FormGroup& group : groups) {
    captions.push_back(group.caption);
    // Flattens the groups, so the row indices below count across all of them: 3 is TYPE, 4 is
    // TYPE2 and 5 is MAKER.
    rows.insert(rows.end(), group.rows.begin(), group.rows.end());
  }
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"基本情報", L"パラメータ", L"メーカー情報"}));
  std::vector<std::wstring> keys;
  for (const FormRow& row : rows) keys.push_back(row.field);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"ID", L"NAME", L"COMMENT", L"TYPE", L"TYPE2",
                                             L"MAKER", L"MAKERNAME", L"SERIES", L"MODEL", L"CODE",
                                             L"MAKERCOMMENT"}));
  EXPECT_FALSE(rows[0].enabled);
  EXPECT_TRUE(rows[0].readOnly);
  for (const FormRow& row : rows) EXPECT_FALSE(row.shape) << row.caption;

  const FormRow& spindle = rows[3];
  EXPECT_EQ(spindle.kind, RowKind::kList);
  ASSERT_EQ(spindle.choices.size(), 9u);
  EXPECT_EQ(spindle.choices.front(), L"(000) 不明");
  // The first five characters are the bracketed code; comparing only these leaves the label free
  // to change.
  EXPECT_EQ(spindle.choices.back().substr(0, 5), L"(999)");
  EXPECT_EQ(spindle.value.substr(0, 5), L"(101)");
  // The shown value must equal one of the list's entries in full, label included.
  EXPECT_NE(std::find(spindle.choices.begin(), spindle.choices.end(), spindle.value),
            spindle.choices.end());
  // Code 200 must not be offered for TYPE2.
  for (const std::wstring& entry : rows[4].choices) EXPECT_NE(entry.substr(0, 5), L"(200)");
  EXPECT_EQ(rows[4].value, L"(777) 不明");
  EXPECT_EQ(rows[5].choices.front(), L"(000) 不明");

  const std::wstring id = form.record.ID;
  // ReadGrid takes field names with the text of their rows. Of a list row only the code in
  // brackets counts, so "(104) whatever" stores 104. Text without a code stores 0, which here
  // replaces the 777 set above. A changed ID is ignored.
  form.ReadGrid({{L"ID", L"changed"},
                 {L"NAME", L"collet"},
                 {L"TYPE", L"(104) whatever"},
                 {L"TYPE2", L"no code"},
                 {L"MAKERCOMMENT", L"line"}});
  EXPECT_EQ(form.record.ID, id);
  EXPECT_EQ(form.record.NAME, L"collet");
  EXPECT_EQ(form.record.TYPE, 104);
  EXPECT_EQ(form.record.TYPE2, 0);
  EXPECT_EQ(form.record.MAKERCOMMENT, L"line");
  EXPECT_EQ(form.record.MAKER, 0);  // its row was not given: untouched
}

}  // namespace
}  // namespace qorm::cnc::editor
