/*
 * Exercises the channel by which one process passes a text request to a named receiver over a Unix
 * socket in the runtime folder. A PropReceiver takes the name and does its work inside Poll, while
 * senders get a target from FindWindowByProp and call Send, which gives 0 for accepted, 1 for
 * refused or failed and 2 for timed out. The fixture points the runtime folder at a temporary one,
 * and Server polls on a second thread. Since the recorded requests have no lock, tests join that
 * thread before reading them.
 */
#include "libQorm/platform/prop_channel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "libQorm/os/window_prop.h"
#include "libQorm/platform/process.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qorm::os::FindWindowByProp;
using qorm::platform::PropReceiver;
using qorm::platform::PropSocketPath;
using StartResult = qorm::platform::PropReceiver::StartResult;

namespace {

// One test passes a child process the same name as a narrow literal, so the two spellings must be
// changed together.
constexpr wchar_t kName[] = L"hTorvekRobotEditorLauncherMainWnd";

// Serves a receiver on a thread of its own until Join; the receiver is used only there
// until then.
class Server {
 public:
  // A negative stop_after sets no limit. The receiver is held by reference and must outlive this
  // object.
  explicit Server(PropReceiver& receiver, int stop_after = -1)
      : thread_([this, &receiver, stop_after] {
          int handled = 0;
          while (!stop_ && receiver.IsStarted()) {
            // Poll's result is added up as the number of requests handled. Its short wait also
            // bounds how long Join takes to be noticed on an idle channel.
            handled += receiver.Poll(20ms);
            // Stop is called on the polling thread itself, so it cannot run at the same time as
            // Poll. As the count is looked at after a whole Poll, it may already be past the
            // limit.
            if (stop_after >= 0 && handled >= stop_after) receiver.Stop();
          }
        }) {}
  // Destroying a std::thread that is still joinable ends the program, so the thread is joined here
  // if the test has not done so.
  ~Server() { Join(); }
  // May be called more than once: the joinable test skips the second join. Once it returns, the
  // test's own thread may use the receiver and what the handler recorded.
  void Join() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Must be declared before thread_, because the thread starts during construction and reads this
  // flag at once.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class PropChannelTest : public ::testing::Test {
 protected:
  pid_t StartChild(std::vector<std::string> args) { return children_.Start(std::move(args)); }

  // Starts `receiver` under kName with a handler that records every request and accepts it.
  ::testing::AssertionResult StartRecording(PropReceiver& receiver) {
    std::string error;
    // The handler runs on whichever thread polls and adds to handled_ without a lock.
    if (receiver.Start(kName, [this](std::string_view p) {
          handled_.emplace(p);
          return true;
        }, &error) == StartResult::kStarted) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "cannot start: " << error;
  }

  // The order of these members matters: env_ takes its value from runtime_, and destruction in
  // reverse disposes of children_ and env_ before the folder.
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  qorm::test::ChildSet children_;
  // A multiset, so that a request handled twice counts as two instead of vanishing into one.
  std::multiset<std::string> handled_;
};

TEST_F(PropChannelTest, LongPathArrivesIntactAndRefusalIsReported) {
  std::string path = "/home/u/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \"dir\"\nnext/";
  while (path.size() < 3997) path += "\xE3\x81\x82";  // "あ"
  // The start is 29 bytes and grows in steps of three to 3998, so this cut removes the last byte
  // of a character. The payload is therefore not valid UTF-8, and must arrive byte for byte all
  // the same.
  path.resize(3997);
  path += ".ls";
  ASSERT_EQ(path.size(), 4000u);

  std::vector<std::string> received;
  PropReceiver receiver;
  std::string error;
  // The handler's return value decides the sender's result: true gives 0, false gives 1.
  ASSERT_EQ(receiver.Start(kName, [&](std::string_view payload) {
              received.emplace_back(payload);
              return payload != "refuse me";
            }, &error), StartResult::kStarted) << error;
  struct stat st {};
  ASSERT_EQ(::stat(receiver.GetSocketPath().c_str(), &st), 0);
  // The socket may be opened by its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto target = FindWindowByProp(kName);
  ASSERT_NE(target, nullptr);
  {
    Server server(receiver);
    EXPECT_EQ(target->Send(path, 10s), 0);
    EXPECT_EQ(target->Send("refuse me", 10s), 1);
    EXPECT_EQ(target->Send("", 10s), 0) << "the connection stays usable after a refusal";
    // One byte over the limit is refused and must not reach the handler, which is why three
    // payloads are expected below and not four.
    EXPECT_EQ(target->Send(std::string(qorm::platform::kMaxPropFrame + 1, 'x'), 10s), 1);
  }
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], path);
  EXPECT_EQ(received[2], "");

  receiver.Stop();
  EXPECT_FALSE(fs::exists(receiver.GetSocketPath()));
  EXPECT_FALSE(fs::exists(PropSocketPath(kName)));
  EXPECT_EQ(FindWindowByProp(kName), nullptr);
}

