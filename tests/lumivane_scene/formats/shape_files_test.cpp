/*
 * Checks how drawings become lists of ShapeObject layers on three paths: a VZQ file read directly,
 * a DXF file read through a temporary VZQ drawing, and a drawing handed to an external CAD program
 * whose DXF output is then read. Results are return codes, 0 for success and 1 for failure, with
 * kCadProgramNotInstalled kept apart. Environment variables move the temporary and configuration
 * folders into the test's TempDir, so that leftover files can be seen. The CadProgram tests put a
 * shell script in the program's place, and it is found only after SetFolder has written the
 * profile entry.
 */
#include "Lumivane/scene/formats/shape_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/math/tolerance.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/string/string_helpers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using lumivane::ConvertDxfWithCadProgram;
using lumivane::FindCadProgramFolder;
using lumivane::kCadProgramNotInstalled;
using lumivane::ReadDxfAsShapes;
using lumivane::ReadVzqFile;
using lumivane::ShapeArc;
using lumivane::ShapeHolder;
using lumivane::ShapeLine;
using lumivane::ShapeObject;
using lumivane::ShapeText;
using qorm::math::kPi;
using qorm::math::Point3;
using qorm::test::ReadBytes;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

namespace {

// Stops just after the data section opens, so a test appends its records and then kEnd to get a
// whole drawing.
const std::string kHeader =
    "$SECTION_HEADER\r\nVERSION\r\n2.00\r\n$SECTION_END\r\n\r\n$SECTION_DATA\r\n";
const std::string kEnd = "$SECTION_END\r\n";

// A DXF file with one line from (0, 0, 0) to (1, 2, 3) on layer "7".
const std::string kLineDxf =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n7\n10\n0\n20\n0\n30\n0\n11\n1\n21\n2\n31\n3\n"
    "0\nENDSEC\n0\nEOF\n";

// Splits at line feeds without an empty last entry: "a\nb\n" gives two lines, not three. Blank
// lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return out;
}

// The last field of a record is its layer, so the file names layers 2, 10, 1 and 2 in that order.
// Sorted as texts they come out as "1", "10", "2", where sorting by number would put 10 last.
TEST(ShapeFiles, LayersAreOrderedByTheirNumbersAsTexts) {
  TempDir tmp;
  const auto file = tmp.Write("layers.vzq", kHeader +
                                                "LINE3\r\n0,0,0,1,0,0,4,1,1,2\r\n"
                                                "POINT3\r\n5,5,5,4,10\r\n"
                                                "LINE3\r\n0,0,0,0,1,0,4,1,1,1\r\n"
                                                "LINE3\r\n0,0,0,0,0,1,4,1,1,2\r\n" +
                                                kEnd);
  // Starts with three unnamed layers, so the size check below also shows that reading replaces the
  // old content instead of adding to it.
  std::vector<ShapeObject> layers(3);
  ASSERT_EQ(ReadVzqFile(file, layers), 0);
  ASSERT_EQ(layers.size(), 3u);
  const wchar_t* names[] = {L"1", L"10", L"2"};
  const std::size_t counts[] = {1, 1, 2};
  std::set<std::wstring> ids;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layers[i].name, names[i]);
    EXPECT_EQ(layers[i].entities.size(), counts[i]);
    EXPECT_EQ(layers[i].file, file);
    EXPECT_FALSE(layers[i].uuID.empty());
    ids.insert(layers[i].uuID);
  }
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_NEAR(layers[1].bounds.min.x(), 5.0, 1e-12);  // bounds computed
  EXPECT_NEAR(layers[2].bounds.max.z(), 1.0, 1e-12);

  // A failed read clears the list too, so a caller can't mistake the layers of the previous file
  // for new ones.
  EXPECT_EQ(ReadVzqFile(tmp / "missing.vzq", layers), 1);
  EXPECT_TRUE(layers.empty());
}

// Both records describe the same circle: centre (1, 2), radius 5, colour 3, layer 4. CIRCLE3 adds
// a z value and the normal (0, 0, 1), which the plane CIRCLE must get by default.
TEST(ShapeFiles, ACircleBecomesTwoHalfArcs) {
  for (const std::string record : {"CIRCLE\r\n1,2,5,3,1,4\r\n", "CIRCLE3\r\n1,2,0,5,0,0,1,3,1,4\r\n"}) {
    SCOPED_TRACE(record);
    TempDir tmp;
    std::vector<ShapeObject> layers;
    ASSERT_EQ(ReadVzqFile(tmp.Write("c.vzq", kHeader + record + kEnd), layers), 0);
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].entities.size(), 2u);
    for (const auto& value : layers[0].entities) {
      const auto& arc = std::get<ShapeArc>(value);
      EXPECT_NEAR(arc.endAngle - arc.startAngle, kPi, 1e-9);
      // Only the size of the radius is checked; its sign is left open.
      EXPECT_NEAR(std::abs(arc.radius), 5.0, 1e-9);
      EXPECT_EQ(arc.normal, Eigen::Vector3d(0, 0, 1));
      EXPECT_EQ(arc.layer, 4);
      EXPECT_EQ(arc.colour, 3);
    }
  }
}

