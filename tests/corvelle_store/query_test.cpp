// Category filters and keyword search with the tables' fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "tests/corvelle_store/store_fixture.h"
#include "tests/support/case_table.h"

namespace qorm::cnc::test {
namespace {

using NameList = std::vector<std::wstring>;

// Tools, holders and assemblies inserted out of their table order.
class QueryTest : public StoreTest {
 protected:
  // Fills an in-memory store anew for each test, because the test framework builds a fresh fixture
  // object every time. A fatal failure here also keeps the test body from running on half-filled
  // tables.
  void SetUp() override {
    ASSERT_EQ(store_.OpenInMemory(), 0);
    ASSERT_EQ(store_.CreateToolsTable(), 0);
    ASSERT_EQ(store_.CreateHoldersTable(), 0);
    ASSERT_EQ(store_.CreateAssembliesTable(), 0);
    // Two 101 tools with equal DIA, DIA2, CRAD, FLUTEANGLE, MATERIAL and FLUTE: LENGTH decides.
    Tool long_one = MakeTool(101, 10.0, L"long");
    long_one.LENGTH = 110.0;
    Tool short_one = MakeTool(101, 10.0, L"short");
    short_one.LENGTH = 75.0;
    Tool thin = MakeTool(101, 6.0, L"thin");
    thin.COMMENT = L"Roughing ÄRA";
    for (const Tool& tool : {long_one, short_one, thin, MakeTool(112, 8.0, L"taper"),
                             MakeTool(203, 5.0, L"reamer"), MakeTool(200, 5.0, L"drill_family"),
                             MakeTool(209, 5.0, L"counterbore"), MakeTool(301, 0.8, L"insert"),
                             MakeTool(999, 1.0, L"other"), MakeTool(401, 0.2, L"o'clock wire")}) {
      // The insertion order differs from the expected query order, so a query that returned rows
      // as stored would fail the comparisons below.
      ASSERT_EQ(store_.InsertTool(tool), 0);
      // The copy keeps the ID of the row just inserted, which lets the assemblies below refer to
      // stored tools. Positions matter: 0 is long, 2 is thin, 3 is taper, 4 is reamer and 8 is
      // other.
      tools_.push_back(tool);
    }
    // The rows vary TYPE and TYPE2 separately, with 0 on one side in several of them, so a filter
    // that looked at the wrong column would pick up or lose a row.
    for (const Holder& holder :
         {MakeHolder(107, 205, L"h107_205"), MakeHolder(101, 201, L"h101_201"),
          MakeHolder(101, 0, L"h101_0"), MakeHolder(0, 299, L"h0_299"), MakeHolder(999, 0, L"h999"),
          MakeHolder(900, 0, L"h900"), MakeHolder(0, 200, L"h0_200")}) {
      ASSERT_EQ(store_.InsertHolder(holder), 0);
    }
    // Assemblies of the tools above, by tool type; equal TYPE ties sort by TOOLTYPE, DIA.
    for (size_t i : {4u, 0u, 3u, 8u, 2u}) {
      Assembly assembly;
      assembly.NAME = L"a_" + tools_[i].NAME;
      assembly.tool = tools_[i];
      ASSERT_EQ(store_.InsertAssembly(assembly), 0);
    }
  }

