/*
 * Builds the callbacks through which a download drives a wait dialog: open creates and starts it,
 * progress and cancelled use it, close destroys it.
 */
#include "libQorm/mfc/dialogs/download_wait.h"

#include <memory>

#include "libQorm/mfc/dialogs/progress_wnd.h"

namespace qorm::mfc {

net::DownloadWindow MakeDownloadWaitWindow(wxWindow* parent) {
  // The shared outer pointer gives the callbacks one common slot, which lives as long as any of
  // them. It is empty before open and after close, when progress does nothing and cancelled
  // returns false.
  auto dialog = std::make_shared<std::unique_ptr<CxWaitDialog>>();
  net::DownloadWindow window;
  window.open = [dialog, parent](const net::DownloadWindowSpec& spec) {
    auto wait = std::make_unique<CxWaitDialog>(parent, spec.title);
    wait->SetIcon(spec.icon);
    wait->show_cancel = spec.cancel_button;
    wait->SetSuffix(spec.suffix);
    wait->SetText(spec.text);
    wait->SetRange(spec.steps);
    wait->Start();
    *dialog = std::move(wait);
  };
  window.progress = [dialog](std::int64_t units) {
    if (CxWaitDialog* wait = dialog->get()) {
      wait->SetPos(units * wait->model().scale());
      wait->PumpMessages(wait->escape_cancels);
    }
  };
  window.cancelled = [dialog] {
    CxWaitDialog* wait = dialog->get();
    if (wait == nullptr) return false;
    return wait->IsCancelled() != 0;
  };
  window.close = [dialog] {
    if (CxWaitDialog* wait = dialog->get()) wait->DestroyWindow();
    dialog->reset();
  };
  return window;
}

}  // namespace qorm::mfc
