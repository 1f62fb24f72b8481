// The robot program readers that read their lines in chunks on worker threads give the same
// path at every way of cutting the text and on any number of threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/kawasaki_as.h"
#include "Lumivane/scene/formats/robot_import.h"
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
};

// Kawasaki: moves of every kind with named, bracketed and TRANS targets, the points table in
// a .TRANS block after them whose first line starts a chunk, a move line inside that block
// (skipped) and a second program block after it.
std::string KawasakiProgram(int units) {
  std::string text = ".PROGRAM main()\n";
  for (int i = 0; i < 6; ++i) text += "  ; 準備\n";
  const auto pose = [](int i, int k) {
    return std::to_string(500 + i) + "," + std::to_string(k) + "," + std::to_string(i % 9) +
           ",0," + std::to_string(90 + i % 30) + ",0";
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

std::vector<ChunkFamily> Families() {
  return {
      {"kawasaki", lumivane::ParseKawasakiProgram, ".pg", KawasakiProgram,
       ".PROGRAM m()\nLMOVE [1,2,3,0,90,0]", "部品.pg",
       ".PROGRAM 部品()\n  SPEED 3\n  LMOVE [7,7,7,0,180,0]\n.END\n"},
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
