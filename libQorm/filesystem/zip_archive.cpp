/*
 * Unpacks ZIP archives below a destination folder and writes new ones through libzip. Extraction
 * runs in two passes: CheckEntry turns names and kinds into Entry records and ExtractEntries
 * weighs the declared sizes, and only then does an Extractor create folders and stream data. Path
 * parts come from SplitZipEntryName alone, and each is opened relative to the descriptor of the
 * folder above it, so no joined path is resolved again. Writing is deferred: the Add methods
 * register entries, and their sources are read and compressed in ZipWriter::Close. In both classes
 * a null archive handle means closed.
 */
#include "libQorm/filesystem/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::filesystem {
namespace {

// One buffer of this size serves a whole extraction, so memory use does not grow with the size of
// an entry.
constexpr std::size_t kBufferSize = 256 * 1024;

// Owns one file descriptor, with -1 for none. Moving resets the source to -1, so each descriptor
// is closed once.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  // The held descriptor is closed before the new one is taken over. Extractor::Write relies on
  // this to let go of a parent folder as it steps into the child.
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd >= 0) ::close(fd);
      fd = o.fd;
      o.fd = -1;
    }
    return *this;
  }
};

// One checked entry of the archive.
struct Entry {
  zip_uint64_t index = 0;
  std::vector<std::string> parts;  // file-system names (UTF-8)
  bool folder = false;
  // The declared size, 0 for a folder or when the archive states none. Copy treats it as the exact
  // number of bytes to expect.
  std::uint64_t size = 0;
  // Stays 0 when the archive states none, which makes the ratio check stricter, not looser.
  std::uint64_t compressed = 0;
};

// The free bytes of the file system that holds `folder` (or its nearest existing parent).
std::optional<std::uint64_t> FreeSpace(std::filesystem::path folder) {
  // The destination may not exist yet, so the loop climbs until statvfs accepts a path. The root
  // is its own parent, and the second test stops the climb there.
  for (;;) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) == 0) {
      // f_bavail counts blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
      // bytes give 4096000.
      return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
    }
    if (!folder.has_parent_path() || folder.parent_path() == folder) return std::nullopt;
    folder = folder.parent_path();
  }
}

// Checks entry `index`: its name and kind. False when refused.
bool CheckEntry(zip_t* archive, zip_uint64_t index, Entry& entry) {
  // The raw flag keeps libzip from converting the name, so that SplitZipEntryName sees the stored
  // bytes and picks the encoding itself.
  const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  if (raw == nullptr) return false;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &st) != 0) return false;
  // The name's length as stored: a zero byte inside it ends the C string early.
  const std::string_view name(raw);
  if ((st.valid & ZIP_STAT_NAME) && st.name != nullptr && std::string_view(st.name) != name) {
    return false;
  }
  const auto split = SplitZipEntryName(name);
  if (!split) return false;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  bool isDir = !name.empty() && (name.back() == '/' || name.back() == '\\');
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    // Archives made on Unix keep the file mode in the upper 16 bits. Attributes 0xA1FF0000 give
    // mode 0xA1FF and type 0xA000, a symbolic link, which is refused below. Type 0 means that none
    // was recorded, and such an entry passes.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    if (type != 0 && type != S_IFREG && type != S_IFDIR) return false;  // links, devices, fifos
    if (type == S_IFDIR) isDir = true;
  }
  entry.index = index;
  entry.folder = isDir;
  // A folder adds nothing to the total. A file without a declared size counts as 0 here, so Copy
  // fails it as soon as it yields a byte.
  entry.size = isDir ? 0 : ((st.valid & ZIP_STAT_SIZE) ? st.size : 0);
  entry.compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  entry.parts.clear();
  for (const std::wstring& part : *split) entry.parts.push_back(string::WideToUtf8(part));
  return true;
}

// Opens (creating when missing) the folder `name` inside `dir` without following a link.
Fd OpenFolderAt(int dir, const std::string& name) {
  // With O_NOFOLLOW and O_DIRECTORY a link or a plain file at this name makes the open fail. Only
  // ENOENT leads on to creation, so nothing that exists is replaced.
  int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // EEXIST means that something took the name since the first open. The second open then decides
    // whether it is a real folder.
    if (::mkdirat(dir, name.c_str(), 0777) != 0 && errno != EEXIST) return Fd();
    fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  return Fd(fd);
}

