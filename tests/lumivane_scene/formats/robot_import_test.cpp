/*
 * Tests what the robot program readers share: the kind for an extension, the lookup and limits of
 * called programs, the wrapper that makes one path of one program, circles, word matching and line
 * splitting. The call tests go through RunCalls, which sets a CallReader on a fresh
 * RobotImportContext over programs held in memory; the reader hands each call to the context,
 * which decides whether to run the reader again on the program it finds. The later tests run the
 * FANUC, KRL and Yaskawa readers on fixture files, both directly and through the path import.
 */
#include "Lumivane/scene/formats/robot_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Lumivane/scene/formats/fanuc_ls.h"
#include "Lumivane/scene/formats/kuka_krl.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/formats/yaskawa_jbi.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::AddCircle;
using lumivane::CircleStart;
using lumivane::MemoryProgramFiles;
using lumivane::PathObject;
using lumivane::PathPoint;
using lumivane::ProgramText;
using lumivane::RobotImportContext;
using lumivane::ViewerSettings;

struct ExtensionCase {
  const char* name;
  const char* file;
  // 0 where the extension belongs to no robot program.
  int kind;
};

const ExtensionCase kExtensions[] = {
    {"krl_upper_case", "dir/PROG.SRC", lumivane::kRobotKukaKrl},
    {"fanuc", "weld.ls", lumivane::kRobotFanuc},
    {"yaskawa", "job.JBI", lumivane::kRobotYaskawa},
    {"otc_digits", "prog.020", lumivane::kRobotOtcNachi},
    {"kawasaki_pg", "a.pg", lumivane::kRobotKawasaki},
    {"kawasaki_as", "a.As", lumivane::kRobotKawasaki},
    {"abb_mod", "a.mod", lumivane::kRobotAbb},
    {"abb_prg", "a.PRG", lumivane::kRobotAbb},
    {"denso", "a.pac", lumivane::kRobotDenso},
    {"digits_and_letter", "prog.02a", 0},
    {"no_extension", "prog", 0},
    {"other", "prog.dat", 0},
};

class RobotExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(RobotExtension, GivesKind) {
  EXPECT_EQ(lumivane::RobotProgramKindForExtension(GetParam().file), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Frame, RobotExtension, ::testing::ValuesIn(kExtensions),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RobotImportFrame, UnknownKindGivesZeroAndEmptiesResult) {
  // The extension .ls does have a reader, so these results show that the kind argument decides and
  // the file name does not. The two paths put in beforehand must be gone even though 0 is
  // returned.
  for (int kind : {0, 9, -1}) {
    std::vector<PathObject> result(2);
    EXPECT_EQ(lumivane::ImportRobotProgram("x.ls", kind, {}, result), 0) << kind;
    EXPECT_TRUE(result.empty()) << kind;
  }
}

// A test reader: each line "CALL name" follows a call; every other non-empty line adds a
// point. Counts how often each program was entered.
struct CallReader {
  // Both references must outlive the reader; RunCalls keeps all three as locals of one call.
  RobotImportContext& context;
  PathObject& path;
  std::vector<std::string> entered;

