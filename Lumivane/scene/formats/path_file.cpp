#include "Lumivane/scene/formats/path_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/line_chunks.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using scene_text::AppendAnsi;
using scene_text::AppendFixed;
using scene_text::AppendInt;

constexpr wchar_t kFullWidthComma = 0xFF0C;
constexpr wchar_t kRightDoubleQuote = 0x201D;

// ---- writing ----

enum class Dialect { kPlain, kExtended };

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

// Text fields go out in the legacy code page, or as UTF-8 for the combined package file.
void AppendText(std::string& out, std::wstring_view value, bool utf8) {
  if (utf8) {
    out += qorm::string::WideToUtf8(value);
  } else {
    AppendAnsi(out, value);
  }
}

void AppendTextLine(std::string& out, std::string_view key, std::wstring_view value, bool utf8) {
  out += key;
  AppendText(out, value, utf8);
  out += "\r\n";
}

void AppendIntLine(std::string& out, std::string_view key, long long value) {
  out += key;
  AppendInt(out, value);
  out += "\r\n";
}

// The comment of a point as the extended dialect quotes it: ',' and '"' become U+FF0C and
// U+201D, so the quoted field holds neither.
std::wstring EscapedComment(std::wstring_view comment) {
  std::wstring text(comment);
  for (wchar_t& c : text) {
    if (c == L',') c = kFullWidthComma;
    if (c == L'"') c = kRightDoubleQuote;
  }
  return text;
}

void AppendPointLine(std::string& out, const PathPoint& p, Dialect dialect, bool utf8) {
  if (p.flags & PathPoint::kFlagSlash) out += '/';
  AppendText(out, PathPoint::TypeText(p.type), utf8);
  out += ':';
  const Eigen::Vector3d zyz = EulerXYZToEulerZYZ(p.angles);
  const double numbers[7] = {p.position.x(), p.position.y(), p.position.z(), zyz.x(),
                             zyz.y(),        zyz.z(),        p.feed};
  for (int i = 0; i < 7; ++i) {
    if (i > 0) out += ',';
    AppendFixed(out, numbers[i]);
  }
  if (dialect == Dialect::kExtended) {
    out += ",\"";
    AppendText(out, EscapedComment(p.comment()), utf8);
    out += '"';
  }
  if (!p.variable().empty()) {
    out += ",{";
    AppendText(out, p.variable(), utf8);
    out += '}';
  }
  out += "\r\n";
}

// `op_id` of a path that has none: op_num, and the operation comment in brackets.
void FillOperationId(PathObject& path) {
  if (!path.op_id.empty()) return;
  path.op_id = qorm::string::FormatText(L"%d", path.op_num);
  if (!path.OperationComment.empty()) path.op_id += L" (" + path.OperationComment + L")";
}

