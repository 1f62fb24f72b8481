// The icon of the online tool search's dialogs, registered by the tool library browser.
#pragma once

#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/icon_registry.h"

namespace Corvelle {

inline constexpr unsigned kOnlineIconId = 60160;

// Makes the registered online icon the dialog's large and small icon; none while none is
// registered.
inline void SetOnlineIcon(qorm::mfc::CxDialog& dialog) {
  dialog.SetDialogIcon(qorm::mfc::FindRegisteredIcon(kOnlineIconId));
}

}  // namespace Corvelle
