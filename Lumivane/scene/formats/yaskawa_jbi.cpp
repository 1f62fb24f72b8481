#include "Lumivane/scene/formats/yaskawa_jbi.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/robot_program_chunks.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace robot_text;

// A C position variable as defined.
struct Position {
  std::array<double, 6> values{};  // the numbers after '=', split at ','
  bool pulse = false;              // defined under "///POSTYPE PULSE": joint pulses
};

// The index just after the first "<prefix>" (any case) that a digit follows; npos when none.
template <class C>
std::size_t FindBeforeDigit(std::basic_string_view<C> text, std::string_view prefix) {
  const C first = static_cast<C>(FoldAscii(prefix.front()));
  for (std::size_t i = 0; i + prefix.size() < text.size(); ++i) {
    // The first character alone rules out most places without the full comparison.
    if (FoldAscii(text[i]) != first) continue;
    if (StartsNoCase(text.substr(i), prefix) && IsDigitChar(text[i + prefix.size()])) {
      return i + prefix.size();
    }
  }
  return std::string_view::npos;
}

// True for "C<digits>=" at the start of the line (the pattern "^C\d+?=").
template <class C>
bool DefinesPosition(std::basic_string_view<C> line) {
  if (line.size() < 3 || (line[0] != C('C') && line[0] != C('c')) || !IsDigitChar(line[1])) {
    return false;
  }
  std::size_t i = 1;
  while (i < line.size() && IsDigitChar(line[i])) ++i;
  return i < line.size() && line[i] == C('=');
}

// Where "JOB:" stands in a CALL line; npos when nowhere.
template <class C>
std::size_t FindJob(std::basic_string_view<C> line) {
  for (std::size_t i = 4; i + 4 <= line.size(); ++i) {
    if (StartsNoCase(line.substr(i), "JOB:")) return i;
  }
  return std::string_view::npos;
}

// True for the lines that are instructions: moves and calls of a job.
template <class C>
bool IsInstructionLine(std::basic_string_view<C> line) {
  return StartsWord(line, "MOVJ") || StartsWord(line, "MOVL") || StartsWord(line, "SMOVL") ||
         StartsWord(line, "MOVC") ||
         (StartsWord(line, "CALL") && FindJob(line) != std::string_view::npos);
}

// The position definitions and position types of a chunk, in order.
struct DefinitionChunk {
  struct Line {
    std::int8_t pulse;  // a ///POSTYPE line: 1 PULSE, 0 any other; -1 a definition
    int number = 0;
    std::array<double, 6> values{};
  };
  std::vector<Line> lines;
  std::size_t moves = 0;  // instruction lines: the room the path will need
  void Clear() {
    lines.clear();
    moves = 0;
  }
};

// One instruction of a chunk, read against the finished position table without the reader's
// state: a move with its speed and target (when it makes a point; its feed is the speed in
// force there), a circle move that only counts, or a call.
struct InstructionStep {
  enum Kind : std::uint8_t { kRapid, kLinear, kCircle, kCall };
  Kind kind;
  bool variable = false;  // the move names a C variable
  bool speed = false;     // ... and sets the speed (the next of the chunk's speeds)
  bool target = false;    // ... and makes a point (the next of the chunk's targets)
};
using InstructionChunk = StepChunk<InstructionStep>;

// The program's lines are walked twice: first for the position table (the first definition
// of a number counts, with the position type in force there), then for the instructions, run
// in the order written against the whole table. Each walk scans chunks of lines on worker
// threads; what depends on the lines before is applied in program order.
class YaskawaReader {
 public:
  YaskawaReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    bool pulse = false;
    std::size_t moves = 0;
    ReadProgramChunks<DefinitionChunk>(
        text_.bytes, [](auto raw, DefinitionChunk& chunk) { ScanDefinition(TrimView(raw), chunk); },
        [&](const DefinitionChunk& chunk, std::size_t) {
          moves += chunk.moves;
          for (const DefinitionChunk::Line& line : chunk.lines) {
            if (line.pulse >= 0) {
              pulse = line.pulse != 0;
              continue;
            }
            const auto [position, added] = positions_.TryEmplace(line.number);
            if (added) *position = Position{line.values, pulse};
          }
        });
    ReservePoints(path_.points, moves);
    ReadProgramChunks<InstructionChunk>(
        text_.bytes,
        [this](auto raw, InstructionChunk& chunk) { ScanInstruction(TrimView(raw), chunk); },
        [this](const InstructionChunk& chunk, std::size_t) { Apply(chunk); }, &path_.points);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  static void ScanDefinition(std::basic_string_view<C> line, DefinitionChunk& chunk) {
    if (StartsWord(line, "///POSTYPE")) {
      chunk.lines.push_back(
          {StartsWord(TrimView(line.substr(10)), "PULSE") ? std::int8_t{1} : std::int8_t{0}});
    } else if (DefinesPosition(line) && !StartsWord(line, "///TOOL") &&
               FindAscii(line, "///RCONF") == std::string_view::npos) {
      // The text between the first '=' and the next one, if any.
      const std::basic_string_view<C> value = line.substr(line.find(C('=')) + 1);
      chunk.lines.push_back({-1, qorm::string::TextToInt(line.substr(1)),
                             CommaValues(value.substr(0, value.find(C('='))))});
    } else if (IsInstructionLine(line)) {
      ++chunk.moves;
    }
  }