// A write may accept less than it was given: if 60 of 100 bytes go out, the loop advances by 60
// and offers the other 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Lives for one extraction and carries what spans its entries: the running byte count and the
// buffer. It holds the progress callback by reference, so the callback must outlive it.
class Extractor {
 public:
  Extractor(zip_t* archive, const ZipProgress& progress, std::uint64_t total)
      : archive_(archive), progress_(progress), total_(total), buffer_(kBufferSize) {}

  // 0 written, 1 failed, 2 cancelled.
  int Write(int base, const Entry& entry) {
    // The walk closes each folder as it leaves it. Starting from a duplicate keeps the caller's
    // `base` open for the next entry.
    Fd current(::dup(base));
    if (current.fd < 0) return 1;
    // For "a/b/c.txt" the folders are the first 2 of 3 parts, while for a folder entry all parts
    // are. SplitZipEntryName never returns an empty list, so the subtraction cannot wrap.
    const std::size_t folders = entry.folder ? entry.parts.size() : entry.parts.size() - 1;
    for (std::size_t i = 0; i < folders; ++i) {
      Fd next = OpenFolderAt(current.fd, entry.parts[i]);
      if (next.fd < 0) return 1;
      current = std::move(next);
    }
    if (entry.folder) return 0;
    const std::string& name = entry.parts.back();
    // Unlinking removes a link itself and not its target. A missing file is the normal case, while
    // a folder of this name makes the call fail and with it the entry.
    if (::unlinkat(current.fd, name.c_str(), 0) != 0 && errno != ENOENT) return 1;
    Fd out(::openat(current.fd, name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.fd < 0) return 1;
    const int result = Copy(entry, out.fd);
    // Applies to cancelling as well as to failure, so a half-written file does not remain. Files
    // finished earlier stay.
    if (result != 0) ::unlinkat(current.fd, name.c_str(), 0);
    return result;
  }

 private:
  int Copy(const Entry& entry, int out) {
    zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
    if (file == nullptr) return 1;
    std::uint64_t written = 0;
    int result = 0;
    for (;;) {
      const zip_int64_t n = zip_fread(file, buffer_.data(), buffer_.size());
      if (n < 0) {
        result = 1;
        break;
      }
      if (n == 0) break;
      // The count is tested before the write, so a chunk that passes the declared size never
      // reaches the disk. With 100 declared and 120 read at once, nothing is written.
      written += static_cast<std::uint64_t>(n);
      if (written > entry.size || !WriteAll(out, buffer_.data(), static_cast<std::size_t>(n))) {
        result = 1;
        break;
      }
      // Runs on across entries and is not taken back when one fails later, so the reported figure
      // never falls.
      done_ += static_cast<std::uint64_t>(n);
      if (progress_ && !progress_(done_, total_)) {
        result = 2;
        break;
      }
    }
    zip_fclose(file);
    // The loop catches entries that are too long; this catches those that end early.
    if (result == 0 && written != entry.size) result = 1;
    return result;
  }

  zip_t* archive_;
  const ZipProgress& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  std::vector<char> buffer_;
};

// Every refusal comes before the first change to the disk, so kRefused means that nothing was
// created.
ZipExtract ExtractEntries(zip_t* archive, const std::vector<Entry>& entries,
                          const std::filesystem::path& folder, const ZipProgress& progress,
                          const ZipLimits& limits) {
  std::uint64_t total = 0;
  for (const Entry& e : entries) {
    // Compares with the room left instead of adding, which could overflow. With a limit of 100 and
    // 70 already counted, an entry of 40 exceeds the remaining 30. The total never passes the
    // limit, so the subtraction cannot wrap.
    if (e.size > limits.maxTotalBytes - total) return ZipExtract::kRefused;
    // Far more than any real file compresses: a bomb, or a size that lies.
    if (limits.maxRatio != 0 && e.size > limits.ratioFloor &&
        e.size / limits.maxRatio > e.compressed) {
      return ZipExtract::kRefused;
    }
    total += e.size;
  }
  const auto free = FreeSpace(folder);
  // The middle test must come before the subtraction, which would wrap if the total exceeded the
  // free space. With 1000 free, a total of 800 and a reserve of 256, the 200 left are too few.
  if (!free || total >= *free || *free - total < limits.freeSpaceReserve) {
    return ZipExtract::kRefused;
  }
  std::error_code ec;
  // The error code is not examined, because the open that follows fails if there is no usable
  // folder.
  std::filesystem::create_directories(folder, ec);
  Fd base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (base.fd < 0) return ZipExtract::kIoError;
  Extractor extractor(archive, progress, total);
  bool failed = false;
  for (const Entry& e : entries) {
    const int result = extractor.Write(base.fd, e);
    // Cancelling ends the run at once and outranks earlier failures, while a failed entry is only
    // remembered and the rest go on.
    if (result == 2) return ZipExtract::kCancelled;
    if (result != 0) failed = true;
  }
  return failed ? ZipExtract::kIoError : ZipExtract::kOk;
}

}  // namespace

