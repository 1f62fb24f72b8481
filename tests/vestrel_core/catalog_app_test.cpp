/*
 * Checks what the catalogue application does at startup, update, rebuild, settings and search. A
 * table of cases drives DecideStartup alone, with callbacks that note whether the server and the
 * user were asked. The fixture tests run the application calls on a database opened in a temporary
 * folder and on a loopback server whose files Publish writes. Window callbacks record messages,
 * questions and SQL in vectors that the tests compare, and a test that counts one step clears the
 * vector first, since earlier entries stay in it.
 */
#include "TorvekVestrel/core/catalog_app.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/vestrel_core/catalog_clock.h"
#include "tests/vestrel_core/package_fixture.h"

namespace {

using namespace vestrel;
namespace fs = std::filesystem;
using qorm::util::Version;

// One row of the startup table: the inputs are the two versions, the arguments and the replies the
// callbacks would give; the rest is the expected action and which callbacks may have run.
struct DecisionCase {
  const char* name;
  Version program, db;
  std::vector<std::string> args;
  bool server_newer, answer_yes;
  StartupAction action;
  bool server_asked, question_asked;
};

const DecisionCase kDecisions[] = {
    {"first_start_resets_and_updates_without_question",
     {1, 0, 0, 0},
     {0, 0, 0, 0},
     {},
     true,
     false,
     StartupAction::kResetAndUpdate,
     false,
     false},
    {"newer_program_build",
     {1, 2, 3, 5},
     {1, 2, 3, 4},
     {},
     false,
     false,
     StartupAction::kResetAndUpdate,
     false,
     false},
    {"switch_r_updates_without_asking",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {"/R"},
     false,
     false,
     StartupAction::kUpdate,
     false,
     false},
    {"switch_lower_r",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {"/r"},
     false,
     false,
     StartupAction::kUpdate,
     false,
     false},
    {"switch_dash_r",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {"-R"},
     false,
     false,
     StartupAction::kUpdate,
     false,
     false},
    {"switch_double_dash_r",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {"--r"},
     false,
     false,
     StartupAction::kUpdate,
     false,
     false},
    {"a_file_named_r_is_no_switch",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {"/home/R"},
     false,
     false,
     StartupAction::kShowCatalogue,
     true,
     false},
    {"server_newer_yes",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {},
     true,
     true,
     StartupAction::kUpdate,
     true,
     true},
    {"server_newer_no",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {},
     true,
     false,
     StartupAction::kShowCatalogue,
     true,
     true},
    {"nothing_new",
     {1, 0, 0, 0},
     {1, 0, 0, 0},
     {},
     false,
     true,
     StartupAction::kShowCatalogue,
     true,
     false},
    {"older_program_than_database",
     {1, 0, 0, 0},
     {2, 0, 0, 0},
     {},
     false,
     true,
     StartupAction::kShowCatalogue,
     true,
     false},
};

class StartupDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(StartupDecision, ActionAndWhatWasAsked) {
  const DecisionCase& c = GetParam();
  qorm::os::CommandLineInfo command_line = CatalogCommandLine();
  command_line.ParseArguments(c.args);
  bool server_asked = false, question_asked = false;
  // Both lookups are passed as callbacks, so the decision can skip them: a newer program or an
  // update switch must settle the action without a server request or a question.
  const StartupAction action = DecideStartup(
      c.program, c.db, HasUpdateSwitch(command_line),
      [&] {
        server_asked = true;
        return c.server_newer;
      },
      [&] {
        question_asked = true;
        return c.answer_yes;
      });
  EXPECT_EQ(action, c.action);
  EXPECT_EQ(server_asked, c.server_asked);
  EXPECT_EQ(question_asked, c.question_asked);
}

INSTANTIATE_TEST_SUITE_P(Catalog, StartupDecision, ::testing::ValuesIn(kDecisions),
                         CaseName<DecisionCase>);

// The catalogue on a loopback server, with a window facade that records what it was asked.
class CatalogAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces the machine's own network check, so the result does not depend on the host having a
    // connection; only the loopback server is needed.
    qorm::os::SetNetworkAvailableCheck([] { return true; });
    ASSERT_NE(server_.port(), 0);
    settings_.user.DownloadPath = (temp_ / "dl").wstring();
    app_.baseUrl = qorm::string::Utf8ToWide(server_.Url("/files/"));
    app_.ui.catalog.message = [this](const std::wstring& t, const std::wstring&, MessageKind) {
      messages_.push_back(t);
    };
    // answer_ is read when the question is asked, so a test can change the reply between two calls
    // without installing a new callback.
    app_.ui.question = [this](const std::wstring& t, const std::wstring& h, bool default_yes) {
      questions_.push_back(t);
      question_headings_.push_back(h);
      question_defaults_.push_back(default_yes);
      return answer_;
    };
    // Each switch on adds one and each switch off takes one away, so 0 at the end means the calls
    // were balanced.
    app_.ui.wait_cursor = [this](bool on) { cursor_ += on ? 1 : -1; };
    app_.ui.on_query = [this](const CatalogStatement& st) { queries_.push_back(st.sql); };
    app_.ui.set_search_box = [this](const std::wstring& text) { box_ = text; };
    // Opened last, because the database goes into the download folder set above.
    ASSERT_EQ(Doc_openDb(app_.doc, settings_.user.DownloadPath, settings_.user, {}), 0);
  }
  // The check is set through a free function and not held by the fixture, so it is cleared here to
  // keep it from reaching later tests in the same process.
  void TearDown() override { qorm::os::SetNetworkAvailableCheck({}); }

  void Publish(int version, const std::vector<std::pair<std::string, std::string>>& packages) {
    std::string list;
    for (const auto& [name, maker] : packages) {
      list += "0000000001 " + name + "\r\n";
      ASSERT_TRUE(test::WriteZip(
          temp_ / "www" / (name + ".qwk"),
          {{"metadata.xml", test::Metadata("ID-" + name, maker, "robot", "1")},
           {"Preview.png", test::MakePng(4, 4, [](int, int) { return 0xFF808080u; })}}));
      temp_.Write("www/" + name + ".txt", "[common]\n掲載日=20240105\n");
    }
    temp_.Write("www/_catalog.txt", list);
    temp_.Write("www/_cataloginfo.txt", "Version=1.0.0." + std::to_string(version) + "\r\n");
  }

  qorm::test::TempDir temp_;
  // The comma expression creates www before the server starts on it. Members are built in
  // declaration order, so temp_ has to stand above server_, and settings_ above app_; on the way
  // out the server is stopped before its folder is deleted.
  qorm::test::LoopbackHttpServer server_{(fs::create_directories(temp_ / "www"), temp_ / "www")};
  CatalogSettings settings_;
  CatalogApp app_{settings_};
  std::vector<std::wstring> messages_, questions_, question_headings_, queries_;
  std::vector<bool> question_defaults_;
  bool answer_ = false;
  int cursor_ = 0;
  // Starts with text in it, so that a test can tell an emptied box from one never touched.
  std::wstring box_ = L"typed";
};

