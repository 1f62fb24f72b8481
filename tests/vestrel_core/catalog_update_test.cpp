/*
 * Runs the catalogue update against a loopback HTTP server and a temporary download folder, then
 * compares database rows, files, local list, version and messages with what should remain. A test
 * usually publishes and fetches a first version, publishes a second or plants a fault, and updates
 * again. Publish and Fault write into the server's folder www, the update writes into dl, and
 * RecordingUi takes the place of the windows. Many tests end with a sound server and one more
 * update, to show that a failure left a state from which the next run recovers.
 */
#include "TorvekVestrel/core/catalog_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "TorvekVestrel/core/catalog_list.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/vestrel_core/package_fixture.h"

namespace {

using namespace vestrel;
namespace fs = std::filesystem;

const wchar_t kNetworkError[] =
    L"ネットワークエラーが発生しました。\nTorvek ヴェストレルサーバーへ接続できませんでした。";

// Records what the update shows, and cancels once the wait window reached `cancel_at_step`.
struct RecordingUi {
  struct Message {
    std::wstring text, heading;
    MessageKind kind;
  };
  struct Wait {
    std::wstring title;
    int steps, icon;
    bool cancel_button;
  };
  std::vector<Message> messages;
  std::vector<Wait> waits;
  std::vector<std::wstring> texts;
  // A negative value means the update is not cancelled.
  int cancel_at_step = -1;
  int steps = 0;

