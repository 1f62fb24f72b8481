// Fuzz target: the yaskawa program reader on a program text held in memory.
#include "Lumivane/scene/formats/yaskawa_jbi.h"
#include "fuzz/robot_program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzRobotProgram(data, size, "jbi", "main.dat", lumivane::ReadYaskawaProgram);
}
