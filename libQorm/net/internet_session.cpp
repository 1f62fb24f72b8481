/*
 * Fetches one http or https address into a local file, running the whole transfer inside the
 * callback of WriteFileAtomic so that the file is replaced only after success. Inet_download
 * checks the network and the address, sets up a libcurl handle and blocks in curl_easy_perform.
 * Meanwhile OnHeader, OnBody and OnProgress work on one Transfer: headers open the wait window,
 * body blocks go to the sink, and progress calls watch for cancelling and time-outs. A callback
 * that stops the transfer records its own result first, and that result wins over libcurl's code.
 * Connections and the libcurl start-up are shared by the whole process.
 */
#include "libQorm/net/internet_session.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"

namespace qorm::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::wstring_view kTitle = L"ダウンロード中...";
constexpr std::wstring_view kText = L"ファイルをダウンロードしています。\nしばらくお待ち下さい...";

void GlobalInit() {
  // Inet_download calls this before it creates its handle and before Shared() builds the share;
  // threads arriving together wait for the one initialization.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Connections, name look-ups and TLS sessions shared by every transfer of the process, so
// that a series of downloads from one server reuses its connection.
class SharedConnections {
 public:
  SharedConnections() : handle_(curl_share_init()) {
    // Without a share, handle() stays null and transfers run with connections of their own.
    if (handle_ == nullptr) return;
    // libcurl does no locking of its own on a share. It calls these two around each access and
    // passes `this` back as their last argument, so the object must keep its address, and copying
    // is deleted.
    curl_share_setopt(handle_, CURLSHOPT_LOCKFUNC, &Lock);
    curl_share_setopt(handle_, CURLSHOPT_UNLOCKFUNC, &Unlock);
    curl_share_setopt(handle_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(handle_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  }
  ~SharedConnections() { curl_share_cleanup(handle_); }
  SharedConnections(const SharedConnections&) = delete;
  SharedConnections& operator=(const SharedConnections&) = delete;

  CURLSH* handle() const { return handle_; }

 private:
  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<SharedConnections*>(self)->locks_[data].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<SharedConnections*>(self)->locks_[data].unlock();
  }

  CURLSH* handle_;
  // One mutex for each kind of shared data, indexed by curl_lock_data, so that a name look-up need
  // not wait for the TLS session cache.
  std::mutex locks_[CURL_LOCK_DATA_LAST];
};

CURLSH* Shared() {
  // Built on first use and kept until the process ends, so idle connections outlive the single
  // transfers.
  static SharedConnections shared;
  return shared.handle();
}

// Each kind of libcurl pointer has its own release function; the pointer type picks the overload.
struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
  void operator()(char* s) const { curl_free(s); }
};

// The scheme of an absolute http or https address with a host; empty for anything else.
std::string HttpScheme(const std::string& url) {
  std::unique_ptr<CURLU, CurlFree> handle(curl_url());
  // With flags 0 an address without a scheme, such as "example.com/a", is refused instead of
  // having its scheme guessed.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  char* raw = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, CurlFree> scheme(raw);
  raw = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, CurlFree> host(raw);
  const std::string s = scheme.get();
  if ((s != "http" && s != "https") || host == nullptr || *host == '\0') return {};
  return s;
}

// The state of one running transfer, shared by the libcurl callbacks.
struct Transfer {
  CxInternetSession* session = nullptr;
  CURL* curl = nullptr;
  const qorm::filesystem::ByteSink* sink = nullptr;
  // Stays -1 while no callback has intervened; any value from 0 up is a DownloadResult.
  int result = -1;  // set by a callback that ends the transfer
  bool window_open = false;
  // Bytes in one step of the wait window, 1 or 1024.
  std::int64_t unit = 1;
  std::int64_t received = 0;
  // -1 differs from every real count, so the first progress call restarts the stall timer.
  curl_off_t last_now = -1;
  Clock::time_point start = Clock::now();
  // Must stay declared after `start`, which initializes it.
  Clock::time_point last_data = start;

  long Status() const {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  bool Cancelled() const {
    const CxInternetSession& s = *session;
    // The window's Cancel is polled from the start of the transfer, even before the window has
    // opened.
    if (s.show_window != 0 && s.window.cancelled && s.window.cancelled()) return true;
    return s.cancel_check && s.cancel_check();
  }

  // Ends the transfer as failed with the libcurl code `code` as its last error.
  void Fail(CURLcode code) {
    result = kDownloadFailed;
    session->last_error = static_cast<std::uint32_t>(code);
  }

  bool PastDeadline(Clock::time_point now) const {
    const long limit = session->total_timeout_ms;
    return limit > 0 &&
           std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count() >= limit;
  }

  // End of a header block: a successful final answer opens the wait window. False when the
  // declared length is over the cap, which ends the transfer before its body.
  bool HeadersDone() {
    last_data = Clock::now();
    const long status = Status();
    // Runs for each header block, so redirects and interim answers pass through here without
    // opening a window. `window_open` keeps a later block from opening a second one.
    if (status < 200 || status > 299 || window_open) return true;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // An undeclared length is -1 and passes; OnBody then enforces the cap on the bytes that really
    // arrive.
    if (session->max_bytes > 0 && length > session->max_bytes) {
      Fail(CURLE_FILESIZE_EXCEEDED);
      return false;
    }
    if (length < 0) length = 0;
    // 1000 bytes show as 1000 steps of one byte, 5000 bytes as 4 steps of 1024. An unknown length
    // counts in bytes with 0 steps.
    unit = length <= 1024 ? 1 : 1024;
    if (session->show_window == 0) return true;
    // Set even when `open` is empty, so `close` is still called at the end.
    window_open = true;
    if (session->window.open) {
      DownloadWindowSpec spec;
      spec.title = kTitle;
      spec.text = kText;
      spec.suffix = unit == 1 ? L" Byte" : L" KByte";
      spec.steps = length / unit;
      spec.icon = session->icon;
      spec.cancel_button = session->cancel_button != 0;
      session->window.open(spec);
    }
    return true;
  }
};

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  const std::string_view line(data, size * count);
  // An empty line ends a header block. Returning 0 for a line that has bytes makes libcurl abort;
  // HeadersDone has already stored the reason.
  if ((line == "\r\n" || line == "\n") && !t->HeadersDone()) return 0;
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  const size_t bytes = size * count;
  const long status = t->Status();
  // Keeps the text of an error page out of the local file.
  if (status < 200 || status > 299) {
    t->result = kDownloadHttpStatus;
    return CURL_WRITEFUNC_ERROR;
  }
  const std::int64_t cap = t->session->max_bytes;
  // Compares with the room left, so `received` never passes the cap and the sum cannot overflow:
  // with a cap of 1000 and 900 received, a block of 101 ends the transfer.
  if (cap > 0 && static_cast<std::int64_t>(bytes) > cap - t->received) {
    t->Fail(CURLE_FILESIZE_EXCEEDED);
    return CURL_WRITEFUNC_ERROR;
  }
  if (t->PastDeadline(Clock::now())) {
    t->Fail(CURLE_OPERATION_TIMEDOUT);
    return CURL_WRITEFUNC_ERROR;
  }
  if (!(*t->sink)(std::string_view(data, bytes))) {
    t->result = kDownloadFailed;
    // errno is read straight after the failed write, before another call can change it.
    t->session->last_error = static_cast<std::uint32_t>(errno);
    return CURL_WRITEFUNC_ERROR;
  }
  t->received += static_cast<std::int64_t>(bytes);
  t->last_data = Clock::now();
  if (t->window_open && t->session->window.progress) {
    t->session->window.progress(t->received / t->unit);
  }
  return bytes;
}

// Called by libcurl while data flows and about once a second while none does: the cancel
// check, the stall time-out and the overall deadline, timed on a steady clock (libcurl's own
// limits only count whole seconds).
int OnProgress(void* context, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(context);
  const Clock::time_point time = Clock::now();
  // Any change of the count is a sign of life. Connecting and waiting for the answer leave it
  // unchanged and so count as quiet time.
  if (now != t->last_now) {
    t->last_now = now;
    t->last_data = time;
  }
  // Tested before the time-outs, so a user's cancel is reported as such even when a limit has
  // passed too.
  if (t->Cancelled()) {
    t->result = kDownloadCancelled;
    return 1;
  }
  const auto quiet =
      std::chrono::duration_cast<std::chrono::milliseconds>(time - t->last_data).count();
  // While nothing moves this runs about once a second, so a stall can last about a second longer
  // than the limit.
  if (quiet >= t->session->receive_timeout_ms || t->PastDeadline(time)) {
    t->Fail(CURLE_OPERATION_TIMEDOUT);
    return 1;
  }
  return 0;
}

int MapCurlCode(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return kDownloadDone;
    // libcurl also gives this code for a redirect to a scheme outside the allowed list.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return kDownloadBadAddress;
    default:
      return kDownloadFailed;
  }
}

}  // namespace

