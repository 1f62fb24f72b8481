/*
 * Saves FTP presets and the last-used connection values, reads them back, and checks that the
 * password goes to a secret store and not to the preset file or the profile. Saving settings and
 * RememberFtpPassword are separate calls, as are loading and LookupFtpPassword, so loaded settings
 * come back with an empty password. The fixture sends the application data folder to a temporary
 * directory before it works out the preset path, and the last test uses a real secret service.
 */
#include "TorvekRobotEditor/core/ftp_presets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TorvekRobotEditor/core/preset_folder.h"
#include "libQorm/platform/profile.h"
#include "libQorm/string/code_page.h"
#include "tests/support/keyring_session.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using robot_editor::FtpConnectSettings;
using robot_editor::FtpPresets;
using qorm::test::ReadBytes;

// The plain ASCII start lets the tests search file bytes for s3cr without depending on how the
// accented letter is encoded.
constexpr wchar_t kSecret[] = L"s3cr\u00e9t-PASS";

FtpPresets TwoPresets() {
  FtpPresets presets;
  presets[L"ロボット1"] = {L"ロボット1", false, true,  L"192.168.0.10:2121", L"robot", kSecret,
                          L"/home/u/progs",  L"/md"};
  presets[L"anon"] = {L"anon", true, false, L"ctrl.local", L"", L"", L"", L""};
  return presets;
}

class FtpPresetFile : public ::testing::Test {
 protected:
  // The order of these members matters: the environment variable needs the directory's path, and
  // PresetFile is called while the variable is set. They are destroyed in reverse, so the
  // directory outlives the variable's override.
  qorm::test::TempDir temp_;
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", temp_.path().c_str()};
  std::filesystem::path file_ =
      robot_editor::PresetFile(robot_editor::kFtpPresetFileName).ToFsPath();
  qorm::platform::MemorySecretStore store_;
};

TEST_F(FtpPresetFile, RoundTripKeepsPasswordsInTheStoreOnly) {
  EXPECT_EQ(file_, temp_.path() / "Torvek" / "TorvekRobotEditor" / "ftppreset.ini");
  const FtpPresets presets = TwoPresets();
  ASSERT_EQ(robot_editor::SaveFtpPresets(file_, presets), 0);
  // The preset without a password goes through too: an empty password counts as remembered, and
  // looking it up gives empty text.
  for (const auto& [name, s] : presets) {
    ASSERT_TRUE(robot_editor::RememberFtpPassword(store_, robot_editor::FtpPresetSecret(name), name,
                                                  s.password));
  }
  const std::string bytes = ReadBytes(file_);
  EXPECT_EQ(bytes.find("s3cr"), std::string::npos) << "the password never reaches the file";
  EXPECT_NE(bytes.find("Pass=\r\n"), std::string::npos) << bytes;
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  FtpPresets back;
  robot_editor::LoadFtpPresets(file_, back);
  ASSERT_EQ(back.size(), 2u);
  const FtpConnectSettings& robot = back.at(L"ロボット1");
  EXPECT_EQ(robot.address, L"192.168.0.10:2121");
  EXPECT_EQ(robot.user, L"robot");
  EXPECT_TRUE(robot.binary);
  EXPECT_FALSE(robot.anonymous);
  EXPECT_EQ(robot.localPath, L"/home/u/progs");
  EXPECT_EQ(robot.remotePath, L"/md");
  EXPECT_EQ(robot.password, L"");
  EXPECT_EQ(robot_editor::LookupFtpPassword(store_, robot_editor::FtpPresetSecret(L"ロボット1")),
            kSecret);
  EXPECT_TRUE(back.at(L"anon").anonymous);
  EXPECT_EQ(robot_editor::LookupFtpPassword(store_, robot_editor::FtpPresetSecret(L"anon")), L"");
}

TEST_F(FtpPresetFile, WiderFileBecomesOwnerOnlyAndOldPasswordTextIsIgnored) {
  std::filesystem::create_directories(file_.parent_path());
  {
    // The inner block closes the stream, so the text is on disk before the mode is changed and the
    // file is read.
    std::ofstream old(file_);
    old << "[old]\r\nAddress=a\r\nUser=u\r\nPass=1f2e3d4c\r\n";
  }
  ::chmod(file_.c_str(), 0644);
  FtpPresets presets;
  robot_editor::LoadFtpPresets(file_, presets);
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets.at(L"old").password, L"") << "a stored text is never taken as a password";
  // Saving over the existing file must both narrow its mode from 0644 to 0600 and leave out the
  // old Pass text.
  ASSERT_EQ(robot_editor::SaveFtpPresets(file_, presets), 0);
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes(file_).find("1f2e3d4c"), std::string::npos);
}

