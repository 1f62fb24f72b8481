#include "TorvekVestrel/core/keyword_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_document.h"
#include "TorvekVestrel/core/catalog_tree.h"
#include "libQorm/string/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vestrel;
using namespace std::string_literals;

// Texts that meet every rule of the search: ASCII in both cases, full-width katakana that
// half-width words fold to, LIKE's wildcard characters as plain text, a NUL inside a cell
// (where LIKE stops reading) and repeated names (ties of the list order).
const std::vector<std::wstring> kWords = {L"Robot",    L"ROBOT",      L"robotic",    L"rb",
                                          L"ロボット", L"ガントリー", L"グリッパー", L"50%",
                                          L"A_B",      L"-",          L"溶接",       L"トーチ",
                                          L"arc",      L"Rapid",      L"",           L"x\0robot"s};
const std::vector<std::wstring> kMakers = {L"Acme", L"ABB", L"Kobo", L" Acme"};
const std::vector<std::wstring> kTypes = {L"ロボット", L"グリッパー", L"トーチ", L"その他"};

ComponentRecord Generated(int n) {
  ComponentRecord r;
  const auto word = [n](int salt) {
    return kWords[static_cast<size_t>(n * 7 + salt * 3) % kWords.size()];
  };
  r[kColID] = L"id" + std::to_wstring(n);
  r[kColFilename] = L"f" + std::to_wstring(n);
  r[kColName] = word(1) + L" " + word(2);
  if (n % 11 == 0) r[kColName] = L"Robot";  // the same name again and again
  r[kColDescription] = word(3) + word(5);
  r[kColTags] = word(4);
  r[kColManufacturer] = kMakers[static_cast<size_t>(n) % kMakers.size()];
  r[kColManufacturerSynonym] = word(6);
  r[kColType] = kTypes[static_cast<size_t>(n / 3) % kTypes.size()];
  r[kColDateUpload] = L"2024010" + std::to_wstring(n % 9);
  r[kColRobotReach] = std::to_wstring(n * 13 % 2000);
  r[kColTorchShield] = word(7);
  return r;
}

// One catalogue, read by the document through its keyword index and by a second connection
// through the plain statement.
class KeywordIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CatalogDB_open(plain_.db, Folder()), 0);
    ASSERT_EQ(plain_.db.Connection().Execute(L"BEGIN"), 0);
    for (int n = 0; n < 300; ++n) {
      ASSERT_EQ(CatalogDB_execute(plain_.db, InsertComponent(Generated(n))), 0);
    }
    ASSERT_EQ(plain_.db.Connection().Execute(L"COMMIT"), 0);
    ASSERT_EQ(Doc_openDb(doc_, Folder(), user_, {}), 0);
  }
  qorm::filesystem::Path Folder() const { return (temp_.path() / "dl").wstring(); }

  // Searches `word` both ways; the rows, their order and the result must agree.
  void ExpectSameAsStatement(const TreeNode& node, const std::wstring& word,
                             const std::string& where) {
    const auto search = Tree_keywordSearch(node, word, user_);
    const auto statement = Tree_searchStatement(node, word, user_);
    ASSERT_TRUE(search && statement) << where;
    const int plainResult = Doc_query(plain_, *statement, user_);
    EXPECT_EQ(Doc_search(doc_, *search, *statement, user_), plainResult) << where;
    ASSERT_EQ(doc_.records.size(), plain_.records.size()) << where;
    EXPECT_TRUE(doc_.records == plain_.records) << where;
  }

  qorm::test::TempDir temp_;
  CTorvekVestrelDoc doc_;
  CTorvekVestrelDoc plain_;
  CatalogUserSettings user_;
};

std::string Where(const TreeNode& node, int scope, const std::wstring& word) {
  return qorm::string::WideToUtf8(node.text) + " (" + std::to_string(static_cast<int>(node.kind)) +
         ") scope " + std::to_string(scope) + " word '" + qorm::string::WideToUtf8(word) + "'";
}

