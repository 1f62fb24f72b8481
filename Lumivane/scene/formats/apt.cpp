#include "Lumivane/scene/formats/apt.h"

#include <cmath>
#include <istream>
#include <string>
#include <string_view>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

// The feed conversions to mm/s, as truncated values of 25.4/60 and 1/60.
constexpr double kInchPerMinute = 0.42333;
constexpr double kMmPerMinute = 0.01666;
constexpr double kMmPerInch = 25.4;
constexpr double kStartFeed = 200.0;

bool Contains(std::wstring_view text, std::wstring_view word) {
  return text.find(word) != std::wstring_view::npos;
}

// Tabs become blanks, each run of two blanks one blank (a single pass, so four blanks give
// two), and leading blanks go.
void NormaliseBlanks(std::wstring& line) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const wchar_t c = line[i] == L'\t' ? L' ' : line[i];
    if (c == L' ' && i + 1 < line.size() && (line[i + 1] == L' ' || line[i + 1] == L'\t')) {
      ++i;  // the pair becomes the one blank written below
    }
    line[out++] = c;
  }
  line.resize(out);
  std::size_t first = 0;
  while (first < line.size() && qorm::string::IsBlank(line[first])) ++first;
  line.erase(0, first);
}

// Lines of free text, never statements, whatever words they hold.
bool IsTextLine(std::wstring_view line) {
  return line.starts_with(L"PPRINT") || line.starts_with(L"PARTNO") || line.starts_with(L"INSERT");
}

class AptReader {
 public:
  AptReader(const scene_text::LineReader& lines, const std::filesystem::path& file,
            const ViewerSettings& settings, std::vector<PathObject>& out)
      : lines_(lines), file_(file), settings_(settings), out_(out) {}

  void Line(std::wstring& line);
  // A line of ASCII bytes that can only be a GOTO (no other statement word can be spelt
  // with its characters) adds its point straight from the bytes; true when it did. Any other
  // line is left to Line.
  bool AsciiGoto(std::string_view line);
  void Finish();

 private:
  void FinishToolChange();
  void Goto(std::size_t lineLength);
  // The point of a GOTO: x, y, z and the tool axis i, j, k.
  void AddGotoPoint(const double (&values)[6]);
  double FieldNumber(std::size_t i) const { return qorm::string::TextToDouble(fields_[i]); }

  const scene_text::LineReader& lines_;
  const std::filesystem::path& file_;
  const ViewerSettings& settings_;
  std::vector<PathObject>& out_;
  PathObject working_;
  double scale_ = 1.0;
  bool metric_ = true;
  double feed_ = kStartFeed;
  bool rapid_ = false;
  std::vector<std::wstring_view> fields_;  // views into the current line
};