void AppendPathFileBytes(PathObject& path, Dialect dialect, bool append, bool utf8,
                         std::string& out) {
  FillOperationId(path);
  out.reserve(out.size() + 512 + path.points.size() * (dialect == Dialect::kExtended ? 96 : 88));
  if (dialect == Dialect::kExtended) {
    for (const char* line : {"!File!", "Source:Mastercam", "!EndFile!", ";",
                             "; Velmora.path Extended File", "; by Torvek Corporation", ";"}) {
      AppendLine(out, line);
    }
  }
  AppendLine(out, "!StartHeader!");
  AppendTextLine(out, "op_id:", path.op_id, utf8);
  AppendIntLine(out, "ToolNumber:", path.ToolNumber);
  AppendIntLine(out, "op_num:", path.op_num);
  AppendIntLine(out, "opType:", path.opType);
  if (path.ToolName.empty()) {
    AppendIntLine(out, dialect == Dialect::kExtended ? "ToolName:ToolName" : "ToolName:Tool",
                  path.ToolNumber);
  } else {
    AppendTextLine(out, "ToolName:", path.ToolName, utf8);
  }
  AppendTextLine(out, "WCSName:", path.WCSName, utf8);
  AppendIntLine(out, "SpindleSpeed:", path.SpindleSpeed);
  AppendIntLine(out, "HeadNumber:", path.HeadNumber);
  AppendTextLine(out, "ToolpathGroupName:", path.ToolpathGroupName, utf8);
  if (!path.OperationComment.empty()) {
    AppendTextLine(out, "OperationComment:", path.OperationComment, utf8);
  }
  if (!path.Variables.empty()) AppendTextLine(out, "Variables:", path.Variables, utf8);
  for (const std::wstring& line : path.extraHeaderLines) AppendTextLine(out, "", line, utf8);
  if (dialect == Dialect::kExtended || !append) {
    AppendTextLine(out, "Selkor_Name:", path.name, utf8);
    AppendTextLine(out, "Selkor_uuID:", path.uuID, utf8);
    AppendIntLine(out, "Selkor_Color:", path.hasColor ? path.color : -1);
  }
  AppendLine(out, "!EndHeader!");
  for (const PathPoint& p : path.points) AppendPointLine(out, p, dialect, utf8);
}

std::string PathFileBytes(PathObject& path, Dialect dialect, bool append) {
  std::string out;
  AppendPathFileBytes(path, dialect, append, false, out);
  return out;
}

// ---- reading ----

// The fields of a point line's value after the seven numbers: the quoted comment and the
// variable in braces.
// Point lines are parsed from decoded text or, when they hold only ASCII bytes, from the
// bytes themselves (the same characters), so the parsing works on either kind of view.
template <typename Char>
struct PointTail {
  std::basic_string_view<Char> comment;
  std::basic_string_view<Char> variable;
};

template <typename Char>
std::basic_string_view<Char> TrimLeft(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && qorm::string::IsBlank(static_cast<wchar_t>(text[i]))) ++i;
  return text.substr(i);
}

template <typename Char>
std::basic_string_view<Char> TrimBoth(std::basic_string_view<Char> text) {
  text = TrimLeft(text);
  std::size_t n = text.size();
  while (n > 0 && qorm::string::IsBlank(static_cast<wchar_t>(text[n - 1]))) --n;
  return text.substr(0, n);
}

// The text after the next ',' of `text`; empty when there is none.
template <typename Char>
std::basic_string_view<Char> AfterNextComma(std::basic_string_view<Char> text) {
  const std::size_t comma = text.find(Char(','));
  return comma == text.npos ? std::basic_string_view<Char>() : text.substr(comma + 1);
}

// A wide copy of a text that is either wide or ASCII bytes.
template <typename Char>
std::wstring Widened(std::basic_string_view<Char> text) {
  return std::wstring(text.begin(), text.end());
}

// Splits what follows the numbers. A comment is a field in double quotes (it may hold
// commas); an unquoted field in its place holds the comment between its first two quotes.
// The variable is the field that starts with '{', up to its closing '}' (the last one of the
// line, since the variable comes last), commas and braces inside it kept.
template <typename Char>
PointTail<Char> ParsePointTail(std::basic_string_view<Char> rest) {
  PointTail<Char> tail;
  rest = TrimLeft(rest);
  if (rest.empty()) return tail;
  if (rest.front() == Char('"')) {
    const std::size_t close = rest.find(Char('"'), 1);
    if (close == rest.npos) {
      tail.comment = rest.substr(1);
      return tail;
    }
    tail.comment = rest.substr(1, close - 1);
    rest = TrimLeft(AfterNextComma(rest.substr(close + 1)));
  } else if (rest.front() != Char('{')) {
    const std::basic_string_view<Char> field = rest.substr(0, rest.find(Char(',')));
    const std::size_t open = field.find(Char('"'));
    if (open != field.npos) {
      const std::size_t close = field.find(Char('"'), open + 1);
      if (close != field.npos) tail.comment = field.substr(open + 1, close - open - 1);
    }
    rest = TrimLeft(AfterNextComma(rest));
  }
  if (!rest.empty() && rest.front() == Char('{')) {
    const std::size_t close = rest.rfind(Char('}'));
    tail.variable = close == rest.npos ? rest.substr(1) : rest.substr(1, close - 1);
  }
  return tail;
}

