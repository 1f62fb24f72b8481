#include "Lumivane/scene/formats/abb_rapid.h"

#include <algorithm>

#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using qorm::string::ExtractBetween;
using qorm::string::GetDelimitedField;
using qorm::string::RegexGetGroup;
using qorm::string::RegexSearch;
using qorm::string::TextToDouble;
using qorm::string::ToUpper;
using qorm::string::Trim;

// The speed aggregate after an inline target: "[[...]], [1000,500,5000,1000], ...".
constexpr const wchar_t* kInlineSpeed = LR"((.*?\]\].*\[)(.*)?\].*)";

std::wstring Field(std::wstring_view text, const wchar_t* separator, int index) {
  return std::wstring(Trim(GetDelimitedField(separator, index, text)));
}

// Position and quaternion from a robtarget aggregate "[x,y,z],[q1,q2,q3,q4],...".
void ReadAggregate(std::wstring_view aggregate, AbbTarget& target) {
  const std::wstring position = ExtractBetween(L"[", L"]", 0, aggregate);
  const std::wstring orientation = ExtractBetween(L"[", L"]", 1, aggregate);
  double* const xyz[3] = {&target.x, &target.y, &target.z};
  for (int i = 0; i < 3; ++i) *xyz[i] = TextToDouble(GetDelimitedField(L",", i, position));
  double* const q[4] = {&target.q1, &target.q2, &target.q3, &target.q4};
  for (int i = 0; i < 4; ++i) *q[i] = TextToDouble(GetDelimitedField(L",", i, orientation));
}

// The number after the "v" of a speed name ("v1000" is 1000); 0 for any other name.
double SpeedOfName(std::wstring_view speed) {
  return TextToDouble(RegexGetGroup(speed, L"(^v)(.*)", 2));
}

double InlineSpeed(std::wstring_view statement) {
  return TextToDouble(GetDelimitedField(L",", 0, RegexGetGroup(statement, kInlineSpeed, 2)));
}

// A point at the target; its tool direction is the quaternion's Z axis reversed.
PathPoint MakePoint(int type, const AbbTarget& target, double feed) {
  const Eigen::Quaterniond q(target.q1, target.q2, target.q3, target.q4);
  return MakeMotionPoint(type, qorm::math::Point3(target.x, target.y, target.z),
                         -EulerXYZToToolVector(QuaternionToEulerXYZ(q)), feed);
}

const AbbTarget* FindTarget(const AbbProgramContext& context, std::wstring_view name) {
  const auto it = context.robtargets.find(ToUpper(name));
  return it == context.robtargets.end() ? nullptr : &it->second;
}

// A circular move from the path's last point; without a point before it, it adds nothing.
void AddArc(PathObject& path, const AbbTarget& circle, const AbbTarget& end, double feed) {
  AddCircle(path, CircleStart::kMarkLast, MakePoint(PathPoint::kArcMiddle, circle, feed),
            MakePoint(PathPoint::kArcEnd, end, feed));
}

void LinearMove(const AbbProgramContext& context, std::wstring_view line, int type,
                const wchar_t* argumentsPattern, PathObject& path) {
  const std::wstring aggregate = RegexGetGroup(line, LR"((.*)\[(\[.*?\])\](.*))", 2);
  if (!aggregate.empty()) {
    AbbTarget target;
    ReadAggregate(aggregate, target);
    path.points.push_back(MakePoint(type, target, InlineSpeed(line)));
    return;
  }
  const std::wstring arguments = RegexGetGroup(line, argumentsPattern, 2);
  if (const AbbTarget* target = FindTarget(context, Field(arguments, L",", 0))) {
    path.points.push_back(MakePoint(type, *target, SpeedOfName(Field(arguments, L",", 1))));
  }
}

void CircularMove(const AbbProgramContext& context, std::wstring_view line, PathObject& path) {
  const std::wstring circleText = ExtractBetween(L"[[", L"]]", 0, line);
  const std::wstring endText = ExtractBetween(L"[[", L"]]", 1, line);
  if (!circleText.empty() && !endText.empty()) {
    AbbTarget circle, end;
    ReadAggregate(L"[" + circleText + L"]", circle);
    ReadAggregate(L"[" + endText + L"]", end);
    AddArc(path, circle, end, InlineSpeed(line));
    return;
  }
  const std::wstring arguments = RegexGetGroup(line, LR"((^MoveC\b\s+)(.*))", 2);
  const AbbTarget* circle = FindTarget(context, Field(arguments, L",", 0));
  const AbbTarget* end = FindTarget(context, Field(arguments, L",", 1));
  if (circle && end) AddArc(path, *circle, *end, SpeedOfName(Field(arguments, L",", 2)));
}

