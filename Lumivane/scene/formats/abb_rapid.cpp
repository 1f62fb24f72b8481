#include "Lumivane/scene/formats/abb_rapid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/abb_rapid_patterns.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace abb_patterns {

using namespace robot_text;
using qorm::string::RegexGetGroup;
using qorm::string::RegexSearch;
using qorm::string::TextToDouble;
using qorm::string::ToUpper;

// True for printable ASCII and tabs only.
bool IsPlain(std::string_view line) {
  for (char c : line) {
    if ((c < 0x20 || c > 0x7E) && c != '\t') return false;
  }
  return true;
}

namespace {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return pos;
}

// Whether "robtarget" (any case) stands at `i` with a word boundary after it.
bool RobtargetAt(std::string_view line, std::size_t i) {
  return i + 9 <= line.size() && StartsNoCase(line.substr(i), "ROBTARGET") &&
         (i + 9 == line.size() || !IsWordChar(line[i + 9]));
}

}  // namespace

// "^!"
bool IsComment(std::string_view line) { return !line.empty() && line[0] == '!'; }
bool IsComment(std::wstring_view line) { return RegexSearch(line, L"^!"); }

// "^CONST\b.*robtarget\b"
bool IsTargetDeclaration(std::string_view line) {
  if (!StartsWord(line, "CONST")) return false;
  for (std::size_t i = 5; i + 9 <= line.size(); ++i) {
    if (RobtargetAt(line, i)) return true;
  }
  return false;
}
bool IsTargetDeclaration(std::wstring_view line) {
  return RegexSearch(line, LR"(^CONST\b.*robtarget\b)");
}

// Group 2 of "(^CONST\b.*robtarget\b\s+)(.*)": after the last "robtarget" that blanks follow.
std::string_view Declaration(std::string_view line) {
  if (!StartsWord(line, "CONST") || line.size() < 15) return {};
  for (std::size_t i = line.size() - 10;; --i) {
    if (RobtargetAt(line, i) && IsSpace(line[i + 9])) return line.substr(SkipSpaces(line, i + 9));
    if (i == 5) return {};
  }
}
std::wstring Declaration(std::wstring_view line) {
  return RegexGetGroup(line, LR"((^CONST\b.*robtarget\b\s+)(.*))", 2);
}

// Group 2 of "(^\[)(.*)(\];)".
std::string_view AggregateOfValue(std::string_view value) {
  if (value.size() < 3 || value.front() != '[' || !value.ends_with("];")) return {};
  return value.substr(1, value.size() - 3);
}
std::wstring AggregateOfValue(std::wstring_view value) {
  return RegexGetGroup(value, LR"((^\[)(.*)(\];))", 2);
}

// Group 2 of "(^KEYWORD\b\s+)(.*)".
std::string_view AfterKeyword(std::string_view line, std::string_view keyword) {
  if (!StartsNoCase(line, keyword) || line.size() <= keyword.size() ||
      !IsSpace(line[keyword.size()])) {
    return {};
  }
  return line.substr(SkipSpaces(line, keyword.size()));
}
std::wstring AfterKeyword(std::wstring_view line, std::string_view keyword) {
  const std::wstring pattern = L"(^" + ToWide(keyword) + LR"(\b\s+)(.*))";
  return RegexGetGroup(line, pattern, 2);
}

// The procedure a "PROC" line starts: group 2 of "(^PROC\b\s+)(.*)", without a parameter
// list (group 1 of "(.*)(\(.*\))" when that matches), trimmed.
std::wstring ProcedureName(std::string_view line) {
  std::string_view name = AfterKeyword(line, "PROC");
  if (name.size() >= 2 && name.back() == ')') {
    const std::size_t open = name.rfind('(');
    if (open != std::string_view::npos && open > 0) name = name.substr(0, open);
  }
  return ToWide(TrimView(name));
}
std::wstring ProcedureName(std::wstring_view line) {
  std::wstring current = RegexGetGroup(line, LR"((^PROC\b\s+)(.*))", 2);
  const std::wstring name = RegexGetGroup(current, LR"((.*)(\(.*\)))", 1);
  if (!name.empty()) current = name;
  return std::wstring(qorm::string::Trim(current));
}

// Group 1 of "(.*)(;)": the line without the ';' that ends it; empty when none ends it.
std::string_view StatementBody(std::string_view line) {
  return line.ends_with(';') ? line.substr(0, line.size() - 1) : std::string_view();
}
std::wstring StatementBody(std::wstring_view line) { return RegexGetGroup(line, L"(.*)(;)", 1); }

