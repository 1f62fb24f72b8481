// The editor's line filters: the seven built-in filters for particular controller families,
// the filters of Python plug-ins (identifiers from 8000 up) and `RunFilters`, which runs a
// chosen list of them over the lines of a text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace robot_editor {

// Identifiers from this one up are plug-in filters.
inline constexpr int kFirstPluginFilterId = 8000;

// One row of the filter list.
struct FilterEntry {
  int id = 0;
  std::wstring name;         // column "フィルター名"
  std::wstring robotType;    // column "対象機種"
  std::wstring author;       // empty for built-in filters
  std::wstring description;
  std::wstring pluginPath;   // empty for built-in filters
};

// The built-in filters in list order: 100, 200, 201, 202, 300, 301, 400.
const std::vector<FilterEntry>& BuiltInFilters();

// Each filter works line by line over `lines` (texts without line ends) and appends the index
// of every line it changed to `changed` (a line may be recorded more than once).

// 100: a call "Name()" at column 0 becomes gCodeExecute("Name.nc").
void ConvertSubprogramCalls(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 200: every "X1=" becomes "U".
void ConvertExternalAxisX1(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 201: "M\s*29" becomes "M30".
void ConvertM29ToM30(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 202: ";" put in front of an "M\s*0*6" that stands before the line's first ";".
void CommentOutM6(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 300: in a ".TRANS" section, commas become blanks and runs of white space one blank.
void ConvertTransCommas(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 301: ";TOOL COMMAND = 1" / "= 0" become "CALL WJ_ON" / "CALL WJ_OFF".
void ConvertToolCommand(std::vector<std::wstring>& lines, std::vector<int>& changed);
// 400: the lines of the /MN section numbered anew from 1 as "%4d:". A continuation line
// (a colon with no number in front, as controllers write long conditions) stays as it is.
void RenumberMainSequence(std::vector<std::wstring>& lines, std::vector<int>& changed);

// What running the plug-in filters of one identifier gave.
struct PluginRunResult {
  enum class Status {
    kRan,       // at least one plug-in with the identifier loaded and ran
    kNoPlugin,  // no plug-in with the identifier loaded (or the host is unavailable)
    kFailed,    // a plug-in's Run raised an error
  };
  Status status = Status::kNoPlugin;
  std::wstring file;     // the failing plug-in file
  std::wstring message;  // Python's message: the exception and its last traceback line
};

// Runs every plug-in filter with the identifier over the lines (the plug-in host).
using PluginFilterRunner = std::function<PluginRunResult(
    int id, std::vector<std::wstring>& lines, std::vector<int>& changed)>;

struct FilterRunResult {
  bool failed = false;            // a plug-in failed: lines and records are as before
  std::wstring failedFile;        // the failing plug-in file
  std::wstring failedMessage;     // Python's message
  std::vector<int> missingPlugins;  // plug-in identifiers no plug-in answered
};

// Runs the filters in the given order, each on the lines the ones before it left: 8000 and
// more through `plugins` (none given: no plug-in answers), the built-in identifiers through
// their filter, any other value is ignored. When a plug-in fails the whole run is dropped:
// `lines` and `changed` are given back as they came in.
FilterRunResult RunFilters(const std::vector<int>& ids, std::vector<std::wstring>& lines,
                           std::vector<int>& changed, const PluginFilterRunner& plugins = {});

// The caution after a plug-in failed: "スクリプトの実行に失敗しました\n%s\n\n%s" with the
// plug-in file and Python's message.
std::wstring ScriptRunFailedMessage(const std::wstring& file, const std::wstring& message);

// The texts of the filter commands.
inline constexpr wchar_t kNoChangesText[] = L"変更された箇所はありません。";
inline constexpr wchar_t kNoFilterSelectedText[] = L"実行するフィルターが選択されていません";

}  // namespace robot_editor
