// The launcher's rules without windows: what a command line asks for, the collected list and
// its quiet time, the command lines of the editor and of a new collector, handed-over paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditorLauncher/core/filter_choice.h"
#include "libQorm/os/command_line_info.h"

namespace launcher {

inline constexpr wchar_t kSwitchSetup[] = L"SETUP";
inline constexpr wchar_t kSwitchOpenGui[] = L"OPENGUI";

// Names of the locks and of the property the launcher processes meet by.
inline constexpr wchar_t kInitInstanceLock[] = L"hTorvekRobotEditorLauncherInitInstance";
inline constexpr wchar_t kReadyMutex[] = L"hTorvekRobotEditorLauncherMainWndReady";
inline constexpr wchar_t kCollectorProperty[] = L"hTorvekRobotEditorLauncherMainWnd";

// Waits of the hand-over, in milliseconds.
inline constexpr unsigned kInitInstanceWaitMs = 5000;
inline constexpr unsigned kHandOverWaitMs = 5000;
inline constexpr unsigned kReadyWaitMs = 5000;
// Period of the collecting window's timer.
inline constexpr int kCollectTickMs = 200;

// A parser that knows the launcher's switches.
qorm::os::CommandLineInfo MakeLauncherCommandLine();

enum class LauncherMode {
  kSetup,       // "SETUP" given: the setup dialog only
  kCollect,     // "OPENGUI" with files: the collecting window, then the editor
  kNothing,     // "OPENGUI" without a file
  kPlainStart,  // no switch, no file: the editor without arguments
  kHandOver,    // files without "OPENGUI": hand them to a collector or start one
};

// The mode of a run; `files` receives the command line's file names in order.
LauncherMode DecideMode(const qorm::os::CommandLineInfo& command_line,
                        std::vector<std::wstring>& files);

// The file named by `text` (a path text as CommandLineInfo keeps it) made absolute against
// `working_folder` without resolving links, as the file system names it.
std::filesystem::path AbsoluteFile(const std::wstring& text,
                                   const std::filesystem::path& working_folder);

// True when the collection ends at a timer tick `now_ms` (steady clock): `timeout_s`
// seconds (any int; 0 or less ends at the first tick) have passed since the last arrival.
bool QuietTimeReached(std::int64_t last_arrival_ms, std::int64_t now_ms, int timeout_s);

// Ascending order of UTF-16 code units (case-sensitive, upper case first).
bool OrdinalLess(std::wstring_view a, std::wstring_view b);

// Sorts the collected files in ascending order of their UTF-16 code units (upper case first).
void SortCollectedFiles(std::vector<std::filesystem::path>& files);

// The path a handed-over payload names: its bytes as the file system names them. Nothing
// for an empty or relative payload or one holding a zero byte.
std::optional<std::filesystem::path> CheckHandOverPayload(std::string_view payload);

// The most files one collection takes from other launchers, and the most bytes their names
// take together: far above any selection handed over at once (thousands of files), low
// enough that a client sending names without end cannot grow the collector without bound.
inline constexpr std::size_t kMaxCollectedFiles = 10000;
inline constexpr std::size_t kMaxCollectedNameBytes = std::size_t{16} << 20;

// Whether a handed-over `file` joins a collection of `count` files whose names take
// `name_bytes` bytes: it names an existing regular file (links followed) and the collection
// stays within kMaxCollectedFiles and kMaxCollectedNameBytes with it.
bool MayCollect(const std::filesystem::path& file, std::size_t count, std::size_t name_bytes);

// The command lines that start the editor with the collected files: one with all files, or
// one per file when `single_instance` is 0, each with the switches of `choice` ("--NAME",
// the preset name after the "--" when there is one); the editor alone without files. A "--"
// goes before the files, so a file named like a switch stays a file.
std::vector<std::vector<std::string>> EditorCommandLines(
    const std::filesystem::path& editor, const std::vector<std::filesystem::path>& files,
    int single_instance, const EditorChoice& choice = {});

// The command line that starts a new collector for `files`.
std::vector<std::string> CollectorCommandLine(const std::filesystem::path& launcher,
                                              const std::vector<std::filesystem::path>& files);

}  // namespace launcher
