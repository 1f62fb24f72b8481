// The tolerant comparisons, box size and mesh bounds the preview library carries.
#include <gtest/gtest.h>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/math/arc.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point_array.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"

namespace {

using qorm::math::BoundsBox;
using qorm::math::IsEqual;
using qorm::math::IsGreaterOrEqual;
using qorm::math::Point3;
using qorm::math::Sign;

TEST(FoundationMembers, ComparisonsUseTheTolerance) {
  struct Case {
    double a, b;
    bool equal, greaterOrEqual;
  };
  const Case cases[] = {
      {1.0, 1.0000009, true, true}, {1.0, 1.000002, false, false}, {0.9999995, 1.0, true, true},
      {2.0, 1.0, false, true},      {1.0, 2.0, false, false},      {-1e-7, 1e-7, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(IsEqual(c.a, c.b), c.equal);
    EXPECT_EQ(IsGreaterOrEqual(c.a, c.b), c.greaterOrEqual);
  }
  EXPECT_EQ(Sign(-5e-7), 0);
  EXPECT_EQ(Sign(5e-7), 0);
  EXPECT_EQ(Sign(2e-6), 1);
  EXPECT_EQ(Sign(-3.0), -1);
}

TEST(FoundationMembers, BoxSizeAndMeshBounds) {
  qorm::util::STLObject mesh;
  EXPECT_FALSE(mesh.GetBoundsBox().IsValid());
  const BoundsBox empty;
  EXPECT_LT(empty.GetSize().x, 0.0);
  EXPECT_LT(empty.GetSize().z, 0.0);

  mesh.OnFacet(qorm::util::STLFacet(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 2, 0)));
  const BoundsBox box = mesh.GetBoundsBox();
  EXPECT_EQ(box.min, Point3(0, 0, 0));
  EXPECT_EQ(box.max, Point3(1, 2, 0));
  EXPECT_DOUBLE_EQ(box.GetSize().y, 2.0);

  mesh.OnFacet(qorm::util::STLFacet(Point3(-1, 5, 3), Point3(1, 0, 0), Point3(0, 2, -4)));
  const BoundsBox both = mesh.GetBoundsBox();
  EXPECT_EQ(both.min, Point3(-1, 0, -4));
  EXPECT_EQ(both.max, Point3(1, 5, 3));
}

// The arrow heads of the axis triad divide a circle of radius length / 20 at chord tolerance
// 6: the chord count is rounded up, so a small head is a three-sided cone, not a flat triangle.
TEST(FoundationMembers, SmallArrowHeadCircleHasThreeChords) {
  for (const double radius : {12.0, 3.0}) {
    qorm::math::PointArray points;
    const int count = qorm::math::ArcToPoints(
        qorm::math::Arc(qorm::math::Point(0, 0), radius, 0.0, qorm::math::kTwoPi), points, 6.0);
    EXPECT_EQ(count, 4) << radius;
  }
}

}  // namespace
