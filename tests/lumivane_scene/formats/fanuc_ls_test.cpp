/*
 * Runs ParseFanucProgram on small .ls programs and compares its result code and points with a
 * table. Each row names a program, the expected result (0 or 1) and the points in order;
 * CheckProgram does the comparison for the one parameterised test.
 */
#include "Lumivane/scene/formats/fanuc_ls.h"

#include <gtest/gtest.h>

#include "tests/lumivane_scene/formats/robot_program_case.h"

namespace {

// A point is given as its kind, position, feed and direction. Kind 0 comes from a J motion and 1
// from an L motion; an arc takes 2, 3 and 4. The 2 goes to the point already read before the arc,
// so it may be set only once the arc's end is known: with an unknown end that point stays 1.
const ProgramCase kFanuc[] = {
    // J feed 0 even after an L; "P[2:APPR]" read; "100%" keeps the speed; PR[1] and the
    // unclosed P[9] give nothing.
    {"motions_and_pr_register_gives_no_point",
     "fanuc/motions.ls",
     0,
     {{0, 100, 0, 500, 0, kDown},
      {1, 200, 10, 400, 500, kPlusY},
      {1, 300, 20, 300, 500, kDown},
      {0, 100, 0, 500, 0, kDown},
      {1, 300, 20, 300, 200, kDown}}},
    {"arc_marks_last_point_c1",
     "fanuc/arc.ls",
     0,
     {{2, 0, 0, 0, 100, kDown},
      {3, 10, 10, 0, 300, kDown},
      {4, 20, 0, 0, 300, kDown},
      {1, 0, 0, 0, 300, kDown}}},
    {"arc_with_unknown_end_leaves_no_orphan_c1",
     "fanuc/arc_unknown_end.ls",
     0,
     {{1, 0, 0, 0, 100, kDown}, {1, 20, 0, 0, 300, kDown}}},
    {"arc_before_any_point_adds_nothing", "fanuc/arc_first.ls", 0, {{1, 0, 0, 0, 300, kDown}}},
    {"arc_on_last_line_adds_nothing", "fanuc/arc_last_line.ls", 0, {{1, 0, 0, 0, 100, kDown}}},
    {"call_upper_case_subprogram_in_place",
     "fanuc/main.ls",
     0,
     {{1, 1, 0, 0, 100, kDown}, {0, 50, 0, 0, 0, kDown}, {1, 2, 0, 0, 100, kDown}}},
    {"self_call_not_entered_again", "fanuc/selfcall.ls", 0, {{1, 1, 0, 0, 100, kDown}}},
    {"call_out_of_folder_ignored", "fanuc/calls/up.ls", 0, {{1, 1, 0, 0, 100, kDown}}},
    {"empty_program_fails", "fanuc/empty.ls", 1, {}},
    {"missing_file_fails", "fanuc/none.ls", 1, {}},
    {"malformed_lines_skipped", "fanuc/malformed.ls", 0, {{1, 0, 0, 0, 0, kDown}}},
};

class FanucProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(FanucProgram, GivesPoints) {
  CheckProgram(GetParam(), lumivane::ParseFanucProgram);
}

INSTANTIATE_TEST_SUITE_P(Fanuc, FanucProgram, ::testing::ValuesIn(kFanuc),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
