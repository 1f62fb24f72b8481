// Every robot program family and G-code through the same cases: calls that must not run away
// or leave the folder, an arc before any point, file name case, empty and comment-only files,
// line ends and comment encodings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "libQorm/string/code_page.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathImportResult;
using lumivane::PathObject;

// How one family writes the pieces of the cases. A program is `head`, the case's lines, then
// `tail`; `move` adds one point at (1, 2, 3), `arc` is a circular statement whose points the
// program (or its `sibling`) defines. A family without a statement of a case writes a line
// that its reader passes over, and its expectations say what that gives.
struct Family {
  const char* name;
  const char* opIdPrefix;
  int kind;               // the file-type list entry it is opened through; 0: by its extension
  const char* file;       // the program's name, extension in lower case
  const char* upperFile;  // the same name with the extension in upper case
  const char* sibling = nullptr;  // a file written beside the program (a KRL .dat)
  const char* siblingText = nullptr;
  const char* head;
  const char* tail;
  const char* move;
  const char* arc;
  const char* selfCall;        // a call of the program itself
  const char* parentCall;      // a call of "../out" ...
  const char* outsideFile;     // ... and the file a plain join of it would reach from "sub/"
  const char* missingCall;     // a call of a program that does not exist
  const char* comment;         // a comment line starter
  std::size_t arcPoints;       // points of `move` then `arc`: 3, or 4 where the arc's start is a
                               // point of its own
  std::size_t arcFirstPoints;  // points of `arc` then `move`: 1 where an arc needs a point
                               // before it and is dropped
  PathImportResult noPoint;    // what a file without a point gives (kRead: no path)
};

// A FANUC position record at (x, y, z).
#define FANUC_POSITION(n, x, y, z)                                                  \
  "P[" #n "]{\n   GP1:\n\tUF : 0, UT : 1,\n\tX = " #x " mm, Y = " #y " mm, Z = " #z \
  " mm,\n\tW = 0 deg, P = 0 deg, R = 0 deg\n};\n"

// A robtarget aggregate at (x, y, z) with the identity quaternion.
#define ABB_TARGET(xyz) "[[" xyz "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]"

constexpr PathImportResult kFails = PathImportResult::kFailed;

