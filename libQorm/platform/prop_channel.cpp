/*
 * Passes framed requests between processes of one user over a local stream socket. The receiver
 * locks its name, binds the socket and serves connections from Poll, or from an outside event loop
 * that learns through watch_ which descriptors to monitor and calls OnReadable. Received bytes go
 * through a frame reader to the handler, whose verdict returns as one byte; the sender waits for
 * that byte until a deadline. A handler may stop or restart the receiver, so generation_ and the
 * connection's serial are checked after it runs.
 */
#include "libQorm/platform/prop_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "libQorm/platform/runtime_folder.h"

namespace qorm::platform {
namespace {

// One byte of sun_path is kept for the terminating zero.
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;
// Reads per readiness of one connection, so one busy sender cannot starve the others.
constexpr int kReadsPerTurn = 8;
// Bounds connect() when a receiver's backlog is full.
constexpr int kConnectTimeoutMs = 2000;

// Reads errno, so it must run before another call, such as close, can change it.
std::string Errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

sockaddr_un SocketAddress(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path must have at most kMaxSocketPath bytes, which PropSocketPath ensures; the extra byte
  // copied is its terminating zero.
  std::memcpy(addr.sun_path, path.c_str(), path.native().size() + 1);
  return addr;
}

bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof(cred) &&
         cred.uid == ::geteuid();
}

// True when the other end of connection `fd` has closed. A sender closes only after its
// wait for the reply ran out (or when it is gone), and then hands the request elsewhere.
bool SenderGone(int fd) {
  // The zero time-out makes this a check of the present state, without waiting.
  pollfd p{fd, POLLRDHUP, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Waits until `fd` is ready for `events` or `deadline` passes; false on the time-out.
bool WaitReady(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Rounding up avoids a busy loop of zero waits in the last fraction: 0.4 ms left waits 1 ms.
    // Just past the deadline the result is still 0, which allows one last look.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return false;
    pollfd p{fd, events, 0};
    const int rc = ::poll(&p, 1, static_cast<int>(left.count()));
    if (rc > 0) return true;
    if (rc == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      continue;
    }
    if (errno != EINTR) return true;  // let the following call report the error
  }
}

}  // namespace

std::filesystem::path PropSocketPath(std::wstring_view name, std::string* error) {
  const std::filesystem::path folder = RuntimeFolder(error);
  if (folder.empty()) return {};
  std::filesystem::path path = folder / (SafeFileName(name) + ".sock");
  if (path.native().size() > kMaxSocketPath) {
    if (error) {
      *error = "the socket path " + path.string() + " is longer than the " +
               std::to_string(kMaxSocketPath) + " bytes a local socket address can hold";
    }
    return {};
  }
  return path;
}

// ---------------------------------------------------------------------------------------
// Receiver

PropReceiver::~PropReceiver() {
  Stop();
}

PropReceiver::StartResult PropReceiver::Start(std::wstring_view name, Handler handler,
                                              std::string* error) {
  Stop();
  std::string message;
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    name_lock_.Release();
    return StartResult::kFailed;
  };
  const std::filesystem::path path = PropSocketPath(name, &message);
  if (path.empty()) return fail(message);
  const std::filesystem::path lock_path = NamedLockPath(std::wstring(name) + L".receiver", &message);
  if (lock_path.empty()) return fail(message);
  // No waiting here: a name held by another receiver is reported at once as kNameTaken.
  switch (name_lock_.Acquire(lock_path, std::chrono::milliseconds(0), &message)) {
    case LockStatus::kAcquired:
      break;
    case LockStatus::kBusy:
      if (error) *error = "another receiver answers to this name";
      return StartResult::kNameTaken;
    case LockStatus::kFailed:
      return fail(message);
  }

  // Under the name's lock no live receiver owns the path: what is there is a leftover.
  struct stat st {};
  // lstat looks at the path itself, so a symbolic link is refused and not followed.
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
      return fail(path.string() + " exists and is not a socket of this user");
    }
    // The leftover has to go, because bind fails on a path that exists.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      return fail(Errno("cannot remove the old socket " + path.string()));
    }
  } else if (errno != ENOENT) {
    return fail(Errno("cannot examine " + path.string()));
  }

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return fail(Errno("cannot create a socket"));
  const sockaddr_un addr = SocketAddress(path);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    const std::string text = Errno("cannot bind " + path.string());
    ::close(fd);
    return fail(text);
  }
  // The mode is set before listen: until then connections are refused, so none can arrive under
  // the wider mode that bind may have left.
  if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    const std::string text = Errno("cannot listen on " + path.string());
    ::close(fd);
    ::unlink(path.c_str());
    return fail(text);
  }
  // The members are set once nothing can fail any more; a failed start leaves listen_fd_ at -1, as
  // Stop set it.
  listen_fd_ = fd;
  socket_path_ = path;
  handler_ = std::move(handler);
  UpdateListenWatch();
  return StartResult::kStarted;
}

