/*
 * Hands the parent and the shared title to the CxWaitDialog constructor.
 */
#include "Corvelle/ui/wait_dialog.h"

namespace Corvelle {

CWaitDialog::CWaitDialog(wxWindow* parent) : qorm::mfc::CxWaitDialog(parent, kWaitWindowTitle) {}

}  // namespace Corvelle
