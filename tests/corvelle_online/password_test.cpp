// The password of the online database: asked when none is known or the last connect failed,
// stored when it connects, kept for the process when no secret store answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Corvelle/online/brevnik_search.h"
#include "tests/corvelle_online/pg_server.h"
#include "tests/corvelle_online/recording_ui.h"

namespace {

using namespace BrevnikLib;
using corvelle::test::RecordingUi;

class OnlinePassword : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetProcessPassword();
    if (!corvelle::test::StartPgCase(server_, seeder_, settings_)) {
      GTEST_SKIP() << "the PostgreSQL fixture did not run";
    }
    ASSERT_TRUE(seeder_->ok());
    seeder_->Exec("INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
                  "VALUES ('A', 1, 'a', 100, 1, 1)");
    connection_ = CBrevnikDBAccess(settings_->profile, settings_->secrets).Settings();
  }
  void TearDown() override { ForgetProcessPassword(); }

  // One search as a new result dialog runs it; true when it listed the tool.
  bool Search(RecordingUi& ui) {
    CBrevnikDBAccess db(settings_->profile, settings_->secrets);
    BrevnikSearch search(db, ui);
    return search.Run(BrevnikFindCondition(), {}) && search.records().size() == 1;
  }

  std::string Stored() {
    std::string password;
    if (settings_->secrets.Lookup(PasswordAttributes(connection_), password) !=
        qorm::platform::SecretResult::kOk) {
      return "(none)";
    }
    return password;
  }

  std::wstring Right() const {
    const std::string& p = server_.at("PG_PASSWORD");
    return std::wstring(p.begin(), p.end());
  }

  std::map<std::string, std::string> server_;
  std::unique_ptr<corvelle::test::PgSeeder> seeder_;
  std::unique_ptr<corvelle::test::PgClientSettings> settings_;
  ConnectionSettings connection_;
};

TEST_F(OnlinePassword, StoredPasswordConnectsWithoutAsking) {
  RecordingUi ui;
  EXPECT_TRUE(Search(ui));
  EXPECT_EQ(ui.password_prompts, 0);
}

TEST_F(OnlinePassword, MissingPasswordIsAskedAndTheTypedOneStored) {
  ASSERT_TRUE(ClearPassword(settings_->secrets, connection_));
  RecordingUi ui;
  ui.typed_password = Right();
  EXPECT_TRUE(Search(ui));
  EXPECT_EQ(ui.password_prompts, 1);
  EXPECT_EQ(Stored(), server_.at("PG_PASSWORD"));

  RecordingUi again;
  EXPECT_TRUE(Search(again));
  EXPECT_EQ(again.password_prompts, 0);
}

TEST_F(OnlinePassword, WrongStoredPasswordFailsThenTheNextSearchAsksAndStoresTheTypedOne) {
  ASSERT_TRUE(StorePassword(settings_->secrets, connection_, "wrong"));
  RecordingUi first;
  first.typed_password = Right();  // not asked: a password is stored
  EXPECT_FALSE(Search(first));
  EXPECT_EQ(first.password_prompts, 0);
  EXPECT_EQ(first.warnings, std::vector<int>{kStrConnectFailed});

  RecordingUi second;
  second.typed_password = Right();
  EXPECT_TRUE(Search(second));
  EXPECT_EQ(second.password_prompts, 1);
  EXPECT_EQ(Stored(), server_.at("PG_PASSWORD"));
}

TEST_F(OnlinePassword, WrongTypedPasswordKeepsTheStoredOneAndCancelGoesOnWithIt) {
  ASSERT_TRUE(ClearPassword(settings_->secrets, connection_));
  RecordingUi typo;
  typo.typed_password = L"typo";
  EXPECT_FALSE(Search(typo));
  EXPECT_EQ(Stored(), "(none)");

  // Stored meanwhile (another program of the pack, say): the last connect failed, so the
  // next search asks; Cancel goes on with the stored password.
  ASSERT_TRUE(StorePassword(settings_->secrets, connection_, server_.at("PG_PASSWORD")));
  RecordingUi cancel;
  EXPECT_TRUE(Search(cancel));
  EXPECT_EQ(cancel.password_prompts, 1);
}

TEST_F(OnlinePassword, WithoutASecretStoreTheTypedPasswordIsKeptForTheProcessOnly) {
  settings_->secrets.set_unavailable(true);
  RecordingUi ui;
  ui.typed_password = Right();
  EXPECT_TRUE(Search(ui));
  EXPECT_EQ(ui.password_prompts, 1);

  RecordingUi again;  // a later search of the same process
  EXPECT_TRUE(Search(again));
  EXPECT_EQ(again.password_prompts, 0);

  settings_->secrets.set_unavailable(false);
  ASSERT_TRUE(ClearPassword(settings_->secrets, connection_));
  EXPECT_EQ(Stored(), "(none)");
  ForgetProcessPassword();  // a new process
  RecordingUi later;
  EXPECT_FALSE(Search(later));
  EXPECT_EQ(later.password_prompts, 1);
}

}  // namespace
