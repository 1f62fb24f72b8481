/*
 * Both directions meet in WindowPlacement: opening hands the stored record and the dialog's
 * present geometry to ResolveDialogPlacement, and closing builds the record that a later opening
 * can be given.
 */
#include "libQorx/dialog_rules.h"

#include "libQorm/mfc/dialogs/dialog_placement.h"

namespace qorx {

using qorm::mfc::WindowPlacement;
using qorm::mfc::WindowRect;

WindowPlacement RestoredDialogPlacement(const std::optional<WindowPlacement>& stored,
                                        const WindowRect& current, bool resizable,
                                        const WindowRect& parent,
                                        std::span<const WindowRect> displays) {
  qorm::mfc::DialogPlacementInput input;
  input.current = current;
  input.resizable = resizable;
  input.parent = parent;
  input.displays = displays;
  return qorm::mfc::ResolveDialogPlacement(stored, input);
}

WindowPlacement SavedDialogPlacement(const WindowRect& normal, bool maximized, bool minimized) {
  constexpr int kRestoreToMaximized = 2;
  WindowPlacement placement;
  placement.length = sizeof(WindowPlacement);
  // Maximized takes precedence: with both flags true the command is 3, with minimized alone 2,
  // with neither 1.
  placement.showCmd = maximized ? 3 : minimized ? 2 : 1;
  if (maximized) placement.flags |= kRestoreToMaximized;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  placement.rcNormalPosition = normal;
  return placement;
}

}  // namespace qorx
