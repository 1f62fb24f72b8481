/*
 * Gives each running process a folder named after its pid and clears away the folders of processes
 * that have ended. A named lock per pid is the sign of life: a claim holds it, and the sweep
 * deletes a folder only after getting that folder's lock without waiting. At start-up a claim is
 * made first, then the sweep runs, and only then is the object published in the process-wide
 * pointer that `ViewerTempRoot` reads.
 */
#include "Lumivane/doc/viewer_temp_root.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kClaimWait{2000};

// The process number a folder name stands for: a decimal number within the range of int.
std::optional<int> FolderPid(const std::wstring& name) {
  // Nine digits reach at most 999999999, below the largest 32-bit int, so the sum below cannot
  // overflow. A name of ten digits or more is refused, and its folder is left alone.
  if (name.empty() || name.size() > 9) return std::nullopt;
  int pid = 0;
  for (const wchar_t c : name) {
    if (c < L'0' || c > L'9') return std::nullopt;
    pid = pid * 10 + (c - L'0');
  }
  return pid;
}

// Makes `dir` a real folder (not a link) with its parents; false with `error` on failure.
bool MakeRealFolder(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // This overwrites `ec`, so the verdict rests on what stands at `dir` now, not on how the
  // creation went. `symlink_status` does not follow links: a link at `dir` is refused even when it
  // points to a folder.
  const auto status = fs::symlink_status(dir, ec);
  if (ec || !fs::is_directory(status)) {
    if (error) *error = "cannot create the folder " + dir.string();
    return false;
  }
  return true;
}

}  // namespace

ViewerTempRoots::ViewerTempRoots(qorm::filesystem::Path base) : base_(std::move(base)) {}

std::wstring ViewerTempRoots::LockName(int pid) {
  return L"Lumivane.temp." + std::to_wstring(pid);
}

bool ViewerTempRoots::Claim(int pid, std::string* error) {
  // An earlier claim is dropped first, so `root()` is empty after any failure below.
  Release();
  if (base_.IsEmpty()) {
    if (error) *error = "no temporary folder";
    return false;
  }
  const fs::path lock_path = qorm::platform::NamedLockPath(LockName(pid), error);
  if (lock_path.empty()) return false;
  if (lock_.Acquire(lock_path, kClaimWait, error) != qorm::platform::LockStatus::kAcquired) {
    // A text already in `error` is kept; this general one only fills a blank.
    if (error && error->empty()) *error = "the temporary folder's lock is held by another process";
    return false;
  }
  // The disk is touched only from here on, with the lock held, because the folder under this
  // number is about to be deleted.
  const fs::path base = base_.ToFsPath();
  if (!MakeRealFolder(base, error)) {
    lock_.Release();
    return false;
  }
  const qorm::filesystem::Path root = base_.Combine(std::to_wstring(pid));
  // Whatever stands under this number was left by a dead process with the same pid.
  std::error_code ec;
  fs::remove_all(root.ToFsPath(), ec);
  // `create_directory` returns false without an error when something already stands there. That
  // counts as failure too, since the root must be new and empty.
  if (ec || !fs::create_directory(root.ToFsPath(), ec) || ec) {
    if (error) *error = "cannot create the folder " + root.ToFsPath().string();
    lock_.Release();
    return false;
  }
  // Set last, so a non-empty `root()` means that the folder was made and the lock taken.
  root_ = root;
  return true;
}

int ViewerTempRoots::RemoveStale() const {
  std::error_code ec;
  fs::directory_iterator it(base_.ToFsPath(), ec);
  // A base that is missing or cannot be read leaves nothing to clean.
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : it) {
    const std::wstring name = qorm::filesystem::Path(entry.path()).GetFileName();
    const std::optional<int> pid = FolderPid(name);
    if (!pid) continue;
    const qorm::filesystem::Path folder = base_.Combine(name);
    if (folder == root_) continue;
    const fs::path lock_path = qorm::platform::NamedLockPath(LockName(*pid));
    if (lock_path.empty()) continue;
    qorm::platform::LockFile lock;
    // Getting the lock at once shows that no viewer with this pid runs. It stays held during the
    // removal, so a new process with the same pid waits in `Claim` instead of losing its fresh
    // folder.
    if (lock.Acquire(lock_path, std::chrono::milliseconds(0)) !=
        qorm::platform::LockStatus::kAcquired) {
      continue;  // that viewer still runs
    }
    // remove_all removes a symbolic link itself and never what it points to.
    std::error_code remove_ec;
    // `remove_all` counts deleted files, so the result is only tested and each entry adds one to
    // `removed`. It gives 0 when the entry has already gone, and the largest unsigned value on an
    // error, which is why `remove_ec` is tested as well.
    if (fs::remove_all(entry.path(), remove_ec) > 0 && !remove_ec) ++removed;
  }
  return removed;
}

void ViewerTempRoots::Release() {
  lock_.Release();
  root_ = qorm::filesystem::Path();
}

namespace {

std::unique_ptr<ViewerTempRoots>& ProcessRoots() {
  // Null until a claim succeeds; `ViewerTempRoot` then answers with an empty path.
  static std::unique_ptr<ViewerTempRoots> roots;
  return roots;
}

}  // namespace

qorm::filesystem::Path ViewerTempRoot() {
  const auto& roots = ProcessRoots();
  return roots ? roots->root() : qorm::filesystem::Path();
}

bool ClaimViewerTempRoot(std::string* error) {
  const qorm::filesystem::Path temp = qorm::filesystem::Path::GetTempDirectory();
  if (temp.IsEmpty()) {
    if (error) *error = "no private temporary folder";
    return false;
  }
  auto roots = std::make_unique<ViewerTempRoots>(temp.Combine(L"Lumivane"));
  // On failure the local object is dropped and the process-wide pointer stays as it was.
  if (!roots->Claim(static_cast<int>(::getpid()), error)) return false;
  // Runs after the claim so that the sweep knows this process's own folder and skips it. The count
  // is ignored: leftovers that cannot be removed do not fail the start.
  roots->RemoveStale();
  ProcessRoots() = std::move(roots);
  return true;
}

void ReleaseViewerTempRoot() { ProcessRoots().reset(); }

}  // namespace lumivane
