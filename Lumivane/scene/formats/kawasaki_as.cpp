#include "Lumivane/scene/formats/kawasaki_as.h"

#include "Lumivane/scene/formats/robot_program_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

namespace {

using Pose = std::array<double, 6>;
using namespace robot_text;

// Length of a point name "P<digits>" (either case, digits optional) that a word ends,
// starting at `pos` ("P\d*\b"); 0 when there is none there.
template <class C>
std::size_t PointNameAt(std::basic_string_view<C> line, std::size_t pos) {
  if (pos >= line.size() || (line[pos] != C('P') && line[pos] != C('p'))) return 0;
  std::size_t end = pos + 1;
  while (end < line.size() && IsDigitChar(line[end])) ++end;
  return end == line.size() || !IsWordChar(line[end]) ? end - pos : 0;
}

// The first point name of a move line after its keyword; empty when there is none.
template <class C>
std::basic_string_view<C> FirstPointName(std::basic_string_view<C> line, std::size_t keyword) {
  for (std::size_t pos = keyword; pos < line.size(); ++pos) {
    if (const std::size_t length = PointNameAt(line, pos); length > 0) {
      return line.substr(pos, length);
    }
  }
  return {};
}

// True when the line holds "TRANS", blanks, "(" and a ")" after it (the "TRANS\s*\(.*?\)"
// test, without regard to case).
template <class C>
bool HasTransCall(std::basic_string_view<C> line) {
  for (std::size_t pos = 0; pos + 5 <= line.size(); ++pos) {
    if (!StartsNoCase(line.substr(pos), "TRANS")) continue;
    std::size_t open = pos + 5;
    while (open < line.size() && IsBlankChar(line[open])) ++open;
    if (open < line.size() && line[open] == C('(') &&
        line.find(C(')'), open + 1) != std::basic_string_view<C>::npos) {
      return true;
    }
  }
  return false;
}

// The type and keyword length of a move line; type -1 for any other line.
template <class C>
std::pair<std::int32_t, std::size_t> MoveKind(std::basic_string_view<C> line) {
  static constexpr std::pair<std::string_view, std::int32_t> kMoves[] = {
      {"JMOVE", PathPoint::kRapid},
      {"LMOVE", PathPoint::kLinear},
      {"C1MOVE", PathPoint::kArcMiddle},
      {"C2MOVE", PathPoint::kArcEnd},
  };
  for (const auto& [keyword, type] : kMoves) {
    if (StartsWord(line, keyword)) return {type, keyword.size()};
  }
  return {-1, 0};
}

enum class Block { kNone, kProgram, kTrans };

// The program's lines are walked twice: first for the point table of the .TRANS blocks, then
// for the moves and calls of the .PROGRAM blocks, in order, with the speed in force at each.
class KawasakiReader {
 public:
  KawasakiReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    Block block = Block::kNone;
    ForEachLine(text_.bytes, [&](auto raw) {
      const auto line = TrimView(raw);
      if (!NextBlock(line, block) && block == Block::kTrans) {
        if (const std::size_t name = PointNameAt(line, 0); name > 0) {
          // Controller saves separate the values with blanks, hand-written lines with commas.
          points_[PositionNumber(line.substr(0, name))] = BlankOrCommaValues(line.substr(name));
        }
      }
      return true;
    });
    block = Block::kNone;
    ForEachLine(text_.bytes, [&](auto raw) {
      const auto line = TrimView(raw);
      if (!NextBlock(line, block) && block == Block::kProgram) Program(line);
      return true;
    });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  // Follows a block keyword; false for any other line.
  template <class C>
  static bool NextBlock(std::basic_string_view<C> line, Block& block) {
    if (StartsWord(line, ".PROGRAM")) {
      block = Block::kProgram;
    } else if (StartsWord(line, ".TRANS")) {
      block = Block::kTrans;
    } else {
      return false;
    }
    return true;
  }

  template <class C>
  void Program(std::basic_string_view<C> line) {
    if (StartsWord(line, "SPEED")) {
      // A speed that is no finite number leaves the current one.
      const double speed = qorm::string::TextToDouble(FieldView(" ", 1, line));
      if (std::isfinite(speed)) speed_ = speed;
      return;
    }
    if (const auto [type, keyword] = MoveKind(line); type >= 0) {
      AddMovePoints(line, type, keyword);
    } else if (StartsWord(line, "CALL")) {
      const std::wstring name = ToWide(FieldView(" ", 1, line)) + L"." +
                                qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, name, [&](const ProgramText& called) {
        ParseKawasakiProgram(called, context_, path_);
      });
    }
  }

  // Appends the points of one move line (up to three targets).
  template <class C>
  void AddMovePoints(std::basic_string_view<C> line, std::int32_t type, std::size_t keyword) {
    Pose targets[3];
    int count = 0;
    const auto bracketed = BetweenView("[", "]", 0, line);
    if (!bracketed.empty()) targets[count++] = CommaValues(bracketed);
    bool named = true;
    if (HasTransCall(line)) {
      const auto inner = BetweenView("(", ")", 0, line);
      if (inner.empty()) {
        named = false;
      } else {
        targets[count++] = CommaValues(inner);
      }
    }
    if (named) {
      const auto name = FirstPointName(line, keyword);
      if (!name.empty()) {
        if (const Pose* pose = points_.Find(PositionNumber(name))) targets[count++] = *pose;
      }
    }
    for (int i = 0; i < count; ++i) {
      const Pose& pose = targets[i];
      // An arc starts at the point the path stands on; without one there is no arc.
      const bool arc = type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd;
      if (arc && path_.points.empty()) return;
      // A pose with a value that is no finite number makes no point.
      if (!AllFinite(pose)) continue;
      if (type == PathPoint::kArcMiddle) path_.points.back().type = PathPoint::kArcStart;
      path_.points.push_back(MakeMotionPoint(type, PosePosition(pose),
                                             ReversedZyzToolDirection({pose[3], pose[4], pose[5]}),
                                             speed_));
    }
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  NumberTable<Pose> points_;
  double speed_ = 0.0;
};

}  // namespace

int ParseKawasakiProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return KawasakiReader(text, context, path).Read();
}

int ImportKawasakiProgram(const std::filesystem::path& file, const PathImportOptions& options,
                          std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"KAWASAKI ", ParseKawasakiProgram, options.settings,
                                 result);
}

}  // namespace lumivane
