/*
 * Carries a tool record into grid rows and back, and builds its preview meshes. The type table
 * decides what the list offers and which types have rows at all. Rows and ReadGrid meet only
 * through the field strings, so a string renamed on one side must be renamed on the other.
 * ReadGrid finishes with the consistency rules, which may change lengths the user typed, so rows
 * built earlier can be out of date afterwards.
 */
#include "Corvelle/store/tool_form.h"

#include <cmath>
#include <numbers>

#include "Corvelle/store/browse_tree.h"
#include "libQorm/cnc/names.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace qorm::cnc::editor {
namespace {

constexpr int kTurning = 301;
constexpr int kWire = 401;
constexpr int kSaw = 501;
// The last shape in kInsertShapes, counted from 1; it is exempt from the minimum edge length in
// ApplyConsistencyRules.
constexpr int kRoundInsert = 4;

// Code and picture of every list entry; a picture of 0 marks a heading.
constexpr struct {
  int code;
  int bitmap;
} kTypeTable[] = {
    {100, 0},     {101, 60116}, {102, 60117}, {103, 60118}, {104, 60122}, {105, 60123},
    {106, 60125}, {107, 60124}, {108, 60126}, {200, 0},     {201, 60127}, {202, 60128},
    {203, 60129}, {204, 60130}, {205, 60130}, {206, 60131}, {208, 60132}, {300, 0},
    {301, 60152}, {400, 0},     {401, 60119}, {500, 0},     {501, 60120},
};

// Indexed by shape number minus 1, so the order is tied to the numbers stored in FLUTE.
const wchar_t* const kInsertShapes[] = {L"三角", L"四角", L"菱形", L"丸"};

// The types that share the long parameter list. 207 is left out here just as it is in kTypeTable;
// a new milling or drilling type has to be added in both places.
bool IsMillingOrDrilling(int type) {
  return (type >= 101 && type <= 108) || (type >= 201 && type <= 206) || type == 208;
}

// A number row of the parameter group and the field it edits; `keepSign` for the taper
// angles, every other length and angle is stored as its absolute value.
struct NumberField {
  const wchar_t* field;
  double Tool::*member;
  // TAPERANGLE also holds the rake angle of a turning insert, so that angle keeps its sign as
  // well.
  bool keepSign;
};

// Covers the number fields of every type together. A field with no row for the current type is not
// found by ReadGrid and keeps its value.
constexpr NumberField kNumberFields[] = {
    {L"DIA", &Tool::DIA, false},
    {L"CRAD", &Tool::CRAD, false},
    {L"DIA2", &Tool::DIA2, false},
    {L"FLUTEANGLE", &Tool::FLUTEANGLE, false},
    {L"TAPERANGLE", &Tool::TAPERANGLE, true},
    {L"FLUTELENGTH", &Tool::FLUTELENGTH, false},
    {L"SHOLDERLENGTH", &Tool::SHOLDERLENGTH, false},
    {L"NECKDIA", &Tool::NECKDIA, false},
    {L"NECKTAPERANGLE", &Tool::NECKTAPERANGLE, false},
    {L"NECKLENGTH", &Tool::NECKLENGTH, false},
    {L"NECKANGLE", &Tool::NECKANGLE, false},
    {L"NECKRAD", &Tool::NECKRAD, false},
    {L"SHANKTAPERANGLE", &Tool::SHANKTAPERANGLE, true},
    {L"SHANKDIA", &Tool::SHANKDIA, false},
    {L"LENGTH", &Tool::LENGTH, false},
    {L"PARAM1", &Tool::PARAM1, false},
};

// The FLUTE entry serves milling and drilling only; a turning insert has no such row and gets
// FLUTE from its TIP and SHAPE rows.
constexpr struct {
  const wchar_t* field;
  std::int32_t Tool::*member;
} kIntFields[] = {{L"TN", &Tool::TN}, {L"TD", &Tool::TD}, {L"TH", &Tool::TH}, {L"FLUTE", &Tool::FLUTE}};

constexpr struct {
  const wchar_t* field;
  std::wstring Tool::*member;
} kTextFields[] = {{L"NAME", &Tool::NAME},         {L"COMMENT", &Tool::COMMENT},
                   {L"MAKERNAME", &Tool::MAKERNAME}, {L"SERIES", &Tool::SERIES},
                   {L"MODEL", &Tool::MODEL},         {L"CODE", &Tool::CODE},
                   {L"COATING", &Tool::COATING},     {L"MAKERCOMMENT", &Tool::MAKERCOMMENT}};

FormRow Int(const wchar_t* caption, const wchar_t* field, int value) {
  FormRow row = TextRow(caption, field, IntText(value));
  row.kind = RowKind::kInt;
  return row;
}

FormRow Shape(const wchar_t* caption, const wchar_t* field, double value) {
  FormRow row = TextRow(caption, field, NumberText(value));
  row.kind = RowKind::kNumber;
  row.shape = true;
  return row;
}

// The number in parentheses is the part that counts: ReadGrid passes the chosen text to CodeOfText
// to get the shape back. Shape 3 reads "(3) 菱形", and a number outside 1 to 4 still shows, with the
// name 不明.
std::wstring ShapeText(int shape) {
  const std::wstring name = shape >= 1 && shape <= 4 ? kInsertShapes[shape - 1] : L"不明";
  return string::FormatText(L"(%d) %s", shape, name);
}

std::vector<FormRow> ParameterRows(const Tool& t) {
  std::vector<FormRow> rows;
  if (t.TYPE == kTurning) {
    // For a turning insert FLUTE packs two values, tip position times 100 plus shape. With tip 3,
    // a FLUTE of 303 leaves 303 - 300 = shape 3.
    const int tip = t.GetTypeGroup();
    std::vector<std::wstring> shapes, tips;
    for (int s = 1; s <= 4; ++s) shapes.push_back(ShapeText(s));
    for (int p = 1; p <= 8; ++p) tips.push_back(IntText(p));
    FormRow shape = ListRow(L"形状", L"SHAPE", ShapeText(t.FLUTE - 100 * tip), shapes);
    shape.shape = true;
    FormRow position = ListRow(L"刃先位置", L"TIP", IntText(tip), tips);
    position.shape = true;
    // Insert dimensions borrow the members of a milling tool: DIA holds the nose radius,
    // FLUTELENGTH the edge length and TAPERANGLE the rake angle. Code that reads DIA must look at
    // TYPE first.
    rows = {shape,
            position,
            Shape(L"ノーズR", L"DIA", t.DIA),
            Shape(L"刃長", L"FLUTELENGTH", t.FLUTELENGTH),
            Shape(L"刃先角", L"FLUTEANGLE", t.FLUTEANGLE),
            Shape(L"すくい角", L"TAPERANGLE", t.TAPERANGLE)};
    return rows;
  }
  if (t.TYPE == kWire)
    return {Shape(L"全長", L"LENGTH", t.LENGTH), Shape(L"ワイヤー径", L"DIA", t.DIA)};
  if (t.TYPE == kSaw) return {Shape(L"直径", L"DIA", t.DIA), Shape(L"厚み", L"PARAM1", t.PARAM1)};
  if (!IsMillingOrDrilling(t.TYPE)) return rows;
  rows.push_back(Int(L"T", L"TN", t.TN));
  rows.push_back(Int(L"D", L"TD", t.TD));
  rows.push_back(Int(L"H", L"TH", t.TH));
  rows.push_back(Shape(L"径", L"DIA", t.DIA));
  if (t.TYPE == 103 || t.TYPE == 106) rows.push_back(Shape(L"コーナーR", L"CRAD", t.CRAD));
  if (t.TYPE == 104 || t.TYPE == 208) rows.push_back(Shape(L"径2", L"DIA2", t.DIA2));
  if (t.TYPE == 105) {
    FormRow angle = Shape(L"刃先角", L"FLUTEANGLE", t.FLUTEANGLE);
    // Disabled for the user, but ReadGrid still takes the value if the grid hands it back.
    angle.enabled = false;
    rows.push_back(angle);
  }
  rows.push_back(Shape(L"テーパ角", L"TAPERANGLE", t.TAPERANGLE));
  rows.push_back(Int(L"刃数", L"FLUTE", t.FLUTE));
  rows.push_back(Shape(L"刃長", L"FLUTELENGTH", t.FLUTELENGTH));
  rows.push_back(Shape(L"首下長", L"SHOLDERLENGTH", t.SHOLDERLENGTH));
  rows.push_back(Shape(L"首径", L"NECKDIA", t.NECKDIA));
  rows.push_back(Shape(L"首テーパ角", L"NECKTAPERANGLE", t.NECKTAPERANGLE));
  rows.push_back(Shape(L"首接続長", L"NECKLENGTH", t.NECKLENGTH));
  rows.push_back(Shape(L"首角度", L"NECKANGLE", t.NECKANGLE));
  rows.push_back(Shape(L"首部R", L"NECKRAD", t.NECKRAD));
  rows.push_back(Shape(L"シャンクテーパ角", L"SHANKTAPERANGLE", t.SHANKTAPERANGLE));
  rows.push_back(Shape(L"シャンク径", L"SHANKDIA", t.SHANKDIA));
  rows.push_back(Shape(L"全長", L"LENGTH", t.LENGTH));
  return rows;
}

}  // namespace

