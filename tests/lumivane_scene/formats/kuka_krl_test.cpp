#include "Lumivane/scene/formats/kuka_krl.h"

#include <gtest/gtest.h>

#include "tests/lumivane_scene/formats/robot_program_case.h"

namespace {

// motions.src: inline PTP; LIN to a name of the upper-case .DAT at $VEL.CP 0.2; a name in
// another case; PDAT_ACT speed 100 with a lower-case inline target written with blanks after
// the commas; an axis target and an unknown name (no points); nothing after END.
const std::vector<ExpectedPoint> kMotions = {{0, 10, 20, 30, 0.2, kUp},
                                             {1, 100, 0, 500, 0.2, kPlusX},
                                             {0, 5, 6, 7, 0.2, kUp},
                                             {1, 1, 2, 3, 100, kPlusX}};

const ProgramCase kKrl[] = {
    {"motions_blanks_after_commas_and_any_case", "krl/motions.src", 0, kMotions},
    {"tool_dir_reverses_direction",
     "krl/motions.src",
     0,
     {{0, 10, 20, 30, 0.2, kDown},
      {1, 100, 0, 500, 0.2, kMinusX},
      {0, 5, 6, 7, 0.2, kDown},
      {1, 1, 2, 3, 100, kMinusX}},
     1},
    {"circ_appends_copy_as_c1",
     "krl/arc.src",
     0,
     {{1, 0, 0, 0, 0, kUp},
      {2, 0, 0, 0, 0, kUp},
      {3, 10, 10, 0, 0, kUp},
      {4, 20, 0, 0, 0, kUp},
      {1, 0, 0, 0, 0, kUp}}},
    {"circ_with_unknown_end_adds_nothing", "krl/arc_unknown_end.src", 0, {{1, 0, 0, 0, 0, kUp}}},
    {"circ_before_any_point_adds_nothing", "krl/arc_first.src", 0, {{1, 0, 0, 0, 0, kUp}}},
    {"call_reads_subprogram_with_its_dat",
     "krl/main.src",
     0,
     {{1, 1, 0, 0, 0, kUp}, {0, 50, 0, 0, 0, kUp}, {1, 2, 0, 0, 0, kUp}}},
    {"self_call_not_entered_again", "krl/selfcall.src", 0, {{1, 1, 0, 0, 0, kUp}}},
    {"call_out_of_folder_ignored", "krl/calls/up.src", 0, {{1, 1, 0, 0, 0, kUp}}},
    {"empty_program_fails", "krl/empty.src", 1, {}},
    {"malformed_lines_skipped", "krl/malformed.src", 0, {{1, 5, 0, 0, 0, kUp}}},
};

class KukaKrlProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(KukaKrlProgram, GivesPoints) {
  CheckProgram(GetParam(), lumivane::ParseKukaKrlProgram);
}

INSTANTIATE_TEST_SUITE_P(KukaKrl, KukaKrlProgram, ::testing::ValuesIn(kKrl),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(KukaKrl, AggregateMembersIgnoreBlanksAndCase) {
  lumivane::CParamVal target;
  target.Parse(L" {x 10,  Y 20 , z\t30,B7} ");
  EXPECT_EQ(target.values,
            (std::map<std::wstring, std::wstring>{{L"X", L"10"}, {L"Y", L"20"}, {L"Z", L"30"}}));
}

// Lines beyond ASCII (CP932 here) are decoded: a .dat value with a comment in Japanese, and a
// name in Japanese, match as an ASCII one does.
TEST(KukaKrl, DatLinesBeyondAsciiAreDecoded) {
  lumivane::MemoryProgramFiles files;
  files.Add("prog/t.dat",
            "DEFDAT t\nDECL E6POS P1={X 1,Y 2,Z 3} ; \x83\x41\x83\x58\n"
            "DECL E6POS P\x83\x41={X 7,Y 8,Z 9}\nDECL E6POS P2={X 4,Y 5,Z 6}\nENDDAT\n");
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  const lumivane::ProgramText text{"prog/t.src",
                                   "DEF t()\nPTP p1\nLIN P2 ; \x83\x58\nPTP p\x83\x41\nEND\n"};
  lumivane::PathObject path;
  ASSERT_EQ(lumivane::ReadKukaKrlProgram(text, context, path), 0);
  ASSERT_EQ(path.points.size(), 3u);
  EXPECT_EQ(path.points[0].position, qorm::math::Point3(1, 2, 3));
  EXPECT_EQ(path.points[1].position, qorm::math::Point3(4, 5, 6));
  EXPECT_EQ(path.points[2].position, qorm::math::Point3(7, 8, 9));
}

}  // namespace
