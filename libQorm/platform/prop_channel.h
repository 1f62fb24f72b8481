// The window-property channel: a named local socket per receiver, requests acknowledged.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "libQorm/platform/named_lock.h"
#include "libQorm/platform/prop_frame.h"

namespace qorm::platform {

// The socket that stands for the property `name`: "<SafeFileName(name)>.sock" in the
// runtime folder. Empty, with `error` set, when the runtime folder is not usable or the
// path does not fit a local socket address (107 bytes).
std::filesystem::path PropSocketPath(std::wstring_view name, std::string* error = nullptr);

// The receiving side: the one process of this user that answers to a property name.
//
// It owns the named lock "<name>.receiver" while started, and the socket file. Requests
// arrive as frames (prop_frame.h); each is handed to the handler completely and in order of
// its connection, and answered with one byte, accepted or refused. A connection from another
// user, a frame longer than kMaxPropFrame, a frame that stays incomplete for the frame
// time-out, or a connection that sends nothing for that time after it was accepted or last
// answered is closed without a reply (so connections that never send cannot hold every slot). A request whose sender has already closed the
// connection (it gave up waiting and goes elsewhere) is dropped unhandled. At most kMaxConnections are open at once; further
// senders wait in the listen backlog.
//
// The receiver creates no thread. Whoever drives it either calls Poll (a headless loop) or
// watches the descriptors it announces through the watch callback and calls OnReadable
// for each ready one, plus ExpireStalled now and then (the wx glue does this).
class PropReceiver {
 public:
  enum class StartResult { kStarted, kNameTaken, kFailed };
  // Called with one request's payload; returns true to accept it.
  using Handler = std::function<bool(std::string_view payload)>;
  // Called with a descriptor to watch for reading (true) or to stop watching (false).
  using WatchCallback = std::function<void(int fd, bool watch)>;

  static constexpr int kMaxConnections = 64;

  PropReceiver() = default;
  ~PropReceiver();
  PropReceiver(const PropReceiver&) = delete;
  PropReceiver& operator=(const PropReceiver&) = delete;

  // Set before Start; the callback is told of the descriptors from Start on.
  void SetWatchCallback(WatchCallback callback) { watch_ = std::move(callback); }
  // How long an incomplete frame may wait for its rest, and an open connection for its next
  // request (2,000 ms by default).
  void SetFrameTimeout(std::chrono::milliseconds timeout) { frame_timeout_ = timeout; }

  // Starts answering to `name`. kNameTaken when another receiver (in any process of this
  // user) holds the name; kFailed, with `error` set, when the runtime folder is not usable,
  // the socket path is too long, a leftover file of that name is not this user's socket,
  // or the socket cannot be made. A leftover socket of a receiver that died is replaced.
  StartResult Start(std::wstring_view name, Handler handler, std::string* error = nullptr);

  // Closes every connection and the socket, removes the socket file and releases the name,
  // so another receiver can take it at once. Harmless when not started; safe inside the
  // handler.
  void Stop();

  bool IsStarted() const { return listen_fd_ >= 0; }
  const std::filesystem::path& GetSocketPath() const { return socket_path_; }

  // Serves what is ready: waits up to `timeout` for a descriptor to become readable, then
  // handles every ready one and closes stalled frames. Returns the number of requests
  // handled.
  int Poll(std::chrono::milliseconds timeout);

  // Serves descriptor `fd` (the socket or a connection) that became readable; returns the
  // number of requests handled. Unknown descriptors are ignored.
  int OnReadable(int fd);

  // Closes connections whose frame, or whose wait for a request, has lasted longer than the
  // frame time-out.
  void ExpireStalled();

  // True while some connection holds part of a frame.
  bool HasPartialFrames() const;
  // True while some connection is open (ExpireStalled then has work).
  bool HasConnections() const { return !connections_.empty(); }
  int ConnectionCount() const { return static_cast<int>(connections_.size()); }

 private:
  struct Connection {
    std::uint64_t serial = 0;
    PropFrameReader reader;
    // When its frame began or, between frames, when it was accepted or last answered.
    std::chrono::steady_clock::time_point since{};
    bool busy = false;  // its handler is running
  };

  void Accept();
  int Serve(int fd);
  void Close(int fd);
  void Watch(int fd, bool watch);
  void UpdateListenWatch();

  Handler handler_;
  WatchCallback watch_;
  std::chrono::milliseconds frame_timeout_{2000};
  LockFile name_lock_;
  std::filesystem::path socket_path_;
  int listen_fd_ = -1;
  bool listen_watched_ = false;
  std::map<int, Connection> connections_;
  std::uint64_t next_serial_ = 1;
  std::uint64_t generation_ = 0;  // changes at every Stop
};

// The sending side: one connection to a listening receiver. Owned by the caller; several
// Sends on one target are allowed.
class PropTarget {
 public:
  explicit PropTarget(int fd) : fd_(fd) {}
  ~PropTarget();
  PropTarget(const PropTarget&) = delete;
  PropTarget& operator=(const PropTarget&) = delete;

  // Sends one request and waits at most `timeout` for its reply. Returns 0 when accepted,
  // 1 when refused, too long, or the connection is closed (a receiver that went away never
  // raises SIGPIPE here), 2 when no reply came in time. After 2 the connection is closed,
  // since a late reply could not be told from the next one; later Sends give 1.
  int Send(std::string_view payload, std::chrono::milliseconds timeout);

 private:
  int Fail(int result);

  int fd_ = -1;
};

// Connects to the receiver of property `name`. Null when nobody listens there (no socket,
// connection refused), the listener is another user, or the path is unusable; `error`
// (when given) then says why.
std::unique_ptr<PropTarget> ConnectPropReceiver(std::wstring_view name,
                                                std::string* error = nullptr);

}  // namespace qorm::platform
