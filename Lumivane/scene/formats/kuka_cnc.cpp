#include "Lumivane/scene/formats/kuka_cnc.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/nc_param_line.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/string/line_chunks.h"
#include "libQorm/string/number.h"
#include "libQorm/string/number_text.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace robot_text;

constexpr int kDecimals = 4;
constexpr std::size_t kPagesAhead = std::size_t{32} << 20;

// The first number of each address the reader asks for by letter (X, Y, Z, A, B, C) and the
// first T text, over the whole line: the first occurrence whose value holds a digit. A number
// that is no finite value counts as not written.
struct FirstWords {
  std::optional<double> axis[6];  // X, Y, Z, A, B, C
  std::optional<std::string_view> tool;

  static int AxisIndex(char letter) {
    switch (letter) {
      case 'X': return 0;
      case 'Y': return 1;
      case 'Z': return 2;
      case 'A': return 3;
      case 'B': return 4;
      case 'C': return 5;
      default: return -1;
    }
  }

  void Read(std::string_view line) {
    ForEachNcWord(line, [this](std::string_view address, std::string_view value, int) {
      if (address.size() != 1 || !nc_words::HasDigit(value)) return;
      if (address[0] == 'T') {
        if (!tool) tool = value;
        return;
      }
      const int k = AxisIndex(address[0]);
      if (k < 0 || axis[k]) return;
      const double number = qorm::string::ParseNcNumber(value, kDecimals);
      if (IsDrawable(number)) axis[k] = number;
    });
  }

  double Get(int k, double fallback) const { return axis[k] ? *axis[k] : fallback; }
};

// What one line says, read without the reader's state: the first axis numbers and tool,
// the last motion code and feed, and in line order the words that act on the paths (M6, G92,
// a call), whose effect depends on what came before.
struct CncLine {
  std::uint64_t index = 0;  // the line's index in its chunk
  std::uint64_t begin = 0;  // where the line starts in the text, for a call's name
  std::uint32_t size = 0;
  std::uint32_t events = 0;  // entries of CncChunk::events
  std::uint8_t axes = 0;     // bits of the axes (X Y Z A B C) whose first number follows
  std::uint8_t flags = 0;
  std::int8_t motion = -1;  // the last G0 to G3
  static constexpr std::uint8_t kFeed = 1, kTool = 2, kStop = 4, kAngles = 8, kCall = 16;
};

// The lines of one chunk that say anything, with their numbers side by side.
struct CncChunk {
  enum Event : std::uint8_t { kToolChange, kOrigin, kCall };
  std::uint64_t lineCount = 0;
  std::vector<CncLine> lines;
  // Each line's axis numbers in axis order, then its feed, then the angles of its point when
  // the line states all of A, B and C.
  std::vector<double> values;
  std::vector<int> tools;
  std::vector<Event> events;
  void Clear() {
    lineCount = 0;
    lines.clear();
    values.clear();
    tools.clear();
    events.clear();
  }
};

// The X-Y-Z angles of the point of a motion line whose A, B and C are `abc` (the tool
// direction reversed when the settings say so).
Eigen::Vector3d PointAngles(const Eigen::Vector3d& abc, const ViewerSettings& settings) {
  Eigen::Vector3d direction = RotationZYXToToolVector(Eigen::Vector3d(abc.z(), abc.y(), abc.x()));
  if (settings.ImportToolDir != 0) direction = -direction;
  return ToolVectorToEulerXYZ(direction).value_or(Eigen::Vector3d::Zero());
}

