// The per-user private runtime folder that holds lock files and other rendezvous points.
#pragma once

#include <filesystem>
#include <string>

namespace qorm::platform {

// Returns the per-user runtime folder. That is $XDG_RUNTIME_DIR when it names an absolute
// folder owned by the user and closed to others (no group or other permission bits); else the
// folder "qorm-runtime-<uid>" under the temporary root ($TMPDIR when absolute, else /tmp),
// created with mode 0700 when missing. A folder of that name that is a symbolic link, belongs
// to another user or is open to others is refused: the result is then an empty path and
// `error`, when given, says why.
std::filesystem::path RuntimeFolder(std::string* error = nullptr);

}  // namespace qorm::platform
