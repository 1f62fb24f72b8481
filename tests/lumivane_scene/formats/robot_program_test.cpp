// The OTC/NACHI, Kawasaki AS and DENSO PAC readers: statements, positions, circles, calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lumivane/scene/formats/denso_pac.h"
#include "Lumivane/scene/formats/kawasaki_as.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/otc.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;
using lumivane::PathPoint;

using Reader = lumivane::RobotProgramReader;

// Reads the file through the family's reader with calls followed on disk.
int ReadFile(Reader reader, const std::filesystem::path& file, PathObject& path) {
  // Default settings keep a case dependent on its text and file name alone. The returned status is
  // what the tests compare with 0 or 1.
  return lumivane::ParseRobotProgramFile(file, reader, lumivane::ViewerSettings(), path);
}

struct ExpectedPoint {
  int type;
  // The feed expected on a rapid depends on the family: the OTC and DENSO rows want 0 even after a
  // speed was set, while the Kawasaki JMOVE row wants the current speed, 30.
  double x, y, z, feed;
};

// One program text and the exact path it must give. The text goes to disk under `file` and is read
// through `reader`, so a new statement can be covered by adding a row without touching the test
// body.
struct ReadCase {
  const char* name;
  Reader reader;
  const char* file;
  const char* text;
  std::vector<ExpectedPoint> points;  // none: the reader returns 1
};

// Short names that keep the table rows readable. An arc takes three points, and the families
// differ in where the first comes from. OTC repeats the previous point: L at 10,0,0 stays and a C1
// at 10,0,0 with its feed of 50 follows, giving four points. Kawasaki and DENSO retype the
// previous point from L to C1, giving three.
constexpr int R = PathPoint::kRapid, L = PathPoint::kLinear, C1 = PathPoint::kArcStart,
              C2 = PathPoint::kArcMiddle, C3 = PathPoint::kArcEnd;

// The plainest OTC move: the inline position gives 100, 0, 50 and S=200 gives the feed. H=1 and MS
// after it leave no trace in the expected point.
const char kOtcMove[] = "MOVEX A=1,AC=0,SM=0,M1X,L,(100,0,50,0,0,0),S=200,H=1,MS\r\n";

