/*
 * Calls App_download against a loopback server and checks, after each call, the reduced result,
 * the raw code and the bytes of the local file. The three calls share that file and run in a fixed
 * order: the two failing ones must leave the older text in place before the last one replaces it.
 */
#include "TorvekVestrel/core/download.h"

#include <gtest/gtest.h>

#include "libQorm/net/internet_session.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::test::ReadBytes;

class AppDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports the network as up whatever the host's state; TearDown clears the stub so that it
    // does not outlast the test.
    qorm::os::SetNetworkAvailableCheck([] { return true; });
    ASSERT_NE(server_.port(), 0);
    temp_.Write("www/_catalog.txt", "0000000003 TEST_ROBOT_R1\r\n");
    temp_.Write("local/_catalog.txt", "older list");
  }
  void TearDown() override { qorm::os::SetNetworkAvailableCheck({}); }

  std::wstring Url(const std::string& path) const {
    return qorm::string::Utf8ToWide(server_.Url(path));
  }
  qorm::filesystem::Path Local() const { return (temp_.path() / "local/_catalog.txt").wstring(); }

  qorm::test::TempDir temp_;
  // Must stay below temp_: members are built in declaration order, and this initializer reads
  // temp_.path().
  qorm::test::LoopbackHttpServer server_{temp_.path() / "www"};
};

TEST_F(AppDownload, ReducesToZeroOrOneAndHandsTheRawCodeOn) {
  int code = -1;
  EXPECT_EQ(vestrel::App_download(Url("/files/missing.txt"), Local(), 0, {}, &code), 1);
  EXPECT_EQ(code, qorm::net::kDownloadHttpStatus);
  EXPECT_EQ(ReadBytes(temp_.path() / "local/_catalog.txt"), "older list");

  // The callback returns true, which ends the transfer as cancelled. The result is 1 as for the
  // missing file, so the raw code alone tells the two apart.
  EXPECT_EQ(vestrel::App_download(
                Url("/stall"), Local(), 1, [] { return true; }, &code),
            1);
  EXPECT_EQ(code, qorm::net::kDownloadCancelled);
  EXPECT_EQ(ReadBytes(temp_.path() / "local/_catalog.txt"), "older list");

  EXPECT_EQ(vestrel::App_download(Url("/files/_catalog.txt"), Local(), 0, {}, &code), 0);
  EXPECT_EQ(code, qorm::net::kDownloadDone);
  EXPECT_EQ(ReadBytes(temp_.path() / "local/_catalog.txt"), "0000000003 TEST_ROBOT_R1\r\n");
}

}  // namespace
