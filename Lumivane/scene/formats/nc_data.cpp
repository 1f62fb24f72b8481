#include "Lumivane/scene/formats/nc_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fstream>
#include <istream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/nc_param_line.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/math/arc.h"
#include "libQorm/math/intersect.h"
#include "libQorm/math/point.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/string/number.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/line_chunks.h"
#include "libQorm/string/number_text.h"

namespace lumivane {
namespace {

using qorm::math::Arc;
using qorm::math::Point;
using qorm::math::Point3;

constexpr int kDecimals = 6;
// An arc end this close to its start (in both plane coordinates) closes a full circle, and
// a chord at most this much longer than the diameter still makes a half circle.
constexpr double kArcClosure = 0.002;
constexpr std::size_t kBlockBytes = std::size_t{1} << 22;
// How far ahead of the points being written their room is made ready by the worker threads
// (the clearing of fresh memory is a large part of reading a big program).
constexpr std::size_t kPagesAhead = std::size_t{32} << 20;
// Typical length of a CAM line, for reserving room for the points still to come.
constexpr std::size_t kTypicalLineLength = 24;

constexpr std::uint32_t Bit(char letter) { return std::uint32_t{1} << (letter - 'A'); }
// The words that make a line a move once a motion code is set.
constexpr std::uint32_t kMoveWords = Bit('X') | Bit('Y') | Bit('Z') | Bit('A') | Bit('B') |
                                     Bit('C') | Bit('I') | Bit('J') | Bit('K') | Bit('R');
constexpr std::uint32_t kAngleWords = Bit('A') | Bit('B') | Bit('C');
constexpr std::uint32_t kDirectionWords = Bit('I') | Bit('J') | Bit('K');

// The line as the word reader sees it: an ASCII line is its own bytes; any other line is
// decoded (legacy code page, or UTF-8 after a UTF-8 byte-order mark) and each character
// beyond ASCII becomes '?' in `narrow`. In a double-byte code page a character's second byte
// can be an ASCII letter or digit, so such a line is never read byte by byte.
std::string_view WordText(std::string_view line, bool utf8, std::string& narrow) {
  if (qorm::string::IsAsciiBytes(line)) return line;
  const std::wstring wide =
      utf8 ? qorm::string::Utf8ToWide(line) : qorm::string::AnsiToWide(line);
  narrow.assign(wide.size(), '?');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] >= 0 && wide[i] < 0x80) narrow[i] = static_cast<char>(wide[i]);
  }
  return narrow;
}

// Hands the stream's text to `text(lines, utf8, consumed)` in large blocks, each holding
// whole lines (the last block may end with a line without line end); `consumed` counts the
// bytes handed over before the block (the lines' offsets add to it). A UTF-16LE text (with
// its byte-order mark) is decoded first and its lines go one by one to `wideLine`, narrowed
// (see WordText). Stops when a callback returns false. False when the stream failed.
template <typename OnText, typename OnWideLine>
bool ForEachByteBlock(std::istream& in, std::uint64_t totalBytes, OnText&& text,
                      OnWideLine&& wideLine) {
  // Small inputs get a block of their size; a line longer than the block grows it.
  const std::size_t blockBytes =
      totalBytes == 0 ? kBlockBytes
                      : static_cast<std::size_t>(std::min<std::uint64_t>(totalBytes + 1, kBlockBytes));
  std::string block(blockBytes, '\0');
  std::size_t have = 0;
  bool first = true;
  bool utf8 = false;
  std::uint64_t consumed = 0;
  for (;;) {
    in.read(block.data() + have, static_cast<std::streamsize>(block.size() - have));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    have += got;
    std::size_t pos = 0;
    if (first) {
      first = false;
      if (have >= 2 && block[0] == '\xFF' && block[1] == '\xFE') {
        block.resize(have);
        block += scene_text::ReadStreamBytes(in);
        scene_text::LineReader reader(std::string_view(block), scene_text::LineEncoding::kAnsi);
        std::wstring wide;
        std::string narrow;
        while (reader.Next(wide)) {
          narrow.assign(wide.size(), '?');
          for (std::size_t i = 0; i < wide.size(); ++i) {
            if (wide[i] < 0x80) narrow[i] = static_cast<char>(wide[i]);
          }
          if (!wideLine(std::string_view(narrow))) break;
        }
        return true;
      }
      if (have >= 3 && std::memcmp(block.data(), "\xEF\xBB\xBF", 3) == 0) {
        pos = 3;
        utf8 = true;
      }
    }
    const bool end = got == 0;
    const void* last = memrchr(block.data() + pos, '\n', have - pos);
    if (last != nullptr) {
      const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(last) - block.data()) + 1;
      if (!text(std::string_view(block.data() + pos, stop - pos), utf8, consumed)) return true;
      consumed += stop - pos;
      pos = stop;
    }
    if (end) {
      if (pos < have) text(std::string_view(block.data() + pos, have - pos), utf8, consumed);
      return true;
    }
    std::memmove(block.data(), block.data() + pos, have - pos);
    have -= pos;
    if (have == block.size()) block.resize(block.size() * 2);  // a line longer than a block
  }
}