// Group 2 of "(.*)\[(\[.*?\])\](.*)": an inline robtarget aggregate without its outer
// brackets, from the last "[[" that a "]]" follows to the first "]]" after it.
std::string_view InlineAggregate(std::string_view line) {
  const std::size_t lastClose = line.rfind("]]");
  if (lastClose == std::string_view::npos || lastClose < 2) return {};
  const std::size_t open = line.rfind("[[", lastClose - 2);
  if (open == std::string_view::npos) return {};
  const std::size_t close = line.find("]]", open + 2);
  return line.substr(open + 1, close - open);
}
std::wstring InlineAggregate(std::wstring_view line) {
  return RegexGetGroup(line, LR"((.*)\[(\[.*?\])\](.*))", 2);
}

// Group 2 of "(.*?\]\].*\[)(.*)?\].*": the speed aggregate after an inline target, from the
// last "[" after the first "]]" that a "]" follows to the last "]".
std::string_view InlineSpeedText(std::string_view line) {
  const std::size_t first = line.find("]]");
  const std::size_t last = line.rfind(']');
  if (first == std::string_view::npos || last == std::string_view::npos || last < first + 3) {
    return {};
  }
  const std::size_t open = line.rfind('[', last - 1);
  if (open == std::string_view::npos || open < first + 2) return {};
  return line.substr(open + 1, last - open - 1);
}
std::wstring InlineSpeedText(std::wstring_view line) {
  return RegexGetGroup(line, LR"((.*?\]\].*\[)(.*)?\].*)", 2);
}

// "RETURN\b" anywhere, any case.
bool HasReturn(std::string_view text) {
  for (std::size_t i = 0; i + 6 <= text.size(); ++i) {
    if (StartsNoCase(text.substr(i), "RETURN") &&
        (i + 6 == text.size() || !IsWordChar(text[i + 6]))) {
      return true;
    }
  }
  return false;
}
bool HasReturn(std::wstring_view text) { return RegexSearch(text, LR"(RETURN\b)"); }

