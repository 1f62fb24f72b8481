/*
 * Links a running command to the view in both directions. StartCommand wraps the command in an
 * adapter and hands that to the view's selection; the command's own requests come back through the
 * other methods, most of which pass straight on to the selection or the window. The state kept
 * here is the adapters and the count of open busy cursors.
 */
#include "Lumivane/ui/view_command_host.h"

#include <wx/utils.h>

#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_page.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/wait_window_progress.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace lumivane {

// The adapter is made at the first start and found again by the command's address later. The map
// keeps it for the life of this host, so the reference given to the selection outlasts this call.
void ViewCommandHost::StartCommand(CommandBase& command) {
  auto& adapter = adapters_[&command];
  if (!adapter) adapter = std::make_unique<ViewCommandAdapter>(command, *this);
  view_.Selection().StartCommand(*adapter);
}

CLumivaneDoc* ViewCommandHost::GetDocument() {
  return view_.GetDocument();
}

void ViewCommandHost::EndCommandState() {
  view_.Selection().EndCommandState();
}

void ViewCommandHost::EndCommand() {
  view_.Selection().EscapePick();
}

void ViewCommandHost::Redraw() {
  view_.Refresh(false);
}

// Refresh only marks the view for repainting; Update paints it before returning. A command that
// calls Pause next needs this one, because the sleep handles no paint events.
void ViewCommandHost::RedrawNow() {
  view_.Refresh(false);
  view_.Update();
}

void ViewCommandHost::Pause(int ms) {
  wxMilliSleep(static_cast<unsigned long>(ms));
}

int ViewCommandHost::PickMode() const {
  return view_.Selection().GetPickState().mode;
}

void ViewCommandHost::ResetSelection(bool clearing) {
  view_.Selection().ResetSelection(clearing);
}

void ViewCommandHost::SetShapePick(int kindMask) {
  PickState& pick = view_.Selection().GetPickState();
  // Reset comes before the assignments so that they stand on a cleared state.
  pick.Reset();
  pick.mode = 2;
  pick.kindMask = kindMask;
}

void ViewCommandHost::AddChainPolyline(const qorm::math::Poly3& polyline) {
  view_.Selection().AddChainPolyline(polyline);
}

void ViewCommandHost::RemoveLastChainPolyline() {
  view_.Selection().RemoveLastChainPolyline();
}

void ViewCommandHost::ClearChainPolylines() {
  view_.Selection().ClearChainPolylines();
}

void ViewCommandHost::ShowPages(const std::vector<int>& pageIds, bool keepFocus) {
  std::vector<CommandPage*> pages;
  for (const int id : pageIds) {
    // An id without a page is skipped, so three ids with one unknown give two pages. After release
    // this function no longer frees the page; the pointer goes on to the selection.
    if (auto page = MakeCommandPage(id)) pages.push_back(page.release());
  }
  view_.Selection().ShowCommandSheet(std::move(pages), keepFocus);
}

void ViewCommandHost::CloseCommandSheet() {
  view_.Selection().CloseCommandSheet();
}

void ViewCommandHost::FocusCommandSheet() {
  if (CCommandSheet* sheet = view_.CommandSheet()) sheet->SetFocus();
}

void ViewCommandHost::PushStatusText(const std::wstring& text) {
  if (StatusSink* sink = GetStatusSink()) sink->PushStatusText(text);
}

void ViewCommandHost::PopStatusText() {
  if (StatusSink* sink = GetStatusSink()) sink->PopStatusText();
}

void ViewCommandHost::Beep(BeepKind) {
  wxBell();
}

void ViewCommandHost::ShowWarning(const std::wstring& text) {
  qorm::mfc::ShowWarningMessage(text, wxGetTopLevelParent(&view_));
}

bool ViewCommandHost::AskYesNo(const std::wstring& text) {
  return qorm::mfc::AskYesNo(text, wxGetTopLevelParent(&view_)) == qorm::mfc::IDYES;
}

// Calls nest: on, on, off leaves busy_ at 1 and the cursor still busy. An off at 0 is ignored,
// which keeps wxEndBusyCursor matched to a begin made here.
void ViewCommandHost::SetWaitCursor(bool on) {
  if (on) {
    ++busy_;
    wxBeginBusyCursor();
  } else if (busy_ > 0) {
    --busy_;
    wxEndBusyCursor();
  }
}

namespace {

class WaitWindowStep : public CommandProgress {
 public:
  WaitWindowStep(wxWindow* owner, const std::wstring& text) : wait_(owner) { wait_.SetText(text); }
  bool Step(std::int64_t done, std::int64_t total) override {
    // The range is set again only when the total changes. Starting from -1 makes the first step
    // set it even for a total of 0.
    if (total != range_) {
      range_ = total;
      wait_.SetRange(total);
    }
    wait_.SetPos(done);
    // False tells the command that the user asked to cancel; stopping is up to the command.
    return !wait_.CancelAsked();
  }

 private:
  CWaitWindowProgress wait_;
  std::int64_t range_ = -1;
};

}  // namespace

std::unique_ptr<CommandProgress> ViewCommandHost::OpenProgress(const std::wstring& text) {
  return std::make_unique<WaitWindowStep>(wxGetTopLevelParent(&view_), text);
}

}  // namespace lumivane
