#include "TorvekRobotEditorLauncher/ui/launcher_dialog.h"

#include <wx/icon.h>
#include <wx/iconbndl.h>

#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "TorvekRobotEditorLauncher/ui/launcher_pictures.h"
#include "TorvekRobotEditorLauncher/ui/select_filter_dialog.h"

namespace launcher {

CTorvekRobotEditorLauncherDialog::CTorvekRobotEditorLauncherDialog(
    std::vector<std::filesystem::path> files, LauncherSettings& settings)
    : CxDialog(130u, nullptr),
      collected_(std::move(files)),
      settings_(settings),
      collect_timer_(this, kCollectTimerId) {
  SetSavePlacement(false);
  SetSkinned(false);
  // A caption, but no system menu or close box: Escape is the only way out.
  Create(wxString::FromUTF8("Torvekロボットコードエディタランチャー"), wxCAPTION);
  Bind(wxEVT_TIMER, &CTorvekRobotEditorLauncherDialog::OnCollectTimer, this, kCollectTimerId);
  // The window has no Cancel button for wx's own Escape handling to press.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      OnCancel();
    } else {
      event.Skip();
    }
  });
  OnInitDialog();
}

CTorvekRobotEditorLauncherDialog::~CTorvekRobotEditorLauncherDialog() {
  collect_timer_.Stop();
  receiver_.Stop();
}

void CTorvekRobotEditorLauncherDialog::OnInitDialog() {
  SetBackgroundBitmap(MakeCollectorPicture(), 0);
  FitWindowToBackground();
  wxIconBundle icons;
  for (int size : {16, 32}) {
    wxIcon icon;
    icon.CopyFromBitmap(MakeLauncherIcon(size));
    icons.AddIcon(icon);
  }
  SetIcons(icons);
  // Without the name (another collector has it) this one collects only its own files.
  receiver_.Start(kCollectorProperty,
                  [this](std::string_view payload) { return OnHandOver(payload); });
}

int CTorvekRobotEditorLauncherDialog::ShowModal() {
  const int result = CxDialog::ShowModal();
  EndModal(result);  // stops receiving even when the loop ended without EndModal
  return result;
}

void CTorvekRobotEditorLauncherDialog::EndModal(int code) {
  collect_timer_.Stop();
  receiver_.Stop();
  ready_.Release();
  if (IsModal()) CxDialog::EndModal(code);
}

void CTorvekRobotEditorLauncherDialog::OnInitDialogEx() {
  ready_.Create(kReadyMutex);
  last_arrival_ms_ = NowMs();
  collect_timer_.Start(kCollectTickMs);
}

bool CTorvekRobotEditorLauncherDialog::OnHandOver(std::string_view payload) {
  const auto file = CheckHandOverPayload(payload);
  if (!file || !MayCollect(*file, handed_files_, handed_name_bytes_)) return false;
  ++handed_files_;
  handed_name_bytes_ += file->native().size();
  // The file is in the list before the sender hears it was taken.
  collected_.push_back(*file);
  last_arrival_ms_ = NowMs();
  // Raised after the reply has gone: raising can run pending events (the collect timer
  // among them) while the sender still waits, which would end the run unanswered.
  CallAfter([this] {
    // The select-filter dialog stays in front of the collecting window while it asks.
    if (selecting_) return;
    Raise();
    RequestUserAttention(wxUSER_ATTENTION_INFO);
  });
  return true;
}

void CTorvekRobotEditorLauncherDialog::OnCollectTimer(wxTimerEvent& /*event*/) {
  if (!QuietTimeReached(last_arrival_ms_, NowMs(), settings_.Timeout)) return;
  collect_timer_.Stop();
  if (settings_.EnableFileNameSort != 0) SortCollectedFiles(collected_);
  if (settings_.EnableFilterSelect != 0) {
    // Files handed over from here on still arrive; they go after the sorted ones.
    auto* select = new CTorvekRobotEditorLauncherSelectFilterDialog(collected_);
    selecting_ = true;
    const int answer = select->ShowModal();
    selecting_ = false;
    if (answer == wxID_OK) {
      choice_ = TakeChoice(select->GetSelectedChoice());
      settings_.EnableFilterSelect = select->GetDontShowAgain() != 0 ? 0 : 1;
    }
    select->Destroy();
    if (answer != wxID_OK) {
      EndModal(wxID_CANCEL);
      return;
    }
  }
  EndModal(wxID_OK);
}

std::int64_t CTorvekRobotEditorLauncherDialog::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace launcher