void ToolForm::Start() {
  if (!IsNew()) return;
  // Set before the call below, which picks the dimensions by the record's TYPE.
  tool.TYPE = 102;
  ApplyTypeDefaults();
}

const std::vector<ToolTypeItem>& ToolForm::TypeItems() {
  // Built once, on the first call, and kept for the life of the process, so references to it stay
  // valid and the type names are those of that first call.
  static const std::vector<ToolTypeItem> items = [] {
    std::vector<ToolTypeItem> list;
    for (const auto& entry : kTypeTable) {
      const bool heading = entry.bitmap == 0;
      const std::wstring name = GetToolTypeName(entry.code);
      list.push_back({entry.code, heading ? string::FormatText(L"[%s]", name) : L"  " + name,
                      heading, entry.bitmap});
    }
    return list;
  }();
  return items;
}

int ToolForm::IndexOfType(int code) {
  const auto& items = TypeItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].code == code) return static_cast<int>(i);
  return -1;
}

// Also serves as the test for whether a type has rows: headings and unknown codes both give 0, and
// Rows and ReadGrid stop on it.
int ToolForm::BitmapOfType(int code) {
  const int index = IndexOfType(code);
  return index >= 0 ? TypeItems()[static_cast<size_t>(index)].bitmap : 0;
}

