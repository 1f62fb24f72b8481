#include "TorvekVestrel/core/catalog_update.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "TorvekVestrel/core/catalog_list.h"
#include "TorvekVestrel/core/download.h"
#include "TorvekVestrel/core/package_import.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/temp_files.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/net/internet_session.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

constexpr wchar_t kListName[] = L"_catalog.txt";
constexpr wchar_t kServerInfoName[] = L"_cataloginfo.txt";
constexpr wchar_t kLocalInfoName[] = L"_catalog.info";
constexpr wchar_t kNetworkError[] =
    L"ネットワークエラーが発生しました。\nTorvek ヴェストレルサーバーへ接続できませんでした。";
constexpr wchar_t kDownloadErrorHeading[] = L"ダウンロードエラー";

qorm::filesystem::Path Join(const qorm::filesystem::Path& folder, const std::wstring& name) {
  qorm::filesystem::Path path = folder;
  return path.Append(name);
}

constexpr wchar_t kTempPrefix[] = L".~catalog.";

// The mkstemp pattern of the update's temporaries in `folder`.
std::string TempPattern(const qorm::filesystem::Path& folder) {
  return (folder.ToFsPath() / ".~catalog.XXXXXX").string();
}

// A new empty file with a unique name in `folder`, listed in `temps`; empty on failure.
qorm::filesystem::Path MakeTempFile(const qorm::filesystem::Path& folder,
                                    qorm::filesystem::CTempFiles& temps) {
  std::string pattern = TempPattern(folder);
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  qorm::filesystem::Path path{std::filesystem::path(pattern)};
  temps.Add(path);
  return path;
}

// A new folder with a unique name in `folder` that the fetched packages wait in until they
// are imported; removed with everything left in it.
class StagingFolder {
 public:
  explicit StagingFolder(const qorm::filesystem::Path& folder) {
    std::string pattern = TempPattern(folder);
    if (::mkdtemp(pattern.data()) != nullptr) path_ = std::filesystem::path(pattern);
  }
  ~StagingFolder() {
    if (!path_.IsEmpty()) qorm::filesystem::RemoveDirectoryTree(path_);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const qorm::filesystem::Path& path() const { return path_; }

 private:
  qorm::filesystem::Path path_;
};

// True for the six characters mkstemp puts in place of "XXXXXX".
bool IsTempSuffix(std::wstring_view text) {
  if (text.size() != 6) return false;
  for (wchar_t c : text) {
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) {
      return false;
    }
  }
  return true;
}

// The list's entries, parsed over the lines of the decoded text (no copy of each line).
std::vector<CatalogEntry> ReadList(const qorm::filesystem::Path& file) {
  qorm::filesystem::TextLines lines;
  qorm::filesystem::ReadTextLinesAuto(file.ToFsPath(), lines);
  return ParseCatalogTextLines(lines);
}

qorm::util::Version ReadVersion(const qorm::filesystem::Path& file) {
  return ParseCatalogVersion(qorm::filesystem::ReadTextFileAuto(file.ToFsPath()));
}

}  // namespace

std::wstring CatalogFileUrl(const std::wstring& baseUrl, const std::wstring& fileName) {
  const std::string utf8 = qorm::string::WideToUtf8(fileName);
  char* escaped = curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.size()));
  if (escaped == nullptr) return {};
  std::wstring url = baseUrl + qorm::string::Utf8ToWide(escaped);
  curl_free(escaped);
  return url;
}

bool IsUpdateTemporary(std::wstring_view name) {
  // "..~catalog.XXXXXX.YYYYYY": the writer's temporary of ".~catalog.XXXXXX".
  if (name.size() == 1 + std::size(kTempPrefix) - 1 + 6 + 7 && name.front() == L'.' &&
      name[name.size() - 7] == L'.' && IsTempSuffix(name.substr(name.size() - 6))) {
    name = name.substr(1, name.size() - 8);
  }
  const std::wstring_view prefix = kTempPrefix;
  return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix &&
         IsTempSuffix(name.substr(prefix.size()));
}