  // The callbacks hold a pointer to this object, so it must stay in place and outlive the returned
  // CatalogUi.
  CatalogUi Ui() {
    CatalogUi ui;
    ui.message = [this](const std::wstring& t, const std::wstring& h, MessageKind k) {
      messages.push_back({t, h, k});
    };
    ui.open_wait = [this](const std::wstring& t, int s, int i, bool c) {
      waits.push_back({t, s, i, c});
      // Steps are counted per window, while texts collects the steps of all windows in one list.
      steps = 0;
    };
    ui.step_wait = [this](const std::wstring& t) {
      texts.push_back(t);
      ++steps;
    };
    // With cancel_at_step 2 the answer is false after the first step text and true from the second
    // on.
    ui.cancelled = [this] { return cancel_at_step >= 0 && steps >= cancel_at_step; };
    return ui;
  }
};

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The check is replaced for the whole process, so the result does not depend on the machine's
    // network; TearDown puts an empty function back for the tests that follow.
    qorm::os::SetNetworkAvailableCheck([] { return true; });
    ASSERT_NE(server_.port(), 0);
    ASSERT_EQ(CatalogDB_open(db_, Dl().wstring()), 0);
  }
  void TearDown() override { qorm::os::SetNetworkAvailableCheck({}); }

  fs::path Www() const { return temp_.path() / "www"; }
  fs::path Dl() const { return temp_.path() / "dl"; }
  // Ends in a slash because file names are appended to it; Has looks for the same "/files/" prefix
  // in the request log.
  std::wstring Base() const { return qorm::string::Utf8ToWide(server_.Url("/files/")); }

  // The server's content: the list, the version and one package per entry.
  void Publish(int version, const std::vector<std::pair<std::string, int>>& packages) {
    // Each list line is a revision padded to ten digits, a space and the name: revision 2 of A
    // becomes "0000000002 A". Packages of an earlier version stay on the server unless the test
    // deletes them, and so do planted faults.
    std::string list;
    for (const auto& [name, revision] : packages) {
      char line[32];
      std::snprintf(line, sizeof line, "%010d ", revision);
      list += line + name + "\r\n";
      // The ID in the package is "ID-" plus its name, which is why rows later appear as "ID-A:2"
      // for revision 2 of A.
      ASSERT_TRUE(vestrel::test::WriteZip(
          Www() / (name + ".qwk"),
          {{"metadata.xml",
            vestrel::test::Metadata("ID-" + name, "fanuc", "robot", std::to_string(revision))},
           {"Preview.png", preview_}}));
      temp_.Write("www/" + name + ".txt", "[common]\n掲載日=20240105\n");
    }
    temp_.Write("www/_catalog.txt", list);
    temp_.Write("www/_cataloginfo.txt", "Version=1.0.0." + std::to_string(version) + "\r\n");
  }
  // The fault is a file beside the served one, and its content names the kind. It lasts until that
  // file is removed.
  void Fault(const std::string& file, const std::string& kind) {
    temp_.Write("www/" + file + ".fault", kind);
  }
  // Reading also deletes the log, so a call returns the requests since the previous call. Call it
  // once before an update to drop earlier traffic; if nothing was logged the list is empty.
  std::vector<std::string> Requests() {
    std::vector<std::string> lines;
    std::ifstream in(Www() / ".requests");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(Www() / ".requests");
    return lines;
  }
  static bool Has(const std::vector<std::string>& requests, const std::string& file) {
    return std::find(requests.begin(), requests.end(), "/files/" + file) != requests.end();
  }
  // Gives "ID:revision" texts in sorted order, so a comparison does not depend on the order in
  // which the database returns rows.
  std::vector<std::wstring> RowIds() {
    std::vector<ComponentRecord> rows;
    EXPECT_EQ(CatalogDB_select(db_, SelectAllComponents(), rows), 0);
    std::vector<std::wstring> ids;
    for (const auto& r : rows) ids.push_back(r[kColID] + L":" + r[kColRevision]);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Goes through the program's own parser, so tests compare entries and not the exact bytes of the
  // file.
  std::vector<CatalogEntry> ReadLocalList() {
    std::vector<std::wstring> lines;
    std::ifstream in(Dl() / "_catalog.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(qorm::string::Utf8ToWide(line));
    return ParseCatalogList(lines);
  }
  // No temporary file of the update is left in the download folder.
  void ExpectNoTemporaries() {
    for (const auto& entry : fs::directory_iterator(Dl())) {
      // The names the update gives its temporaries begin with a dot, and no other file is expected
      // to, so the first character is enough.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
  // Every file of the download folder but the database, with its bytes.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Dl())) {
      const std::string name = entry.path().filename().string();
      // The prefix test also leaves out side files whose names start with the database's name.
      // Rows are compared through RowIds instead.
      if (name.rfind("_catalog.db", 0) != 0) files[name] = qorm::test::ReadBytes(entry.path());
    }
    return files;
  }
  // Returns the number of packages fetched plus those removed, or -1 on failure. A fetched package
  // whose import is refused still counts.
  int Update(RecordingUi& ui, const CatalogFetchLimits& limits = {}) {
    return CatalogDB_updateFromServer(db_, Dl().wstring(), Base(), ui.Ui(), nullptr, limits);
  }

  // v1 (A1 B1 C1) fetched, then v2 (A2 B0 D1) published.
  void UpdateToV1ThenPublishV2() {
    // Covers the four ways an entry can change: A rises to 2, B falls to 0, C disappears and D is
    // new.
    Publish(1, {{"A", 1}, {"B", 1}, {"C", 1}});
    RecordingUi ui;
    ASSERT_EQ(Update(ui), 3);
    ASSERT_TRUE(ui.messages.empty());
    // Drops the requests of the first update, so that later checks see those of the second.
    Requests();
    // Publish does not delete old packages, so C has to be taken off the server by hand.
    fs::remove(Www() / "C.qwk");
    fs::remove(Www() / "C.txt");
    Publish(2, {{"A", 2}, {"B", 0}, {"D", 1}});
  }

  // Must be declared before server_, whose initializer uses this path, and before db_, which is
  // then destroyed while the folder still exists.
  qorm::test::TempDir temp_;
  // The comma expression creates www first and then passes its path, so the folder exists when the
  // server is constructed.
  qorm::test::LoopbackHttpServer server_{
      (fs::create_directories(temp_.path() / "www"), temp_.path() / "www")};
  CCatalogDB db_;
  // An opaque gradient: x * 6 reaches 234 and y * 8 reaches 232, so both stay within their byte
  // and do not spill into the next colour.
  std::string preview_ = vestrel::test::MakePng(
      40, 30, [](int x, int y) { return 0xFF000000u | (x * 6u) << 16 | y * 8u; });
};

TEST_F(UpdateTest, V1ThenV2FetchesChangedAndRemovesGone) {
  UpdateToV1ThenPublishV2();
  RecordingUi ui;
  EXPECT_TRUE(App_checkServerVersion(Dl().wstring(), Base())) << "v1 here, v2 on the server";
  // The version check made a request of its own; dropping it leaves the log to the update.
  Requests();
  // Two fetched, A and D, plus C removed.
  EXPECT_EQ(Update(ui), 3);
  EXPECT_TRUE(ui.messages.empty());
  const auto requests = Requests();
  EXPECT_TRUE(Has(requests, "A.qwk"));
  EXPECT_TRUE(Has(requests, "D.txt"));
  EXPECT_FALSE(Has(requests, "B.qwk")) << "a lower revision is not fetched";
  // B's row stays at revision 1, because nothing was fetched for it, while the local list takes
  // over the server's 0.
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1", L"ID-D:1"}));
  // D.txt was requested but must not stay: the properties file is gone once the package is
  // imported. C's package and thumbnail go along with its row.
  for (const char* gone : {"C.qwk", "C.bmp", "C.txt", "D.txt"})
    EXPECT_FALSE(fs::exists(Dl() / gone)) << gone;
  EXPECT_TRUE(fs::exists(Dl() / "D.bmp"));
  EXPECT_EQ(ReadLocalList(), (std::vector<CatalogEntry>{{2, L"A"}, {0, L"B"}, {1, L"D"}}));
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), "Version=1.0.0.2\r\n");
  EXPECT_FALSE(App_checkServerVersion(Dl().wstring(), Base()));
  ASSERT_EQ(ui.waits.size(), 2u);
  EXPECT_EQ(ui.waits[0].title, L"ダウンロード");
  // One step for each package to fetch, A and D; B and C add none.
  EXPECT_EQ(ui.waits[0].steps, 2);
  EXPECT_EQ(ui.waits[0].icon, 335);
  EXPECT_TRUE(ui.waits[0].cancel_button);
  EXPECT_EQ(ui.waits[1].title, L"ローカルデータベース構築中...");
  EXPECT_FALSE(ui.waits[1].cancel_button);
  EXPECT_EQ(
      ui.texts[0],
      L"Torvek ヴェストレルサーバーから更新されたコンポーネントをダウンロードしています...\n\nA");
  ExpectNoTemporaries();

  // Unchanged server: nothing to do.
  EXPECT_EQ(Update(ui), 0);
}

