/*
 * Writes paths of one point as CSV and compares the exact text, including the CR LF line ends.
 * Each line gives the move type, position, angles and feed, then the quoted comment and, if there
 * is one, the variable in braces. OnePointPath keeps the leading fields constant, so the cases
 * differ only in the last two.
 */
#include "Lumivane/scene/formats/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;
using lumivane::PathPoint;

// The three angles are not all equal, so the 90 would show up in the wrong column if their order
// changed.
PathObject OnePointPath(const std::wstring& comment, const std::wstring& variable) {
  PathObject path;
  PathPoint p;
  p.Clear();
  p.type = PathPoint::kLinear;
  p.position = qorm::math::Point3(1, 2, 3);
  p.angles = Eigen::Vector3d(0, 90, 0);
  p.feed = 100;
  p.SetComment(comment);
  p.SetVariable(variable);
  p.flags = PathPoint::kFlagSlash;  // no "/" mark in CSV
  path.points.push_back(p);
  return path;
}

TEST(CsvFile, LineOfALinearPoint) {
  qorm::test::TempDir dir;
  ASSERT_EQ(OnePointPath(L"P1", L"").WriteCsvFile(dir / "p.csv"), 0);
  EXPECT_EQ(qorm::test::ReadBytes(dir / "p.csv"),
            qorm::test::ReadBytes(qorm::test::DataFile("csv/linear_point.csv")));
}

struct CsvCase {
  const char* name;
  std::wstring comment;
  std::wstring variable;
  const char* fieldsAfterFeed;
};

// Only quotes in the comment are escaped. The variable's own braces stay as they are, so v{1}
// becomes {v{1}}, and an empty variable adds no comma. Japanese text is written in code page 932,
// two bytes for each character here.
const CsvCase kCsv[] = {
    {"comma_and_variable_as_they_stand", L"a,b", L"v{1}", "\"a,b\",{v{1}}"},
    {"quote_in_a_comment_is_doubled", L"say \"hi\"", L"", "\"say \"\"hi\"\"\""},
    {"japanese_comment", L"始点", L"", "\"\x8E\x6E\x93\x5F\""},
};

class CsvLine : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvLine, CommentAndVariableFields) {
  const auto& c = GetParam();
  std::ostringstream out;
  ASSERT_EQ(OnePointPath(c.comment, c.variable).WriteCsvFile(out), 0);
  EXPECT_EQ(out.str(), std::string("L,1.000000,2.000000,3.000000,0.000000,90.000000,0.000000,"
                                   "100.000000,") +
                           c.fieldsAfterFeed + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(CsvFile, CsvLine, ::testing::ValuesIn(kCsv), CaseName<CsvCase>);

// The stream form writes no header and leaves earlier output alone, so several paths can share one
// stream.
TEST(CsvFile, StreamFormAppendsPathAfterPath) {
  std::ostringstream out;
  ASSERT_EQ(OnePointPath(L"a", L"").WriteCsvFile(out), 0);
  ASSERT_EQ(OnePointPath(L"b", L"").WriteCsvFile(out), 0);
  EXPECT_EQ(out.str(),
            "L,1.000000,2.000000,3.000000,0.000000,90.000000,0.000000,100.000000,\"a\"\r\n"
            "L,1.000000,2.000000,3.000000,0.000000,90.000000,0.000000,100.000000,\"b\"\r\n");
}

// The parent folder does not exist and is not created, so the write returns 1.
TEST(CsvFile, UnwritableFileFails) {
  qorm::test::TempDir dir;
  EXPECT_EQ(OnePointPath(L"a", L"").WriteCsvFile(dir / "missing" / "p.csv"), 1);
}

}  // namespace
