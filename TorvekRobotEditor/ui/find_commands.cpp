/*
 * Finds and replaces text in the rich edit control by character positions. A match becomes the
 * selection and the next search starts from that selection, so no search position is kept
 * elsewhere. Searches run to the end of the text or back to 0 and do not wrap around.
 */
#include "TorvekRobotEditor/ui/find_commands.h"

#include <wx/utils.h>

#include "TorvekRobotEditor/ui/rich_edit_replace_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/string/format.h"

namespace robot_editor {

using qorm::mfc::CxRichEditCtrl;
using qorm::mfc::FINDTEXTEXW;

namespace {

// Leaving FR_DOWN out makes the search go backwards. The regex option is no flag; it is passed to
// FindText separately.
unsigned long FindFlags(const FindOptions& options, bool down) {
  unsigned long flags = down ? qorm::mfc::FR_DOWN : 0;
  if (options.wholeWord) flags |= qorm::mfc::FR_WHOLEWORD;
  if (options.matchCase) flags |= qorm::mfc::FR_MATCHCASE;
  return flags;
}

// Searches [from, to] (to -1: the end of the text) and selects the match, or gives the
// not-found message.
FindOutcome SearchAndSelect(CxRichEditCtrl& ctrl, const FindOptions& options, long from,
                            long to, bool down) {
  // Searching backwards, `from` is the higher position and `to` is 0.
  FINDTEXTEXW find{{from, to}, options.findText, {}};
  FindOutcome outcome;
  if (ctrl.FindText(FindFlags(options, down), options.regex, find) < 0) {
    outcome.message = NotFoundMessage(options.findText);
    return outcome;
  }
  ctrl.SetSel(find.chrgText.cpMin, find.chrgText.cpMax);
  outcome.found = true;
  return outcome;
}

}  // namespace

std::wstring NotFoundMessage(const std::wstring& findText) {
  return qorm::string::FormatText(L"'%s'が見つかりません", findText);
}

std::wstring ReplacedMessage(int count) {
  return qorm::string::FormatText(L"%d個の文字列を置換しました", count);
}

FindOutcome FindFromSelection(CxRichEditCtrl& ctrl, const FindOptions& options, bool down) {
  long start = 0;
  long end = 0;
  // Read before the selection is collapsed, which would lose one edge. With 10 to 15 selected,
  // down starts at 15 and up at 10, so the selected match is not found again.
  ctrl.GetSel(start, end);
  ctrl.CollapseSelection(false);
  return down ? SearchAndSelect(ctrl, options, end, -1, true)
              : SearchAndSelect(ctrl, options, start, 0, false);
}

FindOutcome FindNext(CxRichEditCtrl& ctrl, const FindOptions& options) {
  // The empty outcome carries no message, so an empty search text is not reported as not found.
  if (options.findText.empty()) return {};
  // Collapsed before reading, unlike in FindPrevious, so both positions are the caret the collapse
  // leaves.
  ctrl.CollapseSelection(true);
  long start = 0;
  long end = 0;
  ctrl.GetSel(start, end);
  return SearchAndSelect(ctrl, options, end, -1, true);
}

FindOutcome FindPrevious(CxRichEditCtrl& ctrl, const FindOptions& options) {
  if (options.findText.empty()) return {};
  long start = 0;
  long end = 0;
  ctrl.GetSel(start, end);
  ctrl.CollapseSelection(false);
  return SearchAndSelect(ctrl, options, start, 0, false);
}

FindOutcome RunReplace(CxRichEditCtrl& ctrl, const FindOptions& options, ReplaceMode mode) {
  if (options.findText.empty()) return {};
  long start = 0;
  long end = 0;
  ctrl.GetSel(start, end);
  RichEditReplaceText text(ctrl);
  switch (mode) {
    case ReplaceMode::kFindNext:
      return SearchAndSelect(ctrl, options, end, -1, true);
    case ReplaceMode::kReplaceAndFindNext: {
      // The search goes on from the returned position because the replacement can change the
      // length. If 10 to 13 is replaced by five characters, the old end 13 lies inside the new
      // text.
      const long from = ReplaceSelection(text, start, end, options);
      return SearchAndSelect(ctrl, options, from, -1, true);
    }
    case ReplaceMode::kReplaceAll: {
      ctrl.SetSel(0, 0);
      wxBusyCursor wait;
      // Holds back repainting during the replacements; Thaw has to follow, and Refresh then draws
      // the final text once.
      ctrl.Freeze();
      FindOutcome outcome;
      outcome.replaced = ReplaceAll(text, options);
      ctrl.Thaw();
      ctrl.Refresh(true);
      outcome.message = ReplacedMessage(outcome.replaced);
      return outcome;
    }
  }
  // Reached only with a mode outside the three cases.
  return {};
}

}  // namespace robot_editor
