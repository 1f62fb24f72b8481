/*
 * Saves and loads a tool as one file: the mesh as ASCII STL, then a text block with the assembly's
 * ID and tool values. Writer and reader walk the same ordered list of field addresses, so their
 * columns cannot drift apart. Loading goes over the file twice, first for the mesh and then line
 * by line for the block.
 */
#include "Lumivane/scene/tool_object.h"

#include <array>

#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

namespace {

// The 16 doubles of the block, in file order after TYPE and FLUTE.
std::array<double*, 16> BlockDoubles(qorm::cnc::Tool& t) {
  // This order is the file format: entry i is comma field i + 2, so DIA, entry 3, is field 5. The
  // pointers lead into `t`, which must outlive the array.
  return {&t.LENGTH,
          &t.SHOLDERLENGTH,
          &t.FLUTELENGTH,
          &t.DIA,
          &t.CRAD,
          &t.TAPERANGLE,
          &t.NECKDIA,
          &t.NECKLENGTH,
          &t.NECKTAPERANGLE,
          &t.NECKRAD,
          &t.NECKANGLE,
          &t.SHANKDIA,
          &t.SHANKTAPERANGLE,
          &t.PARAM1,
          &t.PARAM2,
          &t.PARAM3};
}

}  // namespace

std::string ToolObject::ToolParameterBlock() const {
  std::string out = "begin_toolparameter\r\n";
  scene_text::AppendAnsi(out, assembly.ID);
  out.append("\r\n");
  // BlockDoubles takes a mutable tool, so this const method hands it a copy.
  qorm::cnc::Tool tool = assembly.tool;
  scene_text::AppendInt(out, tool.TYPE);
  out.push_back(',');
  scene_text::AppendInt(out, tool.FLUTE);
  for (const double* value : BlockDoubles(tool)) {
    out.push_back(',');
    scene_text::AppendFixed(out, *value);
  }
  out.append("\r\nend_toolparameter\r\n");
  return out;
}

int ToolObject::WriteToolFile(const std::filesystem::path& file) const {
  std::string out;
  AppendSTLAscii(out);
  out += ToolParameterBlock();
  return qorm::filesystem::WriteFileAtomic(file, out) ? 0 : 1;
}

int ToolObject::ReadToolFile(const std::filesystem::path& file) {
  // Cleared before the mesh is read, so a failed read does not leave the former tool's values
  // behind.
  assembly.Reset();
  if (ReadSTL(file, true) != 0) return 1;
  scene_text::LineReader reader(file, scene_text::LineEncoding::kAnsi);
  if (!reader.HasText()) return 1;
  std::wstring line;
  while (reader.Next(line)) {
    std::size_t start = 0;
    while (start < line.size() && qorm::string::IsBlank(line[start])) ++start;
    // Beyond the leading blanks the line must match exactly; with other text after the keyword it
    // is passed over.
    if (std::wstring_view(line).substr(start) != L"begin_toolparameter") continue;
    if (!reader.Next(line)) break;
    assembly.ID = qorm::string::Trim(line);
    if (!reader.Next(line)) break;
    std::vector<std::wstring> fields;
    qorm::string::SplitString(line, L",", fields);
    qorm::cnc::Tool& tool = assembly.tool;
    if (fields.size() > 0) tool.TYPE = qorm::string::TextToInt(fields[0]);
    if (fields.size() > 1) tool.FLUTE = qorm::string::TextToInt(fields[1]);
    const std::array<double*, 16> doubles = BlockDoubles(tool);
    // Stops at whichever runs out first: a line of 5 fields sets TYPE, FLUTE and the first three
    // doubles, and fields past the 18th are ignored.
    for (std::size_t i = 0; i < doubles.size() && i + 2 < fields.size(); ++i) {
      *doubles[i] = qorm::string::TextToDouble(fields[i + 2]);
    }
    break;
  }
  return 0;
}

}  // namespace lumivane