  // Recursive by way of the context: a followed call runs Read on the called program before the
  // caller's next line, so `entered` lists programs depth first, the main program at the front.
  void Read(const ProgramText& text) {
    // The name as the lookup found it, not as the call spelled it, which lets a test see a match
    // that ignored case.
    entered.push_back(text.file.filename().string());
    lumivane::ForEachProgramLine(text, [&](std::wstring_view line) {
      if (line.starts_with(L"CALL ")) {
        // Five characters drop "CALL " and leave the name. The caller's own file goes along
        // because the name is looked up in that file's folder.
        context.Call(text.file, line.substr(5), [&](const ProgramText& t) { Read(t); });
      } else if (!line.empty()) {
        path.points.emplace_back();
      }
      return true;
    });
  }
};

struct CallRun {
  std::vector<std::string> entered;
  std::size_t points = 0;
  int calls = 0;
};

// With the limits left at their defaults, the tests below expect at most 32 nested calls and
// 10,000 calls in all.
CallRun RunCalls(MemoryProgramFiles& files, const ProgramText& main,
                 lumivane::RobotCallLimits limits = {}) {
  ViewerSettings settings;
  RobotImportContext context(files, settings, limits);
  PathObject path;
  CallReader reader{context, path, {}};
  // Going through ReadMain rather than calling the reader directly lets the context know the main
  // program, so that a call back to it can be refused.
  context.ReadMain(main, [&](const ProgramText& t) {
    reader.Read(t);
    return 0;
  });
  return {reader.entered, path.points.size(), context.CallCount()};
}

TEST(RobotImportFrame, CallFindsNameWithoutRegardToCase) {
  MemoryProgramFiles files;
  files.Add("cell/SUB.LS", "p\np\n");
  const CallRun run = RunCalls(files, {"cell/main.ls", "p\nCALL sub.ls\np\n"});
  EXPECT_EQ(run.entered, (std::vector<std::string>{"main.ls", "SUB.LS"}));
  // One point before the call, two from SUB.LS and one after it: the caller goes on where it left
  // off.
  EXPECT_EQ(run.points, 4u);
}

TEST(RobotImportFrame, NamesOutsideTheFolderNeverReachTheLookup) {
  for (const char* name : {"../x.ls", "/etc/passwd", "sub/x.ls", "a\\b.ls", "..", "."}) {
    MemoryProgramFiles files;
    // Both files exist where a plain join would lead: "../x.ls" from "cell" reaches the first,
    // "sub/x.ls" the second. Zero calls and zero opens therefore mean that the name itself was
    // refused, not that nothing was found.
    files.Add("x.ls", "p\n");
    files.Add("cell/sub/x.ls", "p\n");
    const CallRun run = RunCalls(files, {"cell/main.ls", std::string("CALL ") + name + "\n"});
    EXPECT_EQ(run.calls, 0) << name;
    EXPECT_EQ(files.OpenCount(), 0) << name;
  }
}

TEST(RobotImportFrame, ProgramOnTheCallStackIsNotEnteredAgain) {
  MemoryProgramFiles files;
  // The main program is also stored under its own path, so a lookup of it would succeed and only
  // the call stack can stop it. Trace: a adds a point, its call of a is skipped, b is entered and
  // adds a point, and b's calls of a and b are both skipped, leaving two points.
  files.Add("cell/a.ls", "p\nCALL A.LS\nCALL b.ls\n");
  files.Add("cell/b.ls", "p\nCALL a.ls\nCALL b.ls\n");
  const CallRun run = RunCalls(files, {"cell/a.ls", "p\nCALL a.ls\nCALL b.ls\n"});
  EXPECT_EQ(run.entered, (std::vector<std::string>{"a.ls", "b.ls"}));
  EXPECT_EQ(run.points, 2u);
}

TEST(RobotImportFrame, CallsNestAtMost32Deep) {
  MemoryProgramFiles files;
  for (int i = 1; i <= 40; ++i) {
    const std::string name = std::to_string(i), next = std::to_string(i + 1);
    files.Add("p" + name, "p\nCALL p" + next + "\n");
  }
  // p0 is the main program and not a call, so p1 is at depth 1 and p32 at depth 32; the call of
  // p33 is refused although that program exists.
  const CallRun run = RunCalls(files, {"p0", "CALL p1\n"});
  EXPECT_EQ(run.calls, 32);
  EXPECT_EQ(run.entered.back(), "p32");
}

TEST(RobotImportFrame, RepeatedCallsStopAtTheLimitInAll) {
  // 200 calls of b, each calling c 200 times: 40,200 entries without the limit.
  std::string callB, callC;
  for (int i = 0; i < 200; ++i) {
    callB += "CALL b\n";
    callC += "CALL c\n";
  }
  MemoryProgramFiles files;
  files.Add("b", callC);
  files.Add("c", "p\n");
  const CallRun run = RunCalls(files, {"a", callB});
  // Calls of b and of c count together. One b with its 200 calls of c makes 201, so 49 full rounds
  // give 9,849, and the 50th b with 150 calls of c reaches 10,000.
  EXPECT_EQ(run.calls, 10000);
  // The second number is the total: the first b and 49 calls of c use up the 50.
  const CallRun limited = RunCalls(files, {"a", callB}, {32, 50});
  EXPECT_EQ(limited.calls, 50);
}

TEST(RobotImportFrame, DiskLookupIgnoresCaseAndSkipsWhatIsNotAFile) {
  qorm::test::TempDir dir;
  dir.Write("cell/MAIN.DAT", "data");
  std::filesystem::create_directory(dir / "cell/folder.src");
  // Opening a pipe for reading waits for a writer, so a lookup that opened before checking the
  // file type would hang here. The assertion makes sure the pipe exists, or the check below would
  // pass for want of a file.
  ASSERT_EQ(mkfifo((dir / "cell/pipe.src").c_str(), 0600), 0);
  lumivane::DiskProgramFiles files;
  const auto dat = files.Open(dir / "cell", L"main.dat");
  ASSERT_TRUE(dat);
  EXPECT_EQ(dat->bytes, "data");
  // The name as it stands on disk, not as it was asked for.
  EXPECT_EQ(dat->file.filename(), "MAIN.DAT");
  EXPECT_FALSE(files.Open(dir / "cell", L"folder.src"));
  EXPECT_FALSE(files.Open(dir / "cell", L"pipe.src"));  // must not block on the pipe
  // This leads back to a file that exists, but a name with a folder part is refused all the same.
  EXPECT_FALSE(files.Open(dir / "cell", L"../cell/MAIN.DAT"));
  EXPECT_FALSE(files.Open(dir / "cell", L"missing.src"));
}

// A reader that adds one point at (1, 2, 3) when its text is not empty.
int OnePointReader(const ProgramText& text, RobotImportContext&, PathObject& path) {
  // Nonzero reports failure; the wrapper test below expects this value back from the import.
  if (text.bytes.empty()) return 1;
  path.points.push_back(lumivane::MakeMotionPoint(PathPoint::kLinear, {1, 2, 3}, {0, 0, 1}, 5));
  return 0;
}

TEST(RobotImportFrame, SinglePathWrapperNamesAndFinishesThePath) {
  qorm::test::TempDir dir;
  const auto file = dir.Write("weld.ls", "x");
  std::vector<PathObject> result;
  ASSERT_EQ(lumivane::ImportSinglePathProgram(file, L"FANUC ", OnePointReader, {}, result), 0);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].name, L"weld.ls");
  // The prefix and the file name without its extension, while `name` keeps the extension.
  EXPECT_EQ(result[0].op_id, L"FANUC weld");
  EXPECT_EQ(result[0].filePath, file);
  // The text form of a UUID: 32 hex digits and four hyphens.
  EXPECT_EQ(result[0].uuID.size(), 36u);
  // The reader only adds a point, so the vertices show that the wrapper finished the path after
  // reading.
  EXPECT_FALSE(result[0].vertices().empty());

  // A reader that fails and a file that is missing both give 1, and the path from the successful
  // import stays in `result`.
  const auto empty = dir.Write("empty.ls", "");
  EXPECT_EQ(lumivane::ImportSinglePathProgram(empty, L"FANUC ", OnePointReader, {}, result), 1);
  EXPECT_EQ(
      lumivane::ImportSinglePathProgram(dir / "none.ls", L"FANUC ", OnePointReader, {}, result), 1);
  EXPECT_EQ(result.size(), 1u);
}

