/*
 * Robot programs become paths through an importer picked by program kind, with subprogram calls
 * followed under shared limits. The kind comes from the file's extension or from the caller and
 * selects a function pointer in a table. ImportSinglePathProgram loads the file through
 * ParseRobotProgramFile, which runs the family's reader inside a RobotImportContext, and appends
 * the path only on success. ReadMain has to be entered before Call, because the recursion and
 * depth checks count on the main program being on the stack already. The remaining helpers let
 * readers split text, match keywords and build points.
 */
#include "Lumivane/scene/formats/robot_import.h"

#include <algorithm>
#include <utility>

#include "Lumivane/scene/formats/abb_rapid.h"
#include "Lumivane/scene/formats/denso_pac.h"
#include "Lumivane/scene/formats/fanuc_ls.h"
#include "Lumivane/scene/formats/kawasaki_as.h"
#include "Lumivane/scene/formats/kuka_cnc.h"
#include "Lumivane/scene/formats/kuka_krl.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/otc.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/formats/yaskawa_jbi.h"
#include "libQorm/filesystem/path.h"

namespace lumivane {
namespace {

// The dispatcher: one line per family with an importer.
struct RobotImporter {
  int kind;
  RobotImportFunction import;
};
constexpr RobotImporter kRobotImporters[] = {
    // KUKA KRL
    {kRobotKukaKrl, ImportKukaKrlProgram},
    // KUKA CNC
    {kRobotKukaCnc, ImportKukaCncProgram},
    // FANUC LS
    {kRobotFanuc, ImportFanucProgram},
    // Yaskawa JBI
    {kRobotYaskawa, ImportYaskawaProgram},
    // OTC/NACHI
    {kRobotOtcNachi, ImportOtcProgram},
    // Kawasaki AS
    {kRobotKawasaki, ImportKawasakiProgram},
    // ABB RAPID
    {kRobotAbb, ImportAbbProgram},
    // DENSO PAC
    {kRobotDenso, ImportDensoProgram},
};

struct RobotExtension {
  std::wstring_view extension;
  int kind;
};
// Extensions stand without their dot because they are compared directly with what GetExtension
// returns. KUKA CNC has no row, so no extension leads to it here.
constexpr RobotExtension kRobotExtensions[] = {
    {L"src", kRobotKukaKrl}, {L"ls", kRobotFanuc}, {L"jbi", kRobotYaskawa}, {L"pg", kRobotKawasaki},
    {L"as", kRobotKawasaki}, {L"mod", kRobotAbb},  {L"prg", kRobotAbb},     {L"pac", kRobotDenso},
};

RobotImportFunction FindImporter(int kind) {
  for (const RobotImporter& entry : kRobotImporters) {
    // Kind 0 is RobotProgramKindForExtension's answer for "no robot program", so it must not
    // select an importer whatever the table holds.
    if (entry.kind == kind && kind != 0) return entry.import;
  }
  return nullptr;
}

constexpr wchar_t FoldAscii(wchar_t c) {
  // Only a to z change, independent of the locale; any other character is compared as it stands.
  return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
}

constexpr bool IsWordChar(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         c == L'_';
}

// Keeps a program on the call stack while it is read.
class StackEntry {
 public:
  StackEntry(std::vector<std::filesystem::path>& stack, const std::filesystem::path& file)
      : stack_(stack) {
    // The normal form makes "cell/../a.src" and "a.src" the same entry when Call searches the
    // stack.
    stack_.push_back(file.lexically_normal());
  }
  // Popping in the destructor keeps the stack balanced even when a reader throws.
  ~StackEntry() { stack_.pop_back(); }
  // A copy would pop a second time and remove the entry of an outer program.
  StackEntry(const StackEntry&) = delete;
  StackEntry& operator=(const StackEntry&) = delete;

