// Extrusion: the models of outlines with holes measured as closed solids, the holes sorted to
// the outlines they lie in, a failed cut, and the command's picking, pages and values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "Lumivane/doc/commands/command_extrude.h"
#include "Lumivane/doc/commands/extrude_models.h"
#include "Lumivane/doc/viewer_strings.h"
#include "tests/lumivane_doc/command_fakes.h"

namespace lumivane {
namespace {

using namespace lumivane::test;
using qorm::math::Point;
using qorm::math::Poly;
using qorm::math::PolyArray;

constexpr double kPi = std::numbers::pi;

// --- Builders and measures ---

Poly RectanglePoly(double x0, double y0, double x1, double y1) {
  Poly p;
  for (const Point& q : {Point(x0, y0), Point(x1, y0), Point(x1, y1), Point(x0, y1), Point(x0, y0)})
    p.AddPoint(q);
  return p;
}

// A counter-clockwise circle of two arcs.
Poly CirclePoly(double cx, double cy, double r) {
  Poly p;
  p.AddPoint(Point(cx + r, cy));
  p.AddArc(r, Point(cx - r, cy), Point(cx, cy));
  p.AddArc(r, Point(cx + r, cy), Point(cx, cy));
  return p;
}

PolyArray Array(std::initializer_list<Poly> polys) {
  PolyArray a;
  a.polys.assign(polys.begin(), polys.end());
  return a;
}

std::array<float, 3> Sub(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<double, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return {double(a[1]) * b[2] - double(a[2]) * b[1], double(a[2]) * b[0] - double(a[0]) * b[2],
          double(a[0]) * b[1] - double(a[1]) * b[0]};
}

// The area of the top cap: the facets at `top` facing up.
double TopCapArea(const ModelObject& m, double top) {
  double area = 0;
  for (const MeshFacet& f : m.facets) {
    if (f.normal[2] < 0.5 || std::abs(f.vertex[0][2] - top) > 1e-4) continue;
    const auto n = Cross(Sub(f.vertex[1], f.vertex[0]), Sub(f.vertex[2], f.vertex[0]));
    area += n[2] / 2;
  }
  return area;
}

// Every edge is used twice, once each way, every normal agrees with its facet's corners, and
// the enclosed volume is `volume` (positive: the normals point out).
void ExpectClosedOutward(const ModelObject& m, double volume) {
  using Corner = std::array<float, 3>;
  std::map<std::pair<Corner, Corner>, int> directed;
  double sixVolume = 0;
  for (const MeshFacet& f : m.facets) {
    for (int i = 0; i < 3; ++i) ++directed[{f.vertex[i], f.vertex[(i + 1) % 3]}];
    const auto n = Cross(Sub(f.vertex[1], f.vertex[0]), Sub(f.vertex[2], f.vertex[0]));
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 1e-3) {
      EXPECT_GT((n[0] * f.normal[0] + n[1] * f.normal[1] + n[2] * f.normal[2]) / length, 0.99);
    }
    const auto& a = f.vertex[0];
    const auto bc = Cross(f.vertex[1], f.vertex[2]);
    sixVolume += a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
  }
  int unpaired = 0;
  for (const auto& [edge, n] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    if (n != 1 || back == directed.end() || back->second != 1) ++unpaired;
  }
  EXPECT_EQ(unpaired, 0);
  EXPECT_NEAR(sixVolume / 6, volume, std::abs(volume) * 1e-4);
}

// The circle hole's wall facets face its centre.
void ExpectWallsFaceInto(const ModelObject& m, double cx, double cy, double r) {
  int walls = 0;
  for (const MeshFacet& f : m.facets) {
    if (std::abs(f.normal[2]) > 1e-3) continue;
    bool onCircle = true;
    for (const auto& v : f.vertex)
      onCircle = onCircle && std::abs(std::hypot(v[0] - cx, v[1] - cy) - r) < 0.02;
    if (!onCircle) continue;
    ++walls;
    EXPECT_GT(f.normal[0] * (cx - f.vertex[0][0]) + f.normal[1] * (cy - f.vertex[0][1]), 0);
  }
  EXPECT_GT(walls, 8);
}

// A polygon divided at 0.01 stays within this of the true area per unit of its length.
constexpr double kChord = 0.01;

// --- The computation ---

// A thickness of 0 is accepted: the caps coincide and the walls, which have no area, get
// zero normals rather than undefined ones.
TEST(ExtrudeModels, SpanFromStartAndThickness) {
  struct Case {
    double start, thickness, bottom, top;
  };
  for (const Case c : {Case{0, 20, 0, 20}, Case{10, -20, -10, 10}, Case{5, 0, 5, 5}}) {
    const ExtrudeSpan span = ExtrudeSpanOf(c.start, c.thickness);
    EXPECT_DOUBLE_EQ(span.bottom, c.bottom);
    EXPECT_DOUBLE_EQ(span.Top(), c.top);
    ModelObject m;
    ASSERT_TRUE(BuildExtrudeModel({RectanglePoly(0, 0, 100, 50), {}}, span, m));
    EXPECT_EQ(m.facets.size(), 12u);
    EXPECT_DOUBLE_EQ(m.bounds.min.z(), c.bottom);
    EXPECT_DOUBLE_EQ(m.bounds.max.z(), c.top);
    for (const MeshFacet& f : m.facets) {
      for (const float n : f.normal) EXPECT_TRUE(std::isfinite(n));
    }
  }
}

TEST(ExtrudeModels, RectangleWithInnerCircleHasARoundHoleWalledInwards) {
  PolyOperations ops;
  const auto models = BuildExtrudeModels(Array({RectanglePoly(0, 0, 100, 50)}),
                                         Array({CirclePoly(30, 25, 10)}), {0, 20}, ops);
  ASSERT_EQ(models.size(), 1u);
  const ModelObject& m = models[0];
  const double cap = 5000 - kPi * 100;
  EXPECT_NEAR(TopCapArea(m, 20), cap, 2 * kPi * 10 * kChord);
  ExpectWallsFaceInto(m, 30, 25, 10);
  ExpectClosedOutward(m, TopCapArea(m, 20) * 20);
  // One strip and edge set for the outline, one for the hole; the hole's edge set has its arcs
  // back, so fewer pairs than its strip.
  ASSERT_EQ(m.outlines.size(), 2u);
  ASSERT_EQ(m.cornerOutlines.size(), 2u);
  EXPECT_LT(m.cornerOutlines[1].size(), m.outlines[1].size());
  EXPECT_EQ(m.type, kModelExtrusion);
}

TEST(ExtrudeModels, CrossingHoleCutsANotchWalledAsPartOfTheOutline) {
  PolyOperations ops;
  const auto models = BuildExtrudeModels(Array({RectanglePoly(0, 0, 100, 50)}),
                                         Array({RectanglePoly(40, 40, 60, 70)}), {0, 10}, ops);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_NEAR(TopCapArea(models[0], 10), 5000 - 200, 1e-6);
  EXPECT_EQ(models[0].outlines.size(), 1u);
  ExpectClosedOutward(models[0], 4800 * 10);
}

// Regression: with more than one outer polygon every model got every hole's walls and was
// triangulated with holes outside it, which failed.
TEST(ExtrudeModels, OutlineCutInTwoGivesTwoModelsEachWallingOnlyItsOwnCircle) {
  PolyOperations ops;
  const auto models = BuildExtrudeModels(
      Array({RectanglePoly(0, 0, 100, 50)}),
      Array({CirclePoly(20, 25, 8), RectanglePoly(45, -10, 55, 60), CirclePoly(80, 25, 8)}),
      {0, 20}, ops);
  ASSERT_EQ(models.size(), 2u);
  for (const ModelObject& m : models) {
    const double cx = m.bounds.max.x() < 50 ? 20 : 80;
    ASSERT_EQ(m.outlines.size(), 2u);
    for (const auto& [top, bottom] : m.outlines[1]) {
      EXPECT_NEAR(std::hypot(top.x() - cx, top.y() - 25), 8, 0.02);
    }
    ExpectWallsFaceInto(m, cx, 25, 8);
    EXPECT_NEAR(TopCapArea(m, 20), 2250 - kPi * 64, 2 * kPi * 8 * kChord);
    ExpectClosedOutward(m, TopCapArea(m, 20) * 20);
  }
  EXPECT_LT(std::min(models[0].bounds.max.x(), models[1].bounds.max.x()), 50);
}

struct LeftOutCase {
  const char* name;
  std::vector<Poly> holes;
  double capArea;
  std::size_t loops;
};

// Regression: a hole outside the outline made the triangulation fail, so no model resulted.
const LeftOutCase kLeftOut[] = {
    {"hole_outside_the_outline", {CirclePoly(200, 25, 5)}, 5000, 1},
    {"hole_inside_another_hole",
     {CirclePoly(50, 25, 15), CirclePoly(50, 25, 5)},
     5000 - kPi * 225,
     2},
};

class ExtrudeHoleLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(ExtrudeHoleLeftOut, ModelIsMadeWithoutIt) {
  const LeftOutCase& c = GetParam();
  PolyOperations ops;
  PolyArray holes;
  holes.polys = c.holes;
  const auto models = BuildExtrudeModels(Array({RectanglePoly(0, 0, 100, 50)}), holes, {0, 5}, ops);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].outlines.size(), c.loops);
  EXPECT_NEAR(TopCapArea(models[0], 5), c.capArea, 2 * kPi * 15 * kChord);
  ExpectClosedOutward(models[0], TopCapArea(models[0], 5) * 5);
}