// Rows are grouped by family and mostly pin down state carried between lines. In
// otc_rapid_keeps_speed_for_later the rapid has S=200 but feed 0, and the next move, which names
// no speed, gets 200. In denso_speed_clause_after_the_target S=50 holds for its own move only, so
// the following one returns to the 80 of SPEED. Definition order also differs: DENSO accepts P1
// defined after its move, while OTC makes no point from such a forward reference. An arc with no
// point before it, or with an undefined target, adds nothing.
const ReadCase kRead[] = {
    // OTC/NACHI
    {"otc_inline_linear", lumivane::ParseOtcProgram, "PROG.010", kOtcMove, {{L, 100, 0, 50, 200}}},
    {"otc_rapid_keeps_speed_for_later",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "MOVEX A=1,AC=0,SM=0,M1X,P,(100,0,50,0,0,0),S=200,H=1,MS\r\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),H=1\r\n",
     {{R, 100, 0, 50, 0}, {L, 1, 2, 3, 200}}},
    {"otc_position_table_and_arc",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "P1=(10,0,0,0,0,0)\nP2=(20,10,0,0,0,0)\nP3=(30,0,0,0,0,0)\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,P1,S=50,H=1\n"
     "MOVEX A=1,AC=0,SM=0,M1X,C1,P2,S=60,H=1\n"
     "MOVEX A=1,AC=0,SM=0,M1X,C2,P3,H=1\n",
     {{L, 10, 0, 0, 50}, {C1, 10, 0, 0, 50}, {C2, 20, 10, 0, 60}, {C3, 30, 0, 0, 60}}},
    {"otc_forward_reference_makes_no_point",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "MOVEX A=1,AC=0,SM=0,M1X,L,P3,S=50,H=1\nP3=(1,2,3,0,0,0)\n",
     {}},
    {"otc_lower_case_names_keep_their_number",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "p7=(7,0,0,0,0,0)\np8=(8,0,0,0,0,0)\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,p7,S=5,H=1\nMOVEX A=1,AC=0,SM=0,M1X,L,P8,S=5,H=1\n",
     {{L, 7, 0, 0, 5}, {L, 8, 0, 0, 5}}},
    {"otc_speed_at_line_end",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,0,0,0,0,0),S=200\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,(2,0,0,0,0,0),S=\n",
     {{L, 1, 0, 0, 200}, {L, 2, 0, 0, 200}}},
    {"otc_arc_first_adds_nothing",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "MOVEX A=1,AC=0,SM=0,M1X,C1,(1,0,0,0,0,0),S=9\n"
     "MOVEX A=1,AC=0,SM=0,M1X,L,(2,0,0,0,0,0),S=9\n",
     {{L, 2, 0, 0, 9}}},
    {"otc_arc_to_undefined_point_keeps_the_path",
     lumivane::ParseOtcProgram,
     "PROG.010",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,0,0,0,0,0),S=9\nMOVEX A=1,AC=0,SM=0,M1X,C1,P9,S=9\n",
     {{L, 1, 0, 0, 9}}},
    // Kawasaki AS
    {"kawasaki_speed_stored_with_the_move",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\nSPEED 50\nLMOVE TRANS(100,0,200,0,180,0)\nSPEED 20\n.END\n",
     {{L, 100, 0, 200, 50}}},
    {"kawasaki_named_point_carries_feed",
     lumivane::ParseKawasakiProgram,
     "a.as",
     ".PROGRAM main()\nSPEED 30\nJMOVE P1\n.END\n.TRANS\nP1 10,20,30,0,90,0\n.END\n",
     {{R, 10, 20, 30, 30}}},
    {"kawasaki_blank_separated_trans",
     lumivane::ParseKawasakiProgram,
     "a.as",
     ".PROGRAM main()\nLMOVE p1\nLMOVE P2\n.END\n.TRANS\n"
     "p1 10 20\t 30 0 90 0\nP2 1, 2 ,3,,0,0\n.END\n",
     {{L, 10, 20, 30, 0}, {L, 1, 2, 3, 0}}},
    {"kawasaki_lower_case_names_keep_their_number",
     lumivane::ParseKawasakiProgram,
     "a.as",
     ".PROGRAM main()\nLMOVE p1\nLMOVE P2\n.END\n.TRANS\np1 1,0,0,0,0,0\np2 2,0,0,0,0,0\n",
     {{L, 1, 0, 0, 0}, {L, 2, 0, 0, 0}}},
    {"kawasaki_arc_marks_the_last_point",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\nSPEED 10\nLMOVE P1\nC1MOVE P2\nC2MOVE P3\n.TRANS\n"
     "P1 1,0,0,0,0,0\nP2 2,1,0,0,0,0\nP3 3,0,0,0,0,0\n",
     {{C1, 1, 0, 0, 10}, {C2, 2, 1, 0, 10}, {C3, 3, 0, 0, 10}}},
    {"kawasaki_moves_after_end_still_read",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\n.END\nLMOVE [5,6,7,0,0,0]\n.TRANS\n",
     {{L, 5, 6, 7, 0}}},
    {"kawasaki_line_adds_up_to_three_points",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\nLMOVE [1,0,0,0,0,0] TRANS(2,0,0,0,0,0) P4\n.TRANS\nP4 4,0,0,0,0,0\n",
     {{L, 1, 0, 0, 0}, {L, 2, 0, 0, 0}, {L, 4, 0, 0, 0}}},
    {"kawasaki_empty_trans_ends_the_line",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\nLMOVE TRANS() P4\n.TRANS\nP4 4,0,0,0,0,0\n",
     {}},
    {"kawasaki_arc_first_adds_nothing",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM main()\nC1MOVE [1,0,0,0,0,0]\nLMOVE [2,0,0,0,0,0]\n",
     {{L, 2, 0, 0, 0}}},
    // DENSO PAC
    {"denso_rapid_has_no_feed",
     lumivane::ParseDensoProgram,
     "a.pac",
     "SPEED 80\nP1=(100,0,300,0,0,0)\nMOVE P, P[1]\n",
     {{R, 100, 0, 300, 0}}},
    {"denso_definitions_read_before_moves",
     lumivane::ParseDensoProgram,
     "a.pac",
     "SPEED 80\nMOVE L, P[1]\nP1=(1,2,3,0,0,0)\n",
     {{L, 1, 2, 3, 80}}},
    {"denso_speed_clause_after_the_target",
     lumivane::ParseDensoProgram,
     "a.pac",
     "P1=(1,0,0,0,0,0)\nSPEED 80\nMOVE L, P[1], S=50\nMOVE L, P[1]\n",
     {{L, 1, 0, 0, 50}, {L, 1, 0, 0, 80}}},
    {"denso_arc_marks_the_last_point",
     lumivane::ParseDensoProgram,
     "a.pac",
     "P1=(1,0,0,0,0,0)\nP2=(2,1,0,0,0,0)\nP3=(3,0,0,0,0,0)\nSPEED 5\n"
     "MOVE L, P[1]\nMOVE C, P[2], P[3]\n",
     {{C1, 1, 0, 0, 5}, {C2, 2, 1, 0, 5}, {C3, 3, 0, 0, 5}}},
    {"denso_arc_to_undefined_point_keeps_the_path",
     lumivane::ParseDensoProgram,
     "a.pac",
     "P1=(1,0,0,0,0,0)\nP3=(3,0,0,0,0,0)\nMOVE L, P[1]\nMOVE C, P[9], P[3]\n",
     {{L, 1, 0, 0, 0}}},
    {"denso_undefined_position_fails", lumivane::ParseDensoProgram, "a.pac", "MOVE L, P[4]\n", {}},
};

