// Passwords in a real Secret Service (gnome-keyring on a private session bus).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

#include "libQorm/platform/secret_store.h"
#include "tests/support/keyring_session.h"

namespace {

using qorm::platform::SecretResult;
using qorm::platform::SessionSecretStore;

const qorm::platform::SecretAttributes kAttributes = {
    {"program", "Corvelle"}, {"service", "brevnik"}, {"server", "db,1433"}, {"user", "tools"}};

TEST(SecretStore, StoreLookupOverwriteClear) {
  qorm::test::KeyringSession session;
  ASSERT_TRUE(session.ready());
  SessionSecretStore store;
  std::string secret = "untouched";
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kNotFound);
  EXPECT_EQ(secret, "untouched");
  ASSERT_EQ(store.Store(kAttributes, "Brevnik", "p;w}d{x=1"), SecretResult::kOk);
  ASSERT_EQ(store.Lookup(kAttributes, secret), SecretResult::kOk);
  EXPECT_EQ(secret, "p;w}d{x=1");
  // Another user on the same server is another password.
  auto other = kAttributes;
  other["user"] = "admin";
  EXPECT_EQ(store.Lookup(other, secret), SecretResult::kNotFound);
  ASSERT_EQ(store.Store(kAttributes, "Brevnik", "second ;}{"), SecretResult::kOk);
  ASSERT_EQ(store.Lookup(kAttributes, secret), SecretResult::kOk);
  EXPECT_EQ(secret, "second ;}{");
  EXPECT_EQ(store.Clear(kAttributes), SecretResult::kOk);
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kNotFound);
  EXPECT_EQ(store.Clear(kAttributes), SecretResult::kNotFound);
}

// The keyring daemon restarted on the same bus: the running program still stores and finds
// passwords (the service libsecret had cached is gone; the call goes to the new one).
TEST(SecretStore, DaemonRestartedOnTheSameBusStillServes) {
  qorm::test::KeyringSession session;
  ASSERT_TRUE(session.ready());
  SessionSecretStore store;
  ASSERT_EQ(store.Store(kAttributes, "Brevnik", "before"), SecretResult::kOk);
  ASSERT_TRUE(session.RestartDaemon());
  std::string secret;
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kOk);
  EXPECT_EQ(secret, "before");
  EXPECT_EQ(store.Store(kAttributes, "Brevnik", "after"), SecretResult::kOk);
  ASSERT_TRUE(session.RestartDaemon());
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kOk);
  EXPECT_EQ(secret, "after");
  EXPECT_EQ(store.Clear(kAttributes), SecretResult::kOk);
}

TEST(SecretStore, StoppedServiceGivesNoStoreInTime) {
  qorm::test::KeyringSession session;
  ASSERT_TRUE(session.ready());
  SessionSecretStore store(std::chrono::milliseconds(300));
  ASSERT_EQ(store.Store(kAttributes, "Brevnik", "pw"), SecretResult::kOk);

  // A service that no longer answers: the call gives up after its time-out.
  ASSERT_EQ(::kill(session.keyring_pid(), SIGSTOP), 0);
  std::string secret = "untouched";
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kNoStore);
  EXPECT_EQ(store.Store(kAttributes, "Brevnik", "new"), SecretResult::kNoStore);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(secret, "untouched");

  // A service that has gone (and its bus with it): no store, at once.
  ::kill(session.keyring_pid(), SIGKILL);
  ::kill(session.keyring_pid(), SIGCONT);
  start = std::chrono::steady_clock::now();
  SessionSecretStore patient;
  SecretResult result = SecretResult::kOk;
  for (int i = 0; i < 50 && result != SecretResult::kNoStore; ++i) {
    result = patient.Lookup(kAttributes, secret);
  }
  EXPECT_EQ(result, SecretResult::kNoStore);
  EXPECT_EQ(secret, "untouched");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

TEST(SecretStore, NoBusIsNoStore) {
  qorm::test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qorm-bus");
  SessionSecretStore store;
  std::string secret;
  EXPECT_EQ(store.Lookup(kAttributes, secret), SecretResult::kNoStore);
  EXPECT_EQ(store.Store(kAttributes, "Brevnik", "pw"), SecretResult::kNoStore);
}

}  // namespace