// Reads the words of one line (its text for the word reader: each character beyond ASCII
// as '?') into `chunk`; blank and comment lines add nothing.
void ReadCncLine(std::string_view words, std::uint64_t index, std::uint64_t begin,
                 std::size_t size, const ViewerSettings& settings, CncChunk& chunk) {
  FirstWords first;
  first.Read(words);
  CncLine line;
  line.index = index;
  line.begin = begin;
  line.size = static_cast<std::uint32_t>(size);
  double feed = 0.0;
  ForEachNcWord(words, [&](std::string_view address, std::string_view value, int) {
    if (address.size() != 1) return;
    const int code = qorm::string::TextToInt(value);
    switch (address[0]) {
      case 'F': {
        // A feed that is no finite number is not written.
        const double number = qorm::string::TextToDouble(value);
        if (std::isfinite(number)) {
          feed = number;
          line.flags |= CncLine::kFeed;
        }
        break;
      }
      case 'M':
        if (code == 2 || code == 30) line.flags |= CncLine::kStop;
        if (code == 6) {
          chunk.events.push_back(CncChunk::kToolChange);
          ++line.events;
        }
        break;
      case 'G':
        if (code >= 0 && code <= 3) line.motion = static_cast<std::int8_t>(code);
        if (code == 92) {
          chunk.events.push_back(CncChunk::kOrigin);
          ++line.events;
        }
        break;
      case 'L':
        chunk.events.push_back(CncChunk::kCall);
        ++line.events;
        line.flags |= CncLine::kCall;
        break;
      default:
        break;
    }
  });
  for (int k = 0; k < 6; ++k) {
    if (first.axis[k]) line.axes |= static_cast<std::uint8_t>(1U << k);
  }
  if (line.flags == 0 && line.events == 0 && line.motion < 0) return;
  for (int k = 0; k < 6; ++k) {
    if (first.axis[k]) chunk.values.push_back(*first.axis[k]);
  }
  if ((line.flags & CncLine::kFeed) != 0) chunk.values.push_back(feed);
  if ((line.motion == 0 || line.motion == 1) && first.axis[3] && first.axis[4] && first.axis[5]) {
    const Eigen::Vector3d angles =
        PointAngles(Eigen::Vector3d(*first.axis[3], *first.axis[4], *first.axis[5]), settings);
    chunk.values.insert(chunk.values.end(), {angles.x(), angles.y(), angles.z()});
    line.flags |= CncLine::kAngles;
  }
  if (first.tool) {
    chunk.tools.push_back(qorm::string::TextToInt(*first.tool));
    line.flags |= CncLine::kTool;
  }
  chunk.lines.push_back(line);
}

// Reads the lines of one chunk of a program's bytes (from the start of a line) into `chunk`;
// `begin` is the chunk's offset in the bytes.
void ReadCncChunk(std::string_view bytes, std::uint64_t begin, robot_text::LineCoding coding,
                  const ViewerSettings& settings, CncChunk& chunk) {
  chunk.Clear();
  std::string narrow;
  qorm::string::ForEachChunkLine(bytes, [&](std::string_view raw, std::size_t end) {
    const std::uint64_t index = chunk.lineCount++;
    const std::size_t start = static_cast<std::size_t>(raw.data() - bytes.data());
    // A CR before the LF is no part of the line.
    if (end > start + raw.size() && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (IsAsciiBytes(raw)) {
      const std::string_view line = TrimView(raw);
      if (line.empty() || line.front() == ';' || line.front() == '#') return;
      ReadCncLine(line, index, begin + start, raw.size(), settings, chunk);
      return;
    }
    const std::wstring decoded = DecodeLineBytes(raw, coding);
    const std::wstring_view line = qorm::string::Trim(std::wstring_view(decoded));
    if (line.empty() || line.front() == L';' || line.front() == L'#') return;
    narrow.assign(line.size(), '?');
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] >= 0 && line[i] < 0x80) narrow[i] = static_cast<char>(line[i]);
    }
    ReadCncLine(narrow, index, begin + start, raw.size(), settings, chunk);
  });
}

class KukaCncReader {
 public:
  KukaCncReader(const std::filesystem::path& file, std::vector<PathObject>& out,
                RobotImportContext& context)
      : file_(file), out_(out), settings_(context.settings()), context_(context) {
    const qorm::filesystem::Path name(file);
    file_name_ = name.GetFileName();
    op_id_ = L"KUKA/CNC " + name.GetStem();
    StartPath(0, file_name_);
  }

