#include "Lumivane/scene/formats/kuka_krl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Lumivane/scene/formats/robot_program_chunks.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace robot_text;
using qorm::string::ToUpper;

// Calls `member(key, value)` with each member "key value" of an aggregate such as
// {X 10.0, Y 0.0}, both trimmed, in the order written; a member without a blank between key
// and value is skipped.
template <class C, class Member>
void ForEachMember(std::basic_string_view<C> text, Member member) {
  text = TrimView(text);
  if (text.empty()) return;
  if (text.front() == C('{')) text.remove_prefix(1);
  if (!text.empty() && text.back() == C('}')) text.remove_suffix(1);
  while (true) {
    const std::size_t comma = text.find(C(','));
    const std::basic_string_view<C> piece = TrimView(text.substr(0, comma));
    std::size_t blank = 0;
    while (blank < piece.size() && piece[blank] != C(' ') && piece[blank] != C('\t')) ++blank;
    if (blank < piece.size()) {
      member(TrimView(piece.substr(0, blank)), TrimView(piece.substr(blank + 1)));
    }
    if (comma == std::basic_string_view<C>::npos) break;
    text.remove_prefix(comma + 1);
  }
}

// The members of a target that make a point, read as numbers: the values a CParamVal holds
// under these keys, without a map and copies for every motion.
class TargetMembers {
 public:
  enum Key { kX, kY, kZ, kA, kB, kC, kVel, kKeyCount };

  // Forgets the members, then takes those of `text` (a later member replaces an earlier one).
  template <class C>
  void Parse(std::basic_string_view<C> text) {
    members_.fill(std::nullopt);
    ForEachMember(text, [this](std::basic_string_view<C> key, std::basic_string_view<C> value) {
      // Keys are compared upper-cased, as CParamVal holds them; every key looked for is
      // at most three characters long.
      if (key.size() > 3) return;
      for (int k = 0; k < kKeyCount; ++k) {
        if (UpperEquals(key, kNames[k])) {
          members_[k] = qorm::string::TextToDouble(value);
          break;
        }
      }
    });
  }

  bool Has(Key key) const { return members_[key].has_value(); }

  // The member's value as a number; 0 when the member is missing.
  double Value(Key key) const { return members_[key].value_or(0.0); }

 private:
  static constexpr std::string_view kNames[kKeyCount] = {"X", "Y", "Z", "A", "B", "C", "VEL"};
  std::array<std::optional<double>, kKeyCount> members_;
};

// One thing a line of a chunk says, read without the reader's state: a speed, a move or a
// circle with its targets (their feed is the speed in force there), a call, or the END that
// ends the program.
enum class KrlStep : std::uint8_t { kSpeed, kRapid, kLinear, kCircle, kCall, kEnd };
using KrlChunk = StepChunk<KrlStep>;

// The lines are scanned in chunks on worker threads against the declarations of the .dat
// file (read first); the speed and the path take what they say in program order.
class KrlReader {
 public:
  KrlReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {
    const qorm::filesystem::Path file(text.file);
    if (auto dat = context.OpenSibling(text.file, file.GetStem() + L".dat")) {
      dat_.Load(std::move(*dat));
    }
  }

  int Read() {
    ReadProgramChunks<KrlChunk>(
        text_.bytes,
        [this](auto raw, KrlChunk& chunk) {
          TargetMembers target;
          std::basic_string<typename decltype(raw)::value_type> plain;
          ScanLine(TrimView(raw), target, plain, chunk);
        },
        [this](const KrlChunk& chunk, std::size_t) { return Apply(chunk); }, &path_.points);
    return path_.points.empty() ? 1 : 0;
  }

