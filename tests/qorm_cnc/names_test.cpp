/*
 * Checks the lookups that turn numeric codes into display names, categories and web addresses, and
 * with them a few small rules of tools, assemblies and mesh files. One table drives the four name
 * functions through a function pointer, and the maps are then compared with those same functions
 * so the two cannot drift apart. Address lookups run first on text passed in directly and then on
 * a file found through an environment variable. The mesh tests compare written bytes with a stored
 * file.
 */
#include "libQorm/cnc/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"
#include "tests/qorm_cnc/guid_text.h"
#include "tests/support/case_table.h"
#include "tests/support/locale_guard.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::cnc {
namespace {

struct NameCase {
  const char* name;
  std::wstring (*lookup)(int);
  int code;
  const wchar_t* expected;
};

// Codes without an entry get the text for unknown, as 206 does between the known 205 and 208.
// Maker codes 108 and 201 share one name.
const NameCase kNames[] = {
    {"material_sintered_diamond", GetMaterialName, 103, L"焼結ダイア"},
    {"material_coated_wire", GetMaterialName, 202, L"コーティングワイヤ"},
    {"material_0_unknown", GetMaterialName, 0, L"不明"},
    {"material_203_unknown", GetMaterialName, 203, L"不明"},
    {"maker_all", GetMakerName, 1, L"すべてのメーカー"},
    {"maker_108", GetMakerName, 108, L"日研工作所"},
    {"maker_201_same_as_108", GetMakerName, 201, L"日研工作所"},
    {"maker_153", GetMakerName, 153, L"ケナメタル"},
    {"maker_0_unknown", GetMakerName, 0, L"不明"},
    {"maker_114_unknown", GetMakerName, 114, L"不明"},
    {"holder_spindle_side", GetHolderTypeName, 100, L"主軸側"},
    {"holder_hsk", GetHolderTypeName, 107, L"HSK"},
    {"holder_205", GetHolderTypeName, 205, L"焼きばめ"},
    {"holder_206_unknown", GetHolderTypeName, 206, L"不明"},
    {"holder_208", GetHolderTypeName, 208, L"ねじ引き込み"},
    {"holder_other", GetHolderTypeName, 999, L"その他"},
    {"assembly_all", GetAssemblyTypeName, 1, L"すべてのアセンブリ"},
    {"assembly_900", GetAssemblyTypeName, 900, L"その他のアセンブリ"},
    {"assembly_0_unknown", GetAssemblyTypeName, 0, L"不明"},
};

class CodeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CodeNames, FromTable) {
  EXPECT_EQ(GetParam().lookup(GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cnc, CodeNames, ::testing::ValuesIn(kNames), CaseName<NameCase>);

// Code 1 has a name in the maker lookup, yet it must not appear in the map, which lists single
// makers and not the heading for all of them. Code 0 stays in as the entry for unknown.
TEST(CodeMaps, EntriesInCodeOrderWithoutHeadings) {
  std::vector<int> maker_codes;
  for (const auto& [code, name] : GetMakerMap()) {
    maker_codes.push_back(code);
    EXPECT_EQ(name, GetMakerName(code));
  }
  EXPECT_EQ(maker_codes, (std::vector<int>{0,   101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                           111, 112, 113, 151, 152, 153, 201, 202, 203, 204, 999}));
  EXPECT_EQ(GetMakerMap().at(0), L"不明");

  std::vector<int> material_codes;
  for (const auto& [code, name] : GetMaterialMap()) {
    material_codes.push_back(code);
    EXPECT_EQ(name, GetMaterialName(code));
  }
  EXPECT_EQ(material_codes, (std::vector<int>{0, 101, 102, 103, 104, 105, 106, 201, 202, 999}));
  EXPECT_EQ(GetMaterialMap().at(0), L"不明");
}

TEST(HolderCategoryNames, FollowTheHolderRules) {
  // Takes both ends of the ranges and codes outside them, where the two implementations would be
  // most likely to differ.
  for (int code : {100, 107, 199, 200, 201, 299, 900, 999, 0, 300, 1000}) {
    EXPECT_EQ(GetHolderCategory(code), Holder::GetCategory(code)) << code;
    EXPECT_EQ(IsHolderCategoryCode(code), IsHolderCategory(code)) << code;
  }
  // Fixed results as well, since the loop above would also pass if both sides were wrong in the
  // same way.
  EXPECT_EQ(GetHolderCategory(205), 200);
  EXPECT_TRUE(IsHolderCategoryCode(900));
  EXPECT_FALSE(IsHolderCategoryCode(999));
}

// One entry per line, as code=address. The entry for 108 has blanks around the equals sign and at
// its end, which must not reach the result, and the last two entries are well formed but belong to
// codes that get no address.
constexpr char kWebPages[] =
    "# comment\n"
    "101=https://tools.example/one\n"
    "108 = http://example.test/holders \n"
    "102=javascript:alert(1)\n"
    "103=https://bad example/\n"
    "104=\n"
    "5=https://example.test/five\n"
    "999=https://example.test/other\n";

TEST(MakerWebPage, OnlyConcreteMakersWithHttpAddresses) {
  EXPECT_EQ(GetMakerWebPage(101, kWebPages), L"https://tools.example/one");
  EXPECT_EQ(GetMakerWebPage(108, kWebPages), L"http://example.test/holders");
  EXPECT_EQ(GetMakerWebPage(201, kWebPages), L"http://example.test/holders")
      << "the holder maker 201 reads the entry of 108";
  EXPECT_EQ(GetMakerWebPage(102, kWebPages), L"") << "not an http(s) address";
  EXPECT_EQ(GetMakerWebPage(103, kWebPages), L"") << "a blank inside the address";
  EXPECT_EQ(GetMakerWebPage(104, kWebPages), L"");
  EXPECT_EQ(GetMakerWebPage(105, kWebPages), L"") << "no entry";
  EXPECT_EQ(GetMakerWebPage(5, kWebPages), L"") << "not a maker, whatever the file says";
  // The file has a proper address for 999, but that code stands for other makers and not for a
  // particular one.
  EXPECT_EQ(GetMakerWebPage(999, kWebPages), L"");
}

TEST(MakerWebPage, ReadsTheDataFile) {
  const test::TempDir dir;
  // The lines end in carriage return and line feed, and the carriage return must not become part
  // of the address.
  dir.Write("maker_web_pages.txt",
            "152=https://example.test/152\r\n108=https://example.test/n\r\n");
  // Set before the first lookup, because the form of GetMakerWebPage without a text argument finds
  // its file through this variable.
  const test::ScopedEnv env("QORM_DATA_DIR", dir.path().c_str());
  EXPECT_EQ(GetMakerWebPage(152), L"https://example.test/152");
  EXPECT_EQ(GetMakerWebPage(201), GetMakerWebPage(108));
  EXPECT_EQ(GetMakerWebPage(5), L"");
  // The same code was found a moment ago, so an empty result now requires the file to be read
  // again and not remembered from the earlier calls.
  std::filesystem::remove(dir / "maker_web_pages.txt");
  EXPECT_EQ(GetMakerWebPage(152), L"") << "a missing file gives no address";
}

TEST(ToolFromDimensions, IsAFourFluteToolOfTypeZero) {
  // The arguments are diameter, flute length and total length. Neck and shank take over the
  // diameter, and the shoulder length takes over the flute length.
  const Tool tool(10.0, 20.0, 75.0);
  EXPECT_TRUE(test::IsGuidText(tool.ID));
  EXPECT_EQ(tool.TYPE, 0);
  EXPECT_EQ(tool.NAME, L"");
  EXPECT_EQ(tool.FLUTE, 4);
  EXPECT_EQ(tool.DIA, 10.0);
  EXPECT_EQ(tool.NECKDIA, 10.0);
  EXPECT_EQ(tool.SHANKDIA, 10.0);
  EXPECT_EQ(tool.FLUTELENGTH, 20.0);
  EXPECT_EQ(tool.SHOLDERLENGTH, 20.0);
  EXPECT_EQ(tool.LENGTH, 75.0);
  EXPECT_EQ(tool.FLUTEANGLE, 90.0);
  EXPECT_EQ(tool.DIA2, 0.0);
  EXPECT_EQ(tool.GetAttachDir(), 0);
  EXPECT_EQ(tool.GetTypeName(), L"不明");
  // The type name follows TYPE at the time of the call, so changing the field on a copy is enough
  // to change it.
  Tool drill = tool;
  drill.TYPE = 202;
  EXPECT_EQ(drill.GetTypeName(), L"ドリル");
}

// The line feed ends each id instead of separating them, so two holders give two line feeds and no
// holders give an empty text.
TEST(Assembly, HolderIdTextEndsEveryIdWithALineFeed) {
  Assembly assembly;
  EXPECT_EQ(assembly.GetHolderIdText(), L"");
  assembly.holders.resize(2);
  EXPECT_EQ(assembly.GetHolderIdText(),
            assembly.holders[0].ID + L"\n" + assembly.holders[1].ID + L"\n");
}

// The corners must be set before CalcNormal, which works the normal out from them.
util::STLFacet Facet(math::Point3 a, math::Point3 b, math::Point3 c) {
  util::STLFacet facet;
  facet.p0 = a;
  facet.p1 = b;
  facet.p2 = c;
  facet.CalcNormal();
  return facet;
}

TEST(SaveAscii, MatchesTheGoldenFileInAnyLocale) {
  // The guard is not asked whether the locale exists: the file must be the same either way, so the
  // test is useful even where German is not installed.
  test::LocaleGuard german("de_DE.UTF-8");
  util::STLObject mesh;
  mesh.name = L"tool";
  // The coordinates include a long fraction and a negative value, so digits, sign and decimal
  // point are all part of the byte comparison.
  mesh.OnFacet(Facet({0, 0, 0}, {0, 12.3456789, 0}, {-3.25, 0, 0}));
  mesh.OnFacet(Facet({0, 0, 5}, {1, 0, 5}, {0, 1, 5}));
  const test::TempDir dir;
  ASSERT_EQ(mesh.SaveAscii(dir / "tool.stl"), 0);
  EXPECT_EQ(test::ReadBytes(dir / "tool.stl"),
            test::ReadBytes(test::DataFile("stl/save_ascii_golden.stl")));
}

TEST(SaveAscii, EmptyMeshWritesNoFile) {
  const test::TempDir dir;
  // An empty mesh is reported with 1, where a successful save returns 0, and the path is left
  // untouched.
  EXPECT_EQ(util::STLObject().SaveAscii(dir / "empty.stl"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.stl"));
}

}  // namespace
}  // namespace qorm::cnc
