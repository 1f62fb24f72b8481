/*
 * Turns drawing text into header values and entities, and back into text. Reading puts a one-line
 * lookahead over the shared line reader and makes two forward passes on the same stream: the first
 * sets the header fields, the second builds an entity from a keyword line, its value line and, for
 * texts, one more line. Since the passes share one position, the header section has to come before
 * the data section. Writing gives the sections in that order and puts each record's fields where
 * the reader's indexes expect them. Angles are radians in memory and degrees in the text, so both
 * directions convert.
 */
#include "Lumivane/scene/formats/vzq.h"

#include <algorithm>

#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace torveklib::cadcam {
namespace {

using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::string::FormatText;

constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

namespace scene_text = lumivane::scene_text;

// The lines of a drawing. The empty line that the shared reader gives after a final line end
// is no line of the file, so a keyword on the last line finds no value line.
class DrawingLines {
 public:
  // The first line is fetched here, so `next_` is one line ahead of the caller from the start. The
  // reader is held by reference and must outlive this object.
  explicit DrawingLines(scene_text::LineReader& lines) : lines_(lines) {
    has_next_ = lines_.Next(next_);
  }

  // The next line, untrimmed; false at the end of the file.
  bool Next(std::wstring& line) {
    if (!has_next_) return false;
    line.swap(next_);
    has_next_ = lines_.Next(next_);
    // With "LINE" and a final line end the reader gives "LINE" and then "". The first call returns
    // true because a line is still ahead; the second holds "" with nothing ahead and returns
    // false. Without the final line end, "LINE" is still returned because it is not empty. Empty
    // lines further up count as lines.
    return has_next_ || !line.empty();
  }

  // The next line trimmed of blanks at both ends; false at the end of the file.
  bool NextTrimmed(std::wstring& line) {
    if (!Next(line)) return false;
    line = std::wstring(qorm::string::Trim(line));
    return true;
  }

 private:
  scene_text::LineReader& lines_;
  std::wstring next_;
  bool has_next_ = false;
};

// The comma-separated fields of a value line; a missing field reads as 0.
class Fields {
 public:
  // Cuts at each comma and keeps empty fields, so positions stay fixed: "1,,5" gives "1", "" and
  // "5", and an empty line gives one empty field. The fields are views into the caller's line,
  // which must stay unchanged while they are in use.
  explicit Fields(std::wstring_view line) {
    for (;;) {
      const std::size_t comma = line.find(L',');
      fields_.push_back(line.substr(0, comma));
      if (comma == std::wstring_view::npos) break;
      line.remove_prefix(comma + 1);
    }
  }

