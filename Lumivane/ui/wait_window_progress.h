// The optimiser's progress in the application's wait window, with Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "Lumivane/scene/path_optimize.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"

namespace lumivane {

// Makes the wait window the application's current one at the first text, shows it once the
// run has taken kShowAfterMs, and closes it when destroyed. The window pumps input at most
// every few tens of milliseconds, so asking at every point costs little; Cancel or Escape
// hide it and stay asked.
class CWaitWindowProgress : public OptimizeProgress {
 public:
  static constexpr int kShowAfterMs = 300;

  explicit CWaitWindowProgress(wxWindow* owner);
  ~CWaitWindowProgress() override;
  CWaitWindowProgress(const CWaitWindowProgress&) = delete;
  CWaitWindowProgress& operator=(const CWaitWindowProgress&) = delete;

  void SetText(const std::wstring& text) override;
  void SetRange(std::int64_t count) override;
  void SetPos(std::int64_t index) override;
  bool CancelAsked() override;

  bool IsOpen() const { return open_; }
  qorm::mfc::CxWaitDialog& window() { return wait_; }

 private:
  void Open();

  qorm::mfc::CxWaitDialog wait_;
  qorm::mfc::CxWaitDialog* previous_ = nullptr;
  bool open_ = false;
};

}  // namespace lumivane
