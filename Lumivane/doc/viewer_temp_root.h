// The viewer's temporary root: one folder per running instance, kept from the others.
#pragma once

#include <string>

#include "libQorm/filesystem/path.h"
#include "libQorm/platform/named_lock.h"

namespace lumivane {

// The folders of running viewers below one base folder ("Lumivane" in the user's private
// temporary folder): `<base>/<pid>` for each instance, guarded by the named lock
// "Lumivane.temp.<pid>" that the instance holds until it ends (the kernel drops it when the
// process dies in any way). Several viewers may run at once; each one's unpacked packages
// stay in its own folder until it exits.
class ViewerTempRoots {
 public:
  explicit ViewerTempRoots(qorm::filesystem::Path base);

  // Claims the folder of process `pid`: takes its lock (waiting up to 2 s, for a cleaning
  // instance holds it briefly), removes a folder left under that number by a dead process,
  // and creates the folder afresh. False, with `error` set, when the lock cannot be taken or
  // the folder cannot be made; nothing is claimed then.
  bool Claim(int pid, std::string* error = nullptr);

  // Removes the folder of every other instance that no longer runs (its lock is free at
  // once; it is taken for the removal and released). Entries that are not a decimal number,
  // the claimed folder and folders of running instances are left alone; a symbolic link is
  // removed as a link, never followed. Returns how many folders were removed.
  int RemoveStale() const;

  // Gives up the claim (the folder stays; the next start removes it).
  void Release();

  // The claimed folder; empty while nothing is claimed.
  const qorm::filesystem::Path& root() const { return root_; }
  const qorm::filesystem::Path& base() const { return base_; }

  // The lock name that guards the folder of `pid`.
  static std::wstring LockName(int pid);

 private:
  qorm::filesystem::Path base_;
  qorm::filesystem::Path root_;
  qorm::platform::LockFile lock_;
};

// The running viewer's temporary root (the folder "Lumivane" that packages are unpacked
// into): empty until ClaimViewerTempRoot succeeded.
qorm::filesystem::Path ViewerTempRoot();

// Start-up: claims "<temporary folder>/Lumivane/<pid>" for this process and removes the
// folders of viewers that no longer run. False, with `error` set, when no root could be
// claimed (the viewer then runs without one).
bool ClaimViewerTempRoot(std::string* error = nullptr);

// Exit: gives up this process's claim.
void ReleaseViewerTempRoot();

}  // namespace lumivane
