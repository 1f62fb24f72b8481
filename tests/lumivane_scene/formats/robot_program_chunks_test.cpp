// The robot program readers that read their lines in chunks on worker threads give the same
// path at every way of cutting the text and on any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/denso_pac.h"
#include "Lumivane/scene/formats/kawasaki_as.h"
#include "Lumivane/scene/formats/kuka_krl.h"
#include "Lumivane/scene/formats/otc.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/formats/yaskawa_jbi.h"
#include "tests/lumivane_scene/formats/importer_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::PathObject;

// A family's programs for the check: `program(units)` writes units of seven lines that each
// change the reader's state (speed, block, definitions) on their first line, where a cut every
// seven lines falls, after a head of seven lines; `shortest` is the least program that makes
// a point; `sub` is a called program with a Japanese name.
struct ChunkFamily {
  const char* name;
  lumivane::RobotProgramReader reader;
  const char* extension;
  std::function<std::string(int units)> program;
  std::string shortest;
  const char* subName;
  std::string subText;
  std::string sibling = {};  // the .dat beside a KRL program
};

// Kawasaki: moves of every kind with named, bracketed and TRANS targets, the points table in
// a .TRANS block after them whose first line starts a chunk, a move line inside that block
// (skipped) and a second program block after it.
std::string KawasakiProgram(int units) {
  std::string text = ".PROGRAM main()\n";
  for (int i = 0; i < 6; ++i) text += "  ; 準備\n";
  const auto pose = [](int i, int k) {
    return std::to_string(500 + i) + "," + std::to_string(k) + "," + std::to_string(i % 9) + ",0," +
           std::to_string(90 + i % 30) + ",0";
  };
  for (int i = 0; i < units; ++i) {
    text += "  SPEED " + std::to_string(i % 50 + 1) + " MM/S\r\n";
    text += "  LMOVE p" + std::to_string(i) + "\n";
    text += "  C1MOVE [" + pose(i, 1) + "]\n";
    text += "  C2MOVE TRANS(" + pose(i, 2) + ")\n";
    text += "  JMOVE p" + std::to_string(i + 1) + " ; 退避\n";
    text += i % 25 == 0 ? "  CALL 部品\n" : "  ; 仕上げ\n";
    text += "  LMOVE [" + pose(i, 3) + "] TRANS(" + pose(i, 4) + ") p" + std::to_string(i) + "\n";
  }
  text += ".END\n.TRANS\n  LMOVE [9,9,9,0,0,0]\n";
  for (int i = 0; i <= units; ++i) {
    text += "p" + std::to_string(i) + (i % 2 ? " " : ",") + std::to_string(i) + " 2 3 0 " +
            std::to_string(i % 180) + " 0\n";
  }
  text += ".END\n.PROGRAM second()\n  SPEED 7\n  LMOVE p1\n.END\n";
  return text;
}

// A pose of six values from a unit's number and a second number.
std::string PoseValues(int i, int k) {
  return std::to_string(500 + i) + "," + std::to_string(k) + "," + std::to_string(i % 9) + ",0," +
         std::to_string(90 + i % 30) + ",0";
}

// DENSO: positions defined and defined again all through the program (the last definition
// counts, wherever it stands), speeds, moves with and without their own speed, circles.
std::string DensoProgram(int units) {
  std::string text = "PROGRAM MAIN\n";
  for (int i = 0; i < 6; ++i) text += "' 準備\n";
  for (int i = 0; i < units; ++i) {
    const std::string p = std::to_string(i % 10);
    text += "SPEED " + std::to_string(i % 50 + 1) + "\r\n";
    text += "P" + p + "=(" + PoseValues(i, 1) + ")\n";
    text += "MOVE L, P[" + p + "]\n";
    text += "MOVE L, P[" + std::to_string(i % 10 + 1) + "], S=25 ' 速度\n";
    text += "MOVE C, P[1], P[2]\n";
    text += i % 25 == 0 ? "CALL 部品\n" : "MOVE P, P[3]\n";
    text += "MOVE L, P[" + std::to_string(i % 11) + "]\n";
  }
  text += "P10=(1,2,3,0,0,0)\nEND\n";
  return text;
}

// OTC: positions used after their definition only (a move before it makes no point), speeds
// in the move lines, arcs, calls.
std::string OtcProgram(int units) {
  std::string text;
  for (int i = 0; i < 7; ++i) text += "' 準備\n";
  const std::string move = "MOVEX A=1,AC=0,SM=0,M1X,";
  for (int i = 0; i < units; ++i) {
    const std::string p = std::to_string(i % 10);
    text += move + "L,(" + PoseValues(i, 0) + "),S=" + std::to_string(i % 50 + 1) + ",H=1\r\n";
    text += "P" + p + "=(" + PoseValues(i, 1) + ")\n";
    text += move + "L,P" + std::to_string((i + 1) % 10) + ",H=1\n";
    text += move + "C1,P" + p + ",S=25,H=1 ' 円弧\n";
    text += move + "C2,(" + PoseValues(i, 2) + "),H=1\n";
    text += i % 25 == 0 ? "CALLP 部品\n" : move + "P,P" + p + ",H=1\n";
    text += move + "L,P" + std::to_string(i % 10 + 1) + ",S=\n";
  }
  return text;
}