TEST_F(PropChannelTest, ReceiverThatNeverRepliesGivesTimeOut) {
  PropReceiver receiver;
  ASSERT_EQ(receiver.Start(kName, [](std::string_view) { return true; }), StartResult::kStarted);
  auto target = FindWindowByProp(kName);  // queued by the kernel; nobody serves it
  ASSERT_NE(target, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(target->Send("a.ls", 100ms), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  // A target that has timed out is of no more use: this gives 1 and not another 2, so a caller who
  // wants to try again needs a new target.
  EXPECT_EQ(target->Send("b.ls", 100ms), 1) << "a late reply must not pass for this one's";
}

TEST_F(PropChannelTest, NameIsTakenUntilTheReceiverStops) {
  PropReceiver first, second;
  // An empty handler will do here, as no request is sent in this test.
  ASSERT_EQ(first.Start(kName, {}), StartResult::kStarted);
  std::string error;
  EXPECT_EQ(second.Start(kName, {}, &error), StartResult::kNameTaken);
  EXPECT_TRUE(fs::exists(first.GetSocketPath())) << "a refused start must not touch the socket";
  EXPECT_EQ(second.Start(L"another name", {}), StartResult::kStarted)
      << "a receiver can move to another name";
  first.Stop();
  EXPECT_EQ(second.Start(kName, {}), StartResult::kStarted) << "free at once after Stop";
}

TEST_F(PropChannelTest, KilledReceiversSocketIsTakenOver) {
  const fs::path ready = runtime_ / "ready";
  const pid_t child = StartChild({"prop-receiver", "hTorvekRobotEditorLauncherMainWnd", ready});
  ASSERT_GT(child, 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));
  {
    auto target = FindWindowByProp(kName);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Send("a.ls", 10s), 0);
  }
  PropReceiver receiver;
  EXPECT_EQ(receiver.Start(kName, {}), StartResult::kNameTaken);

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  // Waiting for the exit matters, since the name and the listening socket are let go only when the
  // process has really ended.
  ASSERT_EQ(qorm::platform::WaitForProcess(child, 10s), qorm::platform::WaitStatus::kExited);
  const fs::path socket = PropSocketPath(kName);
  // symlink_status looks at the directory entry itself and does not follow a link.
  ASSERT_TRUE(fs::exists(fs::symlink_status(socket))) << "a killed receiver leaves its socket";
  EXPECT_EQ(FindWindowByProp(kName), nullptr) << "nobody listens there";

  ASSERT_TRUE(StartRecording(receiver));
  auto target = FindWindowByProp(kName);
  ASSERT_NE(target, nullptr);
  Server server(receiver);
  EXPECT_EQ(target->Send("b.ls", 10s), 0);
  server.Join();
  // Just b.ls is recorded here; a.ls was handled inside the child process.
  EXPECT_EQ(handled_.size(), 1u);
}

