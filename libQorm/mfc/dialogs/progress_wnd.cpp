/*
 * Shows progress for work that runs on the window's own thread, which must call in regularly so
 * that the window can react. Create builds the dialog and disables the other windows, SetPos feeds
 * the model and paints what it returns, PumpMessages lets input through, and DestroyWindow undoes
 * it all. Cancelling merely sets a flag that the work has to poll. CxWaitDialog adds step-based
 * ranges and a delayed start, and the free functions at the end act on one current dialog shared
 * by the process.
 */
#include "libQorm/mfc/dialogs/progress_wnd.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/window/display.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

// The bitmap is only stored here; Create reads it when it builds the picture and works out the
// text width. An id of 0 or less clears it.
void CProgressWnd::SetIcon(int id) {
  icon_ = id > 0 ? FindRegisteredIcon(static_cast<unsigned>(id)) : wxBitmap();
}
namespace {

constexpr int kBarRange = 10000;  // the bar shows fractions, so any 64-bit range fits
constexpr int kPumpSliceMs = 30;  // input is handled at most this often

// Neither this pointer nor the list below owns a dialog; the CxWaitDialog destructor takes itself
// out of both.
CxWaitDialog* g_current_wait_dialog = nullptr;
std::vector<CxWaitDialog*> g_shown_wait_dialogs;

// A steady clock, so that changing the system time cannot stall or flood the pumping.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CProgressWnd::CProgressWnd(wxWindow* parent) : parent_(parent) {
  const bool japanese = os::IsJapanese();
  title_ = japanese ? L"処理中" : L"Processing";
  cancel_text_ = japanese ? L" キャンセル " : L" Cancel ";
  // The estimate's wording exists in Japanese only, so it starts switched off under other
  // interfaces.
  model_.set_show_remaining(japanese);
}

// For a CxWaitDialog the derived destructor has already destroyed the window, so nothing is left
// to do here.
CProgressWnd::~CProgressWnd() {
  if (window_ != nullptr) {
    minimum_show_ms_ = 0;  // no waiting while unwinding
    DestroyWindow();
  }
}

// Calling it again with a window open is harmless and returns true. On failure window_ stays null,
// and the other methods then take their no-window paths.
bool CProgressWnd::Create() {
  if (window_ != nullptr) return true;
  wxWindow* parent = parent_;
  if (parent == nullptr && wxTheApp != nullptr) parent = wxTheApp->GetTopWindow();
  // Made on the heap because DestroyWindow ends it with Destroy, which deletes the dialog itself.
  auto* window = new wxDialog();
  if (!window->Create(parent, wxID_ANY, wxString(title_), wxPoint(0, 0), wxSize(390, 130),
                      wxCAPTION)) {
    delete window;
    return false;
  }
  window_ = window;
  window_->SetCursor(wxCursor(wxCURSOR_ARROWWAIT));
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  const int margin_x = ScaleX(14);

  // Upper band on the highlight colour: icon and status text.
  auto* band = new wxPanel(window_);
  band->SetBackgroundColour(highlight);
  auto* band_row = new wxBoxSizer(wxHORIZONTAL);
  icon_window_ = new wxStaticBitmap(band, kIconId, icon_);
  band_row->Add(icon_window_, 0, wxRIGHT, margin_x);
  icon_window_->Show(icon_.IsOk());
  status_ = new wxStaticText(band, kStatusId, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  // Brings in a text that SetText stored before the window existed; as in SetText, ampersands are
  // shown literally.
  status_->SetLabelText(status_text_);
  status_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  const int line_height = status_->GetCharHeight();
  // The icon's 32 units and its margin come off the text width, so the band is equally wide with
  // or without an icon. The final window size follows from this through SetSizerAndFit.
  status_->SetMinSize(wxSize(ScaleX(430) - (icon_.IsOk() ? ScaleX(32) + margin_x : 0),
                             line_height * status_lines_));
  band_row->Add(status_, 1);
  auto* band_sizer = new wxBoxSizer(wxVERTICAL);
  band_sizer->Add(band_row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin_x);
  band_sizer->AddSpacer(2);
  band->SetSizer(band_sizer);

  bar_ = new wxGauge(window_, kBarId, kBarRange, wxDefaultPosition, wxSize(-1, ScaleY(4)));
  percent_ = new wxStaticText(window_, kPercentId, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE);
  cancel_ = new wxButton(window_, kCancelId, wxString(cancel_text_));
  cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(percent_, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(cancel_, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(band, 0, wxEXPAND);
  column->Add(bar_, 0, wxEXPAND | wxTOP, 1);
  column->Add(row, 0, wxEXPAND | wxALL, margin_x);
  window_->SetSizerAndFit(column);
  // escape_cancels_ holds the wish of the latest PumpMessages call, so the same key may cancel in
  // one phase of the work and not in another.
  window_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && escape_cancels_) {
      OnCancel();
    } else {
      event.Skip();
    }
  });
  // Closing is treated as a cancel and does not destroy the window; the working code still uses it
  // until it calls DestroyWindow.
  window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });

  if (remember_position_) {
    RestorePosition();
  } else {
    window_->Centre();
  }
  Show();
  // Keeps the user out of every other window while the work runs and pumps input.
  disabler_ = std::make_unique<wxWindowDisabler>(window_);
  // The starting point for both the remaining-time estimate and the minimum show time.
  timer_.Start();
  return true;
}

