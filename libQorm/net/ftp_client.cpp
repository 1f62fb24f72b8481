/*
 * Runs FTP logins, listings, transfers and deletions through one libcurl handle, which is kept
 * between calls. Connect checks the address, logs in and records the starting folder; the other
 * operations need that handle and fail without it. Each operation fills a Request and passes it to
 * Perform, which sets the options, runs the transfer and turns a failure into last_error. The
 * current folder is kept here in folder_ and sent as an absolute path in the URL. Methods return 0
 * for success and 1 for failure, and last_error holds an errno value for local trouble or a
 * CURLcode for the transfer.
 */
#include "libQorm/net/ftp_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <mutex>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/code_page.h"

namespace qorm::net {

namespace {

using Clock = std::chrono::steady_clock;

void GlobalInit() {
  static std::once_flag once;
  // Several clients may connect from different threads, and call_once makes the others wait until
  // the global setup is complete.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HostByte(unsigned char c) {
  // Bytes from 0x80 up are let through for host names in UTF-8. Characters such as '@', '/' and
  // '%' are refused, since they have a meaning of their own in a URL.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '-' || c == '_' || c >= 0x80;
}

// "ftp://host:port/" of an address; empty when the address is not a host with an optional
// port, so nothing of it can turn into a user, a path or another scheme.
std::string BaseAddress(const std::string& address) {
  std::string host;
  std::string port = "21";
  if (!address.empty() && address[0] == '[') {
    const size_t close = address.find(']');
    // A closing bracket at index 1 means "[]", an address with nothing in it.
    if (close == std::string::npos || close < 2) return {};
    host = address.substr(0, close + 1);
    for (size_t i = 1; i < close; ++i) {
      const char c = address[i];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return {};
    }
    if (close + 1 < address.size()) {
      if (address[close + 1] != ':') return {};
      port = address.substr(close + 2);
    }
  } else {
    const size_t colon = address.find(':');
    host = address.substr(0, colon);
    // A colon with nothing after it leaves the port empty, which is refused below. A second colon
    // ends up in the port text and fails the digit check.
    if (colon != std::string::npos) port = address.substr(colon + 1);
    for (const char c : host) {
      if (!HostByte(static_cast<unsigned char>(c))) return {};
    }
  }
  // At most five digits keeps the sum below far from overflow; the range check then drops 0 and
  // 65536 to 99999. Leading zeros vanish, so "021" becomes 21.
  if (host.empty() || port.empty() || port.size() > 5) return {};
  long number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return {};
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 65535) return {};
  return "ftp://" + host + ":" + std::to_string(number) + "/";
}

// The URL path of `folder` (absolute, server bytes) followed by `name`: the first '/' as
// "%2F" so the server takes the folder as absolute, every other byte but '/' escaped.
std::string UrlPath(std::string_view folder, std::string_view name) {
  // Folder "/a b" with name "x#1" becomes "/a b/x#1" and then "%2Fa%20b/x%231". An empty name
  // leaves the closing '/', so the URL names the folder itself.
  std::string raw(folder);
  if (raw.empty() || raw[0] != '/') raw.insert(raw.begin(), '/');
  if (raw.back() != '/') raw += '/';
  raw += name;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string path = "%2F";
  for (size_t i = 1; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '/') {
      path += static_cast<char>(c);
    } else {
      path += '%';
      path += kHex[c >> 4];
      path += kHex[c & 15];
    }
  }
  return path;
}