bool IsIdentifier(std::wstring_view text) {
  return RegexSearch(text, LR"(^[a-z][a-z0-9_]*$)");
}

void BuildContext(const std::vector<std::wstring>& lines, AbbProgramContext& context) {
  std::wstring current;  // the procedure being collected; empty outside procedures
  for (const std::wstring& line : lines) {
    if (RegexSearch(line, L"^!")) continue;
    if (RegexSearch(line, LR"(^CONST\b.*robtarget\b)")) {
      const std::wstring declaration =
          RegexGetGroup(line, LR"((^CONST\b.*robtarget\b\s+)(.*))", 2);
      AbbTarget target;
      target.name = Field(declaration, L":", 0);
      const std::wstring value = Field(declaration, L"=", 1);
      const std::wstring aggregate = RegexGetGroup(value, LR"((^\[)(.*)(\];))", 2);
      if (!aggregate.empty()) ReadAggregate(aggregate, target);
      context.robtargets[ToUpper(target.name)] = target;
    } else if (RegexSearch(line, LR"(^PROC\b)")) {
      current = RegexGetGroup(line, LR"((^PROC\b\s+)(.*))", 2);
      const std::wstring name = RegexGetGroup(current, LR"((.*)(\(.*\)))", 1);
      if (!name.empty()) current = name;
      current = std::wstring(Trim(current));
      if (context.entry.empty()) context.entry = current;
    } else if (RegexSearch(line, LR"(^ENDPROC\b)")) {
      current.clear();
    } else if (!current.empty() && !RegexGetGroup(line, L"(.*)(;)", 1).empty()) {
      context.procedures[ToUpper(current)].push_back({current, line});
    }
  }
}

int ReadModule(const ProgramText& text, RobotImportContext& import, AbbProcedureCalls& calls,
               PathObject& path) {
  std::vector<std::wstring> lines;
  ForEachProgramLine(text, [&](std::wstring_view line) {
    lines.emplace_back(Trim(line));
    return true;
  });
  AbbProgramContext context;
  context.file = text.file;
  context.import = &import;
  context.calls = &calls;
  BuildContext(lines, context);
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

int ParseAbbMoves(const AbbProgramContext& context, std::wstring_view procedure,
                  PathObject& path) {
  const auto found = context.procedures.find(ToUpper(procedure));
  if (found == context.procedures.end()) return 1;
  const ProcedureEntry entry(context.calls, context.file, procedure);
  if (!entry.Entered()) return 1;
  for (const AbbStatement& statement : found->second) {
    const std::wstring_view line = statement.line;
    if (RegexSearch(line, LR"(^MoveAbsJ\b)")) continue;
    if (RegexSearch(line, L"^MoveJ")) {
      LinearMove(context, line, PathPoint::kRapid, LR"((^MoveJ\b\s+)(.*))", path);
    } else if (RegexSearch(line, L"^MoveL")) {
      LinearMove(context, line, PathPoint::kLinear, LR"((^MoveL\b\s+)(.*))", path);
    } else if (RegexSearch(line, L"^MoveC")) {
      CircularMove(context, line, path);
    } else {
      const std::wstring text(Trim(RegexGetGroup(line, L"(.*)(;)", 1)));
      if (RegexSearch(text, LR"(RETURN\b)")) break;
      // A call names the procedure first, its arguments (if any) after a blank.
      const std::wstring name = Field(text, L" ", 0);
      if (context.procedures.count(ToUpper(name)) != 0) {
        ParseAbbMoves(context, name, path);
      } else if (context.import != nullptr && IsIdentifier(text)) {
        // A bare name: a module file of that name beside this one.
        const std::wstring module = text + L"." + qorm::filesystem::Path(context.file).GetExtension();
        AbbProcedureCalls* calls = context.calls;
        RobotImportContext& import = *context.import;
        import.Call(context.file, module, [&](const ProgramText& called) {
          ReadModule(called, import, *calls, path);
        });
      }
    }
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
