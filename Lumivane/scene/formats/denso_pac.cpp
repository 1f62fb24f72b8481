#include "Lumivane/scene/formats/denso_pac.h"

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

// The text after a keyword and the white space that must follow it ("^KEYWORD\s+");
// nothing when the line does not start so.
template <class C>
std::optional<std::basic_string_view<C>> AfterKeyword(std::basic_string_view<C> line,
                                                      std::string_view keyword) {
  if (!StartsNoCase(line, keyword) || line.size() == keyword.size() ||
      !IsBlankChar(line[keyword.size()])) {
    return std::nullopt;
  }
  std::size_t pos = keyword.size();
  while (pos < line.size() && IsBlankChar(line[pos])) ++pos;
  return line.substr(pos);
}

// The values of a definition line "P<n>=...(values)": the text between the last "(" and
// the ")" that ends the line; empty when the line does not end so.
template <class C>
std::basic_string_view<C> DefinitionValues(std::basic_string_view<C> line, std::size_t prefix) {
  if (line.empty() || line.back() != C(')')) return {};
  const std::basic_string_view<C> body = line.substr(prefix, line.size() - 1 - prefix);
  const std::size_t open = body.rfind(C('('));
  return open == std::basic_string_view<C>::npos ? std::basic_string_view<C>()
                                                 : body.substr(open + 1);
}

// A position reference "P[<n>]" (either case) found from `pos` on.
struct Reference {
  int number = 0;
  std::size_t end = std::string_view::npos;  // just after the "]"; npos when none found
};

template <class C>
Reference FindReference(std::basic_string_view<C> text, std::size_t pos) {
  for (; pos + 1 < text.size(); ++pos) {
    if ((text[pos] != C('P') && text[pos] != C('p')) || text[pos + 1] != C('[')) continue;
    std::size_t end = pos + 2;
    while (end < text.size() && IsDigitChar(text[end])) ++end;
    if (end > pos + 2 && end < text.size() && text[end] == C(']')) {
      return {qorm::string::TextToInt(text.substr(pos + 2, end - pos - 2)), end + 1};
    }
  }
  return {};
}

// The feed of an "S=<n>" clause among the comma-separated clauses from `pos` on.
template <class C>
std::optional<double> SpeedClause(std::basic_string_view<C> text, std::size_t pos) {
  while (pos < text.size()) {
    const std::size_t comma = text.find(C(','), pos);
    std::basic_string_view<C> clause = TrimView(text.substr(pos, comma - pos));
    if (StartsNoCase(clause, "S")) {
      clause = TrimView(clause.substr(1));
      if (!clause.empty() && clause[0] == C('=')) {
        return qorm::string::TextToDouble(clause.substr(1));
      }
    }
    if (comma == std::basic_string_view<C>::npos) break;
    pos = comma + 1;
  }
  return std::nullopt;
}

// The target of a pose: its position and the angles of its reversed Z-Y-X tool direction.
MotionTarget DensoTarget(const Pose& pose) {
  return MakeMotionTarget(PosePosition(pose),
                          ReversedZyxToolDirection({pose[3], pose[4], pose[5]}));
}

// The position definitions of a chunk, in order (a later one replaces an earlier one).
struct DefinitionChunk {
  struct Definition {
    int number;
    Pose pose;
  };
  std::vector<Definition> definitions;
  std::size_t moves = 0;  // MOVE lines: the room the path will need
  void Clear() {
    definitions.clear();
    moves = 0;
  }
};

// One thing a line of a chunk says to the path, read without the reader's state: a speed, a
// move with the targets it makes (a feed of its own where an S= clause gives one) or a call.
// The chunk's speeds hold the speeds and the moves' own feeds, in order; a circle takes two
// targets.
struct MoveStep {
  enum Kind : std::uint8_t { kSpeed, kRapid, kLinear, kCircle, kCall };
  Kind kind;
  bool ownFeed = false;  // a feed of its own follows in the speeds
};
using MoveChunk = StepChunk<MoveStep>;

// The program's lines are walked twice: first for the position table, then for the moves,
// calls and speeds, in order. Each walk scans chunks of lines on worker threads; the table,
// the speed and the path take what they say in program order.
class DensoReader {
 public:
  DensoReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    std::size_t moves = 0;
    ReadProgramChunks<DefinitionChunk>(
        text_.bytes, [](auto raw, DefinitionChunk& chunk) { ScanDefinition(TrimView(raw), chunk); },
        [&](const DefinitionChunk& chunk, std::size_t) {
          moves += chunk.moves;
          for (const DefinitionChunk::Definition& definition : chunk.definitions) {
            positions_[definition.number] = definition.pose;
          }
        });
    ReservePoints(path_.points, moves);
    ReadProgramChunks<MoveChunk>(
        text_.bytes, [this](auto raw, MoveChunk& chunk) { ScanInstruction(TrimView(raw), chunk); },
        [this](const MoveChunk& chunk, std::size_t) { Apply(chunk); }, &path_.points);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  static void ScanDefinition(std::basic_string_view<C> line, DefinitionChunk& chunk) {
    if (const std::size_t name = PositionNameLength(line);
        name > 0 && name < line.size() && line[name] == '=') {
      chunk.definitions.push_back(
          {PositionNumber(line.substr(0, name)), CommaValues(DefinitionValues(line, name + 1))});
    } else if (AfterKeyword(line, "MOVE")) {
      ++chunk.moves;
    }
  }

