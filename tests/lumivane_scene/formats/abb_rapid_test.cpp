// The ABB RAPID reader.
#include "Lumivane/scene/formats/abb_rapid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/abb_rapid_patterns.h"

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/path_import.h"
#include "importer_test_util.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::PathObject;

std::filesystem::path Fixture(const char* name) { return ImporterFixture("abb", name); }

// The points list holds everything the reader should produce for the fixture, in program order. In
// a row the last four numbers are the position and the speed, so a target at (500, 0, 600) run at
// v500 ends in 500, 0, 600, 500.
struct AbbCase {
  const char* name;
  const char* fixture;
  std::vector<ExpectedPoint> points;
};

// An arc takes a start, a middle and an end point, and chained arcs share one. In the MoveC row
// the first arc runs from x 500 over 550 to 600 and the second from 600 over 650 to 700, which
// makes five points and not six. The shared point at x 600 keeps the first arc's speed of 100.
const AbbCase kAbb[] = {
    {"movel_named_target", "movel_named.mod", {{0, L, 500, 0, 600, 500}}},
    {"inline_targets_and_speeds_movabsj_skipped", "movej_inline.mod",
     {{0, R, 100, 200, 300, 0}, {0, L, 100, 200, 400, 250}}},
    // The named MoveC's end becomes the start of the inline MoveC after it.
    {"movec_named_and_inline", "movec.mod",
     {{0, C1, 500, 0, 600, 500}, {0, C2, 550, 50, 600, 100}, {0, C1, 600, 0, 600, 100},
      {0, C2, 650, -50, 600, 80}, {0, C3, 700, 0, 600, 80}}},
    {"names_ignore_case_pers_ignored", "names_ignore_case.mod",
     {{0, L, 500, 0, 600, 200}, {0, R, 500, 0, 600, 300}}},
    {"procedure_calls_with_and_without_arguments", "procedure_calls.mod",
     {{0, L, 500, 0, 600, 100}, {0, L, 510, 0, 600, 200}, {0, L, 520, 0, 600, 300}}},
    {"recursive_procedures_end", "recursive.mod",
     {{0, L, 500, 0, 600, 100}, {0, L, 500, 0, 600, 200}, {0, L, 500, 0, 600, 300}}},
    {"return_ends_procedure", "return_ends.mod", {{0, L, 500, 0, 600, 100}}},
    {"module_file_found_ignoring_case_self_not_reread", "module_call.mod",
     {{0, L, 500, 0, 600, 100}, {0, R, 1, 2, 3, 50}}},
};

class AbbRapid : public ::testing::TestWithParam<AbbCase> {};

// A return of 0 means success. The path count is asserted first because one program must give one
// path, however many procedures or module files it calls.
TEST_P(AbbRapid, Points) {
  const AbbCase& c = GetParam();
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ImportAbbProgram(Fixture(c.fixture), {}, paths), 0);
  ASSERT_EQ(paths.size(), 1u);
  ExpectPoints(paths, c.points);
}

INSTANTIATE_TEST_SUITE_P(Scene, AbbRapid, ::testing::ValuesIn(kAbb), CaseName<AbbCase>);

// Goes in through the import by extension, so it also covers the choice of the ABB reader for a
// .mod file. The name keeps the extension, while op_id drops it and gains the "ABB " prefix.
TEST(AbbRapid, PathNamedAfterFileWithQuaternionOrientation) {
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ImportPathsByExtension(Fixture("movej_inline.mod"), {}, paths),
            lumivane::PathImportResult::kRead);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].name, L"movej_inline.mod");
  EXPECT_EQ(paths[0].op_id, L"ABB movej_inline");
  // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(paths[0].uuID.size(), 36u);
  // The quaternion (1, 0, 0, 0) points the tool along −Z once reversed.
  ExpectVectorNear(lumivane::EulerXYZToToolVector(paths[0].points[0].angles), {0, 0, -1}, 1e-9);
}

