// Fuzz target: the KUKA CNC reader, with the input also present as a callable subprogram.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/kuka_cnc.h"
#include "libQorm/filesystem/path.h"

namespace {

// One subprogram, "SUB.cnc" in any case, holding `bytes`.
class OneSubprogram : public lumivane::ProgramFileLookup {
 public:
  explicit OneSubprogram(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<lumivane::ProgramText> Open(const std::filesystem::path&,
                                            std::wstring_view name) override {
    if (qorm::filesystem::CompareNamesNoCase(name, L"SUB.cnc") != 0) return std::nullopt;
    return lumivane::ProgramText{"prog/SUB.cnc", bytes_};
  }

 private:
  std::string bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  OneSubprogram files(bytes);
  const lumivane::ViewerSettings settings;
  lumivane::RobotImportContext context(files, settings);
  const lumivane::ProgramText text{"prog/main.cnc", bytes};
  std::vector<lumivane::PathObject> paths;
  context.ReadMain(text, [&](const lumivane::ProgramText& t) {
    return lumivane::ParseKukaCncProgram(t, context, paths);
  });
  return 0;
}
