// Whole-file replacement that never leaves a half-written target behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qorm::filesystem {

// The process's file-mode creation mask, read without changing it (so it is safe while other
// threads create files); 022 when the system does not say.
mode_t ProcessUmask();
// The permission bits of a new file: 0666 less the mask.
mode_t NewFileMode();

// Whether `file` is an existing regular file its user may not write: no write bit at all
// (even for the superuser), or none that applies to the process's user.
bool IsReadOnlyFile(const std::filesystem::path& file);

// Replaces the contents of `target` with `bytes`: the bytes go to a new temporary file in
// the target's folder, are flushed to disk and then renamed over the target. A symbolic
// link is written through (its final target is replaced, the link stays), and an existing
// file keeps its permission bits (and its group where the user may give it). A read-only
// target (IsReadOnlyFile) is refused. On failure returns false, leaves the previous file
// untouched, removes the temporary file, leaves the cause in errno (EACCES for a read-only
// target or a folder the user may not write, EROFS, ENOSPC ...) and, when `error` is given,
// describes the failure.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);

// Hands the bytes to the file piece by piece through `sink`.
using ByteSink = std::function<bool(std::string_view bytes)>;

// The same replacement for contents made piece by piece, so they never need to be in memory
// as a whole: `produce` passes every piece to the sink it gets, in order, and returns true.
// The sink returns false once a write has failed; `produce` should then stop and return
// false. When `produce` returns false (or the sink failed) nothing is replaced.
bool WriteFileAtomic(const std::filesystem::path& target,
                     const std::function<bool(const ByteSink& sink)>& produce,
                     std::string* error = nullptr);

}  // namespace qorm::filesystem
