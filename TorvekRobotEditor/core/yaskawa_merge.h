// Merging two single-robot Yaskawa jobs (".JBI" text) into one coordinated job: the first job
// stays robot 1, the positions, moves, tool and arm configuration of the second are woven in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace robot_editor {

// A robot position of the second job with the tool and arm configuration in force there.
struct MergePosition {
  std::wstring value;  // the text after "="
  std::wstring tool;
  std::wstring rconf;
};

// What the merge takes from the second job.
struct YaskawaMergeJob {
  std::vector<MergePosition> positions;  // "C<n>=" lines
  std::vector<std::wstring> base;        // values of "BC<n>=" lines
  std::vector<std::wstring> station;     // values of "EC<n>=" lines
  std::vector<std::wstring> moves;       // "MOVJ", "MOVL" and "SMOVL" lines
  std::wstring groupName;                // field 1 of "///GROUP1"
};

// The lines of a job file's bytes: the encoding probed as the batches do (legacy code page,
// UTF-8 or UTF-16LE, a byte-order mark deciding), CR LF as a line end, every line trimmed of
// blanks at both ends. False, with `lines` empty, for an empty text, bytes that are not text
// and UTF-16 big-endian.
bool ReadYaskawaJobLines(std::string_view bytes, std::vector<std::wstring>& lines);

// The same for a file; false also when it cannot be read.
bool ReadYaskawaJobFile(const std::filesystem::path& path, std::vector<std::wstring>& lines);

// Collects positions, moves, tool, arm configuration and group name from the second job.
YaskawaMergeJob CollectYaskawaMergeJob(const std::vector<std::wstring>& lines);

// The merged job: every line of `firstLines` (the editor's lines) gives output, each ending
// with "\n". "//NAME" takes `mergedName` when it is not empty; "///NPOS" counts rise by the
// partner positions actually written; positions are numbered 2i for the first job and 2i + 1
// for the second, with "///TOOL" and "///RCONF" lines where the robot changes; "///GROUP2"
// follows "///GROUP1"; moves are renumbered by move index and the second job's move is
// appended after " +". A second job's surplus positions and moves are dropped. This pairs
// positions and moves by their order, so both jobs should hold one position per move.
std::wstring MergeYaskawaJobs(const std::vector<std::wstring>& firstLines,
                              const YaskawaMergeJob& second, const std::wstring& mergedName);

inline constexpr wchar_t kYaskawaMergeFilter[] =
    L"安川ロボットファイル(*.JBI)|*.JBI|すべてのファイル(*.*)|*.*||";
inline constexpr wchar_t kYaskawaNoFileWarning[] = L"マージするファイルが選択されていません。";
inline constexpr wchar_t kYaskawaCannotOpen[] = L"指定されたファイルを開くことができませんでした。";

}  // namespace robot_editor
