/*
 * Builds small DXF texts in memory, reads them with ReadDxfDrawing and checks the records and the
 * report that come back. DxfText wraps the snippets from Line and Text in complete sections, and
 * Read expects success and hands over the drawing. Tables of cases drive the tests of broken
 * files, text decoding and colours; single tests cover layers, blocks, limits and text size. The
 * last ones go through real files, with ConvertDXF2VZQ and an optional corpus.
 */
#include "Lumivane/scene/formats/dxf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/dxf_geometry.h"
#include "Lumivane/scene/formats/dxf_text.h"
#include "libQorm/math/tolerance.h"
#include "tests/support/build_paths.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

using torveklib::cadcam::DXF_PARAMETA;
using torveklib::cadcam::DxfReport;
using torveklib::cadcam::kKvqArc3;
using torveklib::cadcam::kKvqLine3;
using torveklib::cadcam::kKvqText3;
using torveklib::cadcam::kvq;
using torveklib::cadcam::kvq_arc3;
using torveklib::cadcam::kvq_line3;
using torveklib::cadcam::kvq_text3;
using torveklib::cadcam::ConvertDXF2VZQ;
using torveklib::cadcam::ReadDxfDrawing;

namespace {

// A DXF text: an optional header with $ACADVER and $DWGCODEPAGE, layer table entries,
// blocks and entities, each given as its group code / value lines.
struct DxfText {
  // The empty defaults let a test name just the parts it needs. Designated initialisers must
  // follow this declaration order.
  std::string version = {}, code_page = {}, layers = {}, blocks = {}, entities = {};

