#include "Lumivane/scene/formats/kawasaki_as.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/robot_program_chunks.h"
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

enum class Block : std::uint8_t { kNone, kProgram, kTrans };

// The block a block keyword line opens; nothing for any other line.
template <class C>
std::optional<Block> BlockKeyword(std::basic_string_view<C> line) {
  if (StartsWord(line, ".PROGRAM")) return Block::kProgram;
  if (StartsWord(line, ".TRANS")) return Block::kTrans;
  return std::nullopt;
}

// The block keywords and point lines of a chunk, in order: whether a point line belongs to
// a .TRANS block is known only once the blocks before the chunk are.
struct TransChunk {
  struct Line {
    std::optional<Block> block;  // a block keyword, else a point
    int number = 0;
    Pose pose{};
  };
  std::vector<Line> lines;
  std::size_t moves = 0;  // move lines, wherever they are: the room the path will need
  void Clear() {
    lines.clear();
    moves = 0;
  }
};

// One thing a line of a chunk says to the path, read without the reader's state: a block
// keyword, a speed, the targets of a move line (their feed is the speed in force there) or a
// call.
struct MoveStep {
  enum Kind : std::uint8_t { kProgramBlock, kOtherBlock, kSpeed, kMove, kCall };
  Kind kind;
  std::int8_t type = 0;    // a move's point type
  std::uint8_t count = 0;  // a move's targets
};
using MoveChunk = StepChunk<MoveStep>;

// The program's lines are walked twice: first for the point table of the .TRANS blocks, then
// for the moves and calls of the .PROGRAM blocks, in order, with the speed in force at each.
// Each walk scans chunks of lines on worker threads; what depends on the block a line is in
// and on the speed before it is applied in program order.
class KawasakiReader {
 public:
  KawasakiReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    Block block = Block::kNone;
    std::size_t moves = 0;
    ReadProgramChunks<TransChunk>(
        text_.bytes, [](auto raw, TransChunk& chunk) { ScanTransLine(TrimView(raw), chunk); },
        [&](const TransChunk& chunk, std::size_t) {
          moves += chunk.moves;
          for (const TransChunk::Line& line : chunk.lines) {
            if (line.block) {
              block = *line.block;
            } else if (block == Block::kTrans) {
              points_[line.number] = line.pose;
            }
          }
        });
    ReservePoints(path_.points, moves);
    bool inProgram = false;
    ReadProgramChunks<MoveChunk>(
        text_.bytes, [this](auto raw, MoveChunk& chunk) { ScanMoveLine(TrimView(raw), chunk); },
        [&](const MoveChunk& chunk, std::size_t) { ApplyMoves(chunk, inProgram); }, &path_.points);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  static void ScanTransLine(std::basic_string_view<C> line, TransChunk& chunk) {
    if (const std::optional<Block> block = BlockKeyword(line)) {
      chunk.lines.push_back({block});
    } else if (const std::size_t name = PointNameAt(line, 0); name > 0) {
      // Controller saves separate the values with blanks, hand-written lines with commas.
      chunk.lines.push_back({std::nullopt, PositionNumber(line.substr(0, name)),
                             BlankOrCommaValues(line.substr(name))});
    } else if (MoveKind(line).first >= 0) {
      ++chunk.moves;
    }
  }

  // Runs on worker threads: reads the finished point table only.
  template <class C>
  void ScanMoveLine(std::basic_string_view<C> line, MoveChunk& chunk) const {
    if (const std::optional<Block> block = BlockKeyword(line)) {
      chunk.steps.push_back(
          {*block == Block::kProgram ? MoveStep::kProgramBlock : MoveStep::kOtherBlock});
      return;
    }
    if (StartsWord(line, "SPEED")) {
      // A speed that is no finite number leaves the current one.
      const double speed = qorm::string::TextToDouble(FieldView(" ", 1, line));
      if (std::isfinite(speed)) {
        chunk.steps.push_back({MoveStep::kSpeed});
        chunk.speeds.push_back(speed);
      }
      return;
    }
    if (const auto [type, keyword] = MoveKind(line); type >= 0) {
      ScanMovePoints(line, type, keyword, chunk);
    } else if (StartsWord(line, "CALL")) {
      chunk.calls.push_back(ToWide(FieldView(" ", 1, line)) + L"." +
                            qorm::filesystem::Path(text_.file).GetExtension());
      chunk.steps.push_back({MoveStep::kCall});
    }
  }

  // The targets of one move line (up to three) that make points.
  template <class C>
  void ScanMovePoints(std::basic_string_view<C> line, std::int32_t type, std::size_t keyword,
                      MoveChunk& chunk) const {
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
    MoveStep step{MoveStep::kMove, static_cast<std::int8_t>(type)};
    for (int i = 0; i < count; ++i) {
      const Pose& pose = targets[i];
      // A pose with a value that is no finite number makes no point.
      if (!AllFinite(pose)) continue;
      chunk.targets.push_back(MakeMotionTarget(
          PosePosition(pose), ReversedZyzToolDirection({pose[3], pose[4], pose[5]})));
      ++step.count;
    }
    if (step.count > 0) chunk.steps.push_back(step);
  }

  // Applies a chunk's steps that lie in .PROGRAM blocks; `inProgram` follows the blocks.
  void ApplyMoves(const MoveChunk& chunk, bool& inProgram) {
    std::size_t target = 0, speed = 0, call = 0;
    for (const MoveStep& step : chunk.steps) {
      switch (step.kind) {
        case MoveStep::kProgramBlock:
          inProgram = true;
          break;
        case MoveStep::kOtherBlock:
          inProgram = false;
          break;
        case MoveStep::kSpeed:
          if (inProgram) speed_ = chunk.speeds[speed];
          ++speed;
          break;
        case MoveStep::kMove:
          if (inProgram) AddMovePoints(step, &chunk.targets[target]);
          target += step.count;
          break;
        case MoveStep::kCall:
          if (inProgram) {
            context_.Call(text_.file, chunk.calls[call], [&](const ProgramText& called) {
              ParseKawasakiProgram(called, context_, path_);
            });
          }
          ++call;
          break;
      }
    }
  }

  // Appends the points of one move line at the current speed.
  void AddMovePoints(const MoveStep& step, const MotionTarget* targets) {
    // An arc starts at the point the path stands on; without one there is no arc.
    const bool arc = step.type == PathPoint::kArcMiddle || step.type == PathPoint::kArcEnd;
    if (arc && path_.points.empty()) return;
    for (std::uint8_t i = 0; i < step.count; ++i) {
      if (step.type == PathPoint::kArcMiddle) path_.points.back().type = PathPoint::kArcStart;
      AppendMotionPoint(path_.points, step.type, targets[i], speed_);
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