// The order matters. Saving the position and waiting out the minimum time need a live window, and
// the marquee timer must stop before the bar it moves goes away. The other windows are enabled
// before this one disappears, so that activation can return to them. The pointers are cleared
// before Destroy, so later calls find no window.
void CProgressWnd::DestroyWindow() {
  if (window_ == nullptr) return;
  if (remember_position_) SavePosition();
  WaitMinimumShowTime();
  if (marquee_) marquee_->Stop();
  marquee_.reset();
  EndModal();
  disabler_.reset();
  wxDialog* window = window_;
  window_ = nullptr;
  cancel_ = nullptr;
  bar_ = nullptr;
  status_ = nullptr;
  percent_ = nullptr;
  icon_window_ = nullptr;
  window->Destroy();
}

bool CProgressWnd::SetText(const std::wstring& text) {
  status_text_ = text;
  if (window_ == nullptr) return false;
  status_->SetLabelText(text);
  return true;
}

void CProgressWnd::SetPos(std::int64_t pos) {
  // Besides stopping the bar, this keeps the cancelling notice that OnCancel wrote into the
  // percentage line from being overwritten.
  if (cancelled_) return;
  if (window_ == nullptr) {
    model_.StorePos(pos);
    return;
  }
  // The stopwatch counts milliseconds and the model expects seconds. No update means that the
  // percentage has not grown enough, and the bar is then left alone too.
  const auto update = model_.SetPos(pos, static_cast<std::int64_t>(timer_.Elapsed() / 1000));
  if (!update) return;
  percent_->SetLabelText(update->line);
  const std::int64_t lower = model_.lower();
  const std::int64_t upper = model_.upper();
  // Uses the model's position, which may have been moved to the upper bound. Position 50 in 0..200
  // gives 0.25, so the bar is set to 2500 of 10000.
  const long double fraction =
      upper > lower ? (static_cast<long double>(model_.pos()) - lower) / (upper - lower) : 0;
  bar_->SetValue(std::clamp(static_cast<int>(fraction * kBarRange), 0, kBarRange));
}

void CProgressWnd::Show() {
  if (window_ == nullptr || window_->IsShown()) return;
  window_->Show();
  window_->Refresh();
  // Paints at once, because the working code may not return to the event loop for some time.
  window_->Update();
}

void CProgressWnd::Hide() {
  if (window_ != nullptr && window_->IsShown()) window_->Hide();
}

void CProgressWnd::ShowCancelButton(bool show) {
  if (window_ != nullptr) {
    cancel_->Show(show);
    // The sizer has to lay out again, as hiding or showing a child does not by itself move its
    // neighbours.
    window_->Layout();
  }
}

void CProgressWnd::ShowProgressBar(bool show) {
  if (window_ != nullptr) {
    bar_->Show(show);
    window_->Layout();
  }
}

void CProgressWnd::SetMarquee(bool on, int interval_ms) {
  if (window_ == nullptr) return;
  if (!on) {
    if (marquee_) marquee_->Stop();
    return;
  }
  // The timer is made on first use and kept when the marquee is switched off, so switching on
  // again only restarts it with the new interval.
  if (!marquee_) {
    marquee_ = std::make_unique<wxTimer>();
    marquee_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (bar_ != nullptr) bar_->Pulse();
    });
  }
  marquee_->Start(std::max(interval_ms, 1));
}