// The first update returns 2 for the two new packages; the second meets an unchanged server,
// returns 0 and must stay silent.
TEST_F(CatalogAppTest, UpdateShowsTheCompletionNoticeOnlyOnChange) {
  Publish(1, {{"R1", "fanuc"}, {"R2", "Acme"}});
  EXPECT_EQ(App_OnUpdateNow(app_), 2);
  EXPECT_EQ(messages_, std::vector<std::wstring>{kUpdateDone});
  EXPECT_EQ(cursor_, 0) << "the wait cursor ends";
  EXPECT_EQ(app_.doc.records.size(), 2u);
  EXPECT_EQ(app_.tree.nodes[0].text, L"すべてのアイテム (2)");
  EXPECT_EQ(box_, L"") << "the search box is emptied";
  messages_.clear();
  EXPECT_EQ(App_OnUpdateNow(app_), 0);
  EXPECT_TRUE(messages_.empty()) << "nothing changed, nothing shown";
}

TEST_F(CatalogAppTest, StartupOnANewerProgramResetsAndUpdates) {
  Publish(1, {{"R1", "fanuc"}});
  // A file of the user's own in the download folder, which the reset must leave alone.
  temp_.Write("dl/user.doc", "mine");
  EXPECT_EQ(App_startupDecision(app_, Version(1, 0, 0, 0), false), StartupAction::kResetAndUpdate);
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(settings_.user.DBVer.ToText(), L"1.0.0.0");
  EXPECT_EQ(app_.doc.records.size(), 1u);
  EXPECT_TRUE(fs::exists(temp_ / "dl" / "user.doc"));
  // The same program again with a newer catalogue on the server: asked, and No keeps it.
  Publish(2, {{"R1", "fanuc"}, {"R2", "Acme"}});
  answer_ = false;
  EXPECT_EQ(App_startupDecision(app_, Version(1, 0, 0, 0), false), StartupAction::kShowCatalogue);
  EXPECT_EQ(questions_, std::vector<std::wstring>{kNewComponentsQuestion});
  EXPECT_EQ(question_headings_[0], kNewComponentsHeading);
  // Yes is the offered default here, unlike the rebuild question, which offers No.
  EXPECT_TRUE(question_defaults_[0]);
  EXPECT_EQ(app_.doc.records.size(), 1u);
}

