// The replace commands' text interface over the editor's text control.
#pragma once

#include "TorvekRobotEditor/core/find_replace.h"

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

// Searches with the control's FindText (plain or regular expression, downwards) and
// replaces through it, each replacement one undo step. The selection is left alone, so a
// long replace-all does not re-offer the selection to the desktop for every match.
class RichEditReplaceText : public ReplaceText {
 public:
  explicit RichEditReplaceText(qorm::mfc::CxRichEditCtrl& ctrl) : ctrl_(ctrl) {}

  TextMatch FindForward(long from, const FindOptions& options) override;
  std::wstring GetTextRange(long start, long end) override;
  void ReplaceRange(long start, long end, std::wstring_view text) override;

 private:
  qorm::mfc::CxRichEditCtrl& ctrl_;
};

}  // namespace robot_editor