// The point type of a point key without its "/", or -1 for any other key.
template <typename Char>
int PointTypeOfKey(std::basic_string_view<Char> letter) {
  if (letter.size() == 1) {
    if (letter[0] == Char('R')) return PathPoint::kRapid;
    if (letter[0] == Char('L')) return PathPoint::kLinear;
  } else if (letter.size() == 2 && letter[0] == Char('C')) {
    if (letter[1] == Char('1')) return PathPoint::kArcStart;
    if (letter[1] == Char('2')) return PathPoint::kArcMiddle;
    if (letter[1] == Char('3')) return PathPoint::kArcEnd;
  }
  return -1;
}

// What a point line says, read without the reader's state. The angles are those of Z-Y-Z
// angles; under "RotationOrder:IJK" the reader works them out again from the three values,
// which are then a tool vector.
struct ParsedPoint {
  double numbers[7];
  Eigen::Vector3d angles;
  std::int32_t type;
  bool slash;
  bool more;  // fields follow the seven numbers
};

// The numbers of a point line's value, or nothing when the line makes no point: fewer than
// seven fields, a number that is NaN, infinite or overflowing, or a coordinate beyond the
// range of the drawing's floats. `rest` takes what follows the seven numbers.
template <typename Char>
std::optional<ParsedPoint> ParsePoint(std::basic_string_view<Char> key,
                                      std::basic_string_view<Char> value, int type,
                                      std::basic_string_view<Char>& rest) {
  ParsedPoint p;
  rest = value;
  bool more = true;
  for (double& number : p.numbers) {
    if (!more) return std::nullopt;
    const std::size_t comma = rest.find(Char(','));
    number = qorm::string::TextToDouble(rest.substr(0, comma));
    more = comma != rest.npos;
    rest = more ? rest.substr(comma + 1) : std::basic_string_view<Char>();
  }
  for (const double number : p.numbers) {
    if (!std::isfinite(number)) return std::nullopt;
  }
  if (!IsDrawable(p.numbers[0]) || !IsDrawable(p.numbers[1]) || !IsDrawable(p.numbers[2])) {
    return std::nullopt;
  }
  p.angles = EulerZYZToEulerXYZ(Eigen::Vector3d(p.numbers[3], p.numbers[4], p.numbers[5]));
  p.type = p.numbers[6] >= PathPoint::kStatementFeed ? PathPoint::kStatement : type;
  p.slash = key.starts_with(Char('/'));
  p.more = more;
  return p;
}

// The point key and value of a trimmed ASCII line, with the key's point type (-1 for a line
// that is no point line).
struct AsciiKey {
  std::string_view key;
  std::string_view value;
  int type;
};

AsciiKey SplitAsciiLine(std::string_view trimmed) {
  const std::size_t colon = trimmed.find(':');
  const std::string_view key = TrimBoth(trimmed.substr(0, colon));
  const std::string_view letter = key.starts_with('/') ? key.substr(1) : key;
  const std::string_view value =
      colon == std::string_view::npos ? std::string_view() : TrimBoth(trimmed.substr(colon + 1));
  return {key, value, PointTypeOfKey(letter)};
}

// The lines of a chunk of a run of byte lines, read without the reader's state: each ASCII
// point line parsed, every other line (headers, decoded lines, empty lines) kept as its bytes
// for the reader to take in order. Offsets are within the run.
struct PathChunk {
  struct Line {
    std::uint64_t begin;  // the line's bytes (without its line end)
    std::uint32_t size;
    std::uint32_t rest = 0;     // a point's fields after the numbers, from `begin`
    std::uint32_t trimmed = 0;  // a point line's trimmed length
    bool point = false;         // the next of `points` is this line's
  };
  std::vector<Line> lines;
  std::vector<ParsedPoint> points;
  void Clear() {
    lines.clear();
    points.clear();
  }
};

