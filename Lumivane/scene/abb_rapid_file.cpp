/*
 * Reads ABB RAPID program text and turns its moves into the points of a path. RunModule first lets
 * BuildContext gather the robtargets and the statements of each procedure, then ParseAbbMoves runs
 * the module's first procedure and follows its calls, within the module or into other files. All
 * of them append to the same PathObject in the order of execution. One ProgramCalls goes through
 * the whole run, and a file or procedure whose ProgramCallScope is not entered is left out. Names
 * are looked up in upper case, as RAPID ignores case.
 */
#include "Lumivane/scene/abb_rapid_file.h"

#include <istream>

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/scene_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/platform/guid_text.h"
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

// Fields count from 0: in "p10, v100, z50" split at commas, field 1 is "v100" without its blank.
std::wstring Field(std::wstring_view text, const wchar_t* separator, int index) {
  return std::wstring(Trim(GetDelimitedField(separator, index, text)));
}

// Position and quaternion from a robtarget aggregate "[x,y,z],[q1,q2,q3,q4],...".
void ReadAggregate(std::wstring_view aggregate, AbbTarget& target) {
  // The first bracket pair is the position and the second the quaternion: "[10,20,30],[1,0,0,0]"
  // gives x 10, y 20, z 30 and q1 1. Later pairs are ignored.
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

// Takes the first number of the speed group: "[1000,500,5000,1000]" gives 1000.
double InlineSpeed(std::wstring_view statement) {
  return TextToDouble(GetDelimitedField(L",", 0, RegexGetGroup(statement, kInlineSpeed, 2)));
}

void AddPoint(PathObject& path, int type, const AbbTarget& target, double feed) {
  PathPoint& p = path.points.emplace_back();
  p.type = type;
  p.position = qorm::math::Point3(target.x, target.y, target.z);
  // Eigen's constructor takes the scalar part first, which is q1 in RAPID.
  const Eigen::Quaterniond q(target.q1, target.q2, target.q3, target.q4);
  // Only the reversed tool direction goes into the angles, so any turn about the tool's own axis
  // is lost. A direction without angles falls back to zeros.
  const Eigen::Vector3d direction = -EulerXYZToToolVector(QuaternionToEulerXYZ(q));
  p.angles = ToolVectorToEulerXYZ(direction).value_or(Eigen::Vector3d::Zero());
  p.feed = feed;
}

// The pointer leads into the context's map and is valid only as long as that is; null means an
// unknown name.
const AbbTarget* FindTarget(const AbbProgramContext& context, std::wstring_view name) {
  const auto it = context.robtargets.find(ToUpper(name));
  return it == context.robtargets.end() ? nullptr : &it->second;
}

// A circular move: the last point becomes the arc's start, then the circle point and the end
// point follow. Without a point before it the move has no start, and adds nothing.
void AddCircle(PathObject& path, const AbbTarget& circle, const AbbTarget& end, double feed) {
  if (path.points.empty()) return;
  // Only the type of this point changes; its position, angles and feed stay those of the move that
  // made it.
  path.points.back().type = PathPoint::kArcStart;
  AddPoint(path, PathPoint::kArcMiddle, circle, feed);
  AddPoint(path, PathPoint::kArcEnd, end, feed);
}

void LinearMove(const AbbProgramContext& context, std::wstring_view line, int type,
                const wchar_t* argumentsPattern, PathObject& path) {
  // Group 2 is an inline target without its outer brackets. It is tried first; otherwise "MoveL
  // p10, v100, z50, tool0;" is read by name, giving the target p10 and feed 100. An unknown name
  // adds no point.
  const std::wstring aggregate = RegexGetGroup(line, LR"((.*)\[(\[.*?\])\](.*))", 2);
  if (!aggregate.empty()) {
    AbbTarget target;
    ReadAggregate(aggregate, target);
    AddPoint(path, type, target, InlineSpeed(line));
    return;
  }
  const std::wstring arguments = RegexGetGroup(line, argumentsPattern, 2);
  if (const AbbTarget* target = FindTarget(context, Field(arguments, L",", 0))) {
    AddPoint(path, type, *target, SpeedOfName(Field(arguments, L",", 1)));
  }
}

void CircularMove(const AbbProgramContext& context, std::wstring_view line, PathObject& path) {
  const std::wstring circleText = ExtractBetween(L"[[", L"]]", 0, line);
  const std::wstring endText = ExtractBetween(L"[[", L"]]", 1, line);
  if (!circleText.empty() && !endText.empty()) {
    AbbTarget circle, end;
    // The extraction strips both brackets at each end, so one is put back: "1,2,3],[1,0,0,0"
    // becomes "[1,2,3],[1,0,0,0]", the form ReadAggregate expects.
    ReadAggregate(L"[" + circleText + L"]", circle);
    ReadAggregate(L"[" + endText + L"]", end);
    AddCircle(path, circle, end, InlineSpeed(line));
    return;
  }
  const std::wstring arguments = RegexGetGroup(line, LR"((^MoveC\b\s+)(.*))", 2);
  const AbbTarget* circle = FindTarget(context, Field(arguments, L",", 0));
  const AbbTarget* end = FindTarget(context, Field(arguments, L",", 1));
  if (circle && end) AddCircle(path, *circle, *end, SpeedOfName(Field(arguments, L",", 2)));
}

// Matches only when the whole text is one name, so a call with arguments or an assignment fails.
bool IsIdentifier(std::wstring_view text) {
  return RegexSearch(text, LR"(^[a-z][a-z0-9_]*$)");
}

void BuildContext(const std::vector<std::wstring>& lines, AbbProgramContext& context) {
  std::wstring current;  // the procedure being collected; empty outside procedures
  for (const std::wstring& line : lines) {
    // Comes first so that a commented-out declaration or move is not taken up.
    if (RegexSearch(line, L"^!")) continue;
    if (RegexSearch(line, LR"(^CONST\b.*robtarget\b)")) {
      const std::wstring declaration =
          RegexGetGroup(line, LR"((^CONST\b.*robtarget\b\s+)(.*))", 2);
      AbbTarget target;
      // For "CONST robtarget p10:=[[...]];" the name is the text before the colon and the value
      // the text after the equals sign. A value that does not fit the pattern leaves the target's
      // default numbers.
      target.name = Field(declaration, L":", 0);
      const std::wstring value = Field(declaration, L"=", 1);
      const std::wstring aggregate = RegexGetGroup(value, LR"((^\[)(.*)(\];))", 2);
      if (!aggregate.empty()) ReadAggregate(aggregate, target);
      context.robtargets[ToUpper(target.name)] = target;
    } else if (RegexSearch(line, LR"(^PROC\b)")) {
      current = RegexGetGroup(line, LR"((^PROC\b\s+)(.*))", 2);
      // Cuts off the parameter list: "weld(num n)" becomes "weld". A name without parentheses is
      // kept as it stands.
      const std::wstring name = RegexGetGroup(current, LR"((.*)(\(.*\)))", 1);
      if (!name.empty()) current = name;
      current = std::wstring(Trim(current));
      // The first procedure in the module is the entry, whatever its name.
      if (context.entry.empty()) context.entry = current;
    } else if (RegexSearch(line, LR"(^ENDPROC\b)")) {
      current.clear();
    } else if (!current.empty() && !RegexGetGroup(line, L"(.*)(;)", 1).empty()) {
      // Only lines with text before a semicolon count as statements, so lines such as IF and ENDIF
      // fall away.
      context.procedures[ToUpper(current)].push_back({current, line});
    }
  }
}

int RunModule(const std::vector<std::wstring>& lines, const std::filesystem::path& file,
              PathObject& path, ProgramCalls& calls) {
  if (lines.empty()) return 1;
  AbbProgramContext context;
  context.file = file;
  // The whole module is gathered before any move is read, so a procedure can use targets and
  // procedures declared further down.
  BuildContext(lines, context);
  ParseAbbMoves(context, context.entry, path, calls);
  return path.points.empty() ? 1 : 0;
}

// The key under which a procedure of a module is marked as running.
std::filesystem::path ProcedureKey(const AbbProgramContext& context, std::wstring_view name) {
  std::filesystem::path key = context.file;
  // The suffix keeps a procedure's key apart from that of its file, which is marked in the same
  // ProgramCalls.
  key += L"#" + ToUpper(name);
  return key;
}

}  // namespace

