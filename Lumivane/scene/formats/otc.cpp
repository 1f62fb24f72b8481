#include "Lumivane/scene/formats/otc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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

// The speed of an "S=<n>" clause anywhere on the line; no value when there is none with a
// number, so the current speed stays.
template <class C>
std::optional<double> SpeedClause(std::basic_string_view<C> line) {
  for (std::size_t pos = 0; pos + 2 < line.size(); ++pos) {
    if ((line[pos] != C('S') && line[pos] != C('s')) || line[pos + 1] != C('=')) continue;
    std::size_t digit = pos + 2;
    while (digit < line.size() && IsBlankChar(line[digit])) ++digit;
    if (digit < line.size() && IsDigitChar(line[digit])) {
      return qorm::string::TextToDouble(line.substr(pos + 2));
    }
  }
  return std::nullopt;
}

// The names a CALLP argument stands for: the stem of the calling file with the argument as
// its extension, then with the argument zero-padded to three digits when it is a shorter
// number ("20" is also looked for as "020").
std::vector<std::wstring> CalledNames(const std::filesystem::path& file,
                                      const std::wstring& argument) {
  const std::wstring stem = qorm::filesystem::Path(file).GetStem() + L".";
  std::vector<std::wstring> names{stem +
                                  (argument.starts_with(L'.') ? argument.substr(1) : argument)};
  const bool digits = !argument.empty() && argument.size() < 3 &&
                      argument.find_first_not_of(L"0123456789") == std::wstring::npos;
  if (digits) names.push_back(stem + std::wstring(3 - argument.size(), L'0') + argument);
  return names;
}

// The point type a MOVEX line's interpolation field gives.
template <class C>
std::int32_t MoveType(std::basic_string_view<C> kind) {
  if (kind.size() == 1 && kind[0] == C('L')) return PathPoint::kLinear;
  if (kind.size() == 2 && kind[0] == C('C') && kind[1] == C('1')) return PathPoint::kArcMiddle;
  if (kind.size() == 2 && kind[0] == C('C') && kind[1] == C('2')) return PathPoint::kArcEnd;
  return PathPoint::kRapid;
}

// The target of a pose: its position and the angles of the reversed tool direction of its
// angles taken in Z-Y-X order.
MotionTarget OtcTarget(const Pose& pose) {
  return MakeMotionTarget(PosePosition(pose),
                          ReversedZyxToolDirection({pose[5], pose[4], pose[3]}));
}

// What the lines of a chunk say, read without the reader's state, in order: position
// definitions, speeds, moves and calls. A move to a position defined earlier in the chunk,
// or to a pose written on its line, comes with its target; one to a position the chunk does
// not define names it, for the table as the lines before the chunk left it.
struct OtcChunk {
  enum Kind : std::uint8_t { kDefine, kSpeed, kMove, kNamedMove, kCall };
  struct Step {
    Kind kind;
    std::int8_t type = 0;  // a move's point type
    int number = 0;        // a definition's or a named move's position
  };
  std::vector<Step> steps;
  std::vector<Pose> poses;                // the definitions' values, in order
  std::vector<double> speeds;             // in the order of the speed steps
  std::vector<MotionTarget> targets;      // in the order of the move steps
  std::vector<std::wstring> calls;        // CALLP arguments, in the order of the call steps
  std::unordered_map<int, Pose> defined;  // the chunk's own definitions so far
  void Clear() {
    steps.clear();
    poses.clear();
    speeds.clear();
    targets.clear();
    calls.clear();
    defined.clear();
  }
};

