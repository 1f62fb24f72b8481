// The search filter, the conversion of found tools, the code texts and the connection string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvelle/online/brevnik_codes.h"
#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "libQorm/cnc/names.h"
#include "libQorm/cnc/tool.h"
#include "tests/support/case_table.h"

namespace {

using corvelle::odbc::Param;
using P = std::vector<Param>;

// One keyword word is compared with seven columns, so its pattern is bound seven times. COMMENT
// carries its table name because TOOL_PARAMETER has a column of that name too.
constexpr const char* kKeywordTerm =
    "(SERIES LIKE ? OR NAME LIKE ? OR MODEL LIKE ? OR CODE LIKE ? OR COATING_NAME LIKE ? OR "
    "HOLDER_NAME LIKE ? OR TOOL_ATTRIBUTE.COMMENT LIKE ?)";

// Parentheses select the constructor taking a count and a value; braces would be read as a list of
// elements. The count must equal the number of '?' in the term, which is 7 for a keyword.
P Repeat(const std::string& pattern, int times) { return P(static_cast<std::size_t>(times), pattern); }

// The '?' marks are filled by position, so the parts must be joined in the order in which their
// terms stand in the text.
P Join(std::initializer_list<P> parts) {
  P all;
  for (const P& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The conditions of a dialog whose boxes were all left ticked.
BrevnikFindCondition Untouched() {
  // The hundreds stand for whole ranges, such as 200 for 200 to 299, while 204 is compared as a
  // single type. Makers 5, 9 and 98 are not among the boxes.
  BrevnikFindCondition c;
  c.tool_types = {100, 200, 300, 400, 204};
  c.materials = {0, 1, 2, 3, 4, 5, 6, 99};
  c.makers = {1, 2, 3, 4, 6, 7, 8};
  c.structures = {0, 1, 2, 3};
  c.coatings = {0, 1};
  c.uses = {0, 1, 2, 3};
  return c;
}

// Fills the diameter row. Row n takes the texts 2n and 2n + 1, so row 0 uses 0 and 1, and row 9
// further down starts at 18.
BrevnikFindCondition Dia(int mode, const wchar_t* first, const wchar_t* second) {
  BrevnikFindCondition c;
  c.range_modes[0] = mode;
  c.range_texts[0] = first;
  c.range_texts[1] = second;
  return c;
}

// The expected SQL text is compared character by character, and params lists the bound values in
// the order of their '?'.
struct FilterCase {
  const char* name;
  BrevnikFindCondition condition;
  std::string where;
  P params;
};

const FilterCase kFilterCases[] = {
    {"nothing_given_no_filter_at_all", {}, "", {}},
    {"untouched_boxes",
     Untouched(),
     "((TYPE >= ? AND TYPE <= ?) OR (TYPE >= ? AND TYPE <= ?) OR (TYPE >= ? AND TYPE <= ?) OR "
     "(TYPE >= ? AND TYPE <= ?) OR TYPE = ?)"
     " AND (STRUCTURE = ? OR STRUCTURE = ? OR STRUCTURE = ? OR STRUCTURE = ?)"
     " AND (MATERIAL = ? OR MATERIAL = ? OR MATERIAL = ? OR MATERIAL = ? OR MATERIAL = ? OR "
     "MATERIAL = ? OR MATERIAL = ? OR MATERIAL = ?)"
     " AND (COATING = ? OR COATING = ?)"
     " AND (MANUFACTURER = ? OR MANUFACTURER = ? OR MANUFACTURER = ? OR MANUFACTURER = ? OR "
     "MANUFACTURER = ? OR MANUFACTURER = ? OR MANUFACTURER = ?)"
     " AND (((TOOL_USEFULLNESS.GENERAL = 0 OR TOOL_USEFULLNESS.GENERAL IS NULL) AND "
     "(TOOL_USEFULLNESS.CHAMFER = 0 OR TOOL_USEFULLNESS.CHAMFER IS NULL) AND "
     "(TOOL_USEFULLNESS.DEBURRING = 0 OR TOOL_USEFULLNESS.DEBURRING IS NULL))"
     " OR (TOOL_USEFULLNESS.GENERAL IS NULL OR TOOL_USEFULLNESS.GENERAL >= 2)"
     " OR TOOL_USEFULLNESS.CHAMFER >= 2 OR TOOL_USEFULLNESS.DEBURRING >= 2)"
     " AND STATUS < 100",
     {100, 199, 200, 299, 300, 399, 400, 499, 204, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 99, 0, 1,
      1, 2, 3, 4, 6, 7, 8}},
    {"use_code_0_only",
     [] {
       // Code 0 stands for tools without any usefulness level. NULL has to count as 0, since a
       // tool without a usefulness row has no values to compare, and nothing is bound because the
       // zeros are part of the text.
       BrevnikFindCondition c;
       c.uses = {0};
       return c;
     }(),
     "(((TOOL_USEFULLNESS.GENERAL = 0 OR TOOL_USEFULLNESS.GENERAL IS NULL) AND "
     "(TOOL_USEFULLNESS.CHAMFER = 0 OR TOOL_USEFULLNESS.CHAMFER IS NULL) AND "
     "(TOOL_USEFULLNESS.DEBURRING = 0 OR TOOL_USEFULLNESS.DEBURRING IS NULL))) AND STATUS < 100",
     {}},
    {"work_levels_lowcarbon_optimal_or_stainless_acceptable",
     [] {
       // The bound level is one above the chosen one: 2 becomes 3 for code 1, and 1 becomes 2 for
       // code 10. Code 2 has the choice 0 and leaves no term.
       BrevnikFindCondition c;
       c.work_levels = {{1, 2}, {2, 0}, {10, 1}};
       return c;
     }(),
     "(TOOL_ADAPTATION.LOWCARBON >= ? OR TOOL_ADAPTATION.STAINLESS >= ?) AND STATUS < 100",
     {3, 2}},
    {"range_mode_1_swaps_10_and_5", Dia(1, L"10", L"5"),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100",
     {std::string("5"), std::string("10")}},
    {"range_mode_1_only_first_up_to_999999", Dia(1, L"5", L""),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100",
     {std::string("5"), std::string("999999")}},
    {"range_mode_1_sends_texts_as_typed", Dia(1, L"", L"1e1"),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100",
     {std::string("0"), std::string("1e1")}},
    {"range_mode_2_nominal_and_tolerance", Dia(2, L"6", L"0.5"),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100", {5.5, 6.5}},
    {"range_mode_2_default_tolerance", Dia(2, L"6", L""),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100",
     {-993.999, 1005.999}},
    {"range_mode_2_default_nominal", Dia(2, L"", L"0.1234567"),
     "(TOOL_PARAMETER.DIA >= ? AND TOOL_PARAMETER.DIA <= ?) AND STATUS < 100",
     {999.876543, 1000.123457}},
    {"range_mode_0_empty_first_ignores_leftover_second", Dia(0, L"", L"7"), "", {}},
    {"range_mode_3_at_most", Dia(3, L"abc", L""),
     "(TOOL_PARAMETER.DIA <= ?) AND STATUS < 100", {std::string("abc")}},
    {"range_mode_4_last_row",
     [] {
       // Mode 4 has just a lower limit, so one text of the row is bound and the other is not used.
       BrevnikFindCondition c;
       c.range_modes[9] = 4;
       c.range_texts[18] = L"80";
       return c;
     }(),
     "(TOOL_PARAMETER.LENGTH >= ?) AND STATUS < 100", {std::string("80")}},
    {"ideographic_space_gives_two_words",
     [] {
       // The ideographic space separates words like a plain blank, and the case of "Ab" is left
       // for the server to ignore. Two words need 14 parameters.
       BrevnikFindCondition c;
       c.keyword = L"ボール\u3000Ab";
       return c;
     }(),
     std::string("(") + kKeywordTerm + " AND " + kKeywordTerm + ") AND STATUS < 100",
     Join({Repeat("%ボール%", 7), Repeat("%Ab%", 7)})},
    {"two_blanks_give_an_empty_word_and_wildcards_stay",
     [] {
       // The second of the two blanks ends an empty word, which becomes "%%". The '%' and '_'
       // typed by the user are not escaped, so "a%" becomes "%a%%". Three words make 21
       // parameters.
       BrevnikFindCondition c;
       c.keyword = L"a%  _";
       return c;
     }(),
     std::string("(") + kKeywordTerm + " AND " + kKeywordTerm + " AND " + kKeywordTerm +
         ") AND STATUS < 100",
     Join({Repeat("%a%%", 7), Repeat("%%", 7), Repeat("%_%", 7)})},
    {"tool_type_200_and_204",
     [] {
       // 204 already lies within 200 to 299, but its own term is still added; joined by OR, it
       // does not change what is found.
       BrevnikFindCondition c;
       c.tool_types = {200, 204};
       return c;
     }(),
     "((TYPE >= ? AND TYPE <= ?) OR TYPE = ?) AND STATUS < 100", {200, 299, 204}},
};

class SearchFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SearchFilter, TextAndParameters) {
  const FilterCase& c = GetParam();
  const BrevnikFilter filter = BuildBrevnikFilter(c.condition);
  EXPECT_EQ(filter.where, c.where);
  // Has to be an ASSERT, because the loop indexes both lists by the expected size.
  ASSERT_EQ(filter.params.size(), c.params.size());
  for (std::size_t i = 0; i < c.params.size(); ++i) {
    // Computed limits may differ in the last bits, so doubles get a tolerant comparison. The other
    // values are compared as variants, which also compares the held type: the text "5" does not
    // equal the number 5.
    if (const double* expected = std::get_if<double>(&c.params[i])) {
      ASSERT_TRUE(std::holds_alternative<double>(filter.params[i])) << i;
      EXPECT_DOUBLE_EQ(std::get<double>(filter.params[i]), *expected) << i;
    } else {
      EXPECT_EQ(filter.params[i], c.params[i]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Online, SearchFilter, ::testing::ValuesIn(kFilterCases),
                         CaseName<FilterCase>);

// The first three numbers are the online codes put into the record; the library_ ones are what the
// converted tool must hold.
struct ConvertCase {
  const char* name;
  int type, material, maker;
  int library_type, library_material, library_maker;
};

// The codes do not shift by one fixed amount: material 6 becomes 105 while 5 becomes 106. Codes
// without a counterpart get a fallback: type 500 becomes 0, material 99 and maker 98 become 999.
const ConvertCase kConvertCases[] = {
    {"taper_ball_402_ceramic_6_maker_7", 402, 6, 7, 102, 105, 111},
    {"lollipop_204_material_99_maker_5", 204, 99, 5, 108, 999, 105},
    {"taper_radius_403_maker_98", 403, 1, 98, 103, 101, 999},
    {"type_500_unknown", 500, 5, 8, 0, 106, 112},
};

class ToolConversion : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ToolConversion, CodesTextsAndDimensions) {
  const ConvertCase& c = GetParam();
  BrevnikLib::ToolRecord record;
  record.TYPE = c.type;
  record.MATERIAL = c.material;
  record.MANUFACTURER = c.maker;
  record.NAME = L"名称";
  record.COMMENT = L"comment";
  record.COATING_NAME = L"TiAlN";
  record.TAPER_ANGLE = 1.5;
  record.DIA = 6;
  record.SHOLDER_LENGTH = 20;
  record.SHANK_TAPERANGLE = 2;
  qorm::cnc::Tool tool;
  // These leftovers must be gone after the conversion, which shows that a tool used before does
  // not carry old dimensions into the new one.
  tool.DIA2 = 9;
  tool.PARAM1 = 4;
  const std::wstring old_id = tool.ID;
  BrevnikLib::ConvertToTool(record, tool);
  EXPECT_EQ(tool.TYPE, c.library_type);
  EXPECT_EQ(tool.MATERIAL, c.library_material);
  EXPECT_EQ(tool.MAKER, c.library_maker);
  EXPECT_EQ(tool.MAKERNAME, qorm::cnc::GetMakerName(c.library_maker));
  // The conversion gives the tool a fresh ID, so an imported tool does not take the place of the
  // one it was written over.
  EXPECT_NE(tool.ID, old_id);
  EXPECT_EQ(tool.NAME, L"名称");
  // The online comment goes to MAKERCOMMENT, and COMMENT stays empty.
  EXPECT_EQ(tool.MAKERCOMMENT, L"comment");
  EXPECT_TRUE(tool.COMMENT.empty());
  EXPECT_EQ(tool.COATING, L"TiAlN");
  EXPECT_EQ(tool.TAPERANGLE, 1.5);
  EXPECT_EQ(tool.DIA, 6);
  EXPECT_EQ(tool.DIA2, 0);
  EXPECT_EQ(tool.SHOLDERLENGTH, 20);
  EXPECT_EQ(tool.SHANKTAPERANGLE, 2);
  EXPECT_EQ(tool.PARAM1, 0);
  // The record sets no flute angle; the value is a default of the converted tool.
  EXPECT_EQ(tool.FLUTEANGLE, 90.0);
}

INSTANTIATE_TEST_SUITE_P(Online, ToolConversion, ::testing::ValuesIn(kConvertCases),
                         CaseName<ConvertCase>);

TEST(OnlineCodeTexts, ListedAndUnlistedCodes) {
  using namespace BrevnikLib;
  // The second argument selects the language, 0 for Japanese and 1 for English.
  EXPECT_EQ(GetBrevnikToolTypeText(204, 0), L"ロングネックロリポップ");
  EXPECT_EQ(GetBrevnikToolTypeText(204, 1), L"Longneck Lolipop");
  // An unlisted code gives the English text in both languages, whereas the listed code 0 has a
  // Japanese text of its own.
  EXPECT_EQ(GetBrevnikToolTypeText(500, 0), L"Unknown Tool Type");
  EXPECT_EQ(GetBrevnikToolTypeText(500, 1), L"Unknown Tool Type");
  EXPECT_EQ(GetBrevnikToolTypeText(0, 0), L"不明");
  EXPECT_EQ(GetBrevnikMaterialText(4, 0), L"CBN");
  EXPECT_EQ(GetBrevnikMaterialText(4, 1), L"CBN");
  EXPECT_EQ(GetBrevnikMaterialText(7, 1), L"Unknown Material Type");
  EXPECT_EQ(GetBrevnikStatusText(0, 0), L"不明");
  EXPECT_EQ(GetBrevnikStatusText(0, 1), L"Unknown ToolStatus");
  EXPECT_EQ(GetBrevnikStatusText(902, 0), L"工具情報に注意あり");
  EXPECT_EQ(GetBrevnikStructureText(3, 1), L"Head and Tip Exchange");
  EXPECT_EQ(GetBrevnikStructureText(-1, 0), L"Unknown Structure Type");
  EXPECT_EQ(GetBrevnikMakerName(5), L"不二越");
  EXPECT_EQ(GetBrevnikMakerName(98), L"サンプル");
  EXPECT_EQ(GetBrevnikMakerName(9), L"不明");
}

// Splits a connection string at the ';' that end attributes, honouring braces as the driver
// manager does; the values keep their braces.
std::vector<std::string> Attributes(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  // While this is set, a ';' belongs to the value and does not end the attribute.
  bool braced = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (braced) {
      current += c;
      if (c == '}') {
        // A doubled '}' inside braces stands for one literal brace, so both characters are taken
        // and the value goes on. In "{p;w}}d{x=1}" the pair after w is such a brace, and just the
        // last '}' closes the value.
        if (i + 1 < text.size() && text[i + 1] == '}') {
          current += text[++i];
        } else {
          braced = false;
        }
      }
    } else if (c == ';') {
      out.push_back(current);
      current.clear();
    } else {
      // An opening brace counts just outside a braced value; inside one it is an ordinary
      // character and does not nest.
      if (c == '{') braced = true;
      current += c;
    }
  }
  // The last attribute needs no ';' after it, and a ';' at the very end adds no empty entry.
  if (!current.empty()) out.push_back(current);
  return out;
}

struct ConnectionCase {
  const char* name;
  BrevnikLib::ConnectionSettings settings;
  std::string password;
  std::vector<std::string> expected;
};

// FreeTDS takes host and port together in Server; for the other driver they are split, with 1433
// when no port is given. Most values get braces just when they need them, as "my host" does, but
// the password is braced even when empty. A password ending in '}' ends in "}}}" here: the doubled
// brace and the closing one.
const ConnectionCase kConnectionCases[] = {
    {"freetds_plain",
     {"FreeTDS", "db.example.com,1433", "tools"},
     "secret",
     {"Driver=FreeTDS", "Server=db.example.com,1433", "Database=brevnik", "UID=tools",
      "PWD={secret}", "TDS_Version=7.4", "ClientCharset=UTF-8", "Encryption=require",
      "Trusted_Connection=no"}},
    {"freetds_hostile_values",
     {"FreeTDS", "evil;UID=sa,1433", " a}b{ "},
     "x;UID=sa;PWD={}",
     {"Driver=FreeTDS", "Server={evil;UID=sa,1433}", "Database=brevnik", "UID={ a}}b{ }",
      "PWD={x;UID=sa;PWD={}}}", "TDS_Version=7.4", "ClientCharset=UTF-8",
      "Encryption=require", "Trusted_Connection=no"}},
    {"other_driver_splits_host_and_port",
     {"PostgreSQL ANSI", "my host,5433", "user name"},
     "p;w}d{x=1",
     {"Driver={PostgreSQL ANSI}", "Server={my host}", "Port=5433", "Database=brevnik",
      "UID={user name}", "PWD={p;w}}d{x=1}", "Trusted_Connection=no", "Encrypt=yes"}},
    {"other_driver_default_port",
     {"PostgreSQL ANSI", "localhost", "u"},
     "",
     {"Driver={PostgreSQL ANSI}", "Server=localhost", "Port=1433", "Database=brevnik", "UID=u",
      "PWD={}", "Trusted_Connection=no", "Encrypt=yes"}},
};

class ConnectionString : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(ConnectionString, ValuesCannotAddAttributes) {
  const ConnectionCase& c = GetParam();
  // Comparing the whole list also catches an extra attribute: if a ';' in the user name or
  // password ended its value early, the list would grow.
  EXPECT_EQ(Attributes(BrevnikLib::BuildConnectionString(c.settings, c.password)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Online, ConnectionString, ::testing::ValuesIn(kConnectionCases),
                         CaseName<ConnectionCase>);

TEST(OnlineOrdering, ListColumnsOnlyWithIdLast) {
  using BrevnikLib::OrderByText;
  // Without a chosen column the list is sorted by maker. The ID comes last in both forms because
  // it is unique and settles ties between pages.
  EXPECT_EQ(OrderByText({}), "MANUFACTURER, TOOL_ATTRIBUTE.ID");
  EXPECT_EQ(OrderByText({"DIA", "COMMENT", "NAME"}),
            "DIA, TOOL_ATTRIBUTE.COMMENT, NAME, TOOL_ATTRIBUTE.ID");
  // One unlisted name empties the whole text, even though DIA is allowed. Column names cannot be
  // bound as parameters, so they are matched against a list, and FetchToolPage reports 1 for such
  // an ordering.
  EXPECT_EQ(OrderByText({"DIA", "ID; DROP TABLE WORK"}), "");
  EXPECT_EQ(OrderByText({"URL"}), "");
}

}  // namespace
