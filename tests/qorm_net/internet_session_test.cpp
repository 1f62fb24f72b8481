/*
 * Downloads over real HTTP from a loopback server into a temporary folder, then checks the result
 * code, the stored bytes and the names left in the folder. The fixture gives each test its own
 * folder, server and session, and replaces the network check so that the state of the machine does
 * not matter. Limits and callbacks are set on the session before the fetch that is to use them.
 * Two parameterised tests build on the same fixture, for failing replies and for bodies that pass
 * a bound, and both expect an older target file to survive.
 */
#include "libQorm/net/internet_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::net::CxInternetSession;
using qorm::test::LoopbackHttpServer;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

std::wstring W(const std::string& text) {
  return qorm::string::Utf8ToWide(text);
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives names in no fixed order, so they are sorted before tests compare
  // whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

class Download : public ::testing::Test {
 protected:
  void SetUp() override {
    // The check is set through a free function and not on the session, so it would outlast this
    // test; TearDown puts an empty function in its place.
    qorm::os::SetNetworkAvailableCheck([] { return true; });
    out_ = temp_.path() / "out";
    std::filesystem::create_directories(out_);
    // A fatal failure in SetUp keeps the test body from running against a server that is not
    // there.
    ASSERT_NE(server_.port(), 0) << "the loopback server did not start";
  }
  void TearDown() override { qorm::os::SetNetworkAvailableCheck({}); }

  // Returns the result of Inet_download. The tests expect 0 for a stored file, 1 for a cancel, 2
  // without a network, 3 for an HTTP error status, 4 for an address that is not accepted, and 5
  // for a transfer that breaks off or stalls.
  int Fetch(const std::string& path, const std::string& name = "target.bin", int binary = 1) {
    return session_.Inet_download(W(server_.Url(path)), (out_ / name).wstring(), binary);
  }

  // The order of the members matters, as they are built from top to bottom: docroot_ needs temp_,
  // and server_ needs docroot_. Destruction runs the other way, so the session and the server are
  // gone before the folder object.
  TempDir temp_;
  std::filesystem::path docroot_ = temp_.path() / "www";
  std::filesystem::path out_;
  // The comma operator creates the folder first and then hands docroot_ to the server as its only
  // argument.
  LoopbackHttpServer server_{(std::filesystem::create_directories(docroot_), docroot_)};
  CxInternetSession session_;
};

TEST_F(Download, BodiesOfEverySizeArriveIdentical) {
  // The sizes cover an empty body, 1024 bytes and one more, and 3 MiB.
  for (size_t size : {size_t{0}, size_t{1024}, size_t{1025}, size_t{3} << 20}) {
    SCOPED_TRACE(size);
    std::string body(size, '\0');
    // The term i / 251 keeps moving the pattern. With i * 7919 alone the low byte would repeat
    // every 256 bytes, and blocks written in the wrong order could compare equal.
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    const std::string name = "body" + std::to_string(size);
    std::filesystem::path file = docroot_ / name;
    {
      FILE* f = fopen(file.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fwrite(body.data(), 1, body.size(), f);
      // Closing flushes the buffered bytes; the server must not be asked for the file before that.
      fclose(f);
    }
    EXPECT_EQ(Fetch("/files/" + name, name), 0);
    EXPECT_EQ(ReadBytes(out_ / name), body);
  }
  // Each size has its own target name, so four downloads leave four files and a fifth would be a
  // leftover.
  EXPECT_EQ(Names(out_).size(), 4u) << "a temporary file was left";
}

TEST_F(Download, WindowShowsLengthInBytesOrKilobytes) {
  temp_.Write("www/small", std::string(1024, 'a'));
  temp_.Write("www/big", std::string(3 << 20, 'b'));
  std::vector<qorm::net::DownloadWindowSpec> opened;
  std::int64_t last = -1;
  int closed = 0;
  // The callbacks hold references to locals of this test, so they must not be called once it has
  // returned.
  session_.window.open = [&](const qorm::net::DownloadWindowSpec& s) { opened.push_back(s); };
  session_.window.progress = [&](std::int64_t units) { last = units; };
  session_.window.close = [&] { ++closed; };
  session_.icon = 7;
  session_.cancel_button = 0;

  ASSERT_EQ(Fetch("/files/small"), 0);
  EXPECT_EQ(last, 1024);
  ASSERT_EQ(Fetch("/files/big"), 0);
  // The unit depends on the length: 1024 bytes are still counted in bytes, while 3 << 20 = 3145728
  // bytes are shown as 3145728 / 1024 = 3072 KByte. Progress ends at the same number as steps.
  EXPECT_EQ(last, 3072);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].suffix, L" Byte");
  EXPECT_EQ(opened[0].steps, 1024);
  EXPECT_EQ(opened[1].suffix, L" KByte");
  EXPECT_EQ(opened[1].steps, 3072);
  EXPECT_EQ(opened[1].title, L"ダウンロード中...");
  EXPECT_EQ(opened[1].text, L"ファイルをダウンロードしています。\nしばらくお待ち下さい...");
  EXPECT_EQ(opened[1].icon, 7);
  EXPECT_FALSE(opened[1].cancel_button);
  EXPECT_EQ(closed, 2);

  // Without the window nothing is opened.
  session_.show_window = 0;
  ASSERT_EQ(Fetch("/files/small"), 0);
  EXPECT_EQ(opened.size(), 2u);
}

