// A small program that the platform tests start as a child process.
//   hold-lock <lock name> <ready file>   holds the named lock, then waits to be killed
//   write-args <out file> <args...>      writes the arguments, each ended by '\n', to out file
//   sleep <milliseconds>                 sleeps, then exits with status 0
//   exit <code>                          exits with that status
//   fd-closed <descriptor>               exits with 0 when the descriptor is not open, else 1
//   profile-keys <file> <prefix> <count> writes entries <prefix>0.. one by one to the profile
//   profile-rewrite <file> <ready file>  rewrites one large profile value until killed
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "libQorm/platform/named_lock.h"
#include "libQorm/platform/profile_file.h"

namespace {

void WriteReady(const char* file) {
  std::ofstream(file) << "ready";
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
  if (mode == "hold-lock" && argc == 4) {
    qorm::platform::LockFile lock;
    const auto path = qorm::platform::NamedLockPath(Widen(argv[2]));
    if (lock.Acquire(path, std::chrono::seconds(5)) != qorm::platform::LockStatus::kAcquired) {
      return 3;
    }
    WriteReady(argv[3]);
    WaitToBeKilled();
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
  if (mode == "fd-closed" && argc == 3) return ::fcntl(std::atoi(argv[2]), F_GETFD) < 0 ? 0 : 1;
  return 2;
}
