#include "Lumivane/scene/formats/kuka_krl.h"

#include <array>
#include <optional>
#include <utility>

#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using qorm::string::GetDelimitedField;
using qorm::string::ToUpper;
using qorm::string::Trim;

// Calls `member(key, value)` with each member "key value" of an aggregate such as
// {X 10.0, Y 0.0}, both trimmed, in the order written; a member without a blank between key
// and value is skipped.
template <class Member>
void ForEachMember(std::wstring_view text, Member member) {
  text = Trim(text);
  if (text.empty()) return;
  if (text.front() == L'{') text.remove_prefix(1);
  if (!text.empty() && text.back() == L'}') text.remove_suffix(1);
  while (true) {
    const std::size_t comma = text.find(L',');
    const std::wstring_view piece = Trim(text.substr(0, comma));
    std::size_t blank = 0;
    while (blank < piece.size() && piece[blank] != L' ' && piece[blank] != L'\t') ++blank;
    if (blank < piece.size()) member(Trim(piece.substr(0, blank)), Trim(piece.substr(blank + 1)));
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

// The members of a target that make a point, as views into the aggregate's text: the same
// values a CParamVal holds under these keys, without a map and copies for every motion.
class TargetMembers {
 public:
  enum Key { kX, kY, kZ, kA, kB, kC, kVel, kKeyCount };

  // Forgets the members, then takes those of `text` (a later member replaces an earlier one).
  // The views stay valid as long as the text.
  void Parse(std::wstring_view text) {
    members_.fill(std::nullopt);
    ForEachMember(text, [this](std::wstring_view key, std::wstring_view value) {
      // Keys are compared upper-cased, as CParamVal holds them; every key looked for is
      // at most three characters long.
      if (key.size() > 3) return;
      const std::wstring upper = ToUpper(key);
      for (int k = 0; k < kKeyCount; ++k) {
        if (upper == kNames[k]) {
          members_[k] = value;
          break;
        }
      }
    });
  }

  bool Has(Key key) const { return members_[key].has_value(); }

  // The member's value as a number; 0 when the member is missing.
  double Value(Key key) const {
    return members_[key] ? qorm::string::TextToDouble(*members_[key]) : 0.0;
  }

 private:
  static constexpr std::wstring_view kNames[kKeyCount] = {L"X", L"Y", L"Z",  L"A",
                                                          L"B", L"C", L"VEL"};
  std::array<std::optional<std::wstring_view>, kKeyCount> members_;
};

class KrlReader {
 public:
  KrlReader(const ProgramText& text, RobotImportContext& context, PathObject& path)
      : text_(text), context_(context), path_(path) {
    const qorm::filesystem::Path file(text.file);
    if (auto dat = context.OpenSibling(text.file, file.GetStem() + L".dat")) dat_.Load(*dat);
  }

  int Read() {
    ForEachProgramLine(text_, [this](std::wstring_view line) { return Line(Trim(line)); });
    return path_.points.empty() ? 1 : 0;
  }

 private:
  // Acts on one trimmed line; false at END.
  bool Line(std::wstring_view line) {
    if (line.empty() || line.front() == L';') return true;
    const std::wstring_view first = line.substr(0, line.find(L' '));
    const std::wstring upper = ToUpper(Trim(first.substr(0, first.find(L'='))));
    const std::wstring_view keyword = upper;
    if (keyword == L"END") return false;
    if (keyword == L"$VEL.CP") {
      speed_ = qorm::string::TextToDouble(GetDelimitedField(L"=", 1, line));
    } else if (keyword == L"PDAT_ACT" || keyword == L"LDAT_ACT" || keyword == L"FDAT_ACT") {
      target_.Parse(dat_.Find(Trim(GetDelimitedField(L"=", 1, line))));
      if (keyword != L"FDAT_ACT" && target_.Has(TargetMembers::kVel)) {
        speed_ = target_.Value(TargetMembers::kVel);
      }
    } else if (keyword == L"PTP" || keyword == L"LIN") {
      Add(Target(line, keyword == L"PTP" ? PathPoint::kRapid : PathPoint::kLinear));
    } else if (keyword == L"CIRC") {
      Circle(line);
    } else if (keyword.find(L')') != std::wstring_view::npos && keyword.front() != L'(') {
      const std::wstring name = std::wstring(Trim(keyword.substr(0, keyword.find(L'(')))) + L".src";
      context_.Call(text_.file, name, [this](const ProgramText& called) {
        ReadKukaKrlProgram(called, context_, path_);
      });
    }
    return true;
  }

  // The point of the target of a PTP or LIN line: an inline aggregate or a declared name.
  std::optional<PathPoint> Target(std::wstring_view line, int type) {
    const std::size_t open = line.find(L'{');
    const std::size_t close = line.find(L'}');
    if (open != std::wstring_view::npos && close != std::wstring_view::npos) {
      target_.Parse(open < close ? line.substr(open, close - open + 1) : std::wstring_view());
      return PointOfTarget(type);
    }
    return Named(GetDelimitedField(L" ", 1, line), type);
  }

  std::optional<PathPoint> Named(std::wstring_view name, int type) {
    if (name.empty()) return std::nullopt;
    target_.Parse(dat_.Find(name));
    return PointOfTarget(type);
  }

  std::optional<PathPoint> PointOfTarget(int type) const {
    using Key = TargetMembers::Key;
    if (!target_.Has(Key::kX)) return std::nullopt;
    Eigen::Vector3d direction = RotationZYXToToolVector(
        {target_.Value(Key::kC), target_.Value(Key::kB), target_.Value(Key::kA)});
    if (context_.settings().ImportToolDir != 0) direction = -direction;
    return MakeMotionPoint(type,
                           {target_.Value(Key::kX), target_.Value(Key::kY), target_.Value(Key::kZ)},
                           direction, speed_);
  }

  void Circle(std::wstring_view line) {
    std::wstring plain(line);
    std::erase(plain, L',');
    if (plain.find_first_of(L"{}") != std::wstring::npos) return;
    std::optional<PathPoint> via = Named(GetDelimitedField(L" ", 1, plain), PathPoint::kArcMiddle);
    std::optional<PathPoint> end = Named(GetDelimitedField(L" ", 2, plain), PathPoint::kArcEnd);
    AddCircle(path_, CircleStart::kCopyLast, via, end);
  }

  void Add(std::optional<PathPoint> point) {
    if (point) path_.points.push_back(std::move(*point));
  }

  const ProgramText& text_;
  RobotImportContext& context_;
  PathObject& path_;
  CDATFile dat_;
  TargetMembers target_;
  double speed_ = 0.0;
};

}  // namespace

void CDATFile::Load(const ProgramText& text) {
  filePath = text.file;
  decls.clear();
  ForEachProgramLine(text, [this](std::wstring_view raw) {
    const std::wstring_view line = Trim(raw);
    if (line.empty() || line.front() == L';' || !StartsWithNoCase(line, L"DECL")) return true;
    const std::wstring field = GetDelimitedField(L" ", 2, line);
    const std::wstring_view name = Trim(std::wstring_view(field).substr(0, field.find(L'=')));
    std::wstring value = GetDelimitedField(L"=", 1, line);
    if (!name.empty() && !value.empty()) decls[ToUpper(name)] = std::move(value);
    return true;
  });
}

std::wstring_view CDATFile::Find(std::wstring_view name) const {
  const auto found = decls.find(ToUpper(Trim(name)));
  return found == decls.end() ? std::wstring_view() : std::wstring_view(found->second);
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
