// The G-code reader and its address-word splitter.
#include "Lumivane/scene/formats/nc_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/formats/nc_param_line.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/path_import.h"
#include "importer_test_util.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::CNCParamLine;
using lumivane::PathObject;
using qorm::math::Point3;

std::filesystem::path Fixture(const char* name) { return ImporterFixture("nc", name); }

// addresses[i] and values[i] describe the same word, so both lists must have equal length; a word
// without a number has an empty string in values.
struct WordsCase {
  const char* name;
  const wchar_t* line;
  std::vector<std::wstring> addresses;  // in line order
  std::vector<std::wstring> values;
};

const WordsCase kWords[] = {
    {"letter_run_is_one_address", L"CYCLE81 AR5 MSG X1.", {L"CYCLE", L"AR", L"MSG", L"X"},
     {L"81", L"5", L"", L"1."}},
    {"words_without_blanks", L"N10G1X-10.5Y2", {L"N", L"G", L"X", L"Y"},
     {L"10", L"1", L"-10.5", L"2"}},
    {"parentheses_and_semicolon_are_comment", L"(MSG, X1) G1 X2. (Y3) ; Z4",
     {L"G", L"X"}, {L"1", L"2."}},
    {"leading_plus_belongs_to_value", L"X+5. Y", {L"X", L"Y"}, {L"+5.", L""}},
    {"unclosed_parenthesis", L"G1 (X5", {L"G"}, {L"1"}},
};

class NcWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NcWords, SplitsAddressesAndValues) {
  const WordsCase& c = GetParam();
  CNCParamLine line;
  // Parse returns the number of words it found, which has to agree with line.words.
  EXPECT_EQ(line.Parse(c.line, 6), static_cast<int>(c.addresses.size()));
  // A fatal check, since the loop below indexes line.words by the expected count and would run
  // past a shorter list.
  ASSERT_EQ(line.words.size(), c.addresses.size());
  for (std::size_t i = 0; i < c.addresses.size(); ++i) {
    EXPECT_EQ(line.words[i].address, c.addresses[i]);
    EXPECT_EQ(line.words[i].value, c.values[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Scene, NcWords, ::testing::ValuesIn(kWords), CaseName<WordsCase>);

// A plain TEST can share the name NcWords because the parameterized suite is registered with its
// prefix, as Scene/NcWords. The decimal point decides the scale: X100 is 100 thousandths, 0.1,
// while X100. is 100.
TEST(NcWords, NumbersCountInThousandthsWithoutPointAndRepeatsKeepOrder) {
  CNCParamLine line;
  line.Parse(L"X100 X100. X Y1500", 4);
  // All three X words are stored, the empty one included, although First and Last pass over a word
  // without a number.
  ASSERT_EQ(line.values.at(L"X").size(), 3u);
  EXPECT_DOUBLE_EQ(line.First(L"X")->number, 0.1);
  EXPECT_DOUBLE_EQ(line.Last(L"X")->number, 100.0);  // the empty X states no number
  EXPECT_DOUBLE_EQ(line.First(L"Y")->number, 1.5);
  EXPECT_EQ(line.First(L"Z"), nullptr);
}

// start is the machine position before the first line. Each expected point gives the index of its
// path in the result, the point type and x, y, z, so a tool change shows up as a higher index.
struct NcCase {
  const char* name;
  const char* fixture;
  Point3 start;
  std::vector<ExpectedPoint> points;
};

// Middle of a half circle from X0 to X10.0005: centre and radius are both 5.00025, so x and y of
// the middle point are equal.
const double kHalfRounded = 10.0005 / 2;
// About 8.66, the distance from the centre to a chord of length 10 in a circle of radius 10. The
// short arc therefore peaks at 10 - 8.66 = 1.34 and the long one at 10 + 8.66 = 18.66.
const double kSin60 = 10 * std::sqrt(3.0) / 2;

// An arc comes out as three points, C1 at its start, C2 at its middle and C3 at its end, so C1
// repeats the position reached before it. A full circle has no single arc of this form and becomes
// two halves, six points in all, with the opposite point (10, 0, 0) listed twice.
const NcCase kNc[] = {
    {"incremental_at_start", "incremental_start.nc", {0, 0, 500},
     {{0, R, 10, 10, 500}, {0, R, 20, 20, 500}}},
    {"numbers_without_point_in_thousandths", "thousandths.nc", {0, 0, 500},
     {{0, R, 0.1, 0.05, 0.005}, {0, R, 100, 50, 5}}},
    {"motion_modal_until_g28_after_arc", "modal_after_g1_and_g28.nc", {0, 0, 0},
     {{0, L, 1, 0, 0}, {0, L, 10, 0, 0}, {0, C1, 10, 0, 0}, {0, C2, 15, 5, 0},
      {0, C3, 20, 0, 0}}},
    {"g17_clockwise_half_circle_ij", "g17_half_circle_ij.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 5, 0}, {0, C3, 10, 0, 0}}},
    {"full_circle_two_halves", "full_circle.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, -5, 0}, {0, C3, 10, 0, 0},
      {0, C1, 10, 0, 0}, {0, C2, 5, 5, 0}, {0, C3, 0, 0, 0}}},
    {"r_positive_short_arc", "r_positive_short_arc.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 10 - kSin60, 0}, {0, C3, 10, 0, 0}}},
    {"r_negative_long_arc", "r_negative_long_arc.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 10 + kSin60, 0}, {0, C3, 10, 0, 0}}},
    {"g18_arc_in_zx_plane", "g18_arc_zx.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 0, -5}, {0, C3, 10, 0, 0}}},
    {"g19_arc_in_yz_plane", "g19_arc_yz.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 0, 5, 5}, {0, C3, 0, 10, 0}}},
    {"g90_g91_switch", "g90_g91.nc", {0, 0, 0},
     {{0, L, 10, 0, 0}, {0, L, 15, 0, 0}, {0, L, 1, 0, 0}}},
    {"g92_twice_with_incremental_move", "g92_twice_incremental.nc", {0, 0, 0},
     {{0, L, 100, 0, 0}, {0, L, 110, 0, 0}, {0, L, 115, 0, 0}}},
    {"g92_at_10_20_30_shifts_later_points", "g92_at_10_20_30.nc", {0, 0, 0},
     {{0, R, 10, 20, 30}, {0, L, 11, 20, 30}}},
    {"plus_sign_and_empty_axis_word", "empty_and_plus_values.nc", {0, 0, 0},
     {{0, L, 0, 0, 0}, {0, L, 5, 2, 0}, {0, L, 5, 3, 0}}},
    {"comments_and_lines_without_axes_add_nothing", "comments.nc", {0, 0, 0},
     {{0, L, 0, 0, 0}, {0, L, 10, 0, 0}, {0, L, 2, 0, 0}, {0, L, 3, 1, 0}}},
    {"half_circle_with_rounded_end_or_radius", "half_circle_rounded.nc", {0, 0, 0},
     {{0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, kHalfRounded, kHalfRounded, 0},
      {0, C3, 10.0005, 0, 0}, {0, R, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 5, 0},
      {0, C3, 10, 0, 0}}},
    {"m30_stops_without_its_move", "m30_stops.nc", {0, 0, 0}, {{0, L, 1, 0, 0}}},
    {"canned_cycle_ignored_and_g54_alone_no_point", "canned_cycle_ignored.nc", {0, 0, 0},
     {{0, L, 0, 0, 0}, {0, L, 5, 5, -5}, {0, R, 1, 5, -5}}},
    {"tool_changes", "tool_changes.nc", {0, 0, 0},
     {{0, L, 1, 0, 0}, {1, L, 2, 0, 0}, {2, L, 3, 0, 0}}},
};

class NcData : public ::testing::TestWithParam<NcCase> {};

TEST_P(NcData, Points) {
  const NcCase& c = GetParam();
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ParseNcData(c.start, Fixture(c.fixture), paths), 0);
  ExpectPoints(paths, c.points);
}

INSTANTIATE_TEST_SUITE_P(Scene, NcData, ::testing::ValuesIn(kNc), CaseName<NcCase>);

// T2 and T3 each begin a path. Moves made before the first change stay in a path with tool number
// 0 and no suffix on its name.
TEST(NcData, ToolChangeNamesPathAfterNewToolWhereverTIs) {
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ParseNcData({0, 0, 0}, Fixture("tool_changes.nc"), paths), 0);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].name, L"tool_changes.nc");
  EXPECT_EQ(paths[1].name, L"tool_changes.nc (T2)");
  EXPECT_EQ(paths[2].name, L"tool_changes.nc (T3)");  // "M6 T3"
  // Indexed by path; the leading 0 stands for the moves before a tool was loaded.
  const int tools[] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(paths[i].ToolNumber, tools[i]);
    EXPECT_EQ(paths[i].op_id, L"NCDATA tool_changes");
    EXPECT_EQ(paths[i].uuID.size(), 36u);
    EXPECT_EQ(paths[i].filePath, Fixture("tool_changes.nc"));
  }
  EXPECT_NE(paths[1].uuID, paths[2].uuID);
}

// Angles are compared through the tool vector they produce, because different Euler triples can
// describe one direction. The second point takes its expected vector from RotationZYXToToolVector,
// so A, B, C must follow that rotation order.
TEST(NcData, OrientationFromToolVectorAndFromABC) {
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ParseNcData({0, 0, 0}, Fixture("tool_direction.nc"), paths), 0);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].points.size(), 2u);
  ExpectVectorNear(lumivane::EulerXYZToToolVector(paths[0].points[0].angles), {1, 0, 0}, 1e-9);
  ExpectVectorNear(lumivane::EulerXYZToToolVector(paths[0].points[1].angles),
                   lumivane::RotationZYXToToolVector({0, 90, 0}), 1e-9);
}

