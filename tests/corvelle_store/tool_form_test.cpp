// The tool editor's form: type list, defaults, rows per type, reading the rows back with the
// consistency rules, and the preview's rotation and meshes.
#include "Corvelle/store/tool_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace qorm::cnc::editor {
namespace {

// Checks the tool form through its public calls alone, with no window. Helpers build a form, look
// a row up by its caption, or turn the rows into the map of texts that ReadGrid takes. A test then
// changes the type or reads typed texts back, and looks at the tool record, IsAcceptable, the rows
// or the preview meshes. The constructor argument separates a new tool (0), which Start and
// ChangeType fill with defaults, from an existing one (1), whose record they keep. The pointer
// returned here points into the groups passed in, so it holds only while they live.
const FormRow* FindRow(const std::vector<FormGroup>& groups, const std::wstring& caption) {
  for (const FormGroup& group : groups)
    for (const FormRow& row : group.rows)
      if (row.caption == caption) return &row;
  return nullptr;
}

// Every row's text as the grid would hand it back, with `changes` typed over it.
RowValues Typed(const ToolForm& form, const RowValues& changes) {
  RowValues values;
  // The map is keyed by the row's field name, not by its caption, and holds just the fields that
  // the current type has rows for.
  for (const FormGroup& group : form.Rows())
    for (const FormRow& row : group.rows) values[row.field] = row.value;
  // Applied last so that a typed text wins over the row's own; a field without a row is added to
  // the map.
  for (const auto& [field, text] : changes) values[field] = text;
  return values;
}

// An existing tool of `type` with the defaults a new one of that type gets.
ToolForm Existing(int type) {
  // Defaults are applied to a new tool's form and the record is then copied, because a form made
  // with 1 leaves the record as it finds it.
  ToolForm fresh(0);
  fresh.tool.TYPE = type;
  fresh.ApplyTypeDefaults();
  ToolForm form(1);
  form.tool = fresh.tool;
  // Start comes after the record is in place, in the order an existing tool is opened.
  form.Start();
  return form;
}

TEST(ToolForm, NewToolIsABallEndMillWithAFreshId) {
  ToolForm form(0), other(0);
  form.Start();
  other.Start();
  const Tool& t = form.tool;
  EXPECT_EQ(t.TYPE, 102);
  EXPECT_EQ(t.DIA, 10);
  EXPECT_EQ(t.FLUTELENGTH, 30);
  EXPECT_EQ(t.SHOLDERLENGTH, 40);
  EXPECT_EQ(t.LENGTH, 70);
  EXPECT_EQ(t.NECKDIA, 10);
  EXPECT_EQ(t.SHANKDIA, 10);
  EXPECT_EQ(t.FLUTE, 4);
  EXPECT_EQ(t.ID.size(), 36u);
  EXPECT_NE(t.ID, other.tool.ID);
  EXPECT_TRUE(form.IsAcceptable());
  // An existing tool opens as it came.
  ToolForm edit(1);
  // 999 is a type without rows, so a Start that put defaults over an existing record would show
  // here at once.
  edit.tool.TYPE = 999;
  edit.tool.NAME = L"kept";
  edit.Start();
  EXPECT_EQ(edit.tool.TYPE, 999);
  EXPECT_EQ(edit.tool.NAME, L"kept");
}

TEST(ToolForm, TypeDefaults) {
  struct Case {
    int type;
    // Pointers to members let one loop check a different set of fields for each type; fields not
    // listed for a type are not compared.
    std::vector<std::pair<double Tool::*, double>> values;
    // A count of 4 except for type 301, where the same field holds the insert code: 303 is tip
    // position 3 and shape 3.
    int flute;
  };
  const Case cases[] = {
      {103, {{&Tool::DIA, 10}, {&Tool::CRAD, 2.5}, {&Tool::FLUTELENGTH, 30}}, 4},
      {105, {{&Tool::DIA, 20}, {&Tool::FLUTELENGTH, 20}, {&Tool::FLUTEANGLE, 90}, {&Tool::LENGTH, 70}}, 4},
      {108,
       {{&Tool::FLUTELENGTH, 9.2}, {&Tool::NECKDIA, 4.2}, {&Tool::NECKANGLE, 20},
        {&Tool::NECKTAPERANGLE, 2}, {&Tool::SHANKDIA, 8}, {&Tool::DIA, 10}},
       4},
      {208, {{&Tool::SHANKDIA, 16}, {&Tool::DIA2, 16}, {&Tool::FLUTELENGTH, 25}, {&Tool::DIA, 10}}, 4},
      {104,
       {{&Tool::DIA, 40}, {&Tool::SHOLDERLENGTH, 20}, {&Tool::FLUTELENGTH, 5}, {&Tool::SHANKDIA, 25},
        {&Tool::DIA2, 50}, {&Tool::NECKDIA, 50}, {&Tool::LENGTH, 70}},
       4},
      {106,
       {{&Tool::CRAD, 5}, {&Tool::FLUTELENGTH, 5}, {&Tool::DIA, 10}, {&Tool::NECKDIA, 20},
        {&Tool::SHANKDIA, 10}, {&Tool::SHOLDERLENGTH, 10}, {&Tool::LENGTH, 50}},
       4},
      {201,
       {{&Tool::FLUTELENGTH, 2}, {&Tool::DIA, 2}, {&Tool::NECKDIA, 2}, {&Tool::NECKANGLE, 30},
        {&Tool::SHANKDIA, 6}, {&Tool::SHOLDERLENGTH, 2}, {&Tool::LENGTH, 50}},
       4},
      {301,
       {{&Tool::FLUTELENGTH, 12.9}, {&Tool::DIA, 0.8}, {&Tool::FLUTEANGLE, 80}, {&Tool::TAPERANGLE, 5}},
       303},
      {401, {{&Tool::DIA, 0.25}, {&Tool::LENGTH, 150}, {&Tool::FLUTELENGTH, 0}}, 4},
      {501, {{&Tool::DIA, 305}, {&Tool::PARAM1, 3}, {&Tool::LENGTH, 0}}, 4},
  };
  for (const Case& c : cases) {
    ToolForm form(0);
    form.Start();
    // A name is set before the type changes, so that the empty name below proves the record was
    // reset and not just topped up with defaults.
    form.tool.NAME = L"typed";
    form.ChangeType(c.type);
    EXPECT_EQ(form.tool.TYPE, c.type);
    EXPECT_EQ(form.tool.FLUTE, c.flute) << c.type;
    EXPECT_EQ(form.tool.NAME, L"") << c.type;
    for (const auto& [member, value] : c.values) EXPECT_DOUBLE_EQ(form.tool.*member, value) << c.type;
    EXPECT_TRUE(form.IsAcceptable()) << c.type;
  }
}

TEST(ToolForm, TypeListHeadingsAndPictures) {
  const auto& items = ToolForm::TypeItems();
  // Fatal, because the lines below index the list; 23 entries make 22 the last valid index.
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(items.front().text, L"[ミーリング工具]");
  EXPECT_TRUE(items.front().heading);
  EXPECT_EQ(items[ToolForm::IndexOfType(101)].text, L"  スクエアエンドミル");
  EXPECT_EQ(items[ToolForm::IndexOfType(400)].text, L"[ワイヤー放電加工]");
  // A pick of the drilling heading selects the centre drill.
  EXPECT_EQ(items[ToolForm::ResolvePick(ToolForm::IndexOfType(200))].code, 201);
  // An entry that is no heading resolves to itself.
  EXPECT_EQ(ToolForm::ResolvePick(ToolForm::IndexOfType(105)), ToolForm::IndexOfType(105));
  // Index 23 is one past the end and gives -1 instead of an entry.
  EXPECT_EQ(ToolForm::ResolvePick(23), -1);
  EXPECT_EQ(ToolForm::BitmapOfType(204), 60130);
  EXPECT_EQ(ToolForm::BitmapOfType(205), 60130);
  EXPECT_EQ(ToolForm::BitmapOfType(301), 60152);
  for (int code : {0, 100, 109, 207, 209, 900, 999}) EXPECT_EQ(ToolForm::BitmapOfType(code), 0) << code;
}

TEST(ToolForm, RowsPerType) {
  struct Case {
    int type;
    std::vector<std::wstring> present, absent;
  };
  const Case cases[] = {
      {101, {L"T", L"径", L"テーパ角", L"刃数", L"全長"}, {L"コーナーR", L"径2", L"刃先角", L"形状"}},
      {103, {L"コーナーR"}, {L"径2"}},
      {106, {L"コーナーR"}, {L"径2"}},
      {104, {L"径2"}, {L"コーナーR"}},
      {208, {L"径2"}, {L"コーナーR"}},
      {105, {L"刃先角"}, {L"径2"}},
      {301, {L"形状", L"刃先位置", L"ノーズR", L"刃長", L"刃先角", L"すくい角"}, {L"径", L"全長", L"T"}},
      {401, {L"全長", L"ワイヤー径"}, {L"径", L"刃長"}},
      {501, {L"直径", L"厚み"}, {L"径"}},
  };
  for (const Case& c : cases) {
    const ToolForm form = Existing(c.type);
    const auto groups = form.Rows();
    // Fatal, since the four groups are indexed next; their order is part of what is checked.
    ASSERT_EQ(groups.size(), 4u) << c.type;
    EXPECT_EQ(groups[0].caption, L"基本情報");
    EXPECT_EQ(groups[1].caption, L"パラメータ");
    EXPECT_EQ(groups[2].caption, L"メーカー情報");
    EXPECT_EQ(groups[3].caption, L"拡張パラメータ");
    // The lookup runs across the groups, so a row may move to another group without failing here.
    for (const auto& caption : c.present) EXPECT_NE(FindRow(groups, caption), nullptr) << c.type;
    for (const auto& caption : c.absent) EXPECT_EQ(FindRow(groups, caption), nullptr) << c.type;
  }
  // The chamfer angle shows but cannot be edited; the id is never editable.
  const auto chamfer = Existing(105).Rows();
  EXPECT_FALSE(FindRow(chamfer, L"刃先角")->enabled);
  EXPECT_TRUE(FindRow(chamfer, L"識別ID")->readOnly);
  EXPECT_TRUE(FindRow(chamfer, L"径")->shape);
  EXPECT_FALSE(FindRow(chamfer, L"T")->shape);
  // The wire's lower guide distance has no row; a type without a table entry has no rows.
  EXPECT_EQ(FindRow(Existing(401).Rows(), L"下ガイド距離"), nullptr);
  // With no table entry even the four group headings are missing, so callers must expect an empty
  // list.
  EXPECT_TRUE(Existing(999).Rows().empty());
  EXPECT_TRUE(Existing(0).Rows().empty());
}

TEST(ToolForm, ValueTexts) {
  ToolForm form = Existing(301);
  form.tool.DIA = 0.8;
  // 203 splits into tip position 2 (203 / 100) and shape 3 (203 % 100), which the two rows below
  // show separately.
  form.tool.FLUTE = 203;
  form.tool.MAKER = 0;
  form.tool.SetAttachDir(5);
  auto groups = form.Rows();
  EXPECT_EQ(FindRow(groups, L"形状")->value, L"(3) 菱形");
  EXPECT_EQ(FindRow(groups, L"刃先位置")->value, L"2");
  EXPECT_EQ(FindRow(groups, L"形状")->choices,
            (std::vector<std::wstring>{L"(1) 三角", L"(2) 四角", L"(3) 菱形", L"(4) 丸"}));
  EXPECT_EQ(FindRow(groups, L"刃先位置")->choices.size(), 8u);
  // The insert's nose radius row is fed from DIA, the field that milling types show as their
  // diameter.
  EXPECT_EQ(FindRow(groups, L"ノーズR")->value, L"0.8");
  EXPECT_EQ(FindRow(groups, L"メーカー")->value, L"(000) 不明");
  EXPECT_EQ(FindRow(groups, L"メーカー")->choices.front(), L"(000) 不明");
  EXPECT_EQ(FindRow(groups, L"材質")->choices.front(), L"(000) 不明");
  EXPECT_EQ(FindRow(groups, L"取付方向")->value, L"(5) Z+");
  // Codes 0 to 6, one choice each.
  EXPECT_EQ(FindRow(groups, L"取付方向")->choices.size(), 7u);
  EXPECT_EQ(FindRow(groups, L"取付方向")->choices.front(), L"(0) 既定");
  // An insert code outside the list shows as it is.
  form.tool.FLUTE = 7;
  // The code 7 has tip position 0 and shape 7, beyond the four shapes. The temporary rows live
  // until the comparison is done, so the pointer into them is still good.
  EXPECT_EQ(FindRow(form.Rows(), L"形状")->value, L"(7) 不明");

  ToolForm mill = Existing(102);
  mill.tool.TN = 12;
  mill.tool.DIA = 12.3456;
  groups = mill.Rows();
  EXPECT_EQ(FindRow(groups, L"T")->value, L"12");
  // Value texts are rounded to three decimals, 12.3456 to 12.346, and a whole number such as 70
  // shows without a decimal point.
  EXPECT_EQ(FindRow(groups, L"径")->value, L"12.346");
  EXPECT_EQ(FindRow(groups, L"全長")->value, L"70");
}

TEST(ToolForm, ReadGridTakesAbsoluteValuesButTheTaperAngles) {
  ToolForm form = Existing(102);
  // Kept from before the read, because the typed text for ID must be ignored.
  const std::wstring id = form.tool.ID;
  form.ReadGrid(Typed(form, {{L"DIA", L"-12"},
                             {L"TAPERANGLE", L"-3"},
                             {L"SHANKTAPERANGLE", L"-1.5"},
                             {L"NECKANGLE", L"-20"},
                             {L"TN", L"abc"},
                             {L"FLUTE", L"x2"},
                             {L"NAME", L"φ12 ball"},
                             {L"ID", L"changed"},
                             {L"MAKER", L"(105) any name"},
                             {L"MATERIAL", L"(101) 超硬"},
                             {L"ATTACHDIR", L"(3) Y+"}}));
  const Tool& t = form.tool;
  EXPECT_EQ(t.DIA, 12);
  // The two taper angles keep their sign, while the neck angle below loses it: -20 is stored as
  // 20.
  EXPECT_EQ(t.TAPERANGLE, -3);
  EXPECT_EQ(t.SHANKTAPERANGLE, -1.5);
  EXPECT_EQ(t.NECKANGLE, 20);
  EXPECT_EQ(t.TN, 0);
  // The flute count was 4 from the defaults, so the 0 comes from the text: one that does not start
  // as a number reads as zero and does not leave the old value.
  EXPECT_EQ(t.FLUTE, 0);
  EXPECT_EQ(t.NAME, L"φ12 ball");
  EXPECT_EQ(t.ID, id);
  // The code in the parentheses decides; the name after it is not matched against the list.
  EXPECT_EQ(t.MAKER, 105);
  EXPECT_EQ(t.MATERIAL, 101);
  EXPECT_EQ(t.GetAttachDir(), 3);
  // The grid read back unchanged gives the record unchanged.
  const Tool before = form.tool;
  // Guards against a drift on each OK: showing the record and reading it back must not move the
  // lengths or the extended parameters.
  form.ReadGrid(Typed(form, {}));
  EXPECT_EQ(form.tool.DIA, before.DIA);
  EXPECT_EQ(form.tool.EXTPARAM, before.EXTPARAM);
  EXPECT_EQ(form.tool.FLUTELENGTH, before.FLUTELENGTH);
}

TEST(ToolForm, ConsistencyRules) {
  struct Case {
    const char* name;
    int type;
    RowValues typed;
    double flutelength, sholderlength;
    bool acceptable;
  };
  // Each case types over the defaults of its type. A lollipop's flute of 9.2 is cut to the
  // diameter 6. A triangle with nose 2 is raised from 1 to 4, while a round insert keeps 1. A
  // flute of 45 pulls the default shoulder of 40 up to 45. With diameter 10 the flute of 3 becomes
  // 5, but the shoulder was compared while the flute was still 3 and stays at 4.
  const Case cases[] = {
      {"lollipop_flute_cut_to_diameter", 108, {{L"DIA", L"6"}, {L"FLUTELENGTH", L"9.2"}}, 6, 40, true},
      {"round_insert_keeps_its_length", 301, {{L"SHAPE", L"(4) 丸"}, {L"DIA", L"2"}, {L"FLUTELENGTH", L"1"}}, 1, 0, true},
      {"triangle_insert_takes_twice_the_nose", 301, {{L"SHAPE", L"(1) 三角"}, {L"DIA", L"2"}, {L"FLUTELENGTH", L"1"}}, 4, 0, true},
      {"shoulder_follows_a_longer_flute", 101, {{L"FLUTELENGTH", L"45"}}, 45, 45, true},
      // Rule 1 runs before rule 2: the flute grows past the shoulder and OK refuses it.
      {"rule_order_leaves_flute_above_shoulder", 101,
       {{L"DIA", L"10"}, {L"FLUTELENGTH", L"3"}, {L"SHOLDERLENGTH", L"4"}}, 5, 4, false},
      {"corner_radius_lengthens_the_flute", 103, {{L"CRAD", L"8"}, {L"FLUTELENGTH", L"6"}}, 8, 40, true},
  };
  for (const Case& c : cases) {
    ToolForm form = Existing(c.type);
    form.ReadGrid(Typed(form, c.typed));
    EXPECT_DOUBLE_EQ(form.tool.FLUTELENGTH, c.flutelength) << c.name;
    // Type 301 has its shoulder left out of the comparison, so the 0 in its cases states nothing
    // about the record.
    if (c.type != 301) {
      EXPECT_DOUBLE_EQ(form.tool.SHOLDERLENGTH, c.sholderlength) << c.name;
    }
    EXPECT_EQ(form.IsAcceptable(), c.acceptable) << c.name;
  }
  // The turning code is tip position × 100 + shape.
  ToolForm turning = Existing(301);
  // 2 × 100 + 4 = 204: two rows are joined into the one FLUTE field.
  turning.ReadGrid(Typed(turning, {{L"TIP", L"2"}, {L"SHAPE", L"(4) 丸"}}));
  EXPECT_EQ(turning.tool.FLUTE, 204);
}

TEST(ToolForm, TypeWithoutRowsKeepsTheRecord) {
  ToolForm other(1);
  other.tool.TYPE = 999;
  other.tool.FLUTELENGTH = 50;
  other.tool.SHOLDERLENGTH = 10;
  other.tool.NAME = L"as stored";
  other.Start();
  // An empty map is what a grid without rows hands back. The flute of 50 stays above the shoulder
  // of 10, so no consistency rule ran, and the tool is still accepted.
  other.ReadGrid({});
  EXPECT_EQ(other.tool.FLUTELENGTH, 50);
  EXPECT_EQ(other.tool.SHOLDERLENGTH, 10);
  EXPECT_TRUE(other.IsAcceptable());
  // A milling type the list does not offer, with zero lengths, is refused.
  ToolForm odd(1);
  // Unlike 999 above, this type is held to the length check although it has no picture of its own.
  odd.tool.TYPE = 109;
  odd.Start();
  odd.ReadGrid({});
  EXPECT_FALSE(odd.IsAcceptable());
}

TEST(ToolForm, TypeChangeClearsANewToolAndKeepsAnExistingOne) {
  ToolForm fresh(0);
  fresh.Start();
  fresh.ReadGrid(Typed(fresh, {{L"NAME", L"typed"}, {L"DIA", L"16"}}));
  // The values were read into the record first, so the change of type has to discard both the
  // typed name and the diameter 16; 10 is the new type's default.
  fresh.ChangeType(103);
  EXPECT_EQ(fresh.tool.NAME, L"");
  EXPECT_EQ(fresh.tool.DIA, 10);
  EXPECT_EQ(fresh.tool.CRAD, 2.5);

  ToolForm existing = Existing(102);
  existing.ReadGrid(Typed(existing, {{L"NAME", L"typed"}, {L"DIA", L"16"}}));
  const std::wstring id = existing.tool.ID;
  existing.ChangeType(103);
  EXPECT_EQ(existing.tool.TYPE, 103);
  EXPECT_EQ(existing.tool.NAME, L"typed");
  EXPECT_EQ(existing.tool.DIA, 16);
  // A new tool of type 103 would get 2.5 here; an existing one gets no defaults, so the radius
  // stays 0.
  EXPECT_EQ(existing.tool.CRAD, 0);
  EXPECT_EQ(existing.tool.ID, id);
}

TEST(ToolForm, AttachRotationTable) {
  constexpr double q = std::numbers::pi / 2;
  struct Case {
    int dir;
    double x, y, z;
  };
  // Directions 1 and 2 are quarter turns about Y, 3 and 4 about X, and 5 is a half turn about X.
  // Directions 0 and 6 do not turn the tool, and neither does 7, which lies past the last choice.
  const Case cases[] = {{0, 0, 0, 0},  {1, 0, -q, 0},          {2, 0, q, 0}, {3, q, 0, 0},
                        {4, -q, 0, 0}, {5, -std::numbers::pi, 0, 0}, {6, 0, 0, 0}, {7, 0, 0, 0}};
  for (const Case& c : cases) {
    const math::Size3 r = ToolForm::AttachRotation(c.dir);
    EXPECT_DOUBLE_EQ(r.x, c.x) << c.dir;
    EXPECT_DOUBLE_EQ(r.y, c.y) << c.dir;
    EXPECT_DOUBLE_EQ(r.z, c.z) << c.dir;
  }
}

math::BoundsBox BoundsOf(const std::vector<PreviewPart>& parts) {
  math::BoundsBox box;
  // The parts are measured together, as one part alone does not span the tool's length.
  for (const PreviewPart& part : parts) box.AddBox(part.mesh.GetBoundsBox());
  return box;
}

TEST(ToolForm, PreviewPartsFollowTheTypeAndTheAttachDirection) {
  // A ball end mill in its three parts, standing along +Z.
  ToolForm mill = Existing(102);
  auto parts = mill.PreviewParts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].preset, 1);
  EXPECT_EQ(parts[1].preset, 5);
  EXPECT_EQ(parts[2].preset, 2);
  // 70 is the default LENGTH of the type, so the three parts join up without adding to it.
  EXPECT_NEAR(BoundsOf(parts).GetSize().z, 70, 1e-6);
  // Attached along X+, it lies along X.
  mill.tool.SetAttachDir(1);
  // The turn goes through sines and cosines of a rounded angle, hence a tolerance and not an exact
  // match.
  EXPECT_NEAR(BoundsOf(mill.PreviewParts()).GetSize().x, 70, 1e-6);
  // Tools built in one piece still show (their parts 1-3 are empty).
  for (int type : {301, 501}) {
    const auto one = Existing(type).PreviewParts();
    // Fatal, because the only part is read on the next line.
    ASSERT_EQ(one.size(), 1u) << type;
    EXPECT_FALSE(one[0].mesh.facets.empty());
  }
  // The wire with its guides, the upper one lifted by the length.
  ToolForm wire = Existing(401);
  parts = wire.PreviewParts();
  ASSERT_EQ(parts.size(), 3u);
  util::STLObject upper;
  // Part 4 built straight from the record gives the upper guide before it is lifted; the preview's
  // copy must sit 150 higher, the default LENGTH of a wire.
  wire.tool.MakeMesh(upper, 4);
  EXPECT_NEAR(parts[2].mesh.GetBoundsBox().min.z(), upper.GetBoundsBox().min.z() + 150, 1e-6);
  EXPECT_EQ(parts[2].preset, 5);
}

}  // namespace
}  // namespace qorm::cnc::editor
