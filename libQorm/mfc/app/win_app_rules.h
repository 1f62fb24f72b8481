// The window-free rules of the application base: instance lock, data folder, version texts.
#pragma once

#include <string>
#include <string_view>

#include "libQorm/filesystem/path.h"
#include "libQorm/os/mutex.h"
#include "libQorm/platform/profile.h"
#include "libQorm/util/version.h"

namespace qorm::mfc {

// The name of the instance lock of the program whose file stem is `stem`: "h%sInstance".
std::wstring InstanceMutexName(std::wstring_view stem);

// Takes the instance lock `name` through `mutex` in one step and tells whether another
// instance runs: true when another holder has it (nothing is held then), false when `mutex`
// now holds it. Asking first and creating afterwards would let two programs that start
// together both see no holder and both count as the first. When no lock can be made at all
// (no usable runtime folder) the result is false and nothing is held.
bool TakeInstanceMutex(os::Mutex& mutex, std::wstring_view name);

// "Version %d.%d%d (Build:%d)" filled with major, minor, build and revision: minor and build
// stand side by side, so 1.2.3.4 gives "Version 1.23 (Build:4)".
std::wstring FormatVersionText(const util::Version& version);

// The program's data folder: `root` (the common documents folder) joined with the registry
// key, the product name and the internal name, each with one separator. Empty names are
// left out, so a program without version strings gets root and registry key only. Empty
// when `root` is empty.
filesystem::Path ComposeAppDataFolder(const filesystem::Path& root, std::wstring_view registry_key,
                                      std::wstring_view product_name,
                                      std::wstring_view internal_name);

// Removes "<stem>.log" from `data_folder` when it is there; a failure is ignored. Nothing
// happens for an empty folder or stem.
void RemoveStaleLog(const filesystem::Path& data_folder, std::wstring_view stem);

// Writes the program file's full path as "LastPath" and the version as "LastVersion"
// ("%d.%d.%d.%d") in the root section of `profile`, both in one write. Returns the
// profile's result: false when nothing could be stored.
bool WriteLastRun(platform::Profile& profile, const filesystem::Path& module_path,
                  const util::Version& version);

// Sets the C run-time locale of every category to the user's locale (the environment's
// LC_ALL, LC_* and LANG), then puts LC_NUMERIC back to "C", so the decimal point of any
// number that a library formats or parses stays '.'. A locale the system does not know
// leaves the categories as they were. Returns the name of the character-type locale now in
// effect.
std::string SetUserLocale();

}  // namespace qorm::mfc
