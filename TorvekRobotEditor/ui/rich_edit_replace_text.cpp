/*
 * Passes the replace commands' searches and edits straight to the text control in character
 * positions, keeping no state of its own between calls.
 */
#include "TorvekRobotEditor/ui/rich_edit_replace_text.h"

#include "libQorm/mfc/controls/rich_edit_ctrl.h"

namespace robot_editor {

using qorm::mfc::FINDTEXTEXW;

TextMatch RichEditReplaceText::FindForward(long from, const FindOptions& options) {
  if (from > ctrl_.GetTextLengthChars() || options.findText.empty()) return {};
  unsigned long flags = qorm::mfc::FR_DOWN;
  if (options.wholeWord) flags |= qorm::mfc::FR_WHOLEWORD;
  if (options.matchCase) flags |= qorm::mfc::FR_MATCHCASE;
  // The range runs from `from` to the end of the text (-1). FindText returns the start and leaves
  // the end in chrgText, so a match from 5 to 8 comes back as {5, 3}.
  FINDTEXTEXW find{{from, -1}, options.findText, {}};
  const long start = ctrl_.FindText(flags, options.regex, find);
  if (start < 0) return {};
  return {start, find.chrgText.cpMax - start};
}

std::wstring RichEditReplaceText::GetTextRange(long start, long end) {
  return ctrl_.GetTextRangeChars(start, end);
}

void RichEditReplaceText::ReplaceRange(long start, long end, std::wstring_view text) {
  ctrl_.ReplaceRangeChars(start, end, text);
}

}  // namespace robot_editor