// Returns 0 when there is no application and 1 otherwise, also when a call is skipped for coming
// too soon. A cancel does not show in this result; callers learn of it from the cancelled flag.
int CProgressWnd::PumpMessages(bool escape_cancels) {
  if (wxTheApp == nullptr) return 0;
  if (window_ == nullptr) return 1;
  escape_cancels_ = escape_cancels;
  const std::int64_t now = NowMs();
  // Makes the call cheap inside tight loops: after a pump at 0 ms, calls at 10 and 29 ms return at
  // once and one at 30 ms pumps again. A negative last time means that no wait applies.
  if (last_pump_ms_ >= 0 && now - last_pump_ms_ < kPumpSliceMs) return 1;
  last_pump_ms_ = now;
  // While modal, focus that has left the window and its children is pulled back, so that Escape
  // reaches the key hook.
  if (modal_ && !window_->HasFocus() && !window_->IsDescendant(wxWindow::FindFocus())) {
    window_->SetFocus();
  }
  if (!cancelled_) {
    // Only window and input events: sockets, timers and idle work of the rest of the
    // application wait until the operation ends.
    constexpr long kInput = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
      loop->YieldFor(kInput);
    } else {
      // Work may run before the main loop starts or outside any loop; yielding needs one, so a
      // temporary loop serves this single call.
      std::unique_ptr<wxEventLoopBase> temporary(wxTheApp->GetTraits()->CreateEventLoop());
      temporary->YieldFor(kInput);
    }
  }
  return wxTheApp != nullptr ? 1 : 0;
}

void CProgressWnd::WaitMinimumShowTime() {
  if (window_ == nullptr || !window_->IsShown()) return;
  const std::int64_t elapsed = static_cast<std::int64_t>(timer_.Elapsed());
  if (elapsed >= minimum_show_ms_) return;
  const std::int64_t rest = minimum_show_ms_ - elapsed;
  // The remaining time is cut into slices so that input is still handled: 900 ms becomes 10 slices
  // of 90 ms, 5000 ms becomes 30 of 166 ms. A cancel ends the wait after the current slice.
  const int slices = rest <= 999 ? 10 : (rest < 10000 ? 30 : 50);
  for (int i = 0; i < slices && !cancelled_; ++i) {
    // Lifts the pump's time limit, since slices can be shorter than it: 100 ms left gives slices
    // of 10 ms.
    last_pump_ms_ = -1;
    PumpMessages(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(rest / slices));
  }
}

void CProgressWnd::RestorePosition() {
  if (window_ == nullptr) return;
  platform::Profile& profile = platform::ApplicationProfile();
  const int x = profile.GetInt(L"WindowPlacement", L"ProgressWndPosX", -1);
  const int y = profile.GetInt(L"WindowPlacement", L"ProgressWndPosY", -1);
  const std::vector<WindowRect> displays = GetDisplayRects();
  // A missing entry reads as -1 and fails this test, as does a position outside the first
  // display's width or height; the window is then centred.
  const bool on_primary = !displays.empty() && x >= 0 && y >= 0 &&
                          x < displays[0].right - displays[0].left &&
                          y < displays[0].bottom - displays[0].top;
  if (on_primary) {
    window_->Move(x + offset_x_, y + offset_y_);
  } else {
    window_->Centre();
  }
}

void CProgressWnd::SavePosition() {
  if (window_ == nullptr) return;
  const wxPoint at = window_->GetScreenPosition();
  platform::Profile& profile = platform::ApplicationProfile();
  profile.WriteStrings(std::vector<platform::ProfileValue>{
      {L"WindowPlacement", L"ProgressWndPosX", std::to_wstring(at.x - offset_x_)},
      {L"WindowPlacement", L"ProgressWndPosY", std::to_wstring(at.y - offset_y_)}});
}

// Runs its effects once: the button disappears so it cannot be pressed again, and the notice tells
// the user that the work has yet to stop. The flag is set even without a window.
void CProgressWnd::OnCancel() {
  if (cancelled_) return;
  if (window_ != nullptr) {
    cancel_->Hide();
    percent_->SetLabelText(os::IsJapanese() ? L"処理を中止しています..."
                                            : L"Processing is cancelled...");
  }
  cancelled_ = true;
}

std::wstring CProgressWnd::GetPercentText() const {
  return percent_ != nullptr ? percent_->GetLabelText().ToStdWstring() : std::wstring();
}

void CProgressWnd::BeginModal() {
  modal_ = true;
}

void CProgressWnd::EndModal() {
  modal_ = false;
}

