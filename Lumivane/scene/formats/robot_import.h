// Robot program import frame: program kinds, the dispatcher and the rules all importers share.
#pragma once

#include <Eigen/Core>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/robot_program_files.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// The program kinds of `ImportRobotProgram`.
enum RobotProgramKind : int {
  kRobotKukaKrl = 1,   // ".src" with its ".dat"
  kRobotKukaCnc = 2,   // no extension of its own
  kRobotFanuc = 3,     // ".ls"
  kRobotYaskawa = 4,   // ".jbi"
  kRobotOtcNachi = 5,  // an extension of digits only
  kRobotKawasaki = 6,  // ".pg", ".as"
  kRobotAbb = 7,       // ".mod", ".prg"
  kRobotDenso = 8,     // ".pac"
};

// The text shown when an import fails.
inline constexpr std::wstring_view kRobotImportFailedMessage =
    L"ロボットプログラムの読み込みに失敗しました。";

// The kind of a robot program by the file's extension (compared without regard to case);
// 0 when the extension names no robot program.
int RobotProgramKindForExtension(const std::filesystem::path& file);

// A family's import wrapper: appends the paths of `file` to `result`; 0 when a path was
// appended, non-zero when the file could not be read or gave nothing (nothing appended).
using RobotImportFunction = int (*)(const std::filesystem::path& file,
                                    const PathImportOptions& options,
                                    std::vector<PathObject>& result);

// True when `kind` has an importer.
bool HasRobotImporter(int kind);

// Empties `result`, then runs the importer of `kind`; returns its result. A kind without an
// importer returns 0 and leaves `result` empty.
int ImportRobotProgram(const std::filesystem::path& file, int kind,
                       const PathImportOptions& options, std::vector<PathObject>& result);

// Limits on following called subprograms within one import.
struct RobotCallLimits {
  int maxDepth = 32;     // called programs nested below the main program
  int maxCalls = 10000;  // subprograms entered in all
};

// The state of one import: the lookup of further files, the settings, and the stack of
// programs being read, which bounds subprogram calls.
class RobotImportContext {
 public:
  // `files` and `settings` are kept by reference: both must outlive the context.
  RobotImportContext(ProgramFileLookup& files, const ViewerSettings& settings,
                     RobotCallLimits limits = {});
  // A temporary would be gone before the readers ask for the settings.
  RobotImportContext(ProgramFileLookup& files, const ViewerSettings&& settings,
                     RobotCallLimits limits = {}) = delete;

  const ViewerSettings& settings() const { return settings_; }

  // Reads the main program through `read` with the program on the call stack; returns what
  // `read` returns.
  int ReadMain(const ProgramText& text, const std::function<int(const ProgramText&)>& read);

  // Follows a call from the program `caller` to the file `name` in the caller's folder: runs
  // `read` on it when the name is a plain file name, the file exists, the program is not
  // already on the call stack, the calls are not nested deeper than the limit and fewer
  // than the limit of subprograms were entered so far. Returns true when `read` ran. A call
  // that is refused or whose file is missing is skipped without a message.
  bool Call(const std::filesystem::path& caller, std::wstring_view name,
            const std::function<void(const ProgramText&)>& read);

  // The file `name` beside `file` (a KRL .dat), looked up without regard to case; nothing
  // when the name is not a plain file name or the file is missing.
  std::optional<ProgramText> OpenSibling(const std::filesystem::path& file, std::wstring_view name);

  // How many subprograms were entered so far.
  int CallCount() const { return calls_; }

 private:
  ProgramFileLookup& files_;
  const ViewerSettings& settings_;
  RobotCallLimits limits_;
  std::vector<std::filesystem::path> stack_;
  int calls_ = 0;
};

// A family's reader of one program's text: adds the points of `text` (and of the programs
// it calls, through `context`) to `path`; returns 1 when the path holds no point afterwards,
// else 0.
using RobotProgramReader = int (*)(const ProgramText& text, RobotImportContext& context,
                                   PathObject& path);

// Reads the file through `reader` into `path` with calls followed on disk: 1 when the file
// cannot be read, else the reader's result.
int ParseRobotProgramFile(const std::filesystem::path& file, RobotProgramReader reader,
                          const ViewerSettings& settings, PathObject& path);

// The wrapper of the families that make one path per file: parses the file into a new path;
// on 0 names it (`filePath`, `name` = the file name, `op_id` = `opIdPrefix` + the file's
// stem, a new `uuID`), computes its bounds and vertices and appends it to `result`. Returns
// the reader's result (1 also when the file cannot be read); nothing is appended on
// non-zero.
int ImportSinglePathProgram(const std::filesystem::path& file, std::wstring_view opIdPrefix,
                            RobotProgramReader reader, const ViewerSettings& settings,
                            std::vector<PathObject>& result);

// A cleared point of `type` at `position` whose angles are the X-Y-Z angles of the tool
// direction `toolDirection` ((0, 0, 0) when the direction has no length), with `feed`.
PathPoint MakeMotionPoint(int type, const qorm::math::Point3& position,
                          const Eigen::Vector3d& toolDirection, double feed);

// How a family marks the start of a circular move.
enum class CircleStart {
  kMarkLast,  // the path's last point becomes C1
  kCopyLast,  // a copy of the path's last point is appended as C1
};

// Adds a circular move from the path's last point through `via` to `end` (given with any
// type; they become C2 and C3). The path changes only when it has a last point and both
// other points are known; otherwise nothing is added or changed and false is returned.
bool AddCircle(PathObject& path, CircleStart start, const std::optional<PathPoint>& via,
               const std::optional<PathPoint>& end);

// True when `text` starts with `word` (ASCII letters compared without regard to case) and,
// when the word ends with a letter, digit or '_', the next character is none of those (the
// pattern "^word\b").
bool StartsWithWord(std::wstring_view text, std::wstring_view word);

// True when `text` starts with `prefix`, ASCII letters compared without regard to case.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);

// Calls `line` with each line of the program's text, decoded as the pack's ANSI readers do
// (legacy code page unless a byte-order mark says otherwise) and not trimmed; stops early
// when `line` returns false.
void ForEachProgramLine(const ProgramText& text,
                        const std::function<bool(std::wstring_view line)>& line);

}  // namespace lumivane
