// Every robot program family through the same cases: calls that must not run away or leave
// the folder, an arc before any point, file name case, empty and comment-only files, line
// ends and comment encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lumivane/scene/path_import.h"
#include "libQorm/string/code_page.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathImportResult;
using lumivane::PathObject;

// How one family writes the pieces of the cases. A program is `head`, the case's lines, then
// `tail`; `move` adds one point at (1, 2, 3), `arc` is a circular statement whose points the
// program defines.
struct Family {
  const char* name;
  const char* opIdPrefix;
  const char* file;       // the program's name, extension in lower case
  const char* upperFile;  // the same name with the extension in upper case
  const char* head;
  const char* tail;
  const char* move;
  const char* arc;
  const char* selfCall;     // a call of the program itself
  const char* parentCall;   // a call of "../out" ...
  const char* outsideFile;  // ... and the file a plain join of it would reach from "sub/"
  const char* missingCall;  // a call of a program that does not exist
  const char* comment;      // a comment line starter
  std::size_t arcPoints;    // points of `move` then `arc`: 3, or 4 where the arc's start is a
                            // copy of the point before it
};

const Family kFamilies[] = {
    {"otc", "OTC/NACHI ", "prog.010", "PROG.010", "P2=(5,0,0,0,0,0)\nP3=(6,1,0,0,0,0)\n", "",
     "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=10,H=1\n",
     "MOVEX A=1,AC=0,SM=0,M1X,C1,P2,S=10,H=1\nMOVEX A=1,AC=0,SM=0,M1X,C2,P3,S=10,H=1\n",
     "CALLP 010\n", "CALLP 010/../../out\n", "out", "CALLP 999\n", "' ", 4},
    {"kawasaki", "KAWASAKI ", "main.pg", "MAIN.PG", ".PROGRAM main()\n",
     ".END\n.TRANS\nP2 5,0,0,0,0,0\nP3 6,1,0,0,0,0\n.END\n", "LMOVE [1,2,3,0,0,0]\n",
     "C1MOVE P2\nC2MOVE P3\n", "CALL main\n", "CALL ../out\n", "out.pg", "CALL none\n", "; ", 3},
    {"denso", "DENSO ", "main.pac", "MAIN.PAC",
     "P1=(1,2,3,0,0,0)\nP2=(5,0,0,0,0,0)\nP3=(6,1,0,0,0,0)\n", "", "MOVE L, P[1]\n",
     "MOVE C, P[2], P[3]\n", "CALL main\n", "CALL ../out\n", "out.pac", "CALL none\n", "' ", 3},
};

// What a case writes and what the import must give.
struct Case {
  const char* name;
  // The program's text (CR LF ends unless `keepLineEnds`), from the family's pieces.
  std::string (*text)(const Family& f);
  bool upperCaseName;
  int result;
  std::size_t points;  // kArcPoints: the family's `arcPoints`
};

constexpr std::size_t kArcPoints = static_cast<std::size_t>(-1);

std::string Program(const Family& f, const std::string& body) {
  return std::string(f.head) + body + f.tail;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const Case kCases[] = {
    {"self_call", [](const Family& f) { return Program(f, std::string(f.selfCall) + f.move); },
     false, 0, 1},
    {"parent_folder_call",
     [](const Family& f) { return Program(f, std::string(f.parentCall) + f.move); }, false, 0, 1},
    {"missing_call",
     [](const Family& f) { return Program(f, std::string(f.missingCall) + f.move); }, false, 0, 1},
    {"arc_as_first_motion", [](const Family& f) { return Program(f, std::string(f.arc) + f.move); },
     false, 0, 1},
    {"arc_after_a_point", [](const Family& f) { return Program(f, std::string(f.move) + f.arc); },
     false, 0, kArcPoints},
    {"upper_case_extension",
     [](const Family& f) { return Program(f, std::string(f.move) + f.missingCall); }, true, 0, 1},
    {"empty_file", [](const Family&) { return std::string(); }, false, 1, 0},
    {"only_comments",
     [](const Family& f) { return std::string(f.comment) + "one\n" + f.comment + "two\n"; }, false,
     1, 0},
    {"lf_line_ends", [](const Family& f) { return Program(f, f.move); }, false, 0, 1},
    {"crlf_line_ends", [](const Family& f) { return WithCrLf(Program(f, f.move)); }, false, 0, 1},
    {"cp932_comment",
     [](const Family& f) {
       // "溶接" in CP932.
       return Program(f, std::string(f.comment) + "\x97\x6e\x90\xda\n" + f.move);
     },
     false, 0, 1},
    {"utf8_comment",
     [](const Family& f) {
       return Program(f, std::string(f.comment) + "\xe6\xba\xb6\xe6\x8e\xa5\n" + f.move);
     },
     false, 0, 1},
};

struct Row {
  const Family* family;
  const Case* test;
  std::string name;
};

std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (const Family& f : kFamilies) {
    for (const Case& c : kCases) rows.push_back({&f, &c, std::string(f.name) + "_" + c.name});
  }
  return rows;
}

class RobotFamily : public ::testing::TestWithParam<Row> {};

TEST_P(RobotFamily, GivesWhatTheRulesPromise) {
  const Family& f = *GetParam().family;
  const Case& c = *GetParam().test;
  qorm::test::TempDir dir;
  // The program sits in "sub/"; the file a "../" call would reach outside it holds a point
  // that must never show up.
  dir.Write(f.outsideFile, Program(f, std::string(f.move) + f.move + f.move));
  const std::string text = c.text(f);
  const std::string name = c.upperCaseName ? f.upperFile : f.file;
  const auto file = dir.Write("sub/" + name, text);
  // Through the viewer's choice by extension, as the document opens the file.
  std::vector<PathObject> out;
  const PathImportResult result =
      lumivane::ImportPathsByExtension(file, lumivane::PathImportOptions(), out);
  if (c.result != 0) {
    EXPECT_EQ(result, PathImportResult::kFailed);
    EXPECT_TRUE(out.empty());
    return;
  }
  ASSERT_EQ(result, PathImportResult::kRead);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points.size(), c.points == kArcPoints ? f.arcPoints : c.points);
  const std::string stem = name.substr(0, name.rfind('.'));
  EXPECT_EQ(out[0].op_id, qorm::string::Utf8ToWide(f.opIdPrefix + stem));
}

INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotFamily, ::testing::ValuesIn(AllRows()), CaseName<Row>);

}  // namespace