struct FaultCase {
  const char* name;
  const char* path;
  int expected;
};

// A redirect to another scheme gives 4, the same code as asking for such an address directly. A
// body shorter than its announced length, 1000 of 2000 bytes, counts as a broken transfer and not
// as a short file.
const FaultCase kFaults[] = {
    {"status_404", "/status/404", 3},
    {"status_500", "/status/500", 3},
    {"content_length_2000_cut_at_1000", "/short/2000/1000", 5},
    {"reset_mid_body", "/reset/4096", 5},
    {"redirect_to_file_scheme", "/redirect?to=file:///etc/passwd", 4},
    {"redirect_to_ftp", "/redirect?to=ftp://127.0.0.1/x", 4},
};

class DownloadFault : public Download, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFault, KeepsTheOldFileAndLeavesNoTemporary) {
  // The target exists before the fetch, so a download that wrote straight into it would already
  // have destroyed the old copy when the fault comes.
  temp_.Write("out/target.bin", "older copy");
  EXPECT_EQ(Fetch(GetParam().path), GetParam().expected);
  EXPECT_EQ(ReadBytes(out_ / "target.bin"), "older copy");
  EXPECT_EQ(Names(out_), std::vector<std::string>{"target.bin"});
}

INSTANTIATE_TEST_SUITE_P(Http, DownloadFault, ::testing::ValuesIn(kFaults), CaseName<FaultCase>);

// Bodies that never end, or end too slowly, meet the size cap or the overall deadline.
struct BoundCase {
  const char* name;
  const char* path;
  // Each row sets one of the two bounds and leaves the other at 0, where it must not end the
  // transfer.
  std::int64_t max_bytes;
  long total_timeout_ms;
  // Tells which bound ended the transfer, as the result code is the same for both: 63 is expected
  // for the cap and 28 for the deadline.
  std::uint32_t last_error;
};

const BoundCase kBounds[] = {
    {"endless_body_meets_the_cap", "/endless", 1 << 20, 0, 63},
    {"lying_length_is_refused_before_the_body", "/lying/1000000000000", 1 << 20, 0, 63},
    {"body_one_byte_over_the_cap", "/short/4097/4097", 4096, 0, 63},
    {"trickle_meets_the_deadline", "/trickle/400", 0, 1500, 28},
};

class DownloadBound : public Download, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(DownloadBound, EndsAsFailedWithinItsBoundAndKeepsNothing) {
  temp_.Write("out/target.bin", "older copy");
  session_.max_bytes = GetParam().max_bytes;
  session_.total_timeout_ms = GetParam().total_timeout_ms;
  std::int64_t most = 0;
  session_.window.progress = [&most](std::int64_t units) { most = std::max(most, units); };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Fetch(GetParam().path), qorm::net::kDownloadFailed);
  EXPECT_EQ(session_.last_error, GetParam().last_error);
  // The deadline row has no cap, and comparing with its 0 would fail as soon as data arrived.
  if (GetParam().max_bytes > 0) {
    EXPECT_LE(most, GetParam().max_bytes) << "bytes past the cap";
  }
  // The deadline case ends at 1.5 s; the margin is for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
  EXPECT_EQ(ReadBytes(out_ / "target.bin"), "older copy");
  EXPECT_EQ(Names(out_), std::vector<std::string>{"target.bin"});
}

INSTANTIATE_TEST_SUITE_P(Http, DownloadBound, ::testing::ValuesIn(kBounds), CaseName<BoundCase>);

