// The wait window of the tool library, under the tool library's own title.
#pragma once

#include "libQorm/mfc/dialogs/progress_wnd.h"

namespace Corvelle {

// The title every wait window of the tool library shows.
inline constexpr wchar_t kWaitWindowTitle[] = L"Brevnik 工具検索";

// A CxWaitDialog with the foundation's defaults (cancel text, range, step, minimum display
// time) and the title kWaitWindowTitle.
class CWaitDialog : public qorm::mfc::CxWaitDialog {
 public:
  explicit CWaitDialog(wxWindow* parent = nullptr);
};

}  // namespace Corvelle
