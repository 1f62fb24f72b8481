#include "Lumivane/scene/formats/path_import.h"

#include "Lumivane/scene/formats/apt.h"
#include "Lumivane/scene/formats/nc_data.h"
#include "Lumivane/scene/formats/path_file.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "libQorm/filesystem/path.h"

namespace lumivane {
namespace {

PathImportResult ResultOf(int readerResult) {
  return readerResult == 0 ? PathImportResult::kRead : PathImportResult::kFailed;
}

PathImportResult ReadPathFileByName(const std::filesystem::path& file,
                                    const PathImportOptions& options,
                                    std::vector<PathObject>& out) {
  const bool package =
      qorm::filesystem::CompareNamesNoCase(qorm::filesystem::Path(file).GetStem(), L"velmora") == 0;
  return ResultOf(package ? ReadPackagePathFile(file, out, options.settings)
                          : ReadPathFile(file, out, options.settings));
}

}  // namespace

PathImportResult ImportPathsByExtension(const std::filesystem::path& file,
                                        const PathImportOptions& options,
                                        std::vector<PathObject>& out) {
  out.clear();
  const qorm::filesystem::Path name(file);
  if (name.HasExtension(L"path")) return ReadPathFileByName(file, options, out);
  if (name.HasExtension(L"apt") || name.HasExtension(L"aptsource")) {
    return ResultOf(ReadAptFile(file, out, options.settings));
  }
  if (const int kind = RobotProgramKindForExtension(file); HasRobotImporter(kind)) {
    return ResultOf(ImportRobotProgram(file, kind, options, out));
  }
  return PathImportResult::kNoReader;
}

PathImportResult ImportPathsByKind(const std::filesystem::path& file, int kind,
                                   const PathImportOptions& options, std::vector<PathObject>& out) {
  out.clear();
  switch (kind) {
    case kKindPath:
      return ReadPathFileByName(file, options, out);
    case kKindApt:
      return ResultOf(ReadAptFile(file, out, options.settings));
    case kKindNcData:
      return ResultOf(ImportNCData(out, file, options.ncStart, options.settings));
    default:
      break;
  }
  // The robot program entries of the list follow the order of the robot program kinds.
  if (kind >= kKindKukaSrc && kind <= kKindDenso) {
    const int robotKind = kind - kKindKukaSrc + kRobotKukaKrl;
    if (HasRobotImporter(robotKind)) {
      return ResultOf(ImportRobotProgram(file, robotKind, options, out));
    }
  }
  return PathImportResult::kNoReader;
}

}  // namespace lumivane
