// The assembly editor's model: the tool line, the grid, the holder list and its commands, the
// tool pick and OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvelle/store/assembly_form.h"
#include "Corvelle/store/holder_form.h"

namespace qorm::cnc::editor {
namespace {

// Exercises the assembly editor's form without a window. Tools and holders enter the record
// through TakeTool() and the holder commands, typed text enters through ReadGrid(), and Rows(),
// HolderRows() and ToolLine() turn the record back into text. CanSave() is the gate for OK: it
// refuses a record without a tool or with a projection close to zero, while holders are optional.
// Holder commands take the selected index and return the index to select next, or -1 for none.
Tool SquareEndMill(const std::wstring& name = L"EM10") {
  Tool tool(10, 30, 70);
  tool.TYPE = 101;
  tool.NAME = name;
  return tool;
}

Holder NamedHolder(const std::wstring& name, double height = 10) {
  Holder holder;
  holder.NAME = name;
  holder.SEGMENTS = {{40, 40, height}};
  return holder;
}

std::vector<std::wstring> HolderNames(const AssemblyForm& form) {
  std::vector<std::wstring> names;
  for (const Holder& h : form.record.holders) names.push_back(h.NAME);
  return names;
}

std::wstring RowValue(const AssemblyForm& form, const std::wstring& key) {
  for (const FormGroup& group : form.Rows())
    for (const FormRow& row : group.rows)
      if (row.field == key) return row.value;
  return L"<none>";
}

// After Open() the assembly has an ID of its own while its tool's ID is empty, and that empty ID
// is what stands for no tool.
TEST(AssemblyForm, NewAssemblyIsRefusedAtOnce) {
  AssemblyForm form(0);
  form.Open();
  EXPECT_FALSE(form.record.ID.empty());
  EXPECT_TRUE(form.record.tool.ID.empty());
  EXPECT_EQ(form.ToolLine(), L"選択されていません");
  EXPECT_EQ(RowValue(form, L"PROJECTION"), L"50.000");
  EXPECT_TRUE(form.record.holders.empty());
  EXPECT_FALSE(form.CanSave());
  // A picked square end mill with no holder is accepted.
  EXPECT_TRUE(form.TakeTool(SquareEndMill()));
  EXPECT_TRUE(form.CanSave());
  // The refusal uses the holder editor's text.
  EXPECT_STREQ(kHolderParameterWarning,
               L"入力されたホルダーパラメータに問題があります。\n内容を確認して下さい。");
}

// The check is on the size, with 0.001 accepted: -0.0009 is refused and -30 passes. A NaN compares
// false with each number, so a check written only as "too small" would let it through.
TEST(AssemblyForm, ProjectionCheckKeepsTheSign) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"0", false},  {L"0.0005", false}, {L"-0.0009", false}, {L"nan", false},
      {L"-30", true}, {L"0.001", true},   {L"50.000", true},
  };
  for (const auto& [text, accepted] : cases) {
    AssemblyForm form(0);
    form.Open();
    form.TakeTool(SquareEndMill());
    form.ReadGrid({{L"PROJECTION", text}});
    EXPECT_EQ(form.CanSave(), accepted) << text;
  }
  AssemblyForm form(1);
  form.ReadGrid({{L"PROJECTION", L"-30"}});
  EXPECT_EQ(form.record.PROJECTION, -30);
  EXPECT_EQ(RowValue(form, L"PROJECTION"), L"-30.000");
}

// TakeTool() turns a wire down and leaves the record as it was, so the earlier tool's ID, name and
// line survive.
TEST(AssemblyForm, WirePickKeepsThePreviousTool) {
  AssemblyForm form(1);
  const Tool mill = SquareEndMill(L"kept");
  ASSERT_TRUE(form.TakeTool(mill));
  Tool wire;
  wire.TYPE = 401;
  wire.DIA = 0.25;
  wire.LENGTH = 150;
  EXPECT_FALSE(form.TakeTool(wire));
  EXPECT_EQ(form.record.tool.ID, mill.ID);
  EXPECT_EQ(form.record.tool.NAME, L"kept");
  EXPECT_EQ(form.ToolLine(), L" スクエアエンドミル/kept/径(10)/全長(70)");
}

TEST(AssemblyForm, ToolLines) {
  Tool saw;
  saw.TYPE = 501;
  saw.NAME = L"saw";
  saw.DIA = 305;
  saw.PARAM1 = 3.25;
  // The saw's line shows PARAM1 as its thickness in place of the length, so this number must not
  // turn up.
  saw.LENGTH = 999;
  Tool mill = SquareEndMill(L"mill");
  mill.DIA = 10.5;
  // Sizes show up to three decimals without trailing zeros: 70.1254 becomes 70.125, and 10.5 stays
  // 10.5.
  mill.LENGTH = 70.1254;
  Tool blank = mill;
  // A name and sizes are not enough; without an ID the line reads as unselected.
  blank.ID.clear();
  const std::pair<Tool, std::wstring> cases[] = {
      {saw, L" 鋸刃/saw/径(305)/厚み(3.25)"},
      {mill, L" スクエアエンドミル/mill/径(10.5)/全長(70.125)"},
      {blank, L"選択されていません"},
  };
  for (const auto& [tool, line] : cases) {
    AssemblyForm form(1);
    form.record.tool = tool;
    EXPECT_EQ(form.ToolLine(), line);
  }
}

