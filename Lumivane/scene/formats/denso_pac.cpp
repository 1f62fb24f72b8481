#include "Lumivane/scene/formats/denso_pac.h"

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

PathPoint DensoPoint(std::int32_t type, const Pose& pose, double feed) {
  return MakeMotionPoint(type, PosePosition(pose),
                         ReversedZyxToolDirection({pose[3], pose[4], pose[5]}), feed);
}

// The program's lines are walked twice: first for the position table, then for the moves,
// calls and speeds, in order.
class DensoReader {
 public:
  DensoReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ForEachLine(text_.bytes, [&](auto raw) {
      const auto line = TrimView(raw);
      if (const std::size_t name = PositionNameLength(line);
          name > 0 && name < line.size() && line[name] == '=') {
        positions_[PositionNumber(line.substr(0, name))] =
            CommaValues(DefinitionValues(line, name + 1));
      }
      return true;
    });
    ForEachLine(text_.bytes, [&](auto raw) {
      Instruction(TrimView(raw));
      return true;
    });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  template <class C>
  void Instruction(std::basic_string_view<C> line) {
    if (const auto value = AfterKeyword(line, "SPEED")) {
      // A speed that is no finite number leaves the current one.
      const double speed = qorm::string::TextToDouble(*value);
      if (std::isfinite(speed)) speed_ = speed;
    } else if (const auto arguments = AfterKeyword(line, "MOVE")) {
      AddMovePoints(*arguments);
    } else if (const auto name = AfterKeyword(line, "CALL")) {
      const std::wstring file =
          ToWide(*name) + L"." + qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, file, [&](const ProgramText& called) {
        ParseDensoProgram(called, context_, path_);
      });
    }
  }

  // The feed of a move: its own S= clause, else (or when that is no finite number) the
  // current speed.
  template <class C>
  double Feed(std::basic_string_view<C> arguments, std::size_t pos) const {
    const std::optional<double> clause = SpeedClause(arguments, pos);
    return clause && std::isfinite(*clause) ? *clause : speed_;
  }

  // Appends the points of a MOVE with the given arguments.
  template <class C>
  void AddMovePoints(std::basic_string_view<C> arguments) {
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
        path_.points.push_back(DensoPoint(PathPoint::kRapid, *target, 0.0));
      }
      return;
    }
    if (kindL) {
      if (target == nullptr || !AllFinite(*target)) return;
      path_.points.push_back(DensoPoint(PathPoint::kLinear, *target, Feed(arguments, first.end)));
      return;
    }
    if (!kindC) return;
    const Reference second = FindReference(arguments, first.end);
    if (second.end == std::string_view::npos) return;
    const Pose* end = positions_.Find(second.number);
    if (target == nullptr || end == nullptr || !AllFinite(*target) || !AllFinite(*end)) return;
    const double feed = Feed(arguments, second.end);
    AddCircle(path_, CircleStart::kMarkLast, DensoPoint(PathPoint::kArcMiddle, *target, feed),
              DensoPoint(PathPoint::kArcEnd, *end, feed));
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
