/*
 * Picks the reader for a path file, from its extension or from a kind the caller gives, and fills
 * a list of paths with what it reads. The extension route only looks up a kind and hands it to the
 * kind route, which empties the list, runs the matching reader and then shares the arc vertex
 * budget over the result. Knowing a kind does not mean it can be read here, so a recognised
 * extension can still end in kNoReader.
 */
#include "Lumivane/scene/formats/path_import.h"

#include "Lumivane/scene/formats/apt.h"
#include "Lumivane/scene/formats/nc_data.h"
#include "Lumivane/scene/formats/path_file.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "libQorm/filesystem/path.h"

namespace lumivane {
namespace {

PathImportResult ReadPathsByKind(const std::filesystem::path& file, int kind,
                                 const PathImportOptions& options, std::vector<PathObject>& out);

// Path files without any path still count as read, since their reader returns 0 for them; kFailed
// covers every nonzero code.
PathImportResult ResultOf(int readerResult) {
  return readerResult == 0 ? PathImportResult::kRead : PathImportResult::kFailed;
}

PathImportResult ReadPathFileByName(const std::filesystem::path& file,
                                    const PathImportOptions& options,
                                    std::vector<PathObject>& out) {
  // The stem alone decides: "Velmora.path" goes to the reader that detects the encoding and drops
  // point comments, "part.path" to the extended-dialect one.
  const bool package =
      qorm::filesystem::CompareNamesNoCase(qorm::filesystem::Path(file).GetStem(), L"velmora") == 0;
  return ResultOf(package ? ReadPackagePathFile(file, out, options.settings)
                          : ReadPathFile(file, out, options.settings));
}

}  // namespace

std::optional<PathFileKind> PathFileKindForExtension(const std::filesystem::path& file) {
  struct Entry {
    const wchar_t* extension;
    PathFileKind kind;
  };
  static constexpr Entry kEntries[] = {
      {L"stl", kKindStl},  {L"apt", kKindApt}, {L"aptsource", kKindApt}, {L"path", kKindPath},
      {L"kqz", kKindPackage}, {L"qvard", kKindSyncPackage}, {L"dxf", kKindDxf},
      {L"vzq", kKindDxf},  {L"qzw", kKindCadCam}, {L"qv2", kKindCadCam}, {L"qv7", kKindCadCam},
  };
  const std::wstring extension = qorm::filesystem::Path(file).GetExtension();
  for (const Entry& entry : kEntries) {
    if (qorm::filesystem::CompareNamesNoCase(extension, entry.extension) == 0) return entry.kind;
  }
  // A name without extension counts as digits only.
  const int robotKind = extension.empty() ? kRobotOtcNachi : RobotProgramKindForExtension(file);
  // The shift keeps an entry's distance from the KUKA one, so both enums must list the robots in
  // the same order. ReadPathsByKind applies the inverse.
  if (robotKind >= kRobotKukaKrl && robotKind <= kRobotDenso) {
    return static_cast<PathFileKind>(robotKind - kRobotKukaKrl + kKindKukaSrc);
  }
  return std::nullopt;
}

PathImportResult ImportPathsByExtension(const std::filesystem::path& file,
                                        const PathImportOptions& options,
                                        std::vector<PathObject>& out) {
  // Needed for an unknown extension, where ImportPathsByKind, which also clears, is not called.
  out.clear();
  const auto kind = PathFileKindForExtension(file);
  return kind ? ImportPathsByKind(file, *kind, options, out) : PathImportResult::kNoReader;
}

PathImportResult ImportPathsByKind(const std::filesystem::path& file, int kind,
                                   const PathImportOptions& options, std::vector<PathObject>& out) {
  out.clear();
  const PathImportResult result = ReadPathsByKind(file, kind, options, out);
  // Every path of the file draws on one vertex budget.
  ShareArcVertexBudget(out);
  return result;
}

namespace {

PathImportResult ReadPathsByKind(const std::filesystem::path& file, int kind,
                                 const PathImportOptions& options, std::vector<PathObject>& out) {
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
    // A robot kind without an importer reports kNoReader, not kFailed.
    if (HasRobotImporter(robotKind)) {
      return ResultOf(ImportRobotProgram(file, robotKind, options, out));
    }
  }
  return PathImportResult::kNoReader;
}

}  // namespace

}  // namespace lumivane