int ParseAbbMoves(const AbbProgramContext& context, std::wstring_view procedure,
                  PathObject& path, ProgramCalls& calls) {
  const auto found = context.procedures.find(ToUpper(procedure));
  if (found == context.procedures.end()) return 1;
  // Without this a procedure that calls itself, directly or through others, would recurse without
  // end.
  const ProgramCallScope scope(calls, ProcedureKey(context, procedure));
  if (!scope.Entered()) return 1;
  for (const AbbStatement& statement : found->second) {
    const std::wstring_view line = statement.line;
    // MoveAbsJ gives joint angles instead of a position, so it adds no point.
    if (RegexSearch(line, LR"(^MoveAbsJ\b)")) continue;
    if (RegexSearch(line, L"^MoveJ")) {
      LinearMove(context, line, PathPoint::kRapid, LR"((^MoveJ\b\s+)(.*))", path);
    } else if (RegexSearch(line, L"^MoveL")) {
      LinearMove(context, line, PathPoint::kLinear, LR"((^MoveL\b\s+)(.*))", path);
    } else if (RegexSearch(line, L"^MoveC")) {
      CircularMove(context, line, path);
    } else {
      const std::wstring text(Trim(RegexGetGroup(line, L"(.*)(;)", 1)));
      // Ends this procedure only; the caller goes on with its next statement.
      if (RegexSearch(text, LR"(RETURN\b)")) break;
      // A call names the procedure first, its arguments (if any) after a blank.
      const std::wstring name = Field(text, L" ", 0);
      // Procedures of the same module go before other files. The result of a call is ignored, so
      // one that adds nothing does not stop the program.
      if (context.procedures.count(ToUpper(name)) != 0) {
        ParseAbbMoves(context, name, path, calls);
      } else if (IsIdentifier(text)) {
        const std::filesystem::path module = calls.Find(context.file, text);
        if (!module.empty()) ParseAbbTargets(module, path, calls);
      }
    }
  }
  return 0;
}

