// The property dialogs' rows and their read-back: what each dialog shows and what OK gives
// back to the caller.
#include "Lumivane/edit/object_property_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lumivane_edit/object_samples.h"

namespace lumivane {
namespace {

// "group|caption|value|editable" per row.
std::vector<std::wstring> Lines(const std::vector<PropertyRow>& rows) {
  // Turning each row into one string lets a whole dialog be compared at once, order included. The
  // row's kind is not part of the string and has to be checked separately.
  std::vector<std::wstring> lines;
  for (const PropertyRow& r : rows) {
    lines.push_back(r.group + L"|" + r.caption + L"|" + r.value + (r.editable ? L"|e" : L"|r"));
  }
  return lines;
}

PropertyRow& Row(std::vector<PropertyRow>& rows, const std::wstring& caption) {
  // Returns a reference to the first row with this caption, so a test can change its value the way
  // a user would. Captions are taken as unique within a dialog.
  for (PropertyRow& r : rows) {
    if (r.caption == caption) return r;
  }
  // The first row is returned only so that the test can go on after the recorded failure; the list
  // must not be empty.
  ADD_FAILURE() << "no row";
  return rows.front();
}

TEST(ObjectPropertyRows, EachDialogShowsItsRowsInOrder) {
  // The sample path has no colour of its own, so its colour row shows -1. Rows marked r are shown
  // only and do not take part in the read-back.
  EXPECT_EQ(Lines(PathPropertyRows(test::SamplePathProperties())),
            (std::vector<std::wstring>{
                L"基本|名前|粗加工|e", L"基本|パス|/work/paths/rough.path|r", L"基本|色|-1|e",
                L"工具|工具番号|7|e", L"工具|工具名|EM10|e", L"工具|回転数|12000|e",
                L"工具|ヘッド番号|2|e", L"その他|OP_ID|OP10|e", L"その他|WCS|G54|r",
                L"その他|Toolpath Group|Group A|r", L"その他|Variables|A=1,B=2|r"}));
  EXPECT_EQ(Lines(ModelPropertyRows({L"ワーク", "/m/work.stl"})),
            (std::vector<std::wstring>{L"基本|名前|ワーク|e", L"基本|パス|/m/work.stl|r"}));
  EXPECT_EQ(Lines(ToolPropertyRows({L"EM10", "/t/em10.stl", 3, 1})),
            (std::vector<std::wstring>{L"基本|名前|EM10|e", L"基本|パス|/t/em10.stl|r",
                                       L"工具|工具番号|3|e", L"工具|タイプ|1: 工具|e"}));
  // A flag of 0 selects the holder text in the type row, which is the last one. Its kind is
  // checked here because Lines leaves it out.
  const auto holder = ToolPropertyRows({L"BT40", "", 0, 0});
  EXPECT_EQ(holder.back().value, kToolTypeHolder);
  EXPECT_EQ(holder.back().kind, PropertyRowKind::kToolType);
}

TEST(ObjectPropertyRows, PathColourMinusOneMeansNoColourOfItsOwn) {
  PathProperties path = test::SamplePathProperties();
  auto rows = PathPropertyRows(path);
  EXPECT_EQ(Row(rows, L"色").kind, PropertyRowKind::kColor);
  // Reading back an untouched dialog must not turn -1 into a colour; pressing OK without a change
  // would otherwise give the path one.
  ReadBackPathRows(rows, path);
  EXPECT_FALSE(path.hasColor) << "a path without a colour keeps none";

  Row(rows, L"色").value = L"255";
  ReadBackPathRows(rows, path);
  EXPECT_TRUE(path.hasColor);
  EXPECT_EQ(path.color, 255);
  // The rows are built anew from the changed path, so this checks that 255 is shown again and not
  // merely left over from the edit above.
  EXPECT_EQ(Row(rows = PathPropertyRows(path), L"色").value, L"255");

  Row(rows, L"色").value = L"-1";
  ReadBackPathRows(rows, path);
  EXPECT_FALSE(path.hasColor) << "choosing the settings' colour again removes it";
}

TEST(ObjectPropertyRows, PathReadBackTakesEditableRowsOnly) {
  PathProperties path = test::SamplePathProperties();
  // These two fields have no row. Read-back must change the given path in place and leave them
  // alone; building a new path from the rows would reset them.
  path.op_num = 4;
  path.opType = 2;
  auto rows = PathPropertyRows(path);
  Row(rows, L"名前").value = L"仕上げ";
  // Number rows are free text, read up to the first character that is no digit: 8000rpm gives
  // 8000, while abc and an empty field give 0.
  Row(rows, L"工具番号").value = L"abc";
  Row(rows, L"回転数").value = L"8000rpm";
  Row(rows, L"ヘッド番号").value = L"";
  Row(rows, L"工具名").value = L"BM6";
  Row(rows, L"OP_ID").value = L"OP20";
  // A user cannot edit this row or the file row. They are changed here to prove that read-back
  // goes by editable and does not simply copy every value.
  Row(rows, L"WCS").value = L"G55";
  Row(rows, L"パス").value = L"/elsewhere";
  ReadBackPathRows(rows, path);
  EXPECT_EQ(path.name, L"仕上げ");
  EXPECT_EQ(path.toolNumber, 0) << "abc as tool number gives 0";
  EXPECT_EQ(path.spindleSpeed, 8000);
  EXPECT_EQ(path.headNumber, 0);
  EXPECT_EQ(path.toolName, L"BM6");
  EXPECT_EQ(path.op_id, L"OP20");
  EXPECT_EQ(path.wcsName, L"G54") << "read-only rows are not read back";
  EXPECT_EQ(path.file, "/work/paths/rough.path");
  EXPECT_EQ(path.op_num, 4);
  EXPECT_EQ(path.opType, 2);
}

TEST(ObjectPropertyRows, ToolFlagIsTheTypeRowsFirstDigit) {
  ToolProperties tool{L"EM10", "/t/em10.stl", 3, 1};
  auto rows = ToolPropertyRows(tool);
  // The type row holds a text such as "1: 工具", and only its leading digit goes back into partFlag.
  // The texts must therefore keep their number in front.
  Row(rows, L"タイプ").value = kToolTypeHolder;
  Row(rows, L"工具番号").value = L"12";
  Row(rows, L"名前").value = L"BT40";
  ReadBackToolRows(rows, tool);
  EXPECT_EQ(tool.partFlag, 0);
  EXPECT_EQ(tool.number, 12);
  EXPECT_EQ(tool.name, L"BT40");
  Row(rows, L"タイプ").value = kToolTypeTool;
  ReadBackToolRows(rows, tool);
  EXPECT_EQ(tool.partFlag, 1);

  // A model gives back just its name; the file row is read-only, so the path stays as it was.
  ModelProperties model{L"ワーク", "/m/work.stl"};
  auto modelRows = ModelPropertyRows(model);
  Row(modelRows, L"名前").value = L"治具";
  ReadBackModelRows(modelRows, model);
  EXPECT_EQ(model.name, L"治具");
  EXPECT_EQ(model.file, "/m/work.stl");
}

}  // namespace
}  // namespace lumivane