INSTANTIATE_TEST_SUITE_P(Extrude, ExtrudeHoleLeftOut, ::testing::ValuesIn(kLeftOut),
                         [](const auto& i) { return std::string(i.param.name); });

// Cuts only the first crossing hole; the difference of any other fails, as the geometry
// library's may, and leaves the hole as it was.
struct FailingLaterCuts : PolyOperations {
  void CombineWith(PolyArray& outlines, const PolyArray& holes, PolyArray& out) override {
    PolyArray first;
    PolyArray rest = holes;
    if (!rest.polys.empty()) {
      first.polys.push_back(rest.polys.front());
      rest.polys.erase(rest.polys.begin());
    }
    PolyArray kept;
    outlines.CombineWith(first, kept);
    for (Poly& p : rest.polys) kept.polys.push_back(std::move(p));
    out = std::move(kept);
  }
};

// Regression: a hole whose cut failed still meets its outline, which cannot be triangulated
// with it: that outline gives no model, the other half does.
TEST(ExtrudeModels, FailedCutLeavesThatOutlineWithoutAModel) {
  FailingLaterCuts ops;
  const auto models = BuildExtrudeModels(
      Array({RectanglePoly(0, 0, 100, 50)}),
      Array({RectanglePoly(45, -10, 55, 60), RectanglePoly(90, 20, 110, 30)}), {0, 20}, ops);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_NEAR(models[0].bounds.max.x(), 45, 1e-4);
  ExpectClosedOutward(models[0], 45 * 50 * 20);
}