struct CircleCase {
  const char* name;
  int pointsBefore;
  // False passes no point at all, as when a program names a position that is not known.
  bool via, end;
  CircleStart start;
  std::vector<int> types;  // of the path afterwards
};

// In `types`, 1 is a linear point and 2, 3, 4 are the start, via and end of a circle. kMarkLast
// turns the last point into the start, so one point becomes three; kCopyLast keeps it and adds a
// copy as the start, which makes four. If any of the three points is lacking, the path stays as it
// was.
const CircleCase kCircles[] = {
    {"mark_last", 1, true, true, CircleStart::kMarkLast, {2, 3, 4}},
    {"copy_last", 1, true, true, CircleStart::kCopyLast, {1, 2, 3, 4}},
    {"no_last_point_adds_nothing", 0, true, true, CircleStart::kMarkLast, {}},
    {"no_last_point_copy_adds_nothing", 0, true, true, CircleStart::kCopyLast, {}},
    {"unknown_via_keeps_last_linear", 1, false, true, CircleStart::kMarkLast, {1}},
    {"unknown_end_keeps_last_linear", 1, true, false, CircleStart::kMarkLast, {1}},
    {"unknown_end_copies_nothing", 1, true, false, CircleStart::kCopyLast, {1}},
};

class RobotCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(RobotCircle, ChangesPathOnlyWhenComplete) {
  const CircleCase& c = GetParam();
  PathObject path;
  for (int i = 0; i < c.pointsBefore; ++i) {
    path.points.push_back(lumivane::MakeMotionPoint(PathPoint::kLinear, {0, 0, 0}, {0, 0, 1}, 7));
  }
  const PathPoint p = lumivane::MakeMotionPoint(PathPoint::kLinear, {1, 1, 0}, {0, 0, 1}, 7);
  const bool added = AddCircle(path, c.start, c.via ? std::optional(p) : std::nullopt,
                               c.end ? std::optional(p) : std::nullopt);
  std::vector<int> types;
  for (const PathPoint& point : path.points) types.push_back(point.type);
  EXPECT_EQ(types, c.types);
  // Success is worked out from the row: the path grew, or its first point became a circle start.
  // The test of `pointsBefore` comes first because `types` is empty in the rows without a point,
  // where front() must not be called.
  EXPECT_EQ(added, c.types.size() > static_cast<std::size_t>(c.pointsBefore) ||
                       (c.pointsBefore > 0 && c.types.front() == 2));
}