int ToolForm::ResolvePick(int index) {
  const auto& items = TypeItems();
  // Checked before the index is used, so a list with no selection, reported as a negative index,
  // is harmless. Picking index 9, the heading 200, gives 10, which is type 201.
  if (index < 0 || index >= static_cast<int>(items.size())) return -1;
  // Every heading is followed by a type of its family.
  return items[static_cast<size_t>(index)].heading ? index + 1 : index;
}

void ToolForm::ApplyTypeDefaults() {
  const int type = tool.TYPE;
  tool.Reset();
  tool.TYPE = type;
  // A flute count for most types; the turning case below replaces it with a packed tip and shape.
  tool.FLUTE = 4;
  Tool& t = tool;
  // The common dimensions. It must run first in a case, since the lines after it overwrite some of
  // what it sets.
  auto plain = [&t] {
    t.DIA = 10, t.NECKDIA = 10, t.SHANKDIA = 10, t.SHOLDERLENGTH = 40, t.FLUTELENGTH = 30;
    t.LENGTH = 70;
  };
  switch (type) {
    case 101:
    case 102:
    case 107:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
      plain();
      break;
    case 103:
      plain();
      t.CRAD = 2.5;
      break;
    case 105:
      plain();
      t.FLUTELENGTH = 20, t.DIA = 20, t.FLUTEANGLE = 90;
      break;
    case 108:
      plain();
      // The flute length of 9.2 stays under the DIA of 10, the upper limit that the consistency
      // rules set for this type.
      t.FLUTELENGTH = 9.2, t.NECKDIA = 4.2, t.NECKANGLE = 20, t.NECKTAPERANGLE = 2;
      t.SHANKDIA = 8;
      break;
    case 208:
      plain();
      t.SHANKDIA = 16, t.DIA2 = 16, t.FLUTELENGTH = 25;
      break;
    case 104:
      t.DIA = 40, t.SHOLDERLENGTH = 20, t.FLUTELENGTH = 5, t.SHANKDIA = 25, t.DIA2 = 50;
      t.NECKDIA = 50, t.LENGTH = 70;
      break;
    case 106:
      t.CRAD = 5, t.FLUTELENGTH = 5, t.DIA = 10, t.NECKDIA = 20, t.SHANKDIA = 10;
      t.SHOLDERLENGTH = 10, t.LENGTH = 50;
      break;
    case 201:
      t.FLUTELENGTH = 2, t.DIA = 2, t.NECKDIA = 2, t.NECKANGLE = 30, t.SHANKDIA = 6;
      t.SHOLDERLENGTH = 2, t.LENGTH = 50;
      break;
    case kTurning:
      // 303 means tip position 3 with shape 3, and the edge of 12.9 is well over twice the nose
      // radius of 0.8.
      t.FLUTELENGTH = 12.9, t.DIA = 0.8, t.FLUTE = 303, t.FLUTEANGLE = 80, t.TAPERANGLE = 5;
      break;
    case kWire:
      t.DIA = 0.25, t.LENGTH = 150;
      break;
    case kSaw:
      t.DIA = 305, t.PARAM1 = 3;
      break;
    default:
      break;
  }
}

