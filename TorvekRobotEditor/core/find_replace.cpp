/*
 * Runs single and repeated replacements through the ReplaceText interface, holding no state
 * between calls. Both commands get regex replacements from ReplacementFor, and continue after the
 * inserted text so that it is not searched again.
 */
#include "TorvekRobotEditor/core/find_replace.h"

#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

bool ReplacementFor(std::wstring_view matched, const FindOptions& options, std::wstring& out) {
  if (!options.regex) {
    out = options.replaceText;
    return true;
  }
  return qorm::string::RegexReplace(matched, options.findText, options.replaceText,
                                    options.matchCase, out);
}

long ReplaceSelection(ReplaceText& text, long selStart, long selEnd,
                      const FindOptions& options) {
  const std::wstring selected = text.GetTextRange(selStart, selEnd);
  std::wstring inserted;
  if (options.regex) {
    // The selection is not required to match: without a match the regex replace decides what goes
    // back in.
    if (!ReplacementFor(selected, options, inserted)) return selEnd;
  } else {
    const bool same = options.matchCase ? selected == options.findText
                                        : qorm::string::ToLower(selected) ==
                                              qorm::string::ToLower(options.findText);
    if (!same) return selEnd;
    inserted = options.replaceText;
  }
  text.ReplaceRange(selStart, selEnd, inserted);
  return selStart + static_cast<long>(inserted.size());
}

int ReplaceAll(ReplaceText& text, const FindOptions& options) {
  int count = 0;
  long from = 0;
  long skipEmptyAt = -1;  // after an empty match: the place where another one is not taken
  for (;;) {
    const TextMatch match = text.FindForward(from, options);
    if (!match.found()) break;
    // Replacing "$" by ";" in "ab" inserts at 2 and sets `from` and `skipEmptyAt` to 3. The empty
    // match found at 3 is skipped and the search resumes at 4, past the end. A non-empty match at
    // that place would still be taken.
    if (match.length == 0 && match.start == skipEmptyAt) {
      from = match.start + 1;
      skipEmptyAt = -1;
      continue;
    }
    const std::wstring matched = text.GetTextRange(match.start, match.start + match.length);
    std::wstring inserted;
    if (!ReplacementFor(matched, options, inserted)) break;
    // Nothing would change and `from` would not advance, so the loop could find the same match
    // forever.
    if (match.length == 0 && inserted.empty()) break;
    ++count;
    text.ReplaceRange(match.start, match.start + match.length, inserted);
    from = match.start + static_cast<long>(inserted.size());
    skipEmptyAt = match.length == 0 ? from : -1;
  }
  return count;
}

}  // namespace robot_editor
