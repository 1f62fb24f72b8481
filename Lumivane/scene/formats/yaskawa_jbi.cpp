#include "Lumivane/scene/formats/yaskawa_jbi.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

class YaskawaReader {
 public:
  YaskawaReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ForEachLine(text_.bytes, [this](auto line) {
      Scan(TrimView(line));
      return true;
    });
    for (const std::wstring& line : waiting_) Run(std::wstring_view(line));
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  void Scan(std::basic_string_view<C> line) {
    if (StartsWord(line, "///POSTYPE")) {
      pulse_ = StartsWord(TrimView(line.substr(10)), "PULSE");
    } else if (DefinesPosition(line) && !StartsWord(line, "///TOOL") &&
               FindAscii(line, "///RCONF") == std::string_view::npos) {
      const int number = qorm::string::TextToInt(line.substr(1));
      const auto [position, added] = positions_.TryEmplace(number);
      if (added) {
        // The text between the first '=' and the next one, if any.
        const std::basic_string_view<C> value = line.substr(line.find(C('=')) + 1);
        *position = Position{CommaValues(value.substr(0, value.find(C('=')))), pulse_};
      }
    } else if (StartsWord(line, "MOVJ") || StartsWord(line, "MOVL") || StartsWord(line, "SMOVL") ||
               StartsWord(line, "MOVC") ||
               (StartsWord(line, "CALL") && FindJob(line) != std::string_view::npos)) {
      // Instructions run in the order written. One runs as soon as it is read while none
      // waits before it and it is settled; otherwise it waits, with all after it, for the
      // end of the job.
      if (waiting_.empty() && Settled(line)) {
        Run(line);
      } else {
        waiting_.push_back(ToWide(line));
      }
    }
  }

  // True when running the instruction now gives what running it at the end of the job
  // gives: it moves to no C variable, or to one already defined (only the first definition
  // of a number counts).
  template <class C>
  bool Settled(std::basic_string_view<C> line) const {
    if (StartsWord(line, "CALL")) return true;
    const std::size_t variable = FindBeforeDigit(line, "C");
    return variable == std::string_view::npos ||
           positions_.Contains(qorm::string::TextToInt(line.substr(variable)));
  }

  // Where "JOB:" stands in a CALL line; npos when nowhere.
  template <class C>
  static std::size_t FindJob(std::basic_string_view<C> line) {
    for (std::size_t i = 4; i + 4 <= line.size(); ++i) {
      if (StartsNoCase(line.substr(i), "JOB:")) return i;
    }
    return std::string_view::npos;
  }

  template <class C>
  void Run(std::basic_string_view<C> line) {
    if (StartsWord(line, "CALL")) {
      const std::wstring name = ToWide(TrimView(FieldView(":", 1, line))) + L"." +
                                qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, name, [this](const ProgramText& called) {
        ReadYaskawaProgram(called, context_, path_);
      });
      return;
    }
    int type = 0;
    if (StartsWord(line, "MOVJ")) {
      type = PathPoint::kRapid;
    } else if (StartsWord(line, "MOVL")) {
      type = PathPoint::kLinear;
    } else if (StartsWord(line, "MOVC")) {
      type = PathPoint::kArcStart + circle_;
      circle_ = (circle_ + 1) % 3;
    } else {
      return;  // SMOVL
    }
    const std::size_t variable = FindBeforeDigit(line, "C");
    if (variable == std::string_view::npos) return;
    const int number = qorm::string::TextToInt(line.substr(variable));
    // A speed that is no finite number leaves the current one.
    if (const std::size_t v = FindBeforeDigit(line, "V="); v != std::string_view::npos) {
      const double speed = qorm::string::TextToDouble(line.substr(v));
      if (std::isfinite(speed)) speed_ = speed;
    } else if (const std::size_t vj = FindBeforeDigit(line, "VJ="); vj != std::string_view::npos) {
      const double speed = qorm::string::TextToDouble(line.substr(vj)) / 100.0 * 1500.0;
      if (std::isfinite(speed)) speed_ = speed;
    }
    const Position* found = positions_.Find(number);
    // A position with a value that is no finite number makes no point.
    if (found == nullptr || found->pulse || !AllFinite(found->values)) return;
    const std::array<double, 6>& v = found->values;
    const Eigen::Vector3d direction = -RotationZYXToToolVector({v[3], v[4], v[5]});
    path_.points.push_back(MakeMotionPoint(type, {v[0], v[1], v[2]}, direction, speed_));
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  bool pulse_ = false;
  NumberTable<Position> positions_;
  // Instructions left to run at the end of the job: only from the first that moves to a C
  // variable not yet defined (positions are normally defined before the instructions).
  std::vector<std::wstring> waiting_;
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