// Words typed a letter at a time, a letter deleted, half- and full-width katakana, LIKE
// wildcards, words found nowhere, in every kind of node and group scope: the index answers
// with the rows and order of the statement.
TEST_F(KeywordIndexTest, AnswersAsTheStatementForEveryWordNodeAndScope) {
  // The start-up read that fills the index gives the list every row, as before.
  ASSERT_EQ(Doc_query(plain_, SelectAllComponents(), user_), 0);
  EXPECT_TRUE(doc_.records == plain_.records);
  const std::vector<std::wstring> typed = {
      L"r",    L"ro", L"rob", L"robo",  L"robot", L"robo", L"rb",   L"R",
      L"",     L"ﾛ",  L"ﾛﾎﾞ", L"ﾛﾎﾞｯﾄ", L"ロボ",  L"ｶﾞﾝ",  L"ガン", L"50%",
      L"A_B",  L"_",  L"%",   L"-",     L"zzq",   L"zzqx", L"溶",   L"溶接",
      L"2024", L"1",  L"x",   L"arc",   L"a",     L"ar",   L"Arc R"};
  const std::vector<TreeNode> nodes = {
      {TreeNodeKind::kAllItems, L"", 1, -1},        {TreeNodeKind::kNewItems, L"", 1, 0},
      {TreeNodeKind::kCategory, L"ロボット", 1, 2}, {TreeNodeKind::kCategory, L"なし", 1, 2},
      {TreeNodeKind::kMaker, L"Acme", 2, 6},        {TreeNodeKind::kMaker, L"ABB", 2, 6}};
  const std::vector<std::map<int, int>> scopes = {
      CatalogUserSettings{}.FilterItem,
      {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
      {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
      {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}},
  };
  for (int scope = 0; scope < static_cast<int>(scopes.size()); ++scope) {
    user_.FilterItem = scopes[static_cast<size_t>(scope)];
    for (const TreeNode& node : nodes) {
      for (const std::wstring& word : typed)
        ExpectSameAsStatement(node, word, Where(node, scope, word));
    }
  }
  // The index answered, rather than every word falling back to the statement.
  std::vector<ComponentRecord> scratch;
  EXPECT_EQ(doc_.keywords.Search(doc_.db, *Tree_keywordSearch(nodes[0], L"rob", user_), scratch),
            KeywordIndex::Answer::kAnswered);
  EXPECT_FALSE(scratch.empty());
}

// Rows added or removed through the document's connection or another one between two
// keystrokes are in the next answer; a NULL cell, which LIKE never matches, is met too.
TEST_F(KeywordIndexTest, ATableChangedBetweenKeystrokesIsReadAgain) {
  const TreeNode all{TreeNodeKind::kAllItems, L"", 1, -1};
  ExpectSameAsStatement(all, L"ro", "before");
  ComponentRecord mine = Generated(1000);
  mine[kColName] = L"roQ";
  ASSERT_EQ(CatalogDB_execute(doc_.db, InsertComponent(mine)), 0);
  ExpectSameAsStatement(all, L"roq", "added through the document");
  ComponentRecord theirs = Generated(1001);
  theirs[kColName] = L"roQa";
  ASSERT_EQ(CatalogDB_execute(plain_.db, InsertComponent(theirs)), 0);
  ExpectSameAsStatement(all, L"roqa", "added through another connection");
  ASSERT_EQ(plain_.db.Connection().Execute(L"delete from component where ID = 'id1000'"), 0);
  ExpectSameAsStatement(all, L"roq", "removed through another connection");
  ASSERT_EQ(
      plain_.db.Connection().Execute(L"insert into component (ID, Name, Filename, Description) "
                                     L"values ('n1', 'robot null', 'n1', NULL)"),
      0);
  for (const wchar_t* word : {L"", L"r", L"robot", L"null"}) {
    ExpectSameAsStatement(all, word, "a NULL cell");
  }
  // The table made anew through the document's own connection.
  ASSERT_EQ(doc_.db.Connection().Execute(L"DROP TABLE component"), 0);
  ASSERT_EQ(doc_.db.Connection().Execute(CatalogCreateTableSql()), 0);
  ExpectSameAsStatement(all, L"r", "the table made anew");
  EXPECT_TRUE(doc_.records.empty());
}

}  // namespace