// "^[a-z][a-z0-9_]*$", any case.
bool IsIdentifier(std::string_view text) {
  if (text.empty() || !((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) {
    return false;
  }
  return std::all_of(text.begin(), text.end(), [](char c) { return IsWordChar(c); });
}
bool IsIdentifier(std::wstring_view text) { return RegexSearch(text, LR"(^[a-z][a-z0-9_]*$)"); }

// The number after the "v" of a speed name (group 2 of "(^v)(.*)"): "v1000" is 1000; 0 for
// any other name.
double SpeedOfName(std::string_view speed) {
  return !speed.empty() && (speed[0] == 'v' || speed[0] == 'V') ? TextToDouble(speed.substr(1))
                                                                 : 0.0;
}
double SpeedOfName(std::wstring_view speed) {
  return TextToDouble(RegexGetGroup(speed, L"(^v)(.*)", 2));
}

// A move keyword at the start of a statement ("^MoveAbsJ\b", "^MoveJ", ...).
bool StartsMove(std::string_view line, std::string_view keyword, bool boundary) {
  return boundary ? StartsWord(line, keyword) : StartsNoCase(line, keyword);
}
bool StartsMove(std::wstring_view line, std::string_view keyword, bool boundary) {
  return RegexSearch(line, L"^" + ToWide(keyword) + (boundary ? LR"(\b)" : L""));
}

}  // namespace abb_patterns

namespace {

using namespace abb_patterns;

using namespace robot_text;
using qorm::string::RegexGetGroup;
using qorm::string::RegexSearch;
using qorm::string::TextToDouble;
using qorm::string::ToUpper;

// The name as a robtarget key: upper-cased, as UTF-8.
std::string TargetKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = FoldAscii(c);
  return key;
}
std::string TargetKey(std::wstring_view name) { return qorm::string::WideToUtf8(ToUpper(name)); }

template <class C>
std::basic_string_view<C> View(const std::basic_string<C>& text) {
  return text;
}
template <class C>
std::basic_string_view<C> View(std::basic_string_view<C> text) {
  return text;
}

// Position and quaternion from a robtarget aggregate "[x,y,z],[q1,q2,q3,q4],...".
template <class C>
void ReadAggregate(std::basic_string_view<C> aggregate, AbbTarget& target) {
  const auto position = BetweenView("[", "]", 0, aggregate);
  const auto orientation = BetweenView("[", "]", 1, aggregate);
  double* const xyz[3] = {&target.x, &target.y, &target.z};
  for (int i = 0; i < 3; ++i) *xyz[i] = TextToDouble(FieldView(",", i, position));
  double* const q[4] = {&target.q1, &target.q2, &target.q3, &target.q4};
  for (int i = 0; i < 4; ++i) *q[i] = TextToDouble(FieldView(",", i, orientation));
}

// The feed of an inline move: the first value of its speed aggregate.
template <class C>
double InlineSpeed(std::basic_string_view<C> statement) {
  const auto text = InlineSpeedText(statement);
  return TextToDouble(FieldView(",", 0, View(text)));
}

// True when the target is finite and its position within the range of the drawing's floats.
bool IsFinite(const AbbTarget& t) {
  return IsDrawable(t.x) && IsDrawable(t.y) && IsDrawable(t.z) && std::isfinite(t.q1) &&
         std::isfinite(t.q2) && std::isfinite(t.q3) && std::isfinite(t.q4);
}

// A point at the target; its tool direction is the quaternion's Z axis reversed.
PathPoint MakePoint(int type, const AbbTarget& target, double feed) {
  const Eigen::Quaterniond q(target.q1, target.q2, target.q3, target.q4);
  return MakeMotionPoint(type, qorm::math::Point3(target.x, target.y, target.z),
                         -EulerXYZToToolVector(QuaternionToEulerXYZ(q)), feed);
}

// Adds a point at the target; a target or feed that is no finite number makes none.
void AddPoint(PathObject& path, int type, const AbbTarget& target, double feed) {
  if (!IsFinite(target) || !std::isfinite(feed)) return;
  path.points.push_back(MakePoint(type, target, feed));
}

// A circular move from the path's last point; without a point before it, or with a point or
// feed that is no finite number, it adds nothing.
void AddArc(PathObject& path, const AbbTarget& circle, const AbbTarget& end, double feed) {
  if (!IsFinite(circle) || !IsFinite(end) || !std::isfinite(feed)) return;
  AddCircle(path, CircleStart::kMarkLast, MakePoint(PathPoint::kArcMiddle, circle, feed),
            MakePoint(PathPoint::kArcEnd, end, feed));
}

template <class C>
const AbbTarget* FindTarget(const AbbProgramContext& context, std::basic_string_view<C> name) {
  return context.robtargets.Find(TargetKey(name));
}

template <class C>
void LinearMove(const AbbProgramContext& context, std::basic_string_view<C> line, int type,
                std::string_view keyword, PathObject& path) {
  const auto aggregate = InlineAggregate(line);
  if (!View(aggregate).empty()) {
    AbbTarget target;
    ReadAggregate(View(aggregate), target);
    AddPoint(path, type, target, InlineSpeed(line));
    return;
  }
  const auto arguments = AfterKeyword(line, keyword);
  const auto args = View(arguments);
  if (const AbbTarget* target = FindTarget(context, TrimView(FieldView(",", 0, args)))) {
    AddPoint(path, type, *target, SpeedOfName(TrimView(FieldView(",", 1, args))));
  }
}

template <class C>
void CircularMove(const AbbProgramContext& context, std::basic_string_view<C> line,
                  PathObject& path) {
  const auto circleText = BetweenView("[[", "]]", 0, line);
  const auto endText = BetweenView("[[", "]]", 1, line);
  if (!circleText.empty() && !endText.empty()) {
    // Each aggregate in its brackets: the text between "[[" and "]]" with the inner bracket
    // on either side, as the line holds it.
    const auto bracketed = [line](std::basic_string_view<C> inner) {
      const auto at = static_cast<std::size_t>(inner.data() - line.data());
      return line.substr(at - 1, inner.size() + 2);
    };
    AbbTarget circle, end;
    ReadAggregate(bracketed(circleText), circle);
    ReadAggregate(bracketed(endText), end);
    AddArc(path, circle, end, InlineSpeed(line));
    return;
  }
  const auto arguments = AfterKeyword(line, "MoveC");
  const auto args = View(arguments);
  const AbbTarget* circle = FindTarget(context, TrimView(FieldView(",", 0, args)));
  const AbbTarget* end = FindTarget(context, TrimView(FieldView(",", 1, args)));
  if (circle && end) AddArc(path, *circle, *end, SpeedOfName(TrimView(FieldView(",", 2, args))));
}

int ReadModule(const ProgramText& text, RobotImportContext& import, AbbProcedureCalls& calls,
               PathObject& path);

// Runs one statement of a procedure; false at a RETURN.
template <class C>
bool RunStatement(const AbbProgramContext& context, std::basic_string_view<C> line,
                  PathObject& path) {
  if (StartsMove(line, "MoveAbsJ", true)) return true;
  if (StartsMove(line, "MoveJ", false)) {
    LinearMove(context, line, PathPoint::kRapid, "MoveJ", path);
  } else if (StartsMove(line, "MoveL", false)) {
    LinearMove(context, line, PathPoint::kLinear, "MoveL", path);
  } else if (StartsMove(line, "MoveC", false)) {
    CircularMove(context, line, path);
  } else {
    const auto body = StatementBody(line);
    const std::basic_string_view<C> text = TrimView(View(body));
    if (HasReturn(text)) return false;
    // A call names the procedure first, its arguments (if any) after a blank.
    const std::wstring name = ToWide(TrimView(FieldView(" ", 0, text)));
    if (context.procedures.count(ToUpper(name)) != 0) {
      ParseAbbMoves(context, name, path);
    } else if (context.import != nullptr && IsIdentifier(text)) {
      // A bare name: a module file of that name beside this one.
      const std::wstring module =
          ToWide(text) + L"." + qorm::filesystem::Path(context.file).GetExtension();
      AbbProcedureCalls* calls = context.calls;
      RobotImportContext& import = *context.import;
      import.Call(context.file, module, [&](const ProgramText& called) {
        ReadModule(called, import, *calls, path);
      });
    }
  }
  return true;
}

// Calls `visit(line, begin, next)` for each trimmed line of the module from `from` on, a
// plain line as bytes and any other decoded (see the matchers above).
template <class Visit>
void ForEachModuleLine(const AbbProgramContext& context, std::size_t from, Visit&& visit) {
  std::wstring wide;
  ForEachLineFrom(context.text, ProgramTextStart(context.text).coding, from,
                  [&](auto raw, std::size_t begin, std::size_t next) {
                    const auto line = TrimView(raw);
                    if constexpr (sizeof(line[0]) == 1) {
                      if (!IsPlain(line)) {
                        wide = ToWide(line);
                        return visit(std::wstring_view(wide), begin, next);
                      }
                    }
                    return visit(line, begin, next);
                  });
}

// Collects the module's robtargets and where its procedures' statements lie.
void BuildContext(AbbProgramContext& context) {
  std::wstring current;  // the procedure being collected; empty outside procedures
  AbbProcedureText* open = nullptr;
  auto close = [&](std::size_t at) {
    if (open != nullptr) open->ranges.back().second = at;
    open = nullptr;
  };
  ForEachModuleLine(context, ProgramTextStart(context.text).offset,
                    [&](auto line, std::size_t begin, std::size_t next) {
                      if (IsComment(line)) return true;
                      if (IsTargetDeclaration(line)) {
                        const auto declaration = Declaration(line);
                        const auto text = View(declaration);
                        const auto value = TrimView(FieldView("=", 1, text));
                        const auto aggregate = AggregateOfValue(value);
                        AbbTarget target;
                        if (!View(aggregate).empty()) ReadAggregate(View(aggregate), target);
                        context.robtargets.Set(TargetKey(TrimView(FieldView(":", 0, text))),
                                               target);
                      } else if (StartsMove(line, "PROC", true)) {
                        close(begin);
                        current = ProcedureName(line);
                        if (context.entry.empty()) context.entry = current;
                        if (!current.empty()) {
                          open = &context.procedures[ToUpper(current)];
                          open->ranges.emplace_back(next, next);
                        }
                      } else if (StartsMove(line, "ENDPROC", true)) {
                        close(begin);
                        current.clear();
                      }
                      return true;
                    });
  close(context.text.size() + 1);
}

int ReadModule(const ProgramText& text, RobotImportContext& import, AbbProcedureCalls& calls,
               PathObject& path) {
  // A UTF-16 module is read as UTF-8, so its lines can be walked by their byte offsets.
  std::string recoded;
  std::string_view bytes = text.bytes;
  if (IsUtf16Text(bytes)) {
    recoded = "\xEF\xBB\xBF" + qorm::string::WideToUtf8(DecodeUtf16Text(bytes.substr(2)));
    bytes = recoded;
  }
  AbbProgramContext context;
  context.file = text.file;
  context.text = bytes;
  context.import = &import;
  context.calls = &calls;
  BuildContext(context);
  ParseAbbMoves(context, context.entry, path);
  return path.points.empty() ? 1 : 0;
}

// Marks a procedure as running while it is read, when the limits allow it.
class ProcedureEntry {
 public:
  ProcedureEntry(AbbProcedureCalls* calls, const std::filesystem::path& file,
                 std::wstring_view name)
      : calls_(calls) {
    if (calls_ == nullptr) return;
    std::pair<std::filesystem::path, std::wstring> key(file.lexically_normal(), ToUpper(name));
    const auto& active = calls_->active;
    if (static_cast<int>(active.size()) > calls_->limits.maxDepth ||
        calls_->calls >= calls_->limits.maxCalls ||
        std::find(active.begin(), active.end(), key) != active.end()) {
      calls_ = nullptr;
      return;
    }
    ++calls_->calls;
    calls_->active.push_back(std::move(key));
    entered_ = true;
  }
  ~ProcedureEntry() {
    if (entered_) calls_->active.pop_back();
  }
  ProcedureEntry(const ProcedureEntry&) = delete;
  ProcedureEntry& operator=(const ProcedureEntry&) = delete;
  bool Entered() const { return entered_; }

 private:
  AbbProcedureCalls* calls_;
  bool entered_ = false;
};

}  // namespace