  // Leaves out a section whose parts are empty, but writes ENTITIES and EOF in every case, so the
  // result is complete even without entities. Each part must end with a newline, or its last value
  // would run into the next group code.
  std::string Build() const {
    std::string s;
    if (!version.empty() || !code_page.empty()) {
      s += "0\nSECTION\n2\nHEADER\n";
      if (!version.empty()) s += "9\n$ACADVER\n1\n" + version + "\n";
      if (!code_page.empty()) s += "9\n$DWGCODEPAGE\n3\n" + code_page + "\n";
      s += "0\nENDSEC\n";
    }
    if (!layers.empty()) s += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + layers + "0\nENDTAB\n0\nENDSEC\n";
    if (!blocks.empty()) s += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
    s += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
    return s;
  }
};

// A line from the origin to (x,0,0) on layer 0. `extra` comes after the layer, so a second group 8
// given there would not win; DxfColour builds its own line for that reason.
std::string Line(const std::string& extra = "", double x = 1) {
  return "0\nLINE\n8\n0\n" + extra + "10\n0\n20\n0\n30\n0\n11\n" + std::to_string(x) + "\n21\n0\n31\n0\n";
}

// A text of height 2 at the origin. The bytes go in as they are, so `text` must not hold a
// newline, which would end the value early.
std::string Text(const std::string& text, const std::string& extra = "") {
  return "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n2\n1\n" + text + "\n" + extra;
}

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failed read
// the test therefore goes on with whatever the drawing holds, and callers that index into it check
// its size first or risk reading past the end.
kvq Read(const std::string& bytes, DxfReport* report = nullptr) {
  kvq drawing;
  EXPECT_EQ(ReadDxfDrawing(bytes, DXF_PARAMETA{}, drawing, report), 0)
      << (report ? report->error : std::string());
  return drawing;
}

// The marker keeps a drawing without any text apart from one whose text is empty.
std::wstring FirstText(const kvq& d) {
  for (const auto& e : d) {
    if (e->GetType() == kKvqText3) return static_cast<const kvq_text3&>(*e).text;
  }
  return L"<none>";
}

struct BadFile {
  const char* name;
  std::string bytes;
};

// The "binary" entry passes its length because the bytes contain a NUL, where a plain string
// conversion would stop: 18 characters, CR, LF, 1A and the NUL make 22.
const BadFile kBadFiles[] = {
    {"empty", ""},
    {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest"},
    {"group_code_not_an_integer", "0\nSECTION\n2\nENTITIES\nx1\nLINE\n0\nENDSEC\n0\nEOF\n"},
    {"group_code_with_a_fraction", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10.5\n1\n0\nENDSEC\n0\nEOF\n"},
    {"decimal_comma", DxfText{.entities = "0\nPOINT\n10\n0,1\n20\n0\n"}.Build()},
    {"number_beyond_double", DxfText{.entities = "0\nPOINT\n10\n1e999\n20\n0\n"}.Build()},
    {"not_a_number", DxfText{.entities = "0\nPOINT\n10\nnan\n20\n0\n"}.Build()},
    {"integer_with_a_fraction", DxfText{.entities = "0\nPOINT\n62\n1.5\n10\n0\n"}.Build()},
    {"no_eof", "0\nSECTION\n2\nENTITIES\n" + Line() + "0\nENDSEC\n"},
    {"cut_inside_a_section", "0\nSECTION\n2\nENTITIES\n" + Line()},
    {"eof_inside_a_section", "0\nSECTION\n2\nENTITIES\n" + Line() + "0\nEOF\n"},
    {"code_without_value", "0\nSECTION\n2\nENTITIES\n0\n"},
};

class DxfBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DxfBadFile, FailsWithAMessageAndLeavesTheDrawingAlone) {
  kvq drawing;
  // One record is put in beforehand, so the final size of 1 shows that a failed read neither
  // clears the drawing nor leaves part of the file in it.
  drawing.push_back(std::make_unique<torveklib::cadcam::kvq_point3>());
  DxfReport report;
  EXPECT_EQ(ReadDxfDrawing(GetParam().bytes, DXF_PARAMETA{}, drawing, &report), 1);
  EXPECT_FALSE(report.error.empty());
  EXPECT_TRUE(report.layers.empty());
  EXPECT_EQ(drawing.size(), 1u);
}

// The case name becomes part of the test name, where GoogleTest takes only letters, digits and
// underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Dxf, DxfBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Dxf, AcceptsCrLfAndBlanksAroundGroupCodes) {
  std::string text = DxfText{.entities = Line()}.Build();
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += "\r";
    crlf += c;
  }
  EXPECT_EQ(Read(crlf).size(), 1u);
  // Stray values between sections, as a CAM program writes them, are passed over.
  EXPECT_EQ(Read("999\nwritten by a CAM program\n0\nSECTION\n2\nHEADER\n0\nENDSEC\n9\n$EXTMIN\n"
                 "10\n-8\n0\nSECTION\n2\nENTITIES\n" + Line() + "0\nENDSEC\n0\nEOF\n")
                .size(),
            1u);
  // Blanks and a tab stand around codes and numbers, the line has no end point, and no newline
  // follows EOF; the start at x = 1.5 shows that the padded value was still read.
  std::string blanks = "  0\nSECTION\n  2\nENTITIES\n 0 \nLINE\n\t10\n 1.5 \n0\nENDSEC\n0\nEOF";
  const kvq d = Read(blanks);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(static_cast<const kvq_line3&>(*d[0]).start.x(), 1.5);
}

struct TextCase {
  const char* name;
  std::string version, code_page, raw;
  std::wstring expected;
};

// `raw` holds the bytes as they stand in the file. From AC1021 on they are UTF-8 whatever the code
// page says. In "\M+18369" the 1 selects code page 932 and 8369 is the byte pair. "^I" is a tab,
// which becomes a blank, while "^ " is a caret itself. In the percent case "%%%" gives one "%",
// and %%k, %%O and %%u vanish, which leaves "°±φ%1".
const TextCase kTexts[] = {
    {"cp932_by_code_page", "AC1015", "ANSI_932", "\x93\xfa\x96\x7b", L"日本"},
    {"cp1252_without_version", "", "ANSI_1252", "\xe4", L"ä"},
    {"legacy_code_page_without_header", "", "", "\x93\xfa", L"日"},
    {"utf8_from_ac1021", "AC1021", "ANSI_932", "\xe6\x97\xa5\xc3\xa4", L"日ä"},
    {"unicode_escape", "AC1015", "ANSI_1252", "a\\U+00B0b", L"a°b"},
    {"cp932_escape", "AC1015", "ANSI_1252", "\\M+18369", L"ナ"},
    {"caret_codes", "AC1015", "", "a^Ib^ c", L"a b^c"},
    {"control_characters", "AC1015", "", "a\tb", L"a b"},
    {"percent_codes", "AC1015", "", "%%d%%p%%c%%%%%k%%O%%u1", L"°±φ%1"},
    {"backslash_stays_in_text", "AC1015", "", "a\\Pb", L"a\\Pb"},
};