  // The bounds check lets a short record still make an entity: "1,2" after POINT gives the point
  // (1, 2) with colour 0 and layer 0.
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
  std::vector<std::wstring_view> fields_;
};

// Records whose format has no line type or arrow field pass 1 for it.
void SetAttributes(kvq_entity& e, int colour, int line_type, int arrow, int layer) {
  e.colour = colour;
  e.lineType = line_type;
  e.arrow = arrow;
  e.layer = layer;
}

// `first` is the index of the height: 2 after x, y and 3 after x, y, z. The angle and slant follow
// two and three fields later. The format has no field for the spacing, so it is set to 0 here and
// is not written either.
void SetTextFields(kvq_text_fields& t, const Fields& f, std::size_t first, std::wstring text) {
  t.height = f.Number(first);
  t.width = f.Number(first + 1);
  t.angle = f.Angle(first + 2);
  t.slant = f.Angle(first + 3);
  t.spacing = 0;
  t.text = std::move(text);
}

void SetArc3(kvq_arc3& a, const qorm::math::Point3& centre, double radius, double start, double end,
             const Eigen::Vector3d& normal) {
  // The angles come in radians and are normalized in place after being stored. The normal is kept
  // as read and is not scaled to unit length, so a record without those fields gets a zero normal.
  a.centre = centre;
  a.radius = radius;
  a.startAngle = start;
  a.endAngle = end;
  qorm::math::NormalizeArcAngles(a.startAngle, a.endAngle);
  a.normal = normal;
}

// Builds the entity of a record from its value line (and, for texts, the text line).
// Returns null for a line that is no keyword.
std::unique_ptr<kvq_entity> MakeEntity(std::wstring_view keyword, const Fields& f,
                                       DrawingLines& lines) {
  // The field indexes here mirror the format strings in WriteEntity; a field added or moved in one
  // has to be changed in the other, or every later field of the record shifts.
  if (keyword == L"POINT") {
    auto e = std::make_unique<kvq_point>(f.Number(0), f.Number(1));
    SetAttributes(*e, f.Integer(2), 1, 1, f.Integer(3));
    return e;
  }
  if (keyword == L"POINT3") {
    auto e = std::make_unique<kvq_point3>(f.Point3(0));
    SetAttributes(*e, f.Integer(3), 1, 1, f.Integer(4));
    return e;
  }
  if (keyword == L"LINE") {
    auto e = std::make_unique<kvq_line>(f.Point(0), f.Point(2));
    SetAttributes(*e, f.Integer(4), f.Integer(5), f.Integer(6), f.Integer(7));
    return e;
  }
  if (keyword == L"LINE3") {
    auto e = std::make_unique<kvq_line3>(f.Point3(0), f.Point3(3));
    SetAttributes(*e, f.Integer(6), f.Integer(7), f.Integer(8), f.Integer(9));
    return e;
  }
  if (keyword == L"CIRCLE") {
    // A circle has no entity class of its own here: it becomes an arc from 0 to 2π, which
    // WriteEntity recognizes by its span and writes as CIRCLE again.
    auto e = std::make_unique<kvq_arc>(f.Point(0), f.Number(2), 0.0, kTwoPi);
    SetAttributes(*e, f.Integer(3), f.Integer(4), 1, f.Integer(5));
    return e;
  }
  if (keyword == L"ARC") {
    auto e = std::make_unique<kvq_arc>(f.Point(0), f.Number(2), f.Angle(3), f.Angle(4));
    SetAttributes(*e, f.Integer(5), f.Integer(6), f.Integer(7), f.Integer(8));
    return e;
  }
  if (keyword == L"CIRCLE3") {
    auto e = std::make_unique<kvq_arc3>();
    // Without the two angle fields of ARC3 the normal starts at index 4 instead of 6, and the
    // colour at 7 instead of 9.
    SetArc3(*e, f.Point3(0), f.Number(3), 0.0, kTwoPi, f.Point3(4));
    SetAttributes(*e, f.Integer(7), f.Integer(8), 1, f.Integer(9));
    return e;
  }
  if (keyword == L"ARC3") {
    auto e = std::make_unique<kvq_arc3>();
    SetArc3(*e, f.Point3(0), f.Number(3), f.Angle(4), f.Angle(5), f.Point3(6));
    SetAttributes(*e, f.Integer(9), f.Integer(10), f.Integer(11), f.Integer(12));
    return e;
  }
  if (keyword == L"STRING" || keyword == L"STRING3") {
    // The text is the whole next line, untrimmed; at the end of the file it is empty.
    std::wstring text;
    // Read into a string of its own, because `f` still points into the value line. Taking the line
    // here also keeps a text such as "LINE" or "$SECTION_END" from being seen as a keyword or a
    // section end.
    lines.Next(text);
    if (keyword == L"STRING") {
      auto e = std::make_unique<kvq_text>(f.Number(0), f.Number(1));
      SetTextFields(*e, f, 2, std::move(text));
      SetAttributes(*e, f.Integer(6), 1, 1, f.Integer(7));
      return e;
    }
    auto e = std::make_unique<kvq_text3>(f.Point3(0));
    SetTextFields(*e, f, 3, std::move(text));
    SetAttributes(*e, f.Integer(7), 1, 1, f.Integer(8));
    return e;
  }
  return nullptr;
}

// One pass over the lines up to the next "$SECTION_END", which ends it even before the
// section began. Each line after the `begin` line goes to `on_line`, which returns false to
// end the pass.
template <class OnLine>
void ReadSection(DrawingLines& lines, std::wstring_view begin, OnLine on_line) {
  // `on_line` may take further lines from `lines` itself; those are not compared with the section
  // marks. When the pass ends, the stream stands after the last line taken, where the next pass
  // goes on.
  bool inside = false;
  std::wstring line;
  while (lines.NextTrimmed(line)) {
    if (line == L"$SECTION_END") return;
    // The begin line is not handed on, and lines before it are dropped. A second begin line inside
    // the section changes nothing.
    if (line == begin) {
      inside = true;
    } else if (inside && !on_line(line)) {
      return;
    }
  }
}

// The comparison is exact and regards case. The list has to match the branches of MakeEntity: a
// keyword missing here never gets there, and one without a branch uses up its value line and gives
// no entity.
bool IsRecordKeyword(std::wstring_view line) {
  static constexpr std::wstring_view kKeywords[] = {L"POINT",  L"POINT3", L"LINE",    L"LINE3",
                                                    L"CIRCLE", L"ARC",    L"CIRCLE3", L"ARC3",
                                                    L"STRING", L"STRING3"};
  for (std::wstring_view k : kKeywords) {
    if (line == k) return true;
  }
  return false;
}

// A text for one line of the file: each line break (CR LF, LF or CR) becomes a blank.
std::string TextLine(const std::wstring& text) {
  std::wstring line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is skipped and its LF becomes the blank, so "a\r\nb" gives "a b" with
    // one blank, not two. A break left in would make the rest of the text a line that the reader
    // takes for a keyword or skips.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line.push_back(text[i] == L'\r' || text[i] == L'\n' ? L' ' : text[i]);
  }
  return qorm::string::WideToAnsi(line);
}

