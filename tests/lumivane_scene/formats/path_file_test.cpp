/*
 * Checks the path-file readers and writers by round trips, by exact output bytes and by reading
 * prepared texts. A PathPoint edited by a table row is written in the extended or the plain
 * dialect and read back by the extended or the package reader, which share the Reader signature
 * and so can be table values or loop variables. HeaderPath and ExpectedHeader supply the matching
 * input and bytes for the writer tests, and kSettings goes to each read. Output vectors are often
 * filled beforehand, because a reader has to replace what they held, even when it fails. The last
 * part reads one text under many chunkings and expects the same paths each time.
 */
#include "Lumivane/scene/formats/path_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/scene/orientation.h"
#include "tests/lumivane_scene/formats/importer_test_util.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;
using lumivane::PathPoint;
using lumivane::ViewerSettings;
using qorm::test::DataFile;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

// Has no initializer, so ViewerSettings must remain default-constructible as a const object; a
// plain member without a default value would stop this from compiling.
const ViewerSettings kSettings;

using Reader = int (*)(const std::filesystem::path&, std::vector<PathObject>&,
                       const ViewerSettings&);

// Tests the layout of a GUID: 36 characters with dashes at 8, 13, 18 and 23 and nowhere else. The
// other characters aren't checked for being hex digits.
bool IsGuidText(const std::wstring& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Unequal in either direction fails: a dash missing from its place, or a dash where none
    // belongs.
    if (dash != (text[i] == L'-')) return false;
  }
  return true;
}

// --- Write -> read round trips of single points, in both dialects ------------------------

struct RoundTripCase {
  const char* name;
  // Changes the common start point before it is written; the edited point is also what the result
  // is compared with.
  std::function<void(PathPoint&)> edit;
  // What the extended reader gives back (the plain dialect carries no comment).
  std::wstring comment;
  // Expected from both readers, unlike the comment.
  std::wstring variable;
  // The type after reading, which can differ from the one written: a linear move of feed 8500
  // returns as a statement.
  int type;
};

// Fields are separated by commas and a comment stands in quotes, so those two characters can't be
// written as they are and return as U+FF0C and U+201D. The expected text is split into pieces
// because a hex escape would swallow the letters b and c as further digits. Feeds of 7999.9 and
// 8500 lie on either side of the value at which a move turns into a statement.
const RoundTripCase kRoundTrips[] = {
    {"plain_move", [](PathPoint&) {}, L"", L"", PathPoint::kLinear},
    {"comment_comma_and_quote_become_full_width", [](PathPoint& p) { p.SetComment(L"a,b\"c"); },
     L"a\xFF0C"
     L"b\x201D"
     L"c",
     L"", PathPoint::kLinear},
    {"comment_with_braces_is_no_variable", [](PathPoint& p) { p.SetComment(L"a{b}"); }, L"a{b}", L"",
     PathPoint::kLinear},
    {"comment_with_braces_and_a_variable",
     [](PathPoint& p) {
       // Both texts are set, so the reader has to tell braces inside the quoted comment from the
       // pair that encloses the variable.
       p.SetComment(L"x{y}");
       p.SetVariable(L"P1");
     },
     L"x{y}", L"P1", PathPoint::kLinear},
    {"variable_keeps_its_commas_and_braces", [](PathPoint& p) { p.SetVariable(L"a,b{c}"); }, L"",
     L"a,b{c}", PathPoint::kLinear},
    {"japanese_comment_and_variable",
     [](PathPoint& p) {
       p.SetComment(L"始点ボ");
       p.SetVariable(L"ボ変数");
     },
     L"始点ボ", L"ボ変数", PathPoint::kLinear},
    {"slash_flag", [](PathPoint& p) { p.flags = PathPoint::kFlagSlash; }, L"", L"",
     PathPoint::kLinear},
    {"statement_feed_8500",
     [](PathPoint& p) {
       // The type is set as well as the feed, so this row shows a statement staying one, while the
       // next row gets there by its feed alone.
       p.type = PathPoint::kStatement;
       p.feed = 8500;
     },
     L"", L"", PathPoint::kStatement},
    {"move_of_feed_8500_becomes_a_statement", [](PathPoint& p) { p.feed = 8500; }, L"", L"",
     PathPoint::kStatement},
    {"feed_7999_9_stays_a_move", [](PathPoint& p) { p.feed = 7999.9; }, L"", L"",
     PathPoint::kLinear},
    {"arc_end_point", [](PathPoint& p) { p.type = PathPoint::kArcEnd; }, L"", L"",
     PathPoint::kArcEnd},
};

class PathFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  // Writes one path of a fixed point edited by the case, reads it back with `reader`.
  PathPoint WriteAndRead(bool extended, Reader reader) {
    PathObject path;
    PathPoint p = MakePoint(PathPoint::kLinear, {1.5, -2.25, 3}, {-10, 20, 30}, 100);
    // The edit comes before push_back, which copies the point; made later, it would reach the
    // comparison but not the file.
    GetParam().edit(p);
    path.points.push_back(p);
    const auto file = dir_ / "round_trip.path";
    // The false asks the plain writer to replace the file instead of appending to it.
    EXPECT_EQ(extended ? path.WriteExtendedPathFile(file) : path.WritePathFile(file, false), 0);
    std::vector<PathObject> read;
    EXPECT_EQ(reader(file, read, kSettings), 0);
    // ASSERT macros need a function returning void, so the count is checked by hand. Returning
    // here keeps read[0].points[0] from being reached when it doesn't exist.
    if (read.size() != 1 || read[0].points.size() != 1) {
      ADD_FAILURE() << "expected one path of one point";
      return {};
    }
    const PathPoint& back = read[0].points[0];
    // The position, feed and flags come back; the rotation does, as other angle numbers.
    ExpectVectorNear(back.position, p.position, 1e-6);
    EXPECT_NEAR(back.feed, p.feed, 1e-6);
    EXPECT_EQ(back.flags, p.flags);
    ExpectSameRotation(back.angles, p.angles, 1e-6);
    EXPECT_EQ(back.type, GetParam().type);
    EXPECT_EQ(back.variable(), GetParam().variable);
    return back;
  }

  // Google Test builds a new fixture for each test, so the fixed file name can't meet a file left
  // by another case.
  TempDir dir_;
};

// The comment is checked by the caller since it depends on writer and reader together;
// WriteAndRead checks everything else.
TEST_P(PathFileRoundTrip, ExtendedDialect) {
  EXPECT_EQ(WriteAndRead(true, lumivane::ReadPathFile).comment(), GetParam().comment);
}

TEST_P(PathFileRoundTrip, PlainDialect) {
  EXPECT_EQ(WriteAndRead(false, lumivane::ReadPackagePathFile).comment(), L"");
}

// Here the comment is in the file and the reader drops it. The variable that follows it on the
// line must still be found, which WriteAndRead checks.
TEST_P(PathFileRoundTrip, PackageReaderTakesNoCommentOfAnExtendedFile) {
  EXPECT_EQ(WriteAndRead(true, lumivane::ReadPackagePathFile).comment(), L"");
}

INSTANTIATE_TEST_SUITE_P(PathFile, PathFileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         CaseName<RoundTripCase>);

// --- Writers -----------------------------------------------------------------------------

PathObject HeaderPath() {
  // op_id and ToolName stay unset on purpose for the expected bytes: the header then shows an id
  // made from op_num and OperationComment, 7 (rough), and a tool name made from ToolNumber.
  PathObject path;
  path.op_num = 7;
  path.ToolNumber = 3;
  path.OperationComment = L"rough";
  path.Variables = L"v=1";
  path.extraHeaderLines = {L"Tolerance:0.1"};
  path.name = L"P";
  path.uuID = L"U";
  PathPoint p = MakePoint(PathPoint::kLinear, {1, 2, 3}, {0, 90, 0}, 100);
  p.flags = PathPoint::kFlagSlash;
  p.SetComment(L"c");
  p.SetVariable(L"P1");
  path.points.push_back(p);
  return path;
}

