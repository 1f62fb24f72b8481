// Fuzz target: one robot program reader (chosen at build time) over arbitrary program text.
// The text is also the only file beside it, so calls of the program itself are followed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Lumivane/scene/formats/denso_pac.h"
#include "Lumivane/scene/formats/kawasaki_as.h"
#include "Lumivane/scene/formats/otc.h"
#include "Lumivane/scene/formats/robot_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = std::filesystem::path("/fuzz") / ROBOT_FUZZ_FILE;
  lumivane::ProgramText text{file, std::string(reinterpret_cast<const char*>(data), size)};
  lumivane::MemoryProgramFiles files;
  files.Add(file, text.bytes);
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings, {4, 64});
  lumivane::PathObject path;
  context.ReadMain(
      text, [&](const lumivane::ProgramText& t) { return ROBOT_FUZZ_READER(t, context, path); });
  path.CalcBoundsBox();
  path.BuildVertexArray(settings);
  return 0;
}