 private:
  // Scans one trimmed line into `chunk`; `target` and `plain` are room for the work. Runs on
  // worker threads: reads the declarations and the settings only.
  template <class C>
  void ScanLine(std::basic_string_view<C> line, TargetMembers& target, std::basic_string<C>& plain,
                KrlChunk& chunk) const {
    constexpr std::size_t npos = std::basic_string_view<C>::npos;
    if (line.empty() || line.front() == C(';')) return;
    const std::basic_string_view<C> first = line.substr(0, line.find(C(' ')));
    const std::basic_string_view<C> keyword = TrimView(first.substr(0, first.find(C('='))));
    if (UpperEquals(keyword, "END")) {
      chunk.steps.push_back(KrlStep::kEnd);
    } else if (UpperEquals(keyword, "$VEL.CP")) {
      // A speed that is no finite number leaves the current one.
      const double speed = qorm::string::TextToDouble(FieldView("=", 1, line));
      if (std::isfinite(speed)) AddSpeed(speed, chunk);
    } else if (UpperEquals(keyword, "PDAT_ACT") || UpperEquals(keyword, "LDAT_ACT") ||
               UpperEquals(keyword, "FDAT_ACT")) {
      ParseDeclared(TrimView(FieldView("=", 1, line)), target);
      if (!UpperEquals(keyword, "FDAT_ACT") && target.Has(TargetMembers::kVel) &&
          std::isfinite(target.Value(TargetMembers::kVel))) {
        AddSpeed(target.Value(TargetMembers::kVel), chunk);
      }
    } else if (UpperEquals(keyword, "PTP") || UpperEquals(keyword, "LIN")) {
      if (const std::optional<MotionTarget> point = Target(line, target)) {
        chunk.steps.push_back(UpperEquals(keyword, "PTP") ? KrlStep::kRapid : KrlStep::kLinear);
        chunk.targets.push_back(*point);
      }
    } else if (UpperEquals(keyword, "CIRC")) {
      Circle(line, target, plain, chunk);
    } else if (keyword.find(C(')')) != npos && keyword.front() != C('(')) {
      // The upper-cased name before the argument list, as a program file name.
      const std::wstring upper = ToUpper(ToWide(keyword));
      chunk.calls.push_back(
          std::wstring(qorm::string::Trim(std::wstring_view(upper).substr(0, upper.find(L'(')))) +
          L".src");
      chunk.steps.push_back(KrlStep::kCall);
    }
  }

  static void AddSpeed(double speed, KrlChunk& chunk) {
    chunk.steps.push_back(KrlStep::kSpeed);
    chunk.speeds.push_back(speed);
  }

  // Parses the value declared for the name in the .dat file into `target`: as bytes when it
  // is ASCII, else decoded.
  template <class C>
  void ParseDeclared(std::basic_string_view<C> name, TargetMembers& target) const {
    const std::string_view value = dat_.Find(name);
    if (IsAsciiBytes(value)) {
      target.Parse(value);
    } else {
      const std::wstring wide = qorm::string::Utf8ToWide(value);
      target.Parse(std::wstring_view(wide));
    }
  }

  // The target of a PTP or LIN line: an inline aggregate or a declared name.
  template <class C>
  std::optional<MotionTarget> Target(std::basic_string_view<C> line, TargetMembers& target) const {
    constexpr std::size_t npos = std::basic_string_view<C>::npos;
    const std::size_t open = line.find(C('{'));
    const std::size_t close = line.find(C('}'));
    if (open != npos && close != npos) {
      target.Parse(open < close ? line.substr(open, close - open + 1)
                                : std::basic_string_view<C>());
      return TargetOf(target);
    }
    return Named(FieldView(" ", 1, line), target);
  }

  template <class C>
  std::optional<MotionTarget> Named(std::basic_string_view<C> name, TargetMembers& target) const {
    if (name.empty()) return std::nullopt;
    ParseDeclared(name, target);
    return TargetOf(target);
  }

  // The point target of the parsed members; nothing without an X, or when a value of its
  // position or orientation is no finite number.
  std::optional<MotionTarget> TargetOf(const TargetMembers& target) const {
    using Key = TargetMembers::Key;
    if (!target.Has(Key::kX)) return std::nullopt;
    const std::array<double, 6> values = {target.Value(Key::kX), target.Value(Key::kY),
                                          target.Value(Key::kZ), target.Value(Key::kA),
                                          target.Value(Key::kB), target.Value(Key::kC)};
    if (!AllFinite(values)) return std::nullopt;
    Eigen::Vector3d direction = RotationZYXToToolVector({values[5], values[4], values[3]});
    if (context_.settings().ImportToolDir != 0) direction = -direction;
    return MakeMotionTarget({values[0], values[1], values[2]}, direction);
  }

  // A circle through two declared targets, written without braces.
  template <class C>
  void Circle(std::basic_string_view<C> line, TargetMembers& target, std::basic_string<C>& plain,
              KrlChunk& chunk) const {
    plain.assign(line);
    std::erase(plain, C(','));
    const std::basic_string_view<C> text(plain);
    if (text.find(C('{')) != std::basic_string_view<C>::npos ||
        text.find(C('}')) != std::basic_string_view<C>::npos) {
      return;
    }
    const std::optional<MotionTarget> via = Named(FieldView(" ", 1, text), target);
    const std::optional<MotionTarget> end = Named(FieldView(" ", 2, text), target);
    if (!via || !end) return;
    chunk.steps.push_back(KrlStep::kCircle);
    chunk.targets.push_back(*via);
    chunk.targets.push_back(*end);
  }