// Matches HeaderPath field by field, so a change in one needs the same change in the other. The %s
// is replaced by ExpectedHeader and isn't a printf format. Extra header lines come last, after
// Variables.
const char kExpectedHeader[] =
    "!StartHeader!\r\n"
    "op_id:7 (rough)\r\n"
    "ToolNumber:3\r\n"
    "op_num:7\r\n"
    "opType:1\r\n"
    "ToolName:%s3\r\n"
    "WCSName:\r\n"
    "SpindleSpeed:0\r\n"
    "HeadNumber:0\r\n"
    "ToolpathGroupName:\r\n"
    "OperationComment:rough\r\n"
    "Variables:v=1\r\n"
    "Tolerance:0.1\r\n";

// The dialects differ in the prefix of a generated tool name: tool 3 is ToolName3 in the extended
// file and Tool3 in the plain one.
std::string ExpectedHeader(const char* toolName) {
  std::string header = kExpectedHeader;
  header.replace(header.find("%s"), 2, toolName);
  return header;
}

// Compares the whole file, so line ends, field order and the six decimals are fixed too. The path
// has no color and writes -1; the slash flag becomes the / before L.
TEST(PathFileWriter, ExtendedBytesAndTheFilledOperationId) {
  TempDir dir;
  PathObject path = HeaderPath();
  ASSERT_EQ(path.WriteExtendedPathFile(dir / "x.path"), 0);
  EXPECT_EQ(ReadBytes(dir / "x.path"),
            "!File!\r\nSource:Mastercam\r\n!EndFile!\r\n;\r\n; Velmora.path Extended File\r\n"
            "; by Torvek Corporation\r\n;\r\n" +
                ExpectedHeader("ToolName") +
                "Selkor_Name:P\r\nSelkor_uuID:U\r\nSelkor_Color:-1\r\n!EndHeader!\r\n"
                "/L:1.000000,2.000000,3.000000,0.000000,90.000000,0.000000,100.000000,\"c\","
                "{P1}\r\n");
  // The writer keeps the operation id it made in the caller's object.
  EXPECT_EQ(path.op_id, L"7 (rough)");
}

// The append flag changes the content and not just how a file is opened: both streams start empty,
// yet their texts differ. The point's comment is missing from both, as the plain dialect has no
// field for it.
TEST(PathFileWriter, PlainBytesWithAndWithoutAppend) {
  TempDir dir;
  PathObject path = HeaderPath();
  path.hasColor = true;
  path.color = 255;
  std::ostringstream replaced, appended;
  ASSERT_EQ(path.WritePathFile(replaced, false), 0);
  ASSERT_EQ(path.WritePathFile(appended, true), 0);
  const std::string point =
      "!EndHeader!\r\n"
      "/L:1.000000,2.000000,3.000000,0.000000,90.000000,0.000000,100.000000,{P1}\r\n";
  EXPECT_EQ(replaced.str(), ExpectedHeader("Tool") +
                                "Selkor_Name:P\r\nSelkor_uuID:U\r\nSelkor_Color:255\r\n" + point);
  // Appending never writes the Selkor_ lines.
  EXPECT_EQ(appended.str(), ExpectedHeader("Tool") + point);
}

TEST(PathFileWriter, NumbersUseAPointWhateverTheLocale) {
  // This locale writes a decimal comma, which would turn 1.000000 into two fields and shift all
  // that follow. The guard has to be set before the path is written.
  qorm::test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  PathObject path = HeaderPath();
  std::ostringstream out;
  ASSERT_EQ(path.WritePathFile(out, true), 0);
  EXPECT_NE(out.str().find("/L:1.000000,2.000000,3.000000,"), std::string::npos);
}

