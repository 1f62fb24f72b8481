#include "libQorm/platform/secret_store.h"

#include <libsecret/secret.h>

#include <atomic>

namespace qorm::platform {

namespace {

// Every password of the pack under one schema; the attribute names are the ones callers use.
const SecretSchema* PackSchema() {
  static const SecretSchema schema = {
      "com.torvek.Qorm.Password",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {
          {"program", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

bool KnownAttributes(const SecretAttributes& attributes) {
  if (attributes.empty()) return false;
  for (const auto& [name, value] : attributes) {
    bool known = false;
    for (const SecretSchemaAttribute& a : PackSchema()->attributes) {
      if (a.name != nullptr && name == a.name) known = true;
    }
    if (!known) return false;
  }
  return true;
}

GHashTable* ToHashTable(const SecretAttributes& attributes) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  for (const auto& [name, value] : attributes) {
    g_hash_table_insert(table, g_strdup(name.c_str()), g_strdup(value.c_str()));
  }
  return table;
}

// Where an asynchronous call leaves its result. It outlives an abandoned wait (freed by
// the late callback), so a call that never answers cannot write into freed memory.
struct Slot {
  GAsyncResult* result = nullptr;
  std::atomic<bool> abandoned{false};
};

void OnDone(GObject* /*source*/, GAsyncResult* result, gpointer data) {
  auto* slot = static_cast<Slot*>(data);
  if (slot->abandoned) {
    delete slot;
    return;
  }
  slot->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean OnWake(gpointer /*data*/) { return G_SOURCE_REMOVE; }

// Runs asynchronous calls on a private main context until they answer or the deadline
// passes; then it cancels the call and reports no answer.
class BoundedCall {
 public:
  explicit BoundedCall(std::chrono::milliseconds timeout)
      : context_(g_main_context_new()),
        cancellable_(g_cancellable_new()),
        deadline_(std::chrono::steady_clock::now() + timeout) {
    g_main_context_push_thread_default(context_);
  }
  ~BoundedCall() {
    g_main_context_pop_thread_default(context_);
    g_object_unref(cancellable_);
    if (!leak_context_) g_main_context_unref(context_);
  }
  BoundedCall(const BoundedCall&) = delete;
  BoundedCall& operator=(const BoundedCall&) = delete;

  GCancellable* cancellable() const { return cancellable_; }

  // A fresh slot for the next call; pass it as the callback's data with OnDone.
  Slot* NewSlot() { return new Slot; }

  // The call's result (the caller unrefs it), or null when the deadline passed first.
  GAsyncResult* Wait(Slot* slot) {
    if (WaitUntil(slot, deadline_)) return Take(slot);
    g_cancellable_cancel(cancellable_);
    // A cancelled call answers at once; one that still does not is left behind.
    if (WaitUntil(slot, std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
      g_object_unref(Take(slot));
    } else {
      slot->abandoned = true;
      leak_context_ = true;
    }
    return nullptr;
  }

 private:
  bool WaitUntil(Slot* slot, std::chrono::steady_clock::time_point deadline) {
    while (slot->result == nullptr) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      GSource* wake = g_timeout_source_new(static_cast<guint>(left.count()) + 1);
      g_source_set_callback(wake, OnWake, nullptr, nullptr);
      g_source_attach(wake, context_);
      g_main_context_iteration(context_, TRUE);
      g_source_destroy(wake);
      g_source_unref(wake);
    }
    return true;
  }

  static GAsyncResult* Take(Slot* slot) {
    GAsyncResult* result = slot->result;
    delete slot;
    return result;
  }

  GMainContext* context_;
  GCancellable* cancellable_;
  std::chrono::steady_clock::time_point deadline_;
  bool leak_context_ = false;
};

// The session bus, with its "exit the process when the bus closes" default turned off: a
// desktop session whose bus ends must not end the program that asked for a password.
bool PrepareBus(BoundedCall& call) {
  Slot* slot = call.NewSlot();
  g_bus_get(G_BUS_TYPE_SESSION, call.cancellable(), OnDone, slot);
  GAsyncResult* result = call.Wait(slot);
  if (result == nullptr) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  g_object_unref(result);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  const bool closed = g_dbus_connection_is_closed(bus);
  g_object_unref(bus);
  return !closed;
}

// libsecret keeps its connection to the Secret Service (and the session it opened there) for
// the whole process. After the keyring daemon restarts on the same bus every call through
// that cached service fails, while a new process reads the passwords fine. So a call the
// service answers with an error drops the cached service and runs once more; a call that
// found no bus or ran out of time is not repeated.
struct Attempt {
  SecretResult result = SecretResult::kNoStore;
  bool failed = false;  // the call ended with an error
};

template <typename Call>
SecretResult WithOneRetry(std::chrono::milliseconds timeout, Call call) {
  for (int attempt = 0;; ++attempt) {
    BoundedCall bounded(timeout);
    if (!PrepareBus(bounded)) return SecretResult::kNoStore;
    const Attempt outcome = call(bounded);
    if (!outcome.failed || attempt > 0) return outcome.result;
    secret_service_disconnect();
  }
}

// The outcome of a call that ended with `error` set.
Attempt Failed(GError* error) {
  g_clear_error(&error);
  return {SecretResult::kNoStore, true};
}

}  // namespace

SecretResult SessionSecretStore::Lookup(const SecretAttributes& attributes, std::string& secret) {
  if (!KnownAttributes(attributes)) return SecretResult::kNotFound;
  return WithOneRetry(timeout_, [&](BoundedCall& call) -> Attempt {
    Slot* slot = call.NewSlot();
    GHashTable* table = ToHashTable(attributes);
    secret_password_lookupv(PackSchema(), table, call.cancellable(), OnDone, slot);
    g_hash_table_unref(table);
    GAsyncResult* result = call.Wait(slot);
    if (result == nullptr) return {};
    GError* error = nullptr;
    gchar* password = secret_password_lookup_finish(result, &error);
    g_object_unref(result);
    if (error != nullptr) return Failed(error);
    if (password == nullptr) return {SecretResult::kNotFound};
    secret = password;
    secret_password_free(password);
    return {SecretResult::kOk};
  });
}

SecretResult SessionSecretStore::Store(const SecretAttributes& attributes, const std::string& label,
                                       const std::string& secret) {
  if (!KnownAttributes(attributes)) return SecretResult::kNoStore;
  return WithOneRetry(timeout_, [&](BoundedCall& call) -> Attempt {
    Slot* slot = call.NewSlot();
    GHashTable* table = ToHashTable(attributes);
    secret_password_storev(PackSchema(), table, SECRET_COLLECTION_DEFAULT, label.c_str(),
                           secret.c_str(), call.cancellable(), OnDone, slot);
    g_hash_table_unref(table);
    GAsyncResult* result = call.Wait(slot);
    if (result == nullptr) return {};
    GError* error = nullptr;
    const gboolean stored = secret_password_store_finish(result, &error);
    g_object_unref(result);
    if (error != nullptr) return Failed(error);
    return {stored ? SecretResult::kOk : SecretResult::kNoStore};
  });
}

SecretResult SessionSecretStore::Clear(const SecretAttributes& attributes) {
  if (!KnownAttributes(attributes)) return SecretResult::kNotFound;
  return WithOneRetry(timeout_, [&](BoundedCall& call) -> Attempt {
    Slot* slot = call.NewSlot();
    GHashTable* table = ToHashTable(attributes);
    secret_password_clearv(PackSchema(), table, call.cancellable(), OnDone, slot);
    g_hash_table_unref(table);
    GAsyncResult* result = call.Wait(slot);
    if (result == nullptr) return {};
    GError* error = nullptr;
    const gboolean removed = secret_password_clear_finish(result, &error);
    g_object_unref(result);
    if (error != nullptr) return Failed(error);
    return {removed ? SecretResult::kOk : SecretResult::kNotFound};
  });
}

SecretResult MemorySecretStore::Lookup(const SecretAttributes& attributes, std::string& secret) {
  if (unavailable_) return SecretResult::kNoStore;
  const auto it = secrets_.find(attributes);
  if (it == secrets_.end()) return SecretResult::kNotFound;
  secret = it->second;
  return SecretResult::kOk;
}

SecretResult MemorySecretStore::Store(const SecretAttributes& attributes,
                                      const std::string& /*label*/, const std::string& secret) {
  if (unavailable_) return SecretResult::kNoStore;
  secrets_[attributes] = secret;
  return SecretResult::kOk;
}

SecretResult MemorySecretStore::Clear(const SecretAttributes& attributes) {
  if (unavailable_) return SecretResult::kNoStore;
  return secrets_.erase(attributes) > 0 ? SecretResult::kOk : SecretResult::kNotFound;
}

namespace {
SecretStore* g_application_store = nullptr;
}  // namespace

SecretStore& ApplicationSecretStore() {
  static SessionSecretStore session;
  return g_application_store != nullptr ? *g_application_store : session;
}

void SetApplicationSecretStore(SecretStore* store) { g_application_store = store; }

}  // namespace qorm::platform