// A killed update leaves its temporary list, the writer's temporary of it and its folder of
// fetched packages; the next start removes them and nothing else.
TEST_F(CatalogAppTest, StartupRemovesWhatAKilledUpdateLeftAndNothingElse) {
  Publish(1, {{"R1", "fanuc"}});
  // One of each kind: a list with a six-character ending, the writer's temporary with a further
  // dot in front and an ending of its own, and a folder with a package inside.
  const std::vector<std::string> leftovers = {".~catalog.a1B2c3", "..~catalog.a1B2c3.Xy12Ab",
                                              ".~catalog.Zz9yX8/R1.qwk"};
  // Near misses: an ending of three characters, one of five instead of six, a user's file, and a
  // name that would match but lies in a subfolder, where the cleanup must not look.
  const std::vector<std::string> kept = {".~catalog.txt", ".~catalog.a1B2c", "user.doc",
                                         "ロボット/..~catalog.a1B2c3.Xy12Ab"};
  for (const auto& f : leftovers) temp_.Write("dl/" + f, "x");
  for (const auto& f : kept) temp_.Write("dl/" + f, "mine");
  answer_ = false;
  // Passing the stored DBVer as the program version rules out a reset, and the answer No rules out
  // an update, so the files can only have gone through the startup cleanup itself.
  EXPECT_EQ(App_startupDecision(app_, settings_.user.DBVer, false), StartupAction::kShowCatalogue);
  for (const auto& f : leftovers) EXPECT_FALSE(fs::exists(temp_ / "dl" / f)) << f;
  // The folder itself has to go, not just the package in it.
  EXPECT_FALSE(fs::exists(temp_ / "dl" / ".~catalog.Zz9yX8"));
  for (const auto& f : kept) EXPECT_EQ(qorm::test::ReadBytes(temp_ / "dl" / f), "mine") << f;
}

TEST_F(CatalogAppTest, RebuildAsksWithNoAsDefaultAndNeedsANetwork) {
  Publish(1, {{"R1", "fanuc"}});
  App_OnUpdateNow(app_);
  messages_.clear();
  app_.ui.question = nullptr;  // a facade without a question takes the default: No
  EXPECT_FALSE(App_OnRebuildDb(app_));
  app_.ui.question = [this](const std::wstring& t, const std::wstring&, bool default_yes) {
    questions_.push_back(t);
    question_defaults_.push_back(default_yes);
    return answer_;
  };
  // answer_ is still false, so the question is asked once, refused, and the record stays.
  EXPECT_FALSE(App_OnRebuildDb(app_));
  EXPECT_EQ(questions_, std::vector<std::wstring>{kRebuildQuestion});
  EXPECT_FALSE(question_defaults_[0]);
  EXPECT_EQ(app_.doc.records.size(), 1u);
  answer_ = true;
  EXPECT_TRUE(App_OnRebuildDb(app_));
  EXPECT_EQ(app_.doc.records.size(), 1u) << "fetched again after the reset";
  EXPECT_EQ(messages_, std::vector<std::wstring>{kUpdateDone});

  qorm::os::SetNetworkAvailableCheck([] { return false; });
  messages_.clear();
  questions_.clear();
  // Without a network the notice comes before the question: the user is not asked to confirm a
  // rebuild that cannot fetch anything.
  EXPECT_FALSE(App_OnRebuildDb(app_));
  EXPECT_EQ(messages_, std::vector<std::wstring>{kNoNetwork});
  EXPECT_TRUE(questions_.empty());
}

