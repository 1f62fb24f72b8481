#include "Lumivane/scene/formats/otc.h"

#include <map>

#include "Lumivane/scene/formats/robot_program_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

namespace {

using Pose = std::array<double, 6>;
using namespace robot_text;

// The pose of a MOVEX target field: a defined P number or the line's inline "(...)" pose.
const Pose* FindTarget(std::wstring_view target, std::wstring_view line,
                       const std::map<int, Pose>& positions, Pose& inlinePose) {
  if (const std::size_t name = PositionNameLength(target); name > 0) {
    const auto it = positions.find(PositionNumber(target.substr(0, name)));
    return it == positions.end() ? nullptr : &it->second;
  }
  if (target.starts_with(L'(')) {
    inlinePose = CommaValues(qorm::string::Trim(qorm::string::ExtractBetween(L"(", L")", 0, line)));
    return &inlinePose;
  }
  return nullptr;
}

// The speed of an "S=<n>" clause anywhere on the line; no value when there is none with a
// number, so the current speed stays.
std::optional<double> SpeedClause(std::wstring_view line) {
  for (std::size_t pos = 0; pos + 2 < line.size(); ++pos) {
    if ((line[pos] != L'S' && line[pos] != L's') || line[pos + 1] != L'=') continue;
    std::size_t digit = pos + 2;
    while (digit < line.size() && qorm::string::IsBlank(line[digit])) ++digit;
    if (digit < line.size() && line[digit] >= L'0' && line[digit] <= L'9') {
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

}  // namespace

int ParseOtcProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  const qorm::filesystem::TextLines lines = ProgramLines(text);
  std::map<int, Pose> positions;
  double speed = 0.0;
  std::vector<PathPoint>& points = path.points;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring_view line = lines[i];
    if (const std::size_t name = PositionNameLength(line);
        name > 0 && name < line.size() && line[name] == L'=') {
      positions[PositionNumber(line.substr(0, name))] =
          CommaValues(qorm::string::ExtractBetween(L"(", L")", 0, line));
    } else if (lumivane::StartsWithNoCase(line, L"MOVEX")) {
      const std::wstring kind(qorm::string::Trim(qorm::string::GetDelimitedField(L",", 4, line)));
      std::int32_t type = PathPoint::kRapid;
      if (kind == L"L") type = PathPoint::kLinear;
      if (kind == L"C1") type = PathPoint::kArcMiddle;
      if (kind == L"C2") type = PathPoint::kArcEnd;
      if (const std::optional<double> clause = SpeedClause(line)) speed = *clause;
      const std::wstring target(qorm::string::Trim(qorm::string::GetDelimitedField(L",", 5, line)));
      Pose inlinePose{};
      const Pose* pose = FindTarget(target, line, positions, inlinePose);
      if (pose == nullptr) continue;
      // An arc starts where the path stands: without a point before it there is no arc.
      if ((type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd) && points.empty()) {
        continue;
      }
      if (type == PathPoint::kArcMiddle) {
        PathPoint start = points.back();
        start.type = PathPoint::kArcStart;
        points.push_back(std::move(start));
      }
      const Eigen::Vector3d direction =
          ReversedZyxToolDirection({(*pose)[5], (*pose)[4], (*pose)[3]});
      points.push_back(MakeMotionPoint(type, PosePosition(*pose), direction,
                                       type == PathPoint::kRapid ? 0.0 : speed));
    } else if (lumivane::StartsWithNoCase(line, L"CALLP")) {
      const std::wstring argument(
          qorm::string::Trim(qorm::string::GetDelimitedField(L" ", 1, line)));
      for (const std::wstring& calledName : CalledNames(text.file, argument)) {
        const bool read = context.Call(text.file, calledName, [&](const ProgramText& called) {
          ParseOtcProgram(called, context, path);
        });
        if (read) break;
      }
    }
  }
  return points.empty() ? 1 : 0;
}

int ImportOtcProgram(const std::filesystem::path& file, const PathImportOptions& options,
                     std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"OTC/NACHI ", ParseOtcProgram, options.settings, result);
}

}  // namespace lumivane
