// The wait window of an HTTP download: a CxWaitDialog behind the download session's hooks.
#pragma once

#include "libQorm/net/internet_session.h"

class wxWindow;

namespace qorm::mfc {

// Hooks for CxInternetSession::window that show the transfer in a CxWaitDialog owned by
// `parent` (null: the application's top window): its title, text, unit suffix, icon (by
// registered id) and Cancel button as the session asks, the bar moved per unit received, and
// Cancel or Escape ending the transfer. The dialog is made when the server has answered and
// destroyed at the end.
net::DownloadWindow MakeDownloadWaitWindow(wxWindow* parent);

}  // namespace qorm::mfc