TEST_F(CatalogAppTest, SettingsCopyBackOnlyOnOk) {
  int refreshed = 0;
  app_.ui.refresh_list = [&] { ++refreshed; };
  // Changes every size and then reports Cancel, so a copy back made regardless of the result would
  // show in the settings.
  app_.ui.run_setup_dialog = [](IconSizes& sizes) {
    sizes = {100, 100, 100, 100, 100, 100};
    return false;
  };
  EXPECT_FALSE(App_OnSettings(app_));
  EXPECT_EQ(GetIconSizes(settings_.user), kDefaultIconSizes) << "Cancel keeps the sizes";
  EXPECT_EQ(refreshed, 0);
  // Index 0 of the sizes is the very large icon; OK stores it and refreshes the list exactly once.
  app_.ui.run_setup_dialog = [](IconSizes& sizes) {
    sizes[0] = 256;
    return true;
  };
  EXPECT_TRUE(App_OnSettings(app_));
  EXPECT_EQ(settings_.user.IconSizeVeryLarge, 256);
  EXPECT_EQ(refreshed, 1);
}

TEST_F(CatalogAppTest, SearchBoxFollowsTheTypingAndANodeClickRestoresOnce) {
  Publish(1, {{"R1", "fanuc"}, {"ROBO", "Acme"}});
  App_OnUpdateNow(app_);
  queries_.clear();
  // The idle handler is called over and over with the current text, so a repeated text must not
  // search again: five calls, three distinct texts, three queries.
  for (const wchar_t* text : {L"r", L"r", L"ro", L"rob", L"rob"}) {
    MainFrame_onIdleSearch(app_, text);
  }
  ASSERT_EQ(queries_.size(), 3u) << "r, ro, rob: three searches";
  EXPECT_NE(queries_[0].find(L"LIKE ?"), std::wstring::npos);
  // Deleting back through ro and r searches twice more, and the empty text runs the selected
  // node's own query, which makes six. Another idle call with an empty box adds none.
  for (const wchar_t* text : {L"ro", L"r", L""}) MainFrame_onIdleSearch(app_, text);
  ASSERT_EQ(queries_.size(), 6u);
  EXPECT_EQ(queries_.back(), L"select * from component") << "deleting all restores the node";
  MainFrame_onIdleSearch(app_, L"");
  EXPECT_EQ(queries_.size(), 6u);

  // A click on a maker node with a search present: the node's query, then one restore.
  MainFrame_onIdleSearch(app_, L"rob");
  queries_.clear();
  const int maker = static_cast<int>(app_.tree.nodes.size()) - 1;  // the last maker
  // The click empties the box and searchText but leaves lastSearch at "rob". That difference makes
  // the next idle call see a change and restore the node; the call after it sees none.
  Tree_OnSelChanged(app_, maker, true);
  EXPECT_EQ(box_, L"");
  EXPECT_EQ(app_.search.searchText, L"");
  EXPECT_EQ(app_.search.lastSearch, L"rob");
  MainFrame_onIdleSearch(app_, box_);
  MainFrame_onIdleSearch(app_, box_);
  // The first entry comes from the click and the second from the first idle call; a third would
  // mean the restore had run twice.
  EXPECT_EQ(queries_,
            (std::vector<std::wstring>{L"select * from component where Manufacturer = ?",
                                       L"select * from component where Manufacturer = ?"}));
  // A keyboard change, or a click on a group node, runs nothing.
  Tree_OnSelChanged(app_, 0, false);
  // Node 2 is a group heading: it becomes the selected node but has no query, so searching is off
  // while it is selected.
  Tree_OnSelChanged(app_, 2, true);
  EXPECT_EQ(queries_.size(), 2u);
  EXPECT_EQ(app_.tree.selected, 2);
  EXPECT_FALSE(Tree_canSearch(app_.tree));
}

