// Whole-file replacement that never leaves a half-written target behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qorm::filesystem {

// Replaces the contents of `target` with `bytes`: the bytes go to a new temporary file in
// the target's folder, are flushed to disk and then renamed over the target. A symbolic
// link is written through (its final target is replaced, the link stays), and an existing
// file keeps its permission bits. On failure returns false, leaves the previous file
// untouched, removes the temporary file and, when `error` is given, describes the failure.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);

}  // namespace qorm::filesystem