class DxfTextDecoding : public ::testing::TestWithParam<TextCase> {};

TEST_P(DxfTextDecoding, Decodes) {
  const TextCase& c = GetParam();
  DxfText dxf{.version = c.version, .code_page = c.code_page, .entities = Text(c.raw)};
  EXPECT_EQ(FirstText(Read(dxf.Build())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dxf, DxfTextDecoding, ::testing::ValuesIn(kTexts),
                         [](const auto& i) { return std::string(i.param.name); });

// Calls the decoder directly. \f, \C and \H vanish together with their arguments up to the
// semicolon, \L and \l have none, and \~ becomes a blank. \S keeps its content with the separator,
// so "\S1^2;" gives "1^2", where a caret code would otherwise be looked for. Each \P starts a new
// string, which makes three.
TEST(Dxf, MTextCodesAreDecodedAndLinesSplit) {
  torveklib::cadcam::dxf::TextDecoder decoder;
  decoder.Configure("AC1027", "");
  const std::vector<std::wstring> expected = {
      L"A 1^2 x\\y{}z", L"q 3/4 5#6°", L"Uw"};
  EXPECT_EQ(decoder.MultiLine("{\\fArial|b0;A\\~\\S1^2; x\\\\y\\{\\}\\C1;z}\\Pq\\H2.5x; "
                              "\\S3/4; \\S5#6;%%d\\P\\LU\\lw"),
            expected);
}

// The drawing itself keeps both characters; the loss comes in WriteBytes. There ä turns into "?"
// while 日 becomes the bytes 93 FA.
TEST(Dxf, ACharacterTheLegacyCodePageLacksBecomesAQuestionMark) {
  DxfText dxf{.version = "AC1021", .entities = Text("\xc3\xa4\xe6\x97\xa5")};
  const std::string vzq = Read(dxf.Build()).WriteBytes();
  EXPECT_NE(vzq.find("\r\n?\x93\xfa\r\n"), std::string::npos) << vzq;
}

struct ColourCase {
  const char* name;
  std::string extra;  // group codes of the line
  int colour;
  int line_type;
};

// A negative colour marks a layer as turned off, and its size is still the colour, so OFF gives
// the same result as colour 5. TRUE carries both kinds of colour, and group 420 must win: 128 is a
// dark blue, expected as 8, where colour 1 would give 2.
const std::string kBlockLayers =
    "0\nLAYER\n2\nGREENS\n62\n3\n6\nDashDot\n"
    "0\nLAYER\n2\nOFF\n62\n-5\n"
    "0\nLAYER\n2\nTRUE\n62\n1\n420\n128\n";

// 65280 is 0x00FF00, pure green, and so gives 4 as colour 3 of layer GREENS does. Line type names
// match in any case but only as a whole: DASHED2 falls back to 1. Without a usable colour or layer
// the result is 7.
const ColourCase kColours[] = {
    {"aci_red", "62\n1\n", 2, 1},
    {"aci_blue", "62\n5\n", 1, 1},
    {"aci_grey_8", "62\n8\n", 14, 1},
    {"aci_dark_red_14_nearest_maroon", "62\n14\n", 9, 1},
    {"aci_7_white", "62\n7\n", 7, 1},
    {"true_colour_first", "62\n1\n420\n65280\n", 4, 1},
    {"bylayer", "8\nGREENS\n", 4, 4},
    {"bylayer_of_a_layer_turned_off", "8\nOFF\n", 1, 1},
    {"bylayer_true_colour", "8\nTRUE\n", 8, 1},
    {"byblock_unresolved", "62\n0\n6\nBYBLOCK\n", 7, 1},
    {"unknown_layer", "8\nNOWHERE\n", 7, 1},
    {"dashed", "6\ndashed\n", 7, 2},
    {"hidden", "6\nHIDDEN\n", 7, 2},
    {"dot", "6\nDOT\n", 7, 3},
    {"center", "6\nCenter\n", 7, 4},
    {"phantom", "6\nPHANTOM\n", 7, 5},
    {"divide", "6\nDIVIDE\n", 7, 5},
    {"other_line_type", "6\nDASHED2\n", 7, 1},
};

class DxfColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DxfColour, MapsToTheViewerColourAndLineType) {
  const ColourCase& c = GetParam();
  // "8" after the default layer 0 overrides it: the reader takes the first 8, so put the
  // case's codes first.
  std::string line = "0\nLINE\n" + c.extra + "8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
  const kvq d = Read(DxfText{.layers = kBlockLayers, .entities = line}.Build());
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]->colour, c.colour);
  EXPECT_EQ(d[0]->lineType, c.line_type);
}

