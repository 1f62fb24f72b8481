// The ABB RAPID module reader: the first procedure's moves into one path, following calls.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// A CONST robtarget of a module: position in mm and the orientation quaternion q1..q4
// (w, x, y, z).
struct AbbTarget {
  std::wstring name;
  double x = 0, y = 0, z = 0, q1 = 0, q2 = 0, q3 = 0, q4 = 0;
};

// One statement of a procedure: the procedure's name and the statement's whole line.
struct AbbStatement {
  std::wstring procedure;
  std::wstring line;
};

// The procedures being run in one import, innermost last, each as its module file and its
// upper-case name, and how many procedure calls were followed in all. A call of a procedure
// that is already running, nested deeper than the limit or past the limit of calls is not
// followed (RAPID allows recursion; its conditions are not evaluated here).
struct AbbProcedureCalls {
  RobotCallLimits limits;
  std::vector<std::pair<std::filesystem::path, std::wstring>> active;
  int calls = 0;
};

// What one module file declares. RAPID names ignore case, so both maps are keyed by the
// upper-case name.
struct AbbProgramContext {
  std::filesystem::path file;
  std::map<std::wstring, AbbTarget> robtargets;
  std::map<std::wstring, std::vector<AbbStatement>> procedures;
  std::wstring entry;  // the first procedure of the file, as written
  RobotImportContext* import = nullptr;  // follows module files; none: they are not followed
  AbbProcedureCalls* calls = nullptr;    // bounds procedure calls; none: they are not followed
};

// Reads the module `text` (its lines trimmed) and runs its first procedure into `path`;
// module files that a statement names are read through `context`. Returns 1 when `path`
// holds no point afterwards, else 0.
int ParseAbbTargets(const ProgramText& text, RobotImportContext& context, PathObject& path);

// The same for a file on disk: 1 when the file cannot be read or no point was found.
int ParseAbbTargets(const std::filesystem::path& file, PathObject& path,
                    const ViewerSettings& settings = {});

// Runs the procedure `procedure` (any case) of `context` into `path`: 1 when the context has
// no such procedure or the call is not followed (see AbbProcedureCalls), else 0.
int ParseAbbMoves(const AbbProgramContext& context, std::wstring_view procedure,
                  PathObject& path);

// The import of kind 7: reads `file` into one path named after it ("ABB " and the stem as
// op_id) and appends it, finished, to `result`. Returns 1, appending nothing, when the file
// cannot be read or yields no point; else 0.
int ImportAbbProgram(const std::filesystem::path& file, const PathImportOptions& options,
                     std::vector<PathObject>& result);

}  // namespace lumivane
