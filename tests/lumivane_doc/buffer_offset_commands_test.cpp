// Buffer and offset on real chains: the two stages, bands and contours measured, repeated
// offsets, cancel, and the chains refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/viewer_strings.h"
#include "tests/lumivane_doc/command_fakes.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

// Offset outlines come back on the polygon library's grid: areas within this.
constexpr double kOffsetAreaTolerance = 0.05;

class BufferOffset : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewerStrings();
    doc.SetHintSink(&hints);
  }
  void TearDown() override {
    CommandBuffer::Parameters() = BufferParameters{};
    CommandOffset::Parameters() = OffsetParameters{};
  }
  void Add(const std::wstring& uuID, std::vector<ShapeValue> entities) {
    doc.AppendShape(MakeLayer(uuID, std::move(entities)));
    doc.RenumberShapeEntities();
  }
  // Picks the first entity of each listed layer, OK, then OK on the parameter page.
  void Run(CommandBase& command, const std::vector<std::size_t>& layers) {
    host.Start(command);
    for (const std::size_t layer : layers) host.Pick(PickNumber(doc, layer, 0));
    command.Execute();
    ASSERT_EQ(command.count, kParameterEntryCount);
    command.Execute();
  }
  const ShapeBase& Entity(std::size_t layer, std::size_t index) const {
    return *ShapeHolder::GetShapeType(
        *std::next(doc.GetShapes()[layer].object->entities.begin(), static_cast<long>(index)));
  }

  CLumivaneDoc doc;
  RecordingHints hints;
  FakeCommandHost host{doc};
  CommandBuffer buffer;
  CommandOffset offset;
};

TEST_F(BufferOffset, FirstOkShowsTheParameterPageAndBothWidthsZeroKeepsIt) {
  Add(L"A", {Line({0, 0, 0}, {10, 0, 0})});
  host.Start(buffer);
  buffer.Execute();
  EXPECT_EQ(host.warnings, std::vector<std::wstring>{L"チェインされた図形がありません。"});
  host.Pick(PickNumber(doc, 0, 0));
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （複線化形状 2）");
  buffer.Execute();
  EXPECT_EQ(buffer.count, kParameterEntryCount);
  EXPECT_EQ(host.pages, std::vector<int>{kBufferPageId});
  EXPECT_EQ(host.pickMode, 0);  // Escape in the view does nothing now
  EXPECT_EQ(host.LastStatus(), L"パラメータを入力して下さい。");

  buffer.Execute();
  EXPECT_EQ(host.warnings.back(), L"どちらかの幅は必ず入力して下さい。");
  EXPECT_EQ(host.sheetFocus, 1);
  EXPECT_EQ(buffer.count, kParameterEntryCount);
  EXPECT_TRUE(doc.GetUndoHistory().empty());
}

TEST_F(BufferOffset, ParameterRangesNameTheFieldOutside) {
  EXPECT_FALSE(BufferParameters{}.OutOfRangeItem().has_value());
  EXPECT_EQ((BufferParameters{1000000, 0}.OutOfRangeItem()), kLeftWidthItem);
  EXPECT_EQ((BufferParameters{999999.999, -0.001}.OutOfRangeItem()), kRightWidthItem);
  EXPECT_FALSE((OffsetParameters{1, 1, 9999}.OutOfRangeItem().has_value()));
  EXPECT_EQ((OffsetParameters{1, 1, 10000}.OutOfRangeItem()), kOffsetCountItem);
  EXPECT_EQ((OffsetParameters{1, 1, 0}.OutOfRangeItem()), kOffsetCountItem);
}

struct BandCase {
  const char* name;
  double left, right;
  double area;
  double minY, maxY;
};

// Nothing joins the end of a lone line, so its chain runs from its end back to its start: the
// right side of the chain is +y.
const BandCase kBands[] = {
    {"left_2_right_2", 2, 2, 40, -2, 2},
    {"right_only_runs_along_the_line", 0, 2, 20, 0, 2},
    {"left_only_runs_along_the_line", 2, 0, 20, -2, 0},
};