struct FetchFault {
  const char* name;
  const char* kind;  // "404", "500", "cut", "stall"
};

const FetchFault kFetchFaults[] = {
    {"missing_404", "404"}, {"status_500", "500"}, {"cut_mid_body", "cut"}, {"stall", "stall"}};

class UpdateFault : public UpdateTest, public ::testing::WithParamInterface<FetchFault> {};

TEST_P(UpdateFault, FailedPackageLosesNothingAndComesNextTime) {
  UpdateToV1ThenPublishV2();
  const std::string kind = GetParam().kind;
  if (kind == "404") {
    // A missing file makes the server answer 404 by itself. It is renamed, not deleted, so the
    // same package can come back below.
    fs::rename(Www() / "D.qwk", Www() / "D.qwk.away");
  } else {
    Fault("D.qwk", kind);
  }
  RecordingUi ui;
  EXPECT_EQ(Update(ui), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kNetworkError);
  EXPECT_EQ(ui.messages[0].heading, L"ダウンロードエラー");
  EXPECT_EQ(ui.messages[0].kind, MessageKind::kWarning);
  // A (fetched before the failure) is imported; C, gone from the list, stays until an update
  // fetches every package.
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1", L"ID-C:1"}));
  // The list mixes both versions: A and B as the server has them, C kept, D left out. D's absence
  // is what makes the next update fetch it.
  EXPECT_EQ(ReadLocalList(), (std::vector<CatalogEntry>{{2, L"A"}, {0, L"B"}, {1, L"C"}}));
  for (const char* kept : {"C.qwk", "C.bmp"}) EXPECT_TRUE(fs::exists(Dl() / kept)) << kept;
  EXPECT_FALSE(fs::exists(Dl() / "D.qwk"));
  // The old version number stays after a partial update, so the version check that follows still
  // reports something to do.
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), "Version=1.0.0.1\r\n");
  EXPECT_TRUE(App_checkServerVersion(Dl().wstring(), Base()));
  ExpectNoTemporaries();

  // D is back: the next update fetches only D, and removes C.
  fs::remove(Www() / "D.qwk.fault");
  if (kind == "404") fs::rename(Www() / "D.qwk.away", Www() / "D.qwk");
  // Drops the requests of the failed run, which had fetched A, or the check that A is not
  // requested again would be wrong.
  Requests();
  RecordingUi again;
  // D fetched and C removed. A is skipped because the local list already records its revision 2.
  EXPECT_EQ(Update(again), 2);
  const auto requests = Requests();
  EXPECT_TRUE(Has(requests, "D.qwk"));
  EXPECT_FALSE(Has(requests, "A.qwk"));
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1", L"ID-D:1"}));
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), "Version=1.0.0.2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Update, UpdateFault, ::testing::ValuesIn(kFetchFaults),
                         CaseName<FetchFault>);

