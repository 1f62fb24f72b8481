/*
 * Reads and writes a drawing as text in two sections: header keys with their values, then entity
 * records of a keyword line and a comma-separated value line. Reading takes both sections from one
 * LineReader, header first, so the data section has to follow the header's end. Records become
 * entities through Fields and MakeEntity; WriteEntity puts them back in the same field order, so
 * the two have to change together. Angles are degrees in the text and radians in memory. The
 * drawing is itself the vector of its entities, which it owns and copies by cloning.
 */
#include "Lumivane/scene/kvq.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace torveklib::cadcam {
namespace {

using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::string::FormatText;

constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// The lines of a text, each without its line end ("\n", or "\r\n").
class LineReader {
 public:
  // Keeps a view, not a copy: the bytes have to outlive the reader and the lines, fields and
  // keywords cut from it.
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // The next line; false at the end of the text.
  bool Next(std::string_view& line) {
    // A line end closes a line and does not open another: "a\r\nb\n" gives "a", "b" and then
    // false, with no empty third line.
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // Without a "\n" this was the last line. The test is needed because npos + 1 wraps to 0, which
    // would hand out the same line for ever.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // The next line trimmed of blanks at both ends.
  bool NextTrimmed(std::string_view& line) {
    if (!Next(line)) return false;
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = line.find_first_not_of(kBlanks);
    // A line of blanks becomes empty but still counts as a line, so it can serve as the value line
    // of a key or keyword.
    if (first == std::string_view::npos) {
      line = {};
    } else {
      line = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
};

// The comma-separated fields of a value line; a missing field reads as 0.
class Fields {
 public:
  // Splits at each comma and keeps empty fields, so later fields hold their index: "1,,3" gives
  // "1", "" and "3". An empty line gives one empty field.
  explicit Fields(std::string_view line) {
    for (;;) {
      const std::size_t comma = line.find(',');
      fields_.push_back(line.substr(0, comma));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
  }

  double Number(std::size_t i) const {
    return i < fields_.size() ? qorm::string::TextToDouble(fields_[i]) : 0.0;
  }
  double Angle(std::size_t i) const { return Number(i) * kDegToRad; }
  int Integer(std::size_t i) const {
    return i < fields_.size() ? qorm::string::TextToInt(fields_[i]) : 0;
  }
  qorm::math::Point Point(std::size_t i) const { return {Number(i), Number(i + 1)}; }
  qorm::math::Point3 Point3(std::size_t i) const {
    return {Number(i), Number(i + 1), Number(i + 2)};
  }

 private:
  std::vector<std::string_view> fields_;
};

// Records without a line type or arrow field pass the fixed value 1 for it. A point with line type
// 4 is therefore written without it and comes back with 1.
void SetAttributes(kvq_entity& e, int colour, int line_type, int arrow, int layer) {
  e.colour = colour;
  e.lineType = line_type;
  e.arrow = arrow;
  e.layer = layer;
}

// Reads height, width, angle and slant from four fields starting at `first`: 2 after the two
// coordinates of STRING, 3 after the three of STRING3. The record has no spacing, so it is set to
// 0.
void SetTextFields(kvq_text_fields& t, const Fields& f, std::size_t first, std::string_view text) {
  t.height = f.Number(first);
  t.width = f.Number(first + 1);
  t.angle = f.Angle(first + 2);
  t.slant = f.Angle(first + 3);
  t.spacing = 0;
  t.text = qorm::string::AnsiToWide(text);
}

// Angles come in radians and are normalized after both are stored, since the call works on the
// pair. The normal is stored as given, without scaling it to length 1.
void SetArc3(kvq_arc3& a, const qorm::math::Point3& centre, double radius, double start, double end,
             const Eigen::Vector3d& normal) {
  a.centre = centre;
  a.radius = radius;
  a.startAngle = start;
  a.endAngle = end;
  qorm::math::NormalizeArcAngles(a.startAngle, a.endAngle);
  a.normal = normal;
}

// Builds the entity of a record from its value line (and, for texts, the text line).
// Returns null for a line that is no keyword.
std::unique_ptr<kvq_entity> MakeEntity(std::string_view keyword, const Fields& f,
                                       LineReader& lines) {
  // Each branch reads the geometry from the lowest field indexes and the attributes from those
  // after it. POINT has x and y in 0 and 1, so colour is 2 and layer 3; POINT3 has one coordinate
  // more, which moves them to 3 and 4.
  if (keyword == "POINT") {
    auto e = std::make_unique<kvq_point>(f.Number(0), f.Number(1));
    SetAttributes(*e, f.Integer(2), 1, 1, f.Integer(3));
    return e;
  }
  if (keyword == "POINT3") {
    auto e = std::make_unique<kvq_point3>(f.Point3(0));
    SetAttributes(*e, f.Integer(3), 1, 1, f.Integer(4));
    return e;
  }
  if (keyword == "LINE") {
    auto e = std::make_unique<kvq_line>(f.Point(0), f.Point(2));
    SetAttributes(*e, f.Integer(4), f.Integer(5), f.Integer(6), f.Integer(7));
    return e;
  }
  if (keyword == "LINE3") {
    auto e = std::make_unique<kvq_line3>(f.Point3(0), f.Point3(3));
    SetAttributes(*e, f.Integer(6), f.Integer(7), f.Integer(8), f.Integer(9));
    return e;
  }
  if (keyword == "CIRCLE") {
    // A circle is an arc from 0 to 2π; its record has neither angles nor an arrow field.
    auto e = std::make_unique<kvq_arc>(f.Point(0), f.Number(2), 0.0, kTwoPi);
    SetAttributes(*e, f.Integer(3), f.Integer(4), 1, f.Integer(5));
    return e;
  }
  if (keyword == "ARC") {
    auto e = std::make_unique<kvq_arc>(f.Point(0), f.Number(2), f.Angle(3), f.Angle(4));
    SetAttributes(*e, f.Integer(5), f.Integer(6), f.Integer(7), f.Integer(8));
    return e;
  }
  if (keyword == "CIRCLE3") {
    auto e = std::make_unique<kvq_arc3>();
    SetArc3(*e, f.Point3(0), f.Number(3), 0.0, kTwoPi, f.Point3(4));
    SetAttributes(*e, f.Integer(7), f.Integer(8), 1, f.Integer(9));
    return e;
  }
  if (keyword == "ARC3") {
    auto e = std::make_unique<kvq_arc3>();
    SetArc3(*e, f.Point3(0), f.Number(3), f.Angle(4), f.Angle(5), f.Point3(6));
    SetAttributes(*e, f.Integer(9), f.Integer(10), f.Integer(11), f.Integer(12));
    return e;
  }
  if (keyword == "STRING" || keyword == "STRING3") {
    // The text is the whole next line, untrimmed; at the end of the file it is empty.
    std::string_view text;
    // Taking the text line here keeps it from the section loop, so a text reading "LINE" or
    // "$SECTION_END" is not mistaken for a record or the end. At the end of the file the call
    // leaves `text` empty.
    lines.Next(text);
    if (keyword == "STRING") {
      auto e = std::make_unique<kvq_text>(f.Number(0), f.Number(1));
      SetTextFields(*e, f, 2, text);
      SetAttributes(*e, f.Integer(6), 1, 1, f.Integer(7));
      return e;
    }
    auto e = std::make_unique<kvq_text3>(f.Point3(0));
    SetTextFields(*e, f, 3, text);
    SetAttributes(*e, f.Integer(7), 1, 1, f.Integer(8));
    return e;
  }
  return nullptr;
}

// One pass over the lines up to the next "$SECTION_END", which ends it even before the
// section began. Each line after the `begin` line goes to `on_line`, which returns false to
// end the pass.
template <class OnLine>
void ReadSection(LineReader& lines, std::string_view begin, OnLine on_line) {
  bool inside = false;
  std::string_view line;
  while (lines.NextTrimmed(line)) {
    if (line == "$SECTION_END") return;
    // The begin line itself never reaches `on_line`. The callback may take further lines from the
    // same reader, and this loop then goes on after them.
    if (line == begin) {
      inside = true;
    } else if (inside && !on_line(line)) {
      return;
    }
  }
}

// Compares whole lines, case included, so "POINT3" is not taken for "POINT". The list has to match
// the branches of MakeEntity: a keyword only listed here would lose its value line and give no
// entity.
bool IsRecordKeyword(std::string_view line) {
  static constexpr std::string_view kKeywords[] = {"POINT", "POINT3",  "LINE", "LINE3",  "CIRCLE",
                                                   "ARC",   "CIRCLE3", "ARC3", "STRING", "STRING3"};
  for (std::string_view k : kKeywords) {
    if (line == k) return true;
  }
  return false;
}

// A text for one line of the file: each line break (CR LF, LF or CR) becomes a blank.
std::string TextLine(const std::wstring& text) {
  std::wstring line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is dropped and its LF gives the one blank, so "a\r\nb" becomes "a b".
    // A break left in the text would push its remainder onto a line that the reader takes for a
    // keyword.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line.push_back(text[i] == L'\r' || text[i] == L'\n' ? L' ' : text[i]);
  }
  return qorm::string::WideToAnsi(line);
}

// Tests the sweep, not the angles, so an arc from π/2 to 5π/2 is a full circle as well.
bool IsFullCircle(double start, double end) {
  return std::abs(end - start - kTwoPi) < qorm::math::kTolerance;
}

void WriteEntity(const kvq_entity& entity, std::string& out) {
  const int c = entity.colour, t = entity.lineType, a = entity.arrow, l = entity.layer;
  // The type code alone decides the cast, so GetType has to name the entity's real class.
  switch (entity.GetType()) {
    case kKvqPoint: {
      const auto& e = static_cast<const kvq_point&>(entity);
      out += FormatText("POINT\r\n%f,%f,%d,%d\r\n", e.x, e.y, c, l);
      break;
    }
    case kKvqLine: {
      const auto& e = static_cast<const kvq_line&>(entity);
      out += FormatText("LINE\r\n%f,%f,%f,%f,%d,%d,%d,%d\r\n", e.start.x, e.start.y, e.end.x,
                        e.end.y, c, t, a, l);
      break;
    }
    case kKvqArc: {
      const auto& e = static_cast<const kvq_arc&>(entity);
      // A full circle goes out as CIRCLE, without angles and arrow; it is read back with angles 0
      // to 2π and arrow 1.
      if (IsFullCircle(e.startAngle, e.endAngle)) {
        out += FormatText("CIRCLE\r\n%f,%f,%f,%d,%d,%d\r\n", e.centre.x, e.centre.y, e.radius, c, t,
                          l);
      } else {
        out += FormatText("ARC\r\n%f,%f,%f,%f,%f,%d,%d,%d,%d\r\n", e.centre.x, e.centre.y, e.radius,
                          e.startAngle * kRadToDeg, e.endAngle * kRadToDeg, c, t, a, l);
      }
      break;
    }
    case kKvqText: {
      const auto& e = static_cast<const kvq_text&>(entity);
      out += FormatText("STRING\r\n%f,%f,%f,%f,%f,%f,%d,%d\r\n", e.x, e.y, e.height, e.width,
                        e.angle * kRadToDeg, e.slant * kRadToDeg, c, l);
      // The text follows as a line of its own, even when empty, because the reader takes the line
      // after the values as the text in any case.
      out += FormatText("%s\r\n", TextLine(e.text));
      break;
    }
    case kKvqPoint3: {
      const auto& e = static_cast<const kvq_point3&>(entity);
      out += FormatText("POINT3\r\n%f,%f,%f,%d,%d\r\n", e.x(), e.y(), e.z(), c, l);
      break;
    }
    case kKvqLine3: {
      const auto& e = static_cast<const kvq_line3&>(entity);
      out += FormatText("LINE3\r\n%f,%f,%f,%f,%f,%f,%d,%d,%d,%d\r\n", e.start.x(), e.start.y(),
                        e.start.z(), e.end.x(), e.end.y(), e.end.z(), c, t, a, l);
      break;
    }
    case kKvqArc3: {
      const auto& e = static_cast<const kvq_arc3&>(entity);
      const Eigen::Vector3d& n = e.normal;
      if (IsFullCircle(e.startAngle, e.endAngle)) {
        out += FormatText("CIRCLE3\r\n%f,%f,%f,%f,%f,%f,%f,%d,%d,%d\r\n", e.centre.x(),
                          e.centre.y(), e.centre.z(), e.radius, n.x(), n.y(), n.z(), c, t, l);
      } else {
        out += FormatText("ARC3\r\n%f,%f,%f,%f,%f,%f,%f,%f,%f,%d,%d,%d,%d\r\n", e.centre.x(),
                          e.centre.y(), e.centre.z(), e.radius, e.startAngle * kRadToDeg,
                          e.endAngle * kRadToDeg, n.x(), n.y(), n.z(), c, t, a, l);
      }
      break;
    }
    case kKvqText3: {
      const auto& e = static_cast<const kvq_text3&>(entity);
      out += FormatText("STRING3\r\n%f,%f,%f,%f,%f,%f,%f,%d,%d\r\n", e.x(), e.y(), e.z(), e.height,
                        e.width, e.angle * kRadToDeg, e.slant * kRadToDeg, c, l);
      out += FormatText("%s\r\n", TextLine(e.text));
      break;
    }
    default:
      break;  // an entity of another type is not part of the format
  }
}

}  // namespace

// Finds a paper name anywhere in the text; when several occur, the lowest code wins. kPaperFree is
// not searched for, as it is the answer when no other name is found.
int PaperCodeFromText(std::wstring_view text) {
  for (int code = 0; code < kPaperFree; ++code) {
    const std::string_view name = kPaperNames[code];
    const std::wstring wide(name.begin(), name.end());
    if (text.find(wide) != std::wstring_view::npos) return code;
  }
  return kPaperFree;
}

kvq::kvq() {
  SetDefaults();
}

kvq::kvq(const kvq& other)
    : std::vector<std::unique_ptr<kvq_entity>>(),
      version(other.version),
      scale(other.scale),
      area(other.area),
      paper(other.paper),
      yaL(other.yaL),
      yaA(other.yaA),
      ymR(other.ymR) {
  // The base vector starts empty because unique_ptr elements cannot be copied; the entities are
  // cloned here instead.
  CopyEntities(other);
}

kvq& kvq::operator=(const kvq& other) {
  if (this != &other) {
    // All cloning happens in the local copy, so an exception there leaves this drawing as it was.
    // The step after it needs the class's move assignment; without one it would call this operator
    // again without end.
    kvq copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Appends clones to what the vector holds. Null entries stay null, so positions match those of
// `other`.
void kvq::CopyEntities(const kvq& other) {
  reserve(other.size());
  for (const auto& e : other) push_back(e ? e->Clone() : nullptr);
}

// Sets the header values only and leaves the entities alone. The area is 420 wide and 297 high
// around the origin, with top above bottom.
void kvq::SetDefaults() {
  version = 2.0;
  scale = 1.0;
  area = qorm::math::Rect(-210.0, 148.5, 210.0, -148.5);
  paper = 3;
  yaL = 1.0;
  yaA = 15.0 * kDegToRad;
  ymR = 0.6;
}

// Returns 1 before anything in the drawing has changed, else 0, also for a file that has neither
// section.
int kvq::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 1;
  // Binary mode keeps the bytes as they are in the file; the line reader deals with the CR itself.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return 1;
  ReadBytes(bytes);
  return 0;
}

// Adds to the drawing instead of replacing it: entities are appended to those already there, and a
// header value without a key in the text keeps its current value.
void kvq::ReadBytes(std::string_view bytes) {
  LineReader lines(bytes);
  std::string_view value;

  // Header pass: a key line takes the next line as its value.
  const std::pair<std::string_view, double*> numbers[] = {{"VERSION", &version},
                                                          {"SCALE", &scale},
                                                          {"AREA_LEFT", &area.left},
                                                          {"AREA_RIGHT", &area.right},
                                                          {"AREA_TOP", &area.top},
                                                          {"AREA_BOTTOM", &area.bottom},
                                                          {"YA_L", &yaL},
                                                          {"YA_A", &yaA},
                                                          {"YM_R", &ymR}};
  // Keys may come in any order, and a repeated key overwrites the earlier value.
  ReadSection(lines, "$SECTION_HEADER", [&](std::string_view line) {
    const auto key = std::find_if(std::begin(numbers), std::end(numbers),
                                  [&](const auto& n) { return n.first == line; });
    // An unknown key is skipped without its value; the value line is then tested as a key in its
    // turn. PAPER stands apart from the table because its value is a name, not a number.
    if (key == std::end(numbers) && line != "PAPER") return true;
    if (!lines.NextTrimmed(value)) return false;  // a key on the last line has no value
    if (key == std::end(numbers)) {
      paper = PaperCodeFromText(qorm::string::AnsiToWide(value));
    } else {
      *key->second = qorm::string::TextToDouble(value);
      if (key->second == &yaA) yaA *= kDegToRad;  // degrees in the file
    }
    return true;
  });

  // Data pass: a keyword line is followed by its value line.
  ReadSection(lines, "$SECTION_DATA", [&](std::string_view line) {
    // Stray lines are passed over one at a time until the next keyword.
    if (!IsRecordKeyword(line)) return true;
    const std::string_view keyword = line;
    if (!lines.NextTrimmed(value)) return false;  // a keyword on the last line has no values
    // The fields are views into `bytes`, and MakeEntity may take one more line from the reader for
    // a text.
    if (auto entity = MakeEntity(keyword, Fields(value), lines)) push_back(std::move(entity));
    return true;
  });
}

// Builds the whole text in memory, header before data as ReadBytes needs it. The version is
// rounded to two decimals.
std::string kvq::WriteBytes() const {
  // Keeps the index into kPaperNames within 0 to kPaperFree; a code outside that range is written
  // as kPaperFree.
  const int paper_code = paper >= 0 && paper <= kPaperFree ? paper : kPaperFree;
  std::string out;
  out += "$SECTION_HEADER\r\n";
  out += FormatText("VERSION\r\n%.2f\r\n", version);
  out +=
      FormatText("AREA_LEFT\r\n%f\r\nAREA_TOP\r\n%f\r\nAREA_RIGHT\r\n%f\r\nAREA_BOTTOM\r\n%f\r\n",
                 area.left, area.top, area.right, area.bottom);
  out += FormatText("SCALE\r\n%f\r\n", scale);
  out += FormatText("PAPER\r\n%s\r\n", kPaperNames[paper_code]);
  out += FormatText("YA_L\r\n%f\r\nYA_A\r\n%f\r\nYM_R\r\n%f\r\n", yaL, yaA * kRadToDeg, ymR);
  out += "$SECTION_END\r\n";
  out += "\r\n";
  out += "$SECTION_DATA\r\n";
  // Null entries are skipped, so a drawing read back can hold fewer elements.
  for (const auto& entity : *this) {
    if (entity) WriteEntity(*entity, out);
  }
  out += "$SECTION_END\r\n";
  return out;
}

// Turns the writer's success flag into the 0 for success and 1 for failure that Read uses too.
int kvq::Write(const std::filesystem::path& path) const {
  return qorm::filesystem::WriteFileAtomic(path, WriteBytes()) ? 0 : 1;
}

}  // namespace torveklib::cadcam