// A plain file at the socket's path may belong to someone, so Start has to fail and leave its
// content alone instead of clearing the way as it does for a dead receiver's socket.
TEST_F(PropChannelTest, LeftoverThatIsNoSocketFailsStart) {
  const fs::path socket = PropSocketPath(kName);
  runtime_.Write(socket.filename().string(), "keep me");
  PropReceiver receiver;
  std::string error;
  EXPECT_EQ(receiver.Start(kName, {}, &error), StartResult::kFailed);
  EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
  EXPECT_EQ(qorm::test::ReadBytes(socket), "keep me");
  EXPECT_EQ(FindWindowByProp(kName), nullptr);
  fs::remove(socket);
  EXPECT_EQ(receiver.Start(kName, {}), StartResult::kStarted) << "the failed start freed the name";
}

TEST_F(PropChannelTest, TooLongRuntimeFolderFailsClearly) {
  // A Linux socket address has 108 bytes for the path, the closing zero included, which leaves
  // 107. The folder alone is made longer than that, while its rights stay those of a private
  // runtime folder, so that length is the reason for the failure.
  fs::path deep = runtime_.path();
  while (deep.native().size() < 110) deep /= "deeper-folder";
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all);
  qorm::test::ScopedEnv long_runtime("XDG_RUNTIME_DIR", deep.c_str());
  PropReceiver receiver;
  std::string error;
  EXPECT_EQ(receiver.Start(kName, {}, &error), StartResult::kFailed);
  EXPECT_NE(error.find("107 bytes"), std::string::npos) << error;
  EXPECT_EQ(FindWindowByProp(kName), nullptr);
}

// Sends `count` requests from each of `senders` threads, each on its own target. Returns the
// result of every request by its payload.
std::map<std::string, int> SendFromThreads(int senders, int count) {
  std::mutex mutex;
  std::map<std::string, int> results;
  std::vector<std::thread> threads;
  for (int s = 0; s < senders; ++s) {
    // The sender's number is captured by value because the loop changes it. The locals captured by
    // reference stay valid since the threads are joined before the function returns.
    threads.emplace_back([&, s] {
      auto target = FindWindowByProp(kName);
      for (int i = 0; i < count; ++i) {
        const std::string payload = std::to_string(s) + "/" + std::to_string(i);
        // Without a target the request counts as refused, which happens once a receiver has
        // stopped. Send runs outside the lock so that the senders really overlap.
        const int result = target ? target->Send(payload, 10s) : 1;
        const std::lock_guard<std::mutex> lock(mutex);
        results[payload] = result;
      }
    });
  }
  for (auto& t : threads) t.join();
  return results;
}

TEST_F(PropChannelTest, ConcurrentSendersAreEachHandledOnce) {
  PropReceiver receiver;
  ASSERT_TRUE(StartRecording(receiver));
  Server server(receiver);
  const auto results = SendFromThreads(8, 500);
  server.Join();
  // The payloads differ, such as 3/17, so 8 x 500 requests must give 4000 results.
  ASSERT_EQ(results.size(), 4000u);
  for (const auto& [payload, result] : results) {
    ASSERT_EQ(result, 0) << payload;
    ASSERT_EQ(handled_.count(payload), 1u) << payload;
  }
  EXPECT_EQ(handled_.size(), 4000u);
}

// The result has to be reliable even when the receiver stops under load: 0 means handled exactly
// once, while 1 or 2 means not handled, so the sender may take the request elsewhere without it
// being done twice.
TEST_F(PropChannelTest, StopMidwayLosesNoAcceptedRequest) {
  PropReceiver receiver;
  ASSERT_TRUE(StartRecording(receiver));
  Server server(receiver, 1000);
  const auto results = SendFromThreads(8, 500);
  server.Join();
  int accepted = 0;
  for (const auto& [payload, result] : results) {
    if (result == 0) {
      ++accepted;
      EXPECT_EQ(handled_.count(payload), 1u) << payload;
    } else {
      EXPECT_TRUE(result == 1 || result == 2) << payload << " gave " << result;
      EXPECT_EQ(handled_.count(payload), 0u) << payload << " was handled but reported " << result;
    }
  }
  // The limit is checked between polls, so a few more than 1000 may have been accepted, but the
  // rest must fail once the receiver has stopped.
  EXPECT_GE(accepted, 1000);
  EXPECT_LT(accepted, 4000);
  EXPECT_EQ(handled_.size(), static_cast<size_t>(accepted));
}

