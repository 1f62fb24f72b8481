// Cutting-tool record: dimensions, catalogue texts, type codes and the attach direction.
#pragma once

#include <cstdint>
#include <string>

namespace qorm::math {
class Poly;
}  // namespace qorm::math

namespace qorm::util {
class STLObject;
}  // namespace qorm::util

namespace qorm::cnc {

// One cutting tool. Every field is named after the tool library's table column that stores
// it (the library's SQL uses these names). Lengths in the scene's unit, angles in degrees.
class Tool {
 public:
  // A reset record: every text empty except a new ID and the default EXTPARAM.
  Tool();
  // A reset record shaped as a plain end mill of type 0: FLUTE 4, DIA, NECKDIA and SHANKDIA
  // the diameter, SHOLDERLENGTH and FLUTELENGTH the cutting length, LENGTH the length.
  Tool(double diameter, double cuttingLength, double length);
  Tool(const Tool&) = default;
  Tool& operator=(const Tool&) = default;
  Tool(Tool&&) = default;
  Tool& operator=(Tool&&) = default;
  virtual ~Tool();

  // TYPE and MATERIAL 0, a new GUID text as ID, texts empty, numbers 0 except FLUTEANGLE
  // 90.0, and EXTPARAM holding the attach direction 0 ("[ExtParam]\nAttachDir=0\n").
  void Reset();

  // The category (100, 200, 300, 400, 500 or 900) whose range [code, code+99] holds TYPE;
  // 0 when none does.
  int GetCategory() const;
  // GetToolTypeName of TYPE.
  std::wstring GetTypeName() const;
  // The hundreds digit of FLUTE for 100 <= FLUTE < 1000 (the orientation of a turning
  // insert), else 0.
  int GetTypeGroup() const;
  // Whether the dimensions describe a tool of its type (the editors' acceptance test).
  bool IsValid() const;

  // The "AttachDir" key of section "ExtParam" in EXTPARAM: 0 default, 1 X+, 2 X-, 3 Y+,
  // 4 Y-, 5 Z+, 6 Z-; 0 when the key is absent or not a number.
  int GetAttachDir() const;
  // Writes the attach direction into EXTPARAM, keeping its other sections and lines.
  void SetAttachDir(int dir);

  // The outline of a milling (100) or drilling (200) tool in the (radius, height) half-plane,
  // from the tip at (0, 0) up to (0, LENGTH), arcs divided within `arcTolerance`: part 1 the
  // cutting part, 2 the neck, 3 the shank, any other value the whole tool. Empties `out`
  // first; it stays empty for other categories, for a part the tool does not have and for
  // dimensions that give no outline (type 108 with FLUTELENGTH beyond 2·DIA/2 or below 0, a
  // taper angle at 90 degrees).
  void MakeProfile(math::Poly& out, double arcTolerance, int part) const;
  // The facets of one part of the tool, by TYPE: the revolved outline of a milling or
  // drilling tool (part 0 the whole tool, 1-3 as for MakeProfile) from the tip at z 0 to
  // LENGTH; the wire (401, part 0) with its upper (4) and lower (5) guides; the saw blade
  // (501) and other tool (999) bodies; the extruded turning insert (301). Empties the facets
  // first; an empty mesh is the failure result (a type or part it does not build, or
  // dimensions that would give coordinates that are not finite). Revolved meshes are named
  // after ID.
  void MakeMesh(util::STLObject& out, int part) const;

  // The insert shape of a turning tool from FLUTE: "三角", "四角", "菱形", "丸" or "不明".
  std::wstring GetInsertShapeName() const;

  std::int32_t TYPE = 0;
  std::int32_t MATERIAL = 0;
  std::wstring ID;
  std::wstring NAME;
  std::wstring COMMENT;
  std::int32_t TN = 0;
  std::int32_t TD = 0;
  std::int32_t TH = 0;
  // Flute count; for turning tools (301) the insert code: hundreds digit the orientation
  // 1-9, the rest the shape (1 triangle, 2 square, 3 rhombus, 4 round).
  std::int32_t FLUTE = 0;
  double LENGTH = 0.0;
  double SHOLDERLENGTH = 0.0;
  double FLUTELENGTH = 0.0;
  double DIA = 0.0;
  double DIA2 = 0.0;
  double CRAD = 0.0;
  double FLUTEANGLE = 0.0;
  double TAPERANGLE = 0.0;
  double NECKDIA = 0.0;
  double NECKLENGTH = 0.0;
  double NECKTAPERANGLE = 0.0;
  double NECKRAD = 0.0;
  double NECKANGLE = 0.0;
  double SHANKDIA = 0.0;
  double SHANKTAPERANGLE = 0.0;
  double PARAM1 = 0.0;
  double PARAM2 = 0.0;
  double PARAM3 = 0.0;
  std::int32_t MAKER = 0;
  std::wstring MAKERNAME;
  std::wstring SERIES;
  std::wstring MODEL;
  std::wstring CODE;
  std::wstring COATING;
  std::wstring MAKERCOMMENT;
  std::int32_t SPINDLE = 0;
  double FEED = 0.0;
  double FEEDZ = 0.0;
  std::wstring EXTPARAM;
  std::wstring EXTSHANK;

 private:
  struct NoReset {};
  // Every member at its initialiser, before Reset fills in ID, FLUTEANGLE and EXTPARAM.
  explicit Tool(NoReset) {}
};

// The display name of a tool type or tree category code; "不明" for an unknown code.
std::wstring GetToolTypeName(int code);

// True for the category codes 100, 200, 300, 400, 500 and 900.
bool IsCategoryCode(int code);

}  // namespace qorm::cnc