  // Applies a chunk's steps in order; false at END.
  bool Apply(const KrlChunk& chunk) {
    std::size_t speed = 0, target = 0, call = 0;
    std::vector<PathPoint>& points = path_.points;
    for (const KrlStep step : chunk.steps) {
      switch (step) {
        case KrlStep::kEnd:
          return false;
        case KrlStep::kSpeed:
          speed_ = chunk.speeds[speed++];
          break;
        case KrlStep::kRapid:
          AppendMotionPoint(points, PathPoint::kRapid, chunk.targets[target++], speed_);
          break;
        case KrlStep::kLinear:
          AppendMotionPoint(points, PathPoint::kLinear, chunk.targets[target++], speed_);
          break;
        case KrlStep::kCircle:
          // From the path's last point, a copy of which starts the arc; none without one.
          if (!points.empty()) {
            PathPoint first = points.back();
            first.type = PathPoint::kArcStart;
            points.push_back(std::move(first));
            AppendMotionPoint(points, PathPoint::kArcMiddle, chunk.targets[target], speed_);
            AppendMotionPoint(points, PathPoint::kArcEnd, chunk.targets[target + 1], speed_);
          }
          target += 2;
          break;
        case KrlStep::kCall:
          context_.Call(text_.file, chunk.calls[call++], [this](const ProgramText& called) {
            ReadKukaKrlProgram(called, context_, path_);
          });
          break;
      }
    }
    return true;
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  CDATFile dat_;
  double speed_ = 0.0;
};

}  // namespace

void CDATFile::Load(const ProgramText& text) {
  Load(ProgramText{text.file, text.bytes});
}

void CDATFile::Load(ProgramText&& text) {
  filePath = std::move(text.file);
  decls.clear();
  owned_.clear();
  bytes_ = std::move(text.bytes);
  // At most one declaration per line.
  decls.reserve(1 + static_cast<std::size_t>(std::count(bytes_.begin(), bytes_.end(), '\n')));
  ForEachLine(bytes_, [this](auto raw) {
    const auto line = TrimView(raw);
    using C = typename decltype(line)::value_type;
    if (line.empty() || line.front() == C(';') || !StartsNoCase(line, "DECL")) return true;
    const auto field = FieldView(" ", 2, line);
    const auto name = TrimView(field.substr(0, field.find(C('='))));
    const auto value = FieldView("=", 1, line);
    if (name.empty() || value.empty()) return true;
    if constexpr (sizeof(C) == 1) {
      // An ASCII line is a view of the bytes; a name with lower-case letters is folded into
      // a kept copy.
      std::string_view key = name;
      if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        std::string& folded = owned_.emplace_back(name);
        for (char& c : folded) c = FoldAscii(c);
        key = folded;
      }
      decls.insert_or_assign(key, value);
    } else {
      const std::string_view key = owned_.emplace_back(qorm::string::WideToUtf8(ToUpper(name)));
      decls.insert_or_assign(key, std::string_view(owned_.emplace_back(
                                      qorm::string::WideToUtf8(value))));
    }
    return true;
  });
}

std::string_view CDATFile::Find(std::wstring_view name) const {
  const std::string key = qorm::string::WideToUtf8(ToUpper(qorm::string::Trim(name)));
  const auto found = decls.find(key);
  return found == decls.end() ? std::string_view() : found->second;
}

std::string_view CDATFile::Find(std::string_view name) const {
  const std::string_view trimmed = TrimView(name);
  // Names are folded on the stack; a longer one than the buffer goes through a string.
  char buffer[64];
  std::string longer;
  char* key = buffer;
  if (trimmed.size() > sizeof buffer) {
    longer.resize(trimmed.size());
    key = longer.data();
  }
  for (std::size_t i = 0; i < trimmed.size(); ++i) key[i] = FoldAscii(trimmed[i]);
  const auto found = decls.find(std::string_view(key, trimmed.size()));
  return found == decls.end() ? std::string_view() : found->second;
}

void CParamVal::Parse(std::wstring_view text) {
  values.clear();
  ForEachMember(text, [this](std::wstring_view key, std::wstring_view value) {
    values[ToUpper(key)] = std::wstring(value);
  });
}

int ReadKukaKrlProgram(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  return KrlReader(text, context, path).Read();
}

int ParseKukaKrlProgram(const std::filesystem::path& file, PathObject& path,
                        const ViewerSettings& settings) {
  return ParseRobotProgramFile(file, ReadKukaKrlProgram, settings, path);
}

int ImportKukaKrlProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"KUKA/KRL ", ReadKukaKrlProgram, options.settings, result);
}

}  // namespace lumivane
