// Hostile input through the robot program, G-code and KUKA CNC readers: numbers that are no
// finite value, and bytes of double-byte characters that look like address letters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/path_object.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathImportResult;
using lumivane::PathObject;

// A number of 400 digits: beyond the range of double.
const std::string kOverflow = std::string(400, '9') + ".";
// 10^308 and 3 x 10^38 as NC words write them (no exponent): finite, and beyond or just within
// the range of float.
const std::string kBeyondFloat = "1" + std::string(308, '0') + ".";
const std::string kThreeE38 = "3" + std::string(38, '0') + ".";

struct HostileCase {
  const char* name;
  int kind;  // entry of the viewer's file-type list
  const char* file;
  std::string text;
  int points;             // in all paths
  double lastX;           // of the last point
  double lastFeed;        // of the last point
  const char* sibling = nullptr;  // a second file beside the first (a KRL .dat)
  std::string siblingText = {};
};

// Position, orientation and feed of every point, and the bounds, are finite numbers; the
// positions and the drawing arrays stay within the range of float.
void ExpectFinite(const std::vector<PathObject>& paths) {
  for (const PathObject& path : paths) {
    for (const lumivane::PathPoint& p : path.points) {
      EXPECT_TRUE(lumivane::IsDrawableVector(p.position) && p.angles.allFinite() &&
                  std::isfinite(p.feed))
          << p.position.transpose() << " / " << p.angles.transpose() << " / " << p.feed;
    }
    EXPECT_TRUE(path.bounds.min.allFinite() && path.bounds.max.allFinite());
    for (const float v : path.vertices()) ASSERT_TRUE(std::isfinite(v));
  }
}

class HostileRobotInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRobotInput, ReadsOnWithFiniteValues) {
  const HostileCase& c = GetParam();
  qorm::test::TempDir dir;
  const std::filesystem::path file = dir.Write(c.file, c.text);
  if (c.sibling != nullptr) dir.Write(c.sibling, c.siblingText);
  lumivane::PathImportOptions options;
  options.ncStart = qorm::math::Point3(0.0, 0.0, 0.0);
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ImportPathsByKind(file, c.kind, options, paths), PathImportResult::kRead);
  std::size_t points = 0;
  for (const PathObject& path : paths) points += path.points.size();
  EXPECT_EQ(points, static_cast<std::size_t>(c.points));
  ExpectFinite(paths);
  ASSERT_FALSE(paths.empty() || paths.back().points.empty());
  EXPECT_DOUBLE_EQ(paths.back().points.back().position.x(), c.lastX);
  EXPECT_DOUBLE_EQ(paths.back().points.back().feed, c.lastFeed);
}

constexpr int kNc = lumivane::kKindNcData, kKrl = lumivane::kKindKukaSrc,
              kCnc = lumivane::kKindKukaCnc, kFanuc = 10, kYaskawa = 11, kOtc = 12,
              kKawasaki = 13, kAbb = 14, kDenso = 15;

const std::string kAbbPose = "[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]";