// The file name part of a local path: the text after the last '/'.
std::wstring LocalName(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Closes the descriptor on every way out of the scope, early returns included.
struct FileCloser {
  int fd = -1;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// What one libcurl perform does, and the state its callbacks share.
struct CFtpClient::Request {
  std::string url;
  bool nobody = false;
  bool text = false;
  // Owned by the request and freed in its destructor, because libcurl does not copy the list and
  // needs it throughout the transfer.
  curl_slist* postquote = nullptr;
  // Upload source.
  int upload_fd = -1;
  std::int64_t upload_size = -1;
  // Bytes taken from the file, before any line end conversion. Perform compares it with
  // upload_size to notice a file that changed length during the upload.
  std::int64_t read_total = 0;
  std::string scratch;
  bool pending_cr = false;
  int read_errno = 0;
  // Download target (a file sink or a memory buffer).
  const qorm::filesystem::ByteSink* sink = nullptr;
  std::string* buffer = nullptr;
  bool crlf = false;       // write every LF that is not already after CR as CR LF
  bool last_cr = false;
  int write_errno = 0;
  bool write_failed = false;
  // Progress and the idle limit.
  CFtpClient* client = nullptr;
  // Starts at -1 so that the first progress call, even with 0 bytes moved, counts as a change and
  // restarts the idle clock.
  curl_off_t last_moved = -1;
  Clock::time_point last_data = Clock::now();
  bool stalled = false;

  ~Request() { curl_slist_free_all(postquote); }

  // Reads up to `room` bytes of the file; -1 on an error (kept in read_errno).
  ssize_t ReadFile(char* into, size_t room) {
    for (;;) {
      const ssize_t got = ::read(upload_fd, into, room);
      if (got >= 0) {
        read_total += got;
        return got;
      }
      if (errno == EINTR) continue;
      read_errno = errno;
      return -1;
    }
  }

  static size_t OnRead(char* data, size_t size, size_t count, void* context) {
    auto* r = static_cast<Request*>(context);
    const size_t room = size * count;
    if (!r->text) {
      const ssize_t got = r->ReadFile(data, room);
      return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
    }
    // An ASCII upload: libcurl sends every LF as CR LF, so a CR before an LF is left out
    // here and each line end travels as one CR LF whatever the file holds.
    if (room < 2) return CURL_READFUNC_ABORT;
    // One byte of room is kept back for a CR held over from the previous chunk: a held CR followed
    // by "ab" turns 2 bytes read into 3 written.
    r->scratch.resize(room - 1);
    for (;;) {
      const ssize_t got = r->ReadFile(r->scratch.data(), room - 1);
      if (got < 0) return CURL_READFUNC_ABORT;
      size_t out = 0;
      // At the end of the file a held CR has no LF to come, so it goes out by itself. The flag is
      // then cleared, and the next call returns 0 and ends the upload.
      if (got == 0 && r->pending_cr) data[out++] = '\r';
      r->pending_cr = r->pending_cr && got != 0;
      for (ssize_t i = 0; i < got; ++i) {
        const char c = r->scratch[static_cast<size_t>(i)];
        if (r->pending_cr) {
          r->pending_cr = false;
          // Only a CR directly before an LF is dropped: "a\r\nb" is handed over as "a\nb", while
          // "a\rb" stays as it is, even when the chunk ends right after the CR.
          if (c != '\n') data[out++] = '\r';
        }
        if (c == '\r') {
          r->pending_cr = true;
        } else {
          data[out++] = c;
        }
      }
      // Returning 0 tells libcurl that the upload is finished. A chunk holding nothing but one CR
      // yields no output yet, so the loop reads on instead.
      if (out > 0 || got == 0) return out;
    }
  }

  bool Put(std::string_view bytes) {
    if (buffer != nullptr) {
      buffer->append(bytes);
      return true;
    }
    if ((*sink)(bytes)) return true;
    // errno is saved at once, before later calls can overwrite it.
    write_errno = errno;
    return false;
  }

  static size_t OnWrite(char* data, size_t size, size_t count, void* context) {
    auto* r = static_cast<Request*>(context);
    const std::string_view bytes(data, size * count);
    bool ok = true;
    if (!r->crlf) {
      ok = r->Put(bytes);
    } else {
      size_t start = 0;
      for (size_t i = 0; i < bytes.size() && ok; ++i) {
        // The character before the first byte belongs to the previous call, which is what last_cr
        // remembers. "a\nb" is written as "a", CR LF and "b"; "a\r" followed by "\nb" in the next
        // call passes unchanged.
        if (bytes[i] == '\n' && !(i > 0 ? bytes[i - 1] == '\r' : r->last_cr)) {
          ok = r->Put(bytes.substr(start, i - start)) && r->Put("\r\n");
          start = i + 1;
        }
      }
      if (ok) ok = r->Put(bytes.substr(start));
      if (!bytes.empty()) r->last_cr = bytes.back() == '\r';
    }
    if (!ok) {
      r->write_failed = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return bytes.size();
  }

  // Timed on a steady clock: libcurl's own limits count whole seconds only.
  static int OnProgress(void* context, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                        curl_off_t ulnow) {
    auto* r = static_cast<Request*>(context);
    const Clock::time_point now = Clock::now();
    const curl_off_t moved = dlnow + ulnow;
    if (moved != r->last_moved) {
      r->last_moved = moved;
      r->last_data = now;
    }
    // Reported on each call, moved or not, so a caller sees signs of life during a quiet spell
    // too.
    if (r->client->progress) r->client->progress(moved, dltotal + ultotal);
    const auto quiet =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - r->last_data).count();
    // Time without movement counts whatever the reason, including waiting for the server to
    // answer. A nonzero return makes libcurl stop with its callback error, and `stalled` lets
    // Perform report a timeout instead.
    if (quiet >= r->client->idle_timeout_ms) {
      r->stalled = true;
      return 1;
    }
    return 0;
  }
};

CFtpClient::~CFtpClient() { Disconnect(); }

std::string CFtpClient::Address(std::string_view path) const { return base_ + std::string(path); }

int CFtpClient::Perform(Request& r) {
  CURL* c = static_cast<CURL*>(curl_);
  r.client = this;
  // Clears the options of the previous request but keeps the open connection, so the login is
  // reused. Everything a request needs must therefore be set again below.
  curl_easy_reset(c);
  curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // With no user set, libcurl logs in as anonymous.
  if (!user_.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
  }
  curl_easy_setopt(c, CURLOPT_FTPPORT, "-");  // active transfers from the control address
  // Changes to the whole folder in one command instead of one command for each path part.
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
  // In an active transfer the server opens the data connection, so waiting for it needs a limit of
  // its own.
  curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, connect_timeout_ms);
  // This option counts whole seconds, so the idle limit is rounded up: 1500 ms gives 2. The
  // minimum of 1 keeps a tiny limit from becoming 0.
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                   std::max(1L, (idle_timeout_ms + 999) / 1000));
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Request::OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &r);
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, r.text ? 1L : 0L);
  if (r.nobody) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (r.postquote != nullptr) curl_easy_setopt(c, CURLOPT_POSTQUOTE, r.postquote);
  if (r.upload_fd >= 0) {
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Request::OnRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &r);
    // An ASCII upload changes its length on the way: its size is left unknown.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE,
                     static_cast<curl_off_t>(r.text ? -1 : r.upload_size));
  }
  if (r.sink != nullptr || r.buffer != nullptr) {
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Request::OnWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
  }
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    // The callbacks' own causes come first, because libcurl only knows that a callback stopped the
    // transfer. Local read and write errors are errno values; the other two are CURLcodes.
    last_error = r.read_errno != 0    ? r.read_errno
                 : r.write_failed     ? r.write_errno
                 : r.stalled          ? static_cast<int>(CURLE_OPERATION_TIMEDOUT)
                                      : static_cast<int>(code);
    return 1;
  }
  if (r.upload_fd >= 0) {
    // Every byte of the file went out (an ASCII upload sends more: its CR LF line ends).
    curl_off_t sent = -1;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &sent);
    // For ASCII only the bytes read can be compared: a 10-byte file with two bare LF line ends
    // sends 12.
    if (r.read_total != r.upload_size || (!r.text && sent != r.upload_size)) {
      last_error = static_cast<int>(CURLE_PARTIAL_FILE);
      return 1;
    }
  }
  return 0;
}

