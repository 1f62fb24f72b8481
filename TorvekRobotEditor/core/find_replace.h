// The replace commands of the editor (replace and find next, replace all) over a small text
// interface, so they run the same on the editor control and on a plain text.
#pragma once

#include <string>
#include <string_view>

namespace robot_editor {

// The options of a find or replace dialog.
struct FindOptions {
  std::wstring findText;
  std::wstring replaceText;
  bool matchCase = false;
  bool wholeWord = false;  // plain search only: no effect with `regex`
  bool regex = false;      // ECMAScript grammar, "$&" and "$1" in the replacement
};

// A found range of the text: start index (characters; -1 when nothing was found) and length.
struct TextMatch {
  long start = -1;
  long length = 0;
  bool found() const { return start >= 0; }
};

// The text the commands work on. Positions are character indices; a line break is one
// character.
class ReplaceText {
 public:
  virtual ~ReplaceText() = default;
  // The first match of options.findText from `from` to the end of the text, searching down
  // with the options' case, whole-word and regex choices. Not found for a bad pattern.
  virtual TextMatch FindForward(long from, const FindOptions& options) = 0;
  // The text of [start, end).
  virtual std::wstring GetTextRange(long start, long end) = 0;
  // Replaces [start, end) by `text` as one undo step.
  virtual void ReplaceRange(long start, long end, std::wstring_view text) = 0;
};

// The text that replaces `matched`: options.replaceText, or with `regex` every match of the
// pattern inside `matched` alone replaced (a lookahead or "\b" at its edge sees nothing
// beyond it). False, and `out` untouched, when the pattern does not compile.
bool ReplacementFor(std::wstring_view matched, const FindOptions& options, std::wstring& out);

// "Replace and find next" on the selection [selStart, selEnd): with `regex` the selected
// text is rewritten by the regex replace (a pattern that does not compile changes nothing);
// otherwise the replacement goes in only when the selection equals the find text (case
// ignored unless matchCase). Returns where the next search starts: the end of the inserted
// text, or selEnd when nothing was replaced.
long ReplaceSelection(ReplaceText& text, long selStart, long selEnd,
                      const FindOptions& options);

// "Replace all" from the start of the text, each replacement its own undo step; returns the
// number made. After each one the search goes on at the match start plus the inserted
// length. It stops when nothing more is found, or at an empty match whose replacement is
// empty too (not counted). After an empty match, an empty match just after the inserted
// text is skipped (the search goes on from the next character), so "$" to ";" ends.
int ReplaceAll(ReplaceText& text, const FindOptions& options);

}  // namespace robot_editor
