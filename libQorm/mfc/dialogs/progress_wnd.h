// The progress window of long operations, the application's wait dialog and its free
// functions for plain counters.
#pragma once

#include <wx/bitmap.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/progress_model.h"
#include "libQorm/util/timer.h"

class wxButton;
class wxDialog;
class wxGauge;
class wxStaticBitmap;
class wxStaticText;
class wxTimer;
class wxWindow;
class wxWindowDisabler;

namespace qorm::mfc {

// A small window with a status text, a progress bar, a percentage line (with the remaining
// time under a Japanese interface) and a Cancel button. The operation calls SetPos and
// PumpMessages now and then on the UI thread; while the window exists every other window of
// the application is disabled, so the user can only cancel. Before Create and after
// DestroyWindow the calls only store their values.
class CProgressWnd {
 public:
  // Control ids.
  static constexpr int kCancelId = 10;
  static constexpr int kStatusId = 11;
  static constexpr int kBarId = 12;
  static constexpr int kIconId = 13;
  static constexpr int kPercentId = 14;

  // `parent` null means the application's top window.
  explicit CProgressWnd(wxWindow* parent = nullptr);
  virtual ~CProgressWnd();
  CProgressWnd(const CProgressWnd&) = delete;
  CProgressWnd& operator=(const CProgressWnd&) = delete;

  // Creates and shows the window; false when it cannot be created.
  bool Create();
  // Saves the position (when remembered), waits the rest of the minimum display time,
  // re-enables the other windows and destroys the window.
  void DestroyWindow();
  bool Exists() const { return window_ != nullptr; }
  wxDialog* GetWindow() const { return window_; }

  bool SetText(const std::wstring& text);
  void SetRange(std::int64_t lower, std::int64_t upper) { model_.SetRange(lower, upper); }
  void SetPos(std::int64_t pos);
  std::int64_t GetPos() const { return model_.pos(); }
  void Show();
  void Hide();
  void ShowCancelButton(bool show);
  void ShowProgressBar(bool show);
  void SetMarquee(bool on, int interval_ms);

  // Handles waiting input (Escape cancels when `escape_cancels`); returns 0 when the
  // application is quitting, else 1. Input is handled at most every few tens of
  // milliseconds, so calling this on every step of a long loop costs little.
  int PumpMessages(bool escape_cancels = true);
  // PumpMessages with Escape cancelling when cancelling is allowed.
  int PeekAndPump(bool escape_cancels = true) { return PumpMessages(escape_cancels); }
  void WaitMinimumShowTime();
  void RestorePosition();
  void SavePosition();
  // Hides Cancel, shows the cancel text and sets the cancelled flag (once).
  virtual void OnCancel();
  // Whether the user cancelled; reads the flag only (see CxWaitDialog::IsCancelled).
  bool WasCancelled() const { return cancelled_; }

  std::wstring GetPercentText() const;
  std::wstring GetTitle() const { return title_; }

  // Options; set before Create.
  void SetTitle(const std::wstring& title) { title_ = title; }
  void SetSuffix(const std::wstring& suffix) { model_.set_suffix(suffix); }
  void SetScale(std::int64_t scale) { model_.set_scale(scale); }
  void SetUpdateStep(int step) { model_.set_update_step(step); }
  void SetShowRemainingTime(bool on) { model_.set_show_remaining(on); }
  void SetStatusLines(int lines) { status_lines_ = lines; }
  void SetRememberPosition(bool on) { remember_position_ = on; }
  bool RemembersPosition() const { return remember_position_; }
  void SetPositionOffset(int x, int y) { offset_x_ = x, offset_y_ = y; }
  void SetIcon(const wxBitmap& icon) { icon_ = icon; }
  // The icon registered under `id` (RegisterIcon); 0 or an id without an icon sets none.
  void SetIcon(int id);
  void SetMinimumShowTime(int ms) { minimum_show_ms_ = ms; }
  ProgressModel& model() { return model_; }

 protected:
  void BeginModal();
  void EndModal();

  ProgressModel model_;
  wxDialog* window_ = nullptr;
  wxButton* cancel_ = nullptr;
  wxGauge* bar_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxStaticText* percent_ = nullptr;
  wxStaticBitmap* icon_window_ = nullptr;
  std::unique_ptr<wxTimer> marquee_;
  std::unique_ptr<wxWindowDisabler> disabler_;
  util::Timer timer_;
  std::wstring title_;
  std::wstring cancel_text_;
  std::wstring status_text_;
  wxWindow* parent_ = nullptr;
  wxBitmap icon_;
  int status_lines_ = 4;
  bool remember_position_ = true;
  int offset_x_ = 0;
  int offset_y_ = 0;
  bool modal_ = false;
  bool cancelled_ = false;
  bool escape_cancels_ = true;
  int minimum_show_ms_ = 500;
  std::int64_t last_pump_ms_ = -1;
};

// The progress window the application uses for its current long operation.
class CxWaitDialog : public CProgressWnd {
 public:
  explicit CxWaitDialog(wxWindow* parent = nullptr) : CProgressWnd(parent) {}
  // The window titled `title`, with an empty status text.
  CxWaitDialog(wxWindow* parent, const std::wstring& title) : CProgressWnd(parent) {
    SetTitle(title);
  }
  ~CxWaitDialog() override;

  using CProgressWnd::SetRange;
  // A counted range of `steps`: the display scale for that count (WaitDialogScale), the
  // bar's range 0 to steps times the scale, position 0, one step of StepIt equal to the
  // scale; the bar is shown and the marquee stops.
  void SetRange(std::int64_t steps);
  // Moves the bar one step on (when the window exists), then handles waiting input, Escape
  // cancelling when `escape_cancels`. Returns the pump's result: 0 when the application is
  // quitting, else 1.
  int StepIt();
  // Called between work steps: shows the window once its delay has passed, handles waiting
  // input and returns 1 once the user cancelled, else 0.
  int IsCancelled();

  // Creates the window on first call (modal, options applied); then shows it, restarts its
  // timer and lists it among the shown wait dialogs.
  void Start();

  bool center_on_show = false;
  bool cancel_enabled = true;
  bool escape_cancels = true;
  bool show_cancel = true;
  bool show_bar = false;
  bool marquee = false;
  int marquee_interval_ms = 50;
  int delayed_show_ms = 0;
  // Started by the owner when its operation begins; the delayed show counts from it.
  util::Timer operation_timer;
};

// The application's current wait dialog (null: none). The caller keeps it alive while set.
void SetCurrentWaitDialog(CxWaitDialog* dialog);
CxWaitDialog* GetCurrentWaitDialog();
// The wait dialogs that are shown.
const std::vector<CxWaitDialog*>& ShownWaitDialogs();

// Prepares the current wait dialog's bar for `count` steps; returns 1.
int SetWaitDialogRange(std::int64_t count);
// Moves the current wait dialog to step `index` and handles input; the pump's result (0 when
// the application quits, else 1).
int SetWaitDialogPos(std::int64_t index);
// Services the current wait dialog (delayed show, input); 1 when the user cancelled, else 0.
int PumpWaitDialog();

}  // namespace qorm::mfc