const HostileCase kCases[] = {
    {"krl_non_finite_target_adds_no_point", kKrl, "t.src",
     "DEF t()\nPTP {X nan,Y 1e999,Z -inf}\nLIN {X 1,Y 2,Z 3}\nLIN {X 7,Y 8,Z 9,A nan}\nEND\n", 1,
     1.0, 0.0},
    {"krl_non_finite_speed_keeps_current", kKrl, "t.src",
     "DEF t()\n$VEL.CP=0.5\n$VEL.CP=inf\nLIN {X 1,Y 2,Z 3}\nPDAT_ACT=PP\nLIN {X 4,Y 2,Z 3}\nEND\n",
     2, 4.0, 0.5, "t.dat", "DEFDAT t\nDECL PDAT PP={VEL 1e999,ACC 100}\nENDDAT\n"},
    {"krl_circle_with_non_finite_point_adds_none", kKrl, "t.src",
     "DEF t()\nLIN {X 1,Y 2,Z 3}\nCIRC XA, XE\nEND\n", 1, 1.0, 0.0, "t.dat",
     "DEFDAT t\nDECL E6POS XA={X 5,Y 5,Z 3}\nDECL E6POS XE={X 9,Y nan,Z 3}\nENDDAT\n"},
    {"fanuc_non_finite_position_and_circle", kFanuc, "t.ls",
     "/PROG T\n/MN\n1:L P[1] 100mm/sec FINE ;\n2:L P[2] infmm/sec FINE ;\n3:C P[1] ;\n"
     "  :  P[2] 300mm/sec FINE ;\n4:L P[1] 1e999mm/sec FINE ;\n/POS\n"
     "P[1]{\n X = 1.0 mm, Y = 2.0 mm, Z = 3.0 mm,\n W = 0.0 deg, P = 0.0 deg, R = 0.0 deg\n};\n"
     "P[2]{\n X = nan mm, Y = 2.0 mm, Z = 3.0 mm,\n W = 0.0 deg, P = 0.0 deg, R = 0.0 deg\n};\n"
     "/END\n",
     2, 1.0, 300.0},
    {"yaskawa_non_finite_position_and_speed", kYaskawa, "t.jbi",
     "/JOB\n//POS\n///POSTYPE ROBOT\nC00000=1,2,3,0,0,0\nC00001=nan,2,3,0,0,0\n//INST\n"
     "MOVL C00000 V=50.0\nMOVL C00001 V=60.0\nMOVL C00000 V=1e999\nEND\n",
     2, 1.0, 60.0},
    {"otc_non_finite_pose_and_speed", kOtc, "t.010",
     "P1=(1,2,3,0,0,0)\nP2=(inf,2,3,0,0,0)\nMOVEX A=1,AC=0,SM=0,M1X,L,P1,S=10,H=1\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,P2,S=20,H=1\nMOVEX A=1,AC=0,SM=0,M1X,L,(4,5,6,0,0,nan),S=30,H=1\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,P1,S=1e999,H=1\n",
     2, 1.0, 30.0},
    {"kawasaki_non_finite_point_and_speed", kKawasaki, "t.as",
     ".PROGRAM t()\nSPEED 20\nLMOVE p1\nSPEED inf\nLMOVE p2\nLMOVE p1\n.END\n.TRANS\n"
     "p1 1 2 3 0 0 0\np2 1 2 3 0 1e999 0\n.END\n",
     2, 1.0, 20.0},
    {"denso_non_finite_position_and_circle", kDenso, "t.pac",
     "P1=(1,2,3,0,0,0)\nP2=(5,nan,3,0,0,0)\nP3=(9,2,3,0,0,0)\nSPEED 40\nMOVE L, P[1]\n"
     "MOVE L, P[2], S=10\nMOVE C, P[2], P[3]\nMOVE L, P[3], S=inf\n",
     2, 9.0, 40.0},
    {"abb_non_finite_target_and_speed", kAbb, "t.mod",
     "MODULE t\n  CONST robtarget p1:=[[1,2,3]," + kAbbPose + ";\n"
     "  CONST robtarget p2:=[[nan,2,3]," + kAbbPose + ";\n  PROC main()\n"
     "    MoveL p1, v100, z10, tool0;\n    MoveL p2, v100, z10, tool0;\n"
     "    MoveC p2, p1, v100, z10, tool0;\n    MoveL p1, v1e999, z10, tool0;\n"
     "    MoveL [[4,5,6]," + kAbbPose + ", [inf,500,5000,1000], z10, tool0;\n"
     "  ENDPROC\nENDMODULE\n",
     1, 1.0, 100.0},
    {"nc_overflowing_word_is_absent", kNc, "t.nc",
     "G90 G1 X1. Y1. Z1. F100.\nG1 X" + kOverflow + " Y2.\nG1 F" + kOverflow + "\nG1 Y3.\n" +
         "G92 X" + kOverflow + "\nG1 Y4.\n",
     4, 1.0, 100.0},
    // In CP932 the second byte of "ス" (0x83 0x58) is 'X': it must not read as an X word.
    {"nc_cp932_second_byte_is_no_address", kNc, "t.nc",
     "G90 G1 X1. Y1. Z1.\nG1 Y5. \x83\x58" "10\n", 2, 1.0, 0.0},
    {"kuka_cnc_overflowing_word_is_absent", kCnc, "t.cnc",
     "G1 X1. Y1. Z1. F100.\nG1 X" + kOverflow + " Y2.\nG1 Y3. F" + kOverflow + "\nG92 Y" +
         kOverflow + "\nG1 X5.\n",
     4, 5.0, 100.0},
    // Finite in double but beyond float: the drawing would hold infinity. Incremental moves
    // that add up past the range leave the axis where it is.
    {"nc_word_beyond_float_range_is_absent", kNc, "t.nc",
     "G90 G1 X1. Y1. Z1. F100.\nG1 X" + kBeyondFloat + " Y2.\nG91\nG1 X" + kThreeE38 + "\nG1 X" +
         kThreeE38 + "\n",
     4, 1.0 + 3e38, 100.0},
    {"kuka_cnc_word_beyond_float_range_is_absent", kCnc, "t.cnc",
     "G1 X1. Y1. Z1. F100.\nG1 X" + kBeyondFloat + " Y2.\n", 2, 1.0, 100.0},
    {"krl_target_beyond_float_range_adds_no_point", kKrl, "t.src",
     "DEF t()\nLIN {X 1,Y 2,Z 3}\nLIN {X 4,Y -1e308,Z 3}\nEND\n", 1, 1.0, 0.0},
    {"yaskawa_position_beyond_float_range_adds_no_point", kYaskawa, "t.jbi",
     "/JOB\n//POS\n///POSTYPE ROBOT\nC00000=1,2,3,0,0,0\nC00001=1e308,2,3,0,0,0\n//INST\n"
     "MOVL C00000 V=50.0\nMOVL C00001 V=60.0\nEND\n",
     1, 1.0, 50.0},
    {"abb_target_beyond_float_range_adds_no_point", kAbb, "t.mod",
     "MODULE t\n  CONST robtarget p1:=[[1,2,3]," + kAbbPose + ";\n"
     "  CONST robtarget p2:=[[1e308,2,3]," + kAbbPose + ";\n  PROC main()\n"
     "    MoveL p1, v100, z10, tool0;\n    MoveL p2, v100, z10, tool0;\n"
     "  ENDPROC\nENDMODULE\n",
     1, 1.0, 100.0},
    {"kuka_cnc_cp932_second_byte_is_no_address", kCnc, "t.cnc",
     "G1 X1. Y1. Z1.\nG1 Y5. \x83\x58" "10\n", 2, 1.0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Readers, HostileRobotInput, ::testing::ValuesIn(kCases),
                         CaseName<HostileCase>);

}  // namespace
