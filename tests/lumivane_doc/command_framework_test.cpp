// The modelling command framework over a recording host and a real document: contour picking,
// the page buttons' sub-commands, entities made from polygons, and the kept picks that a
// change of the document outdates.
#include <gtest/gtest.h>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/viewer_strings.h"
#include "libQorm/string/resource_string.h"
#include "tests/lumivane_doc/command_fakes.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

class CommandFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewerStrings();
    doc.SetHintSink(&hints);
  }
  void Add(const std::wstring& uuID, std::vector<ShapeValue> entities) {
    doc.AppendShape(MakeLayer(uuID, std::move(entities)));
    doc.RenumberShapeEntities();
  }

  CLumivaneDoc doc;
  RecordingHints hints;
  FakeCommandHost host{doc};
};

TEST_F(CommandFramework, BeginShowsThePickPageAndPicksLinesAndArcsWithTheFirstPrompt) {
  CommandBooleanDifference command;
  host.Start(command);
  EXPECT_EQ(host.pages, std::vector<int>{kChainPageId});
  EXPECT_EQ(command.chainPageMode, kChainMode);
  EXPECT_EQ(host.pickMode, 2);
  EXPECT_EQ(host.kindMask, 6);
  EXPECT_EQ(host.status, (std::vector<std::wstring>{
                             L"図形要素を選択して下さい",
                             L"図形要素を選択して下さい  （ブーリアン演算 切り取り 基本形状）"}));
}

TEST_F(CommandFramework, ContourPickingRefusesEmptyDuplicateAndOpenPicks) {
  Add(L"A", Square(0, 0, 10));
  Add(L"B", {Line({20, 0, 0}, {30, 0, 0}, 3)});
  CommandBooleanUnion command;
  host.Start(command);

  host.Pick(0);
  EXPECT_EQ(host.beeps, std::vector<BeepKind>{BeepKind::kWarning});

  host.Pick(PickNumber(doc, 0, 0));
  ASSERT_EQ(command.count, 1);
  EXPECT_EQ(host.chainPolylines.size(), 1u);
  EXPECT_EQ(host.framesNow, 1);
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （ブーリアン演算 結合形状 2）");
  EXPECT_EQ(command.Shared().entityLists.size(), 1u);
  EXPECT_EQ(command.Shared().entityLists[0].size(), 4u);

  // Another side of the same square gives the same contour from another start.
  host.Pick(PickNumber(doc, 0, 2));
  EXPECT_EQ(host.beeps.size(), 2u);
  EXPECT_EQ(command.count, 1);

  // An open line is refused, but its attributes and height are those of the last pick.
  host.Pick(PickNumber(doc, 1, 0));
  EXPECT_EQ(host.warnings, std::vector<std::wstring>{L"指定された図形は開図形です。"});
  EXPECT_EQ(command.count, 1);
  EXPECT_EQ(command.chains.polys.size(), 1u);
  EXPECT_EQ(command.Shared().attributes.layer, 3);
  EXPECT_EQ(command.Shared().layerId, L"B");
}

TEST_F(CommandFramework, SubCommandsKeepChainsEntityListsAndPolylinesInStep) {
  Add(L"A", Square(0, 0, 10));
  Add(L"B", Square(20, 0, 10));
  CommandBooleanIntersection command;
  host.Start(command);
  host.Pick(PickNumber(doc, 0, 0));
  host.Pick(PickNumber(doc, 1, 0));
  const qorm::math::Poly3 second = command.chains.polys[1];

  command.OnSubCommand(1, 0);  // 反転: the last contour runs the other way
  qorm::math::Poly3 reversed = second;
  reversed.Reverse();
  EXPECT_TRUE(command.chains.polys[1].IsSame(reversed));
  ASSERT_EQ(host.chainPolylines.size(), 2u);
  EXPECT_TRUE(host.chainPolylines[1].IsSame(reversed));

  command.OnSubCommand(2, 0);  // 全て反転: both, so the last one is back
  EXPECT_TRUE(command.chains.polys[1].IsSame(second));

  command.OnSubCommand(3, 0);  // 選択解除
  EXPECT_EQ(command.count, 1);
  EXPECT_EQ(command.Shared().entityLists.size(), 1u);
  EXPECT_EQ(host.chainPolylines.size(), 1u);
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （ブーリアン演算 共通集合 対象形状 1）");

  host.answerYes = false;
  command.OnSubCommand(4, 0);  // 全て選択解除, answered No
  EXPECT_EQ(host.questions, std::vector<std::wstring>{L"全ての選択を解除しますか？"});
  EXPECT_EQ(command.count, 1);
  EXPECT_EQ(command.Shared().entityLists.size(), 1u);
  EXPECT_EQ(host.chainPolylines.size(), 1u);

  host.answerYes = true;
  command.OnSubCommand(4, 0);
  EXPECT_EQ(command.count, 0);
  EXPECT_TRUE(command.Shared().entityLists.empty());
  EXPECT_TRUE(host.chainPolylines.empty());
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （ブーリアン演算 共通集合 基本形状）");

  // With nothing picked the buttons change nothing.
  command.OnSubCommand(3, 0);
  command.OnSubCommand(1, 0);
  EXPECT_EQ(command.count, 0);
}

