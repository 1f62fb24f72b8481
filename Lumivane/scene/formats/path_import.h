// The choice of path reader for a file: by its extension, or by the kind the user picked.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/viewer_settings.h"
#include "libQorm/math/point3.h"

namespace lumivane {

// What a reader needs beyond the file: the viewer settings and the start point of a G-code
// import (where the machine stands before the first line; the import dialog's default).
struct PathImportOptions {
  ViewerSettings settings;
  qorm::math::Point3 ncStart{0.0, 0.0, 500.0};
};

// The indices of the file-type list that the viewer offers for a file it does not know
// (0 to 15, in the list's order).
enum PathFileKind : int {
  kKindPackage = 0,      // "Torvek VELMORA Files (kqz)"
  kKindStl = 1,          // "STL Files"
  kKindSyncPackage = 2,  // "VELMORA sync package Files"
  kKindPath = 3,         // "VELMORA Path Files"
  kKindApt = 4,          // "APT Files"
  kKindDxf = 5,          // "DXF Files"
  kKindCadCam = 6,       // "Kalvro-CAD/CAM Files"
  kKindNcData = 7,       // "NC Data Files"
  kKindKukaSrc = 8,      // "Kuka SRC Files"
  kKindKukaCnc = 9,      // "Kuka CNC Files"
  kKindFanucLs = 10,     // "Fanuc LS Files"
  kKindYaskawaJbi = 11,  // "Yaskawa JBI Files"
  kKindOtcNachi = 12,    // "OTC/NACHI Files"
  kKindKawasaki = 13,    // "Kawasaki Files"
  kKindAbb = 14,         // "ABB Files"
  kKindDenso = 15,       // "DENSO Files"
};

// The entry of the file-type list that a file's extension (compared without regard to case)
// stands for, as the viewer opens it: "stl" 1; "path" 3; "apt" and "aptsource" 4; "kqz" 0;
// "qvard" 2; "dxf" and "vzq" 5 (a drawing, read by its extension); "qzw", "qv2" and "qv7" 6;
// the robot programs' extensions their entries 8 to 15, where an extension of decimal digits
// only, or none at all, is OTC/NACHI (12). Nothing for every other extension: the user is
// asked. G-code (7) and KUKA CNC (9) have no extension of their own.
std::optional<PathFileKind> PathFileKindForExtension(const std::filesystem::path& file);

// The outcome of an import through the dispatcher.
enum class PathImportResult {
  kRead,      // the reader returned 0; its paths are in the output
  kFailed,    // the reader returned non-zero; the output is empty
  kNoReader,  // no path reader for this extension or kind; the output is empty
};

// Reads the paths of `file` with the reader its extension calls for (the entry of
// PathFileKindForExtension, read as ImportPathsByKind reads it): a ".path" file whose stem is
// "velmora" in any case through ReadPackagePathFile, every other ".path" file through
// ReadPathFile, ".apt" and ".aptsource" through ReadAptFile, robot programs through
// ImportRobotProgram with the kind of their extension. `out` is emptied first.
PathImportResult ImportPathsByExtension(const std::filesystem::path& file,
                                        const PathImportOptions& options,
                                        std::vector<PathObject>& out);

// Reads the paths of `file` with the reader of the file-type list's entry `kind` (the robot
// program entries through ImportRobotProgram); kinds without a path reader give kNoReader. `out` is
// emptied first.
PathImportResult ImportPathsByKind(const std::filesystem::path& file, int kind,
                                   const PathImportOptions& options, std::vector<PathObject>& out);

}  // namespace lumivane
