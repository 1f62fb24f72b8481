// FANUC teach-pendant programs between Japanese (half-width katakana) and English keywords:
// the two fixed replacement tables, their action rows, and the batch over ".ls" files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list.h"
#include "TorvekRobotEditor/core/filter_files.h"

namespace robot_editor {

enum FanucDirection {
  kFanucJapaneseToEnglish = 0,
  kFanucEnglishToJapanese = 1,
};

// One replacement: an ECMAScript pattern (case-sensitive), its format ("$1" inserts group 1)
// and a plain text every match holds, tested before the pattern runs.
struct FanucKeywordPair {
  std::wstring pattern;
  std::wstring replacement;
  std::wstring literal;
};

// The two tables, each in its order of application (longest pattern first, and among
// patterns of one length in the listed order, which decides some results).
struct FanucKeywordTables {
  std::vector<FanucKeywordPair> japaneseToEnglish;  // 60 pairs
  std::vector<FanucKeywordPair> englishToJapanese;  // 58 pairs
};

// Empties both lists of `tables` and builds them again.
void BuildFanucKeywordTables(FanucKeywordTables& tables);

// One action row per pair of the direction's list, in order: every match, case on, regular
// expression on, one replace action with the pair's format. An unknown direction gives none.
std::vector<ActionRow> MakeFanucActionRows(const FanucKeywordTables& tables, int direction);

// The direction each dialog keeps for the process (both start at Japanese to English).
int& FanucDocumentDirection();
int& FanucBatchDirection();

// The batch over files on disk.
struct FanucBatchOptions {
  int direction = kFanucJapaneseToEnglish;
  bool keepBackup = true;
  // The threads the files run on; 0 chooses by the processors (see BatchWorkerCount).
  std::size_t workers = 0;
  // Called before each file with its index and path; false when the user cancelled (that
  // file and the later ones get no outcome).
  std::function<bool(std::size_t index, const std::filesystem::path& path)> progress;
};

// Converts one file: with keepBackup its bytes are first copied to "<name>.bak" (an old copy
// is replaced), whatever follows; a file whose copy fails is left alone. The text is read in
// the probed encoding and written back over the lines that changed only (kNoChange or
// kSameText leave the file untouched). UTF-16 big-endian and unreadable files are
// kUnreadable, an empty text kEmpty.
FilterFileOutcome ConvertFanucFile(const std::filesystem::path& path,
                                   const std::vector<ActionRow>& rows, bool keepBackup);

// Converts the files until the progress callback reports a cancel. Files that cannot affect
// one another run on several threads (batch_workers.h); the callback still runs on the calling
// thread before each file, in the files' order, and the outcomes keep that order.
std::vector<FilterFileOutcome> ConvertFanucFiles(const std::vector<std::filesystem::path>& files,
                                                 const FanucBatchOptions& options);

// What the batch shows at the end: the count of files converted (written or read and left as
// they were), "%d 個のファイルを変換しました。..." and the report of the files that could not
// be converted (empty when none).
struct FanucBatchReport {
  int count = 0;
  std::wstring message;
  std::wstring failureReport;
};
FanucBatchReport ReportFanucBatch(const std::vector<FilterFileOutcome>& outcomes);

inline constexpr wchar_t kFanucProgressText[] = L"変換中...";
inline constexpr wchar_t kFanucNoFilesWarning[] = L"変換対象ファイルが選択されていません。";
inline constexpr wchar_t kFanucFileFilter[] =
    L"FANUCロボットファイル (*.ls)|*.ls|すべてのファイル (*.*)|*.*||";

}  // namespace robot_editor