// The addresses of one line: the last number of each single-letter address A to Z.
struct Words {
  std::uint32_t present = 0;
  double value[26];
  bool Has(char letter) const { return (present & Bit(letter)) != 0; }
  double Get(char letter, double fallback = 0.0) const {
    return Has(letter) ? value[letter - 'A'] : fallback;
  }
};

// The half circle from `start` about `centre` in the direction `d` (+1 counter-clockwise).
Arc HalfCircle(const Point& centre, const Point& start, double radius, double d) {
  const double a = Point::Angle(centre, start) - (d < 0 ? std::numbers::pi : 0.0);
  return Arc(centre, radius * d, a, a + std::numbers::pi);
}

Point Midpoint(const Point& a, const Point& b) { return Point((a.x + b.x) / 2, (a.y + b.y) / 2); }

// Of two candidate arcs, the index of the one whose centre is nearer `centre` (the second
// when both are as near).
std::size_t NearerCentre(const std::vector<Arc>& arcs, const Point& centre) {
  return Point::Distance(arcs[0].centre, centre) < Point::Distance(arcs[1].centre, centre) ? 0
                                                                                           : 1;
}

// The points of a G2/G3 move from `start` to `target` in `plane` (17, 18, 19), before the
// work offsets: up to two arcs, each as its start, middle and end point. An arc that is no
// circle through its three points gives none.
struct ArcPlan {
  int count = 0;       // points: 0, 3 or 6
  double p[6][3] = {};  // x, y, z of each
};

void PlanArc(int plane, int motion, const Point3& current, const Point3& target,
             const Words& words, ArcPlan& plan) {
  plan.count = 0;
  // The arc plane's two axes (u, v, in the order that makes G3 counter-clockwise seen from
  // the third axis w) and the centre offsets along them.
  int u = 0, v = 1, w = 2;
  char iu = 'I', iv = 'J';
  if (plane == 18) {
    u = 2, v = 0, w = 1, iu = 'K', iv = 'I';
  } else if (plane == 19) {
    u = 1, v = 2, w = 0, iu = 'J', iv = 'K';
  }
  const double d = motion == 2 ? -1.0 : 1.0;
  const Point start(current[u], current[v]);
  const Point end(target[u], target[v]);
  const double chord = Point::Distance(start, end);
  std::vector<Arc> arcs;
  if (words.Has('R')) {
    const double r = words.Get('R');
    if (qorm::math::ArcsFromTwoPointsRadius(start, end, std::abs(r) * d, arcs) == 0) {
      if (arcs.size() == 2) {
        const double s0 = arcs[0].endAngle - arcs[0].startAngle;
        const double s1 = arcs[1].endAngle - arcs[1].startAngle;
        const bool longArc = r < 0 && std::abs(r) >= 1e-6;
        const bool firstWins = s0 != s1 && (longArc ? s0 > s1 : s0 < s1);
        arcs.erase(arcs.begin() + (firstWins ? 1 : 0));
      }
    } else if (chord > 2 * std::abs(r) && chord - 2 * std::abs(r) <= kArcClosure) {
      // A rounded radius puts the end just beyond the diameter: a half circle.
      arcs.assign(1, HalfCircle(Midpoint(start, end), start, chord / 2, d));
    }
  } else {
    const Point centre(start.x + words.Get(iu), start.y + words.Get(iv));
    const double r = Point::Distance(start, centre);
    if (std::abs(end.x - start.x) <= kArcClosure && std::abs(end.y - start.y) <= kArcClosure) {
      const Arc first = HalfCircle(centre, start, r, d);
      arcs = {first, Arc(centre, r * d, first.startAngle + std::numbers::pi,
                         first.startAngle + 2 * std::numbers::pi)};
    } else if (qorm::math::ArcsFromTwoPointsRadius(start, end, r * d, arcs) == 0) {
      if (arcs.size() == 2) arcs.erase(arcs.begin() + (NearerCentre(arcs, centre) == 0 ? 1 : 0));
    } else if (chord > 2 * r && chord - 2 * r <= kArcClosure) {
      arcs.assign(1, HalfCircle(Midpoint(start, end), start, chord / 2, d));
    }
  }
  for (const Arc& arc : arcs) {
    const Point s = arc.GetStartPoint(), m = arc.GetMidPoint(), e = arc.GetEndPoint();
    Arc check;
    if (qorm::math::ArcFrom3Points(s, m, e, check) != 0) continue;
    const double wStart = current[w], wEnd = target[w];
    const Point inPlane[3] = {s, m, e};
    const double height[3] = {wStart, wStart + (wEnd - wStart) / 2, wEnd};
    for (int k = 0; k < 3; ++k) {
      double* p = plan.p[plan.count++];
      p[u] = inPlane[k].x;
      p[v] = inPlane[k].y;
      p[w] = height[k];
    }
  }
}