// The lines are scanned in chunks on worker threads; the position table, the speed and the
// path take what they say in program order.
class OtcReader {
 public:
  OtcReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ReadProgramChunks<OtcChunk>(
        text_.bytes, [](auto raw, OtcChunk& chunk) { ScanLine(TrimView(raw), chunk); },
        [this](const OtcChunk& chunk, std::size_t) { Apply(chunk); });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  static void ScanLine(std::basic_string_view<C> line, OtcChunk& chunk) {
    if (const std::size_t name = PositionNameLength(line);
        name > 0 && name < line.size() && line[name] == C('=')) {
      const int number = PositionNumber(line.substr(0, name));
      const Pose pose = CommaValues(BetweenView("(", ")", 0, line));
      chunk.steps.push_back({OtcChunk::kDefine, 0, number});
      chunk.poses.push_back(pose);
      chunk.defined[number] = pose;
    } else if (StartsNoCase(line, "MOVEX")) {
      ScanMove(line, chunk);
    } else if (StartsNoCase(line, "CALLP")) {
      chunk.calls.push_back(ToWide(TrimView(FieldView(" ", 1, line))));
      chunk.steps.push_back({OtcChunk::kCall});
    }
  }

  template <class C>
  static void ScanMove(std::basic_string_view<C> line, OtcChunk& chunk) {
    const auto type = static_cast<std::int8_t>(MoveType(TrimView(FieldView(",", 4, line))));
    // A speed that is no finite number leaves the current one.
    if (const std::optional<double> clause = SpeedClause(line); clause && std::isfinite(*clause)) {
      chunk.steps.push_back({OtcChunk::kSpeed});
      chunk.speeds.push_back(*clause);
    }
    const std::basic_string_view<C> target = TrimView(FieldView(",", 5, line));
    Pose pose;
    if (const std::size_t name = PositionNameLength(target); name > 0) {
      const int number = PositionNumber(target.substr(0, name));
      const auto defined = chunk.defined.find(number);
      if (defined == chunk.defined.end()) {
        chunk.steps.push_back({OtcChunk::kNamedMove, type, number});
        return;
      }
      pose = defined->second;
    } else if (!target.empty() && target[0] == C('(')) {
      pose = CommaValues(TrimView(BetweenView("(", ")", 0, line)));
    } else {
      return;
    }
    // A pose with a value that is no finite number makes no point.
    if (!AllFinite(pose)) return;
    chunk.steps.push_back({OtcChunk::kMove, type});
    chunk.targets.push_back(OtcTarget(pose));
  }

  // Applies a chunk's steps in order.
  void Apply(const OtcChunk& chunk) {
    std::size_t pose = 0, speed = 0, target = 0, call = 0;
    for (const OtcChunk::Step& step : chunk.steps) {
      switch (step.kind) {
        case OtcChunk::kDefine:
          positions_[step.number] = chunk.poses[pose++];
          break;
        case OtcChunk::kSpeed:
          speed_ = chunk.speeds[speed++];
          break;
        case OtcChunk::kMove:
          AddPoint(step.type, chunk.targets[target++]);
          break;
        case OtcChunk::kNamedMove:
          // A position not defined before the move makes no point, nor one with a value that
          // is no finite number.
          if (const Pose* defined = positions_.Find(step.number);
              defined != nullptr && AllFinite(*defined)) {
            AddPoint(step.type, OtcTarget(*defined));
          }
          break;
        case OtcChunk::kCall:
          Call(chunk.calls[call++]);
          break;
      }
    }
  }

  void AddPoint(std::int32_t type, const MotionTarget& target) {
    std::vector<PathPoint>& points = path_.points;
    // An arc starts where the path stands: without a point before it there is no arc.
    if ((type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd) && points.empty()) return;
    if (type == PathPoint::kArcMiddle) {
      PathPoint start = points.back();
      start.type = PathPoint::kArcStart;
      points.push_back(std::move(start));
    }
    AppendMotionPoint(points, type, target, type == PathPoint::kRapid ? 0.0 : speed_);
  }

  void Call(const std::wstring& argument) {
    for (const std::wstring& calledName : CalledNames(text_.file, argument)) {
      const bool read = context_.Call(text_.file, calledName, [&](const ProgramText& called) {
        ParseOtcProgram(called, context_, path_);
      });
      if (read) break;
    }
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  NumberTable<Pose> positions_;
  double speed_ = 0.0;
};

}  // namespace

int ParseOtcProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return OtcReader(text, context, path).Read();
}

int ImportOtcProgram(const std::filesystem::path& file, const PathImportOptions& options,
                     std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"OTC/NACHI ", ParseOtcProgram, options.settings, result);
}

}  // namespace lumivane