class PathFileReader {
 public:
  PathFileReader(const scene_text::LineReader& lines, const std::filesystem::path& file,
                 Dialect dialect, const ViewerSettings& settings, std::vector<PathObject>& out)
      : lines_(lines), file_(file), dialect_(dialect), settings_(settings), out_(out) {}

  void Line(std::wstring_view line);
  // A line of ASCII bytes only: a point line is parsed from the bytes, any other line as
  // its wide text.
  void AsciiLine(std::string_view line);
  // Reads a chunk of a run of byte lines into `chunk`; `begin` is its offset in the run. Runs
  // on worker threads: reads the reader's fixed settings only.
  void ScanChunk(std::string_view text, std::size_t begin, PathChunk& chunk) const;
  // Takes the lines of a chunk of `run` in order; `left` is what the line reader has after
  // the run.
  void ApplyChunk(const PathChunk& chunk, std::string_view run, std::uint64_t left);
  void Finish();
  // The points of the path being read.
  const std::vector<PathPoint>& Points() const { return working_.points; }

 private:
  void Header(std::wstring_view key, std::wstring_view value);
  template <typename Char>
  void Point(std::basic_string_view<Char> key, std::basic_string_view<Char> value, int type,
             std::size_t lineLength);
  template <typename Char>
  void AddPoint(const ParsedPoint& parsed, std::basic_string_view<Char> rest,
                std::uint64_t bytesLeft, std::size_t lineLength);

  const scene_text::LineReader& lines_;
  const std::filesystem::path& file_;
  Dialect dialect_;
  const ViewerSettings& settings_;
  std::vector<PathObject>& out_;
  PathObject working_;
  bool inHeader_ = false;
  // Set by "RotationOrder:IJK", cleared by any other RotationOrder; kept across the paths
  // of the file.
  bool toolVectors_ = false;
  std::wstring decoded_;
};

void PathFileReader::Line(std::wstring_view line) {
  line = qorm::string::Trim(line);
  if (dialect_ == Dialect::kExtended && !line.empty() && line.front() == L';') return;
  const std::size_t colon = line.find(L':');
  const std::wstring_view key = qorm::string::Trim(line.substr(0, colon));
  const std::wstring_view value = colon == std::wstring_view::npos
                                      ? std::wstring_view()
                                      : qorm::string::Trim(line.substr(colon + 1));
  const std::wstring_view letter = key.starts_with(L'/') ? key.substr(1) : key;
  if (letter.size() <= 2) {
    const int type = PointTypeOfKey(letter);
    if (type >= 0) {
      Point(key, value, type, line.size());
      return;
    }
  }
  Header(key, value);
}

void PathFileReader::AsciiLine(std::string_view line) {
  const std::string_view trimmed = TrimBoth(line);
  if (dialect_ == Dialect::kExtended && !trimmed.empty() && trimmed.front() == ';') return;
  const AsciiKey split = SplitAsciiLine(trimmed);
  if (split.type < 0) {
    Line(Widened(line));
    return;
  }
  Point(split.key, split.value, split.type, trimmed.size());
}