// Carries no state of its own; it ties the rows of `kRead` to the test below.
class RobotProgramRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RobotProgramRead, GivesThePoints) {
  const ReadCase& c = GetParam();
  // Must live until the read is over, as the program file stands in this directory.
  qorm::test::TempDir dir;
  PathObject path;
  const int result = ReadFile(c.reader, dir.Write(c.file, c.text), path);
  // The status follows from the row itself: an empty point list means the reader must return 1,
  // any other list 0. The DENSO row that moves to an undefined P[4] therefore expects 1, while an
  // OTC path that loses only its arc still expects 0.
  EXPECT_EQ(result, c.points.empty() ? 1 : 0);
  // Has to be fatal: with fewer points than expected, the loop would read past the end of
  // `path.points`.
  ASSERT_EQ(path.points.size(), c.points.size());
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    const PathPoint& p = path.points[i];
    const ExpectedPoint& e = c.points[i];
    // Each check names the point index, because a failing row would otherwise not tell which of
    // its points differs.
    EXPECT_EQ(p.type, e.type) << "point " << i;
    EXPECT_NEAR(p.position.x(), e.x, 1e-9) << "point " << i;
    EXPECT_NEAR(p.position.y(), e.y, 1e-9) << "point " << i;
    EXPECT_NEAR(p.position.z(), e.z, 1e-9) << "point " << i;
    EXPECT_NEAR(p.feed, e.feed, 1e-9) << "point " << i;
  }
}

// Test names come from each row's `name`, so a row needs one that is unique in its table and made
// of characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotProgramRead, ::testing::ValuesIn(kRead),
                         CaseName<ReadCase>);

// Each family's angles turn into a tool direction that the reader turns round.
struct DirectionCase {
  const char* name;
  Reader reader;
  const char* file;
  const char* text;
  // The stored direction, already reversed against the axis that the program's angles describe.
  Eigen::Vector3d direction;
};

// Each row holds one move at the origin, so only the angles matter. The expected vector is the
// rotated z axis with its sign changed. For a = 90, b = 90 the turn about y takes +z to +x, the
// turn about z takes that to +y, and the row expects 0, -1, 0. For the DENSO row a turn of 90
// about x takes +z to -y, so 0, 1, 0 is expected. Kawasaki's 180 points the axis down, which gives
// 0, 0, 1.
const DirectionCase kDirection[] = {
    // a = 0, b = 90, c = 0: R = Ry(90) points the tool along +x.
    {"otc_b_turns_about_y",
     lumivane::ParseOtcProgram,
     "P.010",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(0,0,0,0,90,0),S=1\n",
     {-1, 0, 0}},
    // a = 90 turns about z, so with b = 90 the tool points along +y.
    {"otc_a_turns_about_z",
     lumivane::ParseOtcProgram,
     "P.010",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(0,0,0,90,90,0),S=1\n",
     {0, -1, 0}},
    {"kawasaki_tool_down",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM m()\nLMOVE [0,0,0,0,180,0]\n",
     {0, 0, 1}},
    {"kawasaki_o_turns_about_z",
     lumivane::ParseKawasakiProgram,
     "a.pg",
     ".PROGRAM m()\nLMOVE [0,0,0,90,90,0]\n",
     {0, -1, 0}},
    {"denso_rx_turns_about_x",
     lumivane::ParseDensoProgram,
     "a.pac",
     "P1=(0,0,0,90,0,0)\nMOVE L, P[1]\n",
     {0, 1, 0}},
};

class RobotProgramDirection : public ::testing::TestWithParam<DirectionCase> {};