// What one line says, read without the machine state: the move words, the G codes that
// change a modal state (in line order), the last feed and tool, program end and tool change.
struct NcLine {
  std::uint64_t consumed = 0;  // bytes up to and including the line end
  std::uint32_t present = 0;   // move words written (their values follow in letter order)
  std::uint32_t gcodes = 0;    // G codes of the line
  std::uint8_t flags = 0;
  static constexpr std::uint8_t kFeed = 1, kTool = 2, kStop = 4, kToolChange = 8;
  // The chunk holds the plan of the line's arc, made on a guess of the machine state.
  static constexpr std::uint8_t kPlannedArc = 16;
};

// An arc planned while its chunk was read, with the state the plan assumed.
struct PlannedArc {
  int plane = 17;
  int motion = 2;
  double start[3] = {};
  double target[3] = {};
  ArcPlan plan;
};

// The lines of one chunk that say anything, with their numbers side by side.
struct NcChunk {
  std::vector<NcLine> lines;
  std::vector<double> values;  // each line's move words, then its feed when it has one
  std::vector<int> gcodes;
  std::vector<int> tools;
  std::vector<PlannedArc> arcs;  // of the lines marked kPlannedArc, in line order
  void Clear() {
    lines.clear();
    values.clear();
    gcodes.clear();
    tools.clear();
    arcs.clear();
  }
};

// The machine state a worker guesses while it reads a chunk, so that the chunk's arcs (the
// costly part of the in-order pass) are planned on the worker: the plane is G17 and the
// coordinates absolute until a line of the chunk says otherwise, the motion is known once a
// line sets it, an axis's position once a move sets it, and the work offsets are taken as
// zero. The in-order pass uses a plan only when the start, end, plane and motion it assumed
// are exactly the machine's, so a wrong guess costs time, never a different result.
class NcGuess {
 public:
  // Follows one line that the in-order pass will see; plans its arc into `chunk` (marking
  // `line`) when the guess knows where it starts and ends.
  void Line(const Words& words, const int* gcodes, std::uint32_t gcodeCount, NcLine& line,
            NcChunk& chunk);

 private:
  int motion_ = -1;
  bool motion_known_ = false;
  int plane_ = 17;
  bool absolute_ = true;
  double position_[3] = {};
  bool known_[3] = {};
};