// A listener on the receiver's path that reads the first bytes of a connection and closes.
TEST_F(PropChannelTest, ReceiverClosingMidFrameGivesRefusalWithoutSigpipe) {
  const fs::path path = PropSocketPath(kName);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  std::thread closer([listener] {
    for (int i = 0; i < 2; ++i) {
      const int fd = ::accept(listener, nullptr, nullptr);
      char head[10];
      // MSG_WAITALL holds the close back until 10 bytes are in, so the sender is in the middle of
      // its frame when the connection goes.
      if (i == 0) (void)::recv(fd, head, sizeof(head), MSG_WAITALL);
      ::close(fd);
    }
  });
  // Connections are accepted in the order they were made, so big has to be opened before early to
  // get the partial read.
  auto big = FindWindowByProp(kName);
  auto early = FindWindowByProp(kName);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(early, nullptr);
  // The first is closed after 10 bytes of its frame, the second before it sends anything.
  EXPECT_EQ(big->Send(std::string(qorm::platform::kMaxPropFrame, 'x'), 10s), 1);
  // After this join the second connection is surely closed, so early writes to a peer that has
  // already gone.
  closer.join();
  EXPECT_EQ(early->Send(std::string(qorm::platform::kMaxPropFrame, 'y'), 10s), 1);
  EXPECT_EQ(early->Send("again", 10s), 1) << "writing to a closed peer raised no SIGPIPE";
  ::close(listener);
}

TEST_F(PropChannelTest, BadFramesAndStalledFramesAreClosedWithoutReply) {
  PropReceiver receiver;
  receiver.SetFrameTimeout(50ms);
  ASSERT_TRUE(StartRecording(receiver));
  auto raw = [&](std::string_view bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const fs::path path = PropSocketPath(kName);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", path.c_str());
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
    return fd;
  };
  // The length is a four-byte little-endian number: 1 + 1 x 65,536 is one more than the limit. The
  // size is given to std::string because the zero bytes would otherwise end the text.
  const int too_long = raw(std::string("\x01\x00\x01\x00", 4));  // 65,537
  // Announces five bytes and sends two, so it has to be ended by the frame time-out. The literal
  // is split because a and b would otherwise be read as more digits of the hex escape.
  const int stalled = raw(std::string("\x05\x00\x00\x00" "ab", 6));
  Server server(receiver);
  for (int fd : {too_long, stalled}) {
    // Bounds the wait if the receiver fails to close: recv then gives -1, which differs from the 0
    // of a closed connection.
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    char reply;
    EXPECT_EQ(::recv(fd, &reply, 1, 0), 0) << "closed without a reply";
    ::close(fd);
  }
  server.Join();
  EXPECT_TRUE(handled_.empty());
}

// A sender whose wait ran out hands its request to someone else; handling it late as well
// would open the file twice.
TEST_F(PropChannelTest, RequestOfASenderThatGaveUpIsNotHandled) {
  PropReceiver receiver;
  ASSERT_TRUE(StartRecording(receiver));
  {
    auto target = FindWindowByProp(kName);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Send("/home/u/late.ls", 50ms), 2);  // nobody served it in time
  }
  auto target = FindWindowByProp(kName);
  ASSERT_NE(target, nullptr);
  Server server(receiver);
  EXPECT_EQ(target->Send("/home/u/next.ls", 10s), 0);
  server.Join();
  // Comparing the whole set shows that late.ls was dropped, not merely handled in another order.
  EXPECT_EQ(handled_, (std::multiset<std::string>{"/home/u/next.ls"}));
}