  void Read(const ProgramText& text) {
    // Every line makes at most one point: the line count bounds the room a path needs.
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.bytes.begin(), text.bytes.end(), '\n'));
    if (IsUtf16Text(text.bytes)) {
      lines_left_ = lines;
      // Every line of a UTF-16 text is handed over decoded.
      ForEachLine(text.bytes, [this](auto raw) {
        if constexpr (std::is_same_v<decltype(raw), std::wstring_view>) {
          return WideLine(raw);
        } else {
          return true;
        }
      });
    } else {
      // The lines are read on worker threads chunk by chunk; the paths follow them here, in
      // program order.
      const TextStart start = ProgramTextStart(text.bytes);
      const std::string_view bytes(text.bytes);
      std::uint64_t linesBefore = 0;
      // The workers also make ready the room the next points will fill: the clearing of
      // fresh memory is a large part of reading a big program.
      qorm::os::PagesAhead ahead;
      qorm::string::ParseLineChunks<CncChunk>(
          bytes.substr(start.offset), qorm::string::DefaultLineChunking(),
          [&](std::string_view chunk, std::size_t begin, CncChunk& result) {
            ahead.Run();
            ReadCncChunk(chunk, start.offset + begin, start.coding, settings_, result);
          },
          [&](const CncChunk& chunk, std::size_t) {
            const bool go = Apply(chunk, bytes, start.coding, lines, linesBefore);
            linesBefore += chunk.lineCount;
            const std::vector<PathPoint>& points = path_.points;
            ahead.Ask(points.data() + points.size(), points.data() + points.capacity(),
                      kPagesAhead);
            return go;
          });
    }
    if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
  }

 private:
  void StartPath(int tool, const std::wstring& name) {
    StartToolPath(path_, file_, name, op_id_, tool);
  }

  // Where a chunk's lines take their numbers, tools and events from.
  struct Cursor {
    std::size_t value = 0, tool = 0, event = 0;
  };

  // Applies the lines of a chunk of `bytes` in order; `lines` is the program's line count,
  // `linesBefore` the lines before the chunk. False once the program has ended (M2, M30).
  bool Apply(const CncChunk& chunk, std::string_view bytes, LineCoding coding, std::size_t lines,
             std::uint64_t linesBefore) {
    Cursor at;
    for (const CncLine& line : chunk.lines) {
      const std::uint64_t after = linesBefore + line.index + 1;
      lines_left_ = after < lines ? static_cast<std::size_t>(lines - after) : 0;
      bool go;
      if ((line.flags & CncLine::kCall) == 0) {
        go = ApplyLine(line, chunk, at, std::string_view());
      } else {
        // A called program's name keeps the characters of the line.
        const std::string_view raw = bytes.substr(line.begin, line.size);
        if (IsAsciiBytes(raw)) {
          go = ApplyLine(line, chunk, at, TrimView(raw));
        } else {
          const std::wstring decoded = DecodeLineBytes(raw, coding);
          go = ApplyLine(line, chunk, at, qorm::string::Trim(std::wstring_view(decoded)));
        }
      }
      if (!go) return false;
    }
    return true;
  }

  // A line of a UTF-16 text: its words are read from a copy in which each character beyond
  // ASCII is '?' (addresses and numbers are ASCII), so no part of such a character is ever
  // taken for a letter or digit.
  bool WideLine(std::wstring_view raw) {
    if (lines_left_ > 0) --lines_left_;
    const std::wstring_view line = qorm::string::Trim(raw);
    if (line.empty() || line.front() == L';' || line.front() == L'#') return true;
    narrow_.assign(line.size(), '?');
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] >= 0 && line[i] < 0x80) narrow_[i] = static_cast<char>(line[i]);
    }
    single_.Clear();
    ReadCncLine(narrow_, 0, 0, 0, settings_, single_);
    if (single_.lines.empty()) return true;
    Cursor at;
    return ApplyLine(single_.lines.front(), single_, at, line);
  }

  // Room for a point from this line and each line still to come, when a path gets its first.
  void ReserveRoom() {
    try {
      path_.points.reserve(lines_left_ + 1);
      qorm::os::AdviseHugePages(path_.points.data(), path_.points.capacity() * sizeof(PathPoint));
    } catch (const std::exception&) {
      // Without the room up front the list simply grows as points come.
    }
  }

  template <class C>
  bool ApplyLine(const CncLine& line, const CncChunk& chunk, Cursor& at,
                 std::basic_string_view<C> callLine);

  template <class C>
  void Call(std::basic_string_view<C> line);

  const std::filesystem::path& file_;
  std::vector<PathObject>& out_;
  const ViewerSettings& settings_;
  RobotImportContext& context_;
  std::wstring file_name_;
  std::wstring op_id_;
  PathObject path_;
  std::string narrow_;
  CncChunk single_;
  std::size_t lines_left_ = 0;  // lines after the current one

  Eigen::Vector3d current_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d offsets_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d abc_{180.0, 0.0, 0.0};
  double feed_ = 0.0;
};