void NcGuess::Line(const Words& words, const int* gcodes, std::uint32_t gcodeCount, NcLine& line,
                   NcChunk& chunk) {
  bool setOrigin = false;
  for (std::uint32_t g = 0; g < gcodeCount; ++g) {
    const int code = gcodes[g];
    if (code >= 0 && code <= 3) {
      motion_ = code;
      motion_known_ = true;
    } else if (code >= 17 && code <= 19) {
      plane_ = code;
    } else if (code == 28) {
      if (motion_known_ && (motion_ == 2 || motion_ == 3)) motion_ = -1;
    } else if (code == 90 || code == 91) {
      absolute_ = code == 90;
    } else if (code == 92) {
      setOrigin = true;
      motion_ = -1;
      motion_known_ = true;
    } else {
      motion_ = 0;  // 43, 44, 54 to 59, 80
      motion_known_ = true;
    }
  }
  if (setOrigin) {
    for (int axis = 0; axis < 3; ++axis) {
      if (words.Has(static_cast<char>('X' + axis))) known_[axis] = false;
    }
  }
  if ((line.flags & NcLine::kStop) != 0 || (words.present & kMoveWords) == 0) return;
  if (!motion_known_) {
    // Whether the line moves is not known: neither is where the named axes are after it.
    for (int axis = 0; axis < 3; ++axis) {
      if (words.Has(static_cast<char>('X' + axis))) known_[axis] = false;
    }
    return;
  }
  if (motion_ < 0) return;
  // With the start known, so is the end.
  const bool startKnown = known_[0] && known_[1] && known_[2];
  double target[3];
  for (int axis = 0; axis < 3; ++axis) {
    target[axis] = position_[axis];
    const char letter = static_cast<char>('X' + axis);
    if (!words.Has(letter) || (!absolute_ && !known_[axis])) continue;
    const double value = absolute_ ? words.Get(letter) : position_[axis] + words.Get(letter);
    // A move beyond the range of the drawing's floats leaves the axis where it is.
    if (IsDrawable(value)) {
      target[axis] = value;
      known_[axis] = true;
    }
  }
  if (motion_ >= 2 && startKnown) {
    PlannedArc& planned = chunk.arcs.emplace_back();
    planned.plane = plane_;
    planned.motion = motion_;
    std::memcpy(planned.start, position_, sizeof(position_));
    std::memcpy(planned.target, target, sizeof(target));
    PlanArc(plane_, motion_, Point3(position_[0], position_[1], position_[2]),
            Point3(target[0], target[1], target[2]), words, planned.plan);
    line.flags |= NcLine::kPlannedArc;
  }
  for (int axis = 0; axis < 3; ++axis) position_[axis] = target[axis];
}

// True for the G codes that change what the reader draws.
bool IsModalCode(int code) {
  switch (code) {
    case 0: case 1: case 2: case 3: case 17: case 18: case 19: case 28: case 43: case 44:
    case 54: case 55: case 56: case 57: case 58: case 59: case 80: case 90: case 91: case 92:
      return true;
    default:
      return false;  // canned cycles, tool length cancel and the rest draw nothing
  }
}

// Reads one line into `chunk`; blank lines, comment lines and lines without a word the reader
// uses add nothing.
void ReadNcLine(std::string_view raw, std::uint64_t consumed, NcChunk& chunk, NcGuess* guess) {
  std::size_t first = 0;
  while (first < raw.size() && nc_words::IsBlank(raw[first])) ++first;
  if (first == raw.size() || raw[first] == ';' || raw[first] == '#') return;

  Words words;
  NcLine line;
  line.consumed = consumed;
  double feed = 0.0;
  int tool = 0;
  ForEachNcWord(raw.substr(first), [&](std::string_view address, std::string_view value, int) {
    if (address.size() != 1) return;
    const char letter = address[0];
    switch (letter) {
      case 'F': {
        // A number that is no finite value is not written: the word is absent.
        const double number = qorm::string::TextToDouble(value);
        if (std::isfinite(number)) {
          feed = number;
          line.flags |= NcLine::kFeed;
        }
        return;
      }
      case 'T':
        tool = qorm::string::TextToInt(value);
        line.flags |= NcLine::kTool;
        return;
      case 'M': {
        const int m = qorm::string::TextToInt(value);
        if (m == 2 || m == 30) line.flags |= NcLine::kStop;
        if (m == 6) line.flags |= NcLine::kToolChange;
        return;
      }
      case 'G': {
        const int code = qorm::string::TextToInt(value);
        if (IsModalCode(code)) {
          chunk.gcodes.push_back(code);
          ++line.gcodes;
        }
        return;
      }
      default:
        if (letter < 'A' || letter > 'Z' || (kMoveWords & Bit(letter)) == 0) return;
        if (!nc_words::HasDigit(value)) return;  // "X" alone states no coordinate
        const double number = qorm::string::ParseNcNumber(value, kDecimals);
        // No finite value, or one beyond the drawing's floats: the word is absent.
        if (!IsDrawable(number)) return;
        words.value[letter - 'A'] = number;
        words.present |= Bit(letter);
        return;
    }
  });
  if (line.flags == 0 && words.present == 0 && line.gcodes == 0) return;
  line.present = words.present;
  for (std::uint32_t bits = words.present; bits != 0; bits &= bits - 1) {
    chunk.values.push_back(words.value[std::countr_zero(bits)]);
  }
  if ((line.flags & NcLine::kFeed) != 0) chunk.values.push_back(feed);
  if ((line.flags & NcLine::kTool) != 0) chunk.tools.push_back(tool);
  if (guess != nullptr) {
    guess->Line(words, chunk.gcodes.data() + (chunk.gcodes.size() - line.gcodes), line.gcodes,
                line, chunk);
  }
  chunk.lines.push_back(line);
}

