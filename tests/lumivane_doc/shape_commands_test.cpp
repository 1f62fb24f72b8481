// Union, difference, intersection and shape delete on real contours of a real document.
#include <gtest/gtest.h>

#include <algorithm>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/viewer_strings.h"
#include "tests/lumivane_doc/command_fakes.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

class ShapeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewerStrings();
    doc.SetHintSink(&hints);
  }
  void TearDown() override { SetPolyOperations(nullptr); }
  void Add(const std::wstring& uuID, std::vector<ShapeValue> entities) {
    doc.AppendShape(MakeLayer(uuID, std::move(entities)));
    doc.RenumberShapeEntities();
  }
  // Picks the contour of the first entity of each listed layer, then OK.
  void PickAndExecute(CommandBase& command, const std::vector<std::size_t>& layers) {
    host.Start(command);
    for (const std::size_t layer : layers) host.Pick(PickNumber(doc, layer, 0));
    ASSERT_EQ(command.count, static_cast<int>(layers.size()));
    command.Execute();
  }

  CLumivaneDoc doc;
  RecordingHints hints;
  FakeCommandHost host{doc};
};

TEST_F(ShapeCommands, UnionOfTwoOverlappingSquaresIsOneOutlineInTheLayerPickedLast) {
  Add(L"A", Square(0, 0, 10, 1, 0));
  Add(L"B", Square(5, 5, 10, 2, 2.5));
  CommandBooleanUnion command;
  PickAndExecute(command, {0, 1});

  EXPECT_EQ(EntityCount(doc, 0), 0u);
  ASSERT_EQ(EntityCount(doc, 1), 8u);
  EXPECT_NEAR(std::abs(ChordArea(doc, 1)), 175.0, 1e-6);
  for (const auto& value : doc.GetShapes()[1].object->entities) {
    const ShapeBase& e = *ShapeHolder::GetShapeType(value);
    EXPECT_EQ(e.layer, 2);
    EXPECT_DOUBLE_EQ(e.GetStartPoint().z(), 2.5);
    EXPECT_GE(e.pickId, CLumivaneDoc::kFirstPickId);
  }
  EXPECT_EQ(hints.Codes(), (std::vector<int>{7, 8, 12}));
  const auto creating =
      std::find(host.statusLog.begin(), host.statusLog.end(), L"push Creating Boolean...");
  ASSERT_NE(creating, host.statusLog.end());
  EXPECT_EQ(*std::next(creating), L"pop");
  // The command starts over: no picks, its pick page and its first prompt.
  EXPECT_EQ(command.count, 0);
  EXPECT_TRUE(command.chains.polys.empty());
  EXPECT_TRUE(command.Shared().entityLists.empty());
  EXPECT_TRUE(host.sheetOpen);
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （ブーリアン演算 結合形状 1）");

  ASSERT_EQ(doc.GetUndoHistory().size(), 1u);
  doc.Undo();
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_EQ(EntityCount(doc, 1), 4u);
}

TEST_F(ShapeCommands, UnionOfDisjointOrNestedContoursGivesThemBackAndReplacesThePicks) {
  for (const double inner : {20.0, 2.0}) {  // apart, then inside
    SCOPED_TRACE(inner);
    CLumivaneDoc d;
    FakeCommandHost h{d};
    d.AppendShape(MakeLayer(L"A", Square(0, 0, 10)));
    d.AppendShape(MakeLayer(L"B", Square(inner, 2, 4)));
    d.RenumberShapeEntities();
    CommandBooleanUnion command;
    h.Start(command);
    h.Pick(PickNumber(d, 0, 0));
    h.Pick(PickNumber(d, 1, 0));
    command.Execute();
    EXPECT_EQ(EntityCount(d, 0), 8u);
    EXPECT_EQ(EntityCount(d, 1), 0u);
    EXPECT_EQ(d.GetUndoHistory().size(), 1u);
    // Both contours come back as they were: areas 100 and 16, the same way round.
    EXPECT_NEAR(std::abs(ChordArea(d, 0)), 116.0, 1e-6);
  }
}