TEST_F(FtpPresetFile, SemicolonCutsTheValueAndBlanksAreTrimmed) {
  FtpPresets presets;
  // Values do not all survive a round trip: "  host  " comes back as "host", "a;b" as "a" and
  // "/x;y" as "/x".
  presets[L"p"] = {L"p", false, false, L"  host  ", L"a;b", L"", L"/x;y", L""};
  ASSERT_EQ(robot_editor::SaveFtpPresets(file_, presets), 0);
  FtpPresets back;
  robot_editor::LoadFtpPresets(file_, back);
  EXPECT_EQ(back.at(L"p").address, L"host");
  EXPECT_EQ(back.at(L"p").user, L"a");
  EXPECT_EQ(back.at(L"p").localPath, L"/x");
}

TEST_F(FtpPresetFile, MissingFileGivesNoPresetsAndUnwritableFolderFails) {
  // Starting with two presets shows that loading a missing file empties the map instead of leaving
  // the old entries.
  FtpPresets presets = TwoPresets();
  robot_editor::LoadFtpPresets(file_, presets);
  EXPECT_TRUE(presets.empty());
  // The preset folder's place is held by a file: nothing can be written.
  temp_.Write("Torvek", "not a folder");
  EXPECT_EQ(robot_editor::SaveFtpPresets(file_, TwoPresets()), 1);
}

TEST(FtpLastValues, ProfileNeverHoldsThePassword) {
  qorm::platform::MemoryProfile profile;
  qorm::platform::MemorySecretStore store;
  FtpConnectSettings last = TwoPresets().at(L"ロボット1");
  ASSERT_TRUE(robot_editor::SaveFtpLastValues(profile, L"Dialog:355", last));
  ASSERT_TRUE(robot_editor::RememberFtpPassword(store, robot_editor::FtpLastSecret(), L"last",
                                                last.password));
  // Every entry of every section is searched, so a password stored under an unexpected name would
  // also be caught.
  for (const auto& [section, entries] : profile.sections()) {
    for (const auto& [entry, value] : entries) {
      EXPECT_EQ(value.find(L"s3cr"), std::wstring::npos) << qorm::string::WideToUtf8(entry);
    }
  }
  // The default text tells an absent entry from an empty one: Pass is written, with no value.
  EXPECT_EQ(profile.GetString(L"DialogData", L"Dialog:355:Pass", L"missing"), L"");
  // A password written there by another program is not read.
  profile.WriteString(L"DialogData", L"Dialog:355:Pass", L"planted");
  FtpConnectSettings read;
  robot_editor::LoadFtpLastValues(profile, L"Dialog:355", read);
  EXPECT_EQ(read.address, last.address);
  EXPECT_EQ(read.user, last.user);
  EXPECT_TRUE(read.binary);
  EXPECT_EQ(read.password, L"");
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, robot_editor::FtpLastSecret()), kSecret);
}

TEST(FtpLastValues, WithoutAStoreThePasswordIsNotKept) {
  qorm::platform::MemorySecretStore store;
  // With the store unavailable the caller learns of it from the false return, and a later lookup
  // gives empty text.
  store.set_unavailable(true);
  EXPECT_FALSE(robot_editor::RememberFtpPassword(store, robot_editor::FtpLastSecret(), L"last",
                                                 kSecret));
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, robot_editor::FtpLastSecret()), L"");
}

TEST(FtpSecretStore, PresetPasswordsInARealSecretService) {
  // Declared before the store so that the session still exists when the store is destroyed.
  qorm::test::KeyringSession session;
  ASSERT_TRUE(session.ready()) << "gnome-keyring did not start";
  qorm::platform::SessionSecretStore store(std::chrono::seconds(5));
  // The two names differ in their last character only, so the keys must tell them apart or the
  // second password would overwrite the first.
  const auto first = robot_editor::FtpPresetSecret(L"ロボット1");
  const auto second = robot_editor::FtpPresetSecret(L"ロボット2");
  ASSERT_TRUE(robot_editor::RememberFtpPassword(store, first, L"ロボット1", kSecret));
  ASSERT_TRUE(robot_editor::RememberFtpPassword(store, second, L"ロボット2", L"other"));
  ASSERT_TRUE(robot_editor::RememberFtpPassword(store, robot_editor::FtpLastSecret(), L"last",
                                                L"last-one"));
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, first), kSecret);
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, second), L"other");
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, robot_editor::FtpLastSecret()), L"last-one");
  // An emptied password is removed, the others stay.
  ASSERT_TRUE(robot_editor::RememberFtpPassword(store, first, L"ロボット1", L""));
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, first), L"");
  EXPECT_EQ(robot_editor::LookupFtpPassword(store, second), L"other");
}

}  // namespace
