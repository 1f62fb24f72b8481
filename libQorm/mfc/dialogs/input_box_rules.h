// The window-free rules of the input box: its caption and where it opens.
#pragma once

#include <optional>
#include <string>

#include "libQorm/platform/window_placement.h"

namespace qorm::mfc {

// The input box's caption: `caption` when given; else the application's name when there is
// an application; else "入力してください" under a Japanese interface and "Input" otherwise.
std::wstring InputBoxCaption(const std::optional<std::wstring>& caption,
                             const std::optional<std::wstring>& app_name, bool japanese);

// Where a box of `width` x `height` opens: centred on the last box's rectangle, or on
// `owner` when there was no last box (an empty rectangle) or `always_center_on_owner` is on.
// Half sizes are taken by integer division.
WindowRect InputBoxRect(const WindowRect& last_box, const WindowRect& owner, int width, int height,
                        bool always_center_on_owner);

}  // namespace qorm::mfc
