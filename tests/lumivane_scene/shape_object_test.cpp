/*
 * Checks the shape entities of a layer: how points, lines, arcs and texts move, rotate and scale,
 * which bounds they report, how layers copy and reset them, and how a text becomes stroke
 * outlines. The geometric cases are table rows, each with a factory, a transform and the expected
 * points; one parameterized test reaches the made value through ShapeHolder::GetShapeType and
 * calls it as a ShapeBase. Results that are more than three points have tests of their own. The
 * outline test shares a font object and an environment variable with the code under test, so its
 * fixture sets both before and restores them after.
 */
#include "Lumivane/scene/shape_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/util/stroke_font.h"
#include "tests/support/temp_dir.h"

using lumivane::ShapeArc;
using lumivane::ShapeBase;
using lumivane::ShapeHolder;
using lumivane::ShapeLine;
using lumivane::ShapeObject;
using lumivane::ShapePoint;
using lumivane::ShapeText;
using lumivane::ShapeValue;
using qorm::math::kPi;
using qorm::math::Point3;
using qorm::math::Size3;

namespace {

::testing::AssertionResult Near(const Point3& actual, const Point3& expected) {
  // An absolute distance, since rotations through sine and cosine leave tiny residues where the
  // expected value is exactly 0.
  if ((actual - expected).norm() < 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") is not ("
         << expected.x() << ", " << expected.y() << ", " << expected.z() << ")";
}

// The arc's own angles are radians, while Rotate takes degrees. With radius 1 it runs from (1, 0,
// 0) over 45 degrees to (0, 1, 0).
ShapeArc QuarterArc(double radius) {
  ShapeArc arc;
  arc.radius = radius;
  arc.startAngle = 0;
  arc.endAngle = kPi / 2;
  return arc;
}

ShapeText TextAt(const Point3& position) {
  ShapeText text;
  text.position = position;
  text.height = 5;
  text.width = 10;
  text.spacing = 2;
  text.text = L"AB";
  return text;
}

// `make` builds a new value for each case and `apply` sees just the base class, so one test body
// serves all kinds. Points and texts give the same position as start, mid and end.
struct TransformCase {
  const char* name;
  std::function<ShapeValue()> make;
  std::function<void(ShapeBase&)> apply;
  Point3 start, mid, end;
};

// Sine and cosine of 45 degrees, the middle of a quarter arc. It must stay above kTransforms,
// whose initializers read it: objects of one source file are initialized in the order of their
// definition.
const double kHalfRoot2 = std::sqrt(0.5);

// Rotation and scaling act on the offset from the centre: (2, 0, 0) about (1, 0, 0) has the offset
// (1, 0), which 90 degrees turn to (0, 1), giving (1, 1, 0). Likewise (3, 3, 3) scaled about (1,
// 1, 1) by 2, 3, 4 gives 1 + 2·2, 1 + 2·3, 1 + 2·4.
const TransformCase kTransforms[] = {
    {"point_move",
     [] { return ShapePoint(1, 2, 3); },
     [](ShapeBase& s) { s.Move(Size3(1, 1, 1)); },
     {2, 3, 4},
     {2, 3, 4},
     {2, 3, 4}},
    {"point_rotate_z_90_about_centre",
     [] { return ShapePoint(2, 0, 0); },
     [](ShapeBase& s) { s.Rotate(Point3(1, 0, 0), 0, 0, 90); },
     {1, 1, 0},
     {1, 1, 0},
     {1, 1, 0}},
    {"point_scale_per_axis",
     [] { return ShapePoint(3, 3, 3); },
     [](ShapeBase& s) { s.Scale(Point3(1, 1, 1), Size3(2, 3, 4)); },
     {5, 7, 9},
     {5, 7, 9},
     {5, 7, 9}},
    {"line_rotate_x_90",
     [] { return ShapeLine(Point3(0, 1, 0), Point3(0, 3, 0)); },
     [](ShapeBase& s) { s.Rotate(Point3(0, 0, 0), 90, 0, 0); },
     {0, 0, 1},
     {0, 0, 2},
     {0, 0, 3}},
    {"line_scale",
     [] { return ShapeLine(Point3(1, 1, 1), Point3(2, 2, 2)); },
     [](ShapeBase& s) { s.Scale(Point3(0, 0, 0), Size3(2, 1, 0)); },
     {2, 1, 0},
     {3, 1.5, 0},
     {4, 2, 0}},
    {"arc_move_carries_the_arc",
     [] { return QuarterArc(1); },
     [](ShapeBase& s) { s.Move(Size3(1, 2, 3)); },
     {2, 2, 3},
     {1 + kHalfRoot2, 2 + kHalfRoot2, 3},
     {1, 3, 3}},
    {"arc_negative_radius_swaps_start_and_end",
     [] { return QuarterArc(-2); },
     [](ShapeBase&) {},
     {0, 2, 0},
     {2 * kHalfRoot2, 2 * kHalfRoot2, 0},
     {2, 0, 0}},
    {"arc_rotate_z_90",
     [] { return QuarterArc(1); },
     [](ShapeBase& s) { s.Rotate(Point3(0, 0, 0), 0, 0, 90); },
     {0, 1, 0},
     {-kHalfRoot2, kHalfRoot2, 0},
     {-1, 0, 0}},
    {"arc_scale_doubles_radius",
     [] { return QuarterArc(1); },
     [](ShapeBase& s) { s.Scale(Point3(0, 0, 0), Size3(2, 2, 2)); },
     {2, 0, 0},
     {2 * kHalfRoot2, 2 * kHalfRoot2, 0},
     {0, 2, 0}},
    {"text_move",
     [] {
       return TextAt({0, 0, 7});
     },
     [](ShapeBase& s) { s.Move(Size3(1, 2, 3)); },
     {1, 2, 10},
     {1, 2, 10},
     {1, 2, 10}},
    {"text_rotate_x_moves_position_only",
     [] {
       return TextAt({0, 1, 0});
     },
     [](ShapeBase& s) { s.Rotate(Point3(0, 0, 0), 90, 0, 0); },
     {0, 0, 1},
     {0, 0, 1},
     {0, 0, 1}},
};

class ShapeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(ShapeTransform, MovesItsPoints) {
  const TransformCase& c = GetParam();
  ShapeValue value = c.make();
  // The pointer refers to the entity inside `value`, so `value` has to outlive it and the
  // transform changes that entity in place.
  ShapeBase* shape = ShapeHolder::GetShapeType(value);
  ASSERT_NE(shape, nullptr);
  c.apply(*shape);
  EXPECT_TRUE(Near(shape->GetStartPoint(), c.start));
  EXPECT_TRUE(Near(shape->GetMidPoint(), c.mid));
  EXPECT_TRUE(Near(shape->GetEndPoint(), c.end));
}

// The row names become the test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTransform, ::testing::ValuesIn(kTransforms),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The text's angle is in degrees and grows by the z rotation. About x the position alone turns:
// (0, 1, 0) by 30 degrees goes to (0, cos 30°, sin 30°).
TEST(ShapeText, RotationTurnsTheTextOnlyAboutZ) {
  ShapeText about_z = TextAt({0, 0, 0});
  about_z.Rotate(Point3(0, 0, 0), 0, 0, 30);
  EXPECT_DOUBLE_EQ(about_z.angle, 30);
  ShapeText about_x = TextAt({0, 1, 0});
  about_x.Rotate(Point3(0, 0, 0), 30, 0, 0);
  EXPECT_DOUBLE_EQ(about_x.angle, 0);
  EXPECT_TRUE(Near(about_x.position, {0, std::cos(kPi / 6), std::sin(kPi / 6)}));
}

// The mean of 2 and 4 is 3, so height 5, width 10 and spacing 2 become 15, 30 and 6, while the
// position takes each axis factor by itself.
TEST(ShapeText, ScalingUsesTheMeanOfTheXAndYFactors) {
  ShapeText text = TextAt({1, 1, 1});
  text.Scale(Point3(0, 0, 0), Size3(2, 4, 1));
  EXPECT_DOUBLE_EQ(text.height, 15);
  EXPECT_DOUBLE_EQ(text.width, 30);
  EXPECT_DOUBLE_EQ(text.spacing, 6);
  EXPECT_TRUE(Near(text.position, {2, 4, 1}));
}

// The first cell is centred on the position, so two cells of 10 with a gap of 2 span −5 to 5 and 7
// to 17, and the height 5 gives ±2.5. At 90 degrees x and y change places.
TEST(ShapeText, BoundsCoverTheCellsTurnedByTheAngle) {
  ShapeText text = TextAt({0, 0, 7});
  qorm::math::BoundsBox box = text.GetBoundsBox();
  EXPECT_TRUE(Near(box.min, {-5, -2.5, 7}));
  EXPECT_TRUE(Near(box.max, {17, 2.5, 7}));
  text.angle = 90;
  box = text.GetBoundsBox();
  EXPECT_TRUE(Near(box.min, {-2.5, -5, 7}));
  EXPECT_TRUE(Near(box.max, {2.5, 17, 7}));
}

// Covers the copy constructor and the assignment. Both copies are moved by 5; entities shared with
// the source would carry its start points along.
TEST(ShapeObject, ACopiedLayerIsIndependent) {
  ShapeObject source;
  source.name = L"2";
  source.entities.emplace_back(ShapeLine(Point3(0, 0, 0), Point3(1, 0, 0)));
  source.entities.emplace_back(TextAt({0, 0, 0}));
  ShapeObject copy(source);
  ShapeObject assigned;
  assigned = source;
  for (ShapeObject* layer : {&copy, &assigned}) {
    ASSERT_EQ(layer->entities.size(), 2u);
    for (ShapeValue& value : layer->entities) {
      ShapeHolder::GetShapeType(value)->Move(Size3(5, 0, 0));
    }
    EXPECT_EQ(layer->name, L"2");
  }
  EXPECT_TRUE(Near(ShapeHolder::GetShapeType(source.entities.front())->GetStartPoint(), {0, 0, 0}));
  EXPECT_TRUE(Near(ShapeHolder::GetShapeType(source.entities.back())->GetStartPoint(), {0, 0, 0}));
}

TEST(ShapeObject, BoundsOfEntitiesAndOfAnEmptyLayer) {
  ShapeObject layer;
  layer.CalcBoundsBox();
  // The empty box is inside out, minimum large and maximum small, so that the first entity added
  // replaces both corners.
  EXPECT_EQ(layer.bounds.min.x(), 999999999.0);
  EXPECT_EQ(layer.bounds.max.z(), -999999999.0);
  EXPECT_EQ(layer.name, L"Unknown");

  layer.entities.emplace_back(ShapePoint(-1, 0, 2));
  layer.entities.emplace_back(QuarterArc(1));
  layer.CalcBoundsBox();
  // The point (−1, 0, 2) joined with the arc's box from (0, 0, 0) to (1, 1, 0).
  EXPECT_TRUE(Near(layer.bounds.min, {-1, 0, 0}));
  EXPECT_TRUE(Near(layer.bounds.max, {1, 1, 2}));

  layer.Reset();
  EXPECT_TRUE(layer.entities.empty());
  EXPECT_EQ(layer.bounds.min.y(), 999999999.0);
}

TEST(ShapeObject, NewEntitiesHaveTheirDefaults) {
  const ShapeArc arc;
  EXPECT_EQ(arc.radius, 0);
  EXPECT_EQ(arc.endAngle, 0);
  EXPECT_EQ(arc.normal.z(), 1);
  const ShapeText text;
  EXPECT_EQ(std::vector<int>({text.colour, text.lineType, text.arrow, text.layer, text.pickId}),
            std::vector<int>({4, 1, 1, 1, 0}));
  EXPECT_EQ(text.GetKind(), 8);
  EXPECT_EQ(ShapeLine().GetKind(), 2);
}

// The outline of a text goes through the shared font, found through $QORM_DATA_DIR.
class TextOutline : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh font drops whatever an earlier test loaded; otherwise the case without a font file
    // could still find glyphs.
    qorm::util::StrokeFontHelper::GetFont() = qorm::util::StrokeFont();
    setenv("QORM_DATA_DIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QORM_DATA_DIR");
    qorm::util::StrokeFontHelper::GetFont() = qorm::util::StrokeFont();
  }
  qorm::test::TempDir dir_;
};