TEST_F(PropChannelTest, ConnectionsBeyondTheLimitWaitTheirTurn) {
  PropReceiver receiver;
  ASSERT_TRUE(StartRecording(receiver));
  std::vector<std::unique_ptr<qorm::os::WindowPropTarget>> targets;
  for (int i = 0; i < PropReceiver::kMaxConnections + 6; ++i) {
    targets.push_back(FindWindowByProp(kName));
    ASSERT_NE(targets.back(), nullptr);
  }
  // The receiver is polled from the test's own thread, before any Server exists, so its connection
  // count can be read here without a race.
  for (int i = 0; i < 5; ++i) receiver.Poll(10ms);
  EXPECT_EQ(receiver.ConnectionCount(), PropReceiver::kMaxConnections);
  // Dropping the six oldest targets frees as many slots as there are connections waiting, and the
  // last target is one of those that waited.
  targets.erase(targets.begin(), targets.begin() + 6);
  Server server(receiver);
  EXPECT_EQ(targets.back()->Send("last", 10s), 0) << "a waiting sender is served later";
  server.Join();
  EXPECT_EQ(handled_.size(), 1u);
}

// Connections that never send once held every slot, so later senders waited for as long as
// they stayed open.
TEST_F(PropChannelTest, ConnectionsThatNeverSendAreClosedSoALaterSenderIsServed) {
  PropReceiver receiver;
  // The time-out has to cover a connection that has not sent a single byte, not just one that
  // stopped within a frame.
  receiver.SetFrameTimeout(100ms);
  ASSERT_TRUE(StartRecording(receiver));
  std::vector<int> idle;
  for (int i = 0; i < PropReceiver::kMaxConnections + 6; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", PropSocketPath(kName).c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    idle.push_back(fd);
  }
  Server server(receiver);
  auto target = FindWindowByProp(kName);
  ASSERT_NE(target, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(target->Send("/home/u/later.ls", 10s), 0);
  // Two rounds of time-outs at most (the slots, then the backlog before this sender).
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // The first idle one was closed without a reply.
  timeval tv{10, 0};
  ::setsockopt(idle.front(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  char reply;
  EXPECT_EQ(::recv(idle.front(), &reply, 1, 0), 0);
  server.Join();
  for (int fd : idle) ::close(fd);
  EXPECT_EQ(handled_, (std::multiset<std::string>{"/home/u/later.ls"}));
}

// Another user can neither talk to this user's receiver nor pass for it. Needs root, which
// can act as another user.
TEST_F(PropChannelTest, AnotherUserIsRefusedBothWays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr const char* kNobody = "65534";
  qorm::test::TempDir shared;
  // The other user must be able to enter this folder; the links below bring the sockets within
  // reach of both sides.
  fs::permissions(shared.path(), fs::perms::all);

  // Their request to our receiver, through a link to our socket they can reach.
  PropReceiver receiver;
  ASSERT_TRUE(StartRecording(receiver));
  const fs::path link = shared / "ours.sock";
  ASSERT_EQ(::link(receiver.GetSocketPath().c_str(), link.c_str()), 0);
  // A hard link shares the socket's own mode, so this opens the receiver's socket to everyone. The
  // refusal must then come from checking who is connected, not from file permissions.
  ASSERT_EQ(::chmod(link.c_str(), 0666), 0);
  {
    Server server(receiver);
    int code = -1;
    const pid_t sender = StartChild({"send-as", kNobody, link.string()});
    ASSERT_EQ(qorm::platform::WaitForProcess(sender, 30s, &code),
              qorm::platform::WaitStatus::kExited);
    EXPECT_EQ(code, 0) << "their connection must be closed without a reply";
  }
  EXPECT_TRUE(handled_.empty());
  // Stopping removes the receiver's socket, which leaves the path free for the link below; link
  // fails if the name exists.
  receiver.Stop();

  // Their listener at our receiver's place.
  const fs::path theirs = shared / "theirs.sock";
  const fs::path ready = shared / "ready";
  ASSERT_GT(StartChild({"listen-as", kNobody, theirs.string(), ready.string()}), 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));
  ASSERT_EQ(::link(theirs.c_str(), PropSocketPath(kName).c_str()), 0);
  // Somebody does listen there, but under another user, so it must not be taken for the receiver.
  EXPECT_EQ(FindWindowByProp(kName), nullptr);
  std::string error;
  EXPECT_EQ(receiver.Start(kName, {}, &error), StartResult::kFailed)
      << "their socket is not ours to remove";
  EXPECT_TRUE(fs::exists(fs::symlink_status(PropSocketPath(kName))));
}

}  // namespace