  std::vector<Tool> tools_;
};

// One filter code and the names it must select, in order. A code ending in 00 stands for a whole
// family, while another code matches that exact type: 200 finds types 200, 203 and 209, but 203
// finds just the reamer.
struct CategoryCase {
  const char* name;
  int code;
  NameList expected;
};

// TYPE sorts before DIA: taper (112, DIA 8) follows long (101, DIA 10) although it is thinner.
// Within type 101, thin leads with DIA 6, then the two DIA 10 tools follow by LENGTH, 75 before
// 110.
const CategoryCase kToolCategories[] = {
    {"milling_family", 100, {L"thin", L"short", L"long", L"taper"}},
    {"one_milling_type", 101, {L"thin", L"short", L"long"}},
    {"drilling_family", 200, {L"drill_family", L"reamer", L"counterbore"}},
    {"reamer_only", 203, {L"reamer"}},
    {"turning", 300, {L"insert"}},
    {"other_family", 900, {L"other"}},
    {"other_only", 999, {L"other"}},
    {"saw_family_empty", 500, {}},
    {"unknown_code", 7, {}},
};

class ToolCategoryQuery : public QueryTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(ToolCategoryQuery, SelectsInTableOrder) {
  std::vector<Tool> found;
  // The return value is the number of rows found, not a status, so 0 is the right answer for an
  // empty family or an unknown code.
  EXPECT_EQ(store_.GetToolsByType(GetParam().code, found),
            static_cast<int>(GetParam().expected.size()));
  EXPECT_EQ(Names(found), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Store, ToolCategoryQuery, ::testing::ValuesIn(kToolCategories),
                         CaseName<CategoryCase>);

// Codes of the 200 family are compared with TYPE2, and those of the 100 and 900 families with
// TYPE. Rows sort by TYPE, then TYPE2, so h0_299 comes before h101_201 despite its larger TYPE2.
const CategoryCase kHolderCategories[] = {
    {"tool_side_family_on_type2", 200, {L"h0_200", L"h0_299", L"h101_201", L"h107_205"}},
    {"collet_only_type2", 201, {L"h101_201"}},
    {"spindle_family_on_type", 100, {L"h101_0", L"h101_201", L"h107_205"}},
    {"hsk_only", 107, {L"h107_205"}},
    {"other_family", 900, {L"h900", L"h999"}},
    {"other_only", 999, {L"h999"}},
    {"outside_every_family", 5, {}},
};

class HolderCategoryQuery : public QueryTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(HolderCategoryQuery, SelectsInTableOrder) {
  std::vector<Holder> found;
  store_.GetHoldersByType(GetParam().code, found);
  EXPECT_EQ(Names(found), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Store, HolderCategoryQuery, ::testing::ValuesIn(kHolderCategories),
                         CaseName<CategoryCase>);

// Just five of the tools have an assembly, so family 200 yields the reamer alone and 401 yields
// nothing even though a wire tool is stored. a_taper comes last because TOOLTYPE 112 outranks its
// smaller DIA.
const CategoryCase kAssemblyCategories[] = {
    {"milling_family", 100, {L"a_thin", L"a_long", L"a_taper"}},
    {"reamer_only", 203, {L"a_reamer"}},
    {"drilling_family", 200, {L"a_reamer"}},
    {"other_only", 999, {L"a_other"}},
    {"wire_none", 401, {}},
};

class AssemblyCategoryQuery : public QueryTest,
                              public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(AssemblyCategoryQuery, SelectsOnTheToolTypeInTableOrder) {
  std::vector<Assembly> found;
  store_.GetAssembliesByToolType(GetParam().code, found);
  EXPECT_EQ(Names(found), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Store, AssemblyCategoryQuery, ::testing::ValuesIn(kAssemblyCategories),
                         CaseName<CategoryCase>);

struct KeywordCase {
  const char* name;
  const wchar_t* keyword;
  NameList expected;
};

// A keyword matches anywhere inside a searched column, with reals compared in their text form.
// "10" finds DIA 10.0 but not thin, whose TYPE is 101, so TYPE is not searched. Case folding
// covers ASCII letters alone, as in SQLite's LIKE.
const KeywordCase kToolKeywords[] = {
    {"dia_and_length_text", L"10", {L"short", L"long"}},
    {"length_110_only", L"110", {L"long"}},
    {"real_text_form", L"8.0", {L"taper"}},
    {"apostrophe", L"o'c", {L"o'clock wire"}},
    {"ascii_case_folded", L"ROUGHING", {L"thin"}},
    {"other_letters_not_folded", L"ära", {}},
    {"same_case_non_ascii", L"ÄRA", {L"thin"}},
    {"underscore_is_a_wildcard", L"t_p", {L"taper"}},
    {"percent_is_a_wildcard", L"d%f", {L"drill_family"}},
    {"injection_text_is_a_keyword", L"' OR '1'='1", {}},
};

class ToolKeywordQuery : public QueryTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(ToolKeywordQuery, FindsInTableOrder) {
  std::vector<Tool> found;
  store_.FindTools(GetParam().keyword, found);
  EXPECT_EQ(Names(found), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Store, ToolKeywordQuery, ::testing::ValuesIn(kToolKeywords),
                         CaseName<KeywordCase>);

TEST_F(QueryTest, HolderAndAssemblyKeywordsSearchTheirOwnColumns) {
  std::vector<Holder> holders;
  EXPECT_EQ(store_.FindHolders(L"H101", holders), 2);
  EXPECT_EQ(Names(holders), (NameList{L"h101_0", L"h101_201"}));
  std::vector<Assembly> assemblies;
  EXPECT_EQ(store_.FindAssemblies(L"50.0", assemblies), 5) << "PROJECTION 50.0 of every one";
  // The underscore stands for any one character and the case is folded, so this matches a_long.
  EXPECT_EQ(store_.FindAssemblies(L"A_LO", assemblies), 1);
  EXPECT_EQ(store_.FindAssemblies(L"8.0", assemblies), 1) << "the tool's copied DIA";
  // The same vector went through three searches and now holds one name, so a search replaces
  // earlier results instead of appending to them.
  EXPECT_EQ(Names(assemblies), (NameList{L"a_taper"}));
}

}  // namespace
}  // namespace qorm::cnc::test
