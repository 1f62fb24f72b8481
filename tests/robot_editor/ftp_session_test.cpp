/*
 * Runs an FTP session against a loopback server and checks what the user would see: the return
 * value, the status text and the exact log lines, along with the files on both sides. The fixture
 * owns the server, a local directory, the session and the text its log callback gathers; Connect
 * comes before any transfer, and rows are indexes into the session's current entries. The fault
 * cases share one setup and then break one thing each, such as the login or the connection, and
 * expect one failure with an Error line first in the log.
 */
#include "TorvekRobotEditor/core/ftp_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::test::LoopbackFtpServer;
using qorm::test::ReadBytes;
using qorm::test::TempDir;
using robot_editor::FtpConnectSettings;
using robot_editor::FtpSession;

// The low byte of i * 131 repeats after 256 bytes, so i / 977 is added to shift the pattern: byte
// 0 and byte 256 are 0 but byte 1024 is 1. A moved or missing block thus changes the content.
std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return bytes;
}

class FtpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 means the server never came up; without this stop each test would fail later with a
    // less clear connection error.
    ASSERT_NE(server_.port(), 0) << "the loopback FTP server did not start";
    session_.client.connect_timeout_ms = 2000;
    session_.client.idle_timeout_ms = 2000;
    session_.log = [this](std::wstring_view text) { log_ += text; };
  }

  int Connect(const std::string& user, const std::string& password, bool binary = true) {
    FtpConnectSettings s;
    s.address = qorm::string::Utf8ToWide(server_.Address());
    s.user = qorm::string::Utf8ToWide(user);
    s.password = qorm::string::Utf8ToWide(password);
    s.binary = binary;
    return session_.Connect(s);
  }
  // The index of entry `name`; -1 when it is not listed.
  int Row(const std::wstring& name) const {
    // A row stays valid just until the entries are read again, so callers look it up right before
    // use.
    for (size_t i = 0; i < session_.entries.size(); ++i) {
      if (session_.entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  std::wstring Address() const { return qorm::string::Utf8ToWide(server_.Address()); }

  LoopbackFtpServer server_;
  TempDir local_;
  FtpSession session_;
  std::wstring log_;
};

TEST_F(FtpSessionTest, ConnectWalkAndLogAsTheWindowShows) {
  std::filesystem::create_directories(server_.root() / "sub");
  ASSERT_EQ(Connect("full", "fullpw"), 0);
  EXPECT_EQ(session_.StatusText(), L" /");
  EXPECT_EQ(log_, L"FTPサーバーへ接続中(" + Address() + L")...OK\r\nファイルリスト取得中 </>...OK\r\n");
  log_.clear();
  // A successful move logs only the new listing; the line for the move itself shows up when it
  // fails.
  ASSERT_EQ(session_.EnterFolder(Row(L"sub")), 0);
  EXPECT_EQ(session_.StatusText(), L" /sub");
  EXPECT_EQ(log_, L"ファイルリスト取得中 </sub>...OK\r\n");
  // -1 goes up to the parent folder; Row gives the same value for a name it cannot find.
  ASSERT_EQ(session_.EnterFolder(-1), 0);
  EXPECT_EQ(session_.StatusText(), L" /");

  // The folder vanished on the server: the old folder stays, shown and used.
  ASSERT_EQ(session_.ReadListing(), 0);
  // The row is taken before the folder is removed, so the session still lists what the server no
  // longer has.
  const int sub = Row(L"sub");
  std::filesystem::remove(server_.root() / "sub");
  log_.clear();
  EXPECT_EQ(session_.EnterFolder(sub), 1);
  EXPECT_EQ(session_.StatusText(), L" /");
  EXPECT_EQ(log_, L"フォルダ移動中 </sub>...Error\r\nファイルリスト取得中 </>...OK\r\n");
  // An upload shows where the server itself stands: the file must land in the root, not just the
  // status text say so.
  local_.Write("p.ls", "x");
  EXPECT_EQ(session_.Upload({(local_ / "p.ls").wstring()}, {}), 0);
  EXPECT_TRUE(std::filesystem::exists(server_.root() / "p.ls"));

  log_.clear();
  session_.Disconnect();
  EXPECT_EQ(log_, L"FTPサーバーから切断中...OK\r\n");
  EXPECT_EQ(session_.StatusText(), L" 接続されていません");
  EXPECT_TRUE(session_.entries.empty());
}

TEST_F(FtpSessionTest, CancelStopsBetweenFilesAndDirectoriesAreSkipped) {
  std::filesystem::create_directories(server_.root() / "dir");
  for (const char* name : {"a.ls", "b.ls", "c.ls"}) local_.Write(std::string("up/") + name, name);
  ASSERT_EQ(Connect("full", "fullpw"), 0);
  std::vector<std::wstring> steps;
  robot_editor::FtpSteps window;
  window.step = [&](const std::wstring& text) { steps.push_back(text); };
  // Turns true once the third file has been announced. Cancelling is asked after the step
  // callback, so c.ls appears in the steps but is not sent, and a cancelled file is not counted as
  // failed: the result is 0.
  window.cancelled = [&] { return steps.size() == 3; };
  log_.clear();
  EXPECT_EQ(session_.Upload({(local_ / "up" / "a.ls").wstring(), (local_ / "up" / "b.ls").wstring(),
                             (local_ / "up" / "c.ls").wstring()},
                            window),
            0);
  EXPECT_EQ(steps, (std::vector<std::wstring>{L"アップロード中 'a.ls'", L"アップロード中 'b.ls'",
                                              L"アップロード中 'c.ls'"}));
  EXPECT_FALSE(std::filesystem::exists(server_.root() / "c.ls"));
  EXPECT_EQ(log_.find(L"アップロード中[1/3] 'a.ls' ...OK\r\nアップロード中[2/3] 'b.ls' ...OK\r\n"), 0u)
      << qorm::string::WideToUtf8(log_);

  std::filesystem::create_directories(local_ / "down");
  log_.clear();
  // The directory is skipped without a line of its own yet keeps its place in the count, so b.ls
  // is logged as 2 of 2.
  EXPECT_EQ(session_.Download({Row(L"dir"), Row(L"b.ls")}, (local_ / "down").wstring(), {}), 0);
  EXPECT_EQ(log_, L"ダウンロード中[2/2] 'b.ls' ...OK\r\n");
  EXPECT_EQ(ReadBytes(local_ / "down" / "b.ls"), "b.ls");
}

// One fault each: the operation gives a failure, its log line ends in "Error" and no "OK"
// follows the operation's own line.
enum class Fault {
  kWrongPassword,
  kReadOnlyUpload,
  kReadOnlyDelete,
  kDiskFullMidUpload,
  kCutMidUpload,
  kKilledMidDownload,
  kLocalFolderIsAFile,
  kHostileName,
};

struct FaultCase {
  const char* name;
  Fault fault;
};

const FaultCase kFaults[] = {
    {"wrong_password", Fault::kWrongPassword},
    {"read_only_upload", Fault::kReadOnlyUpload},
    {"read_only_delete", Fault::kReadOnlyDelete},
    {"disk_full_mid_upload", Fault::kDiskFullMidUpload},
    {"connection_cut_mid_upload", Fault::kCutMidUpload},
    {"server_killed_mid_download", Fault::kKilledMidDownload},
    {"local_folder_replaced_by_a_file", Fault::kLocalFolderIsAFile},
    {"server_name_climbs_out", Fault::kHostileName},
};

class FtpFault : public FtpSessionTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FtpFault, FailsWithErrorAndNeverOk) {
  const std::string big = Bytes(600000);
  std::filesystem::create_directories(server_.root() / "sub");
  std::filesystem::create_directories(local_ / "down");
  local_.Write("up/big.bin", big);
  local_.Write("up/next.ls", "next program");
  // An older file under the download's name, to show that a broken download leaves it as it was.
  local_.Write("down/big.bin", "old local file");
  std::filesystem::copy_file(local_ / "up" / "big.bin", server_.root() / "sub" / "big.bin");
  const bool reader = GetParam().fault == Fault::kReadOnlyUpload ||
                      GetParam().fault == Fault::kReadOnlyDelete;
  // A refused login leaves nothing to transfer, so this case is judged here and returns before the
  // shared steps.
  if (GetParam().fault == Fault::kWrongPassword) {
    EXPECT_EQ(Connect("full", "wrong"), 1);
    EXPECT_FALSE(session_.IsConnected());
    EXPECT_EQ(log_, L"FTPサーバーへ接続中(" + Address() + L")...Error\r\n接続に失敗しました\r\n");
    EXPECT_EQ(session_.StatusText(), L" 接続に失敗しました");
    return;
  }
  ASSERT_EQ(reader ? Connect("reader", "readpw") : Connect("full", "fullpw"), 0);
  ASSERT_EQ(session_.EnterFolder(Row(L"sub")), 0);
  // Cleared so that the operation's own line stands at position 0, where the check after the
  // switch looks for it.
  log_.clear();
  int failed = 0;
  std::wstring line;
  switch (GetParam().fault) {
    case Fault::kReadOnlyUpload:
      failed = session_.Upload({(local_ / "up" / "next.ls").wstring()}, {});
      line = L"アップロード中[1/1] 'next.ls' ...Error\r\n";
      EXPECT_FALSE(std::filesystem::exists(server_.root() / "sub" / "next.ls"));
      break;
    case Fault::kReadOnlyDelete:
      failed = session_.Delete({Row(L"big.bin")}, {});
      line = L"削除中[1/1] 'big.bin' ...Error\r\n";
      EXPECT_TRUE(std::filesystem::exists(server_.root() / "sub" / "big.bin"));
      break;
    case Fault::kDiskFullMidUpload:
      server_.SetHook("enospc 100000");
      std::filesystem::remove(server_.root() / "sub" / "big.bin");
      failed = session_.Upload({(local_ / "up" / "big.bin").wstring()}, {});
      line = L"アップロード中[1/1] 'big.bin' ...Error\r\n";
      break;
    case Fault::kCutMidUpload:
      server_.SetHook("cut 100000");
      // Two files are sent so that the second shows recovery: the cut costs one failure, not two.
      failed = session_.Upload(
          {(local_ / "up" / "big.bin").wstring(), (local_ / "up" / "next.ls").wstring()}, {});
      line = L"アップロード中[1/2] 'big.bin' ...Error\r\n";
      // The next file lands whole in the same folder, over a new login.
      EXPECT_NE(log_.find(L"アップロード中[2/2] 'next.ls' ...OK\r\n"), std::wstring::npos);
      EXPECT_EQ(ReadBytes(server_.root() / "sub" / "next.ls"), "next program");
      EXPECT_EQ(session_.StatusText(), L" /sub");
      EXPECT_EQ(failed, 1);
      failed = 1;
      break;
    case Fault::kKilledMidDownload:
      server_.SetHook("die 100000");
      failed = session_.Download({Row(L"big.bin")}, (local_ / "down").wstring(), {});
      line = L"ダウンロード中[1/1] 'big.bin' ...Error\r\n";
      // The old content and the single directory entry together show that a failed download
      // neither changes the target nor leaves a second file.
      EXPECT_EQ(ReadBytes(local_ / "down" / "big.bin"), "old local file");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local_ / "down"),
                              std::filesystem::directory_iterator()),
                1)
          << "no partial file is left";
      break;
    case Fault::kLocalFolderIsAFile:
      local_.Write("taken", "a file where the folder was");
      failed = session_.Download({Row(L"big.bin")}, (local_ / "taken").wstring(), {});
      line = L"ダウンロード中[1/1] 'big.bin' ...Error\r\n";
      EXPECT_EQ(ReadBytes(local_ / "taken"), "a file where the folder was");
      break;
    case Fault::kHostileName: {
      // What a hostile listing could hold: never joined into a local path, never deleted.
      session_.entries.push_back({L"../big.bin", "../big.bin", 3, 0, false});
      const int row = static_cast<int>(session_.entries.size()) - 1;
      failed = session_.Download({row}, (local_ / "down").wstring(), {});
      line = L"ダウンロード中[1/1] '../big.bin' ...Error\r\n";
      // down/../big.bin resolves to this path, so content here would mean the name was joined to
      // the chosen folder.
      EXPECT_EQ(ReadBytes(local_ / "big.bin"), "");
      // Added again, with its index taken from the new size, so the row exists even if the
      // download changed the entries.
      session_.entries.push_back({L"../big.bin", "../big.bin", 3, 0, false});
      EXPECT_EQ(session_.Delete({static_cast<int>(session_.entries.size()) - 1}, {}), 1);
      EXPECT_TRUE(std::filesystem::exists(server_.root() / "big.bin") ||
                  std::filesystem::exists(server_.root() / "sub" / "big.bin"));
      break;
    }
    case Fault::kWrongPassword:
      break;
  }
  EXPECT_EQ(failed, 1);
  ASSERT_EQ(log_.find(line), 0u) << qorm::string::WideToUtf8(log_);
  // The cut case is left out since its second upload logs OK. A 削除中 line is allowed for the
  // hostile name, whose deletion is tried after the failed download.
  if (GetParam().fault != Fault::kCutMidUpload) {
    // After the failing line only the listing may say OK.
    const std::wstring rest = log_.substr(line.size());
    EXPECT_TRUE(rest.empty() || rest.rfind(L"ファイルリスト取得中", 0) == 0 ||
                rest.rfind(L"削除中", 0) == 0)
        << qorm::string::WideToUtf8(rest);
  }
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpFault, ::testing::ValuesIn(kFaults), CaseName<FaultCase>);

}  // namespace
