// The KUKA CNC reader.
#include "Lumivane/scene/formats/kuka_cnc.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/path_import.h"
#include "importer_test_util.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;

std::filesystem::path Fixture(const char* name) { return ImporterFixture("kuka_cnc", name); }

// Each point's path index refers to the same order as pathNames: a point {1, L, 2, 0, 0} belongs
// to the path named by pathNames[1]. A row therefore fixes both how the program is split into
// paths and the order in which they come back.
struct KukaCncCase {
  const char* name;
  const char* fixture;
  std::vector<ExpectedPoint> points;
  std::vector<std::wstring> pathNames;
};

// No row gives a feed, so ExpectedPoint keeps its default of -1 and ExpectPoints skips the feed
// check. In tool_changes_name_paths the points carry path indices 0, 1 and 2: what precedes the
// first tool change keeps the bare file name, and each change starts a path with the tool number
// appended.
const KukaCncCase kKukaCnc[] = {
    {"decimals_and_thousandths", "decimals.cnc", {{0, L, 100, 0, 50}, {0, L, 0.1, 0, 0.05}},
     {L"decimals.cnc"}},
    {"line_without_g_word_makes_no_point", "line_needs_g_word.cnc",
     {{0, L, 1, 2, 3}, {0, L, 1, 5, 3}}, {L"line_needs_g_word.cnc"}},
    {"tool_changes_name_paths", "tool_changes.cnc",
     {{0, L, 1, 0, 0}, {1, L, 2, 0, 0}, {2, L, 3, 0, 0}},
     {L"tool_changes.cnc", L"tool_changes.cnc (T1)", L"tool_changes.cnc (T2)"}},
    {"m30_line_makes_its_point_then_stops", "m30_makes_its_point.cnc", {{0, L, 1, 0, 0}},
     {L"m30_makes_its_point.cnc"}},
    {"arc_moves_current_position", "arc_moves_position.cnc",
     {{0, L, 0, 0, 0}, {0, L, 10, 0, 5}}, {L"arc_moves_position.cnc"}},
    {"g92_twice", "g92_twice.cnc", {{0, L, 100, 0, 0}, {0, L, 110, 0, 0}, {0, L, 115, 0, 0}},
     {L"g92_twice.cnc"}},
    {"first_occurrence_counts_and_comment_ignored", "first_occurrence.cnc", {{0, L, 1, 0, 0}},
     {L"first_occurrence.cnc"}},
    // The called file's path comes first: it is complete before the caller's.
    {"subprogram_adds_its_path", "calls_sub.cnc",
     {{0, L, 7, 0, 0}, {1, L, 1, 0, 0}, {1, L, 2, 0, 0}}, {L"SUB.cnc", L"calls_sub.cnc"}},
    {"self_call_read_once", "self_call.cnc", {{0, L, 1, 0, 0}, {0, L, 2, 0, 0}},
     {L"self_call.cnc"}},
};

class KukaCnc : public ::testing::TestWithParam<KukaCncCase> {};

TEST_P(KukaCnc, PointsAndPaths) {
  const KukaCncCase& c = GetParam();
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ImportKukaCncProgram(Fixture(c.fixture), {}, paths), 0);
  ExpectPoints(paths, c.points);
  // ExpectPoints sees only paths that have points, so this count also catches a surplus empty
  // path. It has to be an assertion because the loop below indexes pathNames by the position in
  // paths.
  ASSERT_EQ(paths.size(), c.pathNames.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i].name, c.pathNames[i]);
    // rfind with position 0 can match only at the very start, so this is a prefix test; whatever
    // follows the prefix in op_id is left open.
    EXPECT_EQ(paths[i].op_id.rfind(L"KUKA/CNC ", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scene, KukaCnc, ::testing::ValuesIn(kKukaCnc), CaseName<KukaCncCase>);

TEST(KukaCnc, DefaultOrientationAndToolDirectionSetting) {
  lumivane::PathImportOptions options;
  for (int flip : {0, 1}) {
    options.settings.ImportToolDir = flip;
    std::vector<PathObject> paths;
    ASSERT_EQ(lumivane::ImportKukaCncProgram(Fixture("decimals.cnc"), options, paths), 0);
    ASSERT_FALSE(paths.empty());
    // A = 180, B = C = 0: the Z axis turned about Z, (0, 0, 1); reversed by the setting.
    ExpectVectorNear(lumivane::EulerXYZToToolVector(paths[0].points[0].angles),
                     {0, 0, flip ? -1.0 : 1.0}, 1e-9);
  }
}

// Both fixtures end in the same kFailed, one because there is no file and the other because its
// program makes no point. The paths must stay empty in either case, so a caller never receives a
// partial result with a failure.
TEST(KukaCnc, MissingFileOrNoPointFailsThroughFileTypeList) {
  for (const char* name : {"none.cnc", "no_moves.cnc"}) {
    std::vector<PathObject> paths;
    EXPECT_EQ(lumivane::ImportPathsByKind(Fixture(name), lumivane::kKindKukaCnc, {}, paths),
              lumivane::PathImportResult::kFailed)
        << name;
    EXPECT_TRUE(paths.empty());
  }
  // Called directly, the parser reports 0 for the same program and just leaves the paths empty.
  // Turning "no points" into a failure is therefore the job of the import layer above it, and
  // moving that check into the parser would break this expectation.
  std::vector<PathObject> paths;
  EXPECT_EQ(lumivane::ParseKukaCncProgram(Fixture("no_moves.cnc"), paths), 0);
  EXPECT_TRUE(paths.empty());
}

// The context keeps the caller's settings by reference, so it takes no temporary: one that
// was passed as `{}` was gone before the reader asked for the tool direction setting.
TEST(KukaCnc, ContextReadsTheCallersSettings) {
  // A plain ViewerSettings in is_constructible_v stands for a temporary, so the build stops if the
  // constructor ever accepts one. The named settings object further down is an lvalue and is still
  // accepted.
  static_assert(!std::is_constructible_v<lumivane::RobotImportContext,
                                         lumivane::ProgramFileLookup&, lumivane::ViewerSettings>);
  const std::string bytes = qorm::test::ReadBytes(Fixture("fuzz_settings_outlive_context.cnc"));
  ASSERT_FALSE(bytes.empty());
  for (int flip : {0, 1}) {
    // Declared before the context and in the same scope, so it is destroyed after it and the
    // reference the context holds stays valid for the whole read.
    lumivane::ViewerSettings settings;
    settings.ImportToolDir = flip;
    lumivane::MemoryProgramFiles files;
    lumivane::RobotImportContext context(files, settings);
    std::vector<PathObject> paths;
    const lumivane::ProgramText text{"prog/main.cnc", bytes};
    // ReadMain calls the lambda with the text, and the lambda parses into the local paths through
    // the same context. The expected 0 covers the whole chain, not only the parser.
    ASSERT_EQ(context.ReadMain(text,
                               [&](const lumivane::ProgramText& t) {
                                 return lumivane::ParseKukaCncProgram(t, context, paths);
                               }),
              0);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].points.size(), 1u);
    EXPECT_DOUBLE_EQ(paths[0].points[0].position.x(), 7.0);
    ExpectVectorNear(lumivane::EulerXYZToToolVector(paths[0].points[0].angles),
                     {0, 0, flip ? -1.0 : 1.0}, 1e-9);
  }
}