namespace {

std::size_t KeyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }

std::uint64_t Tag(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> 32 << 32; }

constexpr std::uint64_t kEntryBits = 0xFFFFFFFFu;

}  // namespace

void AbbTargetTable::Set(std::string key, const AbbTarget& target) {
  if (count_ + 1 > index_.size() / 2) Grow();
  const std::size_t hash = KeyHash(key);
  const std::size_t slot = Slot(key, hash);
  if (index_[slot] != 0) {
    At((index_[slot] & kEntryBits) - 1).target = target;
    return;
  }
  if (count_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Entry[]>(kBlock));
  At(count_) = {std::move(key), target};
  index_[slot] = Tag(hash) | ++count_;
}

const AbbTarget* AbbTargetTable::Find(std::string_view key) const {
  if (index_.empty()) return nullptr;
  const std::uint64_t entry = index_[Slot(key, KeyHash(key))] & kEntryBits;
  return entry == 0 ? nullptr : &At(entry - 1).target;
}

std::size_t AbbTargetTable::Slot(std::string_view key, std::size_t hash) const {
  const std::size_t mask = index_.size() - 1;
  const std::uint64_t tag = Tag(hash);
  std::size_t slot = hash & mask;
  for (;; slot = (slot + 1) & mask) {
    const std::uint64_t value = index_[slot];
    if (value == 0) return slot;
    if ((value & ~kEntryBits) == tag && At((value & kEntryBits) - 1).key == key) return slot;
  }
}

