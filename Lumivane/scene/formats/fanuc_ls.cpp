#include "Lumivane/scene/formats/fanuc_ls.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using qorm::string::IsBlank;
using qorm::string::Trim;

enum class Section { kNone, kAttr, kMain, kPos };

// One position of the /POS section.
struct Position {
  int number = 0;
  bool set = false;
  std::array<double, 6> values{};  // x, y, z, w, p, r
};

constexpr wchar_t FoldAscii(wchar_t c) {
  return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

// The value of the first "<letter> = value" on the line (the pattern "L\s*=\s*.*?\s"): the
// number after '='; 0 unless a blank follows the value somewhere on the line. Nothing when
// the line has no such assignment.
std::optional<double> AssignedValue(std::wstring_view line, wchar_t letter) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (FoldAscii(line[i]) != letter) continue;
    std::size_t j = i + 1;
    while (j < line.size() && IsBlank(line[j])) ++j;
    if (j >= line.size() || line[j] != L'=') continue;
    const std::wstring_view after = line.substr(j + 1);
    std::size_t value = 0;
    while (value < after.size() && IsBlank(after[value])) ++value;
    bool blankAfter = false;
    for (std::size_t k = value; k < after.size() && !blankAfter; ++k)
      blankAfter = IsBlank(after[k]);
    return blankAfter ? qorm::string::TextToDouble(after) : 0.0;
  }
  return std::nullopt;
}

// A motion's text: the instruction, its position reference and what follows it.
struct Motion {
  std::wstring instruction;     // upper case
  std::wstring second;          // the second blank-separated field
  std::optional<int> position;  // the P[n] it moves to; none for PR[n] or no reference
  std::wstring speed;           // the field after the position reference
};

// Splits the text after the line number (after the first ':').
Motion ReadMotion(std::wstring_view line) {
  Motion motion;
  const std::size_t colon = line.find(L':');
  const std::wstring_view q =
      Trim(colon == std::wstring_view::npos ? std::wstring_view() : line.substr(colon + 1));
  motion.instruction = qorm::string::ToUpper(qorm::string::GetDelimitedField(L" ", 0, q));
  motion.second = qorm::string::GetDelimitedField(L" ", 1, q);
  // The first "P...[...]" of the text (the pattern "\s*P.*?\[.*?\]").
  const std::size_t p = q.find_first_of(L"Pp");
  if (p == std::wstring_view::npos) return motion;
  const std::size_t open = q.find(L'[', p);
  if (open == std::wstring_view::npos) return motion;
  const std::size_t close = q.find(L']', open);
  if (close == std::wstring_view::npos) return motion;
  // Only "P[" names a position of the file; "PR[" a position register, whose value the
  // file does not hold.
  if (open == p + 1) {
    motion.position = qorm::string::TextToInt(q.substr(open + 1, close - open - 1));
  }
  std::wstring_view rest = q.substr(close + 1);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  motion.speed = std::wstring(rest.substr(0, rest.find(L' ')));
  return motion;
}

// A speed field such as "500mm/sec"; nothing for other units.
std::optional<double> LinearSpeed(std::wstring_view field) {
  const std::size_t unit = field.find(L"mm/sec");
  if (unit == std::wstring_view::npos) return std::nullopt;
  return qorm::string::TextToDouble(field.substr(0, unit));
}

class FanucReader {
 public:
  FanucReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {}

  int Read() {
    ForEachProgramLine(text_, [this](std::wstring_view line) {
      Scan(Trim(line));
      return true;
    });
    for (std::size_t i = 0; i < main_.size(); ++i) i = Run(i);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  void Scan(std::wstring_view line) {
    if (!line.empty() && line.front() == L'/') {
      const std::wstring upper = qorm::string::ToUpper(line);
      if (upper == L"/ATTR") return void(section_ = Section::kAttr);
      if (upper == L"/MN") return void(section_ = Section::kMain);
      if (upper == L"/POS") return void(section_ = Section::kPos);
    }
    if (section_ == Section::kMain) {
      main_.emplace_back(line);
    } else if (section_ == Section::kPos) {
      ScanPosition(line);
    }
  }

  void ScanPosition(std::wstring_view line) {
    if (line.size() >= 2 && FoldAscii(line[0]) == L'P' && line[1] == L'[') {
      record_ = Position{};
      const std::size_t close = line.find(L']', 2);
      record_.number =
          qorm::string::TextToInt(line.substr(2, close == std::wstring_view::npos ? 0 : close - 2));
    }
    if (line.find(L'=') != std::wstring_view::npos) {
      static constexpr wchar_t kLetters[] = {L'X', L'Y', L'Z', L'W', L'P', L'R'};
      for (std::size_t i = 0; i < 6; ++i) {
        if (const std::optional<double> value = AssignedValue(line, kLetters[i])) {
          record_.values[i] = *value;
          record_.set = true;
        }
      }
    }
    if (line.starts_with(L"};")) positions_[record_.number] = record_;
  }

  std::optional<PathPoint> PointOf(const Motion& motion, int type, double feed) const {
    if (!motion.position) return std::nullopt;
    const auto found = positions_.find(*motion.position);
    if (found == positions_.end() || !found->second.set) return std::nullopt;
    const std::array<double, 6>& v = found->second.values;
    const Eigen::Vector3d direction = -RotationZYXToToolVector({v[3], v[4], v[5]});
    return MakeMotionPoint(type, {v[0], v[1], v[2]}, direction, feed);
  }

  // Runs main line `i`; returns the index of the last line it used.
  std::size_t Run(std::size_t i) {
    const Motion motion = ReadMotion(main_[i]);
    const std::wstring& op = motion.instruction;
    if (op == L"J") {
      Add(PointOf(motion, PathPoint::kRapid, 0.0));
    } else if (op == L"L") {
      if (const auto speed = LinearSpeed(motion.speed)) speed_ = *speed;
      Add(PointOf(motion, PathPoint::kLinear, speed_));
    } else if (op == L"C") {
      std::optional<PathPoint> via = PointOf(motion, PathPoint::kArcMiddle, speed_);
      if (!via) return i;
      // The next main line holds the end point; it is used here whatever it gives.
      std::optional<PathPoint> end;
      if (i + 1 < main_.size()) {
        ++i;
        const Motion endMotion = ReadMotion(main_[i]);
        if (const auto speed = LinearSpeed(endMotion.speed)) {
          speed_ = *speed;
          via->feed = speed_;
        }
        end = PointOf(endMotion, PathPoint::kArcEnd, speed_);
      }
      AddCircle(path_, CircleStart::kMarkLast, via, end);
    } else if (op == L"CALL") {
      const std::wstring name = std::wstring(Trim(motion.second)) + L"." +
                                qorm::filesystem::Path(text_.file).GetExtension();
      context_.Call(text_.file, name, [this](const ProgramText& called) {
        ReadFanucProgram(called, context_, path_);
      });
    }
    return i;
  }

  void Add(std::optional<PathPoint> point) {
    if (point) path_.points.push_back(std::move(*point));
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  Section section_ = Section::kNone;
  std::vector<std::wstring> main_;
  std::map<int, Position> positions_;
  Position record_;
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
