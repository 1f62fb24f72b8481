#include "Lumivane/scene/formats/yaskawa_jbi.h"

#include <gtest/gtest.h>

#include "tests/lumivane_scene/formats/robot_program_case.h"

namespace {

const ProgramCase kYaskawa[] = {
    // C00000 is a pulse position: no point, but VJ=50 sets the speed 750. C00002's first
    // definition wins; SMOVL adds nothing and keeps 138; c00009 is not defined but sets 5;
    // a P variable is skipped.
    {"motions_and_pulse_position_gives_no_point",
     "yaskawa/motions.jbi",
     0,
     {{0, 100, 0, 500, 750, kMinusX},
      {1, 200, 10, 400, 138, kDown},
      {1, 100, 0, 500, 138, kMinusX},
      {1, 1, 2, 3, 138, kDown},
      {1, 1, 2, 3, 5, kDown}}},
    {"movc_counts_over_the_whole_job",
     "yaskawa/arc.jbi",
     0,
     {{1, 0, 0, 0, 10, kDown},
      {2, 0, 0, 0, 10, kDown},
      {3, 10, 10, 0, 10, kDown},
      {1, 30, 0, 0, 10, kDown},
      {4, 20, 0, 0, 10, kDown},
      {2, 0, 0, 0, 10, kDown}}},
    {"call_upper_case_job_in_place",
     "yaskawa/main.jbi",
     0,
     {{1, 1, 0, 0, 10, kDown}, {0, 50, 0, 0, 1500, kDown}, {1, 2, 0, 0, 10, kDown}}},
    // C00001 is defined after the first move to it: that move and all after it, the call
    // included, still come in the order written; the second definition of C00001 is ignored.
    {"moves_before_their_definition_keep_order",
     "yaskawa/late_definitions.jbi",
     0,
     {{1, 2, 0, 0, 10, kDown},
      {1, 1, 0, 0, 20, kDown},
      {0, 50, 0, 0, 1500, kDown},
      {1, 2, 0, 0, 20, kDown}}},
    {"self_call_not_entered_again", "yaskawa/selfcall.jbi", 0, {{1, 1, 0, 0, 10, kDown}}},
    {"call_out_of_folder_ignored", "yaskawa/calls/up.jbi", 0, {{1, 1, 0, 0, 10, kDown}}},
    {"empty_program_fails", "yaskawa/empty.jbi", 1, {}},
    {"malformed_lines_skipped",
     "yaskawa/malformed.jbi",
     0,
     {{1, 0, 0, 0, 0, kDown}, {0, 1, 2, 0, 0, kDown}}},
};

class YaskawaProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(YaskawaProgram, GivesPoints) {
  CheckProgram(GetParam(), lumivane::ParseYaskawaProgram);
}

INSTANTIATE_TEST_SUITE_P(Yaskawa, YaskawaProgram, ::testing::ValuesIn(kYaskawa),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