template <class C>
bool KukaCncReader::ApplyLine(const CncLine& line, const CncChunk& chunk, Cursor& at,
                              std::basic_string_view<C> callLine) {
  std::optional<double> axis[6];
  for (int k = 0; k < 6; ++k) {
    if ((line.axes & (1U << k)) != 0) axis[k] = chunk.values[at.value++];
  }
  if ((line.flags & CncLine::kFeed) != 0) feed_ = chunk.values[at.value++];
  std::optional<Eigen::Vector3d> angles;
  if ((line.flags & CncLine::kAngles) != 0) {
    angles = Eigen::Vector3d(chunk.values[at.value], chunk.values[at.value + 1],
                             chunk.values[at.value + 2]);
    at.value += 3;
  }
  std::optional<int> tool;
  if ((line.flags & CncLine::kTool) != 0) tool = chunk.tools[at.tool++];
  const auto get = [&axis](int k, double fallback) { return axis[k] ? *axis[k] : fallback; };

  for (std::uint32_t e = 0; e < line.events; ++e) {
    switch (chunk.events[at.event++]) {
      case CncChunk::kToolChange: {
        // The tool is the line's T; an M6 without one keeps the current tool's number.
        const int number = tool ? *tool : path_.ToolNumber;
        if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
        StartPath(number, ToolPathName(file_name_, number));
        break;
      }
      case CncChunk::kOrigin:
        // The named axes take the given value; the machine stays, the offset follows.
        for (int k = 0; k < 3; ++k) {
          if (!axis[k]) continue;
          const double offset = offsets_[k] + (current_[k] - *axis[k]);
          if (!std::isfinite(offset)) continue;
          offsets_[k] = offset;
          current_[k] = *axis[k];
        }
        break;
      case CncChunk::kCall:
        Call(callLine);
        break;
    }
  }
  const int motion = line.motion;
  if (motion >= 0) {
    current_ = Eigen::Vector3d(get(0, current_.x()), get(1, current_.y()), get(2, current_.z()));
  }
  if (motion == 0 || motion == 1) {
    abc_ = Eigen::Vector3d(get(3, abc_.x()), get(4, abc_.y()), get(5, abc_.z()));
    const Eigen::Vector3d position = current_ + offsets_;
    if (IsDrawableVector(position)) {
      if (path_.points.empty()) ReserveRoom();
      PathPoint& point = path_.points.emplace_back();
      point.Clear();
      point.type = motion;
      point.position = position;
      point.angles = angles ? *angles : PointAngles(abc_, settings_);
      point.feed = feed_;
    }
  }
  return (line.flags & CncLine::kStop) == 0;
}

template <class C>
void KukaCncReader::Call(std::basic_string_view<C> line) {
  std::wstring name = ToWide(TrimView(FieldView(" ", 1, line)));
  if (name.empty()) return;
  name += L'.';
  name += qorm::filesystem::Path(file_).GetExtension();
  context_.Call(file_, name, [this](const ProgramText& called) {
    ParseKukaCncProgram(called, context_, out_);
  });
}

}  // namespace

int ParseKukaCncProgram(const ProgramText& text, RobotImportContext& context,
                        std::vector<PathObject>& out) {
  KukaCncReader(text.file, out, context).Read(text);
  return 0;
}

int ParseKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings) {
  std::optional<std::string> bytes = DiskProgramFiles::ReadFileBytes(file);
  if (!bytes) return 1;
  DiskProgramFiles files;
  RobotImportContext context(files, settings);
  const ProgramText text{file, std::move(*bytes)};
  return context.ReadMain(text,
                          [&](const ProgramText& t) { return ParseKukaCncProgram(t, context, out); });
}

int ImportKukaCncProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result) {
  const std::size_t before = result.size();
  if (ParseKukaCncProgram(file, result, options.settings) != 0) return 1;
  return result.size() > before ? 0 : 1;
}

}  // namespace lumivane
