// The search of the result dialog against a real PostgreSQL server: the over-1000 question,
// paging, cancel and a page failing on the server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_search.h"
#include "libQorm/string/code_page.h"
#include "tests/corvelle_online/pg_server.h"
#include "tests/corvelle_online/recording_ui.h"

// psqlODBC keeps a few bytes of a statement whose execution the server refused (a query on a
// table that is gone); the allocation happens inside the driver (kept loaded by the fixture's
// DontDLClose), so only the driver's module can name it.
extern "C" const char* __lsan_default_suppressions() { return "leak:psqlodbca.so\n"; }

namespace {

using namespace BrevnikLib;
using corvelle::test::RecordingUi;

// Runs the dialog's search against a live PostgreSQL server and checks both the loaded records and
// what the dialog was told. SetUp() connects and builds the client; a case then calls Seed() if it
// needs rows, and Run() for the search, with a RecordingUi in the dialog's place. The seeder has
// its own connection, so a case can change tables while the client is paging. Pages hold ten rows,
// and loading stops at 1000.
class OnlineSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!corvelle::test::StartPgCase(server_, seeder_, settings_)) {
      GTEST_SKIP() << "the PostgreSQL fixture did not run";
    }
    ASSERT_TRUE(seeder_->ok());
    db_ = std::make_unique<CBrevnikDBAccess>(settings_->profile, settings_->secrets);
  }
  void TearDown() override {
    // TearDown() also runs after a skip, when both pointers are null, which reset() accepts.
    // settings_ stays until the fixture is destroyed, so it outlives the client built from it.
    db_.reset();
    seeder_.reset();
  }

  // IDs run from T00001, and both tables get the same ones so that their rows match up. Makers
  // cycle through 1 to 4 and diameters through 0 to 6, which leaves many ties in the ordering that
  // Run() asks for.
  void Seed(int tools) {
    seeder_->Exec(
        "INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
        "SELECT 'T' || lpad(i::text, 5, '0'), 1 + i % 4, 'tool', 100, 1, 1 "
        "FROM generate_series(1, ?) i",
        {tools});
    seeder_->Exec(
        "INSERT INTO TOOL_PARAMETER (ID, DIA) SELECT 'T' || lpad(i::text, 5, '0'), i % 7 "
        "FROM generate_series(1, ?) i",
        {tools});
  }

  bool Run(RecordingUi& ui, std::unique_ptr<BrevnikSearch>& search) {
    search = std::make_unique<BrevnikSearch>(*db_, ui);
    BrevnikFindCondition untouched;  // no condition: every tool
    return search->Run(untouched, {"DIA", "MANUFACTURER"});
  }

  std::map<std::string, std::string> server_;
  std::unique_ptr<corvelle::test::PgSeeder> seeder_;
  std::unique_ptr<corvelle::test::PgClientSettings> settings_;
  std::unique_ptr<CBrevnikDBAccess> db_;
};

TEST_F(OnlineSearch, ExactlyTheLimitLoadsEverythingWithoutAsking) {
  Seed(1000);
  RecordingUi ui;
  std::unique_ptr<BrevnikSearch> search;
  ASSERT_TRUE(Run(ui, search)) << ::testing::PrintToString(ui.warnings);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(search->count(), 1000);
  EXPECT_EQ(search->records().size(), 1000u);
  EXPECT_EQ(ui.rows, 1000u);
  EXPECT_EQ(ui.range, 1000);
  EXPECT_EQ(ui.position, 1000);
  EXPECT_FALSE(ui.open);
  EXPECT_TRUE(ui.warnings.empty());
}

