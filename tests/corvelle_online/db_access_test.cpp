// The client's queries against a real PostgreSQL server through unixODBC and psqlODBC, in
// the C locale and in a German one set as the application sets it.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_db_access.h"
#include "libQorm/string/code_page.h"
#include "tests/corvelle_online/pg_server.h"

namespace {

using BrevnikLib::CBrevnikDBAccess;
using BrevnikLib::ToolRecord;
using corvelle::odbc::Param;

// The defaults describe a tool with maker 1, type 100, material 1, status 1 and diameter 10, so a
// test names just the members it cares about. An empty optional ends up as SQL NULL in the
// database, which is a different case from an empty text or a 0. Designated initializers have to
// follow the declaration order, so moving a member breaks the tests that name it.
struct SeedTool {
  std::string id;
  int maker = 1;
  std::string name;
  std::optional<std::string> series = std::nullopt;
  std::optional<std::string> comment = std::nullopt;
  int type = 100;
  int material = 1;
  int status = 1;
  std::optional<double> dia = 10.0;
  std::optional<int> holder_material = std::nullopt;
};

// The parameter is a locale name. The seeder writes the rows and the client under test reads them
// back through its own object, so a test seeds first, then calls Connect, then queries.
class OnlineDatabase : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    server_ = corvelle::test::PgServerValues();
    if (server_.empty()) GTEST_SKIP() << "the PostgreSQL fixture did not run";
    // As the application base does: the user's locale, numbers in the C locale.
    saved_locale_ = std::setlocale(LC_ALL, nullptr);
    // setlocale may reuse its storage on the next call, which is why the old name was copied into
    // a std::string first. A null result means the locale was not changed, and the test is
    // skipped.
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
      GTEST_SKIP() << GetParam() << " is not installed";
    }
    // This has to come after LC_ALL, which also sets the numeric category. In the German locale
    // the decimal sign is a comma, so parsing "0.5" would stop at the point and give 0.
    std::setlocale(LC_NUMERIC, "C");
    seeder_ = std::make_unique<corvelle::test::PgSeeder>(server_);
    ASSERT_TRUE(seeder_->ok()) << seeder_->error().message;
    // The tests compare exact row counts, such as 200 tied tools or 6 seeded ones, so rows left by
    // an earlier test would make them fail.
    seeder_->Clear();
    settings_ = std::make_unique<corvelle::test::PgClientSettings>(server_);
    db_ = std::make_unique<CBrevnikDBAccess>(settings_->profile, settings_->secrets);
  }
  // This also runs after a skip or a failed assertion in SetUp, when the pointers may be null and
  // the saved name empty; reset() on a null pointer does nothing. The locale is put back last so
  // that the next test does not inherit the German one.
  void TearDown() override {
    db_.reset();
    seeder_.reset();
    if (!saved_locale_.empty()) std::setlocale(LC_ALL, saved_locale_.c_str());
  }

  // Writes one row to TOOL_ATTRIBUTE and one to TOOL_PARAMETER under the same ID. Missing
  // optionals are bound first as "" or 0 and then turned into NULL by an UPDATE: a tool without
  // holder_material is inserted with 0 and changed to NULL afterwards, while one given 0 keeps its
  // 0.
  void Insert(const SeedTool& t) {
    seeder_->Exec(
        "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, SERIES, COMMENT, TYPE, MATERIAL, "
        "STATUS, HOLDER_MATERIAL, MODEL, CODE, COATING_NAME, HOLDER_NAME) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL)",
        {t.id, t.maker, t.name, t.series.value_or(""), t.comment.value_or(""), t.type,
         t.material, t.status, t.holder_material.value_or(0)});
    if (!t.series) seeder_->Exec("UPDATE TOOL_ATTRIBUTE SET SERIES = NULL WHERE ID = ?", {t.id});
    if (!t.comment) seeder_->Exec("UPDATE TOOL_ATTRIBUTE SET COMMENT = NULL WHERE ID = ?", {t.id});
    if (!t.holder_material) {
      seeder_->Exec("UPDATE TOOL_ATTRIBUTE SET HOLDER_MATERIAL = NULL WHERE ID = ?", {t.id});
    }
    // TOOL_PARAMETER has a COMMENT column too. The fixed 'p' makes it visible if a query takes the
    // comment from the wrong table.
    seeder_->Exec("INSERT INTO TOOL_PARAMETER (ID, DIA, LENGTH, COMMENT) VALUES (?, ?, 60, 'p')",
                  {t.id, t.dia.value_or(0.0)});
    if (!t.dia) seeder_->Exec("UPDATE TOOL_PARAMETER SET DIA = NULL WHERE ID = ?", {t.id});
  }

  // Every page, as the result dialog loads them.
  std::vector<ToolRecord> AllPages(const BrevnikFilter& filter,
                                   const std::vector<std::string>& ordering) {
    std::vector<ToolRecord> records;
    // FetchToolPage appends to the same vector, so growth shows whether a page held anything. With
    // 200 matches the calls at skip 0 to 190 fill the vector and the call at 200 adds nothing,
    // which ends the loop.
    for (int skip = 0;; skip += 10) {
      const std::size_t before = records.size();
      // An EXPECT is needed here because the ASSERT macros return without a value and cannot be
      // used in a function that returns a vector.
      EXPECT_EQ(db_->FetchToolPage(filter, ordering, skip, records), 0)
          << qorm::string::WideToUtf8(db_->last_error_text());
      // A failed fetch that adds nothing ends the loop as well. The bound on skip stops a query
      // that ignores its offset and would go on returning rows.
      if (records.size() == before || skip > 10000) break;
    }
    return records;
  }

  std::map<std::string, std::string> server_;
  std::string saved_locale_;
  std::unique_ptr<corvelle::test::PgSeeder> seeder_;
  std::unique_ptr<corvelle::test::PgClientSettings> settings_;
  // Members are destroyed in reverse order, so the client goes before the settings it was built
  // from even when TearDown has not reset it.
  std::unique_ptr<CBrevnikDBAccess> db_;
};

