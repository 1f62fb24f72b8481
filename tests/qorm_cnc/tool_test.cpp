/*
 * Checks the tool record: its defaults and copies, the meaning of its TYPE and FLUTE codes, its
 * validity rules, and the attach direction stored as text in EXTPARAM. Lists of member pointers
 * let the reset and copy tests visit the fields by kind, while the code and validity rules are
 * tables run through one test body each. The attach direction is read from and written to an INI
 * text, so the last tests pin down how that text is parsed, changed and formatted again.
 */
#include "libQorm/cnc/tool.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/filesystem/ini_file.h"
#include "tests/qorm_cnc/guid_text.h"

namespace qorm::cnc {
namespace {

// Every member of the record by kind, to fill and check them all.
constexpr std::int32_t Tool::*kInts[] = {&Tool::TYPE,  &Tool::MATERIAL, &Tool::TN,
                                         &Tool::TD,    &Tool::TH,       &Tool::FLUTE,
                                         &Tool::MAKER, &Tool::SPINDLE};
// A member that is added to Tool but to none of these three lists escapes the reset and copy tests
// unnoticed.
constexpr double Tool::*kDoubles[] = {
    &Tool::LENGTH,     &Tool::SHOLDERLENGTH,  &Tool::FLUTELENGTH,
    &Tool::DIA,        &Tool::DIA2,           &Tool::CRAD,
    &Tool::FLUTEANGLE, &Tool::TAPERANGLE,     &Tool::NECKDIA,
    &Tool::NECKLENGTH, &Tool::NECKTAPERANGLE, &Tool::NECKRAD,
    &Tool::NECKANGLE,  &Tool::SHANKDIA,       &Tool::SHANKTAPERANGLE,
    &Tool::PARAM1,     &Tool::PARAM2,         &Tool::PARAM3,
    &Tool::FEED,       &Tool::FEEDZ};
// ID and EXTPARAM belong here for copying, although Reset gives them a value other than the empty
// text.
constexpr std::wstring Tool::*kTexts[] = {&Tool::ID,        &Tool::NAME,    &Tool::COMMENT,
                                          &Tool::MAKERNAME, &Tool::SERIES,  &Tool::MODEL,
                                          &Tool::CODE,      &Tool::COATING, &Tool::MAKERCOMMENT,
                                          &Tool::EXTPARAM,  &Tool::EXTSHANK};

// One counter runs through the three lists, so no two members share a value: integers get 1 to 8,
// doubles 9.5 to 28.5 and texts "text 29" to "text 39". A copy that swaps two members is therefore
// noticed, and no value equals a default, so Reset has to change every listed member. The fraction
// .5 would reveal a double that passed through an integer.
void FillEveryMember(Tool& tool) {
  int n = 1;
  for (auto member : kInts) tool.*member = n++;
  for (auto member : kDoubles) tool.*member = 0.5 + n++;
  for (auto member : kTexts) tool.*member = L"text " + std::to_wstring(n++);
}

TEST(Tool, ResetGivesDefaultsAndAFreshId) {
  Tool tool;
  FillEveryMember(tool);
  const std::wstring old_id = tool.ID;
  tool.Reset();
  for (auto member : kInts) EXPECT_EQ(tool.*member, 0);
  for (auto member : kDoubles) {
    // The flute angle is the only number whose default is not 0.
    EXPECT_EQ(tool.*member, member == &Tool::FLUTEANGLE ? 90.0 : 0.0);
  }
  for (auto member : kTexts) {
    // These two have defaults of their own, which are checked after the loop.
    if (member != &Tool::ID && member != &Tool::EXTPARAM) {
      EXPECT_EQ(tool.*member, L"");
    }
  }
  EXPECT_EQ(tool.EXTPARAM, L"[ExtParam]\nAttachDir=0\n");
  EXPECT_TRUE(test::IsGuidText(tool.ID)) << tool.ID;
  EXPECT_NE(tool.ID, old_id);
}

TEST(Tool, DefaultConstructedToolsAreResetWithDistinctIds) {
  const Tool a, b;
  EXPECT_TRUE(test::IsGuidText(a.ID));
  EXPECT_NE(a.ID, b.ID);
  EXPECT_EQ(a.FLUTEANGLE, 90.0);
  EXPECT_EQ(a.EXTPARAM, L"[ExtParam]\nAttachDir=0\n");
}

TEST(Tool, CopyKeepsEveryMember) {
  Tool source;
  FillEveryMember(source);
  // A copy takes over the ID as well; only construction from nothing and Reset make a fresh one.
  // Copy constructor and assignment are tested apart because either could leave out a member.
  Tool copy(source);
  Tool assigned;
  assigned = source;
  for (const Tool* target : {&copy, &assigned}) {
    for (auto member : kInts) EXPECT_EQ(target->*member, source.*member);
    for (auto member : kDoubles) EXPECT_EQ(target->*member, source.*member);
    for (auto member : kTexts) EXPECT_EQ(target->*member, source.*member);
  }
}

struct CodeCase {
  const char* name;
  int code;
  int expected;
};

// A category is the hundred that a code falls in, so 208 gives 200. The ends of the ranges matter
// most: 99 and 100, 199, 600 and 899 in the gap, and 1000. Codes outside the known hundreds,
// negative ones included, give 0.
const CodeCase kCategories[] = {
    {"milling_first", 100, 100}, {"milling_last", 199, 100}, {"below_milling", 99, 0},
    {"drilling", 208, 200},      {"turning", 301, 300},      {"wire", 401, 400},
    {"router", 501, 500},        {"other", 999, 900},        {"gap_600", 600, 0},
    {"gap_899", 899, 0},         {"past_other", 1000, 0},    {"negative", -100, 0},
};

class ToolCategory : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ToolCategory, FromType) {
  Tool tool;
  tool.TYPE = GetParam().code;
  EXPECT_EQ(tool.GetCategory(), GetParam().expected);
  // A code names a category exactly when it is its own category: 100 does, 199 does not. The rows
  // that expect category 0 have codes other than 0, so they expect false here.
  EXPECT_EQ(IsCategoryCode(GetParam().code), GetParam().code == GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolCategory, ::testing::ValuesIn(kCategories),
                         [](const auto& i) { return std::string(i.param.name); });

struct NameCase {
  const char* name;
  int code;
  const wchar_t* expected;
};

// Category codes and single types share one lookup: 900 and 999 have different names, while 300
// and 301 have the same. A number without an entry gives 不明 even inside a known hundred, as 113
// and 207 show.
const NameCase kTypeNames[] = {
    {"all_tools", 1, L"すべての工具"},
    {"search_results", 2, L"検索結果"},
    {"milling", 100, L"ミーリング工具"},
    {"square_end_mill", 101, L"スクエアエンドミル"},
    {"full_width_r_chamfer", 106, L"Ｒ面取りミル"},
    {"taper_radius", 112, L"テーパーラジアスミル"},
    {"back_counterbore", 209, L"裏座ぐり"},
    {"turning_category", 300, L"旋削工具"},
    {"turning_tool", 301, L"旋削工具"},
    {"wire", 401, L"ワイヤー"},
    {"saw_blade", 501, L"鋸刃"},
    {"other_category", 900, L"その他の工具"},
    {"other", 999, L"その他"},
    {"zero_unknown", 0, L"不明"},
    {"no_207", 207, L"不明"},
    {"no_113", 113, L"不明"},
};

class ToolTypeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ToolTypeName, FromCode) {
  EXPECT_EQ(GetToolTypeName(GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolTypeName, ::testing::ValuesIn(kTypeNames),
                         [](const auto& i) { return std::string(i.param.name); });

// FLUTE of a turning tool: the hundreds digit is the orientation, the rest the shape.
struct FluteCase {
  const char* name;
  int flute;
  int type_group;
  const wchar_t* shape;
};

// 302 splits into orientation 3 and shape 2. A value outside 100 to 999 has orientation 0, yet its
// last two digits can still name a shape: a plain 4 reads as 丸. Only the shapes 1 to 4 have names,
// so 405, 100 and 999 give 不明 while their orientation is still read.
const FluteCase kFlutes[] = {
    {"triangle_orientation_1", 101, 1, L"三角"},
    {"square_orientation_3", 302, 3, L"四角"},
    {"rhombus_orientation_9", 903, 9, L"菱形"},
    {"round", 404, 4, L"丸"},
    {"square_orientation_2", 202, 2, L"四角"},
    {"round_orientation_2", 204, 2, L"丸"},
    {"small_flute_count_unknown", 5, 0, L"不明"},
    {"shape_5_unknown", 405, 4, L"不明"},
    {"shape_0_unknown", 100, 1, L"不明"},
    {"flute_count", 4, 0, L"丸"},
    {"orientation_9_highest", 999, 9, L"不明"},
    {"thousand", 1000, 0, L"不明"},
    {"negative", -302, 0, L"不明"},
};

class ToolFlute : public ::testing::TestWithParam<FluteCase> {};

TEST_P(ToolFlute, TypeGroupAndInsertShape) {
  Tool tool;
  tool.FLUTE = GetParam().flute;
  EXPECT_EQ(tool.GetTypeGroup(), GetParam().type_group);
  EXPECT_EQ(tool.GetInsertShapeName(), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolFlute, ::testing::ValuesIn(kFlutes),
                         [](const auto& i) { return std::string(i.param.name); });

// The dimensions that validity looks at; every other member stays at its reset value.
struct ValidityCase {
  const char* name;
  int type;
  // The order matches the columns of the table. All are doubles, so exchanging two of them would
  // compile and quietly test the wrong dimension.
  double length, shoulder, flute_length, dia, shank_dia, neck_dia, flute_angle, param1;
  bool valid;
};

// clang-format off
const ValidityCase kValidity[] = {
    // name                            type  LENGTH SHOLDER FLUTEL DIA     SHANK   NECK ANGLE PARAM1 valid
    {"end_mill",                       101,  60,    30,     20,    10,     10,     9,   90,   0,     true},
    {"no_length",                      101,  0,     30,     20,    10,     10,     9,   90,   0,     false},
    {"dia_inside_tolerance",           101,  60,    30,     20,    0.0009, 10,     9,   90,   0,     false},
    {"dia_just_over_tolerance",        101,  60,    30,     20,    0.0011, 0.0011, 9,   90,   0,     true},
    {"negative_shank_near_zero",       101,  60,    30,     20,    10,     -0.0005, 9,  90,   0,     false},
    {"no_flute_length",                101,  60,    30,     0,     10,     10,     9,   90,   0,     false},
    {"no_shoulder_length",             101,  60,    0,      20,    10,     10,     9,   90,   0,     false},
    {"no_neck_dia",                    101,  60,    30,     20,    10,     10,     0,   90,   0,     false},
    {"shoulder_shorter_than_flutes",   101,  60,    19,     20,    10,     10,     9,   90,   0,     false},
    {"shoulder_equal_to_flutes",       101,  60,    20,     20,    10,     10,     9,   90,   0,     true},
    {"length_shorter_than_shoulder",   101,  29,    30,     20,    10,     10,     9,   90,   0,     false},
    {"end_mill_without_angle",         101,  60,    30,     20,    10,     10,     9,   0,    0,     true},
    {"chamfer_mill_without_angle",     105,  60,    30,     20,    10,     10,     9,   0,    0,     false},
    {"chamfer_mill_with_angle",        105,  60,    30,     20,    10,     10,     9,   45,   0,     true},
    {"drill_same_rules",               202,  60,    30,     20,    10,     10,     0,   118,  0,     false},
    {"saw_blade",                      501,  0,     0,      0,     100,    0,      0,   90,   2,     true},
    {"saw_blade_no_thickness",         501,  0,     0,      0,     100,    0,      0,   90,   0,     false},
    {"wire",                           401,  50,    0,      0,     0.2,    0,      0,   90,   50,    true},
    {"wire_guide_past_length",         401,  50,    0,      0,     0.2,    0,      0,   90,   51,    false},
    {"wire_no_dia",                    401,  50,    0,      0,     0,      0,      0,   90,   0,     false},
    {"wire_no_length",                 401,  0,     0,      0,     0.2,    0,      0,   90,   0,     false},
    {"insert",                         301,  0,     0,      0,     0.8,    0,      0,   90,   0,     true},
    {"insert_no_corner_radius",        301,  0,     0,      0,     0,      0,      0,   90,   0,     false},
    {"other_turning_unchecked",        300,  0,     0,      0,     0,      0,      0,   90,   0,     true},
    {"other_category_unchecked",       999,  0,     0,      0,     0,      0,      0,   90,   0,     true},
};
// clang-format on

class ToolValidity : public ::testing::TestWithParam<ValidityCase> {};

// Milling and drilling types need length, shoulder, flute length and the three diameters above a
// small tolerance: 0.0009 fails and 0.0011 passes. The flutes may not be longer than the shoulder,
// nor the shoulder longer than the tool; a shoulder of 20 on flutes of 20 is accepted, one of 19
// is not. Type 105 also needs a flute angle, which 101 can do without.
TEST_P(ToolValidity, ByType) {
  const ValidityCase& c = GetParam();
  Tool tool;
  tool.TYPE = c.type;
  tool.LENGTH = c.length;
  tool.SHOLDERLENGTH = c.shoulder;
  tool.FLUTELENGTH = c.flute_length;
  tool.DIA = c.dia;
  tool.SHANKDIA = c.shank_dia;
  tool.NECKDIA = c.neck_dia;
  tool.FLUTEANGLE = c.flute_angle;
  tool.PARAM1 = c.param1;
  // Other types have shorter rules. A saw blade needs diameter and PARAM1, and an insert only DIA.
  // A wire needs diameter and length, with PARAM1 no greater than the length: 50 of 50 passes, 51
  // fails. Types 300 and 999 pass with every dimension at 0.
  EXPECT_EQ(tool.IsValid(), c.valid);
  // The ID is cleared last, on the record just checked, so even the rows that were valid must now
  // fail for this reason alone.
  tool.ID.clear();
  EXPECT_FALSE(tool.IsValid()) << "a record without an ID is never valid";
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolValidity, ::testing::ValuesIn(kValidity),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Tool, AttachDirRoundTripsThroughExtParam) {
  Tool tool;
  EXPECT_EQ(tool.GetAttachDir(), 0);
  for (int dir = 0; dir <= 6; ++dir) {
    tool.SetAttachDir(dir);
    EXPECT_EQ(tool.GetAttachDir(), dir);
    // Comparing the whole text shows that each write replaces the earlier entry; an appended line
    // would leave the first value in place.
    EXPECT_EQ(tool.EXTPARAM, L"[ExtParam]\nAttachDir=" + std::to_wstring(dir) + L"\n");
  }
}

TEST(Tool, SetAttachDirKeepsOtherExtParamLines) {
  Tool tool;
  // The entry stands between other lines and ahead of another section, so a write that rebuilt
  // only its own section would lose Coolant or Style.
  tool.EXTPARAM = L"[ExtParam]\nCoolant=1\nAttachDir=1\n[Shank]\nStyle=HSK\n";
  EXPECT_EQ(tool.GetAttachDir(), 1);
  tool.SetAttachDir(3);
  EXPECT_EQ(tool.GetAttachDir(), 3);
  EXPECT_NE(tool.EXTPARAM.find(L"[ExtParam]\nCoolant=1\nAttachDir=3\n"), std::wstring::npos)
      << tool.EXTPARAM;
  EXPECT_NE(tool.EXTPARAM.find(L"[Shank]\nStyle=HSK\n"), std::wstring::npos) << tool.EXTPARAM;
}

TEST(Tool, AttachDirMissingOrUnreadableIsDefault) {
  Tool tool;
  // In turn: no text, the key in another section, the key in different case, a key without a
  // value, and a key before any section. None counts as an entry, and the result is 0, the same as
  // the default direction.
  for (const wchar_t* text : {L"", L"[Other]\nAttachDir=4\n", L"[ExtParam]\nattachdir=4\n",
                              L"[ExtParam]\nAttachDir=\n", L"AttachDir=4\n"}) {
    tool.EXTPARAM = text;
    EXPECT_EQ(tool.GetAttachDir(), 0) << text;
  }
}

// An EXTPARAM text, the direction it reads as, and the text after writing a direction.
struct ExtParamCase {
  const char* name;
  const wchar_t* text;
  int reads;
  int written;
  const wchar_t* after;
};

// A write formats the whole text anew. Comments, blanks around '=' and lines before the first
// section disappear, while other sections and keys stay. A missing section is put ahead of the one
// present, and a key that differs in case is kept beside the new entry. Reading does not limit the
// number: 7 comes back as 7.
const ExtParamCase kExtParams[] = {
    {"empty", L"", 0, 3, L"[ExtParam]\nAttachDir=3\n"},
    {"comment_and_blanks", L"[ExtParam]\nAttachDir = 5 ;c\n", 5, 2, L"[ExtParam]\nAttachDir=2\n"},
    {"other_section_kept", L"[Other]\nAttachDir=4\n", 0, 1,
     L"[ExtParam]\nAttachDir=1\n[Other]\nAttachDir=4\n"},
    {"case_variant_key_gets_a_new_entry", L"[ExtParam]\nattachdir=4\n", 0, 1,
     L"[ExtParam]\nattachdir=4\nAttachDir=1\n"},
    {"line_before_any_section_dropped", L"AttachDir=4\n[ExtParam]\nKeep=1\n", 0, 6,
     L"[ExtParam]\nKeep=1\nAttachDir=6\n"},
    {"seven_reads_as_seven", L"[ExtParam]\nAttachDir=7\n", 7, 7, L"[ExtParam]\nAttachDir=7\n"},
    {"comment_line_dropped", L"; tool options\n[ExtParam] ; main\nAttachDir=1\n", 1, 1,
     L"[ExtParam]\nAttachDir=1\n"},
};

class ExtParamText : public ::testing::TestWithParam<ExtParamCase> {};

TEST_P(ExtParamText, ReadWriteAndWriteAgain) {
  const ExtParamCase& c = GetParam();
  Tool tool;
  tool.EXTPARAM = c.text;
  EXPECT_EQ(tool.GetAttachDir(), c.reads);
  tool.SetAttachDir(c.written);
  EXPECT_EQ(tool.EXTPARAM, c.after);
  // The first write may tidy the text, but its own output must already be in final form, so that
  // repeated writes cannot make the text grow.
  tool.SetAttachDir(c.written);
  EXPECT_EQ(tool.EXTPARAM, c.after) << "a second write changes nothing";
  EXPECT_EQ(tool.GetAttachDir(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cnc, ExtParamText, ::testing::ValuesIn(kExtParams),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(IniFile, TextValueNamesMatchTheValueAccessors) {
  filesystem::IniFile ini;
  ini.Parse(L"[ExtParam]\nAttachDir = 5 ;c\n");
  // Parsing drops the blanks and the trailing comment, so "5 ;c" yields only the digit.
  EXPECT_EQ(ini.GetTextValue(L"ExtParam", L"AttachDir"), L"5");
  // Keys are matched with their case, and a key that is not found gives an empty text.
  EXPECT_EQ(ini.GetTextValue(L"ExtParam", L"attachdir"), L"");
  ini.SetTextValue(L"ExtParam", L"AttachDir", L"2");
  // Setting a value in an unknown section creates both the section and the key.
  ini.SetTextValue(L"New", L"Key", L"v");
  EXPECT_EQ(ini.Format(), L"[ExtParam]\nAttachDir=2\n[New]\nKey=v\n");
}

}  // namespace
}  // namespace qorm::cnc