// The cap is inclusive: 4096 bytes pass a cap of 4096, while the table above has 4097 bytes fail
// it. The deadline is set too, to show that one with ample time does no harm.
TEST_F(Download, BodyExactlyAtTheCapArrives) {
  temp_.Write("www/a", std::string(4096, 'a'));
  session_.max_bytes = 4096;
  session_.total_timeout_ms = 60000;
  EXPECT_EQ(Fetch("/files/a"), 0);
  EXPECT_EQ(ReadBytes(out_ / "target.bin"), std::string(4096, 'a'));
}

TEST_F(Download, RedirectToHttpIsFollowed) {
  temp_.Write("www/a.txt", "moved here");
  const std::string to = server_.Url("/files/a.txt");
  EXPECT_EQ(Fetch("/redirect?to=" + to), 0);
  EXPECT_EQ(ReadBytes(out_ / "target.bin"), "moved here");
}

TEST_F(Download, AddressesOtherThanHttpAreRefused) {
  for (const wchar_t* url :
       {L"htp:/x", L"ftp://127.0.0.1/x", L"file:///etc/passwd", L"", L"http://", L"/files/a"}) {
    EXPECT_EQ(session_.Inet_download(url, (out_ / "x").wstring(), 1), 4) << url;
  }
  EXPECT_TRUE(Names(out_).empty());
}

TEST_F(Download, NoNetworkComesFirst) {
  qorm::os::SetNetworkAvailableCheck([] { return false; });
  // With a network this address gives 4, so the 2 shows that the network check is made before the
  // address is judged.
  EXPECT_EQ(session_.Inet_download(L"htp:/x", (out_ / "x").wstring(), 1), 2);
}

TEST_F(Download, StallAfterHeadersEndsAfterTheReceiveTimeout) {
  // The limit is on silence, not on the whole transfer; the bound of 2500 ms below leaves room for
  // a slow machine.
  session_.receive_timeout_ms = 300;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Fetch("/stall"), 5);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  EXPECT_TRUE(Names(out_).empty());
}

TEST_F(Download, CancelEndsARunningTransferWithinASecond) {
  const auto start = std::chrono::steady_clock::now();
  bool asked_after_start = false;
  session_.show_window = 0;
  session_.cancel_check = [&] {
    asked_after_start = true;
    // The answer stays false for the first 100 ms, so the cancel meets a transfer that has already
    // begun. Unlike the window's own cancelled callback, this one is asked even with show_window
    // at 0.
    return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(100);
  };
  EXPECT_EQ(Fetch("/stall"), 1);
  EXPECT_TRUE(asked_after_start);
  // libcurl asks about once a second while no data flows; the margin is for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2100));
  EXPECT_TRUE(Names(out_).empty());
}

TEST_F(Download, WindowCancelButtonCancels) {
  temp_.Write("www/big", std::string(1 << 20, 'b'));
  // The callback keeps answering true for both fetches, so only the hidden window explains why the
  // second succeeds.
  session_.window.cancelled = [] { return true; };
  EXPECT_EQ(Fetch("/files/big"), 1);
  session_.show_window = 0;  // a hidden window is not asked
  EXPECT_EQ(Fetch("/files/big"), 0);
}

TEST_F(Download, SessionsInARowReuseOneConnection) {
  temp_.Write("www/a", "first");
  for (int i = 0; i < 3; ++i) {
    // A new session object is made in each round, so the connection has to be kept somewhere that
    // outlives a session.
    CxInternetSession session;
    ASSERT_EQ(session.Inet_download(W(server_.Url("/files/a")), (out_ / "a").wstring(), 1), 0);
  }
  // The log is expected to hold one line per connection; three downloads with a single line mean
  // the first connection served them all.
  EXPECT_EQ(ReadBytes(docroot_ / ".connections"), "connection\n");
}

TEST_F(Download, TextTransferIsStoredByteForByte) {
  // UTF-16LE with CR LF: a text mode would turn 0A 00 into 0D 0A 00.
  const std::string text = qorm::string::WideToUtf16Le(L"\uFEFF[common]\r\n概要=ロボット\r\n");
  temp_.Write("www/prop.txt", text);
  // The last argument asks for a text transfer, where the other tests pass 1 for binary.
  EXPECT_EQ(Fetch("/files/prop.txt", "prop.txt", 0), 0);
  EXPECT_EQ(ReadBytes(out_ / "prop.txt"), text);
}

}  // namespace
