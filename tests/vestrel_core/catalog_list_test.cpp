/*
 * Checks how catalogue lists and versions are read and how a component's type and maker are
 * normalised. List lines become pairs of revision and package name, and a formatted list has to
 * parse back to the same entries. Version texts decide whether the server's catalogue is newer
 * than the local one. Normalising turns raw type and maker words into display names and synonyms,
 * whose tables are spot-checked near the end, followed by the encoding of file addresses.
 */
#include "TorvekVestrel/core/catalog_list.h"

#include <gtest/gtest.h>

#include "TorvekVestrel/core/catalog_update.h"
#include "TorvekVestrel/core/keyword_tables.h"
#include "tests/support/case_table.h"

namespace {

using namespace vestrel;

// A skipped line needs the mark -1, because 0 is a valid result: a line whose number cannot be
// read is kept with revision 0.
struct ListCase {
  const char* name;
  const wchar_t* line;
  int revision;  // -1: the line is skipped
  const wchar_t* package;
};

const ListCase kLists[] = {
    {"zero_padded", L"0000000003 TEST_ROBOT_R1", 3, L"TEST_ROBOT_R1"},
    {"left_aligned", L"12         GRIP_A ", 12, L"GRIP_A"},
    {"right_aligned_shifts_after_trim", L"         1 ABCDEFGHIJKLMN", 1, L"JKLMN"},
    {"not_a_number_is_zero", L"abcdefghij NAME", 0, L"NAME"},
    {"blank_line", L"    ", -1, L""},
    {"eleven_characters_no_name", L"0000000001 ", -1, L""},
    {"backslash", L"0000000001 ..\\x", -1, L""},
    {"slash", L"0000000001 a/b", -1, L""},
    {"colon", L"0000000001 C:x", -1, L""},
    {"dot_dot", L"0000000001 a..b", -1, L""},
    {"control_character", L"0000000001 a\tb\x01", -1, L""},
    {"local_list_name", L"0000000001 _CATALOG", -1, L""},
    {"japanese_name", L"0000000002 ロボット_R1", 2, L"ロボット_R1"},
};

// Package names turn into file names in the download folder, so a slash, backslash, colon, double
// dot or control character drops the whole line. _CATALOG is dropped because it matches the
// catalogue's own _catalog files, whatever the case.
class ListParse : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListParse, Line) {
  // The same from a list of lines and from the lines of one read text.
  for (const auto& entries :
       {ParseCatalogList(std::vector<std::wstring>{GetParam().line}),
        ParseCatalogTextLines(qorm::filesystem::TextLines(std::wstring(GetParam().line)))}) {
    if (GetParam().revision < 0) {
      EXPECT_TRUE(entries.empty());
    } else {
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0], (CatalogEntry{GetParam().revision, GetParam().package}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalog, ListParse, ::testing::ValuesIn(kLists), CaseName<ListCase>);

TEST(CatalogListText, FormatReadsBack) {
  const std::vector<CatalogEntry> entries = {{3, L"A"}, {0, L"B"}, {12345, L"ロボット"}};
  const std::wstring text = FormatCatalogList(entries);
  // The 14 characters are ten digits, a blank, the one-letter name and CR LF.
  EXPECT_EQ(text.substr(0, 14), L"0000000003 A\r\n");
  std::vector<std::wstring> lines;
  // Takes only text that ends in CR LF, so a last line without one would be lost and the
  // comparison below would fail.
  for (size_t at = 0, end; (end = text.find(L"\r\n", at)) != std::wstring::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  EXPECT_EQ(ParseCatalogList(lines), entries);
}

struct VersionCase {
  const char* name;
  const wchar_t* local;
  const wchar_t* server;
  bool newer;
};

const VersionCase kVersions[] = {
    {"equal", L"Version=1.0.0.3", L"Version=1.0.0.3", false},
    {"newer_revision", L"Version=1.0.0.3", L"Version=1.0.0.4\r\n", true},
    {"older", L"Version=1.2.0.0", L"Version=1.1.9.9", false},
    {"no_equals_sign_reads_zero", L"1.0.0.3", L"Version=0.0.0.1", true},
    {"both_without_equals", L"1.0.0.3", L"2.0.0.0", false},
    {"second_equals_ends_the_value", L"Version= 1.0.0.3 =x", L"Version=1.0.0.3", false},
    {"minor_1000_equals_next_major", L"Version=2.0.0.0", L"Version=1.1000.0.0", false},
    {"revision_10000_equals_next_build", L"Version=1.0.1.0", L"Version=1.0.0.10000", false},
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

// Only a result above 0 means newer, so equal versions count as not newer, just like older ones.
TEST_P(VersionCheck, Newer) {
  EXPECT_EQ(
      ParseCatalogVersion(GetParam().server).Compare(ParseCatalogVersion(GetParam().local)) > 0,
      GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(Catalog, VersionCheck, ::testing::ValuesIn(kVersions),
                         CaseName<VersionCase>);

// expected_type is the name shown to the user, while expected_type_org is the word by which
// PropertyRows picks its rows, such as robot or pos_translational. The two flags tell only whether
// synonyms were filled in.
struct NormalizeCase {
  const char* name;
  const wchar_t* type;
  const wchar_t* positioner;
  const wchar_t* tool_kind;
  const wchar_t* brand;
  const wchar_t* expected_type;
  const wchar_t* expected_type_org;
  const wchar_t* expected_maker;
  bool type_synonyms;
  bool maker_synonyms;
  const wchar_t* expected_positioner;
};

// A positioner takes its category from its kind: Translational gives pos_translational, while
// tilting fits no known kind and leaves positioner, shown as その他. An unknown maker such as Acme is
// kept, trimmed and without synonyms, whereas an empty one becomes その他 and gets some. Blanks
// inside a word do not prevent a match, but TypeOrg keeps them, in lower case.
const NormalizeCase kNormalize[] = {
    {"fanuc_with_blanks", L"robot", L"", L"", L" Fanuc ", L"ロボット", L"robot", L"ファナック",
     true, true, L""},
    {"unknown_maker_trimmed", L"Robot", L"", L"", L" Acme ", L"ロボット", L"robot", L"Acme", true,
     false, L""},
    {"positioner_translational", L"positioner", L"Translational", L"", L"", L"レール",
     L"pos_translational", L"その他", true, true, L"Translational"},
    {"positioner_rotational", L"Positioner", L"rotational", L"", L"", L"ポジショナー",
     L"pos_rotational", L"その他", true, true, L"rotational"},
    {"positioner_other_kind", L"positioner", L"tilting", L"", L"", L"その他", L"positioner",
     L"その他", false, true, L"tilting"},
    {"tool_gripper", L"tool", L"", L"gripper", L"schunk", L"グリッパー", L"gripper", L"SCHUNK",
     true, true, L""},
    {"tool_other_kind", L"tool", L"", L"vacuum", L"", L"エンドエフェクタ", L"tool", L"その他", true,
     true, L""},
    {"empty_type", L"", L"UNKNOWN", L"", L"otc/nachi", L"その他", L"Unknown", L"ダイヘン/不二越",
     false, true, L""},
    {"type_with_blanks_inside", L" S pindle\t", L"", L"", L"kawa saki", L"スピンドル",
     L" s pindle\t", L"川崎重工", true, true, L""},
};

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, CategoryMakerAndSynonyms) {
  const NormalizeCase& c = GetParam();
  ComponentRecord r;
  r[kColType] = c.type;
  r[kColPositionerType] = c.positioner;
  r[kColManufacturer] = c.brand;
  // This preset survives only when the type is empty, as empty_type expects; the other cases
  // overwrite it.
  r[kColTypeOrg] = L"Unknown";
  NormalizeComponent(r, c.tool_kind);
  EXPECT_EQ(r[kColType], c.expected_type);
  EXPECT_EQ(r[kColTypeOrg], c.expected_type_org);
  EXPECT_EQ(r[kColManufacturer], c.expected_maker);
  // UNKNOWN is emptied, while the other kinds keep their spelling, even where the match ignored
  // case.
  EXPECT_EQ(r[kColPositionerType], c.expected_positioner);
  EXPECT_EQ(!r[kColTypeSynonym].empty(), c.type_synonyms);
  EXPECT_EQ(!r[kColManufacturerSynonym].empty(), c.maker_synonyms);
}

INSTANTIATE_TEST_SUITE_P(Catalog, Normalize, ::testing::ValuesIn(kNormalize),
                         CaseName<NormalizeCase>);

TEST(KeywordTables, SizesAndSpotValues) {
  EXPECT_EQ(*FindMakerName(L"renishow"), L"レニショー");
  // その他 is itself a key of the maker synonyms, which is why a component without a maker still gets
  // some.
  EXPECT_EQ(*FindMakerSynonyms(L"その他"), L"other etc");
  EXPECT_EQ(*FindCategorySynonyms(L"レール"), L"rail translational");
  // This lookup does not fold case, so the folding that lets " Fanuc " match in Normalize has to
  // happen outside it.
  EXPECT_EQ(FindMakerName(L"Fanuc"), nullptr) << "keys compare with case";
}

TEST(CatalogAddress, NamesArePercentEncoded) {
  // Left as they are, ? would start a query and # a fragment, and the name's own % would read as
  // an escape. ロ becomes its three UTF-8 bytes, and the base address is not encoded.
  EXPECT_EQ(CatalogFileUrl(L"http://h/TorvekVestl/", L"a b?c#d%e.qwk"),
            L"http://h/TorvekVestl/a%20b%3Fc%23d%25e.qwk");
  EXPECT_EQ(CatalogFileUrl(L"http://h/", L"ロ.txt"), L"http://h/%E3%83%AD.txt");
}

}  // namespace
