// KUKA KRL importer: the motions of a .src program over the positions of its .dat file.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/robot_import.h"

namespace lumivane {

// The declarations of a KRL .dat file: declared name to value text. Names are KRL names and
// so are matched without regard to case (held upper-cased). Names and values are held as UTF-8:
// views into the file's own bytes where a line is plain ASCII (and a name already upper-case),
// else into decoded copies the object keeps, so a big .dat file is neither held as wide text
// nor copied line by line.
class CDATFile {
 public:
  CDATFile() = default;
  // The views point into the object's own storage.
  CDATFile(const CDATFile&) = delete;
  CDATFile& operator=(const CDATFile&) = delete;
  virtual ~CDATFile() = default;

  // Reads the DECL lines of the text; a later declaration of a name replaces the earlier
  // one. Lines that are not declarations are skipped. Never fails. The rvalue form keeps the
  // text's bytes without a copy.
  void Load(const ProgramText& text);
  void Load(ProgramText&& text);

  // The value text (UTF-8) declared for `name` (any case); empty when there is none.
  std::string_view Find(std::wstring_view name) const;
  // The same for a name of ASCII characters.
  std::string_view Find(std::string_view name) const;

  std::filesystem::path filePath;
  std::unordered_map<std::string_view, std::string_view> decls;

 private:
  std::string bytes_;              // the file's bytes, which the ASCII views point into
  std::deque<std::string> owned_;  // folded names and decoded values
};

// The members of one aggregate value such as {X 10.0, Y 0.0, Z 5.0}: key (upper-cased, as
// KRL names ignore case) to value text.
class CParamVal {
 public:
  virtual ~CParamVal() = default;

  // Empties `values`, then fills it from the text; blanks around keys and values, after
  // commas included, are ignored. A member without a blank between key and value is
  // skipped. Never fails.
  void Parse(std::wstring_view text);

  std::map<std::wstring, std::wstring> values;
};

// Adds the points of the .src program `text` to `path`, with the named positions of the
// .dat file of the same stem beside it (found without regard to case) and the programs it
// calls (name + ".src" in its folder) read into the same path at the place of the call.
// Reading stops at END. A motion whose target is missing or has no X adds no point; a CIRC
// whose auxiliary or end point is missing, or that has no point to start from, adds
// nothing. Returns 1 when the path holds no point afterwards, else 0. Never throws on bad
// input.
int ReadKukaKrlProgram(const ProgramText& text, RobotImportContext& context, PathObject& path);

// ReadKukaKrlProgram on a file, the .dat and called programs found on disk: 1 also when
// the file cannot be read.
int ParseKukaKrlProgram(const std::filesystem::path& file, PathObject& path,
                        const ViewerSettings& settings = {});

// The wrapper of kind 1: one path named after the file, op_id "KUKA/KRL " + its stem,
// appended to `result`; 0 when appended, 1 when the file cannot be read or gives no point.
int ImportKukaKrlProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result);

}  // namespace lumivane