// A program that yields no point fails with 1 just as a missing file does. Both calls share one
// vector, so the last check shows that neither failure leaves a path behind.
TEST(AbbRapid, NoPointOrNoFileFails) {
  std::vector<PathObject> paths;
  EXPECT_EQ(lumivane::ImportAbbProgram(Fixture("no_points.mod"), {}, paths), 1);
  EXPECT_EQ(lumivane::ImportAbbProgram(Fixture("missing.mod"), {}, paths), 1);
  EXPECT_TRUE(paths.empty());
}

// Only the last move survives. The MoveC comes first, so no earlier position can serve as its
// start. The MoveJ to x 3 has no semicolon on its own line, and the "tool0;" after it is not
// joined to it. That leaves the one point at x 4.
TEST(AbbRapid, StatementMustEndOnItsLineAndMoveCNeedsAStart) {
  lumivane::MemoryProgramFiles files;
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  const lumivane::ProgramText text{
      "stream.mod",
      "PROC main()\n"
      "MoveC [[1,0,0],[1,0,0,0]], [[2,0,0],[1,0,0,0]], v10, z1, tool0;\n"
      "MoveJ [[3,0,0],[1,0,0,0]], v10, z1,\n"
      "  tool0;\n"
      "MoveJ [[4,0,0],[1,0,0,0]], v10, z1, tool0;\n"
      "ENDPROC\n"};
  PathObject path;
  // The result is still 0: statements that are passed over do not make the parse fail as long as a
  // point remains.
  ASSERT_EQ(lumivane::ParseAbbTargets(text, context, path), 0);
  ASSERT_EQ(path.points.size(), 1u);
  EXPECT_EQ(path.points[0].position.x(), 4.0);
}

// Plain lines are matched by hand, others by the patterns: on plain lines both must agree.
// Tricky lines first, then lines made of random pieces of RAPID.
std::vector<std::string> PatternLines() {
  // Many of these are near misses: a keyword with a letter stuck to it (ENDPROCx, MoveJDO), a
  // missing name or blank, tabs for spaces, and brackets that close too early or too often.
  std::vector<std::string> lines = {
      "CONST robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
      "const ROBTARGET\tp_2 := [[1,2,3],[0,1,0,0]];",
      "CONST robtargetx p1:=[[1]];",
      "CONSTrobtarget a",
      "CONST robtarget robtarget\t p:=[[1]];",
      "CONST num robtarget",
      "CONST robtarget",
      "CONST robtarget ",
      "CONST xrobtarget p;",
      "PROC main()",
      "PROC  go(num a, num b)",
      "PROC (x)",
      "PROC()",
      "PROC x(",
      "PROC a(b)(c)",
      "PROCESS",
      "ENDPROC",
      "ENDPROCx",
      "MoveL [[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9]], [1000,500,5000,1000], z10, tool0;",
      "MoveL [[1]]]], [2]]], x[3];",
      "MoveC [[1],[2]], [[3],[4]], [80,1], z1;",
      "MoveL [[1]] ]",
      "MoveL [] [[ ]] [x] ]",
      "MoveJ p10, v500, z10, tool0;",
      "MoveJDO p1, v1;",
      "movej\tp1,v2;",
      "MoveL[[1,2]];",
      "MoveAbsJ p;",
      "MoveAbsJx p;",
      "v",
      "V12.5",
      "vmax",
      "x1",
      "RETURN;",
      "xRETURN;",
      "RETURNS;",
      "IF x RETURN",
      "WaitTime 1;",
      "myproc;",
      "my_proc2",
      "_x",
      "1abc",
      ";",
      "a;",
      "!x;",
      "",
  };
  // Pieces are joined without separators, so words run together as often as they stand apart. A
  // new piece must keep the line plain, or the IsPlain assertion in the test below stops the run.
  static const char* const kPieces[] = {
      "[",    "]",      "[[",    "]]",   ",",     ";",       " ",     "\t",    "(",
      ")",    "!",      "v",     "V",    "12",    ".5",      "e3",    ":=",    "=",
      "_",    "a",      "Z",     "x9",   "CONST", "const",   "robtarget", "RobTarget",
      "PROC", "ENDPROC", "MoveL", "movej", "MoveC", "MoveAbsJ", "RETURN", "return", "p1",
  };
  // The fixed seed makes the lines repeat from run to run, so a failure can be reproduced. Another
  // standard library may still draw other lines, since the standard does not fix how
  // uniform_int_distribution maps its numbers.
  std::mt19937 random(20);
  std::uniform_int_distribution<int> length(0, 12);
  // Both bounds of the distribution are inclusive, hence the size minus one. A length of 0 is
  // possible too and gives an empty line.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  for (int i = 0; i < 4000; ++i) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += kPieces[piece(random)];
    lines.push_back(line);
  }
  return lines;
}