// All 200 tools share maker, name and diameter. SQL leaves the order of equal rows open, so
// separate page queries could repeat one tool and miss another unless the sort ends in a unique
// column.
TEST_P(OnlineDatabase, TiedToolsPageWithoutRepeatsOrGaps) {
  // lpad gives the IDs T001 to T200 one length, so their text order is also their number order.
  seeder_->Exec(
      "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
      "SELECT 'T' || lpad(i::text, 3, '0'), 1, 'tied', 100, 1, 1 FROM generate_series(1, 200) i");
  seeder_->Exec(
      "INSERT INTO TOOL_PARAMETER (ID, DIA) "
      "SELECT 'T' || lpad(i::text, 3, '0'), 6 FROM generate_series(1, 200) i");
  ASSERT_EQ(db_->Connect(), 0) << qorm::string::WideToUtf8(db_->last_error_text());
  BrevnikFindCondition condition;
  condition.range_modes[0] = kBrevnikRangeEqual;
  condition.range_texts[0] = L"6";
  const BrevnikFilter filter = BuildBrevnikFilter(condition);
  int count = -1;
  ASSERT_EQ(db_->CountFoundTools(filter, count), 0);
  EXPECT_EQ(count, 200);
  // The first ordering ties on the diameter; the empty one falls back to the default, which ties
  // on the maker.
  for (const std::vector<std::string>& ordering :
       {std::vector<std::string>{"DIA"}, std::vector<std::string>{}}) {
    const std::vector<ToolRecord> records = AllPages(filter, ordering);
    // Both sizes are needed: one repeated tool plus one missing tool would still give 200 records,
    // but just 199 different IDs.
    std::set<std::wstring> ids;
    for (const ToolRecord& r : records) ids.insert(r.ID);
    EXPECT_EQ(records.size(), 200u);
    EXPECT_EQ(ids.size(), 200u);
  }
}