void PropReceiver::Stop() {
  // Tells a Poll or Serve still on the stack, when a handler called this, that its descriptors and
  // iterators no longer count.
  ++generation_;
  while (!connections_.empty()) {
    const int fd = connections_.begin()->first;
    // The watch is withdrawn before close, since the system may give the same number to the next
    // file opened.
    Watch(fd, false);
    ::close(fd);
    connections_.erase(connections_.begin());
  }
  if (listen_fd_ >= 0) {
    if (listen_watched_) Watch(listen_fd_, false);
    listen_watched_ = false;
    ::close(listen_fd_);
    listen_fd_ = -1;
    ::unlink(socket_path_.c_str());
    socket_path_.clear();
  }
  // The socket file is gone before the name is free, so the next receiver never meets it.
  name_lock_.Release();
}

int PropReceiver::Poll(std::chrono::milliseconds timeout) {
  if (listen_fd_ < 0) return 0;
  std::vector<pollfd> fds;
  if (listen_watched_) fds.push_back({listen_fd_, POLLIN, 0});
  for (const auto& [fd, connection] : connections_) fds.push_back({fd, POLLIN, 0});
  // The wait is shortened so that ExpireStalled below gets its turn. A call with 5000 ms and one
  // idle connection thus returns 0 after about 250 ms if nothing arrives.
  if (HasPartialFrames()) timeout = std::min(timeout, std::chrono::milliseconds(20));
  if (HasConnections()) timeout = std::min(timeout, std::chrono::milliseconds(250));
  int rc;
  do {
    rc = ::poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));
  } while (rc < 0 && errno == EINTR);
  int handled = 0;
  const std::uint64_t generation = generation_;
  for (const pollfd& p : fds) {
    // The list is a snapshot: after a stop or restart its numbers may belong to other files.
    // Connections closed singly are passed over by the lookup in OnReadable.
    if (rc <= 0 || generation != generation_) break;
    if (p.revents != 0) handled += OnReadable(p.fd);
  }
  if (generation == generation_) ExpireStalled();
  return handled;
}

int PropReceiver::OnReadable(int fd) {
  if (fd < 0) return 0;
  if (fd == listen_fd_) {
    Accept();
    return 0;
  }
  return connections_.count(fd) != 0 ? Serve(fd) : 0;
}

void PropReceiver::Accept() {
  // At the limit the remaining clients wait in the socket's backlog until Close makes room.
  while (listen_fd_ >= 0 && connections_.size() < static_cast<std::size_t>(kMaxConnections)) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;  // EAGAIN: nobody else waits; anything else: try again at the next readiness
    }
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    Connection& connection = connections_[fd];
    // Descriptor numbers are reused, so the serial tells a new connection from an earlier one with
    // the same number.
    connection.serial = next_serial_++;
    connection.since = std::chrono::steady_clock::now();
    Watch(fd, true);
  }
  UpdateListenWatch();
}

int PropReceiver::Serve(int fd) {
  auto it = connections_.find(fd);
  // `busy` means that a handler for this connection is still running, perhaps in an event loop of
  // its own; serving it now would feed the same reader from two places.
  if (it == connections_.end() || it->second.busy) return 0;
  const std::uint64_t serial = it->second.serial;
  const std::uint64_t generation = generation_;
  int handled = 0;
  char buffer[16384];
  // One call takes at most 8 reads of 16384 bytes, 131072 in total; Poll finds the descriptor
  // readable again for the rest.
  for (int turn = 0; turn < kReadsPerTurn; ++turn) {
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {  // closed by the sender (an incomplete frame is dropped) or failed
      Close(fd);
      return handled;
    }
    std::string_view data(buffer, static_cast<std::size_t>(n));
    while (!data.empty()) {
      Connection& connection = it->second;
      const bool was_in_frame = connection.reader.InFrame();
      // Feed returns how many bytes it took, so a read that holds the end of one frame and the
      // start of the next is worked through in several passes.
      data.remove_prefix(connection.reader.Feed(data));
      if (connection.reader.TooLong()) {
        Close(fd);
        return handled;
      }
      if (!connection.reader.HasFrame()) {
        if (!was_in_frame && connection.reader.InFrame()) {
          // The clock starts with the frame and not with later pieces, so a sender that trickles
          // bytes cannot stretch its time.
          connection.since = std::chrono::steady_clock::now();
        }
        continue;
      }
      const std::string payload = connection.reader.TakeFrame();
      if (SenderGone(fd)) {  // it no longer waits for this request: handling it would double it
        Close(fd);
        return handled;
      }
      // Keeps ExpireStalled from closing the connection during a long handler call.
      connection.busy = true;
      // A copy: the handler may Stop or restart this receiver, which replaces handler_.
      const Handler handler = handler_;
      const bool accepted = handler && handler(payload);
      ++handled;
      // The handler may have changed the map, so the old iterator is not used again. The end check
      // must come before the serial is read through the new one.
      it = connections_.find(fd);
      if (generation != generation_ || it == connections_.end() || it->second.serial != serial) {
        return handled;  // the connection went away while the handler ran
      }
      it->second.busy = false;
      const char reply = accepted ? kPropAccepted : kPropRefused;
      // The reply does not block: a full buffer counts as failure and closes the connection.
      // MSG_NOSIGNAL turns a vanished sender into an error return instead of SIGPIPE.
      if (::send(fd, &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
        Close(fd);
        return handled;
      }
      // Idle time counts from the last reply, so a sender may keep its connection for further
      // requests.
      it->second.since = std::chrono::steady_clock::now();
    }
  }
  return handled;
}

void PropReceiver::ExpireStalled() {
  const auto now = std::chrono::steady_clock::now();
  // Collected first and closed afterwards, because Close erases from the map this loop walks.
  std::vector<int> stalled;
  for (const auto& [fd, connection] : connections_) {
    if (connection.busy || now - connection.since < frame_timeout_) continue;
    // Bytes that arrived but were not read yet (the loop was busy) are served, not dropped.
    int pending = 0;
    if (::ioctl(fd, FIONREAD, &pending) == 0 && pending > 0) continue;
    stalled.push_back(fd);
  }
  for (int fd : stalled) Close(fd);
}

bool PropReceiver::HasPartialFrames() const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [](const auto& entry) { return entry.second.reader.InFrame(); });
}

