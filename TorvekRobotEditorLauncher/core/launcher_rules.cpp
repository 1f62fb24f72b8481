/*
 * Holds the launcher's decisions apart from its windows. DecideMode turns the command line into a
 * mode and a file list; the collecting side then checks incoming paths, limits and sorts them, and
 * judges when the quiet time is over. The last functions build argument vectors for the editor or
 * for a new collector. No state is kept here: counts, times and lists come from the caller.
 */
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"

#include <algorithm>

#include "TorvekRobotEditor/core/batch_run.h"
#include "libQorm/filesystem/path.h"

namespace launcher {
namespace {

// The text as UTF-16 code units (wchar_t holds a whole code point here).
std::u16string ToUtf16Units(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // Code points above 0xFFFF become a surrogate pair: 0x1F600 gives v = 0xF600, then 0xD800 +
      // 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      const std::uint32_t v = code - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
  }
  return out;
}

}  // namespace

// Differs from comparing wchar_t directly: U+1F600 sorts before U+FF21, since its first unit
// 0xD83D is the smaller.
bool OrdinalLess(std::wstring_view a, std::wstring_view b) {
  return ToUtf16Units(std::wstring(a)) < ToUtf16Units(std::wstring(b));
}

qorm::os::CommandLineInfo MakeLauncherCommandLine() {
  return qorm::os::CommandLineInfo({kSwitchSetup, kSwitchOpenGui});
}

// The files are filled in before the mode is chosen, so the caller gets them in setup mode too.
// SETUP wins when both switches are given.
LauncherMode DecideMode(const qorm::os::CommandLineInfo& command_line,
                        std::vector<std::wstring>& files) {
  command_line.GetFiles(files);
  if (command_line.HasOption(kSwitchSetup)) return LauncherMode::kSetup;
  if (command_line.HasOption(kSwitchOpenGui)) {
    return files.empty() ? LauncherMode::kNothing : LauncherMode::kCollect;
  }
  return files.empty() ? LauncherMode::kPlainStart : LauncherMode::kHandOver;
}

std::filesystem::path AbsoluteFile(const std::wstring& text,
                                   const std::filesystem::path& working_folder) {
  // With the working folder /work, "sub/a.ls" becomes /work/sub/a.ls.
  const std::filesystem::path file = qorm::filesystem::Path(text).ToFsPath();
  return file.is_absolute() ? file : working_folder / file;
}

// Widened before multiplying, so a large timeout cannot overflow int. With a last arrival at 10000
// and 3 seconds, 12999 is still too early and 13000 ends the collection.
bool QuietTimeReached(std::int64_t last_arrival_ms, std::int64_t now_ms, int timeout_s) {
  return now_ms - last_arrival_ms >= static_cast<std::int64_t>(timeout_s) * 1000;
}

void SortCollectedFiles(std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::u16string, std::filesystem::path>> keyed;
  keyed.reserve(files.size());
  for (auto& f : files) {
    // The key is built from `f` before emplace_back moves the path out, as std::move by itself is
    // only a cast. Keeping keys beside the paths saves converting them again at each comparison.
    keyed.emplace_back(ToUtf16Units(qorm::filesystem::Path(f).GetText()), std::move(f));
  }
  // Stable, so paths with equal keys stay in their order of arrival.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  files.clear();
  for (auto& [key, file] : keyed) files.push_back(std::move(file));
}

std::optional<std::filesystem::path> CheckHandOverPayload(std::string_view payload) {
  if (payload.empty() || payload.front() != '/') return std::nullopt;
  // A path handed to the file system ends at its first zero byte, so the rest of such a payload
  // would be silently lost.
  if (payload.find('\0') != std::string_view::npos) return std::nullopt;
  return std::filesystem::path(std::string(payload));
}

bool MayCollect(const std::filesystem::path& file, std::size_t count, std::size_t name_bytes) {
  if (count >= kMaxCollectedFiles) return false;
  // Subtracting from the limit avoids a sum that could wrap, and the min keeps the difference from
  // going below zero. With 16777200 of the 16777216 bytes used, a name of 16 bytes still fits and
  // one of 17 does not.
  if (file.native().size() > kMaxCollectedNameBytes - std::min(name_bytes, kMaxCollectedNameBytes)) {
    return false;
  }
  // With the error_code overload a missing or unreachable file gives false and no exception. The
  // limits come first, so a full collection costs no file system access.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

std::vector<std::vector<std::string>> EditorCommandLines(
    const std::filesystem::path& editor, const std::vector<std::filesystem::path>& files,
    int single_instance, const EditorChoice& choice) {
  std::vector<std::vector<std::string>> lines;
  // Without files the choice is ignored, as there is nothing to run it on.
  if (files.empty()) {
    lines.push_back({editor.string()});
    return lines;
  }
  std::wstring presetName;
  const std::vector<std::wstring> switches = ChoiceSwitches(choice, presetName);
  auto line = [&](const std::vector<std::filesystem::path>& some) {
    std::vector<std::wstring> names;
    for (const auto& f : some) names.push_back(qorm::filesystem::Path(f).GetText());
    std::vector<std::string> args{editor.string()};
    for (std::string& arg : robot_editor::BuildEditorArguments(switches, presetName, names)) {
      args.push_back(std::move(arg));
    }
    return args;
  };
  // Three files give one line naming all three, or three lines of one file each when
  // single_instance is 0; each line repeats the same switches and preset name.
  if (single_instance != 0) {
    lines.push_back(line(files));
  } else {
    for (const auto& f : files) lines.push_back(line({f}));
  }
  return lines;
}

// DecideMode in the new process reads this as kCollect, provided `files` is not empty. The "--"
// keeps a file name that begins with a dash from being read as a switch.
std::vector<std::string> CollectorCommandLine(const std::filesystem::path& launcher,
                                              const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> line{launcher.string(), "--OPENGUI", "--"};
  for (const auto& f : files) line.push_back(f.string());
  return line;
}

}  // namespace launcher
