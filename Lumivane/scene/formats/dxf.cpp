/*
 * Converts the text of a DXF drawing into a flat list of viewer records. The bytes are split into
 * checked code/value tags, the tags are grouped into records per section, and the entities are
 * walked recursively, with block references expanded through a transform that is handed down. The
 * size of the expansion is counted before anything is drawn, and layer numbers are given last,
 * when the layers in use are known. Tags and records are views into the input bytes and the tag
 * list, so both must stay in place during a conversion. Errors travel as exceptions up to
 * ReadDxfDrawing, which turns them into a return code and leaves the caller's drawing untouched.
 */
#include "Lumivane/scene/formats/dxf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "Lumivane/scene/formats/dxf_geometry.h"
#include "Lumivane/scene/formats/dxf_text.h"
#include "libQorm/math/tolerance.h"

namespace torveklib::cadcam {
namespace {

using dxf::Affine;
using dxf::OcsAxes;
using dxf::RecordSink;
using dxf::Vec3;
using qorm::math::kPi;
using qorm::math::kTwoPi;

constexpr double kDegToRad = kPi / 180.0;
// More entities than this after expanding the block references, or more drawing records
// than this (curves become chains of up to kMaxChainSegments lines), fail the conversion.
constexpr long long kMaxRecords = 10'000'000;
// Block references nest at most this deep; deeper ones are left out.
constexpr int kMaxInsertDepth = 16;
// Counting the records visits at most this many references and entities.
constexpr long long kMaxCountWork = 100'000'000;

// Thrown anywhere in a conversion to abandon it; ReadDxfDrawing catches it and puts the message
// into the report.
struct Failure {
  std::string message;
};

// One code line with its value line. The value is a view into the file's bytes, untrimmed except
// for a carriage return at its end.
struct Tag {
  int code;
  std::string_view value;
};

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Changes ASCII letters only, so bytes of other characters pass through unchanged. Layer and block
// names are looked up by this form, which makes the lookup ignore case.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return u;
}

// The kind of value a group code carries: 0 text, 1 real number, 2 integer.
int ValueKind(int code) {
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
    return 1;
  if ((code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 299) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429) ||
      (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071))
    return 2;
  return 0;
}

