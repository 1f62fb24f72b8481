// Passwords in the desktop's protected credential store (the Secret Service over D-Bus),
// found by attributes; never in a settings file.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace qorm::platform {

// The attributes that name one password, e.g. {"program", "Corvelle"}, {"service",
// "brevnik"}, {"server", ...}, {"user", ...}, {"name", ...}. A lookup matches all of them.
using SecretAttributes = std::map<std::string, std::string>;

enum class SecretResult {
  kOk,
  kNotFound,  // the store answered: no password has these attributes
  kNoStore,   // no store answered in time, or it refused (locked, not running, no bus)
};

class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // The password of `attributes` into `secret` (UTF-8); `secret` is left alone unless kOk.
  virtual SecretResult Lookup(const SecretAttributes& attributes, std::string& secret) = 0;
  // Stores `secret` under `attributes`, replacing the one stored there before; `label` is
  // what the desktop's password manager shows.
  virtual SecretResult Store(const SecretAttributes& attributes, const std::string& label,
                             const std::string& secret) = 0;
  // Removes the passwords of `attributes`; kNotFound when there was none.
  virtual SecretResult Clear(const SecretAttributes& attributes) = 0;
};

// The Secret Service of the session bus (libsecret). Every call gives up after `timeout`
// and then reports kNoStore, so a store that hangs or waits for an unlock prompt never
// blocks the caller for longer.
class SessionSecretStore : public SecretStore {
 public:
  explicit SessionSecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(5))
      : timeout_(timeout) {}

  SecretResult Lookup(const SecretAttributes& attributes, std::string& secret) override;
  SecretResult Store(const SecretAttributes& attributes, const std::string& label,
                     const std::string& secret) override;
  SecretResult Clear(const SecretAttributes& attributes) override;

 private:
  std::chrono::milliseconds timeout_;
};

// A store held in memory, for tests of code that asks for passwords.
class MemorySecretStore : public SecretStore {
 public:
  SecretResult Lookup(const SecretAttributes& attributes, std::string& secret) override;
  SecretResult Store(const SecretAttributes& attributes, const std::string& label,
                     const std::string& secret) override;
  SecretResult Clear(const SecretAttributes& attributes) override;

  // While set, every call answers kNoStore.
  void set_unavailable(bool unavailable) { unavailable_ = unavailable; }

 private:
  std::map<SecretAttributes, std::string> secrets_;
  bool unavailable_ = false;
};

// The application's store: the session's Secret Service unless one was set.
SecretStore& ApplicationSecretStore();

// Makes `store` the application's store (null: the session's again). The caller keeps it
// alive while set.
void SetApplicationSecretStore(SecretStore* store);

}  // namespace qorm::platform