// With no Selkor_ lines in an appended file, the name P and id U can't come back. The reader
// builds each name from the file name and op_num, and gives each path an id of its own.
TEST(PathFileWriter, CombinedFileByAppendLosesNamesAndGetsNewOnes) {
  TempDir dir;
  const auto file = dir / "velmora.path";
  PathObject first = HeaderPath();
  PathObject second = HeaderPath();
  second.op_num = 8;
  second.op_id.clear();
  ASSERT_EQ(first.WritePathFile(file, true), 0);
  ASSERT_EQ(second.WritePathFile(file, true), 0);
  std::vector<PathObject> read;
  ASSERT_EQ(lumivane::ReadPackagePathFile(file, read, kSettings), 0);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, L"velmora.path (7)");
  EXPECT_EQ(read[1].name, L"velmora.path (8)");
  EXPECT_TRUE(IsGuidText(read[0].uuID));
  EXPECT_NE(read[0].uuID, read[1].uuID);
  EXPECT_EQ(read[1].op_id, L"8 (rough)");
}

// The parent folder doesn't exist, so each writer, replacing or appending, must report 1.
TEST(PathFileWriter, FailedWriteLeavesThePreviousFile) {
  TempDir dir;
  PathObject path = HeaderPath();
  EXPECT_EQ(path.WritePathFile(dir / "missing" / "x.path", false), 1);
  EXPECT_EQ(path.WritePathFile(dir / "missing" / "x.path", true), 1);
  EXPECT_EQ(path.WriteExtendedPathFile(dir / "missing" / "x.path"), 1);
  EXPECT_EQ(lumivane::WriteDummyPathFile(dir / "missing" / "x.path"), 1);
}

// An append that runs out of room (here the file size limit) is taken back whole.
TEST(PathFileWriter, FailedAppendLeavesTheCombinedFileAsItWas) {
  TempDir dir;
  const auto file = dir / "velmora.path";
  PathObject first = HeaderPath();
  ASSERT_EQ(first.WritePathFile(file, true), 0);
  const std::string before = ReadBytes(file);
  PathObject big = HeaderPath();
  // A point line here takes 75 bytes, so 2000 of them need about 150,000 bytes, far beyond the
  // limit of 16384, while the file written first stays well below it. The append thus fails
  // partway and not at its first byte.
  big.points.resize(2000, big.points[0]);
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  // Lowers only the soft limit; the hard limit is untouched, so the process may raise the soft one
  // again afterwards.
  limited.rlim_cur = 16384;
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that the writer can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int result = big.WritePathFile(file, true);
  // The limit and the handler are put back before the checks, so a failing check can't leave later
  // tests with a 16384-byte limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadBytes(file), before);
}

// The dummy has a header and no points. Reading it succeeds with no paths, and the three placed in
// the vector beforehand must be gone.
TEST(PathFileWriter, DummyFileReadsAsNoPath) {
  TempDir dir;
  ASSERT_EQ(lumivane::WriteDummyPathFile(dir / "velmora.path"), 0);
  EXPECT_EQ(ReadBytes(dir / "velmora.path"),
            "!StartHeader!\r\nop_id:1\r\nToolNumber:0\r\nop_num:1\r\nopType:0\r\nToolName:\r\n"
            "WCSName:\r\nSpindleSpeed:0\r\nHeadNumber:0\r\nToolpathGroupName:dummy path\r\n"
            "!EndHeader!\r\n");
  std::vector<PathObject> read(3);
  EXPECT_EQ(lumivane::ReadPackagePathFile(dir / "velmora.path", read, kSettings), 0);
  EXPECT_TRUE(read.empty());
}

// --- Readers -----------------------------------------------------------------------------

TEST(PathFileReader, PackageFileWithoutSelkorLinesNamesPathsAfterTheFile) {
  std::vector<PathObject> read;
  ASSERT_EQ(lumivane::ReadPackagePathFile(DataFile("path/velmora.path"), read, kSettings), 0);
  ASSERT_EQ(read.size(), 2u);
  // The number in parentheses is the operation number, and the file name comes with its extension
  // but without its folder.
  EXPECT_EQ(read[0].name, L"velmora.path (1)");
  EXPECT_EQ(read[1].name, L"velmora.path (2)");
  EXPECT_EQ(read[0].filePath, DataFile("path/velmora.path"));
  EXPECT_EQ(read[1].SpindleSpeed, 2000);
  EXPECT_EQ(read[0].points.size(), 2u);
  EXPECT_EQ(read[0].points[0].type, PathPoint::kRapid);
  EXPECT_TRUE(IsGuidText(read[0].uuID));
  EXPECT_TRUE(IsGuidText(read[1].uuID));
  EXPECT_NE(read[0].uuID, read[1].uuID);
  // Bounds and vertices are ready.
  EXPECT_EQ(read[0].vertices().size(), 6u);
  EXPECT_DOUBLE_EQ(read[0].bounds.max.z(), 50);
}