void AptReader::Line(std::wstring& line) {
  NormaliseBlanks(line);
  if (line.starts_with(L"$$") || IsTextLine(line)) return;
  if (line.starts_with(L"GOTO")) {
    const std::size_t pt = line.find(L"PT");
    if (pt != std::wstring::npos) line.resize(pt);
  }
  const std::size_t slash = line.find(L'/');
  fields_.clear();
  if (slash != std::wstring::npos && slash + 1 < line.size()) {
    // Every piece between commas, empty ones included, trimmed.
    std::wstring_view rest = std::wstring_view(line).substr(slash + 1);
    for (;;) {
      const std::size_t comma = rest.find(L',');
      fields_.push_back(qorm::string::Trim(rest.substr(0, comma)));
      if (comma == std::wstring_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  const bool noField = fields_.empty();

  if (Contains(line, L"UNITS") && Contains(line, L"INCH")) {
    scale_ = kMmPerInch;
    metric_ = false;
  }
  if (Contains(line, L"LOADTL")) {
    if (noField) return;
    FinishToolChange();
    working_.Reset();
    working_.ToolNumber = qorm::string::TextToInt(fields_[0]);
  }
  if (Contains(line, L"SPINDL")) {
    if (Contains(line, L"ON") || Contains(line, L"OFF") || noField) return;
    int speed = 0;
    for (const std::wstring_view f : fields_) {
      speed = qorm::string::TextToInt(f);
      if (speed >= 1) break;
    }
    working_.SpindleSpeed = speed;
  }
  if (Contains(line, L"FEDRAT")) {
    if (noField) return;
    double feed = 0.0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      feed = FieldNumber(i);
      if (!qorm::math::IsNearZero(feed)) break;
      feed = 0.0;
    }
    if (Contains(line, L"IPM")) {
      feed *= kInchPerMinute;
    } else if (Contains(line, L"MMPM") || metric_) {
      feed *= kMmPerMinute;
    } else {
      feed *= kInchPerMinute;
    }
    // A NaN, infinite or overflowing feed leaves the current one.
    if (std::isfinite(feed)) feed_ = feed;
  }
  if (Contains(line, L"RAPID")) rapid_ = true;
  if (Contains(line, L"GOTO") && !noField) Goto(line.size());
}

void AptReader::Goto(std::size_t lineLength) {
  // Missing coordinates and axis components count as 0.
  fields_.resize(fields_.size() + 6, L"0");
  const double values[6] = {FieldNumber(0), FieldNumber(1), FieldNumber(2),
                            FieldNumber(3), FieldNumber(4), FieldNumber(5)};
  if (working_.points.empty()) ReservePoints(working_, lines_.BytesLeft(), lineLength);
  AddGotoPoint(values);
}

bool AptReader::AsciiGoto(std::string_view line) {
  // The first point of a path goes the general way, which also reserves the list.
  if (working_.points.empty()) return false;
  for (const char c : line) {
    const bool allowed = (c >= '0' && c <= '9') || c == 'G' || c == 'O' || c == 'T' ||
                         c == '/' || c == '.' || c == ',' || c == '+' || c == '-' || c == 'e' ||
                         c == 'E' || c == ' ' || c == '\t';
    if (!allowed) return false;
  }
  // As Line: a GOTO anywhere in the line with fields after the first '/'. Blanks inside a
  // field end its number either way, so the blank normalisation changes no value.
  const std::size_t slash = line.find('/');
  if (line.find("GOTO") == std::string_view::npos || slash == std::string_view::npos ||
      slash + 1 == line.size()) {
    return false;
  }
  double values[6] = {0, 0, 0, 0, 0, 0};
  std::string_view rest = line.substr(slash + 1);
  for (double& value : values) {
    const std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    value = qorm::string::TextToDouble(field);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  AddGotoPoint(values);
  return true;
}

void AptReader::AddGotoPoint(const double (&values)[6]) {
  PathPoint p;
  p.Clear();
  p.type = rapid_ ? PathPoint::kRapid : PathPoint::kLinear;
  rapid_ = false;
  p.position = qorm::math::Point3(values[0], values[1], values[2]) * scale_;
  p.feed = feed_;
  const Eigen::Vector3d axis(values[3], values[4], values[5]);
  // A NaN, infinite or overflowing coordinate or axis component makes no point, and so does
  // a coordinate beyond the range of the drawing's floats.
  if (!IsDrawableVector(p.position) || !axis.allFinite()) return;
  const std::optional<Eigen::Vector3d> angles = ToolVectorToEulerXYZ(axis);
  if (angles) {
    p.angles = *angles;
  } else {
    p.errorMark = PathPoint::kUnusableOrientation;
  }
  working_.points.push_back(std::move(p));
}

// The path of the tool before a tool change.
void AptReader::FinishToolChange() {
  if (working_.points.empty()) return;
  working_.name = qorm::string::FormatText(L"%s (T%d)", FileNameText(file_), working_.ToolNumber);
  FinishReadPath(working_, file_, settings_, out_);
}

// The path of the last tool, at the end of the file.
void AptReader::Finish() {
  if (working_.points.empty()) return;
  working_.name = qorm::string::FormatText(L"%s:T%d", FileNameText(file_), working_.ToolNumber);
  working_.op_id = L"APT " + qorm::filesystem::Path(file_).GetStem();
  FinishReadPath(working_, file_, settings_, out_);
}

int ReadAptLines(scene_text::LineReader& lines, const std::filesystem::path& name,
                 std::vector<PathObject>& out, const ViewerSettings& settings) {
  out.clear();
  if (!lines.HasText()) return 1;
  lines.LimitLineLength(scene_text::kMaxPathLineLength);
  AptReader reader(lines, name, settings, out);
  std::wstring line;
  std::string_view ascii;
  bool isAscii = false;
  while (lines.NextAsciiOrDecoded(ascii, line, isAscii)) {
    if (isAscii) {
      if (reader.AsciiGoto(ascii)) continue;
      line.assign(ascii.begin(), ascii.end());
    }
    reader.Line(line);
  }
  if (lines.LineTooLong()) {
    out.clear();
    return 1;
  }
  reader.Finish();
  return 0;
}

}  // namespace

int ReadAptFile(const std::filesystem::path& file, std::vector<PathObject>& out,
                const ViewerSettings& settings) {
  scene_text::LineReader lines(file, scene_text::LineEncoding::kAnsi);
  return ReadAptLines(lines, file, out, settings);
}

int ReadAptFile(std::istream& in, const std::filesystem::path& name, std::vector<PathObject>& out,
                const ViewerSettings& settings) {
  scene_text::LineReader lines(in, scene_text::LineEncoding::kAnsi);
  return ReadAptLines(lines, name, out, settings);
}

}  // namespace lumivane