void RemoveUpdateLeftovers(const qorm::filesystem::Path& folder) {
  if (qorm::string::Trim(folder.GetText()).empty()) return;
  std::vector<qorm::filesystem::Path> entries;
  qorm::filesystem::ListDirectory(folder, entries);
  for (const qorm::filesystem::Path& entry : entries) {
    if (!IsUpdateTemporary(entry.GetFileName())) continue;
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(entry.ToFsPath(), ec))) {
      qorm::filesystem::RemoveDirectoryTree(entry);
    } else {
      qorm::filesystem::RemovePath(entry);
    }
  }
}

int CatalogDB_updateFromServer(CCatalogDB& db, const qorm::filesystem::Path& folder,
                               const std::wstring& baseUrl, const CatalogUi& ui,
                               CatalogTimings* timings, const CatalogFetchLimits& limits) {
  CatalogTimings unused;
  CatalogTimings& time = timings != nullptr ? *timings : unused;
  if (qorm::string::Trim(folder.GetText()).empty() ||
      qorm::filesystem::CreateDirectories(folder) != 0) {
    ui.Message(L"ダウンロードフォルダが異常です\n設定を確認して下さい。",
               L"ダウンロードフォルダエラー", MessageKind::kWarning);
    return -1;
  }
  const qorm::filesystem::Path list_path = Join(folder, kListName);
  const std::vector<CatalogEntry> old_entries = ReadList(list_path);

  // The server's list and version go to temporary files; the local ones change at the end.
  qorm::filesystem::CTempFiles temps;
  const qorm::filesystem::Path new_list = MakeTempFile(folder, temps);
  ++time.requests;
  if (new_list.IsEmpty() ||
      App_download(baseUrl + kListName, new_list, 0, {}, nullptr, limits.list) != 0) {
    ui.Message(kNetworkError, kDownloadErrorHeading, MessageKind::kWarning);
    return -1;
  }
  const std::vector<CatalogEntry> new_entries = ReadList(new_list);
  if (new_entries.empty() && !old_entries.empty()) {
    // A blank body or an answer that is no list at all: taken as a failed fetch rather than
    // as a server that withdrew every package.
    ui.Message(kNetworkError, kDownloadErrorHeading, MessageKind::kWarning);
    return -1;
  }

  std::unordered_map<std::wstring, const CatalogEntry*> first_old;
  for (const CatalogEntry& e : old_entries) first_old.emplace(e.name, &e);
  std::unordered_set<std::wstring> new_names;
  for (const CatalogEntry& e : new_entries) new_names.insert(e.name);
  std::vector<std::wstring> changed;
  for (const CatalogEntry& e : new_entries) {
    const auto it = first_old.find(e.name);
    if (it == first_old.end() || it->second->revision < e.revision) changed.push_back(e.name);
  }
  std::vector<std::wstring> removed;
  for (const CatalogEntry& e : old_entries) {
    if (new_names.count(e.name) == 0) removed.push_back(e.name);
  }

  const qorm::filesystem::Path new_info = MakeTempFile(folder, temps);
  ++time.requests;
  if (new_info.IsEmpty() ||
      App_download(baseUrl + kServerInfoName, new_info, 0, {}, nullptr, limits.version) != 0) {
    ui.Message(kNetworkError, kDownloadErrorHeading, MessageKind::kWarning);
    return -1;
  }

  // Fetch the changed packages into the staging folder, stopping at the first failure or
  // cancel. The files in the download folder stay as they are until the import succeeded.
  StagingFolder staging(folder);
  std::vector<std::wstring> fetched;
  bool fetch_failed = false;
  bool cancelled = false;
  if (!changed.empty()) {
    ui.OpenWait(L"ダウンロード", static_cast<int>(changed.size()), 335, true);
    const std::function<bool()> cancel = [&ui] { return ui.Cancelled(); };
    for (const std::wstring& name : changed) {
      ui.StepWait(
          L"Torvek "
          L"ヴェストレルサーバーから更新されたコンポーネントをダウンロードしています...\n\n" +
          name);
      if (ui.Cancelled()) {
        cancelled = true;
        break;
      }
      int code = qorm::net::kDownloadFailed;
      const auto start = std::chrono::steady_clock::now();
      time.requests += 2;
      const bool got = !staging.path().IsEmpty() &&
                       App_download(CatalogFileUrl(baseUrl, name + L".qwk"),
                                    Join(staging.path(), name + L".qwk"), 1, cancel, &code,
                                    limits.package) == 0 &&
                       App_download(CatalogFileUrl(baseUrl, name + L".txt"),
                                    Join(staging.path(), name + L".txt"), 0, cancel, &code,
                                    limits.properties) == 0;
      time.fetch_ms +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (!got) {
        (code == qorm::net::kDownloadCancelled ? cancelled : fetch_failed) = true;
        break;
      }
      fetched.push_back(name);
    }
    ui.CloseWait();
  }
  const bool complete = !fetch_failed && !cancelled;

  // Remove the packages that left the list, only after a complete fetch: a stopped update
  // may have stopped on a list that was no list. One whose rows cannot be deleted, and every
  // one after a stopped fetch, keeps its line.
  std::unordered_set<std::wstring> kept_removed;
  size_t removed_count = 0;
  for (const std::wstring& name : removed) {
    if (!complete) {
      kept_removed.insert(name);
      continue;
    }
    for (const wchar_t* ext : {L".qwk", L".bmp", L".txt"}) {
      qorm::filesystem::RemovePath(Join(folder, name + ext));
    }
    if (CatalogDB_execute(db, DeleteComponentsOfFile(name)) != 0) kept_removed.insert(name);
    ++removed_count;
  }

  const std::vector<std::wstring> failed =
      CatalogDB_importPackages(db, staging.path(), fetched, ui, timings);
  // The imported packages' files replace the old ones; a failed import leaves them.
  std::unordered_set<std::wstring> done(fetched.begin(), fetched.end());
  for (const std::wstring& name : failed) done.erase(name);
  for (const std::wstring& name : fetched) {
    if (done.count(name) == 0) continue;
    std::error_code ec;
    std::filesystem::rename(Join(staging.path(), name + L".qwk").ToFsPath(),
                            Join(folder, name + L".qwk").ToFsPath(), ec);
    if (ec) continue;  // a name fetched twice is moved once
    std::filesystem::rename(Join(staging.path(), name + L".bmp").ToFsPath(),
                            Join(folder, name + L".bmp").ToFsPath(), ec);
  }
  if (!failed.empty()) {
    std::wstring text = L"次のコンポーネントは取り込めませんでした。";
    for (const std::wstring& name : failed) text += L"\n" + name;
    ui.Message(text, L"インポートエラー", MessageKind::kWarning);
  }

  // The new local list: the server's, except that a changed package not fetched and imported
  // keeps its old line (none when it is new), and a removed one that stays keeps its line.
  const std::unordered_set<std::wstring> changed_set(changed.begin(), changed.end());
  std::vector<CatalogEntry> local;
  for (const CatalogEntry& e : new_entries) {
    if (changed_set.count(e.name) == 0 || done.count(e.name) != 0) {
      local.push_back(e);
    } else if (const auto it = first_old.find(e.name); it != first_old.end()) {
      local.push_back(*it->second);
    }
  }
  for (const CatalogEntry& e : old_entries) {
    if (kept_removed.count(e.name) != 0) local.push_back(e);
  }
  qorm::filesystem::WriteFileAtomic(list_path.ToFsPath(),
                                    qorm::string::WideToUtf8(FormatCatalogList(local)));
  if (complete) {
    std::error_code ec;
    std::filesystem::rename(new_info.ToFsPath(), Join(folder, kLocalInfoName).ToFsPath(), ec);
  }
  if (fetch_failed) {
    ui.Message(kNetworkError, kDownloadErrorHeading, MessageKind::kWarning);
    return -1;
  }
  return static_cast<int>(fetched.size() + removed_count);
}

bool App_checkServerVersion(const qorm::filesystem::Path& folder, const std::wstring& baseUrl,
                            const CatalogFetchLimits& limits) {
  const qorm::filesystem::Path local = Join(folder, kLocalInfoName);
  std::error_code ec;
  if (local.IsEmpty() || !std::filesystem::exists(local.ToFsPath(), ec)) return true;
  const qorm::util::Version mine = ReadVersion(local);
  qorm::filesystem::CTempFiles temps;
  const qorm::filesystem::Path fetched = MakeTempFile(folder, temps);
  if (fetched.IsEmpty() || App_download(baseUrl + kServerInfoName, fetched, 0, {}, nullptr,
                                        limits.startup_version) != 0) {
    return false;
  }
  return ReadVersion(fetched).Compare(mine) > 0;
}

}  // namespace vestrel