std::optional<std::vector<std::wstring>> SplitZipEntryName(std::string_view raw) {
  if (raw.find('\0') != std::string_view::npos) return std::nullopt;
  // Decoding never yields a separator or a dot out of a byte that was not one.
  const bool utf8 = CheckUtf8(raw, true) != TextEncoding::kNotText;
  const std::wstring text = utf8 ? string::Utf8ToWide(raw) : string::AnsiToWide(raw);
  if (text.empty() || text.find(L'\0') != std::wstring::npos) return std::nullopt;
  if (text.front() == L'/' || text.front() == L'\\') return std::nullopt;
  // Any character before the colon counts as a drive, so "1:x" is refused too, but "ab:c" is not.
  if (text.size() >= 2 && text[1] == L':') return std::nullopt;
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  // The bound includes text.size() so that a trailing separator yields one last empty part, which
  // is dropped: "a//./b/" gives "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(L"/\\", start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring part = text.substr(start, end - start);
    // Only a part that is exactly ".." is refused; "a..b" and "..." are ordinary names.
    if (part == L"..") return std::nullopt;
    if (!part.empty() && part != L".") parts.push_back(std::move(part));
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

// ---- ZipReader ----

struct ZipReader::Impl {
  zip_t* archive = nullptr;
};

ZipReader::ZipReader() : impl_(std::make_unique<Impl>()) {}
ZipReader::~ZipReader() { Close(); }

bool ZipReader::Open(const std::filesystem::path& file) {
  Close();
  int error = 0;
  impl_->archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  return impl_->archive != nullptr;
}

bool ZipReader::OpenBytes(std::string_view bytes) {
  Close();
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads from the caller's bytes without copying
  // them, hence the lifetime rule in the header.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return false;
  }
  impl_->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  // libzip takes over the source only when the open succeeds. After a failure it still belongs to
  // this method.
  if (impl_->archive == nullptr) zip_source_free(source);
  zip_error_fini(&error);
  return impl_->archive != nullptr;
}

bool ZipReader::IsOpen() const { return impl_->archive != nullptr; }

void ZipReader::Close() {
  if (impl_->archive != nullptr) zip_discard(impl_->archive);
  impl_->archive = nullptr;
}

ZipExtract ZipReader::ExtractAll(const std::filesystem::path& folder, const ZipProgress& progress,
                                 const ZipLimits& limits) {
  if (!IsOpen()) return ZipExtract::kNotFound;
  const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
  if (count < 0) return ZipExtract::kIoError;
  if (static_cast<std::uint64_t>(count) > limits.maxEntries) return ZipExtract::kRefused;
  // Allocated after the entry limit has been checked, so the count in the archive cannot force an
  // allocation beyond it.
  std::vector<Entry> entries(static_cast<std::size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    if (!CheckEntry(impl_->archive, static_cast<zip_uint64_t>(i), entries[static_cast<std::size_t>(i)])) {
      return ZipExtract::kRefused;
    }
  }
  return ExtractEntries(impl_->archive, entries, folder, progress, limits);
}