TEST(AssemblyForm, HolderListCommands) {
  AssemblyForm form(1);
  form.AddHolder(NamedHolder(L"A"));
  form.AddHolder(NamedHolder(L"B"));
  // Insert on the first of two: the picked holder first and selected.
  EXPECT_EQ(form.InsertHolder(0, NamedHolder(L"C")), 0);
  EXPECT_EQ(HolderNames(form), (std::vector<std::wstring>{L"C", L"A", L"B"}));
  EXPECT_EQ(form.ChangeHolder(2, NamedHolder(L"D")), 2);
  EXPECT_EQ(HolderNames(form), (std::vector<std::wstring>{L"C", L"A", L"D"}));
  // An index outside the list changes nothing and returns -1.
  EXPECT_EQ(form.InsertHolder(-1, NamedHolder(L"X")), -1);
  EXPECT_EQ(form.ChangeHolder(3, NamedHolder(L"X")), -1);
  EXPECT_EQ(form.Run(HolderCommand::kUp, 0), 0);  // disabled at the top
  EXPECT_EQ(form.Run(HolderCommand::kDown, 2), 2);  // and at the bottom
  EXPECT_EQ(HolderNames(form), (std::vector<std::wstring>{L"C", L"A", L"D"}));
  // From C, A, D, moving row 0 down gives A, C, D; moving row 2 up then gives A, D, C. Both return
  // 1, because the selection follows the moved holder.
  EXPECT_EQ(form.Run(HolderCommand::kDown, 0), 1);
  EXPECT_EQ(form.Run(HolderCommand::kUp, 2), 1);
  EXPECT_EQ(HolderNames(form), (std::vector<std::wstring>{L"A", L"D", L"C"}));
  EXPECT_EQ(form.Run(HolderCommand::kDelete, 1), -1);
  EXPECT_EQ(HolderNames(form), (std::vector<std::wstring>{L"A", L"C"}));

  EXPECT_FALSE(form.IsEnabled(HolderCommand::kChange, -1));
  EXPECT_TRUE(form.IsEnabled(HolderCommand::kInsert, 1));
  EXPECT_FALSE(form.IsEnabled(HolderCommand::kUp, 0));
  EXPECT_FALSE(form.IsEnabled(HolderCommand::kDown, 1));
}

TEST(AssemblyForm, RowsHolderRowsAndReadGrid) {
  AssemblyForm form(1);
  Holder holder = NamedHolder(L"collet");
  holder.TYPE = 101;
  holder.TYPE2 = 201;
  holder.SEGMENTS = {{30, 30, 15.5}, {20, 20, 30}};
  form.AddHolder(holder);
  const auto rows = form.HolderRows();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 5u);
  EXPECT_EQ(rows[0][1], L"collet");
  // The height is the sum of the segments, 15.5 + 30.
  EXPECT_EQ(rows[0][2], L"45.5");
  EXPECT_TRUE(rows[0][4].empty());
  EXPECT_NE(rows[0][0], rows[0][3]);

  std::vector<std::wstring> keys;
  for (const FormGroup& group : form.Rows()) {
    for (const FormRow& row : group.rows) {
      keys.push_back(row.field);
      EXPECT_EQ(row.shape, row.field == L"PROJECTION") << row.caption;
    }
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"ID", L"NAME", L"COMMENT", L"TN", L"TD", L"TH",
                                             L"PROJECTION"}));
  const std::wstring id = form.record.ID;
  // The ID row cannot be edited through the grid, so the typed x is ignored. Numbers are read from
  // the leading part of the text: 12abc gives 12, and abc gives 0.
  form.ReadGrid({{L"ID", L"x"}, {L"NAME", L"asm"}, {L"TN", L"12abc"}, {L"TH", L"-3"},
                 {L"PROJECTION", L"abc"}});
  EXPECT_EQ(form.record.ID, id);
  EXPECT_EQ(form.record.NAME, L"asm");
  EXPECT_EQ(form.record.TN, 12);
  EXPECT_EQ(form.record.TD, 0);
  EXPECT_EQ(form.record.TH, -3);
  EXPECT_EQ(form.record.PROJECTION, 0);
  // Two things refuse this record, each enough alone: no tool was taken, and the projection is 0.
  EXPECT_FALSE(form.CanSave());
}

}  // namespace
}  // namespace qorm::cnc::editor
