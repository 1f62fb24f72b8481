#include "Lumivane/scene/formats/kawasaki_as.h"

#include <map>

#include "Lumivane/scene/formats/robot_program_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

namespace {

using Pose = std::array<double, 6>;
using namespace robot_text;

constexpr bool IsWordChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'_';
}

// A move or call line of a program block with the speed in force when it was read.
struct Instruction {
  std::wstring_view line;
  double speed;
};

// Length of a point name "P<digits>" (either case, digits optional) that a word ends,
// starting at `pos` ("P\d*\b"); 0 when there is none there.
std::size_t PointNameAt(std::wstring_view line, std::size_t pos) {
  if (pos >= line.size() || (line[pos] != L'P' && line[pos] != L'p')) return 0;
  std::size_t end = pos + 1;
  while (end < line.size() && line[end] >= L'0' && line[end] <= L'9') ++end;
  return end == line.size() || !IsWordChar(line[end]) ? end - pos : 0;
}

// The first point name of a move line after its keyword; empty when there is none.
std::wstring_view FirstPointName(std::wstring_view line, std::size_t keyword) {
  for (std::size_t pos = keyword; pos < line.size(); ++pos) {
    if (const std::size_t length = PointNameAt(line, pos); length > 0) {
      return line.substr(pos, length);
    }
  }
  return {};
}

// True when the line holds "TRANS", blanks, "(" and a ")" after it (the "TRANS\s*\(.*?\)"
// test, without regard to case).
bool HasTransCall(std::wstring_view line) {
  for (std::size_t pos = 0; pos + 5 <= line.size(); ++pos) {
    if (!lumivane::StartsWithNoCase(line.substr(pos), L"TRANS")) continue;
    std::size_t open = pos + 5;
    while (open < line.size() && qorm::string::IsBlank(line[open])) ++open;
    if (open < line.size() && line[open] == L'(' &&
        line.find(L')', open + 1) != std::wstring_view::npos) {
      return true;
    }
  }
  return false;
}

// The type and keyword length of a move line; type -1 for any other line.
std::pair<std::int32_t, std::size_t> MoveKind(std::wstring_view line) {
  static constexpr std::pair<std::wstring_view, std::int32_t> kMoves[] = {
      {L"JMOVE", PathPoint::kRapid},
      {L"LMOVE", PathPoint::kLinear},
      {L"C1MOVE", PathPoint::kArcMiddle},
      {L"C2MOVE", PathPoint::kArcEnd},
  };
  for (const auto& [keyword, type] : kMoves) {
    if (lumivane::StartsWithWord(line, keyword)) return {type, keyword.size()};
  }
  return {-1, 0};
}

// Appends the points of one move line (up to three targets).
void AddMovePoints(const Instruction& instruction, std::int32_t type, std::size_t keyword,
                   const std::map<int, Pose>& points, PathObject& path) {
  const std::wstring_view line = instruction.line;
  std::vector<Pose> targets;
  const std::wstring bracketed = qorm::string::ExtractBetween(L"[", L"]", 0, line);
  if (!bracketed.empty()) targets.push_back(CommaValues(bracketed));
  bool named = true;
  if (HasTransCall(line)) {
    const std::wstring inner = qorm::string::ExtractBetween(L"(", L")", 0, line);
    if (inner.empty()) {
      named = false;
    } else {
      targets.push_back(CommaValues(inner));
    }
  }
  if (named) {
    const std::wstring_view name = FirstPointName(line, keyword);
    if (!name.empty()) {
      const auto it = points.find(PositionNumber(name));
      if (it != points.end()) targets.push_back(it->second);
    }
  }
  for (const Pose& pose : targets) {
    // An arc starts at the point the path stands on; without one there is no arc.
    const bool arc = type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd;
    if (arc && path.points.empty()) return;
    if (type == PathPoint::kArcMiddle) path.points.back().type = PathPoint::kArcStart;
    path.points.push_back(MakeMotionPoint(type, PosePosition(pose),
                                          ReversedZyzToolDirection({pose[3], pose[4], pose[5]}),
                                          instruction.speed));
  }
}

}  // namespace

int ParseKawasakiProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  const qorm::filesystem::TextLines lines = ProgramLines(text);
  enum class Block { kNone, kProgram, kTrans };
  Block block = Block::kNone;
  double speed = 0.0;
  std::vector<Instruction> instructions;
  std::map<int, Pose> points;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring_view line = lines[i];
    if (lumivane::StartsWithWord(line, L".PROGRAM")) {
      block = Block::kProgram;
    } else if (lumivane::StartsWithWord(line, L".TRANS")) {
      block = Block::kTrans;
    } else if (block == Block::kProgram) {
      if (lumivane::StartsWithWord(line, L"SPEED")) {
        speed = qorm::string::TextToDouble(qorm::string::GetDelimitedField(L" ", 1, line));
      } else if (MoveKind(line).first >= 0 || lumivane::StartsWithWord(line, L"CALL")) {
        instructions.push_back({line, speed});
      }
    } else if (block == Block::kTrans) {
      if (const std::size_t name = PointNameAt(line, 0); name > 0) {
        // Controller saves separate the values with blanks, hand-written lines with commas.
        points[PositionNumber(line.substr(0, name))] = BlankOrCommaValues(line.substr(name));
      }
    }
  }
  const std::wstring extension = qorm::filesystem::Path(text.file).GetExtension();
  for (const Instruction& instruction : instructions) {
    const auto [type, keyword] = MoveKind(instruction.line);
    if (type >= 0) {
      AddMovePoints(instruction, type, keyword, points, path);
    } else {
      const std::wstring name =
          qorm::string::GetDelimitedField(L" ", 1, instruction.line) + L"." + extension;
      context.Call(text.file, name,
                   [&](const ProgramText& called) { ParseKawasakiProgram(called, context, path); });
    }
  }
  return path.points.empty() ? 1 : 0;
}

int ImportKawasakiProgram(const std::filesystem::path& file, const PathImportOptions& options,
                          std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"KAWASAKI ", ParseKawasakiProgram, options.settings,
                                 result);
}

}  // namespace lumivane