// KRL: speeds set by $VEL.CP and by PDAT_ACT, moves to inline and declared targets (one
// declared with a lower-case name, one never declared), circles, calls, and lines after END
// that are never read.
std::string KrlProgram(int units) {
  std::string text = "DEF main()\n";
  for (int i = 0; i < 6; ++i) text += "; 準備\n";
  for (int i = 0; i < units; ++i) {
    text += i % 2 ? "$VEL.CP=0." + std::to_string(i % 9 + 1) + "\r\n"
                  : "PDAT_ACT=PPDAT" + std::to_string(i % 3) + "\r\n";
    text += "PTP XP" + std::to_string(i % 5) + "\n";
    text += "LIN {X " + std::to_string(i) + ", Y 2, Z 3, A 0, B " + std::to_string(i % 90) +
            ", C 0} C_DIS\n";
    text += "CIRC XP1, XP2\n";
    text += i % 25 == 0 ? "部品()\n" : "; 仕上げ\n";
    text += "LIN xp" + std::to_string(i % 6) + "\n";
    text += "LIN XP4 ; 退避\n";
  }
  text += "END\nLIN {X 9, Y 9, Z 9, A 0, B 0, C 0}\n";
  return text;
}

std::string KrlDeclarations() {
  std::string text = "DEFDAT main\n";
  for (int p = 0; p < 5; ++p) {
    text += std::string(p == 3 ? "decl E6POS xp" : "DECL E6POS XP") + std::to_string(p) + "={X " +
            std::to_string(100 + p) + ",Y 0,Z 0,A 0.0,B 90.0,C 0.0,S 6,T 27}\n";
  }
  for (int p = 0; p < 3; ++p) {
    text += "DECL PDAT PPDAT" + std::to_string(p) + "={VEL " + std::to_string(10 * p + 5) +
            ",ACC 100,APO_DIST 100}\n";
  }
  return text + "ENDDAT\n";
}

// Yaskawa: the position type switching between robot and pulse positions, a number defined
// twice (the first counts), moves before the definition of their variable, circles of three
// moves, speeds as V= and VJ=, calls and SMOVL.
std::string YaskawaProgram(int units) {
  std::string text =
      "/JOB\n//NAME MAIN\n//POS\n///NPOS 1,0,0,0,0,0\n///TOOL 0\n///RECTAN\n"
      "'準備\n";
  const auto c = [](int n) {
    std::string digits = std::to_string(n);
    return "C" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
  };
  for (int i = 0; i < units; ++i) {
    text += i % 3 == 0 ? "///POSTYPE PULSE\r\n" : "///POSTYPE ROBOT\r\n";
    text += c(i) + "=" + PoseValues(i, 1) + "\n";
    text += c(i + 3) + "=" + PoseValues(i, 2) + "\n";
    text += "MOVL " + c(i) + " V=" + std::to_string(100 + i) + ".0 PL=0\n";
    text += "MOVC " + c(i + 1) + " V=12\n";
    text += i % 25 == 0 ? "CALL JOB:部品\n" : "SMOVL " + c(i) + " V=5 'コメント\n";
    text += "MOVJ " + c(i + 5) + " VJ=50.0\n";
  }
  return text + "END\n";
}

std::vector<ChunkFamily> Families() {
  return {
      {"kawasaki", lumivane::ParseKawasakiProgram, ".pg", KawasakiProgram,
       ".PROGRAM m()\nLMOVE [1,2,3,0,90,0]", "部品.pg",
       ".PROGRAM 部品()\n  SPEED 3\n  LMOVE [7,7,7,0,180,0]\n.END\n"},
      {"denso", lumivane::ParseDensoProgram, ".pac", DensoProgram, "P1=(1,2,3,0,0,0)\nMOVE L, P[1]",
       "部品.pac", "P5=(7,7,7,0,0,0)\nSPEED 3\nMOVE L, P[5]\n"},
      {"otc", lumivane::ParseOtcProgram, ".010", OtcProgram,
       "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=9,H=1", "プログラム.部品",
       "MOVEX A=1,AC=0,SM=0,M1X,L,(7,7,7,0,0,0),S=3,H=1\n"},
      {"yaskawa", lumivane::ReadYaskawaProgram, ".jbi", YaskawaProgram,
       "C1=1,2,3,0,0,0\nMOVL C1 V=10", "部品.jbi", "C00001=7,7,7,0,0,0\nMOVL C00001 V=3\n"},
      {"krl", lumivane::ReadKukaKrlProgram, ".src", KrlProgram, "LIN {X 1, Y 2, Z 3}", "部品.src",
       "DEF 部品()\nLIN {X 7, Y 7, Z 7, A 0, B 0, C 0}\nEND\n", KrlDeclarations()},
  };
}

// Reads the program as one path with calls followed on disk.
int ReadProgram(const ChunkFamily& family, const std::filesystem::path& file,
                std::vector<PathObject>& paths) {
  PathObject path;
  const int read =
      lumivane::ParseRobotProgramFile(file, family.reader, lumivane::ViewerSettings(), path);
  paths.push_back(std::move(path));
  return read;
}

TEST(RobotProgramChunks, EveryChunkingAndThreadCountReadsAlike) {
  for (const ChunkFamily& family : Families()) {
    const qorm::test::TempDir dir;
    dir.Write(std::string("加工/") + family.subName, family.subText);
    if (!family.sibling.empty()) dir.Write("加工/プログラム.dat", family.sibling);
    const std::pair<std::string, std::string> programs[] = {
        {"state changes at chunk starts", family.program(300)},
        {"shortest", family.shortest},
        {"utf-8", "\xEF\xBB\xBF" + family.program(20)},
    };
    for (const auto& [name, text] : programs) {
      SCOPED_TRACE(std::string(family.name) + ": " + name);
      const std::filesystem::path file =
          dir.Write(std::string("加工/プログラム") + family.extension, text);
      ExpectEveryChunkingReadsAlike(text.size(), [&](std::vector<PathObject>& paths) {
        return ReadProgram(family, file, paths);
      });
    }
  }
}

}  // namespace