TEST_P(OnlineDatabase, RecordsReadNullsFallbacksAndQualifiedComment) {
  // The three tools cover the holder material: A has its own value 3 and keeps it, B has NULL and
  // takes its tool material 4, C has 0 and takes its tool material 2.
  Insert({.id = "A", .maker = 2, .name = "holder own", .comment = "attribute comment",
          .type = 402, .material = 6, .dia = std::nullopt, .holder_material = 3});
  Insert({.id = "B", .name = "holder null", .comment = "b", .material = 4});
  Insert({.id = "C", .name = "holder zero", .comment = "c", .material = 2, .holder_material = 0});
  // CAST is a reserved word in PostgreSQL, so the column name must be quoted, and quoting makes
  // its lower case significant. Columns left out here are expected to read as level 0, as key 2
  // shows below.
  seeder_->Exec("INSERT INTO TOOL_ADAPTATION (ID, LOWCARBON, \"cast\", RESIN) VALUES ('A', 3, 2, 1)");
  seeder_->Exec("INSERT INTO TOOL_USEFULLNESS (ID, GENERAL, CHAMFER, DEBURRING) VALUES ('A', 0, 2, 0)");
  // B has a row of zeros and C has no row at all; both are expected to read as 3 for key 1. A has
  // one level above 0, so its zeros stay as stored.
  seeder_->Exec("INSERT INTO TOOL_USEFULLNESS (ID, GENERAL, CHAMFER, DEBURRING) VALUES ('B', 0, 0, 0)");
  ASSERT_EQ(db_->Connect(), 0) << qorm::string::WideToUtf8(db_->last_error_text());
  std::vector<ToolRecord> records;
  // Sorting by the attribute comment gives "attribute comment", "b", "c", which fixes the indexes
  // used below. The name exists in two joined tables, so an unqualified COMMENT would be ambiguous
  // to the server.
  ASSERT_EQ(db_->FetchToolPage({}, {"COMMENT"}, 0, records), 0)
      << qorm::string::WideToUtf8(db_->last_error_text());
  ASSERT_EQ(records.size(), 3u);
  const ToolRecord& a = records[0];
  EXPECT_EQ(a.ID, L"A");
  EXPECT_EQ(a.COMMENT, L"attribute comment");
  EXPECT_EQ(a.TYPE, 402);
  EXPECT_EQ(a.DIA, 0.0);
  EXPECT_EQ(a.LENGTH, 60.0);
  EXPECT_EQ(a.HOLDER_MATERIAL, 3);
  EXPECT_EQ(a.work_suitability.at(1), 3);
  EXPECT_EQ(a.work_suitability.at(11), 2);
  EXPECT_EQ(a.work_suitability.at(17), 1);
  EXPECT_EQ(a.work_suitability.at(2), 0);
  EXPECT_EQ(a.usefulness, (std::map<int, int>{{1, 0}, {2, 2}, {3, 0}}));
  EXPECT_EQ(records[1].ID, L"B");
  EXPECT_EQ(records[1].HOLDER_MATERIAL, 4);
  EXPECT_EQ(records[1].usefulness, (std::map<int, int>{{1, 3}, {2, 0}, {3, 0}}));
  EXPECT_EQ(records[2].HOLDER_MATERIAL, 2);
  // C has no adaptation row, yet its map still holds an entry for each of the 17 work codes.
  EXPECT_EQ(records[2].work_suitability.size(), 17u);
  EXPECT_EQ(records[2].usefulness.at(1), 3);
}

