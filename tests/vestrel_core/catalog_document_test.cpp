/*
 * Checks how catalogue records are ordered, how the list shows them and what a rebuild removes
 * from the download folder. The comparison is tested on chosen pairs first, and Doc_sort is then
 * measured against that same comparison on random records. Sort order and icon sizes reach the
 * code through CatalogUserSettings, and messages come back through the callback in CatalogUi. The
 * rebuild tests work on real files in a temporary folder and open the database first, except the
 * one for an empty path, which has to fail without it.
 */
#include "TorvekVestrel/core/catalog_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vestrel;
namespace fs = std::filesystem;

// Sets the columns that the sorting tests compare. Filename repeats the name, which lets
// Row(L"ROW_PKG") stand for the package ROW_PKG in the rebuild test.
ComponentRecord Row(const std::wstring& name, const std::wstring& description = L"",
                    const std::wstring& maker = L"", const std::wstring& type = L"",
                    const std::wstring& date = L"") {
  ComponentRecord r;
  r[kColID] = L"ID-" + name + L"-" + description;
  r[kColName] = name;
  r[kColFilename] = name;
  r[kColDescription] = description;
  r[kColManufacturer] = maker;
  r[kColType] = type;
  r[kColDate] = date;
  return r;
}

// a_first is the result of comparing a with b, b_first that of b with a. Both false means a tie;
// both true would break the strict weak ordering that std::sort requires, so no case expects it.
struct CompareCase {
  const char* name;
  ComponentRecord a, b;
  int item, type;
  bool a_first, b_first;
};

// In name_tie_falls_back_to_description the keys abc and ABC tie, then x before y puts b first.
// Items 9 and -1 go by name and ignore the description. The last case matters where wchar_t has 32
// bits: a plain comparison would put U+1F600 after U+FF21, while by UTF-16 units 0xD83D is below
// 0xFF21 and comes first.
const CompareCase kCompares[] = {
    // Keys tie without regard to case; the tie falls back to the case-sensitive Name, or to
    // Description when sorting by name.
    {"description_tie_falls_back_to_name", Row(L"B", L"abc"), Row(L"A", L"ABC"), 1, 0, false, true},
    {"name_tie_falls_back_to_description", Row(L"abc", L"y"), Row(L"ABC", L"x"), 0, 0, false, true},
    {"name_key_ignores_case", Row(L"apple"), Row(L"Banana"), 0, 0, true, false},
    {"sort_type_1_reverses", Row(L"apple"), Row(L"Banana"), 0, 1, false, true},
    {"sort_type_7_reverses_too", Row(L"apple"), Row(L"Banana"), 0, 7, false, true},
    {"maker_key", Row(L"z", L"", L"ABB"), Row(L"a", L"", L"Acme"), 2, 0, true, false},
    {"type_key", Row(L"z", L"", L"", L"グリッパー"), Row(L"a", L"", L"", L"ロボット"), 3, 0, true,
     false},
    // 掲載日 sorts by the import time Date, not by DateUpload.
    {"item_4_sorts_by_date", Row(L"z", L"", L"", L"", L"20240101000000"),
     Row(L"a", L"", L"", L"", L"20250101000000"), 4, 0, true, false},
    {"item_9_sorts_by_name_alone", Row(L"b", L"a"), Row(L"a", L"b"), 9, 0, false, true},
    {"item_minus_1_sorts_by_name_alone", Row(L"b", L"a"), Row(L"a", L"b"), -1, 0, false, true},
    {"equal_records_neither_first", Row(L"a", L"b"), Row(L"a", L"b"), 0, 0, false, false},
    {"equal_records_descending_neither_first", Row(L"a", L"b"), Row(L"a", L"b"), 2, 1, false,
     false},
    // Code units: U+FF21 (Ａ) sorts after a character outside the BMP (surrogate D83D...).
    {"outside_bmp_before_fullwidth", Row(L"\U0001F600"), Row(L"\uFF21"), 0, 0, true, false},
};

