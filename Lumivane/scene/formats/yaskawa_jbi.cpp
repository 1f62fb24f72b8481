#include "Lumivane/scene/formats/yaskawa_jbi.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using qorm::string::GetDelimitedField;
using qorm::string::Trim;

constexpr bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

constexpr wchar_t FoldAscii(wchar_t c) {
  return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

// A C position variable as defined.
struct Position {
  std::array<double, 6> values{};  // the numbers after '=', split at ','
  bool pulse = false;              // defined under "///POSTYPE PULSE": joint pulses
};

// The index just after the first "<prefix>" (any case) that a digit follows; npos when none.
std::size_t FindBeforeDigit(std::wstring_view text, std::wstring_view prefix) {
  for (std::size_t i = 0; i + prefix.size() < text.size(); ++i) {
    // The first character alone rules out most places without the full comparison.
    if (FoldAscii(text[i]) != FoldAscii(prefix.front())) continue;
    if (StartsWithNoCase(text.substr(i), prefix) && IsDigit(text[i + prefix.size()])) {
      return i + prefix.size();
    }
  }
  return std::wstring_view::npos;
}

// True for "C<digits>=" at the start of the line (the pattern "^C\d+?=").
bool DefinesPosition(std::wstring_view line) {
  if (line.size() < 3 || (line[0] != L'C' && line[0] != L'c') || !IsDigit(line[1])) return false;
  std::size_t i = 1;
  while (i < line.size() && IsDigit(line[i])) ++i;
  return i < line.size() && line[i] == L'=';
}

class YaskawaReader {
 public:
  YaskawaReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ForEachProgramLine(text_, [this](std::wstring_view line) {
      Scan(Trim(line));
      return true;
    });
    for (const std::wstring& line : waiting_) Run(line);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  void Scan(std::wstring_view line) {
    if (StartsWithWord(line, L"///POSTYPE")) {
      pulse_ = StartsWithWord(Trim(line.substr(10)), L"PULSE");
    } else if (DefinesPosition(line) && !StartsWithWord(line, L"///TOOL") &&
               line.find(L"///RCONF") == std::wstring_view::npos) {
      const int number = qorm::string::TextToInt(line.substr(1));
      const auto [position, added] = positions_.try_emplace(number);
      if (added) {
        // The text between the first '=' and the next one, if any.
        std::wstring_view value = line.substr(line.find(L'=') + 1);
        position->second =
            Position{robot_text::CommaValues(value.substr(0, value.find(L'='))), pulse_};
      }
    } else if (StartsWithWord(line, L"MOVJ") || StartsWithWord(line, L"MOVL") ||
               StartsWithWord(line, L"SMOVL") || StartsWithWord(line, L"MOVC") ||
               (StartsWithWord(line, L"CALL") && FindJob(line) != std::wstring_view::npos)) {
      // Instructions run in the order written. One runs as soon as it is read while none
      // waits before it and it is settled; otherwise it waits, with all after it, for the
      // end of the job, so a big job is not held as text.
      if (waiting_.empty() && Settled(line)) {
        Run(line);
      } else {
        waiting_.emplace_back(line);
      }
    }
  }

  // True when running the instruction now gives what running it at the end of the job
  // gives: it moves to no C variable, or to one already defined (only the first definition
  // of a number counts).
  bool Settled(std::wstring_view line) const {
    if (StartsWithWord(line, L"CALL")) return true;
    const std::size_t variable = FindBeforeDigit(line, L"C");
    return variable == std::wstring_view::npos ||
           positions_.contains(qorm::string::TextToInt(line.substr(variable)));
  }

  // Where "JOB:" stands in a CALL line; npos when nowhere.
  static std::size_t FindJob(std::wstring_view line) {
    for (std::size_t i = 4; i + 4 <= line.size(); ++i) {
      if (StartsWithNoCase(line.substr(i), L"JOB:")) return i;
    }
    return std::wstring_view::npos;
  }

  void Run(std::wstring_view line) {
    if (StartsWithWord(line, L"CALL")) {
      const std::wstring name = std::wstring(Trim(GetDelimitedField(L":", 1, line))) + L"." +
                                qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, name, [this](const ProgramText& called) {
        ReadYaskawaProgram(called, context_, path_);
      });
      return;
    }
    int type = 0;
    if (StartsWithWord(line, L"MOVJ")) {
      type = PathPoint::kRapid;
    } else if (StartsWithWord(line, L"MOVL")) {
      type = PathPoint::kLinear;
    } else if (StartsWithWord(line, L"MOVC")) {
      type = PathPoint::kArcStart + circle_;
      circle_ = (circle_ + 1) % 3;
    } else {
      return;  // SMOVL
    }
    const std::size_t variable = FindBeforeDigit(line, L"C");
    if (variable == std::wstring_view::npos) return;
    const int number = qorm::string::TextToInt(line.substr(variable));
    if (const std::size_t v = FindBeforeDigit(line, L"V="); v != std::wstring_view::npos) {
      speed_ = qorm::string::TextToDouble(line.substr(v));
    } else if (const std::size_t vj = FindBeforeDigit(line, L"VJ=");
               vj != std::wstring_view::npos) {
      speed_ = qorm::string::TextToDouble(line.substr(vj)) / 100.0 * 1500.0;
    }
    const auto found = positions_.find(number);
    if (found == positions_.end() || found->second.pulse) return;
    const std::array<double, 6>& v = found->second.values;
    const Eigen::Vector3d direction = -RotationZYXToToolVector({v[3], v[4], v[5]});
    path_.points.push_back(MakeMotionPoint(type, {v[0], v[1], v[2]}, direction, speed_));
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  bool pulse_ = false;
  std::unordered_map<int, Position> positions_;
  std::vector<std::wstring> waiting_;  // instructions left to run at the end of the job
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