// Reads the lines of one chunk of the text; `consumed` counts the bytes before the chunk.
void ReadNcChunk(std::string_view text, bool utf8, std::uint64_t consumed, NcChunk& chunk) {
  chunk.Clear();
  std::string narrow;
  NcGuess guess;
  qorm::string::ForEachChunkLine(text, [&](std::string_view line, std::size_t end) {
    ReadNcLine(WordText(line, utf8, narrow), consumed + end, chunk, &guess);
  });
}

// The machine state of one program while its lines are read.
class NcDataReader {
 public:
  NcDataReader(const Point3& start, const std::filesystem::path& file,
               const ViewerSettings& settings, std::vector<PathObject>& out,
               std::uint64_t totalBytes)
      : file_(file), settings_(settings), out_(out), total_bytes_(totalBytes), current_(start) {
    const qorm::filesystem::Path name(file);
    file_name_ = name.GetFileName();
    op_id_ = L"NCDATA " + name.GetStem();
    StartPath(0, file_name_);
  }

  // Applies the lines of a chunk, in order; false once the program has ended (M2, M30).
  bool Apply(const NcChunk& chunk);
  void Finish() {
    if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
  }
  // Asks for the pages of the room the next points will fill to be made ready.
  void AskPagesAhead(qorm::os::PagesAhead& ahead) const {
    const std::vector<PathPoint>& points = path_.points;
    ahead.Ask(points.data() + points.size(), points.data() + points.capacity(), kPagesAhead);
  }

 private:
  void StartPath(int tool, const std::wstring& name);
  void GCode(int code);
  void SetOrigin(const Words& words);
  void Move(const Words& words, const PlannedArc* planned);
  void AddArc(const ArcPlan& plan);
  PathPoint& AddPoint(int type, const Point3& position, const Eigen::Vector3d& angles);

  const std::filesystem::path& file_;
  const ViewerSettings& settings_;
  std::vector<PathObject>& out_;
  std::uint64_t total_bytes_;
  std::uint64_t consumed_ = 0;
  std::wstring file_name_;
  std::wstring op_id_;
  PathObject path_;

  Point3 current_;
  Point3 offsets_;
  bool absolute_ = false;  // G90; the program starts in G91
  int motion_ = -1;
  int plane_ = 17;
  double feed_ = 0.0;
  int tool_ = 0;
  Eigen::Vector3d angles_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d abc_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d ijk_ = Eigen::Vector3d::Zero();
  bool set_origin_ = false;
};

void NcDataReader::StartPath(int tool, const std::wstring& name) {
  StartToolPath(path_, file_, name, op_id_, tool);
}

void NcDataReader::GCode(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
      motion_ = code;
      break;
    case 17:
    case 18:
    case 19:
      plane_ = code;
      break;
    case 28:
      if (motion_ == 2 || motion_ == 3) motion_ = -1;
      break;
    case 43:
    case 44:
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 80:
      motion_ = 0;
      break;
    case 90:
      absolute_ = true;
      break;
    case 91:
      absolute_ = false;
      break;
    case 92:
      set_origin_ = true;
      motion_ = -1;
      break;
    default:
      break;  // canned cycles, tool length cancel and the rest draw nothing
  }
}