// --- The command ---

class Extrude : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewerStrings();
    doc.SetHintSink(&hints);
    doc.SetPaneSink(&pane);
    CommandExtrude::Parameters() = ExtrudeParameters{};
  }
  void TearDown() override {
    CommandExtrude::Parameters() = ExtrudeParameters{};
    SetPolyOperations(nullptr);
  }
  void Add(const std::wstring& uuID, std::vector<ShapeValue> entities) {
    doc.AppendShape(MakeLayer(uuID, std::move(entities)));
    doc.RenumberShapeEntities();
  }
  // Picks the first entity of each listed layer, OK, then OK on the parameter page.
  void Run(const std::vector<std::size_t>& layers) {
    host.Start(extrude);
    for (const std::size_t layer : layers) host.Pick(PickNumber(doc, layer, 0));
    extrude.Execute();
    ASSERT_EQ(extrude.count, kParameterEntryCount);
    extrude.Execute();
  }
  const ModelObject& Model(std::size_t i) const { return *doc.GetModels().at(i).object; }

  CLumivaneDoc doc;
  RecordingHints hints;
  RecordingPane pane;
  FakeCommandHost host{doc};
  CommandExtrude extrude;
};

TEST_F(Extrude, RectangleGivesTwelveFacetsWithStripAndEdgeSetOfFivePairs) {
  Add(L"A", Rectangle(0, 0, 100, 50));
  host.Start(extrude);
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （外側輪郭形状）");
  EXPECT_EQ(host.pages, std::vector<int>{kChainPageId});
  EXPECT_EQ(host.kindMask, kLineArcMask);
  host.Pick(PickNumber(doc, 0, 2));
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （穴形状 1）");
  extrude.Execute();
  EXPECT_EQ(host.pages, std::vector<int>{kExtrudePageId});
  EXPECT_EQ(host.LastStatus(), L"パラメータを入力して下さい。");
  EXPECT_EQ(host.pickMode, 0);
  extrude.Execute();

  ASSERT_EQ(doc.GetModels().size(), 1u);
  const ModelObject& m = Model(0);
  EXPECT_EQ(m.type, kModelExtrusion);
  EXPECT_EQ(m.name, L"押し出し");
  EXPECT_FALSE(m.uuID.empty());
  EXPECT_EQ(m.facets.size(), 12u);
  EXPECT_DOUBLE_EQ(m.bounds.min.z(), 0);
  EXPECT_DOUBLE_EQ(m.bounds.max.z(), 20);
  ASSERT_EQ(m.outlines.size(), 1u);
  ASSERT_EQ(m.cornerOutlines.size(), 1u);
  EXPECT_EQ(m.outlines[0].size(), 5u);
  EXPECT_EQ(m.cornerOutlines[0].size(), 5u);
  EXPECT_DOUBLE_EQ(m.outlines[0][0].first.z(), 20);  // top point first
  EXPECT_DOUBLE_EQ(m.outlines[0][0].second.z(), 0);
  ExpectClosedOutward(m, 100000);
  // One undo step, the tree item shown, hints 5, 8, 12; the picked shapes stay and the command
  // starts over.
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_EQ(pane.calls.back(), L"AddModelItem " + m.uuID + L" 1");
  EXPECT_EQ(hints.Codes(), (std::vector<int>{5, 8, 12}));
  EXPECT_EQ(EntityCount(doc, 0), 4u);
  EXPECT_EQ(extrude.count, 0);
  EXPECT_EQ(host.pages, std::vector<int>{kChainPageId});
  EXPECT_EQ(host.pickMode, 2);
}