 private:
  std::vector<std::filesystem::path>& stack_;
};

}  // namespace

int RobotProgramKindForExtension(const std::filesystem::path& file) {
  const std::wstring extension = qorm::filesystem::Path(file).GetExtension();
  // This test has to come first: all_of is true for an empty range, so a file without an extension
  // would otherwise count as OTC/NACHI.
  if (extension.empty()) return 0;
  if (std::all_of(extension.begin(), extension.end(),
                  [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    return kRobotOtcNachi;
  }
  for (const RobotExtension& entry : kRobotExtensions) {
    if (qorm::filesystem::CompareNamesNoCase(extension, entry.extension) == 0) return entry.kind;
  }
  return 0;
}

bool HasRobotImporter(int kind) {
  return FindImporter(kind) != nullptr;
}

int ImportRobotProgram(const std::filesystem::path& file, int kind,
                       const PathImportOptions& options, std::vector<PathObject>& result) {
  result.clear();
  const RobotImportFunction import = FindImporter(kind);
  // A 0 with an empty result can mean that the kind has no importer; HasRobotImporter tells that
  // case apart.
  return import ? import(file, options, result) : 0;
}

RobotImportContext::RobotImportContext(ProgramFileLookup& files, const ViewerSettings& settings,
                                       RobotCallLimits limits)
    : files_(files), settings_(settings), limits_(limits) {}

int RobotImportContext::ReadMain(const ProgramText& text,
                                 const std::function<int(const ProgramText&)>& read) {
  StackEntry entry(stack_, text.file);
  return read(text);
}

bool RobotImportContext::Call(const std::filesystem::path& caller, std::wstring_view name,
                              const std::function<void(const ProgramText&)>& read) {
  if (!IsPlainFileName(name)) return false;
  if (calls_ >= limits_.maxCalls) return false;
  // The stack also holds the main program, hence ">" and not ">=". With maxDepth 32, a stack of 32
  // (main plus 31 called) still admits one more call, and a stack of 33 refuses it.
  if (static_cast<int>(stack_.size()) > limits_.maxDepth) return false;
  std::optional<ProgramText> text = files_.Open(caller.parent_path(), name);
  if (!text) return false;
  const std::filesystem::path normal = text->file.lexically_normal();
  // Catches indirect recursion too: if A calls B and B calls A, A is still on the stack. A program
  // that has finished is off it and may be called again.
  if (std::find(stack_.begin(), stack_.end(), normal) != stack_.end()) return false;
  // The count never goes down when a call returns, so it bounds the total work of programs that
  // call many others at a shallow depth. Refused calls and missing files don't use it up.
  ++calls_;
  StackEntry entry(stack_, normal);
  read(*text);
  return true;
}

std::optional<ProgramText> RobotImportContext::OpenSibling(const std::filesystem::path& file,
                                                           std::wstring_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return files_.Open(file.parent_path(), name);
}

int ParseRobotProgramFile(const std::filesystem::path& file, RobotProgramReader reader,
                          const ViewerSettings& settings, PathObject& path) {
  std::optional<std::string> bytes = DiskProgramFiles::ReadFileBytes(file);
  if (!bytes) return 1;
  DiskProgramFiles files;
  // The context keeps references to the local lookup and to the settings, so it must not outlive
  // this function.
  RobotImportContext context(files, settings);
  const ProgramText text{file, std::move(*bytes)};
  // About one point per line of a robot program's typical length.
  ReservePoints(path, text.bytes.size(), 48);
  return context.ReadMain(text, [&](const ProgramText& t) { return reader(t, context, path); });
}

int ImportSinglePathProgram(const std::filesystem::path& file, std::wstring_view opIdPrefix,
                            RobotProgramReader reader, const ViewerSettings& settings,
                            std::vector<PathObject>& result) {
  // The path is built apart from the result, so a failed read leaves the caller's list as it was.
  PathObject path;
  const int read = ParseRobotProgramFile(file, reader, settings, path);
  if (read != 0) return read;
  path.name = FileNameText(file);
  // With the prefix "R-", a file "part1.ls" gets the id "R-part1".
  path.op_id = std::wstring(opIdPrefix) + qorm::filesystem::Path(file).GetStem();
  path.uuID.clear();  // FinishReadPath gives a new one
  FinishReadPath(path, file, settings, result);
  return 0;
}

PathPoint MakeMotionPoint(int type, const qorm::math::Point3& position,
                          const Eigen::Vector3d& toolDirection, double feed) {
  PathPoint point;
  point.Clear();
  point.type = type;
  point.position = position;
  point.angles = ToolVectorToEulerXYZ(toolDirection).value_or(Eigen::Vector3d::Zero());
  point.feed = feed;
  return point;
}

bool AddCircle(PathObject& path, CircleStart start, const std::optional<PathPoint>& via,
               const std::optional<PathPoint>& end) {
  if (path.points.empty() || !via || !end) return false;
  if (start == CircleStart::kMarkLast) {
    path.points.back().type = PathPoint::kArcStart;
  } else {
    // The copy keeps the last point's position, angles and feed, and only its type changes. A path
    // of one point grows to four here, the original staying as the end of the previous move, but
    // to three with kMarkLast.
    PathPoint first = path.points.back();
    first.type = PathPoint::kArcStart;
    path.points.push_back(std::move(first));
  }
  path.points.push_back(*via);
  path.points.back().type = PathPoint::kArcMiddle;
  path.points.push_back(*end);
  path.points.back().type = PathPoint::kArcEnd;
  return true;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
  }
  return true;
}

bool StartsWithWord(std::wstring_view text, std::wstring_view word) {
  if (!StartsWithNoCase(text, word)) return false;
  // A word ending in something like ':' is its own boundary, so whatever follows it is accepted.
  if (word.empty() || !IsWordChar(word.back())) return true;
  // For the word "MOVE", "move P1" and a bare "MOVE" match, but "MOVE2" and "MOVE_A" do not.
  return text.size() == word.size() || !IsWordChar(text[word.size()]);
}

void ForEachProgramLine(const ProgramText& text,
                        const std::function<bool(std::wstring_view line)>& line) {
  scene_text::LineReader lines(std::string_view(text.bytes), scene_text::LineEncoding::kAnsi);
  // One buffer is reused for the lines, so the view handed to the callback is valid only during
  // that call; text to be kept must be copied.
  std::wstring current;
  while (lines.Next(current)) {
    if (!line(current)) break;
  }
}

}  // namespace lumivane
