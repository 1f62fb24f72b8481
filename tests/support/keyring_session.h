// A real Secret Service for one test: gnome-keyring, unlocked with a throwaway password, on a
// private session bus (dbus-run-session without service activation), with HOME and
// XDG_RUNTIME_DIR in a temporary folder. Stopped by process id when the session goes away.
#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libQorm/platform/process.h"
#include "libQorm/platform/secret_store.h"
#include "tests/support/build_paths.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::test {

class KeyringSession {
 public:
  KeyringSession() {
    home_ = dir_ / "home";
    runtime_ = dir_ / "run";
    std::filesystem::create_directories(home_);
    std::filesystem::create_directories(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
    dir_.Write("password", "throwaway-unlock");
    dir_.Write("bus.conf",
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><keep_umask/>\n"
               "<listen>unix:dir=" + runtime_.string() + "</listen>\n"
               "<auth>EXTERNAL</auth>\n"
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    home_env_ = std::make_unique<ScopedEnv>("HOME", home_.c_str());
    runtime_env_ = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", runtime_.c_str());
    const std::filesystem::path script = TestDataDir().parent_path() / "support" / "keyring_session.sh";
    session_pid_ = platform::SpawnProcess({"dbus-run-session", "--config-file",
                                           (dir_ / "bus.conf").string(), "--", "/bin/sh",
                                           script.string(), dir_.path().string()});
    if (session_pid_ <= 0) return;
    const bool started = WaitForFile(dir_ / "bus", std::chrono::seconds(10));
    std::ifstream pid(dir_ / "keyring.pid");
    pid >> keyring_pid_;
    if (!started) return;
    std::ifstream bus(dir_ / "bus");
    std::getline(bus, address_);
    bus_env_ = std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", address_.c_str());
    ready_ = keyring_pid_ > 0;
  }

  ~KeyringSession() {
    if (keyring_pid_ > 0) {
      ::kill(keyring_pid_, SIGCONT);
      ::kill(keyring_pid_, SIGTERM);
    }
    // dbus-run-session ends its bus once the daemon has gone.
    if (session_pid_ > 0 &&
        platform::WaitForProcess(session_pid_, std::chrono::seconds(10)) !=
            platform::WaitStatus::kExited) {
      if (keyring_pid_ > 0) ::kill(keyring_pid_, SIGKILL);
      ::kill(session_pid_, SIGKILL);
      platform::WaitForProcess(session_pid_, std::chrono::seconds(10));
    }
  }
  KeyringSession(const KeyringSession&) = delete;
  KeyringSession& operator=(const KeyringSession&) = delete;

  bool ready() const { return ready_; }
  // Stops the daemon and starts a new one on the same bus over the same keyring, as a desktop
  // session does when its keyring daemon is restarted. False when the new one did not start.
  bool RestartDaemon() {
    if (!ready_) return false;
    dir_.Write("restart", "");
    ::kill(keyring_pid_, SIGTERM);
    if (!WaitForFile(dir_ / "restarted", std::chrono::seconds(10))) return false;
    std::ifstream pid(dir_ / "restarted");
    pid >> keyring_pid_;
    std::filesystem::remove(dir_ / "restarted");
    return keyring_pid_ > 0;
  }
  pid_t keyring_pid() const { return keyring_pid_; }
  const std::filesystem::path& home() const { return home_; }

 private:
  TempDir dir_;
  std::filesystem::path home_;
  std::filesystem::path runtime_;
  std::unique_ptr<ScopedEnv> home_env_;
  std::unique_ptr<ScopedEnv> runtime_env_;
  std::unique_ptr<ScopedEnv> bus_env_;
  std::string address_;
  pid_t session_pid_ = -1;
  pid_t keyring_pid_ = -1;
  bool ready_ = false;
};

}  // namespace qorm::test