INSTANTIATE_TEST_SUITE_P(Frame, RobotCircle, ::testing::ValuesIn(kCircles),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RobotImportFrame, StartsWithWordIsAWordBoundaryPrefix) {
  EXPECT_TRUE(lumivane::StartsWithWord(L"movj C0001", L"MOVJ"));
  EXPECT_TRUE(lumivane::StartsWithWord(L"MOVJ", L"MOVJ"));
  EXPECT_TRUE(lumivane::StartsWithWord(L"MOVL,C1", L"MOVL"));
  EXPECT_FALSE(lumivane::StartsWithWord(L"MOVJX C1", L"MOVJ"));
  // An underscore continues a word just as a letter does; a space, a comma or the end of the line
  // closes it.
  EXPECT_FALSE(lumivane::StartsWithWord(L"MOVJ_2", L"MOVJ"));
  EXPECT_FALSE(lumivane::StartsWithWord(L" MOVJ", L"MOVJ"));
  // A word that ends in a sign needs no boundary after it, so a letter may follow directly.
  EXPECT_TRUE(lumivane::StartsWithWord(L"/POSX", L"/"));
}

struct ReaderCase {
  const char* name;
  const char* fixture;
  lumivane::RobotProgramReader reader;
};

const ReaderCase kNoEncodingCalls[] = {
    {"fanuc", "fanuc/call_name_without_file_encoding.ls", lumivane::ReadFanucProgram},
    {"kuka_krl", "krl/call_name_without_file_encoding.src", lumivane::ReadKukaKrlProgram},
    {"yaskawa", "yaskawa/call_name_without_file_encoding.jbi", lumivane::ReadYaskawaProgram},
};

class RobotCallNameWithoutFileEncoding : public ::testing::TestWithParam<ReaderCase> {};

// A called name whose characters have no file-system encoding (a byte 0xFF of the legacy
// code page) is looked up as text and simply not found, in memory and on disk.
TEST_P(RobotCallNameWithoutFileEncoding, IsSkipped) {
  const auto file = qorm::test::DataFile(GetParam().fixture);
  MemoryProgramFiles files;
  // Gives the folder a program whose name the called one can be compared with.
  files.Add("cell/other.ls", "");
  ViewerSettings settings;
  RobotImportContext context(files, settings);
  PathObject path;
  // The fixture's bytes are placed under "cell/", so its call is looked up among the files in
  // memory; the extension is kept.
  const ProgramText text{"cell/main" + file.extension().string(), qorm::test::ReadBytes(file)};
  EXPECT_EQ(context.ReadMain(
                text, [&](const ProgramText& t) { return GetParam().reader(t, context, path); }),
            0);
  // The skipped call adds no point and does not make the program fail.
  EXPECT_EQ(path.points.size(), 1u);

  std::vector<PathObject> result;
  EXPECT_EQ(lumivane::ImportPathsByExtension(file, {}, result), lumivane::PathImportResult::kRead);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].points.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Frame, RobotCallNameWithoutFileEncoding,
                         ::testing::ValuesIn(kNoEncodingCalls),
                         [](const auto& i) { return std::string(i.param.name); });

