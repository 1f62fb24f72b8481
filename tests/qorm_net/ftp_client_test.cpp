/*
 * Drives the FTP client against a server on the loopback address. The server's root and the local
 * side are both real folders, so a case can place files behind the client's back and check a
 * transfer by reading the bytes at the other end. Calls report 0 for success and 1 for failure. A
 * case has to log in before it lists or transfers, and the refusal cases also check that nothing
 * changed on either side.
 */
#include "libQorm/net/ftp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/string/code_page.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::net::CFtpClient;
using qorm::net::FtpListItem;
using qorm::net::kFtpTransferAscii;
using qorm::net::kFtpTransferBinary;
using qorm::test::LoopbackFtpServer;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

// The client takes addresses, accounts and local paths as wide text, but names on the server as
// raw bytes.
std::wstring W(const std::string& text) { return qorm::string::Utf8ToWide(text); }

// Repeatable test data. The step 7919 is 239 modulo 256, so with seed 2 the bytes begin 2, 241.
// The term i / 251 shifts the pattern as it goes on, so neighbouring blocks of 256 bytes differ
// and a lost or swapped block shows in the comparison.
std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + seed + i / 251) & 0xFF);
  return bytes;
}

// Points into `items`, so the result is valid only until that vector changes, as by the next List.
// Null when the name is absent; check it before use.
const FtpListItem* Find(const std::vector<FtpListItem>& items, const std::string& name) {
  for (const FtpListItem& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

class FtpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(server_.port(), 0) << "the loopback FTP server did not start";
    client_.connect_timeout_ms = 2000;
    client_.idle_timeout_ms = 2000;
  }
  int Login(const std::string& user = "full", const std::string& password = "fullpw") {
    return client_.Connect(W(server_.Address()), W(user), W(password));
  }

  // Declared before client_, so the client is destroyed while the server still exists.
  LoopbackFtpServer server_;
  TempDir local_;
  CFtpClient client_;
};

TEST_F(FtpClient, ConnectListEnterAndLeaveFolders) {
  std::filesystem::create_directories(server_.root() / "a" / "b");
  local_.Write("f", "12345");
  std::filesystem::copy_file(local_ / "f", server_.root() / "f1");
  ASSERT_EQ(Login(), 0);
  EXPECT_TRUE(client_.IsConnected());
  EXPECT_EQ(client_.CurrentFolder(), "/");
  std::vector<FtpListItem> items;
  ASSERT_EQ(client_.List(items), 0);
  ASSERT_NE(Find(items, "a"), nullptr);
  EXPECT_TRUE(Find(items, "a")->directory);
  ASSERT_NE(Find(items, "f1"), nullptr);
  EXPECT_EQ(Find(items, "f1")->size, 5u);

  ASSERT_EQ(client_.SetCurrentDirectory("/a/b"), 0);
  EXPECT_EQ(client_.GetCurrentDirectory(), L"/a/b");
  ASSERT_EQ(client_.SetCurrentDirectory("/a"), 0);
  ASSERT_EQ(client_.List(items), 0);
  // Exactly one entry: the listing leaves out "." and "..".
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, "b");

  // A missing folder keeps the old one, for the listing and for uploads alike.
  EXPECT_EQ(client_.SetCurrentDirectory("/a/missing"), 1);
  EXPECT_EQ(client_.CurrentFolder(), "/a");
  // PutFile takes no remote name: the file lands in the client's current folder under the last
  // part of its local path.
  ASSERT_EQ(client_.PutFile((local_ / "f").wstring(), kFtpTransferBinary), 0);
  EXPECT_TRUE(std::filesystem::exists(server_.root() / "a" / "f"));

  EXPECT_EQ(client_.Disconnect(), 0);
  EXPECT_FALSE(client_.IsConnected());
  // With no connection left, a second Disconnect and a List both report failure.
  EXPECT_EQ(client_.Disconnect(), 1);
  EXPECT_EQ(client_.List(items), 1);
}

TEST_F(FtpClient, UploadDownloadDeleteThreeFiles) {
  // The third file mixes CR LF and LF, which a binary transfer must leave alone.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"prog1.ls", Bytes(1, 1)}, {"prog2.bin", Bytes(70000, 2)}, {"prog3.src", "A\r\nB\nC\r\n"}};
  ASSERT_EQ(Login(), 0);
  for (const auto& [name, bytes] : files) {
    local_.Write("up/" + name, bytes);
    ASSERT_EQ(client_.PutFile((local_ / "up" / name).wstring(), kFtpTransferBinary), 0) << name;
    EXPECT_EQ(ReadBytes(server_.root() / name), bytes) << name;
  }
  std::filesystem::create_directories(local_ / "down");
  for (const auto& [name, bytes] : files) {
    ASSERT_EQ(client_.GetFile(name, (local_ / "down" / name).wstring(), kFtpTransferBinary), 0);
    EXPECT_EQ(ReadBytes(local_ / "down" / name), bytes) << "binary is byte-exact: " << name;
  }
  // ASCII ends every line with CR LF locally.
  local_.Write("server.txt", "L1\nL2\r\nL3\n");
  // Copied on disk, not uploaded, so the server's file keeps its mixed line ends.
  std::filesystem::copy_file(local_ / "server.txt", server_.root() / "text.ls");
  ASSERT_EQ(client_.GetFile("text.ls", (local_ / "down" / "text.ls").wstring(), kFtpTransferAscii),
            0);
  // A lone LF gains a CR, while an existing CR LF stays as it is and does not become CR CR LF.
  EXPECT_EQ(ReadBytes(local_ / "down" / "text.ls"), "L1\r\nL2\r\nL3\r\n");
  // ASCII uploads send one CR LF per line end, whichever the file holds (the server stores
  // its own line ends, LF here).
  local_.Write("up/mixed.ls", "M1\r\nM2\nM3\r\r\n");
  ASSERT_EQ(client_.PutFile((local_ / "up" / "mixed.ls").wstring(), kFtpTransferAscii), 0);
  // Only the last CR of "M3\r\r\n" belongs to the line end. The one before it is data and
  // survives, which leaves "M3\r\n" once the server has stored its LF.
  EXPECT_EQ(ReadBytes(server_.root() / "mixed.ls"), "M1\nM2\nM3\r\n");
  std::filesystem::remove(server_.root() / "mixed.ls");

  for (const auto& [name, bytes] : files) EXPECT_EQ(client_.Remove(name), 0) << name;
  EXPECT_EQ(client_.Remove("prog1.ls"), 1) << "already gone";
  std::vector<FtpListItem> items;
  ASSERT_EQ(client_.List(items), 0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, "text.ls");
}