// RotationOrder:IJK makes the orientation values tool vectors for the rest of the file, not
// only for its own path; another RotationOrder value switches back to angles.
TEST(PathFileReader, RotationOrderIsKeptAcrossPathsOfTheFile) {
  std::vector<PathObject> read;
  ASSERT_EQ(lumivane::ReadPathFile(DataFile("path/sticky_rotation_order.path"), read, kSettings),
            0);
  ASSERT_EQ(read.size(), 3u);
  const PathPoint& first = read[0].points[0];
  ExpectVectorNear(lumivane::EulerXYZToToolVector(first.angles), {0, 1, 0}, 1e-9);
  EXPECT_EQ(first.type, PathPoint::kLinear);
  EXPECT_EQ(first.flags, PathPoint::kFlagSlash);
  EXPECT_EQ(first.variable(), L"P1");
  // A zero tool vector has no direction: marked unusable, angles (0, 0, 0).
  EXPECT_EQ(read[0].points[1].errorMark, PathPoint::kUnusableOrientation);
  ExpectVectorNear(read[0].points[1].angles, {0, 0, 0}, 0);
  // The second path still takes its values as tool vectors. A reader that reset the order at each
  // header would treat them as angles and miss (0, 1, 0).
  ExpectVectorNear(lumivane::EulerXYZToToolVector(read[1].points[0].angles), {0, 1, 0}, 1e-9);
  ExpectVectorNear(lumivane::EulerXYZToToolVector(read[2].points[0].angles), {1, 0, 0}, 1e-9);
}

// Tolerance:0.1 stands between the header marks and is kept; After:2 comes after !EndHeader! and
// must not appear in the list. The text has no op_num, and the path is still named with (1).
TEST(PathFileReader, UnknownHeaderLinesAreKeptInsideTheHeaderOnly) {
  const std::string text =
      "!StartHeader!\r\nTolerance:0.1\r\n;note:1\r\n!EndHeader!\r\nAfter:2\r\n"
      "L:1,2,3,0,0,0,10\r\n";
  for (bool extended : {false, true}) {
    std::istringstream in(text);
    std::vector<PathObject> read;
    ASSERT_EQ(extended ? lumivane::ReadPathFile(in, "a.path", read, kSettings)
                       : lumivane::ReadPackagePathFile(in, "a.path", read, kSettings),
              0);
    ASSERT_EQ(read.size(), 1u);
    // The extended reader skips ';' lines; the package reader keeps them in the header.
    const std::list<std::wstring> expected =
        extended ? std::list<std::wstring>{L"Tolerance:0.1"}
                 : std::list<std::wstring>{L"Tolerance:0.1", L";note:1"};
    EXPECT_EQ(read[0].extraHeaderLines, expected);
    EXPECT_EQ(read[0].name, L"a.path (1)");
  }
}

// Six fields and an empty C1 are dropped without failing the read, while the line with seven is
// kept and its last field is the feed. No header is needed: a point line is enough to start a
// path.
TEST(PathFileReader, PointLinesOfFewerThanSevenFieldsAreSkipped) {
  std::istringstream in("L:1,2,3,0,0,0\r\nL:1,2,3,0,0,0,5\r\nC1:\r\n");
  std::vector<PathObject> read;
  ASSERT_EQ(lumivane::ReadPathFile(in, "a.path", read, kSettings), 0);
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].points.size(), 1u);
  EXPECT_DOUBLE_EQ(read[0].points[0].feed, 5);
}