class DocCompare : public ::testing::TestWithParam<CompareCase> {};

// Both directions are needed because a descending order cannot be the plain negation of the
// ascending one: equal records would then come first both ways, and
// equal_records_descending_neither_first would fail.
TEST_P(DocCompare, OrderBothWays) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Doc_compareRecords(c.a, c.b, c.item, c.type), c.a_first);
  EXPECT_EQ(Doc_compareRecords(c.b, c.a, c.item, c.type), c.b_first);
}

INSTANTIATE_TEST_SUITE_P(Catalog, DocCompare, ::testing::ValuesIn(kCompares),
                         CaseName<CompareCase>);

// Doc_sort makes each key once; its order must be exactly that of Doc_compareRecords.
TEST(CatalogSort, DocSortOrdersByTheComparator) {
  // The fixed seed makes the generator give the same numbers in each run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  // Eight pieces joined in pairs give at most 64 texts for 300 records, so each column is certain
  // to hold ties and the fallback keys come into play. The pieces mix upper and lower case,
  // half-width and full-width kana, an empty text and a character outside the BMP.
  const std::wstring pieces[] = {L"abc",      L"ABC", L"b",          L"ﾛﾎﾞｯﾄ",
                                 L"ロボット", L"",    L"\U0001F916", L"\uFF21"};
  CTorvekVestrelDoc doc;
  for (int n = 0; n < 300; ++n) {
    ComponentRecord r;
    for (int column : {kColName, kColDescription, kColManufacturer, kColType, kColDate}) {
      r[column] = pieces[random() % std::size(pieces)] + pieces[random() % std::size(pieces)];
    }
    doc.records.push_back(r);
  }
  CatalogUserSettings user;
  for (int item : {0, 1, 2, 3, 4, 9}) {
    for (int type : {0, 1}) {
      user.SortItem = item;
      user.SortType = type;
      // Without a new shuffle, an order left by the previous round could pass although this sort
      // did nothing.
      std::shuffle(doc.records.begin(), doc.records.end(), random);
      Doc_sort(doc, user);
      ASSERT_EQ(doc.records.size(), 300u);
      // is_sorted objects only to a record that compares before its predecessor, so tied records
      // may stand in either order.
      EXPECT_TRUE(std::is_sorted(doc.records.begin(), doc.records.end(),
                                 [&](const ComponentRecord& a, const ComponentRecord& b) {
                                   return Doc_compareRecords(a, b, item, type);
                                 }))
          << item << "/" << type;
    }
  }
}

TEST(CatalogList, HeaderClicksToggleTheSameColumnAndStartAnotherAscending) {
  CatalogUserSettings user;
  // New settings have SortItem 0, so even the first click on column 0 counts as a repeat and
  // reverses the order.
  View_headerClick(user, 0);
  EXPECT_EQ(user.SortItem, 0);
  EXPECT_EQ(user.SortType, 1) << "the same column twice reverses";
  View_headerClick(user, 0);
  EXPECT_EQ(user.SortType, 0);
  View_headerClick(user, 0);
  // The third click on column 0 left SortType at 1, so the 0 expected below must come from the
  // change of column.
  View_headerClick(user, 3);
  EXPECT_EQ(user.SortItem, 3);
  EXPECT_EQ(user.SortType, 0) << "another column starts ascending";
}