// The angles are in radians. From 0 to 2π is a full circle; equal start and end angles have a span
// of 0 and are not.
bool IsFullCircle(double start, double end) {
  return std::abs(end - start - kTwoPi) < qorm::math::kTolerance;
}

void WriteEntity(const kvq_entity& entity, std::string& out) {
  const int c = entity.colour, t = entity.lineType, a = entity.arrow, l = entity.layer;
  // The type code picks the static_cast, so GetType must agree with the real class of the entity.
  // Numbers are written with six decimals, so finer differences are lost.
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
      // CIRCLE has no fields for the angles or the arrow: a full arc starting at 90° is read back
      // as starting at 0, with arrow 1. CIRCLE3 drops the same fields.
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
      // The text goes on its own line after the values, so commas in it do not disturb the fields.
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

// Reads the header pass and the data pass of a drawing's lines into `d`.
void ReadDrawing(DrawingLines& lines, kvq& d) {
  std::wstring value;

  // Header pass: a key line takes the next line as its value.
  const std::pair<std::wstring_view, double*> numbers[] = {{L"VERSION", &d.version},
                                                           {L"SCALE", &d.scale},
                                                           {L"AREA_LEFT", &d.area.left},
                                                           {L"AREA_RIGHT", &d.area.right},
                                                           {L"AREA_TOP", &d.area.top},
                                                           {L"AREA_BOTTOM", &d.area.bottom},
                                                           {L"YA_L", &d.yaL},
                                                           {L"YA_A", &d.yaA},
                                                           {L"YM_R", &d.ymR}};
  // Keys may come in any order, and a repeated key overwrites the earlier value. Fields that are
  // not named keep what the drawing held before.
  ReadSection(lines, L"$SECTION_HEADER", [&](std::wstring_view line) {
    const auto key = std::find_if(std::begin(numbers), std::end(numbers),
                                  [&](const auto& n) { return n.first == line; });
    // PAPER is not in the table because its value is a name, not a number. An unknown line is
    // skipped alone, without taking the line after it.
    if (key == std::end(numbers) && line != L"PAPER") return true;
    if (!lines.NextTrimmed(value)) return false;  // a key on the last line has no value
    if (key == std::end(numbers)) {
      d.paper = PaperCodeFromText(value);
    } else {
      *key->second = qorm::string::TextToDouble(value);
      // The pointer tells which key matched; a value of 15 is stored as about 0.2618.
      if (key->second == &d.yaA) d.yaA *= kDegToRad;  // degrees in the file
    }
    return true;
  });

  // Data pass: a keyword line is followed by its value line.
  ReadSection(lines, L"$SECTION_DATA", [&](std::wstring_view line) {
    // Tested before the value line is taken, since otherwise an unknown line would swallow a
    // keyword that follows it.
    if (!IsRecordKeyword(line)) return true;
    const std::wstring keyword(line);
    if (!lines.NextTrimmed(value)) return false;  // a keyword on the last line has no values
    if (auto entity = MakeEntity(keyword, Fields(value), lines)) d.push_back(std::move(entity));
    return true;
  });
}

}  // namespace