// The new-items node on an injected clock: selected by DateUpload, restored after a cleared
// search by the import time Date, and searched without dates.
TEST_F(CatalogAppTest, NewItemsNodeFollowsTheInjectedClock) {
  // Noon on 10 January with a span of 7 days puts the cut-off on 3 January.
  const std::time_t now = test::LocalTime(2024, 1, 10, 12);
  app_.now = [now] { return now; };
  settings_.system.NumberOfDaysOnNewItem = 7;
  auto add = [this](const wchar_t* id, const wchar_t* upload, const wchar_t* date) {
    ComponentRecord r;
    // The same text serves as ID, name and file name, so the results can be compared by ID alone.
    r[kColID] = r[kColName] = r[kColFilename] = id;
    r[kColDateUpload] = upload;
    r[kColDate] = date;
    ASSERT_EQ(CatalogDB_execute(app_.doc.db, InsertComponent(r)), 0);
  };
  add(L"NEW", L"20240107", L"20231201000000");
  add(L"CUTOFF_DAY", L"20240103", L"20231201000000");  // same day as the cut-off: not new
  add(L"IMPORTED", L"20231201", L"20240109000000");
  // The rows went straight into the database without an update, so the records and the tree have
  // to be refreshed by hand.
  Doc_query(app_.doc, SelectAllComponents(), settings_.user);
  Tree_rebuild(app_);
  EXPECT_EQ(app_.tree.nodes[1].text, L"新着 (掲載から7日以内)");
  auto ids = [this] {
    std::vector<std::wstring> out;
    for (const auto& r : app_.doc.records) out.push_back(r[kColID]);
    return out;
  };
  // Selecting goes by upload date: 7 January is after the cut-off, while 3 January and 1 December
  // are not.
  Tree_OnSelChanged(app_, 1, true);
  EXPECT_EQ(ids(), std::vector<std::wstring>{L"NEW"});
  // "%" matches any text in LIKE, so all three rows come back whatever their dates, in the order
  // of their text and not of insertion.
  MainFrame_onIdleSearch(app_, L"%");
  EXPECT_EQ(ids(), (std::vector<std::wstring>{L"CUTOFF_DAY", L"IMPORTED", L"NEW"}));
  // Clearing the search goes by import time instead: only IMPORTED, from 9 January, is recent
  // enough, and NEW, imported on 1 December, drops out.
  MainFrame_onIdleSearch(app_, L"");
  EXPECT_EQ(ids(), std::vector<std::wstring>{L"IMPORTED"});
}

TEST_F(CatalogAppTest, SearchGroupToggleSearchesAgainWithTheBoxText) {
  // Group 4 starts switched off, so one toggle turns it on; the setting changes even though no
  // search runs.
  MainFrame_toggleSearchGroup(app_, 4);
  EXPECT_EQ(settings_.user.Filter(4), 1);
  EXPECT_TRUE(queries_.empty()) << "an empty box searches nothing";
  Tree_rebuild(app_);
  MainFrame_onIdleSearch(app_, L"x");
  queries_.clear();
  // Group 1 starts switched on and goes off; with "x" in the box the search runs again at once,
  // exactly one time.
  MainFrame_toggleSearchGroup(app_, 1);
  EXPECT_EQ(settings_.user.Filter(1), 0);
  EXPECT_EQ(queries_.size(), 1u);
  MainFrame_toggleSearchGroup(app_, 0);
  EXPECT_EQ(settings_.user.Filter(0), 1) << "group 0 stays on";
}

}  // namespace