int CxInternetSession::Inet_download(const std::wstring& url,
                                     const qorm::filesystem::Path& localPath, int binary) {
  (void)binary;  // bodies are stored byte for byte: a text mode would corrupt UTF-16 line ends
  last_error = 0;
  // Comes before the address check: offline, even a malformed address returns kDownloadNoNetwork.
  if (!qorm::os::IsNetworkAvailable()) return kDownloadNoNetwork;
  const std::string address = qorm::string::WideToUtf8(url);
  const std::string scheme = HttpScheme(address);
  if (scheme.empty() || localPath.IsEmpty()) return kDownloadBadAddress;

  GlobalInit();
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) return kDownloadFailed;
  Transfer t;
  t.session = this;
  t.curl = curl.get();
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  if (CURLSH* shared = Shared()) curl_easy_setopt(c, CURLOPT_SHARE, shared);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A transfer that starts on https may not be redirected down to http.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kAgent);
  // Keeps libcurl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default; without this line cancelling, the stall limit and the
  // deadline would not work while no data arrives.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

  int result = kDownloadFailed;
  std::string error;
  const bool written = qorm::filesystem::WriteFileAtomic(
      localPath.ToFsPath(),
      [&](const qorm::filesystem::ByteSink& sink) {
        // Must be set before the transfer runs, since OnBody writes through it.
        t.sink = &sink;
        const CURLcode code = curl_easy_perform(c);
        // After a callback stops the transfer, libcurl reports just a write error or an abort; the
        // stored result tells a cancel from a bad status or a time-out.
        if (t.result >= 0) {
          result = t.result;
        } else {
          result = MapCurlCode(code);
          if (code != CURLE_OK) last_error = static_cast<std::uint32_t>(code);
        }
        if (result == kDownloadDone) {
          // An error answer without a body never reaches OnBody, so the status is checked here as
          // well.
          const long status = t.Status();
          if (status < 200 || status > 299) result = kDownloadHttpStatus;
        }
        return result == kDownloadDone;
      },
      &error);
  // The transfer succeeded but the local file could not be completed.
  if (!written && result == kDownloadDone) {
    result = kDownloadFailed;
    last_error = static_cast<std::uint32_t>(errno);
  }
  // Reached after success and failure alike, once the file step is over.
  if (t.window_open && window.close) window.close();
  return result;
}

}  // namespace qorm::net