TEST_P(OnlineDatabase, CuttingConditionsGroupedAndOrdered) {
  Insert({.id = "A", .name = "a"});
  Insert({.id = "Z", .name = "all zero"});
  // Just two levels are above 0, so the result should hold the keys 1 and 10 and no others.
  seeder_->Exec("INSERT INTO TOOL_ADAPTATION (ID, LOWCARBON, STAINLESS) VALUES ('A', 3, 2)");
  seeder_->Exec(
      "INSERT INTO TOOL_ADAPTATION (ID, LOWCARBON, CARBON, ALLOY, PREHARDENED, HARDENED45, "
      "HARDENED55, HARDENED60, HARDENED65, HARDENED65OVER, STAINLESS, \"cast\", COPPER, ALMINIUM, "
      "GRAPHITE, TITANIUM, HEATRESISTANT, RESIN) "
      "VALUES ('Z', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  const std::string insert =
      "INSERT INTO %s (ID, TOOL_ID, ADAPTATION, SPINDLE, FEED, PITCH_Z, PITCH, COMMENT, WORKCODE, "
      "FEED_Z) VALUES (?, ?, ?, ?, ?, 0.5, 1.25, ?, ?, 100)";
  // A table name cannot be bound as a parameter, so it is put into a copy of the statement in
  // place of the two characters "%s"; the values remain bound.
  auto into = [&](const char* table) {
    std::string sql = insert;
    sql.replace(sql.find("%s"), 2, table);
    return sql;
  };
  // The rows go in as L3, L1, L2, so insertion order cannot pass for the sort. L2 and L3 agree in
  // adaptation, spindle and feed and differ in comment and ID, which both put L2 first.
  seeder_->Exec(into("WORK_LOWCARBON"), {std::string("L3"), std::string("A"), 3, 1000, 50, std::string("b"), 1});
  seeder_->Exec(into("WORK_LOWCARBON"), {std::string("L1"), std::string("A"), 2, 2000, 10, std::string("x"), 1});
  seeder_->Exec(into("WORK_LOWCARBON"), {std::string("L2"), std::string("A"), 3, 1000, 50, std::string("a"), 1});
  seeder_->Exec(into("WORK_STAINLESS"), {std::string("S1"), std::string("A"), 2, 500, 5, std::string("s"), 10});
  // This row belongs to another tool. Without the condition on TOOL_ID, group 10 would hold two
  // entries.
  seeder_->Exec(into("WORK_STAINLESS"), {std::string("S0"), std::string("OTHER"), 1, 1, 1, std::string("o"), 10});
  // The carbon table is not read: the tool's carbon level is 0.
  seeder_->Exec(into("WORK_CARBON"), {std::string("C1"), std::string("A"), 1, 1, 1, std::string("c"), 2});

  std::map<int, std::vector<BrevnikLib::CuttingCondition>> conditions;
  EXPECT_EQ(db_->GetCuttingConditions(L"A", conditions), 1);  // not connected yet
  ASSERT_EQ(db_->Connect(), 0) << qorm::string::WideToUtf8(db_->last_error_text());
  ASSERT_EQ(db_->GetCuttingConditions(L"A", conditions), 0)
      << qorm::string::WideToUtf8(db_->last_error_text());
  ASSERT_EQ(conditions.size(), 2u);
  std::vector<std::wstring> low;
  for (const auto& c : conditions.at(1)) low.push_back(c.ID);
  EXPECT_EQ(low, (std::vector<std::wstring>{L"L1", L"L2", L"L3"}));
  ASSERT_EQ(conditions.at(10).size(), 1u);
  const BrevnikLib::CuttingCondition& s = conditions.at(10)[0];
  EXPECT_EQ(s.TOOL_ID, L"A");
  EXPECT_EQ(s.SPINDLE, 500);
  EXPECT_EQ(s.FEED_Z, 100);
  EXPECT_EQ(s.PITCH, 1.25);
  EXPECT_EQ(s.PITCH_Z, 0.5);

  // No adaptation row, or every level 0: success without conditions.
  std::map<int, std::vector<BrevnikLib::CuttingCondition>> none;
  EXPECT_EQ(db_->GetCuttingConditions(L"Z", none), 0);
  EXPECT_EQ(db_->GetCuttingConditions(L"no such tool", none), 0);
  EXPECT_TRUE(none.empty());

  // Code 1 appears twice, and the map is expected to keep the later row. The Japanese names also
  // check the conversion from the server's text to wide strings.
  seeder_->Exec("INSERT INTO WORK VALUES (1, '低炭素鋼', 'Low carbon', ''), (2, 'x', 'y', ''), "
                "(1, '低炭素鋼2', 'Low carbon 2', 'later')");
  std::map<int, BrevnikLib::WorkRecord> works;
  ASSERT_EQ(db_->GetWorkList(works), 0);
  ASSERT_EQ(works.size(), 2u);
  EXPECT_EQ(works.at(1).NAME_JP, L"低炭素鋼2");
  EXPECT_EQ(works.at(1).COMMENT, L"later");
}

// LIKE as the product's server applies it to one text: '%' any run, '_' any one character,
// letters without regard to case (ASCII), no escape character.
bool Like(std::wstring_view text, std::wstring_view pattern) {
  // Folding just A to Z keeps the expected result independent of the locale under test; other
  // characters must match exactly.
  auto lower = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c; };
  if (pattern.empty()) return text.empty();
  if (pattern[0] == L'%') {
    // Tries each suffix, including the empty one at i == size(), so '%' can also stand for
    // nothing: "%%" matches an empty text.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (Like(text.substr(i), pattern.substr(1))) return true;
    }
    return false;
  }
  // This check has to follow the '%' branch, which accepts an empty text, and come before text[0]
  // is read.
  if (text.empty()) return false;
  if (pattern[0] != L'_' && lower(pattern[0]) != lower(text[0])) return false;
  // The recursion goes one level deeper per matched character, so the 10000-letter keyword needs
  // about 10000 levels.
  return Like(text.substr(1), pattern.substr(1));
}