// NaN compares unequal even to itself, so a plain EXPECT_EQ would fail where both sides rightly
// return NaN. Numbers must agree exactly, with no tolerance.
void ExpectSameNumber(double plain, double pattern) {
  if (std::isnan(plain) || std::isnan(pattern)) {
    EXPECT_TRUE(std::isnan(plain) && std::isnan(pattern));
  } else {
    EXPECT_EQ(plain, pattern);
  }
}

// The argument type picks the matcher: the narrow line goes to the one written by hand, its wide
// copy to the pattern. A change to one form of a function therefore needs the same change in the
// other.
TEST(AbbRapidPatterns, PlainLinesMatchByHandAsByThePatterns) {
  namespace p = lumivane::abb_patterns;
  for (const std::string& line : PatternLines()) {
    // Agreement is only required on plain lines, so this precondition is asserted first. It prints
    // the line itself because the trace is set up further down.
    ASSERT_TRUE(p::IsPlain(line)) << line;
    // Widening character by character is right for ASCII only, which is what all the lines above
    // consist of.
    const std::wstring wide(line.begin(), line.end());
    const auto same = [](std::string_view plain, const std::wstring& pattern) {
      return std::wstring(plain.begin(), plain.end()) == pattern;
    };
    SCOPED_TRACE(line);
    EXPECT_EQ(p::IsComment(line), p::IsComment(wide));
    EXPECT_EQ(p::IsTargetDeclaration(line), p::IsTargetDeclaration(wide));
    EXPECT_TRUE(same(p::Declaration(line), p::Declaration(wide)));
    EXPECT_TRUE(same(p::AggregateOfValue(line), p::AggregateOfValue(wide)));
    // Each keyword is tried on every line, also on lines that start with another one. This covers
    // pairs such as MoveJ against "MoveJDO p1, v1;", where a prefix matches but the word does not.
    for (const char* keyword : {"MoveJ", "MoveL", "MoveC", "MoveAbsJ", "PROC", "ENDPROC"}) {
      EXPECT_TRUE(same(p::AfterKeyword(line, keyword), p::AfterKeyword(wide, keyword)));
      EXPECT_EQ(p::StartsMove(line, keyword, true), p::StartsMove(wide, keyword, true));
      EXPECT_EQ(p::StartsMove(line, keyword, false), p::StartsMove(wide, keyword, false));
    }
    EXPECT_EQ(p::ProcedureName(line), p::ProcedureName(wide));
    EXPECT_TRUE(same(p::StatementBody(line), p::StatementBody(wide)));
    EXPECT_TRUE(same(p::InlineAggregate(line), p::InlineAggregate(wide)));
    EXPECT_TRUE(same(p::InlineSpeedText(line), p::InlineSpeedText(wide)));
    EXPECT_EQ(p::HasReturn(line), p::HasReturn(wide));
    EXPECT_EQ(p::IsIdentifier(line), p::IsIdentifier(wide));
    ExpectSameNumber(p::SpeedOfName(line), p::SpeedOfName(wide));
  }
}

}  // namespace