// Accepts a number only when it fills the whole field: "1.5mm" fails at the end-pointer test. The
// plus sign is removed by hand because from_chars rejects it, and the finite test is needed
// because from_chars accepts "inf" and "nan".
bool ParseReal(std::string_view s, double& value) {
  s = TrimBlanks(s);
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view s, long long& value) {
  s = TrimBlanks(s);
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits the file into group code / value pairs, checking every code and number.
std::vector<Tag> Tokenize(std::string_view bytes) {
  if (bytes.starts_with("AutoCAD Binary DXF")) throw Failure{"binary DXF is not supported"};
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Numbers are checked here for every tag, so the getters of Record later fall back to their
  // defaults because a code is absent, not because its value is malformed.
  std::vector<Tag> tags;
  // A guess of 16 bytes per tag; it saves reallocations and is no limit.
  tags.reserve(bytes.size() / 16);
  std::size_t pos = 0, line = 0;
  // Returns the next line without its line end, and false at the end of the input. It also
  // advances `line`, so the messages below name the line that was read last.
  auto next_line = [&](std::string_view& out) {
    if (pos >= bytes.size()) return false;
    const std::size_t nl = bytes.find('\n', pos);
    const std::size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    out = bytes.substr(pos, end - pos);
    if (out.ends_with('\r')) out.remove_suffix(1);
    pos = end + 1;
    ++line;
    return true;
  };
  std::string_view code_line, value;
  while (next_line(code_line)) {
    const std::string_view code_text = TrimBlanks(code_line);
    // An empty line is accepted as the very last one; elsewhere it fails the integer test below.
    if (code_text.empty() && pos >= bytes.size()) break;  // a final empty line
    long long code = 0;
    if (!ParseInteger(code_text, code) || code < -32768 || code > 32767)
      throw Failure{"line " + std::to_string(line) + ": the group code is not an integer"};
    if (!next_line(value))
      throw Failure{"line " + std::to_string(line) + ": the group code has no value"};
    const int kind = ValueKind(static_cast<int>(code));
    if (kind == 1) {
      double v;
      if (!ParseReal(value, v))
        throw Failure{"line " + std::to_string(line) + ": not a finite number"};
    } else if (kind == 2) {
      long long v;
      if (!ParseInteger(value, v))
        throw Failure{"line " + std::to_string(line) + ": not a whole number"};
    }
    // Dropped after its value was read, so the pairing of code and value lines stays in step.
    if (code == 999) continue;  // comment
    tags.push_back({static_cast<int>(code), value});
  }
  return tags;
}

// One record: the tags from its code-0 tag up to the next one.
struct Record {
  // Both pointers lead into the converter's tag list. `begin` is the code-0 tag, which the
  // searches below step over, and `end` is one past the last tag.
  const Tag* begin = nullptr;
  const Tag* end = nullptr;

  std::string_view Type() const { return TrimBlanks(begin->value); }
  // Gives the first tag with the code. Entities that repeat a code, such as the vertices of a
  // light polyline or the knots of a spline, have to walk the tags themselves.
  const Tag* Find(int code) const {
    for (const Tag* t = begin + 1; t != end; ++t) {
      if (t->code == code) return t;
    }
    return nullptr;
  }
  bool Has(int code) const { return Find(code) != nullptr; }
  double Real(int code, double fallback = 0) const {
    const Tag* t = Find(code);
    double v;
    return t && ParseReal(t->value, v) ? v : fallback;
  }
  long long Integer(int code, long long fallback = 0) const {
    const Tag* t = Find(code);
    long long v;
    return t && ParseInteger(t->value, v) ? v : fallback;
  }
  std::string_view Text(int code, std::string_view fallback = {}) const {
    const Tag* t = Find(code);
    return t ? t->value : fallback;
  }
  // Y and Z stand at the X code plus 10 and plus 20: code 11 reads 11, 21 and 31. The fallback is
  // used when X is missing; a missing Y or Z alone counts as 0.
  Vec3 Point(int code, const Vec3& fallback = Vec3::Zero()) const {
    if (!Has(code)) return fallback;
    return {Real(code), Real(code + 10), Real(code + 20)};
  }
};

struct Layer {
  // Colour index from group 62. It may be negative, which marks a layer that is switched off;
  // ColourOf drops the sign.
  long long aci = 7;
  // True colour from group 420; when present it takes precedence over the index.
  std::optional<std::uint32_t> rgb;
  std::string lineType = "CONTINUOUS";
};

struct Block {
  // The point of the block that lands on the insertion point of a reference.
  Vec3 base = Vec3::Zero();
  std::vector<Record> records;
};

// What a block reference hands to the entities of its block that are coloured and typed
// BYBLOCK.
struct ByBlock {
  // Empty at the top level, where no block reference supplies a colour; SetAttributes then uses
  // colour 7.
  std::optional<std::uint32_t> rgb;
  std::string lineType = "CONTINUOUS";
};

// What the entities of one list inherit from their surroundings. It is handed down by const
// reference, and Insert builds a new one for the block it expands, so nothing has to be restored
// on return.
struct Context {
  Affine transform;
  int depth = 0;
  ByBlock byBlock;
};

// Holds the state of one conversion and is meant for a single Run: the tables, stacks and layer
// indices are filled along the way and are not reset.
class Converter {
 public:
  Converter(const DXF_PARAMETA& param, kvq& out, DxfReport& report)
      : param_(param), sink_(out, kMaxRecords), report_(report), first_(out.size()), out_(out) {}

  // The order matters. The header must be read before the text decoder is configured, and the
  // decoder configured before texts are processed. The count comes before the expansion so that a
  // drawing with too many nested references fails without having produced records. NumberLayers
  // comes last because it replaces the layer indices stored in the records.
  void Run(std::string_view bytes) {
    tags_ = Tokenize(bytes);
    ReadSections();
    decoder_.Configure(acad_version_, code_page_);
    if (CountList(entities_, 0) > kMaxRecords)
      throw Failure{"more than 10000000 entities after expanding the block references"};
    Context top;
    ProcessList(entities_, top);
    NumberLayers();
  }

 private:
  // ---- structure -------------------------------------------------------------------------

  void ReadSections() {
    // The sections are read in file order, and a missing end marker is an error, so a truncated
    // file is not taken for a small drawing.
    const Tag* t = tags_.data();
    const Tag* const end = t + tags_.size();
    bool eof = false;
    while (t != end) {
      const std::string_view word = TrimBlanks(t->value);
      if (t->code == 0 && word == "EOF") {
        eof = true;
        break;
      }
      if (t->code != 0 || word != "SECTION") {
        ++t;  // stray values between sections, which some writers leave: ignored
        continue;
      }
      ++t;
      if (t == end || t->code != 2) throw Failure{"a section without a name"};
      const std::string name = Upper(TrimBlanks(t->value));
      ++t;
      std::vector<Record> records;
      while (true) {
        if (t == end) throw Failure{"the file ends inside the section " + name};
        if (t->code == 0) {
          const std::string_view w = TrimBlanks(t->value);
          if (w == "ENDSEC") break;
          if (w == "EOF") throw Failure{"the file ends inside the section " + name};
          // A record runs to the next code-0 tag or the end of the tags; its code-0 tag is part of
          // it.
          const Tag* r = t + 1;
          while (r != end && r->code != 0) ++r;
          records.push_back({t, r});
          t = r;
        } else {
          // Tags before the first record: the header's variables.
          if (name == "HEADER") ReadHeaderTag(*t);
          ++t;
        }
      }
      ++t;  // ENDSEC
      if (name == "TABLES") {
        ReadTables(records);
      } else if (name == "BLOCKS") {
        ReadBlocks(records);
      } else if (name == "ENTITIES") {
        // Appended rather than assigned, so a second ENTITIES section adds to the first.
        entities_.insert(entities_.end(), records.begin(), records.end());
      }
    }
    if (!eof) throw Failure{"the file has no \"0 EOF\""};
  }

  // Header variables come as a name under code 9 followed by value tags. The last name is kept in
  // `variable_`, and a value counts only when both the name and the expected code match.
  void ReadHeaderTag(const Tag& tag) {
    if (tag.code == 9) {
      variable_ = TrimBlanks(tag.value);
    } else if (variable_ == "$ACADVER" && tag.code == 1) {
      acad_version_ = TrimBlanks(tag.value);
    } else if (variable_ == "$DWGCODEPAGE" && tag.code == 3) {
      code_page_ = TrimBlanks(tag.value);
    }
  }

  void ReadTables(const std::vector<Record>& records) {
    for (const Record& r : records) {
      if (r.Type() != "LAYER") continue;
      Layer layer;
      layer.aci = r.Integer(62, 7);
      // The mask keeps the 24 bits of red, green and blue.
      if (r.Has(420)) layer.rgb = static_cast<std::uint32_t>(r.Integer(420)) & 0xFFFFFF;
      layer.lineType = std::string(TrimBlanks(r.Text(6, "CONTINUOUS")));
      // A later layer of the same name, ignoring case, replaces the earlier one.
      layers_[Upper(TrimBlanks(r.Text(2)))] = std::move(layer);
    }
  }

  void ReadBlocks(const std::vector<Record>& records) {
    Block* current = nullptr;
    for (const Record& r : records) {
      const std::string_view type = r.Type();
      if (type == "BLOCK") {
        // The pointer stays valid while further blocks are added, because an unordered_map does
        // not move its elements when it grows. A block name that appears again replaces the
        // earlier contents, hence the clear below.
        current = &blocks_[Upper(TrimBlanks(r.Text(2)))];
        current->base = r.Point(10);
        current->records.clear();
      } else if (type == "ENDBLK") {
        current = nullptr;
      } else if (current) {
        current->records.push_back(r);
      }
    }
  }

  // ---- counting before expansion -----------------------------------------------------------

  static long long Saturate(long long v) { return std::min(v, kMaxRecords + 1); }

  // Copies in the column and row array of a reference. The clamping has to agree with that in
  // Insert, or the count would not describe the expansion.
  static long long RepeatCount(const Record& r) {
    const long long cols = std::clamp<long long>(r.Integer(70, 1), 1, 1 << 20);
    const long long rows = std::clamp<long long>(r.Integer(71, 1), 1, 1 << 20);
    return cols * rows;
  }

  // The records that expanding `records` at nesting `depth` gives, saturated above
  // kMaxRecords; the expansion's own rules (depth limit, references to a block that is being
  // expanded are skipped) apply. Counts of a block at a depth are remembered unless a skipped
  // self-reference made them depend on the path there.
  long long CountList(const std::vector<Record>& records, int depth) {
    long long total = 0;
    for (const Record& r : records) {
      // The memo does not cover path-dependent blocks, so the visits themselves are limited too.
      // The value returned is above the limit and makes Run fail.
      if (++count_work_ > kMaxCountWork) return kMaxRecords + 1;  // a pathological block graph
      long long n = 1;
      if (r.Type() == "INSERT" || r.Type() == "MINSERT") {
        const std::string key = Upper(TrimBlanks(r.Text(2)));
        const long long block = CountBlock(key, depth + 1), repeat = RepeatCount(r);
        // The division tests the product without forming it: 2^40 copies of a block with
        // 10,000,000 records would exceed a 64-bit integer. A count that is already saturated
        // makes the quotient 0, so the result stays saturated.
        n = block > 0 && repeat > kMaxRecords / block ? kMaxRecords + 1 : Saturate(repeat * block);
      }
      total = Saturate(total + n);
      if (total > kMaxRecords) break;
    }
    return total;
  }

  long long CountBlock(const std::string& key, int depth) {
    // Matches Insert, which refuses to go deeper once its context is at the limit.
    if (depth > kMaxInsertDepth) return 0;
    const auto it = blocks_.find(key);
    if (it == blocks_.end()) return 0;
    if (std::find(count_stack_.begin(), count_stack_.end(), key) != count_stack_.end()) {
      // Skipping a reference to an outer block makes the count depend on the path here; a
      // block's reference to itself is skipped on every path.
      if (key != count_stack_.back()) path_dependent_ = true;
      return 0;
    }
    // The depth belongs to the key because the nesting limit can cut the same block shorter
    // further down. A line break cannot occur in a name read from one line, so it separates the
    // parts without ambiguity.
    const std::string memo_key = key + '\n' + std::to_string(depth);
    if (const auto m = counts_.find(memo_key); m != counts_.end()) return m->second;
    // The flag is cleared for this block alone, to learn whether its own count depends on the
    // path, and is merged with the old value afterwards. Without the merge an enclosing block
    // could be remembered with a count that holds on one path only.
    const bool outer_path_dependent = path_dependent_;
    path_dependent_ = false;
    count_stack_.push_back(key);
    const long long n = CountList(it->second.records, depth);
    count_stack_.pop_back();
    if (!path_dependent_) counts_[memo_key] = n;
    path_dependent_ = path_dependent_ || outer_path_dependent;
    return n;
  }

  // ---- attributes ------------------------------------------------------------------------

  const Layer& LayerOf(std::string_view name) {
    // Stands for layers that the tables do not define: colour 7 and a continuous line.
    static const Layer kDefault;
    const auto it = layers_.find(Upper(TrimBlanks(name)));
    return it == layers_.end() ? kDefault : it->second;
  }

  // Order of precedence: the entity's true colour, then its colour index, where 256 (also the
  // default when absent) means by layer and 0 means by block. Empty is returned only for by-block
  // colour without an enclosing reference that sets one.
  std::optional<std::uint32_t> ColourOf(const Record& r, const Context& ctx) {
    if (r.Has(420)) return static_cast<std::uint32_t>(r.Integer(420)) & 0xFFFFFF;
    long long aci = r.Integer(62, 256);
    if (aci == 256) {
      const Layer& layer = LayerOf(r.Text(8, "0"));
      if (layer.rgb) return layer.rgb;
      // The sign is dropped, so a layer stored as -3 gives colour 3. An index outside 1 to 255
      // becomes 7.
      aci = std::llabs(layer.aci);
      if (aci == 0 || aci > 255) aci = 7;
    } else if (aci == 0) {
      return ctx.byBlock.rgb;
    }
    aci = std::llabs(aci);
    if (aci < 1 || aci > 255) aci = 7;
    return dxf::AciToRgb(static_cast<int>(aci));
  }

  std::string LineTypeOf(const Record& r, const Context& ctx) {
    const std::string name = Upper(TrimBlanks(r.Text(6, "BYLAYER")));
    if (name == "BYLAYER" || name.empty()) return Upper(LayerOf(r.Text(8, "0")).lineType);
    if (name == "BYBLOCK") return ctx.byBlock.lineType;
    return name;
  }

  // Sets the attributes that the sink gives to the records that follow, so it has to be called
  // before an entity is drawn.
  void SetAttributes(const Record& r, const Context& ctx) {
    const std::optional<std::uint32_t> rgb = ColourOf(r, ctx);
    sink_.attributes.colour = dxf::NearestViewerColour(rgb ? *rgb : dxf::AciToRgb(7));
    sink_.attributes.lineType = dxf::ViewerLineType(LineTypeOf(r, ctx));
    const std::string name(r.Text(8, "0"));
    // For now the record gets the position of the name in `layer_names_`; NumberLayers exchanges
    // it for the final number. The current size is the index a new name will have, which is why
    // the name is pushed only when it was added.
    auto [it, added] = layer_index_.try_emplace(name, static_cast<int>(layer_names_.size()));
    if (added) layer_names_.push_back(name);
    sink_.attributes.layer = it->second;
  }

  // ---- entities --------------------------------------------------------------------------

  void Skip(std::string_view type) { ++report_.skipped[std::string(type)]; }

  // Index of the record after the SEQEND that closes the sequence starting after `i`.
  static std::size_t AfterSequence(const std::vector<Record>& list, std::size_t i,
                                   std::string_view member) {
    // Stops at the first record of another type, so a sequence without SEQEND does not swallow the
    // entities after it.
    std::size_t j = i + 1;
    while (j < list.size() && list[j].Type() == member) ++j;
    if (j < list.size() && list[j].Type() == "SEQEND") ++j;
    return j;
  }

  // Draws a list of entities, either the drawing's own or a block's, under the given context. It
  // calls Insert, which calls it again for the block. The index is advanced by hand because
  // polylines and references with attributes take up several records.
  void ProcessList(const std::vector<Record>& list, const Context& ctx) {
    for (std::size_t i = 0; i < list.size();) {
      const Record& r = list[i];
      const std::string_view type = r.Type();
      // Group 67 marks paper space. Such entities are left out, but their sequences are still
      // stepped over as a whole.
      const bool paper = r.Integer(67, 0) == 1;
      if (type == "POLYLINE") {
        const std::size_t next = AfterSequence(list, i, "VERTEX");
        if (!paper) Polyline(r, list, i + 1, next, ctx);
        i = next;
        continue;
      }
      if (type == "INSERT" || type == "MINSERT") {
        const std::size_t next =
            r.Integer(66, 0) == 1 ? AfterSequence(list, i, "ATTRIB") : i + 1;
        if (!paper) {
          Insert(r, ctx);
          for (std::size_t k = i + 1; k < next; ++k) {
            // Attributes are drawn with the outer context: their positions are already given where
            // the reference stands, and the block's transform would move them a second time.
            if (list[k].Type() == "ATTRIB") Text(list[k], ctx, true);
          }
        }
        i = next;
        continue;
      }
      ++i;
      if (paper) continue;
      if (type == "POINT") {
        SetAttributes(r, ctx);
        sink_.Point(ctx.transform.Point(r.Point(10)));
      } else if (type == "LINE") {
        SetAttributes(r, ctx);
        sink_.Line(ctx.transform.Point(r.Point(10)), ctx.transform.Point(r.Point(11)));
      } else if (type == "CIRCLE" || type == "ARC") {
        CircleOrArc(r, ctx, type == "CIRCLE");
      } else if (type == "LWPOLYLINE") {
        LightPolyline(r, ctx);
      } else if (type == "ELLIPSE") {
        Ellipse(r, ctx);
      } else if (type == "SPLINE") {
        SplineEntity(r, ctx);
      } else if (type == "TEXT" || type == "ATTRIB") {
        Text(r, ctx, type == "ATTRIB");
      } else if (type == "MTEXT") {
        MText(r, ctx);
      } else if (type == "VERTEX" || type == "SEQEND") {
        // stray members of a sequence: nothing to draw
      } else {
        // Unknown types are counted by name in the report instead of failing the conversion.
        Skip(type);
      }
    }
  }

  // The map from the OCS of `extrusion` to the world, after the context's transform.
  static Affine OcsToWorld(const Vec3& extrusion, const Context& ctx) {
    // Applies the axes of the object coordinate system first and the context's transform second.
    Affine ocs;
    ocs.m = OcsAxes(extrusion);
    return ocs.Then(ctx.transform);
  }

  void CircleOrArc(const Record& r, const Context& ctx, bool circle) {
    const double radius = r.Real(40);
    // Written as a negated comparison so that it also catches a value that is not a number.
    if (!(std::abs(radius) > 0)) return;
    SetAttributes(r, ctx);
    const Affine m = OcsToWorld(r.Point(210, Vec3(0, 0, 1)), ctx);
    const Vec3 c = m.Point(r.Point(10));
    // The axes carry the radius, so a scaled or tilted transform can turn the circle into an
    // ellipse without special treatment.
    const Vec3 u = m.Vector(Vec3(std::abs(radius), 0, 0));
    const Vec3 v = m.Vector(Vec3(0, std::abs(radius), 0));
    double a0 = 0, a1 = kTwoPi;
    if (!circle) {
      a0 = std::fmod(r.Real(50), 360.0) * kDegToRad;
      a1 = std::fmod(r.Real(51), 360.0) * kDegToRad;
      // Makes the arc run counter-clockwise across 0: from 350° to 10° becomes 350° to 370°. Equal
      // angles, such as 0° and 360° after the remainder, give a full turn.
      if (a1 <= a0) a1 += kTwoPi;
    }
    sink_.Arc(c, u, v, a0, a1, circle, false);
  }

  struct Vertex2 {
    double x, y, bulge;
  };

  // The segments of a polyline in an OCS: lines, and arcs for nonzero bulges that travel
  // from vertex to vertex.
  void PolylineSegments(const std::vector<Vertex2>& vertices, double elevation, bool closed,
                        const Affine& m) {
    const std::size_t n = vertices.size();
    if (n < 2) return;
    // A closed polyline has one more segment, from the last vertex back to the first, with the
    // bulge of the last vertex. Four vertices give 4 segments closed and 3 open.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const Vertex2& a = vertices[i];
      const Vertex2& b = vertices[(i + 1) % n];
      const Vec3 pa(a.x, a.y, elevation), pb(b.x, b.y, elevation);
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      // A straight segment, or one whose arc cannot be computed because the chord has no length
      // and would be a divisor below.
      if (a.bulge == 0 || !(chord > 0) || !std::isfinite(a.bulge)) {
        sink_.Line(m.Point(pa), m.Point(pb));
        continue;
      }
      // The bulge is the tangent of a quarter of the sweep. From (0,0) to (10,0) with bulge 0.4142
      // the sweep is 90°, the radius 10 / (2 sin 45°) = 7.07 and the distance from chord to centre
      // 10 / (2 tan 45°) = 5, so the centre is (5,5). Above 180° the tangent is negative, which
      // moves the centre to the other side of the chord.
      const double sweep = 4.0 * std::atan(std::abs(a.bulge));
      const double radius = chord / (2.0 * std::sin(sweep / 2.0));
      const double d = chord / (2.0 * std::tan(sweep / 2.0));
      const double lx = -(b.y - a.y) / chord, ly = (b.x - a.x) / chord;  // left of the chord
      const double side = a.bulge > 0 ? 1.0 : -1.0;
      const Vec3 centre(0.5 * (a.x + b.x) + side * d * lx, 0.5 * (a.y + b.y) + side * d * ly,
                        elevation);
      const double start = std::atan2(a.y - centre.y(), a.x - centre.x());
      // Clockwise travel is the counter-clockwise travel about the mirrored y axis.
      const Vec3 u = m.Vector(Vec3(radius, 0, 0));
      // For a negative bulge both the y axis and the start angle change sign, so the point at `a0`
      // is still the first vertex, while a growing angle runs clockwise.
      const Vec3 v = m.Vector(Vec3(0, side * radius, 0));
      const double a0 = side * start;
      sink_.Arc(m.Point(centre), u, v, a0, a0 + sweep, false, true);
    }
  }

  void LightPolyline(const Record& r, const Context& ctx) {
    std::vector<Vertex2> vertices;
    // Each code 10 starts a vertex; the Y and bulge tags that follow belong to the latest one. A
    // vertex without a bulge keeps 0 and so starts a straight segment.
    for (const Tag* t = r.begin + 1; t != r.end; ++t) {
      double v = 0;
      ParseReal(t->value, v);
      if (t->code == 10) {
        vertices.push_back({v, 0, 0});
      } else if (!vertices.empty() && t->code == 20) {
        vertices.back().y = v;
      } else if (!vertices.empty() && t->code == 42) {
        vertices.back().bulge = v;
      }
    }
    SetAttributes(r, ctx);
    const Affine m = OcsToWorld(r.Point(210, Vec3(0, 0, 1)), ctx);
    // The elevation is in group 38 here, whereas the older POLYLINE keeps it in group 30.
    PolylineSegments(vertices, r.Real(38), (r.Integer(70) & 1) != 0, m);
  }

  void Polyline(const Record& r, const std::vector<Record>& list, std::size_t first,
                std::size_t end, const Context& ctx) {
    const long long flags = r.Integer(70);
    // Meshes use the same record type but are not drawn as lines; they are counted as skipped
    // under a name of their own.
    if (flags & (16 | 64)) {
      Skip(flags & 64 ? "POLYLINE (polyface mesh)" : "POLYLINE (polygon mesh)");
      return;
    }
    SetAttributes(r, ctx);
    const bool closed = (flags & 1) != 0;
    if (flags & 8) {  // 3D polyline: world points, no bulges
      std::vector<Vec3> points;
      for (std::size_t k = first; k < end; ++k) {
        if (list[k].Type() != "VERTEX" || (list[k].Integer(70) & 16)) continue;
        points.push_back(ctx.transform.Point(list[k].Point(10)));
      }
      // Closing two points would only retrace the same line.
      if (closed && points.size() > 2) points.push_back(points.front());
      sink_.PolylineChain(points);
      return;
    }
    std::vector<Vertex2> vertices;
    for (std::size_t k = first; k < end; ++k) {
      const Record& v = list[k];
      if (v.Type() != "VERTEX" || (v.Integer(70) & 16)) continue;  // spline frame points
      vertices.push_back({v.Real(10), v.Real(20), v.Real(42)});
    }
    const Affine m = OcsToWorld(r.Point(210, Vec3(0, 0, 1)), ctx);
    PolylineSegments(vertices, r.Real(30), closed, m);
  }

  void Ellipse(const Record& r, const Context& ctx) {
    // The end of the major axis relative to the centre, so it is transformed as a vector and not
    // as a point. Ellipses are given in world coordinates and need no object coordinate system.
    const Vec3 major = r.Point(11);
    const double ratio = r.Real(40, 1.0);
    Vec3 extrusion = r.Point(210, Vec3(0, 0, 1));
    if (!(extrusion.norm() > 0)) extrusion = Vec3(0, 0, 1);
    const Vec3 across = extrusion.cross(major);
    if (!(major.norm() > 0) || !(across.norm() > 0)) return;
    // Perpendicular to the major axis and to the extrusion, with the length that the ratio
    // prescribes.
    const Vec3 minor = across.normalized() * (ratio * major.norm());
    double t0 = r.Real(41, 0.0), t1 = r.Real(42, kTwoPi);
    // Limits the loop below to about a thousand steps. With an enormous difference, adding one
    // turn could be lost to rounding and the loop would not end.
    if (std::abs(t1 - t0) > 1000 * kTwoPi) return;
    while (t1 <= t0) t1 += kTwoPi;
    SetAttributes(r, ctx);
    sink_.EllipseChain(ctx.transform.Point(r.Point(10)), ctx.transform.Vector(major),
                       ctx.transform.Vector(minor), t0, t1);
  }

  void SplineEntity(const Record& r, const Context& ctx) {
    std::vector<double> knots, weights;
    std::vector<Vec3> control, fit;
    // Knots, weights and points are repeated tags, collected in file order. Y and Z complete the
    // latest point of their kind and are ignored before its X.
    for (const Tag* t = r.begin + 1; t != r.end; ++t) {
      double v = 0;
      ParseReal(t->value, v);
      switch (t->code) {
        case 40: knots.push_back(v); break;
        case 41: weights.push_back(v); break;
        case 10: control.emplace_back(v, 0, 0); break;
        case 20: if (!control.empty()) control.back().y() = v; break;
        case 30: if (!control.empty()) control.back().z() = v; break;
        case 11: fit.emplace_back(v, 0, 0); break;
        case 21: if (!fit.empty()) fit.back().y() = v; break;
        case 31: if (!fit.empty()) fit.back().z() = v; break;
        default: break;
      }
    }
    SetAttributes(r, ctx);
    if (control.size() >= 2) {
      // Transforming the control points transforms the whole curve, since the map is affine; knots
      // and weights stay as they are.
      for (Vec3& p : control) p = ctx.transform.Point(p);
      sink_.SplineChain(static_cast<int>(std::clamp<long long>(r.Integer(71, 3), 1, 32)),
                        std::move(knots), control, weights);
    } else if (fit.size() >= 2) {
      // Only fit points: drawn through them.
      for (Vec3& p : fit) p = ctx.transform.Point(p);
      sink_.PolylineChain(fit);
    }
  }

  // Expands a block reference by processing the block's records once per array cell under a
  // combined transform. A reference to a missing block, one nested too deeply or one to a block
  // already being expanded draws nothing.
  void Insert(const Record& r, const Context& ctx) {
    if (ctx.depth >= kMaxInsertDepth) return;
    const std::string key = Upper(TrimBlanks(r.Text(2)));
    const auto it = blocks_.find(key);
    if (it == blocks_.end()) return;
    if (std::find(stack_.begin(), stack_.end(), key) != stack_.end()) return;  // self-insert
    const Block& block = it->second;

    Context inner;
    inner.depth = ctx.depth + 1;
    // Resolved in the outer context, so a BYBLOCK reference inside a block passes on what it was
    // given itself.
    inner.byBlock.rgb = ColourOf(r, ctx);
    if (!inner.byBlock.rgb) inner.byBlock.rgb = dxf::AciToRgb(7);
    inner.byBlock.lineType = LineTypeOf(r, ctx);

    const double rotation = r.Real(50) * kDegToRad;
    const Eigen::Matrix3d rz =
        Eigen::AngleAxisd(rotation, Vec3::UnitZ()).toRotationMatrix();
    const Eigen::Matrix3d scale =
        Vec3(r.Real(41, 1.0), r.Real(42, 1.0), r.Real(43, 1.0)).asDiagonal();
    const Affine ocs = OcsToWorld(r.Point(210, Vec3(0, 0, 1)), ctx);
    const long long cols = std::clamp<long long>(r.Integer(70, 1), 1, 1 << 20);
    const long long rows = std::clamp<long long>(r.Integer(71, 1), 1, 1 << 20);
    const double col_spacing = r.Real(44), row_spacing = r.Real(45);
    const Vec3 insert = r.Point(10);

    stack_.push_back(key);
    for (long long row = 0; row < rows; ++row) {
      for (long long col = 0; col < cols; ++col) {
        Affine local;
        local.m = rz * scale;
        const Vec3 offset(static_cast<double>(col) * col_spacing,
                          static_cast<double>(row) * row_spacing, 0);
        // Chosen so that the block's base point lands on the insertion point plus the cell's
        // offset. With base (10,0), scale 2, rotation 90° and insertion (100,0), the base maps to
        // (0,20), the translation is (100,-20), and the sum is (100,0). The spacing is rotated but
        // not scaled.
        local.t = insert + rz * offset - local.m * block.base;
        inner.transform = local.Then(ocs);
        ProcessList(block.records, inner);
      }
    }
    stack_.pop_back();
  }

  // Places one line of text: `p` and the offset in the text's own frame (x along the
  // baseline, y across), both mapped by `m` from the text's plane.
  void PlaceText(const Affine& m, const Vec3& p, const Vec3& x_axis, const Vec3& y_axis,
                 double dx, double dy, double height, double width, double slant,
                 std::wstring text) {
    const Vec3 position = m.Point(p + dx * x_axis + dy * y_axis);
    // The axes have unit length, so their mapped lengths are the scale factors for the width and
    // the height. In a block inserted at scale 2 both double.
    const Vec3 wx = m.Vector(x_axis), wy = m.Vector(y_axis);
    const double sx = wx.norm(), sy = wy.norm();
    const double angle = std::atan2(wx.y(), wx.x());
    sink_.Text(position, height * sy, width * sx, angle, slant, std::move(text));
  }

  void Text(const Record& r, const Context& ctx, bool attribute) {
    if (attribute && (r.Integer(70) & 1)) return;  // invisible attribute
    std::wstring text = decoder_.SingleLine(r.Text(1));
    // Taken before the text is moved into PlaceText, whose arguments depend on it.
    const double n = static_cast<double>(text.size());
    if (text.empty()) return;
    const double height = r.Real(40);
    double width_factor = r.Real(41, 1.0);
    if (!(width_factor > 0)) width_factor = 1.0;
    double width = param_.charWidthRatio * height * width_factor;
    double angle = r.Real(50) * kDegToRad;
    const long long halign = r.Integer(72, 0);
    const long long valign = r.Integer(attribute ? 74 : 73, 0);
    const Vec3 p1 = r.Point(10);
    const bool has_p2 = r.Has(11);
    const Vec3 p2 = r.Point(11, p1);

    double kx = 0, ky = 0;
    Vec3 p = p1;
    if ((halign == 3 || halign == 5) && has_p2 && (p2 - p1).head<2>().norm() > 0) {
      const Vec3 d = p2 - p1;  // aligned and fit: the text fills the base line
      angle = std::atan2(d.y(), d.x());
      // The line length is shared among the characters: 40 units for 8 characters give a width of
      // 5. The height stays as given.
      width = d.head<2>().norm() / n;
    } else {
      // Shares of the text's width and height that lie before the anchor: 0.5 for centred, 1 for
      // right or top. With such an alignment the second point is the anchor, if there is one.
      kx = halign == 1 || halign == 4 ? 0.5 : halign == 2 ? 1.0 : 0.0;
      ky = halign == 4 ? 0.5 : valign == 2 ? 0.5 : valign == 3 ? 1.0 : 0.0;
      if ((halign != 0 || valign != 0) && has_p2) p = p2;
    }
    SetAttributes(r, ctx);
    const Vec3 x_axis(std::cos(angle), std::sin(angle), 0);
    const Vec3 y_axis(-std::sin(angle), std::cos(angle), 0);
    // The offset leads from the anchor to the middle of the first character. For 4 characters of
    // width 2, centred, it is 1 - 0.5 * 4 * 2 = -3, so the characters sit at -3, -1, 1 and 3.
    PlaceText(OcsToWorld(r.Point(210, Vec3(0, 0, 1)), ctx), p, x_axis, y_axis,
              width / 2 - kx * n * width, height / 2 - ky * height, height, width,
              r.Real(51) * kDegToRad, std::move(text));
  }

  void MText(const Record& r, const Context& ctx) {
    std::string raw;
    for (const Tag* t = r.begin + 1; t != r.end; ++t) {
      // Long texts are spread over several code 3 tags with the rest in code 1; joining them in
      // file order before decoding keeps formatting codes intact that straddle two pieces.
      if (t->code == 3 || t->code == 1) raw += t->value;
    }
    std::vector<std::wstring> lines = decoder_.MultiLine(raw);
    const double height = r.Real(40);
    double spacing_factor = r.Real(44, 1.0);
    if (!(spacing_factor > 0)) spacing_factor = 1.0;
    const long long attachment = std::clamp<long long>(r.Integer(71, 1), 1, 9);
    // The attachment counts 1 to 9 by rows from top left to bottom right. 5 gives 0.5 for both
    // shares, 1 gives 0 across and 1 up, 9 gives 1 across and 0 up.
    const double kx = (attachment - 1) % 3 * 0.5;
    const double ky = 1.0 - static_cast<double>((attachment - 1) / 3) * 0.5;
    const double width = param_.charWidthRatio * height;
    const double s = 5.0 / 3.0 * height * spacing_factor;
    // From the top of the first line to the bottom of the last: two lines of height 3 with factor
    // 1 are 5 apart and take 8.
    const double total = height + static_cast<double>(lines.size() - 1) * s;

    Vec3 extrusion = r.Point(210, Vec3(0, 0, 1));
    if (!(extrusion.norm() > 0)) extrusion = Vec3(0, 0, 1);
    extrusion.normalize();
    const Eigen::Matrix3d ocs = OcsAxes(extrusion);
    // An explicit direction is preferred; otherwise the rotation angle is turned from the object
    // axes into world coordinates.
    Vec3 x_axis = r.Has(11) ? r.Point(11) : Vec3(ocs * Vec3(std::cos(r.Real(50) * kDegToRad),
                                                           std::sin(r.Real(50) * kDegToRad), 0));
    x_axis -= extrusion * extrusion.dot(x_axis);  // in the text's plane
    if (!(x_axis.norm() > 0)) x_axis = ocs.col(0);
    x_axis.normalize();
    const Vec3 y_axis = extrusion.cross(x_axis);

    SetAttributes(r, ctx);
    const Vec3 p = r.Point(10);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // An empty line draws nothing but keeps its place, since `k` sets the distance from the top.
      if (lines[k].empty()) continue;
      const double n = static_cast<double>(lines[k].size());
      // With the height 3 and spacing 5 from above, the middles of two lines lie at -1.5 and -6.5
      // for a top attachment and at 6.5 and 1.5 for a bottom one.
      PlaceText(ctx.transform, p, x_axis, y_axis, width / 2 - kx * n * width,
                (1 - ky) * total - height / 2 - static_cast<double>(k) * s, height, width, 0.0,
                std::move(lines[k]));
    }
  }

  // ---- layers --------------------------------------------------------------------------

  static std::optional<int> LayerNumber(const std::string& name) {
    long long v;
    std::string_view s = name;
    if (s.empty() || s.starts_with('+')) return std::nullopt;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
  }

  // Gives each layer in use its number: an integer name keeps it, the others take the free
  // numbers from 1 in the order of their first use.
  void NumberLayers() {
    std::vector<int> order;
    std::vector<char> seen(layer_names_.size(), 0);
    // Goes through the records rather than the known names, so a layer whose entities drew nothing
    // gets no number and is not reported.
    for (std::size_t i = first_; i < out_.size(); ++i) {
      const int index = out_[i]->layer;
      if (!seen[index]) {
        seen[index] = 1;
        order.push_back(index);
      }
    }
    std::vector<int> numbers(layer_names_.size(), 0);
    std::vector<int> taken;
    for (int index : order) {
      // Integer names are gathered first so that a layer met earlier cannot be given one of their
      // numbers. Layers CUT, 2 and BEND, in that order, become 1, 2 and 3.
      if (const auto n = LayerNumber(layer_names_[index])) taken.push_back(*n);
    }
    std::sort(taken.begin(), taken.end());
    int next = 1;
    for (int index : order) {
      if (const auto n = LayerNumber(layer_names_[index])) {
        numbers[index] = *n;
      } else {
        while (std::binary_search(taken.begin(), taken.end(), next)) ++next;
        numbers[index] = next++;
      }
      report_.layers.emplace_back(layer_names_[index], numbers[index]);
    }
    // Here the index stored by SetAttributes turns into the number; running this twice would use
    // numbers as indices.
    for (std::size_t i = first_; i < out_.size(); ++i) out_[i]->layer = numbers[out_[i]->layer];
  }

  const DXF_PARAMETA& param_;
  RecordSink sink_;
  DxfReport& report_;
  // Size of the output at the start; records before it belong to the caller and keep their layers.
  std::size_t first_;
  kvq& out_;
  dxf::TextDecoder decoder_;

  // Storage that the records point into; it must not be changed once ReadSections has run.
  std::vector<Tag> tags_;
  std::string_view variable_, acad_version_, code_page_;
  std::unordered_map<std::string, Layer> layers_;
  std::unordered_map<std::string, Block> blocks_;
  std::vector<Record> entities_;
  // Record counts by block key and depth, kept for CountBlock.
  std::unordered_map<std::string, long long> counts_;
  long long count_work_ = 0;
  bool path_dependent_ = false;
  // Keys of the blocks that are open at the moment, the first for counting and the second for
  // drawing; both serve to detect references that lead back to an open block.
  std::vector<std::string> count_stack_, stack_;
  std::unordered_map<std::string, int> layer_index_;
  std::vector<std::string> layer_names_;
};

}  // namespace