void PropReceiver::Close(int fd) {
  const auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  Watch(fd, false);
  ::close(fd);
  connections_.erase(it);
  UpdateListenWatch();
}

void PropReceiver::Watch(int fd, bool watch) {
  if (watch_) watch_(fd, watch);
}

void PropReceiver::UpdateListenWatch() {
  const bool want =
      listen_fd_ >= 0 && connections_.size() < static_cast<std::size_t>(kMaxConnections);
  if (want == listen_watched_) return;
  // Set before the callback, so a nested call already sees the new state and does not report it
  // twice.
  listen_watched_ = want;
  Watch(listen_fd_, want);
}

// ---------------------------------------------------------------------------------------
// Sender

PropTarget::~PropTarget() {
  if (fd_ >= 0) ::close(fd_);
}

int PropTarget::Fail(int result) {
  if (fd_ >= 0) ::close(fd_);
  // After a time-out a late reply could be taken for the answer to the next request, so the
  // connection is given up; later calls of Send return 1 at once.
  fd_ = -1;
  return result;
}

// Returns 0 when the receiver accepted, 1 when it refused, the payload is too long or the
// connection failed, and 2 when the time ran out. The one deadline covers both sending and the
// wait for the reply.
int PropTarget::Send(std::string_view payload, std::chrono::milliseconds timeout) {
  if (fd_ < 0 || payload.size() > kMaxPropFrame) return 1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const std::string frame = EncodePropFrame(payload);
  std::size_t sent = 0;
  while (sent < frame.size()) {
    const ssize_t n =
        ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitReady(fd_, POLLOUT, deadline)) return Fail(2);
    } else {
      return Fail(1);  // EPIPE, ECONNRESET: the receiver is gone
    }
  }
  for (;;) {
    if (!WaitReady(fd_, POLLIN, deadline)) return Fail(2);
    char reply = 0;
    const ssize_t n = ::recv(fd_, &reply, 1, MSG_DONTWAIT);
    // A refusal also gives 1 but leaves the connection open, since request and reply are still in
    // step.
    if (n == 1) return reply == kPropAccepted ? 0 : 1;
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    return Fail(1);
  }
}

std::unique_ptr<PropTarget> ConnectPropReceiver(std::wstring_view name, std::string* error) {
  const std::filesystem::path path = PropSocketPath(name, error);
  if (path.empty()) return nullptr;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = Errno("cannot create a socket");
    return nullptr;
  }
  // 2000 ms becomes 2 s and 0 µs. On Linux the send time-out also limits a blocking connect, which
  // is why this socket is made without SOCK_NONBLOCK.
  timeval tv{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  const sockaddr_un addr = SocketAddress(path);
  int rc;
  do {
    rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (error) *error = Errno("nobody listens on " + path.string());
    ::close(fd);
    return nullptr;
  }
  if (!PeerIsThisUser(fd)) {
    if (error) *error = path.string() + " is served by another user";
    ::close(fd);
    return nullptr;
  }
  // The target owns the descriptor from here on and closes it in its destructor or in Fail.
  return std::make_unique<PropTarget>(fd);
}

}  // namespace qorm::platform
