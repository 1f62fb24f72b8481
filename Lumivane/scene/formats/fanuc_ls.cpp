#include "Lumivane/scene/formats/fanuc_ls.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace robot_text;

enum class Section { kNone, kAttr, kMain, kPos };

// One position of the /POS section.
struct Position {
  int number = 0;
  bool set = false;
  std::array<double, 6> values{};  // x, y, z, w, p, r
};

// The value of the first "<letter> = value" on the line (the pattern "L\s*=\s*.*?\s"): the
// number after '='; 0 unless a blank follows the value somewhere on the line. Nothing when
// the line has no such assignment.
template <class C>
std::optional<double> AssignedValue(std::basic_string_view<C> line, char letter) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (FoldAscii(line[i]) != static_cast<C>(letter)) continue;
    std::size_t j = i + 1;
    while (j < line.size() && IsBlankChar(line[j])) ++j;
    if (j >= line.size() || line[j] != C('=')) continue;
    const std::basic_string_view<C> after = line.substr(j + 1);
    std::size_t value = 0;
    while (value < after.size() && IsBlankChar(after[value])) ++value;
    bool blankAfter = false;
    for (std::size_t k = value; k < after.size() && !blankAfter; ++k) {
      blankAfter = IsBlankChar(after[k]);
    }
    return blankAfter ? qorm::string::TextToDouble(after) : 0.0;
  }
  return std::nullopt;
}

// A motion's text: the instruction, its position reference and what follows it.
template <class C>
struct Motion {
  std::basic_string_view<C> instruction;  // as written; compared upper-cased
  std::basic_string_view<C> second;       // the second blank-separated field
  std::optional<int> position;            // the P[n] it moves to; none for PR[n] or none
  std::basic_string_view<C> speed;        // the field after the position reference
};

// Splits the text after the line number (after the first ':').
template <class C>
Motion<C> ReadMotion(std::basic_string_view<C> line) {
  constexpr std::size_t npos = std::basic_string_view<C>::npos;
  Motion<C> motion;
  const std::size_t colon = line.find(C(':'));
  const std::basic_string_view<C> q =
      TrimView(colon == npos ? std::basic_string_view<C>() : line.substr(colon + 1));
  motion.instruction = FieldView(" ", 0, q);
  motion.second = FieldView(" ", 1, q);
  // The first "P...[...]" of the text (the pattern "\s*P.*?\[.*?\]").
  std::size_t p = 0;
  while (p < q.size() && q[p] != C('P') && q[p] != C('p')) ++p;
  if (p == q.size()) return motion;
  const std::size_t open = q.find(C('['), p);
  if (open == npos) return motion;
  const std::size_t close = q.find(C(']'), open);
  if (close == npos) return motion;
  // Only "P[" names a position of the file; "PR[" a position register, whose value the
  // file does not hold.
  if (open == p + 1) motion.position = qorm::string::TextToInt(q.substr(open + 1, close - open - 1));
  std::basic_string_view<C> rest = q.substr(close + 1);
  while (!rest.empty() && IsBlankChar(rest.front())) rest.remove_prefix(1);
  motion.speed = rest.substr(0, rest.find(C(' ')));
  return motion;
}

// A speed field such as "500mm/sec"; nothing for other units or a speed that is no finite
// number (the current speed then stays).
template <class C>
std::optional<double> LinearSpeed(std::basic_string_view<C> field) {
  const std::size_t unit = FindAscii(field, "mm/sec");
  if (unit == std::basic_string_view<C>::npos) return std::nullopt;
  const double speed = qorm::string::TextToDouble(field.substr(0, unit));
  if (!std::isfinite(speed)) return std::nullopt;
  return speed;
}

// The program is walked twice: first for the positions of /POS, then the lines of /MN run in
// order (a circle takes the main line after it as its end).
class FanucReader {
 public:
  FanucReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    Section section = Section::kNone;
    ForEachLine(text_.bytes, [&](auto raw) {
      const auto line = TrimView(raw);
      if (!NextSection(line, section) && section == Section::kPos) ScanPosition(line);
      return true;
    });
    section = Section::kNone;
    ForEachLine(text_.bytes, [&](auto raw) {
      const auto line = TrimView(raw);
      if (!NextSection(line, section) && section == Section::kMain) Run(line);
      return true;
    });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  // Follows a section header; false for any other line.
  template <class C>
  static bool NextSection(std::basic_string_view<C> line, Section& section) {
    if (line.empty() || line.front() != C('/')) return false;
    if (UpperEquals(line, "/ATTR")) {
      section = Section::kAttr;
    } else if (UpperEquals(line, "/MN")) {
      section = Section::kMain;
    } else if (UpperEquals(line, "/POS")) {
      section = Section::kPos;
    } else {
      return false;
    }
    return true;
  }

