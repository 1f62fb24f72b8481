/*
 * Feeds APT text to the reader, from a fixture file or from strings through ReadApt, and checks
 * the paths that come out. Feed, spindle speed and units are set by statements ahead of the GOTOs
 * they act on, so the order of lines in the test texts matters. Points gather in a path until a
 * tool change or the end of the text closes it.
 */
#include "Lumivane/scene/formats/apt.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/scene/orientation.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;
using lumivane::PathPoint;
using lumivane::ViewerSettings;

const ViewerSettings kSettings;

// The name only labels the paths; no file is opened. The result is checked with EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<PathObject> ReadApt(const std::string& text, const char* name = "part.apt") {
  std::istringstream in(text);
  std::vector<PathObject> read;
  EXPECT_EQ(lumivane::ReadAptFile(in, name, read, kSettings), 0);
  return read;
}

// Compares directions rather than angles, since different Euler angles can give the same tool
// axis. The direction may have any length except zero, as it is normalised here.
void ExpectToolVector(const PathPoint& p, const Eigen::Vector3d& direction) {
  EXPECT_EQ(p.errorMark, PathPoint::kNoError);
  ExpectVectorNear(lumivane::EulerXYZToToolVector(p.angles), direction.normalized(), 1e-9);
}

// One file with inch units, two tools, feeds in both units, a rapid move, three- and
// five-axis GOTOs, and text lines that hold statement words.
TEST(AptFile, MixedFixture) {
  std::vector<PathObject> read;
  const auto file = qorm::test::DataFile("apt/mixed.apt");
  ASSERT_EQ(lumivane::ReadAptFile(file, read, kSettings), 0);
  ASSERT_EQ(read.size(), 2u);

  const PathObject& first = read[0];
  // This path was closed by a tool change, which gives the "(T1)" form and an empty op_id. The
  // path still open at the end of the file gets ":T2" and "APT " with the file's stem.
  EXPECT_EQ(first.name, L"mixed.apt (T1)");
  EXPECT_EQ(first.op_id, L"");
  EXPECT_EQ(first.ToolNumber, 1);
  EXPECT_EQ(first.SpindleSpeed, 1500);
  EXPECT_EQ(first.filePath, file);
  ASSERT_EQ(first.points.size(), 2u);
  // RAPID makes only the next GOTO a rapid move; inch coordinates, FEDRAT/10 in inch/min.
  EXPECT_EQ(first.points[0].type, PathPoint::kRapid);
  EXPECT_EQ(first.points[1].type, PathPoint::kLinear);
  ExpectVectorNear(first.points[0].position, {25.4, 50.8, 76.2}, 1e-9);
  EXPECT_NEAR(first.points[0].feed, 4.2333, 1e-12);
  ExpectVectorNear(first.points[0].angles, {0, 0, 0}, 1e-12);
  ExpectToolVector(first.points[1], {0, 0, 1});

  const PathObject& second = read[1];
  EXPECT_EQ(second.name, L"mixed.apt:T2");
  EXPECT_EQ(second.op_id, L"APT mixed");
  EXPECT_EQ(second.ToolNumber, 2);
  // The first tool's 1500 does not carry over to the next path.
  EXPECT_EQ(second.SpindleSpeed, 0);
  // "PPRINT/GOTO HOME" and "INSERT/LOADTL/9" are text: no point, no tool change.
  ASSERT_EQ(second.points.size(), 3u);
  // Three-axis data: no tool axis.
  ExpectVectorNear(second.points[0].position, {254, 508, 762}, 1e-9);
  // A GOTO without a tool axis still makes a point with its position; only the orientation is
  // marked unusable.
  EXPECT_EQ(second.points[0].errorMark, PathPoint::kUnusableOrientation);
  EXPECT_NEAR(second.points[0].feed, 9.996, 1e-12);
  // Five-axis data: the tilt of (0.5, 0, 1) is kept, and (0, 0, 2) points up.
  ExpectToolVector(second.points[1], {0.5, 0, 1});
  ExpectToolVector(second.points[2], {0, 0, 1});
  ExpectVectorNear(second.points[2].position, {25.4, 25.4, 25.4}, 1e-9);
  EXPECT_FALSE(second.uuID.empty());
  EXPECT_NE(first.uuID, second.uuID);
}

