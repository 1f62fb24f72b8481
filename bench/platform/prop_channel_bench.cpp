// Timed driver: round trip of requests over the window-property channel between two
// processes, as one launcher hands files to another.
//
//   prop_channel_bench [requests]      (10,000 by default)
//
// A child process runs the receiver (it accepts every request); the parent connects once and
// sends each request, a 60-byte absolute path, waiting for its reply before the next. Reports
// the mean, median, 99th percentile and worst round trip, plus the cost of connecting
// (FindWindowByProp) for each request instead, in a private runtime folder.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/os/window_prop.h"
#include "libQorm/platform/prop_channel.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr wchar_t kName[] = L"hTorvekRobotEditorLauncherMainWnd";

void Report(const char* what, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  double sum = 0;
  for (double v : us) sum += v;
  std::printf("%-28s n=%zu  mean %.1f us  median %.1f us  p99 %.1f us  max %.1f us\n", what,
              us.size(), sum / us.size(), us[us.size() / 2], us[us.size() * 99 / 100],
              us.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 10000;
  char folder[] = "/tmp/prop-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return 1;
  ::setenv("XDG_RUNTIME_DIR", folder, 1);

  const pid_t child = ::fork();
  if (child == 0) {
    qorm::platform::PropReceiver receiver;
    if (receiver.Start(kName, [](std::string_view) { return true; }) !=
        qorm::platform::PropReceiver::StartResult::kStarted) {
      ::_exit(3);
    }
    for (;;) receiver.Poll(std::chrono::seconds(1));
  }

  std::unique_ptr<qorm::os::WindowPropTarget> target;
  for (int i = 0; i < 500 && !target; ++i) {
    target = qorm::os::FindWindowByProp(kName);
    if (!target) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int status = 0;
  if (target) {
    const std::string path = "/home/engineer/cells/line-3/robot-12/programs/weld_0001.ls";
    std::vector<double> one_connection, connect_each;
    for (int i = 0; i < requests; ++i) {
      const auto start = Clock::now();
      if (target->Send(path, std::chrono::seconds(5)) != 0) status = 2;
      one_connection.push_back(
          std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    for (int i = 0; i < requests; ++i) {
      const auto start = Clock::now();
      auto fresh = qorm::os::FindWindowByProp(kName);
      if (!fresh || fresh->Send(path, std::chrono::seconds(5)) != 0) status = 2;
      connect_each.push_back(
          std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report("send on one connection", one_connection);
    Report("connect + send each", connect_each);
  } else {
    std::fprintf(stderr, "the receiver did not start\n");
    status = 1;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  std::filesystem::remove_all(folder);
  if (status == 2) std::fprintf(stderr, "some requests were not accepted\n");
  return status;
}