// F1200 has no decimal point and still reads as 1200, unlike an axis word, which would become 1.2.
// The arc line also states B90, yet its points keep the zero angles in force before it.
TEST(NcData, FeedsAsWrittenAndArcPointsKeepOldAngles) {
  std::istringstream in("G90 G1 X0. Y0. Z0. F1200\nG3 X10. Y0. I5. A0. B90. C0. F600\n");
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ParseNcData({0, 0, 0}, in, "feeds.nc", paths), 0);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].points.size(), 4u);
  EXPECT_EQ(paths[0].points[0].feed, 1200.0);
  // Points 1 to 3 are C1, C2 and C3 of the arc; the new feed of 600 already applies to C1, at the
  // position where the move of feed 1200 ended.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(paths[0].points[i].feed, 600.0);
    ExpectVectorNear(paths[0].points[i].angles, Eigen::Vector3d::Zero(), 1e-12);
  }
}

// A file that can't be opened returns 1, whereas a program without moves is a success that leaves
// paths as it was.
TEST(NcData, MissingFileFailsAndFileWithoutMovesAddsNothing) {
  std::vector<PathObject> paths;
  EXPECT_EQ(lumivane::ParseNcData({0, 0, 0}, Fixture("no_such_file.nc"), paths), 1);
  std::istringstream in("%\nO1000\nG90 G54\nM30\n");
  EXPECT_EQ(lumivane::ParseNcData({0, 0, 0}, in, "empty.nc", paths), 0);
  EXPECT_TRUE(paths.empty());
}

TEST(NcData, LinesLongerThanABlockAndLastLineWithoutEnd) {
  // 5 << 20 puts 5,242,880 characters in the comment, so the line end and the second move come
  // more than 5 MiB after the first. The last line has no line end and must still give its point.
  std::string text = "G90 G1 X1. (" + std::string(5 << 20, 'c') + ")\r\nG1 X2.";
  std::istringstream in(text);
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ParseNcData({0, 0, 0}, in, "long.nc", paths), 0);
  ExpectPoints(paths, {{0, L, 1, 0, 0}, {0, L, 2, 0, 0}});
}

// The fixture moves by 10 in X and Y per line, so a start of (1, 2, 3) gives (11, 12, 3) and (21,
// 22, 3). Losing ncStart on the way through the options would shift both points.
TEST(NcData, ReachedThroughFileTypeListWithStartPoint) {
  lumivane::PathImportOptions options;
  options.ncStart = Point3(1, 2, 3);
  std::vector<PathObject> paths;
  ASSERT_EQ(lumivane::ImportPathsByKind(Fixture("incremental_start.nc"), lumivane::kKindNcData,
                                        options, paths),
            lumivane::PathImportResult::kRead);
  ExpectPoints(paths, {{0, R, 11, 12, 3}, {0, R, 21, 22, 3}});
}

// A program of `units` units of seven lines that uses every state the reader keeps (motion,
// plane, absolute or incremental, origin, feed, angles, tool) and changes it on each unit's
// first line, where a cut every seven lines falls; with comments, blank lines, CR LF ends and
// a Japanese comment.
std::string ModalProgram(int units) {
  std::string text;
  for (int i = 0; i < units; ++i) {
    const std::string n = std::to_string(i % 50);
    // The feed grows by one per unit, so a unit's points can be told apart even though X repeats
    // after 50 units.
    text += "G90 G17 G1 X" + n + ". Y0. Z0. F" + std::to_string(100 + i) + "\n";
    // The chord is 2 and the radius 1, which makes this a half circle.
    text += "G2 X" + std::to_string(i % 50 + 2) + ". Y0. R1.\r\n";
    // No G word here: the G2 of the line before carries over, and I-1. sets the centre midway back
    // to X n.
    text += "X" + n + ". Y0. I-1. J0. (半円 " + n + ")\n";
    // Leaves the reader in G91 and in another plane, so the G90 G17 that opens the next unit
    // matters.
    text += i % 3 == 0 ? "G91 G18 G3 X2. Z0. K1.\n" : "G91 G19 G2 Y2. Z0. J1.\n";
    text += "G1 Y1. A0. B" + std::to_string(i % 90) + ". C0.\n";
    if (i % 40 == 0) {
      text += 'T';
      text += std::to_string(i % 7);
      text += " M6\n";
    } else {
      // Stands in for the tool change line, so that each unit keeps its seven lines.
      text += i % 2 == 0 ? "\n" : "; 仕上げ\n";
    }
    text += i % 5 == 0 ? "G92 X0. Y0. Z0.\n" : "G1 I0. J0.5 K1. Z1.\n";
  }
  return text;
}