int ParseAbbTargets(const std::filesystem::path& file, PathObject& path, ProgramCalls& calls) {
  const ProgramCallScope scope(calls, file);
  if (!scope.Entered()) return 1;
  std::vector<std::wstring> lines;
  qorm::filesystem::ReadTextLines(file, lines);
  return RunModule(lines, file, path, calls);
}

int ParseAbbTargets(const std::filesystem::path& file, PathObject& path) {
  ProgramCalls calls;
  return ParseAbbTargets(file, path, calls);
}

int ParseAbbTargets(std::istream& in, const std::filesystem::path& name, PathObject& path) {
  ProgramCalls calls;
  const ProgramCallScope scope(calls, name);
  // The lines are trimmed as they are read because the patterns are anchored at the line start and
  // would miss indented statements.
  scene_text::LineReader reader(in, scene_text::LineEncoding::kAnsi);
  std::vector<std::wstring> lines;
  std::wstring line;
  while (reader.Next(line)) lines.emplace_back(Trim(line));
  // An empty stream reads as one empty line, as an empty file gives none.
  if (lines.size() == 1 && lines.front().empty()) lines.clear();
  return RunModule(lines, name, path, calls);
}

int ImportAbbProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                     const ViewerSettings& settings) {
  PathObject path;
  const int result = ParseAbbTargets(file, path);
  // On failure nothing is added to the output.
  if (result != 0) return result;
  const qorm::filesystem::Path name(file);
  path.name = name.GetFileName();
  path.op_id = L"ABB " + name.GetStem();
  path.uuID = qorm::mfc::NewGuidText();
  FinishReadPath(path, file, settings, out);
  return 0;
}

}  // namespace lumivane
