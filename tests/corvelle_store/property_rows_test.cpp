// The property rows of tools, holders and assemblies, with the blank records.
#include "Corvelle/store/property_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorm::cnc::browser {
namespace {

const PropertyGroup& Group(const std::vector<PropertyGroup>& groups, const std::wstring& name) {
  for (const PropertyGroup& group : groups)
    if (group.caption == name) return group;
  // Static, so that the returned reference stays valid after the call.
  static const PropertyGroup kNone{L"<none>", {}};
  ADD_FAILURE() << "no group";
  return kNone;
}

// The value of a caption in a group; "<none>" when the group has no such row.
std::wstring Value(const std::vector<PropertyGroup>& groups, const std::wstring& group,
                   const std::wstring& caption) {
  for (const PropertyRow& row : Group(groups, group).rows)
    if (row.caption == caption) return row.value;
  return L"<none>";
}

// Keeps the row order, so comparing the result checks the sequence of rows as well as their
// presence.
std::vector<std::wstring> Captions(const PropertyGroup& group) {
  std::vector<std::wstring> captions;
  for (const PropertyRow& row : group.rows) captions.push_back(row.caption);
  return captions;
}

TEST(PropertyRows, BlankTool) {
  const auto groups = ToolProperties(BlankTool());
  // Must stop the test on a mismatch, because groups[0] is read next.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].caption, L"基本情報");
  EXPECT_EQ(Value(groups, L"基本情報", L"種別"), L"不明");
  EXPECT_EQ(Value(groups, L"基本情報", L"識別ID"), L"");
  EXPECT_EQ(Value(groups, L"パラメータ", L"T/D/H"), L"0/0/0");
  EXPECT_EQ(Value(groups, L"パラメータ", L"刃数"), L"4");
  EXPECT_EQ(Value(groups, L"パラメータ", L"刃先角"), L"<none>");
  EXPECT_EQ(Value(groups, L"パラメータ", L"全長"), L"0");
  EXPECT_EQ(Value(groups, L"メーカー情報", L"メーカー"), L"不明");  // maker 0
  EXPECT_EQ(Value(groups, L"メーカー情報", L"材質"), L"不明");
  EXPECT_EQ(Value(groups, L"拡張パラメータ", L"取付方向"), L"既定");
}

// The type decides which parameter rows exist, so each part sets TYPE and checks the rows or
// values that result.
TEST(PropertyRows, ParameterRowsFollowTheType) {
  Tool chamfer = BlankTool();
  chamfer.TYPE = 105;
  chamfer.FLUTEANGLE = 45.0;
  chamfer.DIA = 10.5;
  chamfer.MODEL = L"M-1";
  chamfer.CODE = L"C-1";
  chamfer.SetAttachDir(5);
  const auto groups = ToolProperties(chamfer);
  const auto captions = Captions(Group(groups, L"パラメータ"));
  EXPECT_EQ(captions, (std::vector<std::wstring>{
                          L"T/D/H", L"工具径", L"工具径2", L"コーナーR", L"刃先角", L"テーパ角",
                          L"刃数", L"刃長", L"首下長", L"首径", L"首テーパ角", L"首接続長",
                          L"首角度", L"首部R", L"シャンクテーパ角", L"シャンク径", L"全長"}));
  // Numbers are shown without trailing zeros: 45.0 gives "45" and 10.5 gives "10.5".
  EXPECT_EQ(Value(groups, L"パラメータ", L"刃先角"), L"45");
  EXPECT_EQ(Value(groups, L"パラメータ", L"工具径"), L"10.5");
  EXPECT_EQ(Value(groups, L"メーカー情報", L"メーカー型番"), L"M-1");
  EXPECT_EQ(Value(groups, L"メーカー情報", L"コード番号"), L"C-1");
  EXPECT_EQ(Value(groups, L"拡張パラメータ", L"取付方向"), L"Z+");

  // The copy still has FLUTEANGLE 45, so the missing row is due to the type and not to an unset
  // value.
  Tool square = chamfer;
  square.TYPE = 101;
  EXPECT_EQ(Value(ToolProperties(square), L"パラメータ", L"刃先角"), L"<none>");

  Tool turning = BlankTool();
  turning.TYPE = 301;
  struct Case {
    int flute;
    const wchar_t* shape;
    const wchar_t* position;
  };
  // For type 301, FLUTE carries both shape and position. The cases fit a split by hundreds: 202
  // gives position 2 and shape code 2, while 7 gives position 0 and a shape code without a name.
  for (const Case& c :
       {Case{202, L"四角", L"2"}, Case{203, L"菱形", L"2"}, Case{7, L"不明", L"0"}}) {
    turning.FLUTE = c.flute;
    const auto rows = ToolProperties(turning);
    EXPECT_EQ(Value(rows, L"パラメータ", L"形状"), c.shape) << c.flute;
    EXPECT_EQ(Value(rows, L"パラメータ", L"刃先位置"), c.position) << c.flute;
    // The number of rows stays the same even when the code is unknown.
    EXPECT_EQ(Captions(Group(rows, L"パラメータ")).size(), 6u);
  }

  Tool wire = BlankTool();
  wire.TYPE = 401;
  wire.PARAM1 = 12.25;
  // For type 401 the value of this row comes from PARAM1.
  EXPECT_EQ(Value(ToolProperties(wire), L"パラメータ", L"下ガイド距離"), L"12.25");
  Tool saw = BlankTool();
  saw.TYPE = 501;
  EXPECT_EQ(Captions(Group(ToolProperties(saw), L"パラメータ")),
            (std::vector<std::wstring>{L"鋸刃直径", L"鋸刃厚"}));

  Tool other = BlankTool();
  other.TYPE = 999;
  const auto otherGroups = ToolProperties(other);
  ASSERT_EQ(otherGroups.size(), 4u);
  // A type without parameter rows still keeps the group itself, so the count above remains four.
  EXPECT_TRUE(Group(otherGroups, L"パラメータ").rows.empty());
}

TEST(PropertyRows, Holder) {
  Holder holder = BlankHolder();
  EXPECT_EQ(holder.ID, L"");
  holder.SEGMENTS = {{40, 40, 30}, {20, 20, 15.5}};
  holder.MODEL = L"model";
  const auto groups = HolderProperties(holder);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(Value(groups, L"パラメータ", L"段数"), L"2");
  // The sum of the segment heights, 30 + 15.5.
  EXPECT_EQ(Value(groups, L"パラメータ", L"高さ"), L"45.5");
  EXPECT_EQ(Value(groups, L"メーカー情報", L"メーカー型番"), L"model");
  // Holders have neither a material row nor a type row, although tools have both.
  EXPECT_EQ(Value(groups, L"メーカー情報", L"材質"), L"<none>");
  EXPECT_EQ(Value(groups, L"基本情報", L"種別"), L"<none>");
}

TEST(PropertyRows, Assembly) {
  const auto blank = AssemblyProperties(BlankAssembly());
  EXPECT_EQ(Value(blank, L"パラメータ", L"突出し長"), L"0");
  EXPECT_EQ(Value(blank, L"パラメータ", L"工具ID"), L"");
  EXPECT_EQ(Value(blank, L"基本情報", L"識別ID"), L"");
  EXPECT_EQ(Value(blank, L"パラメータ", L"ホルダー段数"), L"0");

  Assembly assembly = BlankAssembly();
  // Three different numbers, so that a mix-up in the T/D/H text would show.
  assembly.TN = 1;
  assembly.TD = 2;
  assembly.TH = 3;
  assembly.tool.TYPE = 105;
  assembly.tool.FLUTE = 2;
  Holder lower, upper;
  lower.ID = L"h1";
  upper.ID = L"h2";
  assembly.holders = {lower, upper};
  const auto groups = AssemblyProperties(assembly);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[2].caption, L"工具メーカー情報");
  EXPECT_EQ(Value(groups, L"パラメータ", L"T/D/H"), L"1/2/3");
  EXPECT_EQ(Value(groups, L"パラメータ", L"刃数"), L"2");
  // No angle is set in this test, so 90 comes from the defaults.
  EXPECT_EQ(Value(groups, L"パラメータ", L"刃先角"), L"90");
  EXPECT_EQ(Value(groups, L"パラメータ", L"ホルダー段数"), L"2");
  EXPECT_EQ(Value(groups, L"パラメータ", L"ホルダーID"), L"h1 h2");
  // Value returns only the short text, so the row is searched again for fullText. There each ID
  // ends with a line break, the last one included, while the short text joins them with spaces. A
  // missing row would already have failed the check above.
  for (const PropertyRow& row : Group(groups, L"パラメータ").rows) {
    if (row.caption == L"ホルダーID") {
      EXPECT_EQ(row.fullText, L"h1\nh2\n");
    }
  }
}

}  // namespace
}  // namespace qorm::cnc::browser
