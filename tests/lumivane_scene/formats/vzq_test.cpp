/*
 * Checks the kvq drawing class: parsing text into a header and a list of entities, and writing
 * both back. ReadBytes and WriteBytes work on strings, Read and Write on files with 0 or 1 as the
 * result. Entities keep the order of their records, so the tests pick them by index and cast them
 * to the expected type; a wrong type throws and fails the test. The last tests cover the paper
 * code found in a text and the rectangles and boxes of single entities.
 */
#include "Lumivane/scene/formats/vzq.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/math/tolerance.h"
#include "tests/support/temp_dir.h"

using qorm::math::kPi;
using qorm::math::kTwoPi;
using torveklib::cadcam::kvq;
using torveklib::cadcam::kvq_arc;
using torveklib::cadcam::kvq_arc3;
using torveklib::cadcam::kvq_entity;
using torveklib::cadcam::kvq_line;
using torveklib::cadcam::kvq_line3;
using torveklib::cadcam::kvq_point;
using torveklib::cadcam::kvq_point3;
using torveklib::cadcam::kvq_text;
using torveklib::cadcam::kvq_text3;
using torveklib::cadcam::PaperCodeFromText;

namespace {

// The header that a default drawing writes.
const std::string kDefaultHeader =
    "$SECTION_HEADER\r\nVERSION\r\n2.00\r\nAREA_LEFT\r\n-210.000000\r\nAREA_TOP\r\n148.500000\r\n"
    "AREA_RIGHT\r\n210.000000\r\nAREA_BOTTOM\r\n-148.500000\r\nSCALE\r\n1.000000\r\nPAPER\r\n"
    "A3\r\nYA_L\r\n1.000000\r\nYA_A\r\n15.000000\r\nYM_R\r\n0.600000\r\n$SECTION_END\r\n\r\n";

// A drawing file with the default header and the given data lines (each ended by CR LF).
std::string DataFile(const std::string& records) {
  // With no records this is exactly what a default drawing writes, so it serves as expected output
  // as well as input. The fixtures come from qorm::test::DataFile instead, which gives a path, not
  // content.
  return kDefaultHeader + "$SECTION_DATA\r\n" + records + "$SECTION_END\r\n";
}

// In the order in which an ARC record ends: "2,1,4,3" is colour 2, line type 1, arrow 4, layer 3.
std::vector<int> Attributes(const kvq_entity& e) {
  return {e.colour, e.lineType, e.arrow, e.layer};
}

TEST(KvqFile, AFixtureWithEveryRecordKindWritesBackToTheSameText) {
  const std::string original = qorm::test::ReadBytes(qorm::test::DataFile("vzq/all_kinds.vzq"));
  ASSERT_FALSE(original.empty());
  kvq drawing;
  drawing.ReadBytes(original);
  ASSERT_EQ(drawing.size(), 10u);
  EXPECT_EQ(drawing.paper, 4);
  // Angles are held in radians, while records carry degrees, so kPi / 6 stands for 30.
  EXPECT_NEAR(drawing.yaA, kPi / 6, 1e-12);
  // Compares the whole text, so record order, number format and line ends all have to survive.
  EXPECT_EQ(drawing.WriteBytes(), original);

  // The texts: CP932 decoded, the 3D one with its blanks kept.
  const auto& text = dynamic_cast<const kvq_text&>(*drawing[8]);
  EXPECT_EQ(text.text, L"溶接 Weld No.1");
  EXPECT_NEAR(text.angle, kPi / 6, 1e-12);
  EXPECT_EQ(dynamic_cast<const kvq_text3&>(*drawing[9]).text,
            L"  leading and trailing blanks stay  ");
}

TEST(KvqFile, ReadAndWriteGoThroughFiles) {
  qorm::test::TempDir dir;
  kvq drawing;
  EXPECT_EQ(drawing.Read(qorm::test::DataFile("vzq/all_kinds.vzq")), 0);
  EXPECT_EQ(drawing.Write(dir / "out.vzq"), 0);
  EXPECT_EQ(qorm::test::ReadBytes(dir / "out.vzq"),
            qorm::test::ReadBytes(qorm::test::DataFile("vzq/all_kinds.vzq")));

  // A failed Read leaves a new drawing at its defaults, and it can still be written.
  kvq untouched;
  EXPECT_EQ(untouched.Read(dir / "missing.vzq"), 1);
  EXPECT_TRUE(untouched.empty());
  EXPECT_EQ(untouched.WriteBytes(), DataFile(""));
}

TEST(KvqFile, AFailedWriteReportsFailureAndKeepsThePreviousFile) {
  qorm::test::TempDir dir;
  kvq drawing;
  // Write does not create a missing parent folder; it reports the failure.
  EXPECT_EQ(drawing.Write(dir / "no-such-folder" / "out.vzq"), 1);
  // A target that cannot be replaced (a folder) fails too, and stays as it was.
  std::filesystem::create_directory(dir / "busy.vzq");
  EXPECT_EQ(drawing.Write(dir / "busy.vzq"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "busy.vzq"));
}

TEST(KvqFile, ADefaultDrawingWritesTheDefaultHeader) {
  EXPECT_EQ(kvq().WriteBytes(), DataFile(""));
}

// The header and the data are read in separate passes, and each ends at the first $SECTION_END it
// meets, even before its own section has begun. Here that is the first line, so neither the scale
// of 5 nor the point is read.
TEST(KvqFile, AStraySectionEndFirstEndsBothPasses) {
  kvq drawing;
  drawing.ReadBytes(
      "$SECTION_END\r\n$SECTION_HEADER\r\nSCALE\r\n5\r\n$SECTION_END\r\n\r\n"
      "$SECTION_DATA\r\nPOINT\r\n1,2,3,4\r\n$SECTION_END\r\n");
  EXPECT_EQ(drawing.scale, 1.0);
  EXPECT_TRUE(drawing.empty());
}

// The circle records have no arrow field, and the arrow reads as 1. "5,5,2,7,3,9" is centre (5,
// 5), radius 2, colour 7, line type 3 and layer 9.
TEST(KvqFile, ArcAndCircleRecordsReadTheirFields) {
  kvq drawing;
  drawing.ReadBytes(
      DataFile("ARC\r\n0,0,10,90,180,2,1,4,3\r\nCIRCLE\r\n5,5,2,7,3,9\r\n"
               "CIRCLE3\r\n1,2,3,4,0,0,1,6,2,7\r\n"));
  ASSERT_EQ(drawing.size(), 3u);
  const auto& arc = dynamic_cast<const kvq_arc&>(*drawing[0]);
  EXPECT_EQ(arc.radius, 10);
  EXPECT_NEAR(arc.startAngle, kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle, kPi, 1e-12);
  EXPECT_EQ(Attributes(arc), (std::vector<int>{2, 1, 4, 3}));
  const auto& circle = dynamic_cast<const kvq_arc&>(*drawing[1]);
  EXPECT_TRUE(circle.IsFullCircle());
  EXPECT_EQ(Attributes(circle), (std::vector<int>{7, 3, 1, 9}));
  const auto& circle3 = dynamic_cast<const kvq_arc3&>(*drawing[2]);
  // Compared without a tolerance: a circle must span exactly one full turn.
  EXPECT_EQ(circle3.endAngle - circle3.startAngle, kTwoPi);
  EXPECT_EQ(Attributes(circle3), (std::vector<int>{6, 2, 1, 7}));
}

// Keywords are matched with their case, so "line" and the values below it are skipped as unknown.
// In " 7, x" the blank before 7 is ignored, x reads as 0, and so do the fields that are absent,
// attributes included.
TEST(KvqFile, MissingFieldsReadAsZeroAndUnknownLinesAreSkipped) {
  kvq drawing;
  drawing.ReadBytes(DataFile("line\r\n1,2,3,4,5,6,7,8\r\nLINE\r\n 7, x\r\nnoise\r\n"));
  ASSERT_EQ(drawing.size(), 1u);
  const auto& line = dynamic_cast<const kvq_line&>(*drawing[0]);
  EXPECT_EQ(line.start.x, 7);
  EXPECT_EQ(line.start.y, 0);
  EXPECT_EQ(line.end.x, 0);
  EXPECT_EQ(line.end.y, 0);
  EXPECT_EQ(Attributes(line), (std::vector<int>{0, 0, 0, 0}));
}

// The text line ends in CR LF among lines that end in LF alone, and its CR must not become part of
// the text.
TEST(KvqFile, LinesEndedByLineFeedAloneRead) {
  kvq drawing;
  drawing.ReadBytes(
      "$SECTION_HEADER\nPAPER\nISO A4\n$SECTION_END\n$SECTION_DATA\nSTRING\n"
      "1,2,3,4,0,0,5,6\nab\r\n$SECTION_END\n");
  EXPECT_EQ(drawing.paper, 4);
  ASSERT_EQ(drawing.size(), 1u);
  const auto& text = dynamic_cast<const kvq_text&>(*drawing[0]);
  EXPECT_EQ(text.text, L"ab");
  EXPECT_EQ(text.spacing, 0);
  // STRING carries only colour 5 and layer 6; line type and arrow, which it has no fields for,
  // read as 1.
  EXPECT_EQ(Attributes(text), (std::vector<int>{5, 1, 1, 6}));
}

// Code 12 means that no known paper was found. The name "Letter" is not kept, so writing the
// drawing back replaces it with FREE.
TEST(KvqFile, AnUnknownPaperIsWrittenAsFreeAndOtherKeysStay) {
  kvq drawing;
  drawing.ReadBytes("$SECTION_HEADER\r\nPAPER\r\nLetter\r\n$SECTION_END\r\n");
  EXPECT_EQ(drawing.paper, 12);
  const std::string written = drawing.WriteBytes();
  EXPECT_NE(written.find("PAPER\r\nFREE\r\n"), std::string::npos);
  // Keys the file does not name keep their values.
  EXPECT_NE(written.find("YA_A\r\n15.000000\r\n"), std::string::npos);
  // A paper code outside 0-12 set by a caller has no name of its own either.
  drawing.paper = 40;
  EXPECT_NE(drawing.WriteBytes().find("PAPER\r\nFREE\r\n"), std::string::npos);
}

TEST(KvqFile, KeywordAtEndOfFileWithoutValuesReadsNothingMore) {
  for (const char* tail : {"LINE", "LINE\r\n", "STRING\r\n1,2,3,4,0,0,1,1"}) {
    SCOPED_TRACE(tail);
    kvq drawing;
    drawing.ReadBytes(kDefaultHeader + "$SECTION_DATA\r\n" + tail);
    // LINE without a value line adds nothing, but STRING with its values and no text line still
    // adds an entity.
    EXPECT_EQ(drawing.size(), std::string_view(tail).starts_with("STRING") ? 1u : 0u);
  }
  // The same holds in the header: a key with no line after it leaves the default value.
  kvq header;
  header.ReadBytes("$SECTION_HEADER\r\nSCALE");
  EXPECT_EQ(header.scale, 1.0);
}

// A text takes one line in the file, so a line break inside it would push its rest into the place
// of the next record. CR LF counts as one break and gives one blank, not two.
TEST(KvqFile, LineBreakInTextIsWrittenAsBlank) {
  kvq drawing;
  auto text = std::make_unique<kvq_text>(0, 0);
  text->text = L"one\r\ntwo\nthree\rfour";
  drawing.push_back(std::move(text));
  // Follows the text to show that the reader is still in step with the records after it.
  drawing.push_back(std::make_unique<kvq_point>(1, 2));

  kvq back;
  back.ReadBytes(drawing.WriteBytes());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(dynamic_cast<const kvq_text&>(*back[0]).text, L"one two three four");
  EXPECT_EQ(back[1]->GetType(), torveklib::cadcam::kKvqPoint);
}

// A kvq owns its entities through unique pointers, so copying has to clone each of them. The test
// changes both copies and expects the source to keep its end point.
TEST(KvqFile, CopiesOwnTheirEntities) {
  kvq source;
  source.push_back(std::make_unique<kvq_line>(qorm::math::Point(0, 0), qorm::math::Point(1, 1)));
  source.push_back(std::make_unique<kvq_text3>(1, 2, 3));
  kvq copy(source);
  kvq assigned;
  // Must be gone after the assignment, which replaces the entities: the size is then 2, not 3.
  assigned.push_back(std::make_unique<kvq_point>(5, 5));
  assigned = source;
  const kvq& same = assigned;
  // Assigning a drawing to itself must keep its entities; clearing the target before copying would
  // lose them.
  assigned = same;
  for (kvq* d : {&copy, &assigned}) {
    ASSERT_EQ(d->size(), 2u);
    dynamic_cast<kvq_line&>(*(*d)[0]).end.x = 9;
  }
  EXPECT_EQ(dynamic_cast<const kvq_line&>(*source[0]).end.x, 1);
  EXPECT_EQ(copy.WriteBytes(), assigned.WriteBytes());
  EXPECT_NE(copy[1].get(), source[1].get());
}

struct PaperCase {
  const char* name;
  const wchar_t* text;
  int code;
};

// A paper name is found anywhere in the text, but only in upper case. "B5 A1" gives 1 although B5
// stands first, because the order of the known papers decides and not the place in the text.
const PaperCase kPapers[] = {
    {"plain", L"A4", 4}, {"inside_text", L"ISO A4", 4},       {"unknown", L"Letter", 12},
    {"empty", L"", 12},  {"first_in_list_wins", L"B5 A1", 1}, {"lower_case_unknown", L"a3", 12},
};

class KvqPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(KvqPaper, CodeFromText) {
  EXPECT_EQ(PaperCodeFromText(GetParam().text), GetParam().code);
}

// GoogleTest builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kvq, KvqPaper, ::testing::ValuesIn(kPapers),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A text is centred on its position in height and starts half a character width to the left: from
// (10, 20) with width 4 and height 6, left is 10 − 2 = 8, top 20 + 3 = 23 and bottom 20 − 3 = 17.
TEST(KvqEntity, RectanglesOfPlaneAndBoxesOfSpaceEntities) {
  kvq_text text(10, 20);
  text.width = 4;
  text.height = 6;
  text.spacing = 1;
  text.text = L"abc";
  const qorm::math::Rect r = text.GetRect();
  EXPECT_EQ(std::vector<double>({r.left, r.top, r.right, r.bottom}),
            std::vector<double>({8, 23, 22, 17}));  // right: 10 − 2 + 3·4 + 2·1
  // A plane entity has no box in space and returns an inverted one, with min above max.
  EXPECT_GT(text.GetBoundsBox().min.x(), text.GetBoundsBox().max.x());

  kvq_text3 text3(10, 20, 5);
  // Copies only the part both text types share, so text3 gets the same width, height, spacing and
  // characters.
  static_cast<torveklib::cadcam::kvq_text_fields&>(text3) = text;
  const qorm::math::BoundsBox b = text3.GetBoundsBox();
  EXPECT_EQ(std::vector<double>({b.min.x(), b.min.y(), b.min.z(), b.max.x(), b.max.y(), b.max.z()}),
            std::vector<double>({8, 17, 5, 22, 23, 5}));
  // The reverse case: a space entity has no plane rectangle and returns zeros, which can't be told
  // from a real rectangle at the origin.
  const qorm::math::Rect zero = text3.GetRect();
  EXPECT_EQ(std::vector<double>({zero.left, zero.top, zero.right, zero.bottom}),
            std::vector<double>({0, 0, 0, 0}));

  const kvq_point point(3, 4);
  EXPECT_EQ(point.GetRect().left, 3);
  EXPECT_EQ(point.GetRect().top, 4);
  const kvq_point3 point3(1, 2, 3);
  EXPECT_EQ(point3.GetBoundsBox().max.z(), 3);
  EXPECT_EQ(kvq_arc3().normal.z(), 1);
}

}  // namespace