struct EmptyCase {
  const char* name;
  bool difference;
  double x, y, side;  // the tool square
};

const EmptyCase kEmpty[] = {
    {"difference_tool_outside", true, 20, 0, 5},
    {"difference_tool_inside", true, 2, 2, 4},
    {"difference_tool_covering", true, -5, -5, 30},
    {"intersection_tool_outside", false, 20, 0, 5},
    {"intersection_tool_inside", false, 2, 2, 4},
    {"intersection_tool_covering", false, -5, -5, 30},
};

class NoBoundaryMeets : public ShapeCommands, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(NoBoundaryMeets, InformationBeepAndNothingChanges) {
  const EmptyCase& c = GetParam();
  Add(L"A", Square(0, 0, 10));
  Add(L"B", Square(c.x, c.y, c.side));
  CommandBooleanDifference difference;
  CommandBooleanIntersection intersection;
  PickAndExecute(c.difference ? static_cast<CommandBase&>(difference) : intersection, {0, 1});
  EXPECT_EQ(host.beeps, std::vector<BeepKind>{BeepKind::kInformation});
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_EQ(EntityCount(doc, 1), 4u);
  EXPECT_TRUE(hints.hints.empty());
}

INSTANTIATE_TEST_SUITE_P(Booleans, NoBoundaryMeets, ::testing::ValuesIn(kEmpty),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ShapeCommands, DifferenceWithACrossingAndAnInnerToolCutsOnlyTheCrossingOne) {
  Add(L"A", Square(0, 0, 10, 1));
  Add(L"B", Square(5, -5, 10, 2));
  Add(L"C", Square(1, 6, 2, 3));  // the result goes to the layer of number 3, picked last
  CommandBooleanDifference command;
  PickAndExecute(command, {0, 1, 2});
  EXPECT_EQ(EntityCount(doc, 0), 0u);
  EXPECT_EQ(EntityCount(doc, 1), 0u);
  // The inner tool took no part, yet its entities went with the others.
  ASSERT_EQ(EntityCount(doc, 2), 6u);
  EXPECT_NEAR(std::abs(ChordArea(doc, 2)), 75.0, 1e-6);
}

TEST_F(ShapeCommands, IntersectionOfCrossingSquaresIsTheirCommonSquare) {
  Add(L"A", Square(0, 0, 10, 1));
  Add(L"B", Square(5, 5, 10, 2));
  CommandBooleanIntersection command;
  PickAndExecute(command, {0, 1});
  ASSERT_EQ(EntityCount(doc, 1), 4u);
  EXPECT_NEAR(std::abs(ChordArea(doc, 1)), 25.0, 1e-6);
}

TEST_F(ShapeCommands, ContourOfArcsKeepsArcsInTheResult) {
  // A circle of radius 5 about the origin as two half arcs, and a square across its edge.
  Add(L"A", {Arc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}), Arc({-5, 0, 0}, {0, -5, 0}, {5, 0, 0})});
  Add(L"B", Square(3, -2, 4, 2));
  CommandBooleanUnion command;
  PickAndExecute(command, {0, 1});
  ASSERT_GT(CountKind(doc, 1, kShapeArc), 0);
  for (const auto& value : doc.GetShapes()[1].object->entities) {
    const ShapeBase& e = *ShapeHolder::GetShapeType(value);
    if (e.GetKind() != kShapeArc) continue;
    EXPECT_NEAR(std::abs(static_cast<const ShapeArc&>(e).radius), 5.0, 0.01);
  }
}

TEST_F(ShapeCommands, OkWithOneContourOrNoneOnlyBeeps) {
  Add(L"A", Square(0, 0, 10));
  CommandBooleanUnion command;
  host.Start(command);
  command.Execute();
  host.Pick(PickNumber(doc, 0, 0));
  command.Execute();
  EXPECT_EQ(host.beeps, (std::vector<BeepKind>{BeepKind::kInformation, BeepKind::kInformation}));
  EXPECT_EQ(command.count, 1);
  EXPECT_TRUE(doc.GetUndoHistory().empty());
}

