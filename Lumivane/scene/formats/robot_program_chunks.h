// Reading a robot program's lines in chunks on worker threads: each chunk's lines are scanned
// into a chunk-local record without the reader's state, and the records are applied to the
// path one chunk after the other, in program order, on the calling thread.
#pragma once

#include <Eigen/Core>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/path_point.h"
#include "libQorm/math/point3.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/string/line_chunks.h"

namespace lumivane::robot_text {

// Calls `visit(line)` for each line of a chunk of a program's bytes (cut at line starts),
// split and handed over as ForEachLineFrom does them: a CR before the LF dropped, a plain
// ASCII line as its own bytes, any other line decoded with `coding`. A chunk that ends with
// a LF has no empty line after it.
template <class Visit>
void ForEachCodedChunkLine(std::string_view chunk, LineCoding coding, Visit&& visit) {
  std::wstring decoded;
  qorm::string::ForEachChunkLine(chunk, [&](std::string_view raw, std::size_t end) {
    const std::size_t start = static_cast<std::size_t>(raw.data() - chunk.data());
    if (end > start + raw.size() && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (IsAsciiBytes(raw)) {
      visit(raw);
    } else {
      decoded = DecodeLineBytes(raw, coding);
      visit(std::wstring_view(decoded));
    }
  });
}

// A move's target as a chunk scan makes it ready: the position and the X-Y-Z angles of the
// tool direction, the costly part of a point; the type and feed are the path's to give. Far
// smaller than a PathPoint, so a window of chunks in flight stays small.
struct MotionTarget {
  qorm::math::Point3 position;
  Eigen::Vector3d angles;
};

// The target at `position` whose angles are those of `toolDirection` (as MakeMotionPoint
// gives them).
inline MotionTarget MakeMotionTarget(const qorm::math::Point3& position,
                                     const Eigen::Vector3d& toolDirection) {
  return {position, ToolVectorToEulerXYZ(toolDirection).value_or(Eigen::Vector3d::Zero())};
}

// Appends the point MakeMotionPoint(type, ...) would make of `target` and `feed`.
inline PathPoint& AppendMotionPoint(std::vector<PathPoint>& points, std::int32_t type,
                                    const MotionTarget& target, double feed) {
  PathPoint& point = points.emplace_back();
  point.Clear();
  point.type = type;
  point.position = target.position;
  point.angles = target.angles;
  point.feed = feed;
  return point;
}

// The records of a chunk of a program's lines: its steps in program order, and what the steps
// take one after the other: speeds (or feeds), move targets and called file names.
template <class Step>
struct StepChunk {
  std::vector<Step> steps;
  std::vector<double> speeds;
  std::vector<MotionTarget> targets;
  std::vector<std::wstring> calls;
  void Clear() {
    steps.clear();
    speeds.clear();
    targets.clear();
    calls.clear();
  }
};

// The largest chunk the robot program readers cut.
inline constexpr std::size_t kMaxChunkBytes = std::size_t{128} << 10;

// Reads the lines of a program's bytes: `scan(line, chunk)` for each line (either kind of
// line, see ForEachLine) into the chunk it belongs to, on worker threads as the default line
// chunking says, then `join(chunk, lines)` for each chunk in program order on the calling
// thread, with the count of the chunk's lines; a join that returns false ends the reading. `scan`
// must leave the reader's state alone; a Chunk has Clear(). A UTF-16 text is decoded whole and
// scanned as one chunk on the calling thread. Empty lines are not scanned (for the readers that use
// this they say nothing).
//
// When `fill` is given, the join appends points to it: on more than one thread the workers
// make ready the room the next points will take (the clearing of fresh memory is a large part
// of reading a big program), once the reader has reserved it.
template <class Chunk, class Scan, class Join>
void ReadProgramChunks(std::string_view bytes, Scan&& scan, Join&& join,
                       const std::vector<PathPoint>* fill = nullptr) {
  if (IsUtf16Text(bytes)) {
    Chunk chunk;
    chunk.Clear();
    std::size_t lines = 0;
    ForEachLine(bytes, [&](auto line) {
      ++lines;
      if (!line.empty()) scan(line, chunk);
      return true;
    });
    join(chunk, lines);
    return;
  }
  struct Counted {
    Chunk chunk;
    std::size_t lines = 0;
  };
  constexpr std::size_t kPagesAhead = std::size_t{8} << 20;
  qorm::os::PagesAhead ahead;
  const TextStart start = ProgramTextStart(bytes);
  // A chunk's records can take several times the room of its text (a short move line becomes
  // a target of six doubles): chunks of at most kMaxChunkBytes keep the window of chunks in
  // flight to a few MiB.
  qorm::string::LineChunking chunking = qorm::string::DefaultLineChunking();
  chunking.bytes = std::min(chunking.bytes, kMaxChunkBytes);
  // On one thread making room ready ahead would only clear memory that may never be used.
  if (qorm::string::ChunkThreads(chunking) <= 1) fill = nullptr;
  qorm::string::ParseLineChunks<Counted>(
      bytes.substr(start.offset), chunking,
      [&](std::string_view text, std::size_t, Counted& counted) {
        if (fill != nullptr) ahead.Run();
        counted.chunk.Clear();
        counted.lines = 0;
        ForEachCodedChunkLine(text, start.coding, [&](auto line) {
          ++counted.lines;
          if (!line.empty()) scan(line, counted.chunk);
        });
      },
      [&](Counted& counted, std::size_t) {
        bool go = true;
        if constexpr (std::is_same_v<decltype(join(counted.chunk, counted.lines)), bool>) {
          go = join(counted.chunk, counted.lines);
        } else {
          join(counted.chunk, counted.lines);
        }
        if (fill != nullptr) {
          ahead.Ask(fill->data() + fill->size(), fill->data() + fill->capacity(), kPagesAhead);
        }
        return go;
      });
}

// Reserves room in `points` for `more` points past those it holds, backed by huge pages,
// when it has less; the room is virtual until written. Without the room the list simply
// grows as points come.
void ReservePoints(std::vector<PathPoint>& points, std::size_t more);

}  // namespace lumivane::robot_text
