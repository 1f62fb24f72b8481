/*
 * Checks the triangle mesh type: how a facet's normal is derived, how moving and rotating treat
 * it, and the exact bytes of the ASCII export. OneFacet supplies the one-triangle mesh that the
 * tests with geometry of their own start from. Each test builds its own mesh, and exports go into
 * a temporary folder, so no state passes from one test to the next.
 */
#include "libQorm/cnc/stl_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "libQorm/math/tolerance.h"
#include "tests/qorm_cnc/mesh_test_util.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::math::Point3;
using qorm::math::Size3;

STLObject OneFacet() {
  STLObject mesh;
  mesh.name = L"tool";
  mesh.facets.emplace_back(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1.5, 0));
  return mesh;
}

TEST(STLFacet, NormalFollowsTheVertexOrder) {
  const STLFacet up(Point3(0, 0, 0), Point3(2, 0, 0), Point3(0, 2, 0));
  EXPECT_EQ(up.normal, (std::array<double, 3>{0, 0, 1}));
  const STLFacet down(Point3(0, 0, 0), Point3(0, 2, 0), Point3(2, 0, 0));
  EXPECT_EQ(down.normal, (std::array<double, 3>{0, 0, -1}));
  // The three points lie on one line, so their cross product has length 0, and the normal must
  // stay zero instead of being divided by that length.
  const STLFacet flat(Point3(0, 0, 0), Point3(1, 1, 1), Point3(2, 2, 2));
  EXPECT_EQ(flat.normal, (std::array<double, 3>{0, 0, 0}));
}

TEST(STLObject, MoveKeepsNormalsAndRotateRecomputesThem) {
  STLObject mesh = OneFacet();
  mesh.Move(Size3(1, 2, 3));
  EXPECT_TRUE(qorm::math::IsEqualXYZ(mesh.facets.front().p2, Point3(1, 3.5, 3)));
  EXPECT_EQ(mesh.facets.front().normal, (std::array<double, 3>{0, 0, 1}));
  // A quarter turn about X through (1, 2, 3) carries the offset of p2, (0, 1.5, 0), to (0, 0,
  // 1.5), and the normal from +Z to -Y.
  mesh.Rotate(Point3(1, 2, 3), Size3(qorm::math::kPi / 2, 0, 0));
  const STLFacet& f = mesh.facets.front();
  EXPECT_TRUE(qorm::math::IsEqualXYZ(f.p2, Point3(1, 2, 4.5)));
  EXPECT_NEAR(f.normal[1], -1, 1e-12);
  EXPECT_NEAR(f.normal[2], 0, 1e-12);
}

TEST(STLObject, WritesAsciiWithSixDecimalsAndCrLf) {
  qorm::test::LocaleGuard german("de_DE.UTF-8");  // numbers keep '.' in any locale
  const qorm::test::TempDir dir;
  const std::filesystem::path file = dir / "tool.stl";
  // The export must replace the whole file; any leftover of the old content would break the byte
  // comparison.
  dir.Write("tool.stl", "old");
  ASSERT_EQ(OneFacet().WriteAscii(file), 0);
  EXPECT_EQ(qorm::test::ReadBytes(file),
            "solid tool\r\n"
            "facet normal 0.000000 0.000000 1.000000\r\n"
            " outer loop\r\n"
            "  vertex 0.000000 0.000000 0.000000\r\n"
            "  vertex 1.000000 0.000000 0.000000\r\n"
            "  vertex 0.000000 1.500000 0.000000\r\n"
            " endloop\r\n"
            "endfacet\r\n"
            "endsolid tool\r\n");
}

TEST(STLObject, WriteFailsWithoutFacetsOrFolder) {
  const qorm::test::TempDir dir;
  EXPECT_EQ(STLObject().WriteAscii(dir / "empty.stl"), 1);
  // An empty mesh must be refused before the file is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.stl"));
  EXPECT_EQ(OneFacet().WriteAscii(dir / "missing" / "tool.stl"), 1);
}

TEST(STLObject, CollectsFacetsItIsHanded) {
  STLObject mesh;
  qorm::util::STLReader& reader = mesh;
  EXPECT_EQ(reader.OnFacet(OneFacet().facets.front()), 0);
  EXPECT_EQ(mesh.facets.size(), 1u);
}

}  // namespace