// One tool over the limit brings the question. Yes loads 100 pages of ten, so the range stays at
// 1000 and one tool is left out; No ends the search with a false result and no page.
TEST_F(OnlineSearch, OverTheLimitAsksAndYesLoadsAHundredPages) {
  Seed(1001);
  RecordingUi ui;
  std::unique_ptr<BrevnikSearch> search;
  ASSERT_TRUE(Run(ui, search));
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0].substr(0, 6), L"1,001本");
  EXPECT_EQ(ui.waits_opened, 2);  // closed for the question, opened again
  EXPECT_EQ(ui.range, 1000);
  EXPECT_EQ(search->records().size(), 1000u);
  EXPECT_EQ(search->pages(), 100);
  EXPECT_FALSE(ui.open);

  RecordingUi no;
  no.answer_yes = false;
  std::unique_ptr<BrevnikSearch> refused;
  EXPECT_FALSE(Run(no, refused));
  EXPECT_EQ(no.pages, 0);
  EXPECT_TRUE(refused->records().empty());
}

// The dialog reports a cancel once three pages have arrived, so 30 of the 95 rows are kept. Run()
// still returns true, and Pick() accepts 0 to 29.
TEST_F(OnlineSearch, CancelAfterThreePagesKeepsThirtyRowsToPickFrom) {
  Seed(95);
  RecordingUi ui;
  ui.cancel_after_pages = 3;
  std::unique_ptr<BrevnikSearch> search;
  ASSERT_TRUE(Run(ui, search));
  EXPECT_EQ(search->records().size(), 30u);
  EXPECT_EQ(ui.rows, 30u);
  EXPECT_EQ(ui.confirmations, std::vector<std::wstring>{kLoadCancelledText});
  EXPECT_FALSE(ui.open);
  EXPECT_EQ(search->Pick(29), 29);
  EXPECT_FALSE(search->records()[search->Pick(7)].ID.empty());
  EXPECT_EQ(search->Pick(30), -1);
  EXPECT_EQ(search->Pick(-1), -1);
}

TEST_F(OnlineSearch, PageFailingOnTheServerKeepsTheRowsAndReportsSearchFailed) {
  Seed(95);
  RecordingUi ui;
  ui.after_page = [this](int page) {
    // Renaming needs an exclusive lock on the table, so it would wait if the client kept a
    // transaction open on that table between pages.
    if (page == 3) seeder_->Exec("ALTER TABLE TOOL_PARAMETER RENAME TO TOOL_PARAMETER_AWAY");
  };
  std::unique_ptr<BrevnikSearch> search;
  const bool ran = Run(ui, search);
  // The name is restored before the assertion, because a failed ASSERT leaves the case at once and
  // the next Clear() would not find the table.
  seeder_->Exec("ALTER TABLE TOOL_PARAMETER_AWAY RENAME TO TOOL_PARAMETER");
  ASSERT_TRUE(ran);
  EXPECT_EQ(search->records().size(), 30u);
  EXPECT_EQ(ui.warnings, std::vector<int>{kStrSearchFailed});
  EXPECT_FALSE(ui.open);
}

TEST_F(OnlineSearch, NothingFoundAndFailedConnectProduceNoList) {
  RecordingUi empty_ui;
  std::unique_ptr<BrevnikSearch> search;
  EXPECT_FALSE(Run(empty_ui, search));
  EXPECT_EQ(empty_ui.cautions, std::vector<std::wstring>{kNothingFoundText});
  EXPECT_FALSE(empty_ui.open);

  BrevnikLib::ConnectionSettings s = ReadConnectionSettings(settings_->profile);
  ASSERT_TRUE(StorePassword(settings_->secrets, s, "wrong"));
  // A new client keeps the first half's connection out of this check. The dialog below has no
  // typed password, so a prompt would be answered with Cancel.
  db_ = std::make_unique<CBrevnikDBAccess>(settings_->profile, settings_->secrets);
  RecordingUi refused;
  EXPECT_FALSE(Run(refused, search));
  EXPECT_EQ(refused.warnings, std::vector<int>{kStrConnectFailed});
  EXPECT_FALSE(refused.open);
}

}  // namespace