// A chunk's arcs are planned on a guess of the machine state (G17, absolute, no offsets, the
// positions its own lines set); cut every two lines, each arc below is planned on a guess
// that the lines before its chunk make wrong, or right only up to the work offsets. The
// points are those of the true state.
TEST(NcData, ArcsPlannedOnAWrongGuessFollowTheTrueState) {
  struct Case {
    const char* name;
    Point3 start;
    const char* text;
    std::vector<ExpectedPoint> points;
  };
  // With two lines to a chunk, the arcs of the last three cases sit in the second chunk and depend
  // on a word in the first. For example G92 X100. at machine position 0 makes X110. mean 10, and
  // after G91 an arc from X1 by 10 ends at 11 with its middle at (6, 5), not at 10. Under G18 the
  // arc bulges to Z-5 instead of into Y.
  const Case cases[] = {
      {"incremental_from_the_start", {0, 0, 500}, "G1 X0. Y0. Z0.\nG2 X10. Y0. I5. J0.\n",
       {{0, L, 0, 0, 500}, {0, C1, 0, 0, 500}, {0, C2, 5, 5, 500}, {0, C3, 10, 0, 500}}},
      {"plane_set_a_chunk_before", {0, 0, 0},
       "G90 G18\nG0 X0. Y0. Z0.\nG1 X0. Y0. Z0.\nG2 X10. Z0. I5. K0.\n",
       {{0, R, 0, 0, 0}, {0, L, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 0, -5}, {0, C3, 10, 0, 0}}},
      {"incremental_set_a_chunk_before", {0, 0, 0},
       "G90 G0 X0. Y0. Z0.\nG91\nG1 X1. Y0. Z0.\nG2 X10. Y0. I5. J0.\n",
       {{0, R, 0, 0, 0}, {0, L, 1, 0, 0}, {0, C1, 1, 0, 0}, {0, C2, 6, 5, 0}, {0, C3, 11, 0, 0}}},
      {"origin_moved_a_chunk_before", {0, 0, 0},
       "G90 G0 X0. Y0. Z0.\nG92 X100. Y0. Z0.\nG1 X100. Y0. Z0.\nG2 X110. Y0. I5. J0.\n",
       {{0, R, 0, 0, 0}, {0, L, 0, 0, 0}, {0, C1, 0, 0, 0}, {0, C2, 5, 5, 0}, {0, C3, 10, 0, 0}}},
  };
  const qorm::test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.Write(std::string("円弧/") + c.name + ".nc", c.text);
    for (const unsigned threads : {1U, 4U}) {
      // Must be in place before ParseNcData runs, since the cutting happens there; one thread and
      // four have to give the same points.
      const ScopedChunking scoped({threads, 2, 0});
      std::vector<PathObject> paths;
      ASSERT_EQ(lumivane::ParseNcData(c.start, file, paths), 0);
      ExpectPoints(paths, c.points);
    }
  }
}

// The bytes of an ASCII text as UTF-16LE with its byte-order mark.
std::string Utf16Text(std::string_view ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) {
    text += c;
    // The high byte of an ASCII character is zero. It is appended as a char, because appending the
    // string "\0" would add nothing.
    text += '\0';
  }
  return text;
}

TEST(NcData, EveryChunkingAndThreadCountReadsAlike) {
  const qorm::test::TempDir dir;
  // The M30 program repeats 40 units after its end, which must add no points even when a chunk
  // begins beyond the M30. The single line and the UTF-16 text end without a line break, and the
  // byte-order marks stand directly before the first G90.
  const std::pair<const char*, std::string> programs[] = {
      {"モーダル.nc", ModalProgram(700)},
      {"一行.nc", "G90 G1 X1. Y2. Z3."},
      {"途中で終了.nc", ModalProgram(40) + "G1 X5. M30\n" + ModalProgram(40)},
      {"utf8.nc", "\xEF\xBB\xBF" + ModalProgram(20)},
      {"utf16.nc", Utf16Text("G90 G1 X1. Y2.\r\nG2 X3. Y2. R1.\r\nG1 Z4.")},
  };
  for (const auto& [name, text] : programs) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = dir.Write(std::string("加工/") + name, text);
    ExpectEveryChunkingReadsAlike(text.size(), [&](std::vector<PathObject>& paths) {
      return lumivane::ParseNcData({0, 0, 0}, file, paths);
    });
  }
}

}  // namespace
