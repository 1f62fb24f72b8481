/*
 * Translates robot programs between the Japanese and English keyword sets with two tables of
 * regular expressions. BuildFanucKeywordTables copies the tables into lists, and
 * MakeFanucActionRows turns one direction into replace rows for the action list engine. Each file
 * is then read, backed up if asked, split into lines, run through the engine and written back only
 * when something changed. ConvertFanucFiles does this for a batch, sharing the rows between
 * threads while each thread has its own buffers, and ReportFanucBatch sums up the outcomes.
 */
#include "TorvekRobotEditor/core/fanuc_keywords.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/batch_workers.h"
#include "libQorm/filesystem/path_text.h"

namespace robot_editor {
namespace {

using Status = FilterFileOutcome::Status;

// One keyword's translation. The pattern is a regular expression, and $1 and $3 in the replacement
// put back the white space its groups matched.
struct PairText {
  const wchar_t* pattern;
  const wchar_t* replacement;
  // Plain text contained in whatever the pattern matches, so it has no escapes: "PR[" for
  // "\\bPR\\[". Change it together with the pattern.
  const wchar_t* literal;
};

// The tables as the controller's two keyword sets pair them. Known limits, kept on purpose:
// "[^/]END\b" takes the character before END with it ("WELD_END" gives "WELDｼｭｳﾘｮｳ"); WAIT,
// FINE, CNT, PULSE, CONFIG and Offset have no word boundary and "\bACC" converts "ACCOUNT";
// comments and names are converted like keywords.
constexpr PairText kJapaneseToEnglish[] = {
    {L"(^\\s*)ﾋｮｳｼﾞｭﾝ ｸﾞﾙｰﾌﾟ", L"$1DEFAULT_GROUP", L"ﾋｮｳｼﾞｭﾝ ｸﾞﾙｰﾌﾟ"},
    {L"(^\\s*)ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ", L"$1BUSY_LAMP_OFF", L"ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ"},
    {L"(^\\s*)ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾝ", L"$1BUSY_LAMP_ON", L"ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾝ"},
    {L"(^\\s*)ﾌﾟﾛｸﾞﾗﾑ ｻｲｽﾞ", L"$1PROG_SIZE", L"ﾌﾟﾛｸﾞﾗﾑ ｻｲｽﾞ"},
    {L"(\\s+)(ｼｭｳﾘｮｳ)(\\s+)", L"$1END$3", L"ｼｭｳﾘｮｳ"},
    {L"(^\\s*)ｺﾝﾄﾛｰﾙ ｺｰﾄﾞ", L"$1CONTROL_CODE", L"ｺﾝﾄﾛｰﾙ ｺｰﾄﾞ"},
    {L"ｷｮｳｾｲｼｭｳﾘｮｳ ﾖｳｷｭｳ", L"ABORT_REQUEST", L"ｷｮｳｾｲｼｭｳﾘｮｳ ﾖｳｷｭｳ"},
    {L"(^\\s*)ﾛｰｶﾙ ﾚｼﾞｽﾀ", L"$1LOCAL_REGISTERS", L"ﾛｰｶﾙ ﾚｼﾞｽﾀ"},
    {L"(^\\s*)ﾒﾓﾘｰ ｻｲｽﾞ", L"$1MEMORY_SIZE", L"ﾒﾓﾘｰ ｻｲｽﾞ"},
    {L"ﾕｰｻﾞｻﾞﾋｮｳﾊﾞﾝｺﾞｳ", L"UFRAME_NUM", L"ﾕｰｻﾞｻﾞﾋｮｳﾊﾞﾝｺﾞｳ"},
    {L"(\\s+)(ｵﾝ)(\\s+)", L"$1ON$3", L"ｵﾝ"},
    {L"(\\s+)(ﾓｼ)(\\s+)", L"$1IF$3", L"ﾓｼ"},
    {L"(\\s+)(ｶﾂ)(\\s+)", L"$1AND$3", L"ｶﾂ"},
    {L"ﾂｰﾙｻﾞﾋｮｳﾊﾞﾝｺﾞｳ", L"UTOOL_NUM", L"ﾂｰﾙｻﾞﾋｮｳﾊﾞﾝｺﾞｳ"},
    {L"(\\s+)(ｵﾌ)(\\s+)", L"$1OFF$3", L"ｵﾌ"},
    {L"(^\\s*)ﾌｧｲﾙ ﾒｲ", L"$1FILE_NAME", L"ﾌｧｲﾙ ﾒｲ"},
    {L"(^\\s*)ﾊﾞｰｼﾞｮﾝ", L"$1VERSION", L"ﾊﾞｰｼﾞｮﾝ"},
    {L"ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ", L"BUSY_LAMP_OFF", L"ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ"},
    {L"ｲﾁｼﾞﾃｲｼ ﾖｳｷｭｳ", L"PAUSE_REQUEST", L"ｲﾁｼﾞﾃｲｼ ﾖｳｷｭｳ"},
    {L"(^\\s*)ｻｸｾｲｼｬ", L"$1OWNER", L"ｻｸｾｲｼｬ"},
    {L"(^\\s*)ｷﾞｮｳｽｳ", L"$1LINE_COUNT", L"ｷﾞｮｳｽｳ"},
    {L"(^\\s*)ｼｭｳｾｲ", L"$1MODIFIED", L"ｼｭｳｾｲ"},
    {L"ﾖﾋﾞﾀﾞｼ ｼｮｷｶ", L"CALL IORST", L"ﾖﾋﾞﾀﾞｼ ｼｮｷｶ"},
    {L"(^\\s*)ｺﾒﾝﾄ", L"$1COMMENT", L"ｺﾒﾝﾄ"},
    {L"(^\\s*)ｻｸｾｲ", L"$1CREATE", L"ｻｸｾｲ"},
    {L"(^\\s*)ﾎｺﾞ", L"$1PROTECT", L"ﾎｺﾞ"},
    {L"ﾖﾐｺﾐ ｶｷｺﾐ", L"READ_WRITE", L"ﾖﾐｺﾐ ｶｷｺﾐ"},
    {L"ｽﾀｯｸ ｻｲｽﾞ", L"STACK_SIZE", L"ｽﾀｯｸ ｻｲｽﾞ"},
    {L"ﾀｲﾑ ｽﾗｲｽ", L"TIME_SLICE", L"ﾀｲﾑ ｽﾗｲｽ"},
    {L"ﾁｮｸｾﾝ ｲﾁ", L"L P", L"ﾁｮｸｾﾝ ｲﾁ"},
    {L"ｵｰﾊﾞﾗｲﾄﾞ", L"OVERRIDE", L"ｵｰﾊﾞﾗｲﾄﾞ"},
    {L"ｶｸｼﾞｸ ｲﾁ", L"J P", L"ｶｸｼﾞｸ ｲﾁ"},
    {L"ｲﾁﾚｼﾞ\\[", L"PR[", L"ｲﾁﾚｼﾞ["},
    {L"Cｴﾝｺ ｲﾁ", L"A P", L"Cｴﾝｺ ｲﾁ"},
    {L"ｴﾝｺ ｲﾁ", L"C P", L"ｴﾝｺ ｲﾁ"},
    {L"ﾗﾍﾞﾙ\\[", L"LBL[", L"ﾗﾍﾞﾙ["},
    {L"ﾂｰﾙﾎｾｲ", L"Tool_Offset", L"ﾂｰﾙﾎｾｲ"},
    {L"ﾖﾋﾞﾀﾞｼ", L"CALL", L"ﾖﾋﾞﾀﾞｼ"},
    {L"ｼﾞｬﾝﾌﾟ", L"JMP", L"ｼﾞｬﾝﾌﾟ"},
    {L"ﾕｳｾﾝﾄﾞ", L"TASK_PRIORITY", L"ﾕｳｾﾝﾄﾞ"},
    {L"ﾌｶｾｯﾃｲ", L"PAYLOAD", L"ﾌｶｾｯﾃｲ"},
    {L"ｲﾁﾎｾｲ", L"Offset", L"ｲﾁﾎｾｲ"},
    {L"ﾚｼﾞ\\[", L"R[", L"ﾚｼﾞ["},
    {L"ｶｿｸﾄﾞ", L"ACC", L"ｶｿｸﾄﾞ"},
    {L"ｲﾁｷﾞﾒ", L"FINE", L"ｲﾁｷﾞﾒ"},
    {L"ｽﾄｯﾌﾟ", L"STOP", L"ｽﾄｯﾌﾟ"},
    {L"ﾅﾒﾗｶ", L"CNT", L"ﾅﾒﾗｶ"},
    {L"ｲﾁ\\[", L"P[", L"ｲﾁ["},
    {L"ｹｲﾀｲ", L"CONFIG", L"ｹｲﾀｲ"},
    {L"ﾊﾟﾙｽ", L"PULSE", L"ﾊﾟﾙｽ"},
    {L"<>ｵﾝ", L"<>ON", L"<>ｵﾝ"},
    {L"<>ｵﾌ", L"<>OFF", L"<>ｵﾌ"},
    {L"ｼﾞｺｸ", L"TIME", L"ｼﾞｺｸ"},
    {L"ﾋﾂﾞｹ", L"DATE", L"ﾋﾂﾞｹ"},
    {L"ﾘｾｯﾄ", L"RESET", L"ﾘｾｯﾄ"},
    {L"ｽﾀｰﾄ", L"START", L"ｽﾀｰﾄ"},
    {L"ﾀｲｷ", L"WAIT", L"ﾀｲｷ"},
    {L"=ｵﾝ", L"=ON", L"=ｵﾝ"},
    {L"=ｵﾌ", L"=OFF", L"=ｵﾌ"},
    {L"ﾀｲﾏ", L"TIMER", L"ﾀｲﾏ"},
};
// Specific entries stand before the general ones they contain. "L PR[2]" becomes "ﾁｮｸｾﾝ ｲﾁﾚｼﾞ[2]";
// had "PR[" been replaced first, "L ｲﾁﾚｼﾞ[2]" would no longer match the "L PR[" entry. "CALL
// IORST" precedes "CALL" for the same reason. An underscore is a word character, so "\\bTIME\\b"
// does not match inside TIME_SLICE. The "[^/]" before END leaves the line "/END" alone.
constexpr PairText kEnglishToJapanese[] = {
    {L"(^\\s*)LOCAL_REGISTERS", L"$1ﾛｰｶﾙ ﾚｼﾞｽﾀ", L"LOCAL_REGISTERS"},
    {L"(^\\s*)BUSY_LAMP_OFF", L"$1ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ", L"BUSY_LAMP_OFF"},
    {L"(^\\s*)DEFAULT_GROUP", L"$1ﾋｮｳｼﾞｭﾝ ｸﾞﾙｰﾌﾟ", L"DEFAULT_GROUP"},
    {L"(^\\s*)CONTROL_CODE", L"$1ｺﾝﾄﾛｰﾙ ｺｰﾄﾞ", L"CONTROL_CODE"},
    {L"(^\\s*)BUSY_LAMP_ON", L"$1ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾝ", L"BUSY_LAMP_ON"},
    {L"(^\\s*)MEMORY_SIZE", L"$1ﾒﾓﾘｰ ｻｲｽﾞ", L"MEMORY_SIZE"},
    {L"(^\\s*)LINE_COUNT", L"$1ｷﾞｮｳｽｳ", L"LINE_COUNT"},
    {L"(^\\s*)PROG_SIZE", L"$1ﾌﾟﾛｸﾞﾗﾑ ｻｲｽﾞ", L"PROG_SIZE"},
    {L"(^\\s*)FILE_NAME", L"$1ﾌｧｲﾙ ﾒｲ", L"FILE_NAME"},
    {L"(^\\s*)MODIFIED", L"$1ｼｭｳｾｲ", L"MODIFIED"},
    {L"\\bCALL IORST\\b", L"ﾖﾋﾞﾀﾞｼ ｼｮｷｶ", L"CALL IORST"},
    {L"(^\\s*)COMMENT", L"$1ｺﾒﾝﾄ", L"COMMENT"},
    {L"(^\\s*)VERSION", L"$1ﾊﾞｰｼﾞｮﾝ", L"VERSION"},
    {L"(^\\s*)PROTECT", L"$1ﾎｺﾞ", L"PROTECT"},
    {L"TASK_PRIORITY", L"ﾕｳｾﾝﾄﾞ", L"TASK_PRIORITY"},
    {L"BUSY_LAMP_OFF", L"ﾋﾞｼﾞｰ ﾗﾝﾌﾟ ｵﾌ", L"BUSY_LAMP_OFF"},
    {L"ABORT_REQUEST", L"ｷｮｳｾｲｼｭｳﾘｮｳ ﾖｳｷｭｳ", L"ABORT_REQUEST"},
    {L"PAUSE_REQUEST", L"ｲﾁｼﾞﾃｲｼ ﾖｳｷｭｳ", L"PAUSE_REQUEST"},
    {L"(^\\s*)CREATE", L"$1ｻｸｾｲ", L"CREATE"},
    {L"(^\\s*)OWNER", L"$1ｻｸｾｲｼｬ", L"OWNER"},
    {L"Tool_Offset", L"ﾂｰﾙﾎｾｲ", L"Tool_Offset"},
    {L"READ_WRITE", L"ﾖﾐｺﾐ ｶｷｺﾐ", L"READ_WRITE"},
    {L"STACK_SIZE", L"ｽﾀｯｸ ｻｲｽﾞ", L"STACK_SIZE"},
    {L"TIME_SLICE", L"ﾀｲﾑ ｽﾗｲｽ", L"TIME_SLICE"},
    {L"UFRAME_NUM", L"ﾕｰｻﾞｻﾞﾋｮｳﾊﾞﾝｺﾞｳ", L"UFRAME_NUM"},
    {L"\\bTIMER\\b", L"ﾀｲﾏ", L"TIMER"},
    {L"\\bRESET\\b", L"ﾘｾｯﾄ", L"RESET"},
    {L"UTOOL_NUM", L"ﾂｰﾙｻﾞﾋｮｳﾊﾞﾝｺﾞｳ", L"UTOOL_NUM"},
    {L"\\bSTART\\b", L"ｽﾀｰﾄ", L"START"},
    {L"[^/]END\\b", L"ｼｭｳﾘｮｳ", L"END"},
    {L"\\bDATE\\b", L"ﾋﾂﾞｹ", L"DATE"},
    {L"\\bTIME\\b", L"ｼﾞｺｸ", L"TIME"},
    {L"\\bJ PR\\[", L"ｶｸｼﾞｸ ｲﾁﾚｼﾞ[", L"J PR["},
    {L"\\bL PR\\[", L"ﾁｮｸｾﾝ ｲﾁﾚｼﾞ[", L"L PR["},
    {L"\\bCALL\\b", L"ﾖﾋﾞﾀﾞｼ", L"CALL"},
    {L"OVERRIDE", L"ｵｰﾊﾞﾗｲﾄﾞ", L"OVERRIDE"},
    {L"\\bSTOP\\b", L"ｽﾄｯﾌﾟ", L"STOP"},
    {L"PAYLOAD", L"ﾌｶｾｯﾃｲ", L"PAYLOAD"},
    {L"\\bL P\\[", L"ﾁｮｸｾﾝ ｲﾁ[", L"L P["},
    {L"\\bA P\\[", L"Cｴﾝｺ ｲﾁ[", L"A P["},
    {L"\\bJMP\\b", L"ｼﾞｬﾝﾌﾟ", L"JMP"},
    {L"\\bC P\\[", L"ｴﾝｺ ｲﾁ[", L"C P["},
    {L"\\bAND\\b", L"ｶﾂ", L"AND"},
    {L"\\bJ P\\[", L"ｶｸｼﾞｸ ｲﾁ[", L"J P["},
    {L"\\bOFF\\b", L"ｵﾌ", L"OFF"},
    {L"\\bPR\\[", L"ｲﾁﾚｼﾞ[", L"PR["},
    {L"CONFIG", L"ｹｲﾀｲ", L"CONFIG"},
    {L"\\bON\\b", L"ｵﾝ", L"ON"},
    {L"\\bIF\\b", L"ﾓｼ", L"IF"},
    {L"Offset", L"ｲﾁﾎｾｲ", L"Offset"},
    {L"\\bP\\[", L"ｲﾁ[", L"P["},
    {L"\\bR\\[", L"ﾚｼﾞ[", L"R["},
    {L"LBL\\[", L"ﾗﾍﾞﾙ[", L"LBL["},
    {L"\\bACC", L"ｶｿｸﾄﾞ", L"ACC"},
    {L"PULSE", L"ﾊﾟﾙｽ", L"PULSE"},
    {L"FINE", L"ｲﾁｷﾞﾒ", L"FINE"},
    {L"WAIT", L"ﾀｲｷ", L"WAIT"},
    {L"CNT", L"ﾅﾒﾗｶ", L"CNT"},
};

template <std::size_t N>
void Fill(std::vector<FanucKeywordPair>& list, const PairText (&table)[N]) {
  // Clearing first lets the same tables be built again without doubling the entries. N comes from
  // the array, so a table can grow without a count to update.
  list.clear();
  list.reserve(N);
  for (const PairText& pair : table) list.push_back({pair.pattern, pair.replacement, pair.literal});
}

}  // namespace

void BuildFanucKeywordTables(FanucKeywordTables& tables) {
  Fill(tables.japaneseToEnglish, kJapaneseToEnglish);
  Fill(tables.englishToJapanese, kEnglishToJapanese);
}

// Any direction other than the two known ones gives no rows. The rows own copies of the strings
// and do not depend on the tables afterwards.
std::vector<ActionRow> MakeFanucActionRows(const FanucKeywordTables& tables, int direction) {
  const std::vector<FanucKeywordPair>* list = nullptr;
  if (direction == kFanucJapaneseToEnglish) list = &tables.japaneseToEnglish;
  if (direction == kFanucEnglishToJapanese) list = &tables.englishToJapanese;
  std::vector<ActionRow> rows;
  if (!list) return rows;
  rows.reserve(list->size());
  // The table's order is kept because later entries build on earlier ones. In "ﾁｮｸｾﾝ ｲﾁﾚｼﾞ[1]",
  // "ﾁｮｸｾﾝ ｲﾁ" first gives "L Pﾚｼﾞ[1]", and then "ﾚｼﾞ[" gives "L PR[1]". Likewise "ｻｸｾｲｼｬ" must
  // come before "ｻｸｾｲ", which would otherwise leave "CREATEｼｬ".
  for (const FanucKeywordPair& pair : *list) {
    ActionRow row;
    row.condition = kConditionAll;
    row.findText = pair.pattern;
    row.matchCase = 1;
    // Whole-word matching stays off since patterns that need a word boundary carry their own
    // "\\b".
    row.wholeWord = 0;
    row.regex = 1;
    row.actions.push_back({kActionReplace, pair.replacement});
    row.requiredText = pair.literal;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Returns a reference, so callers both read and set the direction, which then holds until the
// process ends. It is separate from the batch direction.
int& FanucDocumentDirection() {
  static int direction = kFanucJapaneseToEnglish;
  return direction;
}

// ConvertFanucFiles does not read this; it takes the direction from its options.
int& FanucBatchDirection() {
  static int direction = kFanucJapaneseToEnglish;
  return direction;
}

namespace {

// What converting a file needs, kept from file to file of a batch so that no file pays for
// fresh buffers.
struct FanucWork {
  std::string bytes;
  RawText raw;
  std::wstring text;
  ActionListRunner engine;
  std::string out;
};

// Each step that fails ends the conversion with the outcome that step was given to fill in. A
// failed backup therefore stops before anything is written to the file itself. The rows are only
// read, so several threads can share them.
FilterFileOutcome ConvertFile(const std::filesystem::path& path, const std::vector<ActionRow>& rows,
                              bool keepBackup, FanucWork& work) {
  FilterFileOutcome outcome;
  if (!ReadBatchBytes(path, work.bytes, outcome)) return outcome;
  // The copy comes first, for every file that can be read, whether it changes or not.
  if (keepBackup && !WriteBatchBackup(path, work.bytes, outcome)) return outcome;
  int code = 0;
  if (!SplitBatchText(work.bytes, code, work.raw, outcome)) return outcome;
  // The lines joined with '\n', as the editor holds them.
  std::size_t size = 0;
  // Counts one separator per line, one more than the joining uses: lines of 4, 5 and 6 characters
  // reserve 18 and fill 17.
  for (const RawLine& line : work.raw.lines) size += line.text.size() + 1;
  work.text.clear();
  work.text.reserve(size);
  for (std::size_t i = 0; i < work.raw.lines.size(); ++i) {
    // The separator goes between lines, so none is added after the last.
    if (i > 0) work.text += L'\n';
    work.text += work.raw.lines[i].text;
  }
  // The engine keeps the converted text, which is fetched through Text() below. The raw lines and
  // bytes still describe the file as it was read.
  const ActionListResult result = work.engine.Run(work.text, rows, false);
  if (result.changes == 0 && result.otherChanges == 0) return outcome;  // kNoChange
  WriteBatchResult(path, work.raw, work.bytes, work.engine.Text(), false, outcome, work.out);
  return outcome;
}

}  // namespace

// For a single file, with buffers of its own. The caller makes the rows and can use them for many
// files.
FilterFileOutcome ConvertFanucFile(const std::filesystem::path& path,
                                   const std::vector<ActionRow>& rows, bool keepBackup) {
  FanucWork work;
  return ConvertFile(path, rows, keepBackup, work);
}

std::vector<FilterFileOutcome> ConvertFanucFiles(const std::vector<std::filesystem::path>& files,
                                                 const FanucBatchOptions& options) {
  FanucKeywordTables tables;
  BuildFanucKeywordTables(tables);
  const std::vector<ActionRow> rows = MakeFanucActionRows(tables, options.direction);
  // Files that cannot affect one another run on several threads, each with its own buffers;
  // the outcomes stay in the order of the files.
  std::size_t workers = 1;
  // Files that depend on one another, such as a.ls and a.ls.bak, keep the single worker even when
  // the options ask for more. They then run in list order on the calling thread.
  if (BatchFilesAreIndependent(files)) {
    // A worker count of 0 in the options leaves the choice to BatchWorkerCount.
    workers = options.workers != 0 ? options.workers : BatchWorkerCount(files.size());
  }
  // One element per worker. No lock is needed, because two calls with the same worker number never
  // overlap.
  std::vector<FanucWork> work(workers);
  // Full size from the start: each call assigns just its own element, whereas appending from
  // several threads could move the elements while others write to them.
  std::vector<FilterFileOutcome> outcomes(files.size());
  const std::size_t done = RunBatchWorkers(
      files.size(), workers,
      [&](std::size_t i) { return !options.progress || options.progress(i, files[i]); },
      [&](std::size_t i, std::size_t worker) {
        outcomes[i] = ConvertFile(files[i], rows, options.keepBackup, work[worker]);
      });
  // Indices are handed out in order without gaps, so a cancelled batch has its results at the
  // front. If progress refuses index 4 of 10 files, the outcomes of files 0 to 3 remain.
  outcomes.resize(done);
  return outcomes;
}

FanucBatchReport ReportFanucBatch(const std::vector<FilterFileOutcome>& outcomes) {
  FanucBatchReport report;
  for (const FilterFileOutcome& outcome : outcomes) {
    // A file read and converted counts, whether or not its text changed.
    if (outcome.Counted() || outcome.status == Status::kNoChange) ++report.count;
  }
  // Built from all outcomes, apart from the count, so a failed file is missing from the number in
  // the message but can still be reported.
  report.failureReport = BatchFailureReport(outcomes);
  report.message = fmt::format(
      L"{} 個のファイルを変換しました。\n"
      L"実行結果に問題が無いかどうか必ずロボットへの転送前に内容をご確認下さい。",
      report.count);
  return report;
}

}  // namespace robot_editor