TEST_P(OnlineDatabase, HostileKeywordsAreBoundValues) {
  const std::wstring long_word(10000, L'a');
  // K5 has status 100 and must not be found, although its name contains "square". K4 has an empty
  // name and a NULL series, which tells empty from NULL.
  const std::vector<SeedTool> tools = {
      {.id = "K1", .name = "Square End Mill", .series = "AE-VMS", .comment = "general"},
      {.id = "K2", .name = "ball 100%", .series = "x_y", .comment = std::nullopt},
      {.id = "K3", .name = "it's ' OR '1'='1", .comment = "'; DROP TABLE TOOL_ATTRIBUTE; --"},
      {.id = "K4", .name = "", .series = std::nullopt, .comment = qorm::string::WideToUtf8(long_word)},
      {.id = "K5", .name = "square retired", .status = 100},
      {.id = "K6", .name = "ラジアス　エンドミル", .series = "back\\slash"},
  };
  for (const SeedTool& t : tools) Insert(t);
  ASSERT_EQ(db_->Connect(), 0) << qorm::string::WideToUtf8(db_->last_error_text());

  const std::wstring keywords[] = {
      L"' OR '1'='1", L"'; DROP TABLE TOOL_ATTRIBUTE; --", L"%", L"_", long_word,
      L"\x3000", L"SQUARE", L"square", L"sQuArE mill", L"x_y", L"100%", L"ラジアス",
  };
  for (const std::wstring& keyword : keywords) {
    SCOPED_TRACE(qorm::string::WideToUtf8(keyword.substr(0, 40)));
    // The expected count, from the seeded values: every word must match one column.
    std::vector<std::wstring> words;
    std::wstring spaced = keyword;
    for (wchar_t& c : spaced) if (c == L'\x3000') c = L' ';
    // Each single blank ends a word, so a lone ideographic space gives two empty words. At the
    // last word blank is npos, and substr cuts the huge length down to the end of the text.
    for (std::size_t start = 0;;) {
      const std::size_t blank = spaced.find(L' ', start);
      words.push_back(spaced.substr(start, blank - start));
      if (blank == std::wstring::npos) break;
      start = blank + 1;
    }
    int expected = 0;
    for (const SeedTool& t : tools) {
      if (t.status >= 100) continue;
      std::vector<std::optional<std::string>> columns = {t.name, t.series, t.comment};
      bool all = true;
      // Words are joined by AND and columns by OR, so two words may match in different columns of
      // one tool.
      for (const std::wstring& word : words) {
        bool any = false;
        for (const auto& column : columns) {
          // A NULL column matches no pattern, not even "%%", just as LIKE on NULL is not true in
          // SQL.
          if (column && Like(qorm::string::Utf8ToWide(*column), L"%" + word + L"%")) any = true;
        }
        all = all && any;
      }
      if (all) ++expected;
    }
    BrevnikFindCondition condition;
    condition.keyword = keyword;
    const BrevnikFilter filter = BuildBrevnikFilter(condition);
    int count = -1;
    ASSERT_EQ(db_->CountFoundTools(filter, count), 0)
        << qorm::string::WideToUtf8(db_->last_error_text());
    EXPECT_EQ(count, expected);
    EXPECT_EQ(static_cast<int>(AllPages(filter, {"NAME"}).size()), expected);
  }

  BrevnikFindCondition backslash;
  backslash.keyword = L"\\";
  int count = -1;
  // Just the success of the query is checked, not the count: PostgreSQL takes a backslash in a
  // pattern as the escape character by default, which Like does not model.
  EXPECT_EQ(db_->CountFoundTools(BuildBrevnikFilter(backslash), count), 0);
  // Six rows in both tables show that the DROP statements in the keywords and the stored texts
  // were handled as plain text.
  EXPECT_EQ(seeder_->Number("SELECT COUNT(*) FROM TOOL_ATTRIBUTE"), 6);
  EXPECT_EQ(seeder_->Number("SELECT COUNT(*) FROM TOOL_PARAMETER"), 6);
}