void ToolForm::ChangeType(int code) {
  tool.TYPE = code;
  if (IsNew()) ApplyTypeDefaults();
}

std::vector<FormGroup> ToolForm::Rows() const {
  if (BitmapOfType(tool.TYPE) == 0) return {};
  const Tool& t = tool;
  FormRow id = TextRow(L"識別ID", L"ID", t.ID);
  id.readOnly = true;
  id.enabled = false;
  std::vector<FormGroup> groups;
  groups.push_back({L"基本情報", {id, TextRow(L"名称", L"NAME", t.NAME), TextRow(L"備考", L"COMMENT", t.COMMENT)}});
  // Built from the record's TYPE, so the rows of this group change with the type while the other
  // groups keep the same fields.
  groups.push_back({L"パラメータ", ParameterRows(t)});

  std::vector<std::wstring> materials;
  for (const auto& [code, name] : GetMaterialMap()) materials.push_back(CodeText(code, name));
  groups.push_back({L"メーカー情報",
                    {ListRow(L"メーカー", L"MAKER", CodeText(t.MAKER, GetMakerName(t.MAKER)),
                          MakerChoices()),
                     TextRow(L"メーカー名(任意)", L"MAKERNAME", t.MAKERNAME),
                     TextRow(L"シリーズ", L"SERIES", t.SERIES),
                     TextRow(L"メーカー型番", L"MODEL", t.MODEL),
                     TextRow(L"コード番号", L"CODE", t.CODE),
                     TextRow(L"コーティング", L"COATING", t.COATING),
                     ListRow(L"材質", L"MATERIAL", CodeText(t.MATERIAL, GetMaterialName(t.MATERIAL)),
                          materials),
                     TextRow(L"メーカー説明", L"MAKERCOMMENT", t.MAKERCOMMENT)}});

  // The current direction below is formatted in the same pattern, so that its text matches one of
  // these entries.
  std::vector<std::wstring> directions;
  for (int d = 0; d <= 6; ++d)
    directions.push_back(string::FormatText(L"(%d) %s", d, browser::AttachDirText(d)));
  const int dir = t.GetAttachDir();
  FormRow attach = ListRow(L"取付方向", L"ATTACHDIR",
                        string::FormatText(L"(%0d) %s", dir, browser::AttachDirText(dir)),
                        directions);
  attach.shape = true;
  groups.push_back({L"拡張パラメータ", {attach}});
  return groups;
}

void ToolForm::ReadGrid(const RowValues& values) {
  // A type without rows has nothing to read: the record stays as it came.
  if (BitmapOfType(tool.TYPE) == 0) return;
  // FindValue gives null for a row the grid lacks, and the member is then left alone. That lets
  // the same loops serve every type.
  for (const auto& f : kTextFields)
    if (const std::wstring* v = FindValue(values, f.field)) tool.*f.member = *v;
  for (const auto& f : kIntFields)
    if (const std::wstring* v = FindValue(values, f.field)) tool.*f.member = string::TextToInt(*v);
  for (const NumberField& f : kNumberFields) {
    if (const std::wstring* v = FindValue(values, f.field)) {
      const double value = string::TextToDouble(*v);
      // A DIA typed as -10 is stored as 10, while a TAPERANGLE of -3 stays -3.
      tool.*f.member = f.keepSign ? value : std::abs(value);
    }
  }
  const std::wstring* tip = FindValue(values, L"TIP");
  const std::wstring* shape = FindValue(values, L"SHAPE");
  // Both rows are needed because FLUTE holds both values: tip 2 with shape 4 gives 204. Without
  // them, as for a mill, the FLUTE read above stands.
  if (tip != nullptr && shape != nullptr)
    tool.FLUTE = string::TextToInt(*tip) * 100 + CodeOfText(*shape);
  if (const std::wstring* v = FindValue(values, L"ATTACHDIR")) tool.SetAttachDir(CodeOfText(*v));
  if (const std::wstring* v = FindValue(values, L"MAKER")) tool.MAKER = CodeOfText(*v);
  if (const std::wstring* v = FindValue(values, L"MATERIAL")) tool.MATERIAL = CodeOfText(*v);
  // Runs last because the rules compare several fields and need all of them already read.
  ApplyConsistencyRules();
}