struct FeedCase {
  const char* name;
  const char* lines;
  double feed;
};

// Feeds per minute are stored per second with the rounded factors 0.01666 for mm and 0.42333 for
// inches: 600 gives 9.996 or 253.998, not 10 or 254. The tolerance is tight enough to tell these
// apart. A unit in the statement wins over UNITS, which only decides when none is given.
const FeedCase kFeeds[] = {
    {"start_feed_200", "", 200.0},
    {"metric_mmpm", "FEDRAT/600,MMPM\n", 9.996},
    {"metric_ipm", "FEDRAT/600,IPM\n", 253.998},
    {"metric_no_unit", "FEDRAT/600\n", 9.996},
    {"inch_no_unit", "UNITS/INCH\nFEDRAT/600\n", 253.998},
    {"inch_mmpm", "UNITS/INCH\nFEDRAT/600,MMPM\n", 9.996},
    {"first_field_not_zero", "FEDRAT/0,600\n", 9.996},
    {"no_field_keeps_the_feed", "FEDRAT/600\nFEDRAT\n", 9.996},
};

class AptFeed : public ::testing::TestWithParam<FeedCase> {};

TEST_P(AptFeed, StoredInMmPerSecond) {
  const auto read = ReadApt(std::string(GetParam().lines) + "GOTO/1,2,3,0,0,1\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NEAR(read[0].points[0].feed, GetParam().feed, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(AptFile, AptFeed, ::testing::ValuesIn(kFeeds), CaseName<FeedCase>);

// Without a tool change the tool number is 0, and the folder is dropped from the name. The third
// GOTO does have an axis, but of length zero, so it is marked like the three-axis one and its
// angles stay exactly zero.
TEST(AptFile, GotosWithoutToolChangeMakeOnePathNamedWithTheFile) {
  const auto read =
      ReadApt("GOTO/1,2,3,0,0,1\r\nGOTO/4,5,6\r\nGOTO/0,0,0,0,0,0\r\n", "dir/cut.aptsource");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, L"cut.aptsource:T0");
  EXPECT_EQ(read[0].op_id, L"APT cut");
  ASSERT_EQ(read[0].points.size(), 3u);
  EXPECT_EQ(read[0].points[0].type, PathPoint::kLinear);
  EXPECT_EQ(read[0].points[1].errorMark, PathPoint::kUnusableOrientation);
  EXPECT_EQ(read[0].points[2].errorMark, PathPoint::kUnusableOrientation);
  ExpectVectorNear(read[0].points[2].angles, {0, 0, 0}, 0);
}

// SPINDL/OFF has no positive number, so the 1500 before it stays.
TEST(AptFile, SpindleSpeedFromTheFirstPositiveField) {
  EXPECT_EQ(ReadApt("SPINDL/0,1500\nGOTO/1,2,3\n")[0].SpindleSpeed, 1500);
  EXPECT_EQ(ReadApt("SPINDL/1500\nSPINDL/OFF\nGOTO/1,2,3\n")[0].SpindleSpeed, 1500);
  EXPECT_EQ(ReadApt("SPINDL/RPM,0\nGOTO/1,2,3\n")[0].SpindleSpeed, 0);
}

TEST(AptFile, CommentsAndTextLinesMakeNothing) {
  EXPECT_TRUE(ReadApt("$$ GOTO/1,2,3\nPPRINT/GOTO HOME\nPARTNO GOTO/1\nINSERT GOTO/2\n").empty());
}

TEST(AptFile, NoPathWithoutGotoAndFailureWithoutFile) {
  EXPECT_TRUE(ReadApt("LOADTL/1\nFEDRAT/100\n").empty());
  qorm::test::TempDir dir;
  // Starts with one path in the vector to show that a failed read empties it.
  std::vector<PathObject> read(1);
  EXPECT_EQ(lumivane::ReadAptFile(dir / "missing.apt", read, kSettings), 1);
  EXPECT_TRUE(read.empty());
}

}  // namespace
