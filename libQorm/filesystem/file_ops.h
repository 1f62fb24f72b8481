// Whole-file helpers: listing, finding by name regardless of case, sizes, copying, removal.
#pragma once

#include <cstdint>
#include <vector>

#include "libQorm/filesystem/path.h"

namespace qorm::filesystem {

// Empties `entries`, then appends folder/name for every entry of the folder (files and
// folders, without "." and ".."), sorted by name without regard to case (names that differ
// only in case in byte order). Returns the count; 0 when the folder cannot be listed.
int ListDirectory(const Path& folder, std::vector<Path>& entries);

// Appends to `files` (not emptied first) every entry below `folder` that is not a folder,
// depth first in ListDirectory order: a sub-folder's files come where the sub-folder stands.
// Links are followed, but each folder is entered once (by device and inode), so a link to a
// parent folder ends instead of looping; a link to a file, and a link that leads nowhere,
// are listed as files. Folders that cannot be listed add nothing. Returns the vector's size.
int ListFilesRecursive(const Path& folder, std::vector<Path>& files);

// The entry of `folder` whose name equals `name` without regard to case; an exact match
// wins, otherwise the first match in `ListDirectory` order. Empty when there is none, and
// when `name` is empty, ".", "..", or holds a '/' (only names inside the folder are found).
Path FindFileNoCase(const Path& folder, std::wstring_view name);

// The size of the file in bytes (64-bit); 0 when it cannot be read.
std::uint64_t GetFileSize(const Path& path);

// Creates the folder with all missing parents: 0 on success (also when it exists already),
// 1 on failure.
int CreateDirectories(const Path& path);

// Removes a file, a symbolic link (not its target) or an empty folder: 0 on success (also
// when nothing is there), 1 on failure.
int RemovePath(const Path& path);

// Removes the folder with everything in it, depth first. Symbolic links are never followed:
// a link inside the tree is removed as a link and its target survives, and a link given as
// `folder` is itself removed. Entries that fail are left and the walk goes on; the result
// is that of removing the folder itself: 0 on success, 1 on failure.
int RemoveDirectoryTree(const Path& folder);

// Copies a file over `target` (an existing target is overwritten): 0 on success, 1 when the
// source does not exist or the copy fails.
int CopyFileOverwrite(const Path& source, const Path& target);

}  // namespace qorm::filesystem
