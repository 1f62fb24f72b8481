// Shared table shape of the robot program importer tests: a fixture and the points it gives.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Core>
#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"
#include "tests/support/temp_dir.h"

namespace {

struct ExpectedPoint {
  int type;
  double x, y, z;
  double feed;
  Eigen::Vector3d toolDirection;
};

struct ProgramCase {
  const char* name;
  const char* fixture;  // below tests/data
  int result;
  std::vector<ExpectedPoint> points;
  // Goes into the viewer settings before the parse; a row that leaves it out runs with 0.
  int importToolDir = 0;
};

using ParseFunction = int (*)(const std::filesystem::path&, lumivane::PathObject&,
                              const lumivane::ViewerSettings&);

// Parses the fixture into a fresh path, so nothing carries over between cases, then compares the
// points in order. Types must match exactly, while positions, feeds and directions have a
// tolerance of 1e-9.
inline void CheckProgram(const ProgramCase& c, ParseFunction parse) {
  lumivane::ViewerSettings settings;
  settings.ImportToolDir = c.importToolDir;
  lumivane::PathObject path;
  EXPECT_EQ(parse(qorm::test::DataFile(c.fixture), path, settings), c.result);
  // Ends the check on a count mismatch, because the loop below indexes both lists with the same
  // `i`.
  ASSERT_EQ(path.points.size(), c.points.size());
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    const ExpectedPoint& e = c.points[i];
    const lumivane::PathPoint& p = path.points[i];
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(p.type, e.type);
    EXPECT_NEAR(p.position.x(), e.x, 1e-9);
    EXPECT_NEAR(p.position.y(), e.y, 1e-9);
    EXPECT_NEAR(p.position.z(), e.z, 1e-9);
    EXPECT_NEAR(p.feed, e.feed, 1e-9);
    // Compares tool vectors instead of the angles themselves, since different Euler triples can
    // give the same direction. The length of the difference covers all three components at once.
    EXPECT_LT((lumivane::EulerXYZToToolVector(p.angles) - e.toolDirection).norm(), 1e-9)
        << lumivane::EulerXYZToToolVector(p.angles).transpose();
    EXPECT_EQ(p.errorMark, 0);
    EXPECT_TRUE(p.variable().empty() && p.comment().empty());
  }
}

const Eigen::Vector3d kUp(0, 0, 1), kDown(0, 0, -1), kPlusX(1, 0, 0), kMinusX(-1, 0, 0),
    kPlusY(0, 1, 0);

}  // namespace