// The second pass repeats the checks on a drawing that was written and read again, so an angle
// converted in one direction only would show up there. The fifth and sixth fields, 30 and 15, are
// the angle and the slant in degrees.
TEST(ShapeFiles, TextAngleAndSlantSurviveWritingAndReading) {
  TempDir tmp;
  std::vector<ShapeObject> layers;
  ASSERT_EQ(ReadVzqFile(tmp.Write("t.vzq", kHeader + "STRING\r\n1,2,5,3.5,30,15,2,1\r\nAB\r\n" + kEnd),
                        layers),
            0);
  ASSERT_EQ(layers.size(), 1u);
  for (int pass = 0; pass < 2; ++pass) {
    const auto& text = std::get<ShapeText>(layers[0].entities.front());
    EXPECT_NEAR(text.angle, 30.0, 1e-9);
    EXPECT_NEAR(text.slant, 15.0, 1e-9);
    EXPECT_EQ(text.text, L"AB");
    EXPECT_NEAR(text.position.x(), 1.0, 1e-12);
    if (pass == 0) {
      ASSERT_EQ(layers[0].WriteVzqFile(tmp / "back.vzq"), 0);
      // Refills the vector that `text` refers into, so `text` must not be used after this call;
      // the next pass takes a new reference.
      ASSERT_EQ(ReadVzqFile(tmp / "back.vzq", layers), 0);
      ASSERT_EQ(layers.size(), 1u);
    }
  }
}

// The six coordinates have six decimals each, followed by colour, line type, arrow and layer. Only
// the colour is set here, so the three ones at the end are the defaults.
TEST(ShapeFiles, ALineIsWrittenAsTheLine3ValueLine) {
  TempDir tmp;
  ShapeObject layer;
  ShapeLine line(Point3(0, 0, 0), Point3(1, 2, 3));
  line.colour = 5;
  layer.entities.emplace_back(line);
  ASSERT_EQ(layer.WriteVzqFile(tmp / "l.vzq"), 0);
  const std::string text = ReadBytes(tmp / "l.vzq");
  EXPECT_NE(text.find("LINE3\r\n0.000000,0.000000,0.000000,1.000000,2.000000,3.000000,5,1,1,1\r\n"),
            std::string::npos)
      << text;
}

TEST(ShapeFiles, AFailedWriteReportsOneAndKeepsThePreviousFile) {
  TempDir tmp;
  ShapeObject layer;
  // Each record takes more than 50 bytes, so 2000 of them go far beyond the 4096 bytes allowed
  // below.
  for (int i = 0; i < 2000; ++i) layer.entities.emplace_back(ShapeLine(Point3(i, 0, 0), Point3(i, 1, 0)));
  const auto blocker = tmp.Write("plain-file", "x");
  // A plain file stands where the path needs a folder, so the drawing can't be created at all.
  EXPECT_EQ(layer.WriteVzqFile(blocker / "layer.vzq"), 1);

  // A size limit below the drawing's size: the write fails and the old file stays whole.
  const auto target = tmp.Write("old.vzq", "previous");
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that WriteVzqFile can report.
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = layer.WriteVzqFile(target);
  // The limit goes back before the signal handler, and both before the checks, so no later write
  // in this process can meet the small limit.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadBytes(target), "previous");
}

TEST(ShapeFiles, ADxfFileReadsThroughATemporaryDrawingThatIsRemoved) {
  TempDir tmp;
  ScopedEnv temp_folder("QORM_FOLDER_TEMP", (tmp / "private").c_str());
  std::vector<ShapeObject> layers;
  ASSERT_EQ(ReadDxfAsShapes(tmp.Write("a.dxf", kLineDxf), layers), 0);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].name, L"7");
  EXPECT_EQ(layers[0].file.extension(), ".vzq");
  // The layer still carries the path of the temporary drawing, but the file is gone: the path
  // can't be used to read it again.
  EXPECT_FALSE(std::filesystem::exists(layers[0].file));
  const auto& line = std::get<ShapeLine>(layers[0].entities.front());
  EXPECT_NEAR((line.end - Point3(1, 2, 3)).norm(), 0, 1e-12);

  // A file cut before "0 EOF" fails and leaves nothing behind.
  EXPECT_EQ(ReadDxfAsShapes(tmp.Write("cut.dxf", kLineDxf.substr(0, kLineDxf.size() - 7)), layers), 1);
  // The 7 bytes cut off are the six of "0\nEOF\n" and the line feed after ENDSEC. The layer from
  // the successful read above must be gone as well.
  EXPECT_TRUE(layers.empty());
  EXPECT_TRUE(std::filesystem::is_empty(tmp / "private"));
}