INSTANTIATE_TEST_SUITE_P(Dxf, DxfColour, ::testing::ValuesIn(kColours),
                         [](const auto& i) { return std::string(i.param.name); });

// The same codes outside a block give colour 7 and line type 1 (byblock_unresolved above); here
// they must come from the INSERT, colour 6 and PHANTOM.
TEST(Dxf, ByBlockTakesTheColourAndLineTypeOfTheReference) {
  const std::string blocks = "0\nBLOCK\n2\nB\n10\n0\n20\n0\n" +
                             Line("62\n0\n6\nBYBLOCK\n") + "0\nENDBLK\n";
  const std::string insert = "0\nINSERT\n8\n0\n2\nB\n62\n6\n6\nPHANTOM\n10\n0\n20\n0\n";
  const kvq d = Read(DxfText{.blocks = blocks, .entities = insert}.Build());
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]->colour, 3);  // magenta
  EXPECT_EQ(d[0]->lineType, 5);
}

// "A" gets 2 although "1" only appears after it, so the integer names of the whole file have to be
// known before free numbers are given out. "2x" is not an integer as a whole and takes 4, the next
// one free. The report lists each layer once, in order of first use.
TEST(Dxf, IntegerLayersKeepTheirNumbersAndOthersTakeFreeOnes) {
  std::string entities;
  for (const char* layer : {"5", "A", "1", "B", "A", "-3", "2x"})
    entities += "0\nPOINT\n8\n" + std::string(layer) + "\n10\n0\n20\n0\n";
  DxfReport report;
  const kvq d = Read(DxfText{.entities = entities}.Build(), &report);
  std::vector<int> layers;
  for (const auto& e : d) layers.push_back(e->layer);
  EXPECT_EQ(layers, (std::vector<int>{5, 2, 1, 3, 2, -3, 4}));
  const std::vector<std::pair<std::string, int>> expected = {
      {"5", 5}, {"A", 2}, {"1", 1}, {"B", 3}, {"-3", -3}, {"2x", 4}};
  EXPECT_EQ(report.layers, expected);
}

// Group 67 with the value 1 puts the first line in paper space. It is dropped without being
// counted in `skipped`, which holds only the entity kinds that are not converted, by name.
TEST(Dxf, PaperSpaceAndOtherKindsAreLeftOut) {
  DxfReport report;
  const kvq d = Read(DxfText{.entities = Line("67\n1\n") + Line() +
                                         "0\n3DFACE\n8\n0\n10\n0\n20\n0\n0\nHATCH\n8\n0\n" +
                                         "0\nHATCH\n8\n0\n"}
                         .Build(),
                     &report);
  EXPECT_EQ(d.size(), 1u);
  const std::map<std::string, int> skipped = {{"3DFACE", 1}, {"HATCH", 2}};
  EXPECT_EQ(report.skipped, skipped);
}

