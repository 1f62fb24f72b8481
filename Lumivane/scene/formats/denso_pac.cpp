#include "Lumivane/scene/formats/denso_pac.h"

#include <map>
#include <optional>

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
std::optional<std::wstring_view> AfterKeyword(std::wstring_view line, std::wstring_view keyword) {
  if (!lumivane::StartsWithNoCase(line, keyword) || line.size() == keyword.size() ||
      !qorm::string::IsBlank(line[keyword.size()])) {
    return std::nullopt;
  }
  std::size_t pos = keyword.size();
  while (pos < line.size() && qorm::string::IsBlank(line[pos])) ++pos;
  return line.substr(pos);
}

// The values of a definition line "P<n>=...(values)": the text between the last "(" and
// the ")" that ends the line; empty when the line does not end so.
std::wstring_view DefinitionValues(std::wstring_view line, std::size_t prefix) {
  if (!line.ends_with(L')')) return {};
  const std::wstring_view body = line.substr(prefix, line.size() - 1 - prefix);
  const std::size_t open = body.rfind(L'(');
  return open == std::wstring_view::npos ? std::wstring_view() : body.substr(open + 1);
}

// A position reference "P[<n>]" (either case) found from `pos` on.
struct Reference {
  int number = 0;
  std::size_t end = std::wstring_view::npos;  // just after the "]"; npos when none found
};

Reference FindReference(std::wstring_view text, std::size_t pos) {
  for (; pos + 1 < text.size(); ++pos) {
    if ((text[pos] != L'P' && text[pos] != L'p') || text[pos + 1] != L'[') continue;
    std::size_t end = pos + 2;
    while (end < text.size() && text[end] >= L'0' && text[end] <= L'9') ++end;
    if (end > pos + 2 && end < text.size() && text[end] == L']') {
      return {qorm::string::TextToInt(text.substr(pos + 2, end - pos - 2)), end + 1};
    }
  }
  return {};
}

// The feed of an "S=<n>" clause among the comma-separated clauses from `pos` on.
std::optional<double> SpeedClause(std::wstring_view text, std::size_t pos) {
  while (pos < text.size()) {
    const std::size_t comma = text.find(L',', pos);
    std::wstring_view clause = qorm::string::Trim(text.substr(pos, comma - pos));
    if (lumivane::StartsWithNoCase(clause, L"S")) {
      clause = qorm::string::Trim(clause.substr(1));
      if (clause.starts_with(L'=')) return qorm::string::TextToDouble(clause.substr(1));
    }
    if (comma == std::wstring_view::npos) break;
    pos = comma + 1;
  }
  return std::nullopt;
}

PathPoint DensoPoint(std::int32_t type, const Pose& pose, double feed) {
  return MakeMotionPoint(type, PosePosition(pose),
                         ReversedZyxToolDirection({pose[3], pose[4], pose[5]}), feed);
}

// Appends the points of a MOVE with the given arguments.
void AddMovePoints(std::wstring_view arguments, double speed, const std::map<int, Pose>& positions,
                   PathObject& path) {
  const std::size_t comma = arguments.find(L',');
  const std::wstring_view kind = qorm::string::Trim(arguments.substr(0, comma));
  if (comma == std::wstring_view::npos) return;
  const Reference first = FindReference(arguments, comma + 1);
  if (first.end == std::wstring_view::npos) return;
  const auto target = positions.find(first.number);
  if (kind == L"P") {
    if (target != positions.end())
      path.points.push_back(DensoPoint(PathPoint::kRapid, target->second, 0.0));
    return;
  }
  if (kind == L"L") {
    if (target == positions.end()) return;
    const double feed = SpeedClause(arguments, first.end).value_or(speed);
    path.points.push_back(DensoPoint(PathPoint::kLinear, target->second, feed));
    return;
  }
  if (kind != L"C") return;
  const Reference second = FindReference(arguments, first.end);
  if (second.end == std::wstring_view::npos) return;
  const auto end = positions.find(second.number);
  if (target == positions.end() || end == positions.end()) return;
  const double feed = SpeedClause(arguments, second.end).value_or(speed);
  AddCircle(path, CircleStart::kMarkLast, DensoPoint(PathPoint::kArcMiddle, target->second, feed),
            DensoPoint(PathPoint::kArcEnd, end->second, feed));
}

}  // namespace

int ParseDensoProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  const qorm::filesystem::TextLines lines = ProgramLines(text);
  std::map<int, Pose> positions;
  std::vector<std::wstring_view> instructions;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring_view line = lines[i];
    if (const std::size_t name = PositionNameLength(line);
        name > 0 && name < line.size() && line[name] == L'=') {
      positions[PositionNumber(line.substr(0, name))] =
          CommaValues(DefinitionValues(line, name + 1));
    }
    if (AfterKeyword(line, L"MOVE") || AfterKeyword(line, L"CALL") ||
        AfterKeyword(line, L"SPEED")) {
      instructions.push_back(line);
    }
  }
  double speed = 0.0;
  const std::wstring extension = qorm::filesystem::Path(text.file).GetExtension();
  for (const std::wstring_view line : instructions) {
    if (const auto value = AfterKeyword(line, L"SPEED")) {
      speed = qorm::string::TextToDouble(*value);
    } else if (const auto arguments = AfterKeyword(line, L"MOVE")) {
      AddMovePoints(*arguments, speed, positions, path);
    } else if (const auto name = AfterKeyword(line, L"CALL")) {
      context.Call(text.file, std::wstring(*name) + L"." + extension,
                   [&](const ProgramText& called) { ParseDensoProgram(called, context, path); });
    }
  }
  return path.points.empty() ? 1 : 0;
}

int ImportDensoProgram(const std::filesystem::path& file, const PathImportOptions& options,
                       std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"DENSO ", ParseDensoProgram, options.settings, result);
}

}  // namespace lumivane
