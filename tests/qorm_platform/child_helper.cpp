// A small program that the platform tests start as a child process.
//   hold-lock <lock name> <ready file> [delay ms [hold ms]]
//                                        with a delay, first writes "<ready file>.started"; waits
//                                        `delay`, holds the named lock, writes the ready file,
//                                        then waits to be killed (or exits after `hold`)
//   mutex-loop <name> <count>            creates and releases the named mutex `count` times;
//                                        exits with 1 when a Create was refused
//   prop-receiver <name> <ready file>    answers to the property `name`, accepting every
//                                        request, until killed
//   listen-as <uid> <socket> <ready>     as user `uid`, listens on the socket path, then
//                                        waits to be killed (run as root)
//   send-as <uid> <socket>               as user `uid`, sends one frame to the socket; exits
//                                        with 0 when it is closed without reply, 1 on a reply,
//                                        2 when it cannot connect (run as root)
//   write-args <out file> <args...>      writes the arguments, each ended by '\n', to out file
//   sleep <milliseconds>                 sleeps, then exits with status 0
//   exit <code>                          exits with that status
//   fd-closed <descriptor>               exits with 0 when the descriptor is not open, else 1
//   profile-keys <file> <prefix> <count> writes entries <prefix>0.. one by one to the profile
//   profile-rewrite <file> <ready file>  rewrites one large profile value until killed
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "libQorm/os/mutex.h"
#include "libQorm/platform/named_lock.h"
#include "libQorm/platform/prop_channel.h"
#include "libQorm/platform/profile_file.h"

namespace {

void WriteReady(const char* file) {
  std::ofstream(file) << "ready";
}

// A stream socket connected to, or listening on, `path`; -1 on failure.
int LocalSocket(const char* path, bool listen) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", path);
  const auto* a = reinterpret_cast<const sockaddr*>(&addr);
  const bool ok = listen ? ::bind(fd, a, sizeof(addr)) == 0 && ::listen(fd, 8) == 0
                         : ::connect(fd, a, sizeof(addr)) == 0;
  if (ok) return fd;
  ::close(fd);
  return -1;
}

bool BecomeUser(const char* uid) {
  const auto id = static_cast<uid_t>(std::atoi(uid));
  return ::setgid(id) == 0 && ::setuid(id) == 0;
}

[[noreturn]] void WaitToBeKilled() {
  for (;;) ::pause();
}

std::wstring Widen(const std::string& s) {
  return std::wstring(s.begin(), s.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  if (mode == "hold-lock" && argc >= 4 && argc <= 6) {
    if (argc >= 5) {
      WriteReady((std::string(argv[3]) + ".started").c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[4])));
    }
    qorm::platform::LockFile lock;
    const auto path = qorm::platform::NamedLockPath(Widen(argv[2]));
    if (lock.Acquire(path, std::chrono::seconds(5)) != qorm::platform::LockStatus::kAcquired) {
      return 3;
    }
    WriteReady(argv[3]);
    if (argc < 6) WaitToBeKilled();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[5])));
    return 0;
  }
  if (mode == "mutex-loop" && argc == 4) {
    qorm::os::Mutex mutex;
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
      if (mutex.Create(Widen(argv[2])) != 0) return 1;
      mutex.Release();
    }
    return 0;
  }
  if (mode == "prop-receiver" && argc == 4) {
    qorm::platform::PropReceiver receiver;
    if (receiver.Start(Widen(argv[2]), [](std::string_view) { return true; }) !=
        qorm::platform::PropReceiver::StartResult::kStarted) {
      return 3;
    }
    WriteReady(argv[3]);
    for (;;) receiver.Poll(std::chrono::seconds(1));
  }
  if (mode == "write-args" && argc >= 3) {
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
    return out ? 0 : 4;
  }
  if (mode == "sleep" && argc == 3) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  if (mode == "exit" && argc == 3) return std::atoi(argv[2]);
  if (mode == "profile-keys" && argc == 5) {
    qorm::platform::FileProfile profile(argv[2], std::chrono::seconds(30));
    for (int i = 0; i < std::atoi(argv[4]); ++i) {
      const std::wstring entry = Widen(argv[3] + std::to_string(i));
      if (!profile.WriteString(L"System", entry, entry)) return 5;
    }
    return 0;
  }
  if (mode == "profile-rewrite" && argc == 4) {
    qorm::platform::FileProfile profile(argv[2], std::chrono::seconds(30));
    for (wchar_t fill = L'a';; fill = fill == L'z' ? L'a' : fill + 1) {
      if (!profile.WriteString(L"UserDefault", L"Big", std::wstring(1 << 20, fill))) return 5;
      if (fill == L'a') WriteReady(argv[3]);
    }
  }
  if (mode == "listen-as" && argc == 5) {
    if (!BecomeUser(argv[2])) return 3;
    if (LocalSocket(argv[3], true) < 0) return 2;
    WriteReady(argv[4]);
    WaitToBeKilled();
  }
  if (mode == "send-as" && argc == 4) {
    if (!BecomeUser(argv[2])) return 3;
    const int fd = LocalSocket(argv[3], false);
    if (fd < 0) return 2;
    const char frame[] = {2, 0, 0, 0, 'h', 'i'};
    if (::send(fd, frame, sizeof(frame), MSG_NOSIGNAL) != sizeof(frame)) return 0;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) return 4;
    char reply;
    return ::recv(fd, &reply, 1, 0) == 1 ? 1 : 0;
  }
  if (mode == "fd-closed" && argc == 3) return ::fcntl(std::atoi(argv[2]), F_GETFD) < 0 ? 0 : 1;
  return 2;
}