// Block names match in any case: "b" is referenced as "B", and "A" as "a". Each reference to A
// gives its one line and nothing for the self-reference, hence two records.
TEST(Dxf, BlockReferencesNestAndSelfReferencesAreSkipped) {
  // A holds a line and references itself; B references A twice, scaled by 2 and rotated.
  const std::string blocks =
      "0\nBLOCK\n2\nA\n10\n1\n20\n0\n" + Line("", 2) +
      "0\nINSERT\n2\nA\n10\n0\n20\n0\n0\nENDBLK\n"
      "0\nBLOCK\n2\nb\n10\n0\n20\n0\n0\nINSERT\n2\na\n10\n10\n20\n0\n41\n2\n42\n2\n50\n90\n"
      "0\nINSERT\n2\nA\n10\n0\n20\n0\n0\nENDBLK\n";
  const kvq d = Read(DxfText{.blocks = blocks, .entities = "0\nINSERT\n2\nB\n10\n0\n20\n5\n"}.Build());
  ASSERT_EQ(d.size(), 2u);
  const auto& first = static_cast<const kvq_line3&>(*d[0]);
  // (0,0) - base (1,0) = (-1,0), ×2, turned 90° -> (0,-2), + (10,0) + (0,5)
  EXPECT_NEAR((first.start - Eigen::Vector3d(10, 3, 0)).norm(), 0, 1e-12);
  // The end goes the same way: (2,0) - (1,0) = (1,0), doubled and turned to (0,2), then moved to
  // (10,7).
  EXPECT_NEAR((first.end - Eigen::Vector3d(10, 7, 0)).norm(), 0, 1e-12);
}

TEST(Dxf, TooManyRecordsAfterExpansionFail) {
  // Ten levels of ten references each: 10^10 lines.
  std::string blocks = "0\nBLOCK\n2\nL0\n" + Line() + "0\nENDBLK\n";
  // Each block refers ten times to the one below, so block Ln stands for 10^n lines: L7 just
  // reaches the limit of 10000000, and L10 is a thousand times over it.
  for (int level = 1; level <= 10; ++level) {
    blocks += "0\nBLOCK\n2\nL" + std::to_string(level) + "\n";
    for (int k = 0; k < 10; ++k) blocks += "0\nINSERT\n2\nL" + std::to_string(level - 1) + "\n";
    blocks += "0\nENDBLK\n";
  }
  kvq drawing;
  DxfReport report;
  EXPECT_EQ(ReadDxfDrawing(DxfText{.blocks = blocks, .entities = "0\nINSERT\n2\nL10\n"}.Build(),
                           DXF_PARAMETA{}, drawing, &report),
            1);
  EXPECT_NE(report.error.find("10000000"), std::string::npos);
  // A count found while a reference to an outer block was skipped is not reused where that
  // reference is followed: C below A and B skips A, but C below D and E, at the same depth,
  // expands A 16 million times.
  const std::string cycle =
      "0\nBLOCK\n2\nA\n" + Line() + "0\nINSERT\n2\nB\n0\nENDBLK\n"
      "0\nBLOCK\n2\nB\n" + Line() + "0\nINSERT\n2\nC\n0\nINSERT\n2\nA\n0\nENDBLK\n"
      "0\nBLOCK\n2\nC\n" + Line() + "0\nINSERT\n2\nA\n70\n4000\n71\n4000\n0\nENDBLK\n"
      "0\nBLOCK\n2\nD\n0\nINSERT\n2\nE\n0\nENDBLK\n"
      "0\nBLOCK\n2\nE\n0\nINSERT\n2\nC\n0\nENDBLK\n";
  // The order of the two references matters: A comes first, so that C is met while A is still
  // open, and D then reaches C with A free to be followed.
  EXPECT_EQ(ReadDxfDrawing(DxfText{.blocks = cycle, .entities = "0\nINSERT\n2\nA\n0\nINSERT\n2\nD\n"}
                               .Build(),
                           DXF_PARAMETA{}, drawing, &report),
            1);
  // An array reference counts its rows and columns.
  EXPECT_EQ(ReadDxfDrawing(DxfText{.blocks = "0\nBLOCK\n2\nL0\n" + Line() + "0\nENDBLK\n",
                                   .entities = "0\nINSERT\n2\nL0\n70\n4000\n71\n4000\n"}
                               .Build(),
                           DXF_PARAMETA{}, drawing, &report),
            1);
}