int ReadDxfDrawing(std::string_view bytes, const DXF_PARAMETA& param, kvq& drawing,
                   DxfReport* report) {
  DxfReport local;
  DxfReport& r = report ? *report : local;
  r = DxfReport();
  // Filled separately and appended at the end, so a failed conversion leaves `drawing` as it was.
  kvq converted;
  converted.clear();
  try {
    Converter converter(param, converted, r);
    converter.Run(bytes);
  } catch (const Failure& f) {
    // Clears what was gathered before the failure, so the report then holds only the error.
    r = DxfReport();
    r.error = f.message;
    return 1;
  } catch (const dxf::TooManyRecords&) {
    r = DxfReport();
    r.error = "more than 10000000 drawing records";
    return 1;
  } catch (const std::bad_alloc&) {
    r = DxfReport();
    r.error = "not enough memory";
    return 1;
  }
  drawing.reserve(drawing.size() + converted.size());
  for (auto& e : converted) drawing.push_back(std::move(e));
  return 0;
}

int ConvertDXF2VZQ(const char* dxf_path, const char* vzq_path, const DXF_PARAMETA& param) {
  if (!dxf_path || !vzq_path) return 1;
  // Opened without blocking and read only when it is a regular file, so that a FIFO or a
  // device named as the drawing cannot stall the import.
  const int fd = ::open(dxf_path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 1;
  struct stat st {};
  std::string bytes;
  // Checked on the open descriptor rather than on the path, so the file that is tested is the one
  // that is read.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t used = 0;
    while (used < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      // An interrupted read is repeated. Any other error, or an end before the expected size,
      // leaves `used` short and makes the import fail.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      used += static_cast<std::size_t>(n);
    }
    ok = used == bytes.size();
  }
  ::close(fd);
  if (!ok) return 1;
  kvq drawing;
  // No report is requested here, so the caller learns of a failure but not of its reason.
  if (ReadDxfDrawing(bytes, param, drawing) != 0) return 1;
  return drawing.Write(std::filesystem::path(vzq_path));
}

}  // namespace torveklib::cadcam