struct DispatchCase {
  const char* name;
  const char* fixture;
  int listKind;  // entry of the viewer's file-type list
  const wchar_t* opId;
  std::size_t points;
};

const DispatchCase kDispatch[] = {
    {"kuka_krl", "krl/main.src", lumivane::kKindKukaSrc, L"KUKA/KRL main", 3},
    {"fanuc", "fanuc/main.ls", lumivane::kKindFanucLs, L"FANUC main", 3},
    {"yaskawa", "yaskawa/main.jbi", lumivane::kKindYaskawaJbi, L"YASKAWA main", 3},
};

class RobotDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(RobotDispatch, ByExtensionAndByKindNameThePath) {
  const DispatchCase& c = GetParam();
  const auto file = qorm::test::DataFile(c.fixture);
  for (bool byKind : {false, true}) {
    // Starts with one blank path, which must be replaced and not added to.
    std::vector<PathObject> result(1);
    const auto read = byKind ? lumivane::ImportPathsByKind(file, c.listKind, {}, result)
                             : lumivane::ImportPathsByExtension(file, {}, result);
    ASSERT_EQ(read, lumivane::PathImportResult::kRead) << byKind;
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].name, file.filename().wstring());
    EXPECT_EQ(result[0].op_id, c.opId);
    EXPECT_EQ(result[0].points.size(), c.points);
  }
}

INSTANTIATE_TEST_SUITE_P(Frame, RobotDispatch, ::testing::ValuesIn(kDispatch),
                         [](const auto& i) { return std::string(i.param.name); });

// Lines split as ForEachProgramLine splits them; ASCII lines come as their own bytes, others
// decoded (a CP932 character whose second byte is 'A' stays one character).
TEST(RobotImportFrame, ForEachLineGivesAsciiLinesAsBytesAndDecodesOthers) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> lines;
    std::vector<bool> asBytes;
  };
  // The CP932 literal is split because a hex escape takes every hex digit after it, so "\x41"
  // would swallow the "1". The UTF-16 text needs its length of 8, since its zero bytes would
  // otherwise end it early. A line end at the very end leaves an empty last line.
  const Case cases[] = {
      {"empty_text_is_one_line", "", {L""}, {true}},
      {"crlf_and_final_line_end", "a\r\nb\n", {L"a", L"b", L""}, {true, true, true}},
      {"lone_cr_stays", "a\rb\nc\r", {L"a\rb", L"c\r"}, {true, true}},
      {"cp932_line_decoded", "X1\n\x83\x41" "1\n", {L"X1", L"\u30A21", L""}, {true, false, true}},
      {"utf8_mark", "\xEF\xBB\xBFX\n\xE3\x82\xA2", {L"X", L"\u30A2"}, {true, false}},
      {"utf16_mark", std::string("\xFF\xFEX\0\n\0Y\0", 8), {L"X", L"Y"}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::wstring> lines;
    std::vector<bool> asBytes;
    // Generic because lines come in two character types: bytes for ASCII lines, wide characters
    // for decoded ones.
    lumivane::robot_text::ForEachLine(c.bytes, [&](auto line) {
      // Widening byte by byte is correct for the byte lines because they hold only ASCII.
      lines.emplace_back(line.begin(), line.end());
      // sizeof does not evaluate line[0], so an empty line is fine here.
      asBytes.push_back(sizeof(line[0]) == 1);
      return true;
    });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(asBytes, c.asBytes);
    // The same lines as the decoding walk.
    std::vector<std::wstring> decoded;
    lumivane::ForEachProgramLine(ProgramText{"p.txt", c.bytes}, [&](std::wstring_view line) {
      decoded.emplace_back(line);
      return true;
    });
    EXPECT_EQ(lines, decoded);
  }
}

}  // namespace