int PaperCodeFromText(std::wstring_view text) {
  // Names are tried in code order, not by their place in the text, so "B5 A4" gives 4. Case
  // counts: "a3" gives 12. FREE is not searched for, being the result when nothing matches.
  for (int code = 0; code < kPaperFree; ++code) {
    const std::string_view name = kPaperNames[code];
    const std::wstring wide(name.begin(), name.end());
    if (text.find(wide) != std::wstring_view::npos) return code;
  }
  return kPaperFree;
}

// Needed besides the member initializers, which give the area no value and set `yaA` to 0 instead
// of 15°.
kvq::kvq() {
  SetDefaults();
}

// The base starts empty because unique_ptr elements cannot be copied; CopyEntities then fills it
// with clones. A new header field has to be added to this list, or copies get its default.
kvq::kvq(const kvq& other)
    : std::vector<std::unique_ptr<kvq_entity>>(),
      version(other.version),
      scale(other.scale),
      area(other.area),
      paper(other.paper),
      yaL(other.yaL),
      yaA(other.yaA),
      ymR(other.ymR) {
  CopyEntities(other);
}

kvq& kvq::operator=(const kvq& other) {
  if (this != &other) {
    // The copy is complete before anything is moved in, so an exception while cloning leaves this
    // drawing as it was.
    kvq copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void kvq::CopyEntities(const kvq& other) {
  reserve(other.size());
  // Null entries stay null, so each entity keeps its index in the copy.
  for (const auto& e : other) push_back(e ? e->Clone() : nullptr);
}

void kvq::SetDefaults() {
  version = 2.0;
  scale = 1.0;
  area = qorm::math::Rect(-210.0, 148.5, 210.0, -148.5);
  paper = 3;
  yaL = 1.0;
  yaA = 15.0 * kDegToRad;
  ymR = 0.6;
}

int kvq::Read(const std::filesystem::path& path) {
  scene_text::LineReader reader(path, scene_text::LineEncoding::kAnsi);
  // Checked before ReadDrawing touches the drawing, so a failed read leaves header and entities
  // alone.
  if (!reader.HasText()) return 1;
  DrawingLines lines(reader);
  ReadDrawing(lines, *this);
  return 0;
}

// There is no result to check: empty input sets nothing and adds nothing.
void kvq::ReadBytes(std::string_view bytes) {
  scene_text::LineReader reader(bytes, scene_text::LineEncoding::kAnsi);
  DrawingLines lines(reader);
  ReadDrawing(lines, *this);
}

std::string kvq::WriteBytes() const {
  // Guards the index into kPaperNames: a code such as -1 or 13 is written as FREE and reads back
  // as 12.
  const int paper_code = paper >= 0 && paper <= kPaperFree ? paper : kPaperFree;
  std::string out;
  out += "$SECTION_HEADER\r\n";
  // The version keeps two decimals, so 2 is written as "2.00".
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
  for (const auto& entity : *this) {
    // Null entries are left out, so a drawing that has them reads back with fewer elements.
    if (entity) WriteEntity(*entity, out);
  }
  out += "$SECTION_END\r\n";
  return out;
}

int kvq::Write(const std::filesystem::path& path) const {
  // The whole text is built in memory before the file is touched, and the result of ReplaceFile is
  // passed on.
  return scene_text::ReplaceFile(path, WriteBytes());
}

}  // namespace torveklib::cadcam