// Takes itself out of the shared pointer and list first, so that nothing reached during the
// teardown can find a dialog that is going away. The minimum time is zeroed so that DestroyWindow
// does not wait.
CxWaitDialog::~CxWaitDialog() {
  std::erase(g_shown_wait_dialogs, this);
  if (g_current_wait_dialog == this) g_current_wait_dialog = nullptr;
  minimum_show_ms_ = 0;
  DestroyWindow();
}

// May be called repeatedly: the window is built the first time, later calls show it again and
// restart the timer.
void CxWaitDialog::Start() {
  if (window_ == nullptr) {
    if (Create()) {
      BeginModal();
      // Comes after Create and therefore overrides a remembered position.
      if (center_on_show) window_->Centre();
      cancel_->Enable(cancel_enabled);
      ShowProgressBar(show_bar || marquee);
      if (marquee) SetMarquee(true, marquee_interval_ms);
    }
  }
  // Ends the delayed start, or IsCancelled would call this again on each poll.
  delayed_show_ms = 0;
  Show();
  // A dialog cancelled earlier does not get its button back.
  ShowCancelButton(show_cancel && !cancelled_);
  timer_.Start();
  if (std::find(g_shown_wait_dialogs.begin(), g_shown_wait_dialogs.end(), this) ==
      g_shown_wait_dialogs.end()) {
    g_shown_wait_dialogs.push_back(this);
  }
}

void SetCurrentWaitDialog(CxWaitDialog* dialog) {
  g_current_wait_dialog = dialog;
}
CxWaitDialog* GetCurrentWaitDialog() {
  return g_current_wait_dialog;
}
const std::vector<CxWaitDialog*>& ShownWaitDialogs() {
  return g_shown_wait_dialogs;
}

// Converts a number of steps into scaled units so that the bar can move within a step. For 40
// steps the scale is 100 and the range 0..4000; the model divides by the scale again, so the line
// still counts to 40. Any marquee is switched off in favour of a real bar.
void CxWaitDialog::SetRange(std::int64_t steps) {
  const std::int64_t scale = WaitDialogScale(steps, model_.scale());
  SetScale(scale);
  marquee = false;
  marquee_interval_ms = 50;
  SetMarquee(false, 50);
  show_bar = true;
  SetRange(0, steps * scale);
  model_.StorePos(0);
  // Without this reset a second range would show no line until it passed the percentage reached by
  // the first.
  model_.set_last_percent(0);
  SetUpdateStep(1);
  ShowProgressBar(true);
}

int CxWaitDialog::StepIt() {
  // One step is `scale` units, 100 in a range of 40 steps.
  if (Exists()) SetPos(GetPos() + model_.scale());
  return PumpMessages(escape_cancels);
}

// Also the place where a delayed dialog appears: once the operation has lasted delayed_show_ms,
// the next poll starts it, so work that ends sooner shows no window. Input is pumped before the
// flag is read, so a click just made counts at once.
int CxWaitDialog::IsCancelled() {
  if (delayed_show_ms > 0 &&
      operation_timer.Elapsed() >= static_cast<std::uint64_t>(delayed_show_ms)) {
    Start();
  }
  PumpMessages(escape_cancels);
  return cancelled_ ? 1 : 0;
}

int SetWaitDialogRange(std::int64_t count) {
  CxWaitDialog* dialog = g_current_wait_dialog;
  if (dialog == nullptr) return 1;
  dialog->SetRange(count);
  return 1;
}

int SetWaitDialogPos(std::int64_t index) {
  CxWaitDialog* dialog = g_current_wait_dialog;
  if (dialog == nullptr) return 1;
  // The index counts steps, so index 7 at a scale of 10 becomes position 70.
  dialog->SetPos(index * dialog->model().scale());
  return dialog->PumpMessages(dialog->escape_cancels);
}

// Returns 1 once the current dialog is cancelled and 0 otherwise, also with no dialog. The window
// is then hidden but not destroyed, which stays with the dialog's owner, and the application's
// main window is brought forward.
int PumpWaitDialog() {
  CxWaitDialog* dialog = g_current_wait_dialog;
  if (dialog == nullptr) return 0;
  if (dialog->IsCancelled() == 0) return 0;
  if (dialog->Exists()) {
    if (dialog->RemembersPosition()) dialog->SavePosition();
    dialog->Hide();
  }
  if (wxTheApp != nullptr && wxTheApp->GetTopWindow() != nullptr) {
    wxTheApp->GetTopWindow()->Raise();
  }
  return 1;
}

}  // namespace qorm::mfc
