// Shared body of the robot program fuzz targets: one input read as a program from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/robot_import.h"

// Reads the input through `reader` as "cell/main.<ext>". The text before the first NUL byte
// is the program; the rest is also there as the file `sibling` (the KRL .dat), and the whole
// input as "cell/SUB.<ext>", so calls and look-ups have something to find. Then bounds and
// drawing polyline are built as the viewer does.
inline int FuzzRobotProgram(const std::uint8_t* data, std::size_t size, const char* extension,
                            const char* sibling, lumivane::RobotProgramReader reader) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  lumivane::MemoryProgramFiles files;
  if (nul != std::string_view::npos) {
    files.Add(std::string("cell/") + sibling, std::string(bytes.substr(nul + 1)));
  }
  files.Add(std::string("cell/SUB.") + extension, std::string(bytes));
  lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  lumivane::PathObject path;
  const lumivane::ProgramText text{std::string("cell/main.") + extension,
                                   std::string(bytes.substr(0, nul))};
  context.ReadMain(text, [&](const lumivane::ProgramText& t) { return reader(t, context, path); });
  path.CalcBoundsBox();
  path.BuildVertexArray(settings);
  return 0;
}