TEST_F(CommandFramework, PolygonBecomesLinesAndArcsAtTheHeightWithTheAttributes) {
  qorm::math::Poly poly;
  poly.AddPoint({0, 0});
  poly.AddPoint({10, 0});
  poly.AddArc(5, {10, 10}, {10, 5});  // counter-clockwise half circle
  poly.AddPoint({0, 0});
  ShapeObject layer;
  DrawingAttributes attributes;
  attributes.colour = 3;
  attributes.lineType = 2;
  attributes.arrow = 4;
  attributes.layer = 7;
  AddPolyToShapeObject(2.5, layer, poly, attributes);
  ASSERT_EQ(layer.entities.size(), 3u);
  const std::vector<int> kinds = {kShapeLine, kShapeArc, kShapeLine};
  const std::vector<std::pair<Point3, Point3>> ends = {
      {{0, 0, 2.5}, {10, 0, 2.5}}, {{10, 0, 2.5}, {10, 10, 2.5}}, {{10, 10, 2.5}, {0, 0, 2.5}}};
  std::size_t i = 0;
  for (const auto& value : layer.entities) {
    const ShapeBase& e = *ShapeHolder::GetShapeType(value);
    EXPECT_EQ(e.GetKind(), kinds[i]) << i;
    EXPECT_TRUE(qorm::math::IsEqualXYZ(e.GetStartPoint(), ends[i].first)) << i;
    EXPECT_TRUE(qorm::math::IsEqualXYZ(e.GetEndPoint(), ends[i].second)) << i;
    EXPECT_EQ(e.colour, 3);
    EXPECT_EQ(e.lineType, 2);
    EXPECT_EQ(e.arrow, 4);
    EXPECT_EQ(e.layer, 7);
    ++i;
  }
  const auto& arc =
      static_cast<const ShapeArc&>(*ShapeHolder::GetShapeType(*std::next(layer.entities.begin())));
  EXPECT_TRUE(qorm::math::IsEqualXYZ(arc.GetMidPoint(), Point3(15, 5, 2.5)));
}

// What happens to the document between the picks and the command's next step.
struct OutdatingCase {
  const char* name;
  void (*change)(CLumivaneDoc& doc);
};

const OutdatingCase kOutdating[] = {
    {"undo", [](CLumivaneDoc& doc) { doc.Undo(); }},
    {"redo",
     [](CLumivaneDoc& doc) {
       doc.Undo();
       doc.Redo();
     }},
    {"layer_deleted_in_the_pane", [](CLumivaneDoc& doc) { doc.DeleteObjectById(L"A"); }},
};

class HeldPicksOutdated : public CommandFramework,
                          public ::testing::WithParamInterface<OutdatingCase> {};

// The kept pick numbers would name other entities (or freed ones) after the change: the
// command ends as by Escape before Execute, OnPick or OnSubCommand uses them, and nothing is
// deleted.
TEST_P(HeldPicksOutdated, EndTheCommandBeforeAnyPickIsUsed) {
  for (const int step : {0, 1, 2}) {
    SCOPED_TRACE(step);
    CLumivaneDoc d;
    FakeCommandHost h{d};
    d.AppendShape(MakeLayer(L"A", Square(0, 0, 10)));
    d.AppendShape(MakeLayer(L"B", Square(5, 5, 10)));
    d.AppendShape(MakeLayer(L"C", Square(40, 0, 10)));
    d.RenumberShapeEntities();
    // One undo step to go back over: a line added to C.
    d.PushUndoState({});
    d.EditShape(L"C")->entities.push_back(Line({100, 100, 0}, {101, 101, 0}, 1));
    d.RenumberShapeEntities();

    CommandBooleanUnion command;
    h.Start(command);
    h.Pick(PickNumber(d, 0, 0));
    h.Pick(PickNumber(d, 1, 0));
    ASSERT_EQ(command.count, 2);
    GetParam().change(d);
    d.RenumberShapeEntities();
    std::vector<std::size_t> sizes;
    for (const auto& layer : d.GetShapes()) sizes.push_back(layer.object->entities.size());
    const std::size_t undoSteps = d.GetUndoHistory().size();
    if (step == 0) command.Execute();
    if (step == 1) h.Pick(PickNumber(d, d.GetShapes().size() - 1, 0));
    if (step == 2) command.OnSubCommand(3, 0);
    EXPECT_EQ(h.escapes, 1);
    EXPECT_EQ(h.active, nullptr);
    EXPECT_TRUE(command.chains.polys.empty());
    EXPECT_EQ(d.GetUndoHistory().size(), undoSteps);
    std::vector<std::size_t> after;
    for (const auto& layer : d.GetShapes()) after.push_back(layer.object->entities.size());
    EXPECT_EQ(after, sizes);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, HeldPicksOutdated, ::testing::ValuesIn(kOutdating),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CommandFramework, NoLayerStartsWithTheNumberSoTheResultGoesToTheLayerOfTheLastPick) {
  // A plug-in appended lines of number 5 to a layer whose first entity has number 7.
  ShapePoint point(50, 50, 0);
  point.layer = 7;
  std::vector<ShapeValue> entities{point};
  for (auto& e : Square(0, 0, 10, 5)) entities.push_back(e);
  for (auto& e : Square(5, 5, 10, 5)) entities.push_back(e);
  Add(L"P", entities);
  ASSERT_EQ(doc.FindShapeByTag(5), nullptr);

  CommandBooleanUnion command;
  host.Start(command);
  host.Pick(PickNumber(doc, 0, 1));
  host.Pick(PickNumber(doc, 0, 5));
  command.Execute();
  EXPECT_EQ(EntityCount(doc, 0), 9u);  // the point and the outline of eight lines
  EXPECT_NEAR(std::abs(ChordArea(doc, 0)), 175.0, 1e-6);
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
}

}  // namespace
}  // namespace lumivane