bool NcDataReader::Apply(const NcChunk& chunk) {
  std::size_t value = 0, gcode = 0, tool = 0, arc = 0;
  for (const NcLine& line : chunk.lines) {
    const PlannedArc* planned =
        (line.flags & NcLine::kPlannedArc) != 0 ? &chunk.arcs[arc++] : nullptr;
    consumed_ = line.consumed;
    Words words;
    words.present = line.present;
    for (std::uint32_t bits = line.present; bits != 0; bits &= bits - 1) {
      words.value[std::countr_zero(bits)] = chunk.values[value++];
    }
    if ((line.flags & NcLine::kFeed) != 0) feed_ = chunk.values[value++];
    if ((line.flags & NcLine::kTool) != 0) tool_ = chunk.tools[tool++];
    set_origin_ = false;
    for (std::uint32_t g = 0; g < line.gcodes; ++g) GCode(chunk.gcodes[gcode++]);
    // The tool of an M6 line is the line's T wherever it stands.
    if ((line.flags & NcLine::kToolChange) != 0) {
      if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
      StartPath(tool_, ToolPathName(file_name_, tool_));
    }
    if (set_origin_) SetOrigin(words);
    if ((line.flags & NcLine::kStop) != 0) return false;
    if (motion_ >= 0 && (words.present & kMoveWords) != 0) Move(words, planned);
  }
  return true;
}

void NcDataReader::SetOrigin(const Words& words) {
  // The named axes take the given value in the new coordinates; the machine stays where it
  // is, so the offset absorbs the difference.
  for (int axis = 0; axis < 3; ++axis) {
    const char letter = static_cast<char>('X' + axis);
    if (!words.Has(letter)) continue;
    const double value = words.Get(letter);
    const double offset = current_[axis] + offsets_[axis] - value;
    if (!IsDrawable(offset)) continue;  // the position and offsets stay drawable
    offsets_[axis] = offset;
    current_[axis] = value;
  }
}

// True when the arc was planned from the start, end, plane and motion the machine has: the
// same numbers bit for bit (a -0 and a 0 can turn an arc differently).
bool PlannedFor(const PlannedArc& planned, int plane, int motion, const Point3& start,
                const Point3& target) {
  if (planned.plane != plane || planned.motion != motion) return false;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::bit_cast<std::uint64_t>(planned.start[axis]) !=
            std::bit_cast<std::uint64_t>(start[axis]) ||
        std::bit_cast<std::uint64_t>(planned.target[axis]) !=
            std::bit_cast<std::uint64_t>(target[axis])) {
      return false;
    }
  }
  return true;
}

void NcDataReader::Move(const Words& words, const PlannedArc* planned) {
  Point3 target = current_;
  for (int axis = 0; axis < 3; ++axis) {
    const char letter = static_cast<char>('X' + axis);
    if (words.Has(letter)) {
      const double value = absolute_ ? words.Get(letter) : current_[axis] + words.Get(letter);
      // A move beyond the range of the drawing's floats leaves the axis where it is.
      if (IsDrawable(value + offsets_[axis])) target[axis] = value;
    }
  }
  Eigen::Vector3d angles = angles_;
  if ((words.present & kAngleWords) != 0) {
    abc_ = Eigen::Vector3d(words.Get('A', abc_.x()), words.Get('B', abc_.y()),
                           words.Get('C', abc_.z()));
    if (auto a = ToolVectorToEulerXYZ(RotationZYXToToolVector(abc_))) angles = *a;
  }
  if (motion_ <= 1) {
    if ((words.present & kDirectionWords) != 0) {
      ijk_ = Eigen::Vector3d(words.Get('I', ijk_.x()), words.Get('J', ijk_.y()),
                             words.Get('K', ijk_.z()));
      if (auto a = ToolVectorToEulerXYZ(ijk_)) angles = *a;
    }
    AddPoint(motion_, target + offsets_, angles);
  } else if (planned != nullptr && PlannedFor(*planned, plane_, motion_, current_, target)) {
    AddArc(planned->plan);
  } else {
    ArcPlan plan;
    PlanArc(plane_, motion_, current_, target, words, plan);
    AddArc(plan);
  }
  current_ = target;
  angles_ = angles;
}