void PathFileReader::ScanChunk(std::string_view text, std::size_t begin, PathChunk& chunk) const {
  chunk.Clear();
  qorm::string::ForEachChunkLine(text, [&](std::string_view raw, std::size_t end) {
    const std::size_t start = static_cast<std::size_t>(raw.data() - text.data());
    // A CR before the LF is no part of the line.
    if (end > start + raw.size() && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    PathChunk::Line line{begin + start, static_cast<std::uint32_t>(raw.size())};
    if (qorm::string::IsAsciiBytes(raw)) {
      const std::string_view trimmed = TrimBoth(raw);
      if (dialect_ == Dialect::kExtended && !trimmed.empty() && trimmed.front() == ';') return;
      const AsciiKey split = SplitAsciiLine(trimmed);
      if (split.type >= 0) {
        std::string_view rest;
        const std::optional<ParsedPoint> point =
            ParsePoint(split.key, split.value, split.type, rest);
        if (!point) return;  // a point line that makes no point says nothing else either
        line.point = true;
        line.trimmed = static_cast<std::uint32_t>(trimmed.size());
        // Without fields after the numbers `rest` views nothing of the line.
        if (point->more) line.rest = static_cast<std::uint32_t>(rest.data() - raw.data());
        chunk.points.push_back(*point);
      }
    }
    chunk.lines.push_back(line);
  });
}

void PathFileReader::ApplyChunk(const PathChunk& chunk, std::string_view run, std::uint64_t left) {
  std::size_t point = 0;
  for (const PathChunk::Line& line : chunk.lines) {
    const std::string_view raw = run.substr(line.begin, line.size);
    if (line.point) {
      // What follows the line (its line end included) is what a point's room is sized by.
      const std::uint64_t after =
          run.size() - std::min<std::size_t>(run.size(), line.begin + line.size + 1);
      const ParsedPoint& parsed = chunk.points[point++];
      AddPoint(parsed, parsed.more ? raw.substr(line.rest) : std::string_view(), left + after,
               line.trimmed);
    } else if (qorm::string::IsAsciiBytes(raw)) {
      AsciiLine(raw);
    } else {
      lines_.Decode(raw, decoded_);
      Line(decoded_);
    }
  }
}

// Header keys that set a number or a text of the path.
struct NumberKey {
  std::wstring_view key;
  std::int32_t PathObject::*field;
};
constexpr NumberKey kNumberKeys[] = {
    {L"ToolNumber", &PathObject::ToolNumber}, {L"op_num", &PathObject::op_num},
    {L"opType", &PathObject::opType},         {L"SpindleSpeed", &PathObject::SpindleSpeed},
    {L"HeadNumber", &PathObject::HeadNumber},
};

struct TextKey {
  std::wstring_view key;
  std::wstring PathObject::*field;
  bool firstFieldOnly;  // the text up to the first ',' rather than the whole value
};
constexpr TextKey kTextKeys[] = {
    {L"op_id", &PathObject::op_id, true},
    {L"ToolName", &PathObject::ToolName, false},
    {L"WCSName", &PathObject::WCSName, false},
    {L"ToolpathGroupName", &PathObject::ToolpathGroupName, false},
    {L"OperationComment", &PathObject::OperationComment, false},
    {L"Variables", &PathObject::Variables, false},
    {L"Selkor_Name", &PathObject::name, false},
    {L"Selkor_uuID", &PathObject::uuID, true},
};

void PathFileReader::Header(std::wstring_view key, std::wstring_view value) {
  const std::wstring_view first = value.substr(0, value.find(L','));
  for (const NumberKey& k : kNumberKeys) {
    if (key == k.key) {
      working_.*k.field = qorm::string::TextToInt(first);
      return;
    }
  }
  for (const TextKey& k : kTextKeys) {
    if (key == k.key) {
      working_.*k.field = k.firstFieldOnly ? first : value;
      return;
    }
  }
  if (key == L"!StartHeader!") {
    Finish();
    working_.Reset();
    inHeader_ = true;
  } else if (key == L"!EndHeader!") {
    inHeader_ = false;
  } else if (key == L"Selkor_Color") {
    working_.color = qorm::string::TextToInt(first);
    working_.hasColor = working_.color != -1;
  } else if (key == L"RotationOrder") {
    toolVectors_ = first == L"IJK";
  } else if (inHeader_) {
    std::wstring kept(key);
    kept += L':';
    kept += value;
    working_.extraHeaderLines.push_back(std::move(kept));
  }
}

template <typename Char>
void PathFileReader::Point(std::basic_string_view<Char> key, std::basic_string_view<Char> value,
                           int type, std::size_t lineLength) {
  std::basic_string_view<Char> rest;
  const std::optional<ParsedPoint> parsed = ParsePoint(key, value, type, rest);
  if (parsed) AddPoint(*parsed, rest, lines_.BytesLeft(), lineLength);
}

template <typename Char>
void PathFileReader::AddPoint(const ParsedPoint& parsed, std::basic_string_view<Char> rest,
                              std::uint64_t bytesLeft, std::size_t lineLength) {
  if (working_.points.empty()) ReservePoints(working_, bytesLeft, lineLength);
  PathPoint& p = working_.points.emplace_back();
  p.Clear();
  p.type = parsed.type;
  p.position = qorm::math::Point3(parsed.numbers[0], parsed.numbers[1], parsed.numbers[2]);
  if (toolVectors_) {
    const Eigen::Vector3d orientation(parsed.numbers[3], parsed.numbers[4], parsed.numbers[5]);
    const std::optional<Eigen::Vector3d> zyz = ToolVectorToEulerZYZ(orientation);
    if (zyz) {
      p.angles = EulerZYZToEulerXYZ(*zyz);
    } else {
      p.errorMark = PathPoint::kUnusableOrientation;
    }
  } else {
    p.angles = parsed.angles;
  }
  p.feed = parsed.numbers[6];
  if (parsed.slash) p.flags |= PathPoint::kFlagSlash;
  if (parsed.more) {
    const PointTail<Char> tail = ParsePointTail(rest);
    if (dialect_ == Dialect::kExtended && !tail.comment.empty()) {
      p.SetComment(Widened(tail.comment));
    }
    if (!tail.variable.empty()) p.SetVariable(Widened(tail.variable));
  }
}

void PathFileReader::Finish() {
  if (working_.points.empty()) return;
  if (working_.name.empty()) {
    working_.name = qorm::string::FormatText(L"%s (%d)", FileNameText(file_), working_.op_num);
  }
  FinishReadPath(working_, file_, settings_, out_);
}

scene_text::LineEncoding EncodingOf(Dialect dialect) {
  return dialect == Dialect::kPlain ? scene_text::LineEncoding::kDetect
                                    : scene_text::LineEncoding::kAnsi;
}

int ReadPathLines(scene_text::LineReader& lines, const std::filesystem::path& name, Dialect dialect,
                  std::vector<PathObject>& out, const ViewerSettings& settings) {
  out.clear();
  if (!lines.HasText()) return 1;
  lines.LimitLineLength(scene_text::kMaxPathLineLength);
  PathFileReader reader(lines, name, dialect, settings, out);
  if (lines.ByteLines()) {
    // Runs of whole lines, each parsed in chunks on worker threads and taken in order here.
    // With more than one thread the workers also make ready the room the next points will
    // fill: the clearing of fresh memory is a large part of reading a big file. (On one thread
    // that would only clear room ahead that may never be used.)
    constexpr std::size_t kPagesAhead = std::size_t{8} << 20;
    const qorm::string::LineChunking chunking = qorm::string::DefaultLineChunking();
    const bool prepare = qorm::string::ChunkThreads(chunking) > 1;
    qorm::os::PagesAhead ahead;
    std::vector<PathChunk> ring;
    std::string_view run;
    bool lastLineEmpty = true;
    while (lines.NextLines(run)) {
      const std::uint64_t left = lines.BytesLeft();
      qorm::string::ParseLineChunks(
          run, chunking, ring,
          [&](std::string_view text, std::size_t begin, PathChunk& chunk) {
            if (prepare) ahead.Run();
            reader.ScanChunk(text, begin, chunk);
          },
          [&](const PathChunk& chunk, std::size_t) {
            reader.ApplyChunk(chunk, run, left);
            if (prepare) {
              const std::vector<PathPoint>& points = reader.Points();
              ahead.Ask(points.data() + points.size(), points.data() + points.capacity(),
                        kPagesAhead);
            }
            return true;
          });
      // The last run is the last line, without its LF: the chunks leave it out when it is
      // empty (after a final line end, or for an empty text).
      lastLineEmpty = run.empty() || run.back() == '\n';
    }
    if (!lines.LineTooLong() && lastLineEmpty) reader.AsciiLine(std::string_view());
  } else {
    std::wstring line;
    std::string_view ascii;
    bool isAscii = false;
    while (lines.NextAsciiOrDecoded(ascii, line, isAscii)) {
      if (isAscii) {
        reader.AsciiLine(ascii);
      } else {
        reader.Line(line);
      }
    }
  }
  if (lines.LineTooLong()) {
    out.clear();
    return 1;
  }
  reader.Finish();
  return 0;
}

int ReadPathFileOfDialect(const std::filesystem::path& file, Dialect dialect,
                          std::vector<PathObject>& out, const ViewerSettings& settings) {
  scene_text::LineReader lines(file, EncodingOf(dialect));
  return ReadPathLines(lines, file, dialect, out, settings);
}

int ReadPathStreamOfDialect(std::istream& in, const std::filesystem::path& name, Dialect dialect,
                            std::vector<PathObject>& out, const ViewerSettings& settings) {
  scene_text::LineReader lines(in, EncodingOf(dialect));
  return ReadPathLines(lines, name, dialect, out, settings);
}

}  // namespace

