// Runs the files of a batch on several threads while the calling thread keeps the progress
// and the cancel, so that one file's waits on the disk overlap another's work.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace robot_editor {

// How many threads a batch of `files` files uses: the processors this process may run on,
// at least two (a file's flushes then overlap the next file's conversion even on one
// processor), at most eight, never more than the files.
std::size_t BatchWorkerCount(std::size_t files);

// Whether the files can be processed in any order with the same result: no file is listed
// twice (by name or as the same file on disk) and none is another's "<name>.bak", which the
// other's backup would replace.
bool BatchFilesAreIndependent(const std::vector<std::filesystem::path>& files);

// Calls `work(index, worker)` for the indices 0 to count - 1 on `workers` threads (worker is
// 0 to workers - 1, and no two calls with the same worker run at once). Before index i is
// handed out, `next(i)` is called on the calling thread; when it returns false no further
// index is handed out. Returns once every index handed out has finished, with their count.
// An exception thrown by `work` stops the handing out and is thrown again here once the
// threads have ended.
std::size_t RunBatchWorkers(std::size_t count, std::size_t workers,
                            const std::function<bool(std::size_t index)>& next,
                            const std::function<void(std::size_t index, std::size_t worker)>& work);

}  // namespace robot_editor