void AbbTargetTable::Grow() {
  index_.assign(std::max<std::size_t>(64, index_.size() * 2), 0);
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = 0; i < count_; ++i) {
    const std::size_t hash = KeyHash(At(i).key);
    std::size_t slot = hash & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = Tag(hash) | (i + 1);
  }
}

int ParseAbbMoves(const AbbProgramContext& context, std::wstring_view procedure,
                  PathObject& path) {
  const auto found = context.procedures.find(ToUpper(procedure));
  if (found == context.procedures.end()) return 1;
  const ProcedureEntry entry(context.calls, context.file, procedure);
  if (!entry.Entered()) return 1;
  bool returned = false;
  for (const auto& [from, to] : found->second.ranges) {
    ForEachModuleLine(context, from, [&](auto line, std::size_t begin, std::size_t) {
      if (begin >= to) return false;
      // The statements: lines that end with ';', other than comments and declarations.
      if (IsComment(line) || IsTargetDeclaration(line) || View(StatementBody(line)).empty()) {
        return true;
      }
      returned = !RunStatement(context, line, path);
      return !returned;
    });
    if (returned) break;
  }
  return 0;
}

int ParseAbbTargets(const ProgramText& text, RobotImportContext& context, PathObject& path) {
  AbbProcedureCalls calls;
  return ReadModule(text, context, calls, path);
}

int ParseAbbTargets(const std::filesystem::path& file, PathObject& path,
                    const ViewerSettings& settings) {
  return ParseRobotProgramFile(file, ParseAbbTargets, settings, path);
}

int ImportAbbProgram(const std::filesystem::path& file, const PathImportOptions& options,
                     std::vector<PathObject>& result) {
  return ImportSinglePathProgram(file, L"ABB ", ParseAbbTargets, options.settings, result);
}

}  // namespace lumivane