// The failed call must leave `out` as it was, and must not be remembered: once the file exists,
// the next call loads it. The file's bytes are written with an explicit length because zero bytes
// among them would end a plain string early.
TEST_F(TextOutline, WithoutAFontFileTheOutlineIsEmptyAndLoadingIsTriedAgain) {
  qorm::math::PolyArray out;
  out.polys.resize(1);
  EXPECT_EQ(lumivane::LoadStrokeFont(TextAt({0, 0, 0}), out), 0);
  EXPECT_EQ(out.polys.size(), 1u);

  // A font with one glyph for Ａ (0x8260): a horizontal stroke through the cell's middle.
  dir_.Write("Glyvex.dat", std::string("\x60\x82\x02\x00\x00\x00\x10\x30\x03\x50\x30", 11));
  ShapeText text = TextAt({100, 0, 0});
  text.text = L"A";
  text.angle = 90;
  ASSERT_EQ(lumivane::LoadStrokeFont(text, out), 1);
  const auto& v = out.polys[0].vertices;
  ASSERT_EQ(v.size(), 2u);
  // Cell x 1/6 ... 5/6 at width 10 turned to +y: y from −10/3 to 10/3 at x 100.
  EXPECT_NEAR(v.front().position.x, 100, 1e-9);
  // Measured from the cell's centre: (1/6 − 1/2)·10 = −10/3 and (5/6 − 1/2)·10 = 10/3.
  EXPECT_NEAR(v.front().position.y, -10.0 / 3, 1e-9);
  EXPECT_NEAR(v.back().position.y, 10.0 / 3, 1e-9);
}

}  // namespace