TEST_F(UpdateTest, CancelAfterTheFirstPackageIsSilentAndTheRestComesNextTime) {
  UpdateToV1ThenPublishV2();
  RecordingUi ui;
  // A is the first step and D the second, so the cancel takes hold once D is announced and before
  // it is stored.
  ui.cancel_at_step = 2;
  EXPECT_EQ(Update(ui), 1) << "A fetched; C stays until an update fetches every package";
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1", L"ID-C:1"}));
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), "Version=1.0.0.1\r\n");
  RecordingUi again;
  EXPECT_EQ(Update(again), 2) << "D fetched, C removed";
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1", L"ID-D:1"}));
}

TEST_F(UpdateTest, ListOrVersionNotFetchedChangesNothing) {
  Publish(1, {{"A", 1}});
  RecordingUi first;
  ASSERT_EQ(Update(first), 1);
  // The bytes are taken before version 2 is published; each of the four failing runs below has to
  // leave exactly these.
  const std::string list = qorm::test::ReadBytes(Dl() / "_catalog.txt");
  const std::string info = qorm::test::ReadBytes(Dl() / "_catalog.info");
  Publish(2, {{"A", 2}});
  for (const char* file : {"_catalog.txt", "_cataloginfo.txt"}) {
    // Two files times two faults, missing and status 500. Each turn has to undo its fault at the
    // end, or the next one would fail for the wrong reason.
    for (const bool missing : {true, false}) {
      const fs::path served = Www() / file;
      if (missing) {
        fs::rename(served, Www() / "away");
      } else {
        Fault(file, "500");
      }
      RecordingUi ui;
      EXPECT_EQ(Update(ui), -1) << file;
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, kNetworkError);
      EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.txt"), list);
      EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), info);
      EXPECT_EQ(RowIds(), std::vector<std::wstring>{L"ID-A:1"});
      if (missing) {
        fs::rename(Www() / "away", served);
      } else {
        fs::remove(Www() / (std::string(file) + ".fault"));
      }
    }
  }
  ExpectNoTemporaries();
}

TEST_F(UpdateTest, ImportFailuresAreNamedInOneWarningAndLeaveNoFile) {
  Publish(1, {{"A", 1}, {"B", 1}});
  // B carries A's ID: its row is refused.
  ASSERT_TRUE(vestrel::test::WriteZip(
      Www() / "B.qwk", {{"metadata.xml", vestrel::test::Metadata("ID-A", "abb", "robot")}}));
  RecordingUi ui;
  // Both packages arrived, so both count, although B's row was refused. A refused import gives a
  // warning, not -1.
  EXPECT_EQ(Update(ui), 2);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, L"次のコンポーネントは取り込めませんでした。\nB");
  EXPECT_EQ(ui.messages[0].heading, L"インポートエラー");
  EXPECT_EQ(ReadLocalList(), (std::vector<CatalogEntry>{{1, L"A"}})) << "B is fetched again";
  for (const char* never : {"B.qwk", "B.txt", "B.bmp"}) {
    EXPECT_FALSE(fs::exists(Dl() / never)) << never << " left where no row or line names it";
  }
  ExpectNoTemporaries();
}