ZipExtract ZipReader::ExtractItem(const std::filesystem::path& folder, std::wstring_view name,
                                  const ZipProgress& progress, const ZipLimits& limits) {
  if (!IsOpen()) return ZipExtract::kNotFound;
  const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
  if (count < 0) return ZipExtract::kIoError;
  const std::wstring lower = string::ToLower(std::wstring(name));
  std::optional<zip_uint64_t> exact;
  std::optional<zip_uint64_t> folded;
  // An exact match ends the search, so the first of several equal names wins. The first match
  // without regard to case is kept in reserve, since an exact one may still follow.
  for (zip_int64_t i = 0; i < count && !exact; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(impl_->archive, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) continue;
    const auto parts = SplitZipEntryName(raw);
    // A name that would be refused is passed over here, so one bad entry does not block the
    // extraction of another.
    if (!parts) continue;
    std::wstring joined;
    for (const std::wstring& p : *parts) joined += (joined.empty() ? L"" : L"/") + p;
    if (joined == name) {
      exact = index;
    } else if (!folded && string::ToLower(joined) == lower) {
      folded = index;
    }
  }
  const auto index = exact ? exact : folded;
  if (!index) return ZipExtract::kNotFound;
  Entry entry;
  // The full check runs only on the chosen entry. A folder entry is refused, as this method
  // extracts files only.
  if (!CheckEntry(impl_->archive, *index, entry) || entry.folder) return ZipExtract::kRefused;
  // The entry keeps its own folders: "a/b.txt" lands in `folder`/a/b.txt.
  return ExtractEntries(impl_->archive, {entry}, folder, progress, limits);
}

// ---- ZipWriter ----

struct ZipWriter::Impl {
  zip_t* archive = nullptr;
  int level = 6;
  // The last fraction reported by libzip, from 0 to 1. It passes the value from the progress
  // callback to the cancel callback.
  double fraction = 0.0;
  // Points to the argument of Close and is meaningful only while that call runs.
  const ZipProgress* progress = nullptr;
};

ZipWriter::ZipWriter() : impl_(std::make_unique<Impl>()) {}
ZipWriter::~ZipWriter() { Discard(); }

bool ZipWriter::Create(const std::filesystem::path& file, int level) {
  Discard();
  int error = 0;
  impl_->archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  impl_->level = std::clamp(level, 1, 9);
  return impl_->archive != nullptr;
}

bool ZipWriter::AddDirectory(const std::string& name) {
  if (impl_->archive == nullptr) return false;
  std::string entry = name;
  // zip_dir_add appends the slash itself, so "PATHS" and "PATHS/" make the same entry.
  if (!entry.empty() && entry.back() == '/') entry.pop_back();
  return zip_dir_add(impl_->archive, entry.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
}

bool ZipWriter::AddFile(const std::string& name, const std::filesystem::path& source) {
  if (impl_->archive == nullptr) return false;
  // Offset 0 and length 0 select the whole file. Its data is read during Close, so the file must
  // still exist then.
  zip_source_t* src = zip_source_file(impl_->archive, source.c_str(), 0, 0);
  if (src == nullptr) return false;
  const zip_int64_t index = zip_file_add(impl_->archive, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  // Adding fails for a name already in the archive, as no overwrite flag is given. The source
  // passes to the archive only on success and must be freed here otherwise.
  if (index < 0) {
    zip_source_free(src);
    return false;
  }
  return zip_set_file_compression(impl_->archive, static_cast<zip_uint64_t>(index),
                                  ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(impl_->level)) == 0;
}

bool ZipWriter::Close(const ZipProgress& progress, std::string* error) {
  if (impl_->archive == nullptr) return false;
  impl_->progress = &progress;
  impl_->fraction = 0.0;
  if (progress) {
    zip_register_progress_callback_with_state(
        impl_->archive, 0.001,
        [](zip_t*, double fraction, void* state) { static_cast<Impl*>(state)->fraction = fraction; },
        nullptr, impl_.get());
    zip_register_cancel_callback_with_state(
        impl_->archive,
        [](zip_t*, void* state) {
          auto* impl = static_cast<Impl*>(state);
          // Progress is given in millionths, not bytes: a fraction of 0.25 is reported as 250000
          // of 1000000.
          const auto done = static_cast<std::uint64_t>(impl->fraction * 1e6);
          // libzip cancels on a nonzero result, so the callback's false becomes 1.
          return (*impl->progress)(done, 1000000) ? 0 : 1;
        },
        nullptr, impl_.get());
  }
  // On success zip_close frees the handle, so the pointer is cleared without a discard. On failure
  // the handle survives, and its error text must be read before Discard releases it.
  if (zip_close(impl_->archive) == 0) {
    impl_->archive = nullptr;
    return true;
  }
  if (error) *error = zip_strerror(impl_->archive);
  Discard();
  return false;
}

void ZipWriter::Discard() {
  if (impl_->archive != nullptr) zip_discard(impl_->archive);
  impl_->archive = nullptr;
}

}  // namespace qorm::filesystem
