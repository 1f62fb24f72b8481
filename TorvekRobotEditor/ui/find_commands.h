// The view's find and replace commands over its text control: find from the selection in
// either direction, find next and previous, and the three replace steps of the replace
// dialog (find next, replace and find next, replace all).
#pragma once

#include <string>

#include "TorvekRobotEditor/core/find_replace.h"

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

// The step of the replace dialog that closed it.
enum class ReplaceMode { kFindNext = 0, kReplaceAndFindNext = 1, kReplaceAll = 2 };

// What a command leaves to show: empty, or the message for the user ("'%s'が見つかりません",
// "%d個の文字列を置換しました").
struct FindOutcome {
  bool found = false;
  int replaced = 0;
  std::wstring message;
};

// The find dialog's search: collapses the selection [s, e] to s and searches [e, end] down
// or [s, 0] up with the options; a match is selected.
FindOutcome FindFromSelection(qorm::mfc::CxRichEditCtrl& ctrl, const FindOptions& options,
                              bool down);
// Find next (F3): from the selection's end to the end of the text. Find previous (Shift+F3):
// from the selection's start back to the text's start. The caller beeps for an empty find
// text; these do nothing then.
FindOutcome FindNext(qorm::mfc::CxRichEditCtrl& ctrl, const FindOptions& options);
FindOutcome FindPrevious(qorm::mfc::CxRichEditCtrl& ctrl, const FindOptions& options);

// One step of the replace dialog on the control. Replace all puts the caret at 0, replaces
// with redrawing off and repaints once, and reports the count.
FindOutcome RunReplace(qorm::mfc::CxRichEditCtrl& ctrl, const FindOptions& options,
                       ReplaceMode mode);

std::wstring NotFoundMessage(const std::wstring& findText);
std::wstring ReplacedMessage(int count);

}  // namespace robot_editor