TEST_F(UpdateTest, EmptyFolderIsRefused) {
  RecordingUi ui;
  // The folder is checked before anything is fetched into it, and the user is told to look at the
  // settings instead of seeing the network error.
  EXPECT_EQ(CatalogDB_updateFromServer(db_, L"", Base(), ui.Ui()), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, L"ダウンロードフォルダが異常です\n設定を確認して下さい。");
  EXPECT_EQ(ui.messages[0].heading, L"ダウンロードフォルダエラー");
  EXPECT_TRUE(App_checkServerVersion(L"", Base())) << "no local version file";
}

// Answers that are no list, served with status 200.
struct ListAnswer {
  const char* name;
  const char* body;
};

// Taken as a list, each of these bodies would name no package, and an update would then remove the
// whole local catalogue.
const ListAnswer kNotLists[] = {
    {"html_error_page",
     "<!DOCTYPE html>\r\n<html><head><title>503 Service Unavailable</title></head>\r\n"
     "<body><h1>Service Unavailable</h1></body></html>\r\n"},
    {"empty_body", ""},
    {"blank_body", "  \r\n\t\r\n"},
};

class UpdateNotAList : public UpdateTest, public ::testing::WithParamInterface<ListAnswer> {};

TEST_P(UpdateNotAList, ListAnswerThatIsNoListKeepsTheLocalCatalogue) {
  Publish(1, {{"A", 1}, {"B", 1}});
  RecordingUi first;
  ASSERT_EQ(Update(first), 2);
  const auto files = Snapshot();
  const auto rows = RowIds();
  temp_.Write("www/_catalog.txt", GetParam().body);
  // The version is raised as well, so accepting it without the list would show up in the snapshot.
  temp_.Write("www/_cataloginfo.txt", "Version=1.0.0.2\r\n");
  RecordingUi ui;
  EXPECT_EQ(Update(ui), -1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kNetworkError);
  EXPECT_EQ(ui.messages[0].heading, L"ダウンロードエラー");
  EXPECT_EQ(RowIds(), rows);
  EXPECT_EQ(Snapshot(), files) << "rows, packages, thumbnails, list and version stay";
  ExpectNoTemporaries();

  // A list again: an update as usual.
  Publish(2, {{"A", 2}, {"B", 1}});
  RecordingUi again;
  // A alone has a higher revision than the kept local list, so one package is fetched.
  EXPECT_EQ(Update(again), 1);
  EXPECT_EQ(RowIds(), (std::vector<std::wstring>{L"ID-A:2", L"ID-B:1"}));
}

INSTANTIATE_TEST_SUITE_P(PackageUpdate, UpdateNotAList, ::testing::ValuesIn(kNotLists),
                         CaseName<ListAnswer>);

// The same empty body that is refused over an existing catalogue is accepted here, where there are
// no local packages to lose. The version is stored and no message appears.
TEST_F(UpdateTest, EmptyListOnAFreshFolderIsAnEmptyCatalogue) {
  temp_.Write("www/_catalog.txt", "");
  temp_.Write("www/_cataloginfo.txt", "Version=1.0.0.1\r\n");
  RecordingUi ui;
  EXPECT_EQ(Update(ui), 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "_catalog.info"), "Version=1.0.0.1\r\n");
}

// A changed package whose new files do not both arrive, or do not import.
struct ReplaceFault {
  const char* name;
  const char* file;
  const char* kind;  // "404", a fault of the server, or "unreadable" metadata
};

// The first four break the fetch of one of A's two files. In the last one both files arrive but
// the package cannot be read.
const ReplaceFault kReplaceFaults[] = {
    {"properties_missing", "A.txt", "404"},
    {"properties_status_500", "A.txt", "500"},
    {"properties_cut", "A.txt", "cut"},
    {"package_cut", "A.qwk", "cut"},
    {"package_not_importable", "A.qwk", "unreadable"},
};