// Goes through the stored Euler angles and back to a vector, so the check doesn't depend on which
// of several equal angle triples the reader picks.
TEST_P(RobotProgramDirection, IsTurnedRound) {
  const DirectionCase& c = GetParam();
  qorm::test::TempDir dir;
  PathObject path;
  ASSERT_EQ(ReadFile(c.reader, dir.Write(c.file, c.text), path), 0);
  // Guards the access to `points[0]` on the next line.
  ASSERT_EQ(path.points.size(), 1u);
  ExpectVectorNear(lumivane::EulerXYZToToolVector(path.points[0].angles), c.direction, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotProgramDirection, ::testing::ValuesIn(kDirection),
                         CaseName<DirectionCase>);

// Called programs are found beside the caller without regard to case.
struct CallCase {
  const char* name;
  Reader reader;
  const char* file;
  // The caller has no move of its own, so any point in the path must come from the called program.
  const char* text;
  const char* calledFile;
  const char* calledText;
};

// The called file's name differs in case from the caller's spelling in each row. For OTC the
// number is the extension: CALLP 20 in PROG.010 must find prog.20 as well as the three-digit
// PROG.020. For Kawasaki and DENSO the call gives only `sub`, and the extension is taken from the
// caller, so main.pg leads to SUB.PG.
const CallCase kCall[] = {
    {"otc_callp_as_written", lumivane::ParseOtcProgram, "PROG.010", "CALLP 20\n", "prog.20",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=1\n"},
    {"otc_callp_zero_padded", lumivane::ParseOtcProgram, "PROG.010", "CALLP 20\n", "PROG.020",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=1\n"},
    {"kawasaki_call_with_the_callers_extension", lumivane::ParseKawasakiProgram, "main.pg",
     ".PROGRAM main()\nCALL sub\n", "SUB.PG", ".PROGRAM sub()\nLMOVE [1,2,3,0,0,0]\n"},
    {"denso_call_with_the_callers_extension", lumivane::ParseDensoProgram, "main.pac", "CALL sub\n",
     "Sub.pac", "P1=(1,2,3,0,0,0)\nMOVE P, P[1]\n"},
};

class RobotProgramCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(RobotProgramCall, ReadsTheCalledProgram) {
  const CallCase& c = GetParam();
  qorm::test::TempDir dir;
  // Written before the caller is read, since the call is looked up on disk during that read.
  dir.Write(c.calledFile, c.calledText);
  PathObject path;
  ASSERT_EQ(ReadFile(c.reader, dir.Write(c.file, c.text), path), 0);
  // Exactly one point shows that the called program was found and read once.
  ASSERT_EQ(path.points.size(), 1u);
  // The called programs all move to 1, 2, 3, so z = 3 is enough to recognise their point.
  EXPECT_NEAR(path.points[0].position.z(), 3.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotProgramCall, ::testing::ValuesIn(kCall),
                         CaseName<CallCase>);

}  // namespace

namespace {

// Fuzzer findings: programs whose call names hold characters the file system's encoding
// cannot take, read with the in-memory lookup that the fuzz targets use.
struct FuzzCase {
  const char* name;
  Reader reader;
  // Path below the test data directory; its file name, extension included, is also used for the
  // in-memory path.
  const char* fixture;
};

const FuzzCase kFuzz[] = {
    {"otc_undecodable_call_name", lumivane::ParseOtcProgram, "otc/fuzz_undecodable_call_name.010"},
    {"kawasaki_undecodable_call_name", lumivane::ParseKawasakiProgram,
     "kawasaki/fuzz_undecodable_call_name.pg"},
    {"denso_undecodable_call_name", lumivane::ParseDensoProgram,
     "denso/fuzz_undecodable_call_name.pac"},
};

class RobotProgramFuzzFinding : public ::testing::TestWithParam<FuzzCase> {};

// Only the absence of an exception is checked. The status and the points are ignored, because a
// call that can't be resolved may leave the path in any state.
TEST_P(RobotProgramFuzzFinding, ReadsWithoutThrowing) {
  const FuzzCase& c = GetParam();
  const std::filesystem::path fixture = qorm::test::DataFile(c.fixture);
  // A made-up folder: the program is served from memory, and only the fixture's bytes come from
  // disk.
  const std::filesystem::path file = std::filesystem::path("/mem") / fixture.filename();
  const lumivane::ProgramText text{file, qorm::test::ReadBytes(fixture)};
  // An empty text would let the case pass without reaching the call name it is about.
  ASSERT_FALSE(text.bytes.empty());
  lumivane::MemoryProgramFiles files;
  // Registers the main program under the same path that `text` carries, so the lookup and the text
  // being read agree.
  files.Add(file, text.bytes);
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  PathObject path;
  // The lambda adapts the family's reader to the one-argument form that ReadMain takes. It hands
  // on the same context and path for whatever text it is given.
  EXPECT_NO_THROW(context.ReadMain(
      text, [&](const lumivane::ProgramText& t) { return c.reader(t, context, path); }));
}

INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotProgramFuzzFinding, ::testing::ValuesIn(kFuzz),
                         CaseName<FuzzCase>);

}  // namespace