const Family kFamilies[] = {
    {.name = "krl",
     .opIdPrefix = "KUKA/KRL ",
     .kind = 0,
     .file = "main.src",
     .upperFile = "MAIN.SRC",
     .sibling = "main.dat",
     .siblingText = "DEFDAT main\nDECL E6POS XP2={X 5,Y 0,Z 0,A 0,B 0,C 0}\n"
                    "DECL E6POS XP3={X 6,Y 1,Z 0,A 0,B 0,C 0}\nENDDAT\n",
     .head = "DEF main()\n",
     .tail = "END\n",
     .move = "LIN {X 1,Y 2,Z 3,A 0,B 0,C 0}\n",
     .arc = "CIRC XP2, XP3\n",
     .selfCall = "main()\n",
     .parentCall = "../out()\n",
     .outsideFile = "out.src",
     .missingCall = "none()\n",
     .comment = "; ",
     .arcPoints = 4,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    // No G0 or G1 line makes no path, which the import reports as a failure; G2 and G3 move
    // the position without a point.
    {.name = "kuka_cnc",
     .opIdPrefix = "KUKA/CNC ",
     .kind = lumivane::kKindKukaCnc,
     .file = "main.cnc",
     .upperFile = "MAIN.CNC",
     .head = "",
     .tail = "M30\n",
     .move = "G1 X1. Y2. Z3.\n",
     .arc = "G2 X5. Y0. I2. J0.\n",
     .selfCall = "L main\n",
     .parentCall = "L ../out\n",
     .outsideFile = "out.cnc",
     .missingCall = "L none\n",
     .comment = "; ",
     .arcPoints = 1,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    {.name = "fanuc",
     .opIdPrefix = "FANUC ",
     .kind = 0,
     .file = "main.ls",
     .upperFile = "MAIN.LS",
     .head = "/PROG  MAIN\n/ATTR\n/MN\n",
     .tail = "/POS\n" FANUC_POSITION(1, 1, 2, 3) FANUC_POSITION(2, 5, 0, 0)
         FANUC_POSITION(3, 6, 1, 0) "/END\n",
     .move = "   1:L P[1] 100mm/sec FINE ;\n",
     .arc = "   2:C P[2] \n    :P[3] 100mm/sec FINE ;\n",
     .selfCall = "   1:  CALL MAIN ;\n",
     .parentCall = "   1:  CALL ../out ;\n",
     .outsideFile = "out.ls",
     .missingCall = "   1:  CALL NONE ;\n",
     .comment = "   1:  ! ",
     .arcPoints = 3,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    // Three MOVC lines make an arc whatever comes before them.
    {.name = "yaskawa",
     .opIdPrefix = "YASKAWA ",
     .kind = 0,
     .file = "main.jbi",
     .upperFile = "MAIN.JBI",
     .head = "/JOB\n//NAME MAIN\n//POS\n///NPOS 3,0,0,0,0,0\n///TOOL 0\n///POSTYPE ROBOT\n"
             "///RECTAN\n///RCONF 0,0,0,0,0,0,0,0\nC00000=1.000,2.000,3.000,0,0,0\n"
             "C00001=5.000,0.000,0.000,0,0,0\nC00002=6.000,1.000,0.000,0,0,0\n//INST\n"
             "///DATE 2024/01/01 00:00\n///ATTR SC,RW\n///GROUP1 RB1\nNOP\n",
     .tail = "END\n",
     .move = "MOVL C00000 V=100.0\n",
     .arc = "MOVC C00000 V=100.0\nMOVC C00001 V=100.0\nMOVC C00002 V=100.0\n",
     .selfCall = "CALL JOB:MAIN\n",
     .parentCall = "CALL JOB:../out\n",
     .outsideFile = "out.jbi",
     .missingCall = "CALL JOB:NONE\n",
     .comment = "'",
     .arcPoints = 4,
     .arcFirstPoints = 4,
     .noPoint = kFails},
    {.name = "otc",
     .opIdPrefix = "OTC/NACHI ",
     .kind = 0,
     .file = "prog.010",
     .upperFile = "PROG.010",
     .head = "P2=(5,0,0,0,0,0)\nP3=(6,1,0,0,0,0)\n",
     .tail = "",
     .move = "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=10,H=1\n",
     .arc = "MOVEX A=1,AC=0,SM=0,M1X,C1,P2,S=10,H=1\nMOVEX A=1,AC=0,SM=0,M1X,C2,P3,S=10,H=1\n",
     .selfCall = "CALLP 010\n",
     .parentCall = "CALLP 010/../../out\n",
     .outsideFile = "out",
     .missingCall = "CALLP 999\n",
     .comment = "' ",
     .arcPoints = 4,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    {.name = "kawasaki",
     .opIdPrefix = "KAWASAKI ",
     .kind = 0,
     .file = "main.pg",
     .upperFile = "MAIN.PG",
     .head = ".PROGRAM main()\n",
     .tail = ".END\n.TRANS\nP2 5,0,0,0,0,0\nP3 6,1,0,0,0,0\n.END\n",
     .move = "LMOVE [1,2,3,0,0,0]\n",
     .arc = "C1MOVE P2\nC2MOVE P3\n",
     .selfCall = "CALL main\n",
     .parentCall = "CALL ../out\n",
     .outsideFile = "out.pg",
     .missingCall = "CALL none\n",
     .comment = "; ",
     .arcPoints = 3,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    // A bare statement that names no procedure is a module file beside the program; "../out"
    // is no name, so it is not looked up at all.
    {.name = "abb",
     .opIdPrefix = "ABB ",
     .kind = 0,
     .file = "main.mod",
     .upperFile = "MAIN.MOD",
     .head = "MODULE main\nCONST robtarget p2:=" ABB_TARGET(
         "5,0,0") ";\n"
                  "CONST robtarget p3:=" ABB_TARGET("6,1,0") ";\nPROC run()\n",
     .tail = "ENDPROC\nENDMODULE\n",
     .move = "MoveL " ABB_TARGET("1,2,3") ", v100, fine, tool0;\n",
     .arc = "MoveC p2, p3, v100, z1, tool0;\n",
     .selfCall = "main;\n",
     .parentCall = "../out;\n",
     .outsideFile = "out.mod",
     .missingCall = "none;\n",
     .comment = "! ",
     .arcPoints = 3,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    {.name = "denso",
     .opIdPrefix = "DENSO ",
     .kind = 0,
     .file = "main.pac",
     .upperFile = "MAIN.PAC",
     .head = "P1=(1,2,3,0,0,0)\nP2=(5,0,0,0,0,0)\nP3=(6,1,0,0,0,0)\n",
     .tail = "",
     .move = "MOVE L, P[1]\n",
     .arc = "MOVE C, P[2], P[3]\n",
     .selfCall = "CALL main\n",
     .parentCall = "CALL ../out\n",
     .outsideFile = "out.pac",
     .missingCall = "CALL none\n",
     .comment = "' ",
     .arcPoints = 3,
     .arcFirstPoints = 1,
     .noPoint = kFails},
    // G-code follows no calls (M98 is passed over) and always has a start point for an arc;
    // a file without a move reads as no path, not as a failure.
    {.name = "gcode",
     .opIdPrefix = "NCDATA ",
     .kind = lumivane::kKindNcData,
     .file = "main.nc",
     .upperFile = "MAIN.NC",
     .head = "G90\n",
     .tail = "M30\n",
     .move = "G1 X1. Y2. Z3.\n",
     .arc = "G2 X5. Y2. R3.\n",
     .selfCall = "M98 P1 (main)\n",
     .parentCall = "M98 P2 (../out.nc)\n",
     .outsideFile = "out.nc",
     .missingCall = "M98 P9999 (none)\n",
     .comment = "; ",
     .arcPoints = 4,
     .arcFirstPoints = 4,
     .noPoint = PathImportResult::kRead},
};

#undef FANUC_POSITION
#undef ABB_TARGET

// What a case writes and what the import must give.
struct Case {
  const char* name;
  // The program's text, from the family's pieces.
  std::string (*text)(const Family& f);
  bool upperCaseName;
  bool noPoint;        // the file holds no point: the family's `noPoint` result
  std::size_t points;  // else the points of the one path; or one of the markers below
};

constexpr std::size_t kArcPoints = static_cast<std::size_t>(-1);       // `arcPoints`
constexpr std::size_t kArcFirstPoints = static_cast<std::size_t>(-2);  // `arcFirstPoints`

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
     false, false, 1},
    {"parent_folder_call",
     [](const Family& f) { return Program(f, std::string(f.parentCall) + f.move); }, false, false,
     1},
    {"missing_call",
     [](const Family& f) { return Program(f, std::string(f.missingCall) + f.move); }, false, false,
     1},
    {"arc_as_first_motion", [](const Family& f) { return Program(f, std::string(f.arc) + f.move); },
     false, false, kArcFirstPoints},
    {"arc_after_a_point", [](const Family& f) { return Program(f, std::string(f.move) + f.arc); },
     false, false, kArcPoints},
    {"upper_case_extension",
     [](const Family& f) { return Program(f, std::string(f.move) + f.missingCall); }, true, false,
     1},
    {"empty_file", [](const Family&) { return std::string(); }, false, true, 0},
    {"only_comments",
     [](const Family& f) { return std::string(f.comment) + "one\n" + f.comment + "two\n"; }, false,
     true, 0},
    {"lf_line_ends", [](const Family& f) { return Program(f, f.move); }, false, false, 1},
    {"crlf_line_ends", [](const Family& f) { return WithCrLf(Program(f, f.move)); }, false, false,
     1},
    {"cp932_comment",
     [](const Family& f) {
       // "溶接" in CP932.
       return Program(f, std::string(f.comment) + "\x97\x6e\x90\xda\n" + f.move);
     },
     false, false, 1},
    {"utf8_comment",
     [](const Family& f) {
       return Program(f, std::string(f.comment) + "\xe6\xba\xb6\xe6\x8e\xa5\n" + f.move);
     },
     false, false, 1},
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

// Files opened directly in one folder (not below it) while the watch lives, as the kernel
// reports them; opened folders are left out.
class OpenedFiles {
 public:
  explicit OpenedFiles(const std::filesystem::path& folder)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~OpenedFiles() {
    if (fd_ >= 0) close(fd_);
  }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;

  bool Watching() const { return fd_ >= 0; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    ssize_t size;
    while ((size = read(fd_, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_ISDIR) == 0 && event->len > 0) names.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

TEST_P(RobotFamily, GivesWhatTheRulesPromise) {
  const Family& f = *GetParam().family;
  const Case& c = *GetParam().test;
  qorm::test::TempDir dir;
  // The program sits in "sub/"; the file a "../" call would reach outside it holds points
  // that must never show up, and no file beside it may even be opened.
  dir.Write(f.outsideFile, Program(f, std::string(f.move) + f.move + f.move));
  const std::string name = c.upperCaseName ? f.upperFile : f.file;
  const auto file = dir.Write("sub/" + name, c.text(f));
  if (f.sibling) dir.Write(std::string("sub/") + f.sibling, f.siblingText);
  const OpenedFiles outside(dir.path());
  ASSERT_TRUE(outside.Watching());
  // As the document opens the file: by its extension, or by the kind the user picked.
  std::vector<PathObject> out;
  const lumivane::PathImportOptions options;
  const PathImportResult result = f.kind == 0
                                      ? lumivane::ImportPathsByExtension(file, options, out)
                                      : lumivane::ImportPathsByKind(file, f.kind, options, out);
  EXPECT_THAT(outside.Names(), ::testing::IsEmpty());
  if (c.noPoint) {
    EXPECT_EQ(result, f.noPoint);
    EXPECT_TRUE(out.empty());
    return;
  }
  ASSERT_EQ(result, PathImportResult::kRead);
  ASSERT_EQ(out.size(), 1u);
  const std::size_t points = c.points == kArcPoints        ? f.arcPoints
                             : c.points == kArcFirstPoints ? f.arcFirstPoints
                                                           : c.points;
  EXPECT_EQ(out[0].points.size(), points);
  const std::string stem = name.substr(0, name.rfind('.'));
  EXPECT_EQ(out[0].op_id, qorm::string::Utf8ToWide(f.opIdPrefix + stem));
}

INSTANTIATE_TEST_SUITE_P(RobotPrograms, RobotFamily, ::testing::ValuesIn(AllRows()), CaseName<Row>);

}  // namespace
