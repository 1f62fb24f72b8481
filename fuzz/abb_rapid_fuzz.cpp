// Fuzz target: the ABB RAPID reader, with the input also present as a callable module file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Lumivane/scene/formats/abb_rapid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  lumivane::MemoryProgramFiles files;
  files.Add("prog/module.mod", bytes);
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  const lumivane::ProgramText text{"prog/main.mod", bytes};
  lumivane::PathObject path;
  context.ReadMain(text, [&](const lumivane::ProgramText& t) {
    return lumivane::ParseAbbTargets(t, context, path);
  });
  return 0;
}
