// The browser's category trees, list columns, comparisons, list fill and chosen record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Corvelle/store/browse_columns.h"
#include "Corvelle/store/browse_records.h"
#include "Corvelle/store/browse_tree.h"
#include "tests/corvelle_store/store_fixture.h"

namespace qorm::cnc::browser {
namespace {

// Checks what the record browser shows and returns, from the category tree to the chosen record. A
// mode (tool, holder or assembly) and a category code select the content: CategoryTree() lists the
// codes, FillRecords() loads the matching records from an open store, and the column tables turn a
// record into cell texts and compare two records. BrowseChoice is given a mode and an index into
// the loaded records, so the fill has to come first. The tree and column cases need no store; the
// BrowseFill cases work on the one SetUp() fills.
std::vector<int> Codes(const std::vector<CategoryNode>& nodes) {
  std::vector<int> codes;
  for (const CategoryNode& node : nodes) codes.push_back(node.code);
  return codes;
}

// The result points into the vector passed in, so callers keep the tree in a local variable while
// they use it. It is null for a code that is not in the tree.
const CategoryNode* Find(const std::vector<CategoryNode>& nodes, int code) {
  for (const CategoryNode& node : nodes)
    if (node.code == code) return &node;
  return nullptr;
}

// Each bit removes a group together with its child node: 0x10 takes 500 and 501, 0x20 takes 300
// and 301. Bits combine, so 0xF0 removes four groups. The root 1 and the search node 2 stay, with
// 2 at the end.
TEST(BrowseTree, ToolTreeDropsTheGroupsOfEachOptionBit) {
  const std::vector<int> all = {1,   100, 101, 102, 103, 104, 105, 106, 107,
                                108, 200, 201, 202, 203, 204, 205, 206, 208,
                                300, 301, 400, 401, 500, 501, 900, 999, 2};
  struct Case {
    std::uint32_t option;
    std::vector<int> dropped;
  };
  const Case cases[] = {
      {0, {}},
      {0x10, {500, 501}},
      {0x20, {300, 301}},
      {0x40, {400, 401}},
      {0x80, {900, 999}},
      {0xF0, {300, 301, 400, 401, 500, 501, 900, 999}},
  };
  for (const Case& c : cases) {
    // Filtering the full list keeps its order, so the order of the remaining nodes is checked as
    // well.
    std::vector<int> expected;
    for (int code : all)
      if (std::find(c.dropped.begin(), c.dropped.end(), code) == c.dropped.end())
        expected.push_back(code);
    const auto nodes = CategoryTree(kToolMode, c.option);
    EXPECT_EQ(Codes(nodes), expected) << "option " << c.option;
    // Holder and assembly trees ignore the bits.
    EXPECT_EQ(Codes(CategoryTree(kHolderMode, c.option)), Codes(CategoryTree(kHolderMode, 0)));
    EXPECT_EQ(Codes(CategoryTree(kAssemblyMode, c.option)), Codes(CategoryTree(kAssemblyMode, 0)));
  }
  const auto tools = CategoryTree(kToolMode, 0);
  EXPECT_EQ(Find(tools, 1)->caption, L"すべての工具");
  EXPECT_EQ(Find(tools, 1)->parent, 0);
  EXPECT_EQ(Find(tools, 205)->icon, 11);
  EXPECT_EQ(Find(tools, 205)->parent, 200);
  EXPECT_EQ(Find(tools, 301)->caption, L"旋削工具");
  EXPECT_EQ(Find(tools, 999)->icon, 22);
  EXPECT_EQ(Find(tools, 2)->icon, 21);
  EXPECT_EQ(Find(tools, 2)->caption, L"検索結果");
  EXPECT_EQ(Find(tools, 109), nullptr);
  EXPECT_EQ(Find(tools, 209), nullptr);
}

TEST(BrowseTree, HolderAndAssemblyTrees) {
  const auto holders = CategoryTree(kHolderMode, 0);
  EXPECT_EQ(Codes(holders), (std::vector<int>{1,   100, 101, 102, 103, 104, 105, 106, 107, 200,
                                              201, 202, 203, 204, 205, 207, 208, 900, 999, 2}));
  EXPECT_EQ(Find(holders, 1)->caption, L"すべてのホルダー");
  EXPECT_EQ(Find(holders, 107)->caption, L"HSK");
  EXPECT_EQ(Find(holders, 107)->icon, 18);
  EXPECT_EQ(Find(holders, 900)->caption, L"不明");
  EXPECT_EQ(Find(holders, 900)->icon, 22);
  EXPECT_EQ(Find(holders, 999)->parent, 900);
  EXPECT_EQ(Find(holders, 2)->icon, 21);

  // The four bits that prune the tool tree are set, yet 500 and 900 keep their place with their
  // children. Groups 300 and 400 are absent from this tree with option 0 as well.
  const auto assemblies = CategoryTree(kAssemblyMode, 0xF0);
  EXPECT_EQ(Codes(assemblies),
            (std::vector<int>{1,   100, 101, 102, 103, 104, 105, 106, 107, 108, 200, 201,
                              202, 203, 204, 205, 206, 208, 500, 501, 900, 999, 2}));
  EXPECT_EQ(Find(assemblies, 1)->caption, L"すべての工具アセンブリ");
  EXPECT_EQ(Find(assemblies, 1)->icon, 20);
  EXPECT_EQ(Find(assemblies, 100)->caption, L"ミーリング工具アセンブリ");
  EXPECT_EQ(Find(assemblies, 101)->caption, L"スクエアエンドミル");
  EXPECT_EQ(Find(assemblies, 501)->caption, L"鋸刃");
  EXPECT_EQ(Find(assemblies, 900)->caption, L"その他の工具アセンブリ");
  EXPECT_EQ(Find(assemblies, 2)->caption, L"検索結果");
  EXPECT_TRUE(CategoryTree(3, 0).empty());
}

// Icon numbers do not keep step with the codes: 201 has 8, but 205 has 11. Codes without an icon
// of their own, such as 109 and 0, share 22 with 900 and 999. The direction values 7 and -1 lie
// just outside the range and read as unknown.
TEST(BrowseTree, IconIndexAndAttachDirection) {
  const std::pair<int, int> icons[] = {
      {1, 0},    {101, 0},  {102, 1},  {108, 7},  {109, 22}, {201, 8},  {205, 11}, {208, 13},
      {209, 14}, {300, 16}, {401, 15}, {501, 17}, {2, 21},   {900, 22}, {999, 22}, {0, 22}};
  for (const auto& [code, icon] : icons) EXPECT_EQ(ToolImageIndex(code), icon) << code;
  EXPECT_EQ(AttachDirText(0), L"既定");
  EXPECT_EQ(AttachDirText(4), L"Y-");
  EXPECT_EQ(AttachDirText(6), L"Z-");
  EXPECT_EQ(AttachDirText(7), L"不明");
  EXPECT_EQ(AttachDirText(-1), L"不明");
  EXPECT_EQ(SearchNodeCaption(0), L"検索結果(0)");
}

// Record is deduced from the span, so the argument must already be a span of this type; a vector
// would not be converted during deduction.
template <class Record>
std::vector<std::wstring> Headers(std::span<const ListColumn<Record>> columns, bool shownOnly) {
  std::vector<std::wstring> headers;
  for (const auto& column : columns)
    if (!shownOnly || column.shown) headers.push_back(column.header);
  return headers;
}

TEST(BrowseColumns, TablesAndShownDefaults) {
  // The sizes are asserted first because the lines below index into the tables. The other cases
  // also name columns by position, so a column inserted in the middle shifts their numbers.
  ASSERT_EQ(ToolListColumns().size(), 25u);
  ASSERT_EQ(HolderListColumns().size(), 6u);
  ASSERT_EQ(AssemblyListColumns().size(), 29u);
  EXPECT_EQ(Headers(ToolListColumns(), true),
            (std::vector<std::wstring>{L"種別", L"名称", L"工具径", L"コーナーR", L"刃長", L"全長",
                                       L"刃数", L"材質", L"メーカー", L"備考"}));
  EXPECT_EQ(
      Headers(HolderListColumns(), true),
      (std::vector<std::wstring>{L"種別", L"名称", L"工具側", L"高さ", L"メーカー", L"備考"}));
  EXPECT_EQ(Headers(AssemblyListColumns(), true),
            (std::vector<std::wstring>{L"種別", L"アセンブリ名", L"工具径", L"コーナーR", L"刃長",
                                       L"全長", L"刃数", L"材質", L"T", L"D", L"H", L"突出し長",
                                       L"工具メーカー", L"備考"}));
  EXPECT_EQ(ToolListColumns()[13].header, std::wstring(L"テーパー角"));
  EXPECT_EQ(ToolListColumns()[2].align, Align::kRight);
  EXPECT_EQ(ToolListColumns()[0].width, 120);
  EXPECT_EQ(AssemblyListColumns()[7].align, Align::kRight);
  EXPECT_EQ(AssemblyListColumns()[8].width, 30);
  EXPECT_EQ(Headers(AssemblyListColumns(), false).back(), L"コーティング");
}

// Reals drop trailing zeros, so 12.0 reads 12. Code 0 for material or maker gives a blank cell
// rather than a name.
TEST(BrowseColumns, CellTexts) {
  Tool tool;
  tool.TYPE = 102;
  tool.DIA = 10.5;
  tool.LENGTH = 12.0;
  tool.FLUTE = 2;
  tool.MAKER = 0;
  tool.MATERIAL = 0;
  tool.MODEL = L"model";
  tool.CODE = L"code";
  const auto tools = ToolListColumns();
  EXPECT_EQ(tools[0].text(tool), L"ボールエンドミル");
  EXPECT_EQ(tools[2].text(tool), L"10.5");
  EXPECT_EQ(tools[5].text(tool), L"12");
  EXPECT_EQ(tools[6].text(tool), L"2");
  EXPECT_EQ(tools[7].text(tool), L"");  // material 0
  EXPECT_EQ(tools[8].text(tool), L"");  // maker 0
  EXPECT_EQ(tools[23].text(tool), L"code");

  Holder holder;
  holder.SEGMENTS = {{40, 40, 30}, {20, 20, 15.5}};
  EXPECT_EQ(HolderListColumns()[3].text(holder), L"45.5");

  Assembly assembly;
  assembly.TN = 3;
  assembly.TD = 13;
  assembly.TH = 23;
  // Tool columns of an assembly read its embedded tool, so columns 2 and 27 repeat the diameter
  // and code set above.
  assembly.tool = tool;
  const auto assemblies = AssemblyListColumns();
  EXPECT_EQ(assemblies[8].text(assembly), L"3");
  EXPECT_EQ(assemblies[9].text(assembly), L"13");
  EXPECT_EQ(assemblies[10].text(assembly), L"23");
  EXPECT_EQ(assemblies[2].text(assembly), L"10.5");
  EXPECT_EQ(assemblies[27].text(assembly), L"code");
}

TEST(BrowseColumns, Comparisons) {
  const auto tools = ToolListColumns();
  Tool a, b;
  // Reals within 1e-6 are equal; further apart they order, and descending negates.
  a.DIA = 10.0;
  b.DIA = 10.0000005;
  EXPECT_EQ(CompareBy(tools[2], a, b, true), 0);
  b.DIA = 10.00001;
  EXPECT_LT(CompareBy(tools[2], a, b, true), 0);
  EXPECT_GT(CompareBy(tools[2], a, b, false), 0);
  // Material and maker sort by code, not by the name shown.
  a.MATERIAL = 2;
  b.MATERIAL = 10;
  EXPECT_LT(CompareBy(tools[7], a, b, true), 0);
  // Type sorts by the name shown: "ボールエンドミル" (102) after "センタードリル" (201).
  a.TYPE = 102;
  b.TYPE = 201;
  // Sorting by code would give the opposite sign, since 102 is below 201.
  EXPECT_GT(CompareBy(tools[0], a, b, true), 0);
  // "T" sorts by number: 9 before 10.
  Assembly x, y;
  x.TN = 9;
  y.TN = 10;
  // Compared as text, 10 would come before 9.
  EXPECT_LT(CompareBy(AssemblyListColumns()[8], x, y, true), 0);
  // Text is ordinal over UTF-16: a character beyond the BMP is a surrogate pair (0xD83D...),
  // which sorts before U+FF01 although its code point is larger.
  a.NAME = L"\U0001F600";
  b.NAME = L"\uFF01";
  EXPECT_LT(CompareBy(tools[1], a, b, true), 0);
  // Letter case counts, as 0x41 is below 0x61, and a prefix sorts before the longer text.
  EXPECT_LT(CompareUtf16(L"A", L"a"), 0);
  EXPECT_LT(CompareUtf16(L"ab", L"abc"), 0);
  EXPECT_EQ(CompareUtf16(L"\U0001F600x", L"\U0001F600x"), 0);
  // Both characters share the first unit 0xD83D, so the second one decides: 0xDE01 against 0xDE00.
  EXPECT_GT(CompareUtf16(L"\U0001F601", L"\U0001F600"), 0);
}

// The store holds three tools of types 301, 102 and 202, one holder, and one assembly built from
// the ball end mill and that holder. Their IDs are saved in members because the records themselves
// are local to SetUp().
class BrowseFill : public test::StoreTest {
 protected:
  void SetUp() override {
    OpenLibrary();
    Tool turning = test::MakeTool(301, 1.0, L"turn");
    Tool ball = test::MakeTool(102, 10.0, L"ball 10");
    Tool drill = test::MakeTool(202, 5.0, L"drill 5");
    for (const Tool* t : {&turning, &ball, &drill}) ASSERT_EQ(store_.InsertTool(*t), 0);
    Holder holder = test::MakeHolder(101, 201, L"bt holder");
    holder_id_ = holder.ID;
    ASSERT_EQ(store_.InsertHolder(holder), 0);
    Assembly assembly;
    assembly.NAME = L"ball assembly";
    assembly.tool = ball;
    assembly.holders = {holder};
    assembly_id_ = assembly.ID;
    tool_id_ = ball.ID;
    ASSERT_EQ(store_.InsertAssembly(assembly), 0);
  }
  std::wstring holder_id_, assembly_id_, tool_id_;
  BrowseRecords records_;
};

// Group 200 also finds its children, which is how the drill of type 202 appears. An assembly is
// filed under the type of its tool, so category 102 finds the ball assembly.
TEST_F(BrowseFill, ByCategoryAndKeyword) {
  EXPECT_TRUE(FillRecords(store_, kToolMode, kAllCode, L"", records_).filled);
  EXPECT_EQ(records_.tools.size(), 3u);  // turning tools stay under the root
  FillRecords(store_, kToolMode, 200, L"", records_);
  EXPECT_EQ(test::Names(records_.tools), (std::vector<std::wstring>{L"drill 5"}));

  // An empty keyword empties the search list and counts 0 in tool mode.
  auto result = FillRecords(store_, kToolMode, kSearchCode, L"", records_);
  EXPECT_TRUE(records_.tools.empty());
  EXPECT_EQ(result.searchCaption, std::optional<std::wstring>(L"検索結果(0)"));
  result = FillRecords(store_, kToolMode, kSearchCode, L"ball", records_);
  EXPECT_EQ(test::Names(records_.tools), (std::vector<std::wstring>{L"ball 10"}));
  EXPECT_EQ(result.searchCaption, std::optional<std::wstring>(L"検索結果(1)"));
  // Holder and assembly searches leave the node caption alone.
  result = FillRecords(store_, kHolderMode, kSearchCode, L"bt", records_);
  EXPECT_EQ(records_.holders.size(), 1u);
  EXPECT_FALSE(result.searchCaption);
  result = FillRecords(store_, kAssemblyMode, 102, L"", records_);
  EXPECT_EQ(test::Names(records_.assemblies), (std::vector<std::wstring>{L"ball assembly"}));
  EXPECT_FALSE(result.searchCaption);
  EXPECT_EQ(records_.IndexOf(kAssemblyMode, assembly_id_), 0);
  EXPECT_EQ(records_.IndexOf(kAssemblyMode, L"missing"), -1);

  // This store was not opened, so the fill reports false instead of loading records.
  Corvelle closed;
  records_.tools.clear();
  EXPECT_FALSE(FillRecords(closed, kToolMode, kAllCode, L"", records_).filled);
}

// An ID found among the assemblies or tools decides the mode, whatever the third argument says. A
// holder's ID is not recognised, so the third argument comes back, as it does for an empty ID.
TEST_F(BrowseFill, DefaultItemModeFollowsAssembliesThenTools) {
  EXPECT_EQ(DefaultItemMode(store_, assembly_id_, kToolMode), kAssemblyMode);
  EXPECT_EQ(DefaultItemMode(store_, tool_id_, kAssemblyMode), kToolMode);
  EXPECT_EQ(DefaultItemMode(store_, holder_id_, kToolMode), kToolMode);
  EXPECT_EQ(DefaultItemMode(store_, holder_id_, kHolderMode), kHolderMode);
  EXPECT_EQ(DefaultItemMode(store_, L"", kHolderMode), kHolderMode);
}

// Each fill leaves the other modes' vectors alone, so the three results stand side by side in
// records_.
TEST_F(BrowseFill, GettersReturnDefaultsUnlessChosenInTheirMode) {
  FillRecords(store_, kToolMode, kAllCode, L"", records_);
  FillRecords(store_, kHolderMode, kAllCode, L"", records_);
  FillRecords(store_, kAssemblyMode, kAllCode, L"", records_);
  BrowseChoice choice;
  // Before OK nothing is chosen.
  EXPECT_EQ(choice.SelectedTool(records_).NAME, L"");
  EXPECT_EQ(choice.SelectedAssembly(records_).NAME, L"");
  choice.Choose(kToolMode, 1);
  EXPECT_EQ(choice.SelectedTool(records_).ID, records_.tools[1].ID);
  // A tool index does not pick a holder or an assembly.
  EXPECT_NE(choice.SelectedHolder(records_).ID, records_.holders[0].ID);
  choice.Choose(kToolMode, 1);
  EXPECT_NE(choice.SelectedAssembly(records_).ID, records_.assemblies[0].ID);
  // An index outside the vector, or -1, gives a default record.
  choice.Choose(kToolMode, 3);
  EXPECT_EQ(choice.SelectedTool(records_).NAME, L"");
  choice.Choose(kToolMode, -1);
  EXPECT_EQ(choice.SelectedTool(records_).NAME, L"");
  choice.Choose(kAssemblyMode, 0);
  const Assembly picked = choice.SelectedAssembly(records_);
  EXPECT_EQ(picked.NAME, L"ball assembly");
  ASSERT_EQ(picked.holders.size(), 1u);
  EXPECT_EQ(picked.holders[0].ID, holder_id_);
  // Reset() brings back the state before OK, where the getters give default records.
  choice.Reset();
  EXPECT_EQ(choice.SelectedAssembly(records_).NAME, L"");
}

}  // namespace
}  // namespace qorm::cnc::browser
