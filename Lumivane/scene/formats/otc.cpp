#include "Lumivane/scene/formats/otc.h"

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

class OtcReader {
 public:
  OtcReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ForEachLine(text_.bytes, [this](auto line) {
      Line(TrimView(line));
      return true;
    });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  void Line(std::basic_string_view<C> line) {
    if (const std::size_t name = PositionNameLength(line);
        name > 0 && name < line.size() && line[name] == C('=')) {
      positions_[PositionNumber(line.substr(0, name))] =
          CommaValues(BetweenView("(", ")", 0, line));
    } else if (StartsNoCase(line, "MOVEX")) {
      Move(line);
    } else if (StartsNoCase(line, "CALLP")) {
      const std::wstring argument = ToWide(TrimView(FieldView(" ", 1, line)));
      for (const std::wstring& calledName : CalledNames(text_.file, argument)) {
        const bool read = context_.Call(text_.file, calledName, [&](const ProgramText& called) {
          ParseOtcProgram(called, context_, path_);
        });
        if (read) break;
      }
    }
  }

  template <class C>
  void Move(std::basic_string_view<C> line) {
    const std::basic_string_view<C> kind = TrimView(FieldView(",", 4, line));
    std::int32_t type = PathPoint::kRapid;
    if (kind.size() == 1 && kind[0] == C('L')) type = PathPoint::kLinear;
    if (kind.size() == 2 && kind[0] == C('C') && kind[1] == C('1')) type = PathPoint::kArcMiddle;
    if (kind.size() == 2 && kind[0] == C('C') && kind[1] == C('2')) type = PathPoint::kArcEnd;
    // A speed that is no finite number leaves the current one.
    if (const std::optional<double> clause = SpeedClause(line); clause && std::isfinite(*clause)) {
      speed_ = *clause;
    }
    const std::basic_string_view<C> target = TrimView(FieldView(",", 5, line));
    Pose pose;
    if (const std::size_t name = PositionNameLength(target); name > 0) {
      const Pose* defined = positions_.Find(PositionNumber(target.substr(0, name)));
      if (defined == nullptr) return;
      pose = *defined;
    } else if (!target.empty() && target[0] == C('(')) {
      pose = CommaValues(TrimView(BetweenView("(", ")", 0, line)));
    } else {
      return;
    }
    // A pose with a value that is no finite number makes no point.
    if (!AllFinite(pose)) return;
    std::vector<PathPoint>& points = path_.points;
    // An arc starts where the path stands: without a point before it there is no arc.
    if ((type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd) && points.empty()) return;
    if (type == PathPoint::kArcMiddle) {
      PathPoint start = points.back();
      start.type = PathPoint::kArcStart;
      points.push_back(std::move(start));
    }
    const Eigen::Vector3d direction = ReversedZyxToolDirection({pose[5], pose[4], pose[3]});
    points.push_back(MakeMotionPoint(type, PosePosition(pose), direction,
                                     type == PathPoint::kRapid ? 0.0 : speed_));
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