int PathObject::WritePathFile(const std::filesystem::path& file, bool append) {
  const std::string bytes = PathFileBytes(*this, Dialect::kPlain, append);
  return append ? scene_text::AppendToFile(file, bytes) : scene_text::ReplaceFile(file, bytes);
}

int PathObject::WritePathFile(std::ostream& out, bool append) {
  return scene_text::WriteToStream(out, PathFileBytes(*this, Dialect::kPlain, append));
}

void PathObject::AppendPathFileUtf8(std::string& out, bool append) {
  AppendPathFileBytes(*this, Dialect::kPlain, append, true, out);
}

int PathObject::WriteExtendedPathFile(const std::filesystem::path& file) {
  return scene_text::ReplaceFile(file, PathFileBytes(*this, Dialect::kExtended, false));
}

int PathObject::WriteExtendedPathFile(std::ostream& out) {
  return scene_text::WriteToStream(out, PathFileBytes(*this, Dialect::kExtended, false));
}

int WriteDummyPathFile(const std::filesystem::path& file) {
  std::string out;
  for (const char* line : {"!StartHeader!", "op_id:1", "ToolNumber:0", "op_num:1", "opType:0",
                           "ToolName:", "WCSName:", "SpindleSpeed:0", "HeadNumber:0",
                           "ToolpathGroupName:dummy path", "!EndHeader!"}) {
    AppendLine(out, line);
  }
  return scene_text::ReplaceFile(file, out);
}

int ReadPackagePathFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings) {
  return ReadPathFileOfDialect(file, Dialect::kPlain, out, settings);
}

int ReadPackagePathFile(std::istream& in, const std::filesystem::path& name,
                        std::vector<PathObject>& out, const ViewerSettings& settings) {
  return ReadPathStreamOfDialect(in, name, Dialect::kPlain, out, settings);
}

int ReadPathFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                 const ViewerSettings& settings) {
  return ReadPathFileOfDialect(file, Dialect::kExtended, out, settings);
}

int ReadPathFile(std::istream& in, const std::filesystem::path& name, std::vector<PathObject>& out,
                 const ViewerSettings& settings) {
  return ReadPathStreamOfDialect(in, name, Dialect::kExtended, out, settings);
}

}  // namespace lumivane