// A temporary configuration and temporary folder, with the CAD program's folder set in the
// profile when `folder` is not empty.
class CadProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = std::make_unique<ScopedEnv>("QORM_FOLDER_APPDATA", (tmp_ / "config").c_str());
    temp_ = std::make_unique<ScopedEnv>("QORM_FOLDER_TEMP", (tmp_ / "private").c_str());
  }
  // Stores the path with "//" at its end, which FindCadProgramFolder has to strip. An ASSERT that
  // fails here ends only this function, not the test that called it.
  void SetFolder(const std::filesystem::path& folder) {
    qorm::platform::FileProfile profile(
        qorm::platform::FileProfile::PathFor(L"Torvek Common", L"InstallPath"));
    ASSERT_TRUE(profile.WriteString(L"Kalvrocadw", L"Path", folder.wstring() + L"//"));
  }
  // A shell script as the program `name` in the program folder.
  std::filesystem::path Program(const std::string& name, const std::string& body) {
    const auto path = tmp_.Write("cad/" + name, "#!/bin/sh\n" + body);
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  TempDir tmp_;
  // Declared after tmp_ and so destroyed before it, while the folder their values point into still
  // exists.
  std::unique_ptr<ScopedEnv> config_, temp_;
};

TEST_F(CadProgram, WithoutAProfileEntryNothingIsStarted) {
  EXPECT_EQ(FindCadProgramFolder(), L"");
  // One layer to begin with, so that the check for an empty list proves the call cleared it.
  std::vector<ShapeObject> layers(1);
  EXPECT_EQ(ConvertDxfWithCadProgram(tmp_ / "drawing.qzw", layers), kCadProgramNotInstalled);
  EXPECT_TRUE(layers.empty());

  SetFolder(tmp_ / "cad");  // a folder without either program
  // The folder comes from the profile alone, without the "//" and without a look for the programs
  // in it. Their absence is noticed only by the conversion.
  EXPECT_EQ(FindCadProgramFolder(), (tmp_ / "cad").wstring());
  EXPECT_EQ(ConvertDxfWithCadProgram(tmp_ / "drawing.qzw", layers), kCadProgramNotInstalled);
}

// The script records its own path and each argument on a line of its own, then copies the DXF to
// "$3", the path that follows /Out. The input name holds blanks, quotes and $(x), which a shell on
// the way would split or expand, so exactly five lines prove that the arguments arrive unchanged.
TEST_F(CadProgram, GetsExactlyItsArgumentsAndItsDxfIsReadAndRemoved) {
  const auto dxf = tmp_.Write("source.dxf", kLineDxf);
  const auto args = tmp_ / "args.txt";
  // Only the second name exists: the program falls back to it.
  Program("Kalvrocadw.exe", "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                args.native() + "'\ncp '" + dxf.native() + "' \"$3\"\n");
  SetFolder(tmp_ / "cad");
  const auto input = tmp_.Write("a drawing \"quoted\" $(x).qzw", "drawing");
  std::vector<ShapeObject> layers;
  ASSERT_EQ(ConvertDxfWithCadProgram(input, layers), 0);
  ASSERT_EQ(layers.size(), 1u);
  const std::vector<std::string> lines = Lines(ReadBytes(args));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], (tmp_ / "cad/Kalvrocadw.exe").native());
  EXPECT_EQ(lines[1], "/ConvertDXF");
  EXPECT_EQ(lines[2], "/Out");
  // The output path lies in the redirected temporary folder, not beside the input drawing.
  EXPECT_EQ(std::filesystem::path(lines[3]).parent_path(), tmp_ / "private");
  EXPECT_EQ(std::filesystem::path(lines[3]).extension(), ".dxf");
  EXPECT_EQ(lines[4], input.native());
  EXPECT_FALSE(std::filesystem::exists(lines[3]));
}

TEST_F(CadProgram, OneThatWritesNothingOrHangsFailsAndLeavesNoFile) {
  const auto pid_file = tmp_ / "pid.txt";
  // exec replaces the shell with sleep under the same process id, so the id in the file is that of
  // the process that has to be stopped.
  Program("Kalvrocad.exe", "echo $$ > '" + pid_file.native() + "'\nexec sleep 30\n");
  SetFolder(tmp_ / "cad");
  std::vector<ShapeObject> layers;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(ConvertDxfWithCadProgram(tmp_ / "x.qzw", layers, std::chrono::milliseconds(500)), 1);
  // Well above the 500 ms limit but well below the 30 s sleep, so a slow machine passes and
  // waiting for the program to end does not.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  const pid_t pid = std::stoi(ReadBytes(pid_file));
  // Signal 0 only asks whether the process exists. It would still succeed for a killed child that
  // nobody waited for, so an error shows that it was reaped too.
  EXPECT_NE(::kill(pid, 0), 0);  // killed and reaped
  EXPECT_TRUE(std::filesystem::is_empty(tmp_ / "private"));

  // An exit code of 0 is not enough: without a DXF file at the output path the conversion still
  // fails.
  Program("Kalvrocad.exe", "exit 0\n");
  EXPECT_EQ(ConvertDxfWithCadProgram(tmp_ / "x.qzw", layers), 1);
  EXPECT_TRUE(std::filesystem::is_empty(tmp_ / "private"));
}

}  // namespace
