// Copying a text to the system clipboard. It needs the UI toolkit, so it is built with the
// user interface although it is a system helper.
#pragma once

#include <string>

namespace qorm::os {

// Puts `text` (also an empty one) on the clipboard as Unicode text. Returns 0 on success, 1
// when the clipboard cannot be opened or does not take the text. Shows no message.
int CopyTextToClipboard(const std::wstring& text);

// Empties the clipboard when it holds what this program put there; another program's data
// stays. Nothing happens when the clipboard cannot be opened.
void ClearOwnClipboard();

}  // namespace qorm::os