  template <class C>
  void ScanPosition(std::basic_string_view<C> line) {
    if (line.size() >= 2 && FoldAscii(line[0]) == C('P') && line[1] == C('[')) {
      record_ = Position{};
      const std::size_t close = line.find(C(']'), 2);
      record_.number = qorm::string::TextToInt(
          line.substr(2, close == std::basic_string_view<C>::npos ? 0 : close - 2));
    }
    if (line.find(C('=')) != std::basic_string_view<C>::npos) {
      static constexpr char kLetters[] = {'X', 'Y', 'Z', 'W', 'P', 'R'};
      for (std::size_t i = 0; i < 6; ++i) {
        if (const std::optional<double> value = AssignedValue(line, kLetters[i])) {
          record_.values[i] = *value;
          record_.set = true;
        }
      }
    }
    if (line.size() >= 2 && line[0] == C('}') && line[1] == C(';')) {
      positions_[record_.number] = record_;
    }
  }

  // The point of a motion's position; nothing when it is unknown, unset or holds a value that
  // is no finite number.
  template <class C>
  std::optional<PathPoint> PointOf(const Motion<C>& motion, int type, double feed) const {
    if (!motion.position) return std::nullopt;
    const Position* found = positions_.Find(*motion.position);
    if (found == nullptr || !found->set || !AllFinite(found->values)) return std::nullopt;
    const std::array<double, 6>& v = found->values;
    const Eigen::Vector3d direction = -RotationZYXToToolVector({v[3], v[4], v[5]});
    return MakeMotionPoint(type, {v[0], v[1], v[2]}, direction, feed);
  }

  // Runs one main line; the line after a circle's start is its end.
  template <class C>
  void Run(std::basic_string_view<C> line) {
    const Motion<C> motion = ReadMotion(line);
    if (via_) {
      std::optional<PathPoint> via = std::move(via_);
      via_.reset();
      if (const auto speed = LinearSpeed(motion.speed)) {
        speed_ = *speed;
        via->feed = speed_;
      }
      AddCircle(path_, CircleStart::kMarkLast, via, PointOf(motion, PathPoint::kArcEnd, speed_));
      return;
    }
    const auto op = motion.instruction;
    if (UpperEquals(op, "J")) {
      Add(PointOf(motion, PathPoint::kRapid, 0.0));
    } else if (UpperEquals(op, "L")) {
      if (const auto speed = LinearSpeed(motion.speed)) speed_ = *speed;
      Add(PointOf(motion, PathPoint::kLinear, speed_));
    } else if (UpperEquals(op, "C")) {
      // Without its circle point the circle is not read, and the next line runs as it is.
      via_ = PointOf(motion, PathPoint::kArcMiddle, speed_);
    } else if (UpperEquals(op, "CALL")) {
      const std::wstring name = ToWide(TrimView(motion.second)) + L"." +
                                qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, name, [this](const ProgramText& called) {
        ReadFanucProgram(called, context_, path_);
      });
    }
  }

  void Add(std::optional<PathPoint> point) {
    if (point) path_.points.push_back(std::move(*point));
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  NumberTable<Position> positions_;
  Position record_;
  std::optional<PathPoint> via_;  // a circle's point waiting for the line of its end
  double speed_ = 0.0;
};

}  // namespace

int ReadFanucProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return FanucReader(text, context, path).Read();
}

int ParseFanucProgram(const std::filesystem::path& file, PathObject& path,
                      const ViewerSettings& settings) {
  return ParseRobotProgramFile(file, ReadFanucProgram, settings, path);
}

int ImportFanucProgram(const std::filesystem::path& file, const PathImportOptions& options,
                       std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"FANUC ", ReadFanucProgram, options.settings, result);
}

}  // namespace lumivane
