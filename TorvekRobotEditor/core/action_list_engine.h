// The action-list engine: runs the rows of an action list over a text and gives the text
// after, the coloured runs of both texts, the counters and the flags the preview shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/action_list.h"
#include "TorvekRobotEditor/core/action_list_gap_text.h"

namespace robot_editor {

// The bold colours of the preview: matches acted on and inserted text (red), inserted lines
// (blue), Japanese characters left in the result (green).
enum class RunStyle : std::uint8_t { kRed = 1, kBlue = 2, kGreen = 3 };

// The colour of a style as COLORREF (0x00BBGGRR): RGB(255,0,0), RGB(0,0,255), RGB(0,228,0).
std::uint32_t RunStyleColor(RunStyle style);

// A coloured range of a text, in characters.
struct StyleRun {
  long start = 0;
  long length = 0;
  RunStyle style = RunStyle::kRed;
  bool operator==(const StyleRun&) const = default;
};

struct ActionListResult {
  std::wstring text;                  // the text after the rows ran
  std::vector<StyleRun> beforeRuns;   // the matches acted on, in the text before
  std::vector<StyleRun> afterRuns;    // inserted and replaced text, Japanese characters
  int changes = 0;                    // replacements (kind 1)
  int otherChanges = 0;               // every other action carried out
  bool regexError = false;            // a row stopped because its search made no progress
  std::wstring errorFindText;         // the find text of the last such row
  bool japanese = false;              // Japanese characters are left in the text after
};

// Runs `rows` in order over `text` (lines end with '\n'). Each row searches forward from the
// start of the text, line by line, and runs its actions on every match its condition
// accepts; a row whose search cannot move forward stops there (the error flag and its find
// text) and the later rows still run. With `checkJapanese` the text after is searched for
// hiragana, katakana and kanji. A pattern that does not compile, an empty find text, an
// unknown condition or kind change nothing. Never throws on any rows. Without `runs` (a run
// no one sees) the coloured runs are left empty and the matches of the text before are not
// marked; text, counters and flags are the same.
ActionListResult ApplyActionList(std::wstring_view text, const std::vector<ActionRow>& rows,
                                 bool checkJapanese, bool runs = true);

// The engine for a batch of texts: each run is ApplyActionList without coloured runs, and the
// buffer of the text after is kept from one run to the next.
class ActionListRunner {
 public:
  // As ApplyActionList(text, rows, checkJapanese, false), except that the result's text is
  // left empty: the text after is Text(), valid until the next run.
  ActionListResult Run(std::wstring_view text, const std::vector<ActionRow>& rows,
                       bool checkJapanese);
  std::wstring_view Text() const { return text_; }

 private:
  GapText after_;
  std::wstring_view text_;
};

// The preview's texts: "%d箇所の変更があります" (empty when 0), "%d箇所のその他の変更があります"
// (empty when 0), and "変更はありません" when both are 0.
std::wstring ChangesLabel(const ActionListResult& result);
std::wstring OtherChangesLabel(const ActionListResult& result);
// The warning after a run that stopped a row, naming its find text, and the caution after a
// run that left Japanese characters.
std::wstring RegexErrorMessage(const std::wstring& findText);
std::wstring JapaneseLeftMessage();

}  // namespace robot_editor