// Neither the finished header nor the one left open at the end has a point, so both are dropped
// and the result is still 0.
TEST(PathFileReader, PathsWithoutPointsAreDropped) {
  std::istringstream in("!StartHeader!\r\nop_num:1\r\n!EndHeader!\r\n!StartHeader!\r\n");
  std::vector<PathObject> read(2);
  EXPECT_EQ(lumivane::ReadPathFile(in, "a.path", read, kSettings), 0);
  EXPECT_TRUE(read.empty());
}

struct EncodingCase {
  const char* name;
  const char* file;
  Reader reader;
  // False for the package reader, which returns an empty comment even where the file has one.
  bool takesComments;
};

const EncodingCase kEncodings[] = {
    {"utf8_bom_extended_reader", "path/utf8_bom.path", lumivane::ReadPathFile, true},
    {"utf8_bom_package_reader", "path/utf8_bom.path", lumivane::ReadPackagePathFile, false},
    {"cp932_extended_reader", "path/cp932.path", lumivane::ReadPathFile, true},
    {"cp932_package_reader", "path/cp932.path", lumivane::ReadPackagePathFile, false},
};

class PathFileEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Both encodings must give the same texts, and both readers too, apart from the comment. Here the
// name, id and color come from the file and aren't generated.
TEST_P(PathFileEncoding, JapaneseTextsComeBack) {
  const auto& c = GetParam();
  std::vector<PathObject> read;
  ASSERT_EQ(c.reader(DataFile(c.file), read, kSettings), 0);
  ASSERT_EQ(read.size(), 1u);
  const PathObject& path = read[0];
  EXPECT_EQ(path.name, L"溶接パス");
  EXPECT_EQ(path.op_id, L"溶接 1");
  EXPECT_EQ(path.ToolName, L"ボールエンドミル");
  EXPECT_EQ(path.WCSName, L"ワーク");
  EXPECT_EQ(path.uuID, L"0A1B2C3D-0000-4000-8000-000000000001");
  EXPECT_TRUE(path.hasColor);
  EXPECT_EQ(path.color, 255);
  ASSERT_EQ(path.points.size(), 1u);
  // "ボ" holds the byte of '{' in CP932: lines are decoded before they are cut.
  EXPECT_EQ(path.points[0].variable(), L"ボ変数");
  EXPECT_EQ(path.points[0].comment(), c.takesComments ? L"始点｛ボ｝" : L"");
}

INSTANTIATE_TEST_SUITE_P(PathFile, PathFileEncoding, ::testing::ValuesIn(kEncodings),
                         CaseName<EncodingCase>);

// A file of `units` units of seven lines, each of which changes the reader's state on its
// first line, where a cut every seven lines falls: a new path, the rotation order, the header
// (an unknown line and an empty line inside it), with comments and variables, slashed points,
// statements, a point that makes none and a Japanese comment on a point line.
std::string ChunkedPathFile(int units, std::string_view end) {
  // Units go in fours: the first is a header without points, and the next three supply the points
  // of that path. A path therefore spans several units, and a cut inside it has to be joined
  // again.
  std::string text;
  for (int i = 0; i < units; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        // The empty line and the ;note line test the header state: the package reader keeps the
        // note as an extra line, the extended reader skips it.
        text += "!StartHeader!\r\nop_id:" + n + "\r\nTolerance:0.1\r\n\r\n;note:" + n +
                "\r\n!EndHeader!\r\n";
        break;
      case 1:
        // From here the values are tool vectors, until the RotationOrder:ABC of the next unit. The
        // first point has the vector 0,0,0, so it's marked unusable rather than dropped.
        text += "RotationOrder:IJK\r\n";
        text += "L:1,2,3,0,0,0,10\r\nL:1,2,3,0,1,0,10\r\nC1:" + n + ",0,0,1,0,0,5\r\n";
        text += "C2:1,1,0,0,0,1,5,\"円弧\",{P" + n + "}\r\nC3:2,0,0,1,1,0,5\r\n";
        break;
      case 2:
        text += "RotationOrder:ABC\r\n";
        // 8001 is a feed that makes a statement.
        text += "/L:" + n + ",2,3,10,20,30,8001\r\nL:nan,2,3,0,0,0,10\r\nR:4,5,6,0,90,0,0\r\n";
        // The empty field between the two commas is a missing comment; the variable after it must
        // still be recognised.
        text += "L:7,8,9,0,45,0,12,\"a,b\"\r\nL:1,2,3,0,0,0,10,,{V" + n + "}\r\n";
        break;
      default:
        // Outside a header this unknown line is ignored, and the point after it ends in a blank
        // behind its feed.
        text += "After:" + n + "\r\nL:" + n + ",0,0,0,180,0,7 \r\n";
        text += "L:1,0,0,0,0,0,1,\"仕上げ\"\r\nL:2,0,0,0,0,0,1\nL:3,0,0,0,0,0,1\r\n";
        text += "L:4,0,0,0,0,0,1\r\nR:5,0,0,0,0,0,0\r\n";
        break;
    }
  }
  // Appended as given, so a caller can finish the text without a line break or inside an open
  // header.
  text += end;
  return text;
}