TEST(CatalogList, ImageListSizesByIconSize) {
  CatalogUserSettings user;
  // The first four sizes are the large images for IconSize 0 to 3, the fourth also serves the
  // small list, and the last two serve the list and details views. All six differ, so a mixed-up
  // size is noticed.
  SetIconSizes(user, {190, 120, 70, 40, 60, 50});
  const int expected[] = {190, 120, 70, 40};
  for (int size = 0; size <= 3; ++size) {
    user.IconSize = size;
    EXPECT_EQ(View_imageListSizes(user).large, expected[size]);
  }
  // 128 is none of the sizes set above, so an IconSize outside 0 to 3 takes a fixed value instead
  // of one of the user's.
  user.IconSize = 7;
  const ImageListSizes sizes = View_imageListSizes(user);
  EXPECT_EQ(sizes.large, 128) << "IconSize 7 gives 128";
  EXPECT_EQ(sizes.small, 40);
  EXPECT_EQ(sizes.list, 60);
  EXPECT_EQ(sizes.details, 50);
  EXPECT_EQ(ImageListOfViewMode(kViewIcon), ImageListKind::kLarge);
  EXPECT_EQ(ImageListOfViewMode(kViewDetails), ImageListKind::kDetails);
  EXPECT_EQ(ImageListOfViewMode(kViewSmallIcon), ImageListKind::kSmall);
  EXPECT_EQ(ImageListOfViewMode(kViewList), ImageListKind::kList);
  // A view mode without an image list gives kNone rather than one of the other lists.
  EXPECT_EQ(ImageListOfViewMode(4), ImageListKind::kNone);
}

TEST(CatalogList, CellTextsAndInfoTip) {
  // The text is cut into 4, 2 and 2 characters, whatever follows is dropped, and both slashes are
  // written even when a part is missing. 202003 splits into 2020, 03 and an empty day, hence
  // 2020/03/.
  EXPECT_EQ(FormatDateUpload(L"20240105"), L"2024/01/05");
  EXPECT_EQ(FormatDateUpload(L"20240105123000"), L"2024/01/05");
  EXPECT_EQ(FormatDateUpload(L"2020"), L"2020//");
  EXPECT_EQ(FormatDateUpload(L"202003"), L"2020/03/");
  EXPECT_EQ(FormatDateUpload(L""), L"//");
  ComponentRecord r = Row(L"R-1", L"溶接用", L"ファナック", L"ロボット");
  r[kColDateUpload] = L"20240105";
  const wchar_t* cells[] = {L"R-1", L"溶接用", L"ファナック", L"ロボット", L"2024/01/05"};
  for (int column = 0; column < kListColumnCount; ++column) {
    EXPECT_EQ(ListCellText(r, column), cells[column]);
  }
  // Index 5 lies just past the five cells and gives an empty text.
  EXPECT_EQ(ListCellText(r, 5), L"");
  EXPECT_EQ(ListInfoTip(r),
            L"名称:\t\tR-1\n説明:\t\t溶接用\nメーカー:\t\tファナック\n種別:\t\tロボット\n"
            L"掲載日:\t\t2024/01/05");
  EXPECT_EQ(ComponentCountText(120), L"120 個のコンポーネント");
  EXPECT_EQ(ThumbnailPath(L"/dl", r).GetText(), L"/dl/R-1.bmp");
}