class UpdateReplace : public UpdateTest, public ::testing::WithParamInterface<ReplaceFault> {};

TEST_P(UpdateReplace, ChangedPackageKeepsItsOldFilesUntilTheNewOnesImported) {
  Publish(1, {{"A", 1}});
  RecordingUi first;
  ASSERT_EQ(Update(first), 1);
  const std::string old_qwk = qorm::test::ReadBytes(Dl() / "A.qwk");
  const std::string old_bmp = qorm::test::ReadBytes(Dl() / "A.bmp");
  // Guards the later comparison: with an empty thumbnail here, equal bytes would say nothing about
  // the old file having been kept.
  ASSERT_FALSE(old_bmp.empty());

  Publish(2, {{"A", 2}});
  const std::string kind = GetParam().kind;
  if (kind == "404") {
    fs::remove(Www() / GetParam().file);
  } else if (kind == "unreadable") {
    // A valid zip with metadata that breaks off, so the fetch succeeds and the failure comes at
    // import. Hence the result 1 with an import error, and not -1.
    ASSERT_TRUE(vestrel::test::WriteZip(Www() / "A.qwk", {{"metadata.xml", "<metadata><id>"}}));
  } else {
    Fault(GetParam().file, kind);
  }
  RecordingUi ui;
  const int result = Update(ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  if (kind == "unreadable") {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ui.messages[0].heading, L"インポートエラー");
  } else {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ui.messages[0].text, kNetworkError);
  }
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "A.qwk"), old_qwk);
  EXPECT_EQ(qorm::test::ReadBytes(Dl() / "A.bmp"), old_bmp);
  EXPECT_FALSE(fs::exists(Dl() / "A.txt"));
  EXPECT_EQ(RowIds(), std::vector<std::wstring>{L"ID-A:1"});
  // The recorded revision stays 1; had it moved to 2, the next update would regard A as current
  // and not fetch it.
  EXPECT_EQ(ReadLocalList(), (std::vector<CatalogEntry>{{1, L"A"}}));
  ExpectNoTemporaries();

  // A sound server: the next update replaces the package.
  fs::remove(Www() / (std::string(GetParam().file) + ".fault"));
  // Writes the package and its properties again, which also restores a file deleted or spoiled
  // above.
  Publish(2, {{"A", 2}});
  RecordingUi again;
  EXPECT_EQ(Update(again), 1);
  EXPECT_TRUE(again.messages.empty());
  EXPECT_EQ(RowIds(), std::vector<std::wstring>{L"ID-A:2"});
  EXPECT_NE(qorm::test::ReadBytes(Dl() / "A.qwk"), old_qwk);
  ExpectNoTemporaries();
}

INSTANTIATE_TEST_SUITE_P(PackageUpdate, UpdateReplace, ::testing::ValuesIn(kReplaceFaults),
                         CaseName<ReplaceFault>);

// Fetches that never end: each is cut at its size cap or deadline. The deadlines and the
// package caps are shortened here; the list's cap and the refusal of a declared length over
// the package cap are the program's own.
struct NeverEnding {
  const char* name;
  const char* file;
  const char* fault;
};

// List and version fail before any package is fetched, the D cases after the new list was read. In
// both groups the local files must stay as they were.
const NeverEnding kNeverEnding[] = {
    {"list_endless", "_catalog.txt", "endless"},
    {"list_trickle", "_catalog.txt", "trickle 400"},
    {"version_trickle", "_cataloginfo.txt", "trickle 400"},
    {"package_declares_a_terabyte", "D.qwk", "lying"},
    {"package_endless", "D.qwk", "endless"},
    {"properties_endless", "D.txt", "endless"},
    {"package_trickle_is_cancelled", "D.qwk", "trickle 400"},
};

class UpdateBound : public UpdateTest, public ::testing::WithParamInterface<NeverEnding> {};