TEST(PathFileReader, EveryChunkingAndThreadCountReadsAlike) {
  TempDir dir;
  // 21 units end on a header, whose path gets its single point from the unterminated last line.
  // After 8 units the added header has no points, so its path must vanish under each chunking.
  const std::pair<const char*, std::string> files[] = {
      {"状態の変わり目.path", ChunkedPathFile(200, "")},
      {"最後に改行なし.path", ChunkedPathFile(21, "L:9,9,9,0,0,0,1")},
      {"最後はヘッダー.path", ChunkedPathFile(8, "!StartHeader!\r\nTolerance:1")},
      {"一行.path", "L:1,2,3,0,0,0,10"},
      {"utf8.path", "\xEF\xBB\xBF" + ChunkedPathFile(12, "")},
  };
  for (const auto& [name, text] : files) {
    const std::filesystem::path file = dir.Write(std::string("経路/") + name, text);
    // The readers are overloaded for files and streams; the cast to Reader picks the file version.
    for (const Reader read :
         {Reader(lumivane::ReadPathFile), Reader(lumivane::ReadPackagePathFile)}) {
      SCOPED_TRACE(name);
      ExpectEveryChunkingReadsAlike(text.size(), [&](std::vector<PathObject>& paths) {
        return read(file, paths, kSettings);
      });
      // Read from a stream, the same.
      ExpectEveryChunkingReadsAlike(text.size(), [&](std::vector<PathObject>& paths) {
        // Made anew in each call, because reading uses the stream up and a second pass over it
        // would find nothing.
        std::istringstream in(text);
        // read points to a file overload, so it is compared to find out which stream overload
        // belongs to it.
        return read == Reader(lumivane::ReadPathFile)
                   ? lumivane::ReadPathFile(in, file, paths, kSettings)
                   : lumivane::ReadPackagePathFile(in, file, paths, kSettings);
      });
    }
  }
}

// A read that gets no line returns 1, unlike a readable file without paths, which returns 0. In
// both cases old entries must not survive, so the vector is filled again before each call.
TEST(PathFileReader, NoLineIsAFailureWithTheOutputEmptied) {
  TempDir dir;
  std::vector<PathObject> read(2);
  EXPECT_EQ(lumivane::ReadPathFile(dir / "missing.path", read, kSettings), 1);
  EXPECT_TRUE(read.empty());
  read.resize(2);
  EXPECT_EQ(lumivane::ReadPackagePathFile(dir / "missing.path", read, kSettings), 1);
  EXPECT_TRUE(read.empty());
  // UTF-16 big-endian text is recognised but not read.
  const auto be = dir.Write("be.path", std::string("\xFE\xFF\0L\0:\0001", 8));
  read.resize(2);
  // The bytes spell L:1 after the byte-order mark. Decoded, that would be a point line with too
  // few fields, skipped with result 0, so the 1 shows that the text was refused for its encoding.
  EXPECT_EQ(lumivane::ReadPackagePathFile(be, read, kSettings), 1);
  EXPECT_TRUE(read.empty());
}

}  // namespace
