// Where a placement-remembering dialog opens and what it stores when it closes, without
// windows.
#pragma once

#include <optional>
#include <span>

#include "libQorm/platform/window_placement.h"

namespace qorx {

// The placement to apply: the stored one (minimised opens normal; a dialog without a sizing
// border keeps its current size at the stored corner), or the centred `current` rectangle in
// the normal state when none is stored.
qorm::mfc::WindowPlacement RestoredDialogPlacement(
    const std::optional<qorm::mfc::WindowPlacement>& stored, const qorm::mfc::WindowRect& current,
    bool resizable, const qorm::mfc::WindowRect& parent,
    std::span<const qorm::mfc::WindowRect> displays);

// The placement to store: the normal rectangle with the show command of the state, and the
// restore-to-maximised flag (2) when the dialog is maximised.
qorm::mfc::WindowPlacement SavedDialogPlacement(const qorm::mfc::WindowRect& normal, bool maximized,
                                                bool minimized);

}  // namespace qorx