// Fails every call after the first, which runs the library's own operation.
class FailAfterFirst : public PolyOperations {
 public:
  int Difference(const qorm::math::Poly& base, const qorm::math::PolyArray& tools,
                 qorm::math::PolyArray& out) override {
    if (calls++ == 0) return PolyOperations::Difference(base, tools, out);
    out.polys.clear();
    return qorm::math::kPolyOperationFailed;
  }
  int calls = 0;
};

TEST_F(ShapeCommands, FailedPieceOfADifferenceChangesNothingInsteadOfLosingThePiece) {
  // A bow tie splits into two triangles; a band crosses both.
  Add(L"A", ClosedChain({{0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 4, 0}}));
  Add(L"B", Rectangle(-2, 1, 22, 2));
  FailAfterFirst failing;
  SetPolyOperations(&failing);
  CommandBooleanDifference command;
  PickAndExecute(command, {0, 1});
  EXPECT_EQ(failing.calls, 2);
  EXPECT_EQ(host.warnings, std::vector<std::wstring>{L"図形演算に失敗しました。"});
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_EQ(EntityCount(doc, 1), 4u);
  EXPECT_TRUE(hints.hints.empty());
  EXPECT_TRUE(host.status.back().find(L"Creating") == std::wstring::npos);
}

// --- Shape delete ---

TEST_F(ShapeCommands, ShapeDeleteRemovesTheEntityItsChainOrAPointAlone) {
  ShapePoint point(0, 0, 0);  // at the chain's start, yet never chained
  Add(L"A", {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {2, 0, 0}), Line({2, 0, 0}, {3, 0, 0}),
             Line({10, 0, 0}, {11, 0, 0}), point});
  CommandShapeDelete command;
  CommandShapeDelete::RememberedMode() = kChainMode;
  host.Start(command);
  EXPECT_EQ(host.kindMask, PickState::kAllKinds);
  EXPECT_EQ(host.pages, std::vector<int>{kChainPageId});

  host.Pick(PickNumber(doc, 0, 4));  // the point alone, also in chain mode
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_TRUE(host.pauses.empty());

  host.Pick(PickNumber(doc, 0, 0));  // the open chain of three lines
  EXPECT_EQ(EntityCount(doc, 0), 1u);
  EXPECT_EQ(host.pauses, std::vector<int>{100});
  EXPECT_TRUE(host.chainPolylines.empty());
  EXPECT_EQ(command.chains.polys.size(), 1u);  // kept, so 反転 and 選択解除 redraw it
  EXPECT_EQ(doc.GetUndoHistory().size(), 2u);
  EXPECT_EQ(hints.Codes(), (std::vector<int>{7, 8, 12, 7, 8, 12}));

  host.Pick(0);
  EXPECT_EQ(host.beeps, std::vector<BeepKind>{BeepKind::kWarning});
  EXPECT_EQ(host.active, &command);  // each pick deletes; the command stays
}

TEST_F(ShapeCommands, ShapeDeleteInSingleModeTakesOneEntityAndKeepsTheModeForTheNextStart) {
  Add(L"A", {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {2, 0, 0})});
  CommandShapeDelete command;
  host.Start(command);
  command.chainPageMode = kSingleMode;  // the page's 単一 button
  host.Pick(PickNumber(doc, 0, 0));
  EXPECT_EQ(EntityCount(doc, 0), 1u);
  command.Execute();  // OK ends the command
  EXPECT_EQ(host.active, nullptr);

  host.Start(command);
  EXPECT_EQ(command.chainPageMode, kSingleMode);
  CommandShapeDelete::RememberedMode() = kChainMode;
}

}  // namespace
}  // namespace lumivane
