// Tool objects of the viewer: a tool or holder mesh with its assembly and the tool file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Lumivane/scene/model_object.h"
#include "libQorm/cnc/assembly.h"

namespace lumivane {

// A cutting tool or holder placed in the scene: a model whose mesh was built from an
// assembly, which it keeps by value.
class ToolObject : public ModelObject {
 public:
  std::int32_t partFlag = 1;    // 1 the object is a tool, 0 a holder
  std::int32_t toolNumber = 0;  // the number the user gave the tool
  qorm::cnc::Assembly assembly;

  ToolObject() { assembly.Reset(); }
  ToolObject(const ToolObject&) = default;
  ToolObject& operator=(const ToolObject&) = default;
  ToolObject(ToolObject&&) noexcept = default;
  ToolObject& operator=(ToolObject&&) noexcept = default;
  ~ToolObject() override = default;

  // The tool parameter block: "begin_toolparameter", the assembly's ID, the 18 values of
  // its tool (TYPE, FLUTE, then LENGTH ... PARAM3 with six decimals), "end_toolparameter".
  std::string ToolParameterBlock() const;

  // Writes the mesh as ASCII STL followed by the tool parameter block, as one file through
  // a temporary file. 1 when it could not be written; the previous file is then left as it
  // was (never a block appended to old contents).
  int WriteToolFile(const std::filesystem::path& file) const;

  // Resets the assembly, reads the mesh (either STL form, normals recomputed) and then the
  // block: the first line that is "begin_toolparameter" after leading blanks, the ID on the
  // next line, the values on the one after. Values missing from a short line keep their
  // reset values. 1 when the mesh cannot be read; a missing block is no failure.
  int ReadToolFile(const std::filesystem::path& file);
};

}  // namespace lumivane