class OpenLineBuffer : public BufferOffset, public ::testing::WithParamInterface<BandCase> {};

// One closed band with straight ends replaces the line.
TEST_P(OpenLineBuffer, OneClosedBandWithStraightEnds) {
  const BandCase& c = GetParam();
  Add(L"A", {Line({0, 0, 1}, {10, 0, 1})});
  CommandBuffer::Parameters() = BufferParameters{c.left, c.right, 1, 0, 1};
  Run(buffer, {0});
  ASSERT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_NEAR(std::abs(ChordArea(doc, 0)), c.area, 1e-6);
  double minY = 1e9, maxY = -1e9;
  for (std::size_t i = 0; i < 4; ++i) {
    const ShapeBase& e = Entity(0, i);
    EXPECT_EQ(e.GetKind(), kShapeLine);
    EXPECT_DOUBLE_EQ(e.GetStartPoint().z(), 1.0);
    minY = std::min({minY, e.GetStartPoint().y(), e.GetEndPoint().y()});
    maxY = std::max({maxY, e.GetStartPoint().y(), e.GetEndPoint().y()});
  }
  EXPECT_NEAR(minY, c.minY, 1e-9);
  EXPECT_NEAR(maxY, c.maxY, 1e-9);
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_EQ(hints.Codes(), (std::vector<int>{7, 8, 12}));
  // Ready for the next chains.
  EXPECT_EQ(buffer.count, 0);
  EXPECT_EQ(host.pages, std::vector<int>{kChainPageId});
  EXPECT_EQ(host.pickMode, 2);
}

INSTANTIATE_TEST_SUITE_P(Buffer, OpenLineBuffer, ::testing::ValuesIn(kBands),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BufferOffset, ClosedSquareLeftOneIsTheSquareAndItsOffset) {
  Add(L"A", Square(0, 0, 10));  // counter-clockwise: left is inside
  CommandBuffer::Parameters() = BufferParameters{1, 0, 0, 0, 1};
  Run(buffer, {0});
  ASSERT_EQ(EntityCount(doc, 0), 8u);
  // The square (100) and the square of side 8 (64), both the same way round.
  EXPECT_NEAR(std::abs(ChordArea(doc, 0)), 164.0, kOffsetAreaTolerance);
}

TEST_F(BufferOffset, EnvelopeMergesOverlappingBands) {
  Add(L"A", {Line({0, 0, 0}, {10, 0, 0})});
  Add(L"B", {Line({5, 1, 0}, {15, 1, 0})});
  CommandBuffer::Parameters() = BufferParameters{1, 1, 0, 0, 1};
  Run(buffer, {0, 1});
  // Two bands of 20 that share 5 × 1: one outline of 35, in the first layer of number 1.
  EXPECT_EQ(EntityCount(doc, 1), 0u);
  EXPECT_NEAR(std::abs(ChordArea(doc, 0)), 35.0, 1e-6);
}

TEST_F(BufferOffset, DumbbellWhoseInnerOffsetSplitsKeepsBothIslands) {
  Add(L"A", ClosedChain({{0, 0, 0},
                         {10, 0, 0},
                         {10, 4, 0},
                         {14, 4, 0},
                         {14, 0, 0},
                         {24, 0, 0},
                         {24, 10, 0},
                         {14, 10, 0},
                         {14, 6, 0},
                         {10, 6, 0},
                         {10, 10, 0},
                         {0, 10, 0}}));
  CommandBuffer::Parameters() = BufferParameters{1.5, 0, 0, 0, 0};
  Run(buffer, {0});
  // The contour (208) and two islands of at least 7 × 7 each; losing one would give < 258.
  const double area = std::abs(ChordArea(doc, 0));
  EXPECT_GT(area, 208.0 + 2 * 49.0 - 1e-6);
  EXPECT_LT(area, 208.0 + 2 * 52.0);
}

// The distance of a point inside the 20 × 20 square at the origin from its edges.
double InsetOf(const Point3& p) {
  return std::min({p.x(), 20 - p.x(), p.y(), 20 - p.y()});
}