TEST_P(OnlineDatabase, UntouchedConditionsAndServerSideFailures) {
  Insert({.id = "ok", .maker = 1, .name = "a", .type = 201});
  Insert({.id = "lollipop", .maker = 8, .name = "b", .type = 204});
  Insert({.id = "type0", .maker = 1, .name = "c", .type = 0});
  Insert({.id = "maker5", .maker = 5, .name = "d", .type = 100});
  Insert({.id = "maker98", .maker = 98, .name = "e", .type = 100});
  Insert({.id = "status101", .maker = 1, .name = "f", .type = 100, .status = 101});
  ASSERT_EQ(db_->Connect(), 0) << qorm::string::WideToUtf8(db_->last_error_text());
  BrevnikFindCondition untouched;
  untouched.tool_types = {100, 200, 300, 400, 204};
  untouched.materials = {0, 1, 2, 3, 4, 5, 6, 99};
  untouched.makers = {1, 2, 3, 4, 6, 7, 8};
  untouched.structures = {0, 1, 2, 3};
  untouched.coatings = {0, 1};
  untouched.uses = {0, 1, 2, 3};
  // Insert does not set these two columns, and the filter compares them with '='. A NULL there
  // would match no code and hide every tool.
  seeder_->Exec("UPDATE TOOL_ATTRIBUTE SET STRUCTURE = 0, COATING = 1");
  int count = -1;
  ASSERT_EQ(db_->CountFoundTools(BuildBrevnikFilter(untouched), count), 0)
      << qorm::string::WideToUtf8(db_->last_error_text());
  // "ok" and "lollipop" remain. Type 0 lies in no range, makers 5 and 98 are not in the list, and
  // status 101 is not below 100.
  EXPECT_EQ(count, 2);
  ASSERT_EQ(db_->CountFoundTools(BuildBrevnikFilter({}), count), 0);
  // With no condition at all the filter is empty and leaves out the status limit too, so the tool
  // with status 101 counts.
  EXPECT_EQ(count, 6);

  // Mode 2 sends computed doubles: 10 ± 0.5 holds the seeded diameter 10.
  BrevnikFindCondition tolerance;
  // 10.2 and 0.5 give the limits 9.7 and 10.7. All six diameters lie between them, but a filter
  // with any condition adds STATUS < 100, which leaves five.
  tolerance.range_modes[0] = kBrevnikRangeTolerance;
  tolerance.range_texts[0] = L"10.2";
  tolerance.range_texts[1] = L"0.5";
  ASSERT_EQ(db_->CountFoundTools(BuildBrevnikFilter(tolerance), count), 0)
      << qorm::string::WideToUtf8(db_->last_error_text());
  EXPECT_EQ(count, 5);

  BrevnikFindCondition bad;
  bad.range_texts[0] = L"abc";
  // A failed count must leave the caller's variable alone, so 42 has to survive. The text "abc"
  // reaches the server, which refuses it as a number with SQLSTATE 22P02.
  count = 42;
  EXPECT_EQ(db_->CountFoundTools(BuildBrevnikFilter(bad), count), 1);
  EXPECT_EQ(count, 42);
  EXPECT_NE(qorm::string::WideToUtf8(db_->last_error_state()).find("State:22P02"),
            std::string::npos)
      << qorm::string::WideToUtf8(db_->last_error_state());
  // Starts with one record to show that a failed fetch neither appends to the list nor clears it.
  std::vector<ToolRecord> records(1);
  EXPECT_EQ(db_->FetchToolPage(BuildBrevnikFilter(bad), {"DIA"}, 0, records), 1);
  EXPECT_EQ(records.size(), 1u);
  // The filter is empty here, so the failure comes from the ordering, which is not a listed
  // column.
  EXPECT_EQ(db_->FetchToolPage({}, {"DIA; DROP TABLE WORK"}, 0, records), 1);
  EXPECT_EQ(records.size(), 1u);

  db_->Close();
  EXPECT_EQ(db_->IsOpen(), 0);
  EXPECT_EQ(db_->CountFoundTools({}, count), 1);
  EXPECT_EQ(count, 42);
}

INSTANTIATE_TEST_SUITE_P(Locales, OnlineDatabase, ::testing::Values("C.UTF-8", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& locale) {
                           // GoogleTest allows just letters, digits and underscores in these
                           // names, and the locale names contain a point and a hyphen.
                           return std::string(locale.param[0] == 'C' ? "C" : "German");
                         });

}  // namespace