// A program of `units` units of seven lines that uses every state the reader keeps (position,
// angles, origin, feed, tool) and changes it on each unit's first line, where a cut every
// seven lines falls; with lines that leave axes out, comments, CR LF ends, a Japanese
// comment and calls of a subprogram with a Japanese name.
std::string CncProgram(int units) {
  std::string text;
  for (int i = 0; i < units; ++i) {
    // Coordinates repeat every 50 units while the N number and the feed go on rising. Unit 53
    // starts with "N53 G1 X3. Y0. Z0. A0. B53. C0. F1053", so a feed carried over from the wrong
    // unit shows up even where the positions agree.
    const std::string n = std::to_string(i % 50);
    text += 'N';
    text += std::to_string(i) + " G1 X" + n + ". Y0. Z0. A0. B" + std::to_string(i % 90) +
            ". C0. F" + std::to_string(1000 + i) + "\n";
    text += "G0 Y5. B10.\r\n";
    text += i % 4 == 0 ? "G92 X0. Y1.\n" : "G1 Z1. (切削 " + n + ")\n";
    // Unit 30 writes "T2 M6" and unit 31 a bare M6 without a tool number. The other units write an
    // empty line here, which keeps every unit at seven lines; dropping it would shift the later
    // units away from the seven-line cuts.
    if (i % 30 == 0) {
      text += 'T';
      text += std::to_string(i % 7) + " M6\n";
    } else {
      text += i % 31 == 0 ? "M6\n" : "\n";
    }
    text += i % 25 == 0 ? "L 部品\n" : "; 仕上げ\n";
    text += "G2 X3. Y4. I1. J0.\n";
    text += "G1 X" + n + ".5 A5. C" + std::to_string(i % 30) + ".\n";
  }
  return text;
}

TEST(KukaCnc, EveryChunkingAndThreadCountReadsAlike) {
  const qorm::test::TempDir dir;
  // The name and folder must match the "L 部品" calls of CncProgram, whose files are written to the
  // same folder. The subprogram has its own moves and tool change.
  dir.Write("加工/部品.cnc", "G1 X7. Y7. Z7.\nT9 M6\nG0 X8.\n");
  // Besides the long modal program there is a single line with no line end, an M30 with 40 more
  // units behind it, and a file that starts with a UTF-8 byte order mark. The M30 line follows 40
  // x 7 = 280 lines, so it opens a new chunk when the text is cut every seven lines.
  const std::pair<const char*, std::string> programs[] = {
      {"モーダル.cnc", CncProgram(400)},
      {"一行.cnc", "G1 X1. Y2. Z3. A0. B90. C0."},
      {"途中で終了.cnc", CncProgram(40) + "G1 X5. M30\n" + CncProgram(40)},
      {"utf8.cnc", "\xEF\xBB\xBF" + CncProgram(20)},
  };
  for (const auto& [name, text] : programs) {
    for (const int flip : {0, 1}) {
      SCOPED_TRACE(std::string(name) + (flip ? ", tool direction reversed" : ""));
      lumivane::ViewerSettings settings;
      settings.ImportToolDir = flip;
      const std::filesystem::path file = dir.Write(std::string("加工/") + name, text);
      // text.size() makes the reference read a single chunk. The lambda then runs once for each
      // further cut, with an empty vector every time, and settings outlives all of these calls.
      ExpectEveryChunkingReadsAlike(text.size(), [&](std::vector<PathObject>& paths) {
        return lumivane::ParseKukaCncProgram(file, paths, settings);
      });
    }
  }
}

}  // namespace