TEST_F(BufferOffset, OffsetLeftOneCountThreeGivesContoursAtOneTwoAndThree) {
  Add(L"A", Square(0, 0, 20));
  CommandOffset::Parameters() = OffsetParameters{1, 0, 3, 0};
  Run(offset, {0});
  ASSERT_EQ(EntityCount(doc, 0), 16u);  // the picked square stays
  std::set<double> insets;
  for (std::size_t i = 4; i < 16; ++i) {
    // Offset corners come back within 0.001 (the polygon library's grid and the
    // simplification of the result).
    insets.insert(std::round(InsetOf(Entity(0, i).GetStartPoint()) * 1e3) / 1e3);
    insets.insert(std::round(InsetOf(Entity(0, i).GetEndPoint()) * 1e3) / 1e3);
  }
  EXPECT_EQ(insets, (std::set<double>{1, 2, 3}));
  EXPECT_EQ(host.progressSteps, 3);
}

TEST_F(BufferOffset, OffsetWithBothWidthsRunsOnce) {
  Add(L"A", Square(0, 0, 20));
  CommandOffset::Parameters() = OffsetParameters{1, 1, 3, 0};
  Run(offset, {0});
  EXPECT_EQ(host.progressSteps, 1);
  // Squares of 22 and 18 beside the square of 20, and no second generation.
  EXPECT_NEAR(std::abs(ChordArea(doc, 0, 4)), 484.0 + 324.0, kOffsetAreaTolerance);
}

TEST_F(BufferOffset, OffsetOfAnOpenChainIsAnOpenPolyline) {
  Add(L"A", {Line({0, 0, 0}, {10, 0, 0}), Line({10, 0, 0}, {10, 10, 0})});
  CommandOffset::Parameters() = OffsetParameters{0, 1, 1, 0};
  Run(offset, {0});
  ASSERT_EQ(EntityCount(doc, 0), 4u);
  // Right of the chain: (0, −1) to (11, −1) to (11, 10), not closed.
  EXPECT_TRUE(qorm::math::IsEqualXYZ(Entity(0, 2).GetStartPoint(), Point3(0, -1, 0)));
  EXPECT_TRUE(qorm::math::IsEqualXYZ(Entity(0, 3).GetEndPoint(), Point3(11, 10, 0)));
}

TEST_F(BufferOffset, OffsetEmptyResultStillTakesTheSnapshot) {
  Add(L"A", Square(0, 0, 2));
  CommandOffset::Parameters() = OffsetParameters{5, 0, 1, 0};  // inward beyond the middle
  Run(offset, {0});
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
}

TEST_F(BufferOffset, CancelledOffsetChangesNothing) {
  Add(L"A", Square(0, 0, 20));
  CommandOffset::Parameters() = OffsetParameters{0, 1, 9999, 1};  // outward: never runs out
  host.cancelAtStep = 5;
  Run(offset, {0});
  EXPECT_EQ(host.progressSteps, 6);
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_TRUE(hints.hints.empty());
}

TEST_F(BufferOffset, SelfIntersectingChainIsRefusedAndItsPolylineRemoved) {
  Add(L"A", ClosedChain({{0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 4, 0}}));
  for (CommandBase* command :
       {static_cast<CommandBase*>(&buffer), static_cast<CommandBase*>(&offset)}) {
    host.warnings.clear();
    host.Start(*command);
    host.Pick(PickNumber(doc, 0, 0));
    EXPECT_EQ(host.warnings, std::vector<std::wstring>{L"指定された図形は自己交差しています。"});
    EXPECT_TRUE(host.chainPolylines.empty());
    EXPECT_EQ(command->count, 0);
  }
}

TEST_F(BufferOffset, SameOpenChainMayBePickedTwice) {
  Add(L"A", {Line({0, 0, 0}, {10, 0, 0})});
  host.Start(offset);
  host.Pick(PickNumber(doc, 0, 0));
  host.Pick(PickNumber(doc, 0, 0));
  EXPECT_EQ(offset.count, 2);
  EXPECT_EQ(host.pauses, (std::vector<int>{100, 100}));
  EXPECT_TRUE(host.warnings.empty());
}

}  // namespace
}  // namespace lumivane
