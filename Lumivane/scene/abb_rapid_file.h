// The ABB RAPID module reader: the first procedure's moves into one path, following calls.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/program_calls.h"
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

// What one module file declares. RAPID names ignore case, so both maps are keyed by the
// upper-case name.
struct AbbProgramContext {
  std::filesystem::path file;
  std::map<std::wstring, AbbTarget> robtargets;
  std::map<std::wstring, std::vector<AbbStatement>> procedures;
  std::wstring entry;  // the first procedure of the file, as written
};

// Builds the context of the module `file` (its lines trimmed), runs its first procedure into
// `path` and returns 1 when the file yields no line or `path` holds no point afterwards,
// else 0. Called procedures and module files are followed within the bounds of `calls`; a
// file that is already being read (a cycle) or lies too deep returns 1 without reading.
int ParseAbbTargets(const std::filesystem::path& file, PathObject& path, ProgramCalls& calls);
int ParseAbbTargets(const std::filesystem::path& file, PathObject& path);

// The same over the rest of a stream; `name` stands in for the file (module look-ups).
int ParseAbbTargets(std::istream& in, const std::filesystem::path& name, PathObject& path);

// Runs the procedure `procedure` (any case) of `context` into `path`: 1 when the context has
// no such procedure or the call would recurse past the bounds of `calls`, else 0.
int ParseAbbMoves(const AbbProgramContext& context, std::wstring_view procedure,
                  PathObject& path, ProgramCalls& calls);

// The viewer's entry point for kind 7: reads `file` into one path named after it ("ABB " and
// the stem as op_id) and appends it, finished, to `out`. Returns ParseAbbTargets' result;
// nothing is appended on failure.
int ImportAbbProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                     const ViewerSettings& settings = {});

}  // namespace lumivane