TEST(Dxf, CurvesStopAtTheRecordLimit) {
  // Few entities can still give many records: each curve up to 100000 lines.
  kvq drawing;
  torveklib::cadcam::dxf::RecordSink sink(drawing, 1000);
  const Eigen::Vector3d o(0, 0, 0), u(1e9, 0, 0), v(0, 5e8, 0);
  // This tiny piece of the ellipse must fit below the limit of 1000, as an exception here would
  // fail the test. The long piece after it throws, and the size of exactly 1000 shows that records
  // are kept up to the limit and none beyond it.
  sink.EllipseChain(o, u, v, 0, 1e-6);
  EXPECT_THROW(sink.EllipseChain(o, u, v, 0, 6), torveklib::cadcam::dxf::TooManyRecords);
  EXPECT_EQ(drawing.size(), 1000u);
}

TEST(Dxf, TextWidthFollowsTheParameterRecord) {
  DXF_PARAMETA param;
  param.charWidthRatio = 0.5;
  kvq drawing;
  ASSERT_EQ(ReadDxfDrawing(DxfText{.entities = Text("AB", "41\n3\n")}.Build(), param, drawing), 0);
  const auto& t = static_cast<const kvq_text3&>(*drawing[0]);
  // Ratio 0.5 times height 2 times the text's own factor 3 (group 41) gives 3; the two characters
  // of "AB" do not enter. The record's point lies half that width and half the height from the
  // insertion point, at (1.5, 1).
  EXPECT_DOUBLE_EQ(t.width, 0.5 * 2 * 3);
  EXPECT_DOUBLE_EQ(t.x(), t.width / 2);
  EXPECT_DOUBLE_EQ(t.y(), 1.0);
}

TEST(Dxf, ConvertsAFileToAVzqDrawing) {
  qorm::test::TempDir tmp;
  const auto dxf = tmp.Write("a b.dxf", DxfText{.entities = Line("62\n1\n")}.Build());
  const auto vzq = tmp / "out.vzq";
  EXPECT_EQ(ConvertDXF2VZQ(dxf.c_str(), vzq.c_str(), DXF_PARAMETA{}), 0);
  EXPECT_NE(qorm::test::ReadBytes(vzq).find("LINE3\r\n0.000000,0.000000,0.000000,1.000000,0.000000,"
                                            "0.000000,2,1,1,0\r\n"),
            std::string::npos);
  EXPECT_EQ(ConvertDXF2VZQ((tmp / "missing.dxf").c_str(), vzq.c_str(), DXF_PARAMETA{}), 1);
  EXPECT_EQ(ConvertDXF2VZQ(tmp.path().c_str(), vzq.c_str(), DXF_PARAMETA{}), 1);  // a folder
  const auto fifo = tmp / "pipe.dxf";
  // Opening a FIFO for reading normally waits for a writer, and there is none here. A converter
  // that did so would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ConvertDXF2VZQ(fifo.c_str(), vzq.c_str(), DXF_PARAMETA{}), 1);  // returns at once
}

// The corpus of DXF files by others, when present: every file converts or fails cleanly.
TEST(Dxf, CorpusFilesDoNotCrash) {
  const char* env = std::getenv("QORM_DXF_CORPUS");
  const std::filesystem::path corpus =
      env ? std::filesystem::path(env) : qorm::test::SharedCorpusDir() / "dxf";
  // With the error code a missing folder gives false instead of an exception, and the test is
  // skipped.
  std::error_code ec;
  if (!std::filesystem::is_directory(corpus, ec)) GTEST_SKIP() << "no corpus at " << corpus;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus, ec)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string bytes = qorm::test::ReadBytes(entry.path());
    kvq drawing;
    DxfReport report;
    const int result = ReadDxfDrawing(bytes, DXF_PARAMETA{}, drawing, &report);
    // A file may be refused, but then with a message. The drawing is written out below in either
    // case, just to run the writer on whatever was read.
    EXPECT_TRUE(result == 0 || !report.error.empty()) << entry.path();
    (void)drawing.WriteBytes();
  }
  // A corpus folder that exists but holds no files would otherwise pass without testing anything.
  EXPECT_GT(files, 0);
}

}  // namespace