  // Runs on worker threads: reads the finished position table only.
  template <class C>
  void ScanInstruction(std::basic_string_view<C> line, InstructionChunk& chunk) const {
    // A definition or position type line is never an instruction.
    if (!IsInstructionLine(line)) return;
    if (StartsWord(line, "CALL")) {
      chunk.calls.push_back(ToWide(TrimView(FieldView(":", 1, line))) + L"." +
                            qorm::filesystem::Path(text_.file).GetExtension());
      chunk.steps.push_back({InstructionStep::kCall});
      return;
    }
    InstructionStep step;
    if (StartsWord(line, "MOVJ")) {
      step.kind = InstructionStep::kRapid;
    } else if (StartsWord(line, "MOVL")) {
      step.kind = InstructionStep::kLinear;
    } else if (StartsWord(line, "MOVC")) {
      step.kind = InstructionStep::kCircle;
    } else {
      return;  // SMOVL
    }
    const std::size_t variable = FindBeforeDigit(line, "C");
    if (variable != std::string_view::npos) {
      step.variable = true;
      const int number = qorm::string::TextToInt(line.substr(variable));
      // A speed that is no finite number leaves the current one.
      double speed = NAN;
      if (const std::size_t v = FindBeforeDigit(line, "V="); v != std::string_view::npos) {
        speed = qorm::string::TextToDouble(line.substr(v));
      } else if (const std::size_t vj = FindBeforeDigit(line, "VJ=");
                 vj != std::string_view::npos) {
        speed = qorm::string::TextToDouble(line.substr(vj)) / 100.0 * 1500.0;
      }
      if (std::isfinite(speed)) {
        step.speed = true;
        chunk.speeds.push_back(speed);
      }
      const Position* found = positions_.Find(number);
      // A position with a value that is no finite number makes no point.
      if (found != nullptr && !found->pulse && AllFinite(found->values)) {
        const std::array<double, 6>& v = found->values;
        step.target = true;
        chunk.targets.push_back(
            MakeMotionTarget({v[0], v[1], v[2]}, -RotationZYXToToolVector({v[3], v[4], v[5]})));
      }
    }
    // A circle move without a variable still counts in the circle's three points.
    if (step.variable || step.kind == InstructionStep::kCircle) chunk.steps.push_back(step);
  }

  // Runs a chunk's instructions in order.
  void Apply(const InstructionChunk& chunk) {
    std::size_t speed = 0, target = 0, call = 0;
    for (const InstructionStep& step : chunk.steps) {
      int type = PathPoint::kRapid;
      switch (step.kind) {
        case InstructionStep::kCall:
          context_.Call(text_.file, chunk.calls[call++], [this](const ProgramText& called) {
            ReadYaskawaProgram(called, context_, path_);
          });
          continue;
        case InstructionStep::kRapid:
          type = PathPoint::kRapid;
          break;
        case InstructionStep::kLinear:
          type = PathPoint::kLinear;
          break;
        case InstructionStep::kCircle:
          type = PathPoint::kArcStart + circle_;
          circle_ = (circle_ + 1) % 3;
          break;
      }
      if (step.speed) speed_ = chunk.speeds[speed++];
      if (step.target) AppendMotionPoint(path_.points, type, chunk.targets[target++], speed_);
    }
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  NumberTable<Position> positions_;
  int circle_ = 0;
  double speed_ = 0.0;
};

}  // namespace

int ReadYaskawaProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return YaskawaReader(text, context, path).Read();
}

int ParseYaskawaProgram(const std::filesystem::path& file, PathObject& path,
                        const ViewerSettings& settings) {
  return ParseRobotProgramFile(file, ReadYaskawaProgram, settings, path);
}

int ImportYaskawaProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"YASKAWA ", ReadYaskawaProgram, options.settings, result);
}

}  // namespace lumivane
