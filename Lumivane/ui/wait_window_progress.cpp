#include "Lumivane/ui/wait_window_progress.h"

namespace lumivane {

CWaitWindowProgress::CWaitWindowProgress(wxWindow* owner) : wait_(owner, L"Lumivane") {
  wait_.show_bar = true;
  wait_.cancel_enabled = true;
}

CWaitWindowProgress::~CWaitWindowProgress() {
  if (!open_) return;
  wait_.DestroyWindow();
  qorm::mfc::SetCurrentWaitDialog(previous_);
}

void CWaitWindowProgress::Open() {
  if (open_) return;
  open_ = true;
  previous_ = qorm::mfc::GetCurrentWaitDialog();
  qorm::mfc::SetCurrentWaitDialog(&wait_);
  // Shown once the run takes a moment: a short path neither flashes a window nor waits for
  // its minimum display time, which would add up over every shown path.
  wait_.delayed_show_ms = kShowAfterMs;
  wait_.operation_timer.Start();
}

void CWaitWindowProgress::SetText(const std::wstring& text) {
  Open();
  wait_.SetText(text);
}

void CWaitWindowProgress::SetRange(std::int64_t count) {
  Open();
  qorm::mfc::SetWaitDialogRange(count);
}

void CWaitWindowProgress::SetPos(std::int64_t index) {
  if (open_) qorm::mfc::SetWaitDialogPos(index);
}

bool CWaitWindowProgress::CancelAsked() { return open_ && qorm::mfc::PumpWaitDialog() == 1; }

}  // namespace lumivane
