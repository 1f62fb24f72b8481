// Where the pack's data files (the stroke font, small configuration tables) are found.
#pragma once

#include <filesystem>
#include <string_view>

namespace qorm::util {

// The data file `name`: in the folder QORM_DATA_DIR names when that is set; else the first
// that exists of the program's folder, its "data" folder and the build tree's data folder.
// When none exists, the path in the program's folder.
std::filesystem::path FindDataFile(std::string_view name);

}  // namespace qorm::util