int CFtpClient::Connect(const std::wstring& address, const std::wstring& user,
                        const std::wstring& password) {
  Disconnect();
  last_error = 0;
  base_ = BaseAddress(qorm::string::WideToUtf8(address));
  if (base_.empty()) {
    last_error = static_cast<int>(CURLE_URL_MALFORMAT);
    return 1;
  }
  GlobalInit();
  curl_ = curl_easy_init();
  if (curl_ == nullptr) {
    last_error = static_cast<int>(CURLE_OUT_OF_MEMORY);
    return 1;
  }
  // Controllers take their user names and passwords in their own code page.
  user_ = user.empty() && password.empty() ? std::string() : qorm::string::WideToAnsi(user);
  // A password is kept only together with a user name.
  password_ = user_.empty() ? std::string() : qorm::string::WideToAnsi(password);
  Request r;
  r.url = Address("");
  // Asks for no listing: the request just connects and logs in, which is enough to prove the
  // address and the account.
  r.nobody = true;
  if (Perform(r) != 0) {
    const int error = last_error;
    Disconnect();
    last_error = error;
    return 1;
  }
  const char* entry = nullptr;
  curl_easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_FTP_ENTRY_PATH, &entry);
  // The entry path belongs to libcurl and is copied here. If the server named no absolute folder,
  // the root is used.
  folder_ = entry != nullptr && entry[0] == '/' ? entry : "/";
  return 0;
}