TEST_F(Extrude, NegativeThicknessFromStartTenSpansMinusTenToTen) {
  Add(L"A", Rectangle(0, 0, 100, 50));
  host.Start(extrude);
  host.Pick(PickNumber(doc, 0, 0));
  extrude.Execute();
  extrude.parameterPage.startZ = 10;
  extrude.parameterPage.thickness = -20;
  extrude.Execute();
  ASSERT_EQ(doc.GetModels().size(), 1u);
  EXPECT_DOUBLE_EQ(Model(0).bounds.min.z(), -10);
  EXPECT_DOUBLE_EQ(Model(0).bounds.max.z(), 10);
  ExpectClosedOutward(Model(0), 100000);
}

TEST_F(Extrude, PicksRefusedAndOkWithNothingPicked) {
  Add(L"A", Rectangle(0, 0, 100, 50));
  host.Start(extrude);
  host.Pick(0);
  EXPECT_EQ(host.beeps, std::vector<BeepKind>{BeepKind::kWarning});
  extrude.Execute();
  EXPECT_EQ(host.warnings, std::vector<std::wstring>{L"チェインされた図形がありません。"});
  EXPECT_EQ(extrude.count, 0);
  // The outline picked again, also after it was turned round, is refused.
  host.Pick(PickNumber(doc, 0, 0));
  host.Pick(PickNumber(doc, 0, 1));
  extrude.OnSubCommand(1, 0);
  host.Pick(PickNumber(doc, 0, 0));
  EXPECT_EQ(host.beeps.size(), 3u);
  EXPECT_EQ(extrude.count, 1);
  EXPECT_EQ(extrude.chains.polys.size(), 1u);
  extrude.OnSubCommand(3, 0);
  EXPECT_EQ(extrude.count, 0);
  EXPECT_EQ(host.LastStatus(), L"図形要素を選択して下さい  （外側輪郭形状）");
  EXPECT_TRUE(doc.GetUndoHistory().empty());
}