// Adjusts the record instead of rejecting it. Everything but turning goes through the second half,
// wire and saw included, although their grids do not show these lengths.
void ToolForm::ApplyConsistencyRules() {
  Tool& t = tool;
  if (t.TYPE == kTurning) {
    const int shape = t.FLUTE - 100 * t.GetTypeGroup();
    // The edge must hold two nose radii: with a DIA of 0.8, a shorter edge becomes 1.6. A round
    // insert has no such limit.
    if (shape != kRoundInsert && 2 * t.DIA > t.FLUTELENGTH) t.FLUTELENGTH = 2 * t.DIA;
    return;
  }
  // In this order: the later rules may leave FLUTELENGTH above SHOLDERLENGTH, which the
  // validation then refuses.
  if (t.FLUTELENGTH > t.SHOLDERLENGTH) t.SHOLDERLENGTH = t.FLUTELENGTH;
  // The flute is at least half the diameter long. With SHOLDERLENGTH 10, FLUTELENGTH 5 and DIA 30
  // it becomes 15, and the shoulder stays at 10 because its rule has already run.
  if (t.DIA * 0.5 > t.FLUTELENGTH) t.FLUTELENGTH = t.DIA * 0.5;
  if (t.CRAD > t.FLUTELENGTH) t.FLUTELENGTH = t.CRAD;
  // Comes after both raises, so the cap wins even over a large CRAD, and the flute length ends
  // between half of DIA and DIA.
  if (t.TYPE == 108 && t.FLUTELENGTH > t.DIA) t.FLUTELENGTH = t.DIA;
}

std::vector<PreviewPart> ToolForm::PreviewParts() const {
  std::vector<PreviewPart> parts;
  const math::Size3 rotation = AttachRotation(tool.GetAttachDir());
  const math::Point3 origin(0, 0, 0);
  auto add = [&](int part, int preset, double lift) {
    PreviewPart p;
    tool.MakeMesh(p.mesh, part);
    // Skipping empty meshes here is what lets the check for an empty list below detect a tool that
    // is not built in parts.
    if (p.mesh.facets.empty()) return;
    // Lifted before the rotation, so the offset follows the tool's own axis whatever the attach
    // direction.
    if (lift != 0) p.mesh.Move(math::Size3(0, 0, lift));
    p.mesh.Rotate(origin, rotation);
    p.preset = preset;
    parts.push_back(std::move(p));
  };
  add(1, 1, 0);
  add(2, 5, 0);
  add(3, 2, 0);
  // Only milling and drilling tools are built in parts; the others would show nothing.
  if (parts.empty()) add(0, 1, 0);
  // Added after the whole-body fallback; placed before it, the guides would fill the list and the
  // wire itself would not be drawn.
  if (tool.TYPE == kWire) {
    add(5, 5, 0);
    add(4, 5, tool.LENGTH);
  }
  return parts;
}

// Each direction turns about a single axis, so the order in which the three angles are applied
// does not matter. Directions 1 to 4 are quarter turns and 5 is a half turn about X.
math::Size3 ToolForm::AttachRotation(int dir) {
  constexpr double kQuarter = std::numbers::pi / 2;
  switch (dir) {
    case 1:
      return {0, -kQuarter, 0};
    case 2:
      return {0, kQuarter, 0};
    case 3:
      return {kQuarter, 0, 0};
    case 4:
      return {-kQuarter, 0, 0};
    case 5:
      return {-std::numbers::pi, 0, 0};
    default:
      return {0, 0, 0};
  }
}

}  // namespace qorm::cnc::editor