// The download folder may be shared with the user's own files: a rebuild removes only the
// catalogue's files.
TEST(CatalogRebuild, KeepsUserFilesAndFoldersBesideTheCatalogue) {
  qorm::test::TempDir temp;
  const fs::path dl = temp / "dl";
  CTorvekVestrelDoc doc;
  CatalogUserSettings user;
  std::vector<std::wstring> messages;
  CatalogUi ui;
  ui.message = [&](const std::wstring& t, const std::wstring&, MessageKind) {
    messages.push_back(t);
  };
  ASSERT_EQ(Doc_openDb(doc, dl.wstring(), user, ui), 0);
  // Two sources tell the rebuild which packages are the catalogue's: this row names ROW_PKG, and
  // _catalog.txt below names LIST_PKG. OTHER.qwk is in neither and therefore stays, although its
  // extension fits.
  ASSERT_EQ(CatalogDB_execute(doc.db, InsertComponent(Row(L"ROW_PKG"))), 0);
  // Names must fit as a whole and directly in the folder: ROW_PKG.qwk.bak and sub/ROW_PKG.qwk
  // stay. A leading dot alone is not enough for removal either, as .hidden shows beside the three
  // dot names that go.
  for (const char* f :
       {"ROW_PKG.qwk", "ROW_PKG.bmp", "LIST_PKG.qwk", "LIST_PKG.txt", "_catalog.info",
        ".~catalog.a1B2c3", "..~catalog.a1B2c3.Xy12Ab", ".ROW_PKG.qwk.Xy12Ab",
        // the user's own files
        "user.doc", "OTHER.qwk", "notes.txt", ".hidden", "sub/ROW_PKG.qwk", "ROW_PKG.qwk.bak"}) {
    temp.Write(std::string("dl/") + f, "x");
  }
  fs::create_directory(dl / "LIST_PKG.bmp");  // a folder named like a package file stays
  // Joined to the folder with .qwk added, the second name would lead to escape.qwk one level up.
  // That file is written next, and its survival shows that the name was not followed.
  temp.Write("dl/_catalog.txt", "0000000001 LIST_PKG\r\n0000000001 ../escape\r\n");
  temp.Write("escape.qwk", "outside");

  ASSERT_EQ(Doc_rebuild(doc, dl.wstring(), user, ui), 0);
  EXPECT_TRUE(messages.empty());
  for (const char* gone :
       {"ROW_PKG.qwk", "ROW_PKG.bmp", "LIST_PKG.qwk", "LIST_PKG.txt", "_catalog.info",
        "_catalog.txt", ".~catalog.a1B2c3", "..~catalog.a1B2c3.Xy12Ab", ".ROW_PKG.qwk.Xy12Ab"}) {
    EXPECT_FALSE(fs::exists(dl / gone)) << gone;
  }
  // _catalog.db is in this list although its old row is gone: the rebuild leaves a new, empty
  // database under the same name.
  for (const char* kept : {"user.doc", "OTHER.qwk", "notes.txt", ".hidden", "sub/ROW_PKG.qwk",
                           "ROW_PKG.qwk.bak", "LIST_PKG.bmp", "_catalog.db"}) {
    EXPECT_TRUE(fs::exists(dl / kept)) << kept;
  }
  EXPECT_TRUE(fs::exists(temp / "escape.qwk"));
  EXPECT_TRUE(doc.records.empty()) << "the new database is empty";
}

TEST(CatalogRebuild, CreatesAMissingFolder) {
  qorm::test::TempDir temp;
  CTorvekVestrelDoc doc;
  CatalogUserSettings user;
  ASSERT_EQ(Doc_openDb(doc, (temp / "dl").wstring(), user, {}), 0);
  // Takes the database file away along with the folder, so the rebuild cannot count on finding
  // either of them.
  fs::remove_all(temp / "dl");
  EXPECT_EQ(Doc_rebuild(doc, (temp / "dl").wstring(), user, {}), 0);
  EXPECT_TRUE(fs::exists(temp / "dl" / "_catalog.db"));
}

TEST(CatalogRebuild, EmptyDownloadPathFailsWith101AndRemovesNothing) {
  qorm::test::TempDir temp;
  // An empty download path could resolve to the current folder, so a _catalog.db is placed there
  // that a wrong removal would hit.
  temp.Write("cwd/_catalog.db", "keep");
  const fs::path old = fs::current_path();
  fs::current_path(temp / "cwd");
  CTorvekVestrelDoc doc;
  CatalogUserSettings user;
  std::vector<std::wstring> messages;
  CatalogUi ui;
  ui.message = [&](const std::wstring& t, const std::wstring&, MessageKind k) {
    messages.push_back(t);
    EXPECT_EQ(k, MessageKind::kWarning);
  };
  // This document has never opened a database, so the empty path has to be caught by the rebuild
  // itself, with one warning and a result of 1.
  EXPECT_EQ(Doc_rebuild(doc, L"", user, ui), 1);
  // Goes back before temp is destroyed; the process would otherwise still be standing inside that
  // folder.
  fs::current_path(old);
  EXPECT_EQ(messages, std::vector<std::wstring>{kDbOpenFailed});
  EXPECT_EQ(qorm::test::ReadBytes(temp / "cwd" / "_catalog.db"), "keep");
}

}  // namespace
