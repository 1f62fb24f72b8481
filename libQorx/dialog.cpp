/*
 * Restores a dialog's placement when it is initialised and stores it when it closes. Creation
 * fixes the profile key and the minimum size, then the init event loads the stored placement or
 * leaves the dialog centred. Size and move events keep the last normal rectangle up to date for
 * saving. EndModal, Destroy and the destructor can all follow one showing, so they share a flag
 * that lets the first of them store.
 */
#include "libQorx/dialog.h"

#include <wx/display.h>
#include <wx/log.h>

#include <optional>
#include <vector>

#include "libQorm/mfc/window/display.h"
#include "libQorm/mfc/window/window_rect.h"
#include "libQorm/platform/profile_values.h"
#include "libQorx/dialog_rules.h"

namespace qorx {

using qorm::mfc::ToWindowRect;
using qorm::mfc::ToWxRect;
using qorm::mfc::WindowPlacement;

QxDialog::QxDialog() {
  Init();
}

QxDialog::QxDialog(unsigned templateId, wxWindow* parent) : parent_(parent) {
  Init();
  // Must follow Init, which sets the default key.
  key_ = qorm::mfc::DialogPlacementKey(templateId);
}

QxDialog::~QxDialog() {
  // A dialog on the stack is never destroyed through Destroy(): its placement is stored here,
  // while the window still exists.
  if (GetHandle() != nullptr) SavePlacementOnce();
}

void QxDialog::Init() {
  min_track_ = wxSize(0, 0);
  key_ = qorm::mfc::kDefaultDialogPlacementKey;
}

bool QxDialog::Create(unsigned templateId, wxWindow* parent, const wxString& title,
                      const wxSize& size, long style) {
  key_ = qorm::mfc::DialogPlacementKey(templateId);
  return CreateWindow(parent, title, size, style);
}

bool QxDialog::Create(const wxString& templateName, wxWindow* parent, const wxString& title,
                      const wxSize& size, long style) {
  key_ = qorm::mfc::DialogPlacementKey(templateName.ToStdWstring());
  return CreateWindow(parent, title, size, style);
}

bool QxDialog::CreateWindow(wxWindow* parent, const wxString& title, const wxSize& size,
                            long style) {
  // A null parent keeps the one given to the constructor.
  if (parent != nullptr) parent_ = parent;
  if (!wxDialog::Create(parent_, wxID_ANY, title, wxDefaultPosition, size, style)) return false;
  min_track_ = GetSize();
  SetMinSize(min_track_);
  // Taken directly because the size and move handlers are bound only afterwards and miss the
  // events of the creation itself.
  normal_rect_ = GetRect();
  Bind(wxEVT_INIT_DIALOG, &QxDialog::OnInitDialogEvent, this);
  Bind(wxEVT_SIZE, &QxDialog::OnSizeOrMove, this);
  Bind(wxEVT_MOVE, &QxDialog::OnSizeOrMove, this);
  return true;
}

void QxDialog::OnInitDialogEvent(wxInitDialogEvent& event) {
  event.Skip();  // the default transfers data to the controls
  OnInitDialog();
}

void QxDialog::OnInitDialog() {
  // Cleared for each showing, so a dialog run modally a second time stores its placement again.
  placement_saved_ = false;
  LoadWindowPlacement();
}

void QxDialog::OnSizeOrMove(wxEvent& event) {
  event.Skip();
  // A maximised or minimised window keeps its previous normal rectangle, which SaveWindowPlacement
  // then stores in place of the current one.
  if (!IsMaximized() && !IsIconized()) normal_rect_ = GetRect();
}

int QxDialog::LoadWindowPlacement() {
  // Centring comes first because the rectangle read back below is handed to
  // RestoredDialogPlacement along with the stored placement, which may be absent.
  CentreOnParent();
  const wxWindow* parent = GetParent();
  const int display = wxDisplay::GetFromWindow(this);
  const qorm::mfc::WindowRect parentRect = ToWindowRect(
      parent != nullptr ? parent->GetScreenRect()
                        : wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry());
  const std::vector<qorm::mfc::WindowRect> displays = qorm::mfc::GetDisplayRects();
  std::optional<WindowPlacement> stored;
  WindowPlacement read;
  if (qorm::mfc::ReadWindowPlacement(key_, read, displays)) stored = read;
  const WindowPlacement placement = RestoredDialogPlacement(
      stored, ToWindowRect(GetRect()), HasFlag(wxRESIZE_BORDER), parentRect, displays);
  SetSize(ToWxRect(placement.rcNormalPosition));
  // Recorded before maximising, so that closing the dialog while maximised still stores the
  // restored normal rectangle.
  normal_rect_ = GetRect();
  if (placement.showCmd == 3) Maximize();
  return stored ? 0 : 1;
}

int QxDialog::SaveWindowPlacement() {
  if (GetHandle() == nullptr) return 1;
  const bool maximized = IsMaximized();
  const bool minimized = IsIconized();
  const WindowPlacement placement = SavedDialogPlacement(
      ToWindowRect(maximized || minimized ? normal_rect_ : GetRect()), maximized, minimized);
  if (!qorm::mfc::WriteWindowPlacement(key_, placement)) {
    wxLogDebug("QxDialog: the placement under \"%s\" was not stored: the host's profile takes "
               "nothing (a plain wxApp has none; a CxWinApp host sets one with SetRegistryKey)",
               key_);
  }
  return 0;
}

void QxDialog::SavePlacementOnce() {
  if (placement_saved_) return;
  // With EndModal followed by Destroy, the first call stores and the second returns above.
  placement_saved_ = true;
  SaveWindowPlacement();
}

void QxDialog::EndModal(int retCode) {
  // Stored before the base class ends the run, while the dialog still has its final position and
  // state.
  if (IsModal()) SavePlacementOnce();
  wxDialog::EndModal(retCode);
}

bool QxDialog::Destroy() {
  // Has to precede the base call, which gives up the window. The flag it sets also keeps the
  // destructor from storing again.
  SavePlacementOnce();
  min_track_ = wxSize(0, 0);
  SetMinSize(wxDefaultSize);
  return wxDialog::Destroy();
}

}  // namespace qorx
