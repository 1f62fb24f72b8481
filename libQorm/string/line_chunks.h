// Parsing a text in chunks cut at line starts, on several threads, with the chunk results
// handed back in text order.
//
// A line reader splits its work in two: a chunk parser that reads the lines of one chunk
// into a chunk-local result without touching the reader's state (it runs on a worker
// thread), and a join that takes those results one after the other, in text order, on the
// calling thread and applies what depends on the lines before (modal state, the current
// position, the path being filled). Only a window of chunks is in flight at a time, so the
// chunk results never hold more than a few chunks' worth of memory, and the join can stop
// the work at any chunk (end of program, cancel).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace qorm::string {

// How a text is cut and on how many threads its chunks are parsed.
struct LineChunking {
  static constexpr std::size_t kDefaultBytes = std::size_t{256} << 10;
  // Worker threads; 0 takes one per processor (std::thread::hardware_concurrency), 1 parses
  // every chunk on the calling thread.
  unsigned threads = 0;
  // When above 0, every chunk holds this many lines (the last one fewer); else a chunk
  // holds `bytes` bytes, extended to the next line start.
  std::size_t lines = 0;
  std::size_t bytes = kDefaultBytes;
};

// The chunking the readers use: a process-wide setting for tools and tests (the readers'
// results never depend on it).
LineChunking DefaultLineChunking();
void SetDefaultLineChunking(const LineChunking& chunking);

// The worker threads `chunking` asks for on this machine (at least 1).
unsigned ChunkThreads(const LineChunking& chunking);

// The offsets where the chunks of `text` start, each a line start (0 first), followed by
// text.size(): chunk k is [starts[k], starts[k + 1]). An empty text has no chunk.
std::vector<std::size_t> CutAtLineStarts(std::string_view text, const LineChunking& chunking);

// Runs work(k) for k = 0 .. count-1 on up to `threads` worker threads and done(k) for each
// on the calling thread, in order, after work(k) has returned. At most a window of a few
// chunks per thread runs ahead of the last done, so work(k) may fill slot k % Window(threads)
// of a ring. done returning false stops: no done follows, and no new work starts. An
// exception thrown by work(k) is thrown from here when done(k) would be called; one thrown by
// done leaves here after the workers have stopped. With threads <= 1 (or when no thread can be
// started) all runs on the calling thread.
void RunChunksInOrder(std::size_t count, unsigned threads,
                      const std::function<void(std::size_t)>& work,
                      const std::function<bool(std::size_t)>& done);

// The ring size RunChunksInOrder keeps for `threads`.
std::size_t ChunkWindow(unsigned threads);

// Cuts `text` as `chunking` says, parses each chunk with parse(chunk, begin, result) on the
// worker threads and hands the results in order to join(result, begin) on the calling thread;
// join returning false stops. `begin` is the chunk's offset in `text`. The results live in
// `ring`, grown to the window as needed and kept by the caller across calls: parse must first
// empty the result it is given (clearing keeps the room an earlier chunk made, so neither a
// later chunk nor a later call pays for it again). Returns false when a join stopped the work.
template <class Result, class Parse, class Join>
bool ParseLineChunks(std::string_view text, const LineChunking& chunking,
                     std::vector<Result>& ring, Parse&& parse, Join&& join) {
  const std::vector<std::size_t> starts = CutAtLineStarts(text, chunking);
  const std::size_t count = starts.empty() ? 0 : starts.size() - 1;
  const unsigned threads = ChunkThreads(chunking);
  const std::size_t window = ChunkWindow(threads);
  if (ring.size() < std::min(count, window)) ring.resize(std::min(count, window));
  bool stopped = false;
  RunChunksInOrder(
      count, threads,
      [&](std::size_t k) {
        parse(text.substr(starts[k], starts[k + 1] - starts[k]), starts[k], ring[k % window]);
      },
      [&](std::size_t k) {
        const bool go = join(ring[k % window], starts[k]);
        if (!go) stopped = true;
        return go;
      });
  return !stopped;
}

// The same with a ring of its own.
template <class Result, class Parse, class Join>
bool ParseLineChunks(std::string_view text, const LineChunking& chunking, Parse&& parse,
                     Join&& join) {
  std::vector<Result> ring;
  return ParseLineChunks(text, chunking, ring, std::forward<Parse>(parse),
                         std::forward<Join>(join));
}

// Calls `line(text, end)` for each line of a chunk: `text` without its LF, `end` the offset
// just past the LF (for a last line without LF: the line's start). Lines are what lies between
// LFs; a chunk that ends without LF ends with that line unless it is empty.
template <class Line>
void ForEachChunkLine(std::string_view chunk, Line&& line) {
  std::size_t pos = 0;
  const std::size_t size = chunk.size();
  while (pos < size) {
    const void* hit = std::memchr(chunk.data() + pos, '\n', size - pos);
    if (hit == nullptr) {
      line(chunk.substr(pos), pos);
      return;
    }
    const std::size_t nl = static_cast<std::size_t>(static_cast<const char*>(hit) - chunk.data());
    line(chunk.substr(pos, nl - pos), nl + 1);
    pos = nl + 1;
  }
}

}  // namespace qorm::string
