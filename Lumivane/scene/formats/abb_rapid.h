// The ABB RAPID module reader: the first procedure's moves into one path, following calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// A CONST robtarget of a module: position in mm and the orientation quaternion q1..q4
// (w, x, y, z).
struct AbbTarget {
  double x = 0, y = 0, z = 0, q1 = 0, q2 = 0, q3 = 0, q4 = 0;
};

// The CONST robtargets of a module by name. RAPID names ignore case, so names are held
// upper-cased (as UTF-8). A later declaration of a name replaces the earlier one. Held as a
// list of entries with a hash index: a big module declares hundreds of thousands of targets.
class AbbTargetTable {
 public:
  // Sets the target of the upper-cased name.
  void Set(std::string key, const AbbTarget& target);
  // The target of the upper-cased name; null when none is declared.
  const AbbTarget* Find(std::string_view key) const;
  std::size_t size() const { return count_; }

 private:
  struct Entry {
    std::string key;
    AbbTarget target;
  };
  static constexpr std::size_t kBlock = 4096;
  Entry& At(std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const Entry& At(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  std::size_t Slot(std::string_view key, std::size_t hash) const;
  void Grow();

  // The entries in blocks of kBlock, so the list grows without moving them.
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t count_ = 0;
  // Per slot: the entry number + 1 in the low half (0 for an empty slot), the high half of the
  // key's hash in the high half, so most slots of other keys are passed without reading them.
  std::vector<std::uint64_t> index_;
};

// Where a procedure's statements lie in its module: the byte ranges of the module text
// between each "PROC" line of that name and the line that ends it, in file order (a name
// declared twice has two ranges). The statements are the lines of the ranges that end with
// ';', other than comments and robtarget declarations.
struct AbbProcedureText {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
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

// What one module file declares, over the module's text (which must outlive it).
// Procedures are keyed by their upper-case name.
struct AbbProgramContext {
  std::filesystem::path file;
  std::string_view text;  // the module's bytes (UTF-16 modules recoded to UTF-8 with its mark)
  AbbTargetTable robtargets;
  std::map<std::wstring, AbbProcedureText> procedures;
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