PathPoint& NcDataReader::AddPoint(int type, const Point3& position,
                                  const Eigen::Vector3d& angles) {
  if (path_.points.empty() && total_bytes_ > consumed_) {
    ReservePoints(path_, total_bytes_ - consumed_, kTypicalLineLength);
  }
  PathPoint& p = path_.points.emplace_back();
  p.type = type;
  p.position = position;
  p.angles = angles;
  p.feed = feed_;
  return p;
}

void NcDataReader::AddArc(const ArcPlan& plan) {
  for (int first = 0; first < plan.count; first += 3) {
    // An arc whose points are beyond the range of the drawing's floats adds none of them.
    bool drawable = true;
    for (int k = first; k < first + 3; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        if (!IsDrawable(plan.p[k][axis] + offsets_[axis])) drawable = false;
      }
    }
    if (!drawable) continue;
    for (int k = 0; k < 3; ++k) {
      const double* p = plan.p[first + k];
      AddPoint(PathPoint::kArcStart + k, Point3(p[0], p[1], p[2]) + offsets_, angles_);
    }
  }
}

// The chunk results and the page population shared by the texts of one read.
struct NcTextParse {
  qorm::string::LineChunking chunking = qorm::string::DefaultLineChunking();
  qorm::os::PagesAhead ahead;
  std::vector<NcChunk> ring;  // the chunk results, kept from text to text
};

// Reads the lines of `text` on worker threads chunk by chunk; the machine state follows them
// here, in program order. False once the program has ended.
bool ParseNcText(NcDataReader& reader, NcTextParse& parse, std::string_view text, bool utf8,
                 std::uint64_t consumed) {
  qorm::os::PagesAhead& ahead = parse.ahead;
  return qorm::string::ParseLineChunks<NcChunk>(
      text, parse.chunking, parse.ring,
      [utf8, consumed, &ahead](std::string_view chunk, std::size_t begin, NcChunk& result) {
        ahead.Run();
        ReadNcChunk(chunk, utf8, consumed + begin, result);
      },
      [&reader, &ahead](const NcChunk& result, std::size_t) {
        const bool go = reader.Apply(result);
        reader.AskPagesAhead(ahead);
        return go;
      });
}

int ReadNc(const Point3& start, std::istream& in, const std::filesystem::path& name,
           std::uint64_t totalBytes, std::vector<PathObject>& out,
           const ViewerSettings& settings) {
  NcDataReader reader(start, name, settings, out, totalBytes);
  NcTextParse parse;
  NcChunk single;
  const bool ok = ForEachByteBlock(
      in, totalBytes,
      [&](std::string_view text, bool utf8, std::uint64_t consumed) {
        return ParseNcText(reader, parse, text, utf8, consumed);
      },
      [&](std::string_view line) {
        single.Clear();
        ReadNcLine(line, 0, single, nullptr);
        return reader.Apply(single);
      });
  if (!ok) return 1;
  reader.Finish();
  return 0;
}

}  // namespace

int ParseNcData(const Point3& start, const std::filesystem::path& file,
                std::vector<PathObject>& out, const ViewerSettings& settings) {
  qorm::filesystem::RegularFile regular = qorm::filesystem::OpenRegularFile(file);
  if (!regular.IsOpen()) return 1;
  const std::uint64_t size = regular.Size();
  __gnu_cxx::stdio_filebuf<char> buffer(regular.ReleaseDescriptor(),
                                        std::ios::in | std::ios::binary);
  std::istream in(&buffer);
  return ReadNc(start, in, file, size, out, settings);
}

int ParseNcData(const Point3& start, std::istream& in, const std::filesystem::path& name,
                std::vector<PathObject>& out, const ViewerSettings& settings) {
  // The bytes still to come, when the stream can tell.
  std::uint64_t totalBytes = 0;
  const std::istream::pos_type here = in.tellg();
  if (here != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
    const std::istream::pos_type end = in.tellg();
    if (end != std::istream::pos_type(-1) && end >= here) {
      totalBytes = static_cast<std::uint64_t>(end - here);
    }
    in.seekg(here);
  }
  in.clear();
  return ReadNc(start, in, name, totalBytes, out, settings);
}

int ImportNCData(std::vector<PathObject>& out, const std::filesystem::path& file,
                 const Point3& start, const ViewerSettings& settings) {
  return ParseNcData(start, file, out, settings);
}

}  // namespace lumivane