TEST_F(FtpClient, JapaneseNameRoundTrip) {
  // "ソース表.ls": CP932 bytes with 0x5C second bytes, as a controller names its programs.
  const std::wstring name = L"ソース表.ls";
  // 0x5C is the backslash in ASCII, so code that looks for separators byte by byte would cut this
  // name in the middle of a character.
  const std::string cp932 = qorm::string::WideToAnsi(name);
  local_.Write("up/" + qorm::string::WideToUtf8(name), "program");
  ASSERT_EQ(Login(), 0);
  ASSERT_EQ(client_.PutFile((local_.path().wstring() + L"/up/" + name), kFtpTransferBinary), 0);
  EXPECT_EQ(ReadBytes(server_.root() / std::filesystem::path(cp932)), "program")
      << "the server holds the CP932 bytes";
  std::vector<FtpListItem> items;
  ASSERT_EQ(client_.List(items), 0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, cp932);
  EXPECT_EQ(qorm::string::AnsiToWide(items[0].name), name);
  std::filesystem::create_directories(local_ / "down");
  // The remote name goes back as the bytes the listing gave; only the local path is wide text.
  ASSERT_EQ(client_.GetFile(cp932, local_.path().wstring() + L"/down/" + name, kFtpTransferBinary),
            0);
  EXPECT_EQ(ReadBytes(local_ / "down" / qorm::string::WideToUtf8(name)), "program");
}

TEST_F(FtpClient, AnonymousMayReadOnly) {
  local_.Write("f", "x");
  std::filesystem::copy_file(local_ / "f", server_.root() / "pub.ls");
  // An empty user and password log in anonymously.
  ASSERT_EQ(client_.Connect(W(server_.Address()), L"", L""), 0);
  std::vector<FtpListItem> items;
  ASSERT_EQ(client_.List(items), 0);
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(client_.PutFile((local_ / "f").wstring(), kFtpTransferBinary), 1);
}

TEST_F(FtpClient, HostileNamesAreRefused) {
  std::filesystem::create_directories(local_ / "down");
  local_.Write("victim", "keep");
  std::filesystem::copy_file(local_ / "victim", server_.root() / "victim");
  ASSERT_EQ(Login(), 0);
  // The first three names could reach outside the current folder. The last would end its command
  // line early and send a DELE of its own, which is why `victim` must still exist afterwards.
  for (const std::string name : {"../victim", "a/b", "..", "x\r\nDELE victim"}) {
    EXPECT_EQ(client_.GetFile(name, (local_ / "down" / "x").wstring(), kFtpTransferBinary), 1)
        << name;
    EXPECT_EQ(client_.Remove(name), 1) << name;
  }
  // A refused download must not leave an empty or partial local file either.
  EXPECT_TRUE(std::filesystem::is_empty(local_ / "down"));
  EXPECT_TRUE(std::filesystem::exists(server_.root() / "victim"));
  // A local name with a line end would end the STOR command early.
  local_.Write("bad\nname", "x");
  EXPECT_EQ(client_.PutFile((local_ / "bad\nname").wstring(), kFtpTransferBinary), 1);
}

TEST_F(FtpClient, AddressesThatAreNotAHostAndPortAreRefused) {
  // Only a host with an optional port is accepted: no login data, path, scheme, blank or unclosed
  // bracket, and the port must be a number other than 0.
  for (const char* address : {"", "user:pw@127.0.0.1", "127.0.0.1/x", "127.0.0.1:0", "127.0.0.1:x",
                              "http://127.0.0.1", "[::1", "a b"}) {
    EXPECT_EQ(client_.Connect(W(address), L"full", L"fullpw"), 1) << address;
    EXPECT_FALSE(client_.IsConnected());
  }
}

TEST_F(FtpClient, DeadServerTimesOut) {
  // A listening socket that never answers: the greeting never comes.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, so the system picks a free one; getsockname then reads it back for
  // the address given to the client.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The system completes connections to a listening socket without an accept, so connecting
  // succeeds and it is the idle time-out that has to end the wait.
  ASSERT_EQ(::listen(fd, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  client_.idle_timeout_ms = 500;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client_.Connect(W("127.0.0.1:" + std::to_string(ntohs(address.sin_port))), L"full",
                            L"fullpw"),
            1);
  // Ten times the idle time-out leaves room for a slow machine but still catches a wait that
  // ignores it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ::close(fd);
}

}  // namespace