  // Runs on worker threads: reads the finished position table only.
  template <class C>
  void ScanInstruction(std::basic_string_view<C> line, MoveChunk& chunk) const {
    if (const auto value = AfterKeyword(line, "SPEED")) {
      // A speed that is no finite number leaves the current one.
      const double speed = qorm::string::TextToDouble(*value);
      if (std::isfinite(speed)) {
        chunk.steps.push_back({MoveStep::kSpeed});
        chunk.speeds.push_back(speed);
      }
    } else if (const auto arguments = AfterKeyword(line, "MOVE")) {
      ScanMove(*arguments, chunk);
    } else if (const auto name = AfterKeyword(line, "CALL")) {
      chunk.calls.push_back(ToWide(*name) + L"." +
                            qorm::filesystem::Path(text_.file).GetExtension());
      chunk.steps.push_back({MoveStep::kCall});
    }
  }

  // A move's step with its own feed when its S= clause from `pos` on gives a finite one (else
  // the move takes the current speed).
  template <class C>
  static void AddFeedStep(MoveStep::Kind kind, std::basic_string_view<C> arguments, std::size_t pos,
                          MoveChunk& chunk) {
    const std::optional<double> clause = SpeedClause(arguments, pos);
    const bool own = clause && std::isfinite(*clause);
    chunk.steps.push_back({kind, own});
    if (own) chunk.speeds.push_back(*clause);
  }

  // The step and targets of a MOVE with the given arguments; nothing when it makes no point.
  template <class C>
  void ScanMove(std::basic_string_view<C> arguments, MoveChunk& chunk) const {
    const std::size_t comma = arguments.find(C(','));
    const auto kind = TrimView(arguments.substr(0, comma));
    if (comma == std::basic_string_view<C>::npos) return;
    const Reference first = FindReference(arguments, comma + 1);
    if (first.end == std::string_view::npos) return;
    const Pose* target = positions_.Find(first.number);
    const bool kindP = kind.size() == 1 && kind[0] == C('P');
    const bool kindL = kind.size() == 1 && kind[0] == C('L');
    const bool kindC = kind.size() == 1 && kind[0] == C('C');
    // A pose with a value that is no finite number makes no point.
    if (kindP) {
      if (target != nullptr && AllFinite(*target)) {
        chunk.steps.push_back({MoveStep::kRapid});
        chunk.targets.push_back(DensoTarget(*target));
      }
      return;
    }
    if (kindL) {
      if (target == nullptr || !AllFinite(*target)) return;
      AddFeedStep(MoveStep::kLinear, arguments, first.end, chunk);
      chunk.targets.push_back(DensoTarget(*target));
      return;
    }
    if (!kindC) return;
    const Reference second = FindReference(arguments, first.end);
    if (second.end == std::string_view::npos) return;
    const Pose* end = positions_.Find(second.number);
    if (target == nullptr || end == nullptr || !AllFinite(*target) || !AllFinite(*end)) return;
    AddFeedStep(MoveStep::kCircle, arguments, second.end, chunk);
    chunk.targets.push_back(DensoTarget(*target));
    chunk.targets.push_back(DensoTarget(*end));
  }

  // Applies a chunk's steps in order.
  void Apply(const MoveChunk& chunk) {
    std::size_t feed = 0, target = 0, call = 0;
    std::vector<PathPoint>& points = path_.points;
    for (const MoveStep& step : chunk.steps) {
      const double moveFeed = step.ownFeed ? chunk.speeds[feed++] : speed_;
      switch (step.kind) {
        case MoveStep::kSpeed:
          speed_ = chunk.speeds[feed++];
          break;
        case MoveStep::kRapid:
          AppendMotionPoint(points, PathPoint::kRapid, chunk.targets[target++], 0.0);
          break;
        case MoveStep::kLinear:
          AppendMotionPoint(points, PathPoint::kLinear, chunk.targets[target++], moveFeed);
          break;
        case MoveStep::kCircle:
          // An arc from the path's last point, which becomes its start; none without one.
          if (!points.empty()) {
            points.back().type = PathPoint::kArcStart;
            AppendMotionPoint(points, PathPoint::kArcMiddle, chunk.targets[target], moveFeed);
            AppendMotionPoint(points, PathPoint::kArcEnd, chunk.targets[target + 1], moveFeed);
          }
          target += 2;
          break;
        case MoveStep::kCall:
          context_.Call(text_.file, chunk.calls[call++], [&](const ProgramText& called) {
            ParseDensoProgram(called, context_, path_);
          });
          break;
      }
    }
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  NumberTable<Pose> positions_;
  double speed_ = 0.0;
};

}  // namespace

int ParseDensoProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return DensoReader(text, context, path).Read();
}

int ImportDensoProgram(const std::filesystem::path& file, const PathImportOptions& options,
                       std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"DENSO ", ParseDensoProgram, options.settings, result);
}

}  // namespace lumivane