TEST_F(Extrude, ReversedHoleAndOpenChainAreAccepted) {
  Add(L"A", Rectangle(0, 0, 100, 50));
  // A square hole drawn clockwise, and a square hole missing its last side.
  Add(L"B", {Line({10, 10, 0}, {10, 20, 0}), Line({10, 20, 0}, {20, 20, 0}),
             Line({20, 20, 0}, {20, 10, 0}), Line({20, 10, 0}, {10, 10, 0})});
  Add(L"C", {Line({60, 10, 0}, {70, 10, 0}), Line({70, 10, 0}, {70, 20, 0}),
             Line({70, 20, 0}, {60, 20, 0})});
  Run({0, 1, 2});
  EXPECT_TRUE(host.warnings.empty());
  EXPECT_TRUE(host.beeps.empty());
  ASSERT_EQ(doc.GetModels().size(), 1u);
  EXPECT_EQ(Model(0).outlines.size(), 3u);
  EXPECT_NEAR(TopCapArea(Model(0), 20), 5000 - 100 - 100, 1e-6);
  ExpectClosedOutward(Model(0), 4800 * 20);
}

TEST_F(Extrude, StartZFollowsTheLastPickAndThicknessIsKeptForTheRun) {
  Add(L"A", Square(0, 0, 50, 1, 7));
  Add(L"B", Square(10, 10, 5, 1, 3));
  host.Start(extrude);
  host.Pick(PickNumber(doc, 0, 0));
  host.Pick(PickNumber(doc, 1, 0));
  extrude.Execute();
  EXPECT_DOUBLE_EQ(CommandExtrude::Parameters().startZ, 3);
  EXPECT_DOUBLE_EQ(CommandExtrude::Parameters().thickness, 20);
  CommandExtrude::Parameters().thickness = 5;
  extrude.Execute();
  ASSERT_EQ(doc.GetModels().size(), 1u);
  EXPECT_DOUBLE_EQ(Model(0).bounds.max.z(), 8);

  host.Pick(PickNumber(doc, 0, 0));
  extrude.Execute();
  EXPECT_DOUBLE_EQ(CommandExtrude::Parameters().startZ, 7);
  EXPECT_DOUBLE_EQ(CommandExtrude::Parameters().thickness, 5);
}

// A polygon that cannot be triangulated gives no model, without a message; the undo snapshot
// is taken all the same.
TEST_F(Extrude, FailedCutGivesNoModelButTheSnapshot) {
  FailingLaterCuts ops;
  SetPolyOperations(&ops);
  Add(L"A", Rectangle(0, 0, 100, 50));
  Add(L"B", Rectangle(40, 40, 60, 70, 2));
  Add(L"C", Rectangle(90, 20, 110, 30, 3));
  Run({0, 1, 2});
  EXPECT_TRUE(doc.GetModels().empty());
  EXPECT_TRUE(host.warnings.empty());
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_EQ(hints.Codes(), (std::vector<int>{5, 8, 12}));
}

}  // namespace
}  // namespace lumivane