int CFtpClient::Disconnect() {
  std::fill(password_.begin(), password_.end(), '\0');
  password_.clear();
  user_.clear();
  folder_.clear();
  // Returns 1 when there was no connection to close; Connect calls this first and ignores the
  // result.
  if (curl_ == nullptr) return 1;
  curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_ = nullptr;
  return 0;
}

std::wstring CFtpClient::GetCurrentDirectory() const {
  return qorm::string::AnsiToWide(folder_);
}

int CFtpClient::SetCurrentDirectory(std::string_view folder) {
  if (curl_ == nullptr || folder.empty() || folder[0] != '/') return 1;
  Request r;
  r.url = Address(UrlPath(folder, ""));
  r.nobody = true;
  if (Perform(r) != 0) return 1;
  // Stored only after the server has accepted the folder, so a failed change leaves the old one in
  // use.
  folder_ = std::string(folder);
  return 0;
}

int CFtpClient::List(std::vector<FtpListItem>& items) {
  items.clear();
  if (curl_ == nullptr) return 1;
  std::string text;
  Request r;
  r.url = Address(UrlPath(folder_, ""));
  r.buffer = &text;
  // The text is parsed only after a complete transfer; on failure the list stays empty.
  if (Perform(r) != 0) return 1;
  items = ParseFtpList(text, static_cast<std::int64_t>(std::time(nullptr)));
  return 0;
}

int CFtpClient::PutFile(const qorm::filesystem::Path& localPath, int transferType) {
  last_error = 0;
  if (curl_ == nullptr) return 1;
  const std::wstring name = LocalName(localPath.GetText());
  // CR or LF would end the FTP command in the middle of the name. A character the code page lacks
  // is refused too, rather than stored on the server under a changed name.
  if (name.empty() || name.find_first_of(L"\r\n") != std::wstring::npos ||
      qorm::string::FindUnencodableAnsi(name) >= 0) {
    last_error = EINVAL;
    return 1;
  }
  FileCloser file;
  file.fd = ::open(localPath.ToFsPath().c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // The checks use the open descriptor, so type and size belong to the very file that is read,
  // even if the path is replaced meanwhile.
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    last_error = file.fd < 0 ? errno : EISDIR;
    return 1;
  }
  Request r;
  r.url = Address(UrlPath(folder_, qorm::string::WideToAnsi(name)));
  r.text = transferType == kFtpTransferAscii;
  r.upload_fd = file.fd;
  r.upload_size = static_cast<std::int64_t>(st.st_size);
  return Perform(r);
}

int CFtpClient::GetFile(std::string_view remoteName, const qorm::filesystem::Path& localPath,
                        int transferType) {
  last_error = 0;
  if (curl_ == nullptr || !IsSafeRemoteName(remoteName) || localPath.IsEmpty()) {
    last_error = EINVAL;
    return 1;
  }
  Request r;
  r.url = Address(UrlPath(folder_, remoteName));
  r.text = transferType == kFtpTransferAscii;
  // Makes OnWrite store CR LF line ends, whether the lines arrive with LF or CR LF.
  r.crlf = r.text;
  int result = 1;
  std::string error;
  const bool written = qorm::filesystem::WriteFileAtomic(
      localPath.ToFsPath(),
      [&](const qorm::filesystem::ByteSink& sink) {
        // The sink exists only while WriteFileAtomic runs this function, so the whole transfer has
        // to happen inside it.
        r.sink = &sink;
        result = Perform(r);
        return result == 0;
      },
      &error);
  if (!written) {
    // A result of 0 means the transfer went well and only the saving failed, so the cause is
    // errno. After a failed transfer Perform has already set last_error, which must not be
    // overwritten.
    if (result == 0) last_error = errno != 0 ? errno : EIO;
    return 1;
  }
  return 0;
}

int CFtpClient::Remove(std::string_view remoteName) {
  last_error = 0;
  if (curl_ == nullptr || !IsSafeRemoteName(remoteName)) {
    last_error = EINVAL;
    return 1;
  }
  Request r;
  r.url = Address(UrlPath(folder_, ""));
  r.nobody = true;
  // The command runs after libcurl has changed to the folder in the URL, so the bare name refers
  // to a file in folder_. If the server refuses it, Perform fails with libcurl's quote error.
  r.postquote = curl_slist_append(nullptr, ("DELE " + std::string(remoteName)).c_str());
  return Perform(r);
}

}  // namespace qorm::net