TEST_P(UpdateBound, FetchThatNeverEndsIsCutAtItsBound) {
  Publish(1, {{"A", 1}});
  RecordingUi first;
  ASSERT_EQ(Update(first), 1);
  const auto files = Snapshot();
  // A keeps its revision, so D is the one package to fetch and the fault cannot be hidden by
  // another success.
  Publish(2, {{"A", 1}, {"D", 1}});
  Fault(GetParam().file, GetParam().fault);
  CatalogFetchLimits limits;
  limits.list.deadline_ms = 1500;
  limits.version.deadline_ms = 1500;
  // 1 << 20 is 1 MiB, small enough for an endless body to reach it quickly over loopback.
  limits.package.max_bytes = 1 << 20;
  limits.properties.max_bytes = 1 << 20;
  const bool cancel = std::string(GetParam().name) == "package_trickle_is_cancelled";
  RecordingUi ui;
  CatalogUi callbacks = ui.Ui();
  // Counts the questions in the cancel case alone, since the && below stops before the increment
  // when cancel is false.
  int asked = 0;
  // The first question comes before D's fetch, the later ones while it runs.
  callbacks.cancelled = [&] { return cancel && ++asked > 1; };
  const auto start = std::chrono::steady_clock::now();
  // Called directly because Update would build its callbacks from ui.Ui() and lose the replaced
  // cancelled.
  const int result =
      CatalogDB_updateFromServer(db_, Dl().wstring(), Base(), callbacks, nullptr, limits);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6))
      << "the bound is 1.5 s for a deadline, a second for a cancel";
  if (cancel) {
    EXPECT_GT(asked, 1) << "cancelled during the fetch";
    // A cancel is not an error: nothing was fetched or removed, so the count is 0 and no message
    // is shown.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ui.messages.empty());
  } else {
    EXPECT_EQ(result, -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kNetworkError);
  }
  EXPECT_EQ(RowIds(), std::vector<std::wstring>{L"ID-A:1"});
  EXPECT_EQ(Snapshot(), files);
  ExpectNoTemporaries();
}

INSTANTIATE_TEST_SUITE_P(PackageUpdate, UpdateBound, ::testing::ValuesIn(kNeverEnding),
                         CaseName<NeverEnding>);

TEST_F(UpdateTest, StartupVersionCheckEndsAtItsDeadline) {
  Publish(1, {{"A", 1}});
  RecordingUi first;
  ASSERT_EQ(Update(first), 1);
  Publish(2, {{"A", 1}});
  Fault("_cataloginfo.txt", "trickle 400");
  CatalogFetchLimits limits;
  // The startup check has a limit of its own, separate from the version limit that the update
  // uses.
  limits.startup_version.deadline_ms = 1500;
  const auto start = std::chrono::steady_clock::now();
  // A version that cannot be read in time gives false, so the check reports no update although
  // version 2 is on the server.
  EXPECT_FALSE(App_checkServerVersion(Dl().wstring(), Base(), limits));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ExpectNoTemporaries();
}

TEST(UpdateTemporaries, OnlyTheUpdatesOwnNames) {
  // The plain form is ".~catalog." and six letters or digits. The second form wraps such a name
  // once more, with another leading dot and another suffix of six.
  for (const wchar_t* name : {L".~catalog.a1B2c3", L"..~catalog.a1B2c3.Xy12Ab"}) {
    EXPECT_TRUE(IsUpdateTemporary(name)) << name;
  }
  // Each name misses the pattern in one respect, such as a suffix of five or seven characters, a
  // '-' inside it, no leading dot, a wrapped name without its second suffix, or something after
  // the end.
  for (const wchar_t* name :
       {L".~catalog.txt", L".~catalog.a1B2c", L".~catalog.a1B2c34", L"..~catalog.a1B2c3",
        L"..~catalog.a1B2c3.Xy12A", L".~catalog.a1-2c3", L"~catalog.a1B2c3", L"_catalog.txt",
        L"..~catalog.a1B2c3.Xy12Ab.bak"}) {
    EXPECT_FALSE(IsUpdateTemporary(name)) << name;
  }
}

}  // namespace
