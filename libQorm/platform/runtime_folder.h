// The per-user private runtime folder that holds lock files and other rendezvous points.
#pragma once

#include <filesystem>
#include <string>

namespace qorm::platform {

// Returns the per-user runtime folder. That is $XDG_RUNTIME_DIR when it names an absolute
// folder (not a link) owned by the user and closed to others (no group or other permission
// bits); else the private per-user temporary folder (filesystem::Path::GetTempDirectory,
// which makes and checks it the same way). When neither is usable the result is an empty
// path and `error`, when given, says why.
std::filesystem::path RuntimeFolder(std::string* error = nullptr);

}  // namespace qorm::platform
