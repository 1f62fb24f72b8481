/*
 * Runs a dialog from construction to its end. The constructors only store settings, and Create
 * makes the window and binds the handlers. The first Show or ShowModal goes through
 * InitOnFirstShow, which sets fonts, size limits, placement and dark colours, and starts a short
 * timer that leads to OnInitDialogEx. EndDialog, EndModal and Destroy meet in WriteBackOnce, which
 * writes the bound values and the placement once per showing. Other methods exchange, align or
 * read single controls by id.
 */
#include "libQorm/mfc/dialogs/dialog.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/tooltip.h>

#include <optional>
#include <vector>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/dialogs/dialog_items.h"
#include "libQorm/mfc/dialogs/dialog_placement.h"
#include "libQorm/mfc/dialogs/select_file_edit.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/window/display.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/mfc/window/window_rect.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/number.h"

namespace qorm::mfc {
namespace {

// The placement flag that restores a minimised window maximised.
constexpr int kRestoreToMaximized = 0x2;

}  // namespace

CxDialog::CxDialog(unsigned template_id, wxWindow* parent) : init_timer_(this, kInitTimerId) {
  // InitDefaults sets the default placement key, so the dialog's own key has to be stored after
  // it. The parent is only remembered here, because the window is not made until Create.
  InitDefaults();
  placement_key_ = DialogPlacementKey(template_id);
  parent_ = parent;
}

CxDialog::CxDialog(std::wstring_view template_name, wxWindow* parent)
    : init_timer_(this, kInitTimerId) {
  InitDefaults();
  placement_key_ = DialogPlacementKey(template_name);
  parent_ = parent;
}

CxDialog::~CxDialog() = default;

void CxDialog::InitDefaults() {
  placement_key_ = kDefaultDialogPlacementKey;
  skinned_ = GetDefaultDialogSkinned();
  ClearBindings();
  UseScreenDpi();
}

bool CxDialog::Create(const wxString& title, long style) {
  if (!wxDialog::Create(parent_, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style)) {
    return false;
  }
  Bind(wxEVT_CHAR_HOOK, &CxDialog::OnCharHook, this);
  Bind(wxEVT_BUTTON, &CxDialog::OnButton, this);
  Bind(wxEVT_CHECKBOX, &CxDialog::OnCheckBox, this);
  // Bound to the id of the init timer, so timers with other ids in a derived dialog do not arrive
  // here.
  Bind(wxEVT_TIMER, &CxDialog::OnInitTimer, this, kInitTimerId);
  Bind(wxEVT_PAINT, &CxDialog::OnPaint, this);
  Bind(wxEVT_SIZE, &CxDialog::OnSizeOrMove, this);
  Bind(wxEVT_MOVE, &CxDialog::OnSizeOrMove, this);
  Bind(wxEVT_LEFT_DOWN, &CxDialog::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CxDialog::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CxDialog::OnMotion, this);
  return true;
}

// InitOnFirstShow reads both values once, so this has to be called before the first showing.
// Without a centring window the dialog is centred on its parent.
void CxDialog::SetCenterOnStart(bool on, wxWindow* centring_window) {
  center_on_start_ = on;
  centring_window_ = centring_window;
}

void CxDialog::SetResizeDirections(bool horizontally, bool vertically) {
  resize_horizontally_ = horizontally;
  resize_vertically_ = vertically;
}

void CxDialog::SetInitialSize(int cx, int cy) {
  initial_cx_ = cx;
  initial_cy_ = cy;
}

bool CxDialog::SetBackgroundBitmap(const wxBitmap& bitmap, int mode) {
  background_mode_ = mode;
  // An invalid bitmap is accepted and removes the background; only a valid one without width or
  // height is refused. The tiling in OnPaint steps by these sizes and would not end with a step of
  // 0.
  const bool describable = !bitmap.IsOk() || (bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0);
  background_ = describable ? bitmap : wxNullBitmap;
  if (GetHandle() != nullptr) Refresh();
  return describable;
}

void CxDialog::FitWindowToBackground() {
  // OnPaint has no case of its own for 4, so the default draws the bitmap unscaled at the top-left
  // corner, where it exactly covers the client area set below.
  background_mode_ = 4;
  if (!background_.IsOk()) return;
  const wxPoint position = GetPosition();
  // The size limits taken when the dialog first showed would keep the new size out.
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  SetClientSize(background_.GetWidth(), background_.GetHeight());
  Move(position);
}

void CxDialog::SetTopMost() {
  BringToTopMost(this);
}

bool CxDialog::SetTopMost(bool top_most) {
  top_most_ = top_most;
  SetFocus();
  const long style = GetWindowStyleFlag();
  SetWindowStyleFlag(top_most ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
  // Reads the style back, so the result tells whether the flag really took the requested state.
  return ((GetWindowStyleFlag() & wxSTAY_ON_TOP) != 0) == top_most;
}

void CxDialog::ShowGroup(int group_id, bool show) {
  std::vector<wxWindow*> controls;
  GetControlsInGroup(FindWindow(group_id), controls);
  for (wxWindow* w : controls) w->Show(show);
}

void CxDialog::FitHeightToControl(int id) {
  const wxWindow* item = FindWindow(id);
  if (item == nullptr) return;
  const wxRect rect = GetScreenRect();
  const int bottom = item->GetScreenRect().GetBottom();
  // The size limits taken when the dialog first showed would keep the new height out.
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  // GetBottom is the last row inside the control, hence the 1: a dialog at y 100 with that row at
  // 399 becomes 300 high.
  SetSize(rect.width, bottom - rect.y + 1);
}

void CxDialog::AlignBottomWith(int id, int ref_id) {
  wxWindow* item = FindWindow(id);
  const wxWindow* ref = FindWindow(ref_id);
  // GetRect is relative to the parent, so the two positions compare only between siblings. With
  // the reference's last row at 59 and an item 20 high, the item moves to y 40 and covers rows 40
  // to 59.
  if (item == nullptr || ref == nullptr || item->GetParent() != ref->GetParent()) return;
  const wxRect r = ref->GetRect();
  item->Move(item->GetPosition().x, r.GetBottom() - item->GetSize().y + 1);
}

// Returns the control if it already has the right class, makes a new one when the id is missing,
// and gives null when the id belongs to some other kind of control. After a replacement the plain
// box is gone, so callers must go on with the returned pointer.
CxComboBox* CxDialog::SubclassComboBox(int id) {
  wxWindow* item = FindWindow(id);
  if (auto* combo = dynamic_cast<CxComboBox*>(item)) return combo;
  if (item == nullptr) return new CxComboBox(this, id);
  auto* plain = dynamic_cast<wxComboBox*>(item);
  if (plain == nullptr) return nullptr;
  // wx cannot change the class of a live control: a CxComboBox takes the plain one's place.
  auto* combo = new CxComboBox(plain->GetParent(), id, plain->GetValue(), plain->GetPosition(),
                               plain->GetSize(), plain->GetStrings(),
                               plain->GetWindowStyleFlag());
  if (plain->GetSelection() != wxNOT_FOUND) combo->SetSelection(plain->GetSelection());
  combo->Enable(plain->IsThisEnabled());
  combo->Show(plain->IsShown());
  if (plain->GetToolTip() != nullptr) combo->SetToolTip(plain->GetToolTipText());
  combo->MoveAfterInTabOrder(plain);
  // Has to happen before Destroy: a destroyed window leaves its sizer, and its slot would be lost.
  if (wxSizer* sizer = plain->GetContainingSizer()) sizer->Replace(plain, combo);
  plain->Destroy();
  return combo;
}

// Works like SubclassComboBox, but a missing id gives null, as does a multi-line text control. The
// filter is set on an existing file edit as well as on a new one.
CxSelectFileEditCtrl* CxDialog::SetFileEdit(int id, const std::wstring& filter) {
  wxWindow* item = FindWindow(id);
  auto* edit = dynamic_cast<CxSelectFileEditCtrl*>(item);
  if (edit == nullptr) {
    auto* plain = dynamic_cast<wxTextCtrl*>(item);
    if (plain == nullptr || (plain->GetWindowStyleFlag() & wxTE_MULTILINE) != 0) return nullptr;
    edit = new CxSelectFileEditCtrl(plain->GetParent(), id, plain->GetValue(),
                                    plain->GetPosition(), plain->GetSize(),
                                    plain->GetWindowStyleFlag());
    edit->Enable(plain->IsThisEnabled());
    edit->Show(plain->IsShown());
    edit->MoveAfterInTabOrder(plain);
    if (wxSizer* sizer = plain->GetContainingSizer()) sizer->Replace(plain, edit);
    plain->Destroy();
  }
  if (edit->GetButton() != nullptr) edit->GetButton()->filter = filter;
  return edit;
}

void CxDialog::AddCheckGroup(int check_id, int group_id) {
  // A check box controls one group; a second call with the same id replaces the first.
  check_groups_[check_id] = group_id;
}

std::wstring CxDialog::GetItemText(int id) const {
  const wxWindow* item = FindWindow(id);
  if (item == nullptr) return {};
  // Text controls and combo boxes hold their text as a value; for other controls the label is
  // returned, with any mnemonic ampersand. A missing id gives an empty text.
  if (const auto* entry = dynamic_cast<const wxTextEntry*>(item)) {
    return entry->GetValue().ToStdWstring();
  }
  return item->GetLabel().ToStdWstring();
}

double CxDialog::GetItemDouble(int id) const {
  return string::TextToDouble(GetItemText(id));
}

void CxDialog::EnableGroup(int group_id, bool enable) {
  mfc::EnableGroup(this, group_id, enable);
}

void CxDialog::SetNumericEdit(int id) {
  mfc::SetNumericEdit(this, id);
}

void CxDialog::SetDialogIcon(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return;
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  SetIcon(icon);
}

int CxDialog::GetComboSelection() const {
  // The combo box of the connection presets.
  constexpr int kComboId = 1053;
  const auto* combo = dynamic_cast<const wxItemContainerImmutable*>(FindWindow(kComboId));
  // A 0 means either the first entry or that no such control exists; a combo box without a
  // selection gives wxNOT_FOUND.
  return combo != nullptr ? combo->GetSelection() : 0;
}

void CxDialog::SetHeaderImage(const wxBitmap& bitmap) {
  mfc::SetHeaderImage(this, bitmap);
}

void CxDialog::SetStaticImage(const wxBitmap& bitmap) {
  mfc::SetStaticImage(this, kStaticImageId, bitmap);
}

void CxDialog::LoadWindowPlacement() {
  if (!save_placement_) return;
  // Centred first, so that the current rectangle handed to ResolveDialogPlacement is already a
  // centred one.
  Centre();
  DialogPlacementInput input;
  input.current = ToWindowRect(GetRect());
  input.resizable = resizable_;
  input.forced = forced_;
  input.initial_position = initial_position_;
  input.initial_cx = initial_cx_;
  input.initial_cy = initial_cy_;
  const wxWindow* parent = GetParent();
  const int display = wxDisplay::GetFromWindow(this);
  input.parent = ToWindowRect(
      parent != nullptr ? parent->GetScreenRect()
                        : wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry());
  const std::vector<WindowRect> displays = GetDisplayRects();
  input.displays = displays;

  std::optional<WindowPlacement> stored;
  WindowPlacement read;
  // When nothing can be read, stored stays empty and the placement is worked out from the input
  // alone.
  if (qorm::mfc::ReadWindowPlacement(placement_key_, read, displays)) stored = read;
  const WindowPlacement p = ResolveDialogPlacement(stored, input);
  SetSize(ToWxRect(p.rcNormalPosition));
  // Taken before maximising, because OnSizeOrMove does not record the rectangle of a maximised
  // window.
  normal_rect_ = GetRect();
  if (p.showCmd == 3) Maximize();
}

void CxDialog::SaveWindowPlacement() {
  // A dialog that was never shown has no placement of its own to keep.
  if (!save_placement_ || !initialised_) return;
  WindowPlacement p;
  p.length = sizeof(WindowPlacement);
  // 3 stands for maximised, 2 for minimised and 1 for normal; LoadWindowPlacement acts on the 3.
  p.showCmd = IsMaximized() ? 3 : IsIconized() ? 2 : 1;
  if (IsMaximized()) p.flags |= kRestoreToMaximized;
  p.ptMinPosition = {-1, -1};
  p.ptMaxPosition = {-1, -1};
  // A maximised or minimised window has no useful rectangle of its own, so the last normal one is
  // saved.
  p.rcNormalPosition = ToWindowRect(IsMaximized() || IsIconized() ? normal_rect_ : GetRect());
  qorm::mfc::WriteWindowPlacement(placement_key_, p);
}

bool CxDialog::Show(bool show) {
  if (show) {
    if (!may_show_) return false;
    InitOnFirstShow();
    // A dialog hidden by EndDialog can be shown again, and its next closing has to write back
    // anew.
    written_back_ = false;
  }
  return wxDialog::Show(show);
}

int CxDialog::ShowModal() {
  InitOnFirstShow();
  written_back_ = false;
  return wxDialog::ShowModal();
}

void CxDialog::InitOnFirstShow() {
  if (initialised_) return;
  // Set before the work starts, so a nested call returns at once.
  initialised_ = true;
  // The skinned flag follows a parent of the dialog family.
  if (const auto* parent = dynamic_cast<const SkinnedWindow*>(GetParent())) {
    skinned_ = parent->IsSkinned();
  }
  resizable_ = HasFlag(wxRESIZE_BORDER);
  if (resizable_) {
    if (auto* main = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow());
        main != nullptr && main != this) {
      SetIcons(main->GetIcons());
    }
  }
  if (use_theme_font_) SetFontOnChildren(this, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
  TransferDataToWindow();

  // The size it opens with is the smallest; a direction that may not resize stays fixed.
  // GTK learns the frame's size only once the window shows and then raises the smallest size
  // by it, so the fixed direction is held at the size the window has on screen.
  SetSizeHints(GetSize());
  if (!resize_horizontally_ || !resize_vertically_) CallAfter(&CxDialog::HoldFixedDirections);
  // Comes after the smallest size has been fixed, so a larger stored size does not become the
  // minimum. The centring below then overrides the stored position but keeps the size.
  LoadWindowPlacement();
  if (center_on_start_) {
    if (centring_window_ != nullptr) {
      const wxRect c = centring_window_->GetScreenRect();
      const wxSize s = GetSize();
      // Half of the difference in size goes on each side: a window at x 100, 800 wide, puts a
      // dialog 300 wide at 100 + 250 = 350.
      Move(c.x + (c.width - s.x) / 2, c.y + (c.height - s.y) / 2);
    } else {
      CentreOnParent();
    }
  }
  UpdateWindowUI();

  const SkinSource& skin = GetSkinSource();
  if (skin.UseDarkSkin(skinned_)) {
    SetBackgroundColour(ToWxColour(skin.SkinColor(901)));
    SetForegroundColour(ToWxColour(skin.SkinColor(101)));
    std::vector<wxWindow*> children;
    GetChildWindows(this, children);
    for (wxWindow* child : children) {
      const int id = child->GetId();
      const bool standard_button = id == wxID_OK || id == wxID_CANCEL || id == wxID_HELP;
      // With skin_child_controls_ off, only the OK, Cancel and Help buttons are coloured.
      if (!skin_child_controls_ && !standard_button) continue;
      if (auto* button = dynamic_cast<CxButton*>(child)) {
        button->ApplySkin();
      } else {
        ApplyDarkColours(child);
      }
    }
  }
  // Applies to the tooltips of the whole program, not just this dialog: they stay for 10 seconds.
  wxToolTip::SetAutoPop(10000);
  // OnInitDialogEx thus runs from the event loop, about 100 ms later, and also reaches a modal
  // dialog while ShowModal is still waiting.
  init_timer_.StartOnce(100);
}

void CxDialog::HoldFixedDirections() {
  const wxSize now = GetSize();
  // A value of -1 sets no limit: a 400 x 300 dialog that may only grow sideways gets the maximum
  // (-1, 300).
  SetMaxSize(wxSize(resize_horizontally_ ? -1 : now.x, resize_vertically_ ? -1 : now.y));
}

void CxDialog::OnInitTimer(wxTimerEvent& /*event*/) {
  init_timer_.Stop();
  OnInitDialogEx();
}

void CxDialog::WriteBackOnce() {
  if (written_back_) return;
  // Set before writing, so that closing by EndModal and then Destroy writes only once. Show and
  // ShowModal clear it.
  written_back_ = true;
  WriteBoundValues();
  SaveWindowPlacement();
}

void CxDialog::EndModal(int code) {
  // Comes before wx ends the modal loop, so the bound variables are filled when ShowModal returns.
  WriteBackOnce();
  wxDialog::EndModal(code);
}

bool CxDialog::Destroy() {
  // Runs while the derived dialog and its bound variables are still alive.
  WriteBackOnce();
  init_timer_.Stop();
  return wxDialog::Destroy();
}

// A modal dialog leaves its loop, a modeless one is destroyed, and any other is hidden with its
// return code set, ready to be shown again. The first two write back through EndModal and Destroy,
// so only the last calls WriteBackOnce here.
void CxDialog::EndDialog(int code) {
  if (IsModal()) {
    EndModal(code);
  } else if (modeless_) {
    Destroy();
  } else {
    WriteBackOnce();
    SetReturnCode(code);
    Hide();
  }
}

void CxDialog::OnOK() {
  // A failed validation or transfer leaves the dialog open.
  if (Validate() && TransferDataFromWindow()) EndDialog(wxID_OK);
}

void CxDialog::OnCancel() {
  // Skips validation and transfer but still ends through EndDialog, so WriteBackOnce runs here
  // too.
  EndDialog(wxID_CANCEL);
}

void CxDialog::OnButton(wxCommandEvent& event) {
  // OK and Cancel are not skipped, which keeps wxDialog's own handling from closing the dialog a
  // second time.
  if (event.GetId() == wxID_OK) {
    OnOK();
  } else if (event.GetId() == wxID_CANCEL) {
    OnCancel();
  } else {
    event.Skip();
  }
}

void CxDialog::OnCheckBox(wxCommandEvent& event) {
  event.Skip();
  ApplyCheckGroup(this, check_groups_, event);
}

// Returning without Skip swallows the key. Enter on the OK or Cancel button is passed on whatever
// the flags say; elsewhere kIgnoreEnter is tested before kEnterAsTab and wins when both are set.
void CxDialog::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_ESCAPE && (key_flags_ & kIgnoreEscape) != 0) return;
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // The window the key was pressed in: the hook event starts there and comes up to us.
    wxWindow* target = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (target == nullptr || target == this) target = FindFocus();
    const bool on_ok_or_cancel =
        target != nullptr && (target->GetId() == wxID_OK || target->GetId() == wxID_CANCEL);
    if (!on_ok_or_cancel) {
      if ((key_flags_ & kIgnoreEnter) != 0) return;
      if ((key_flags_ & kEnterAsTab) != 0) {
        if (target != nullptr) target->Navigate(wxNavigationKeyEvent::IsForward);
        return;
      }
    }
  }
  event.Skip();
}

void CxDialog::OnPaint(wxPaintEvent& /*event*/) {
  // Made even when there is no background, because a paint handler has to create a paint DC.
  wxPaintDC dc(this);
  if (!background_.IsOk()) return;
  const wxSize client = GetClientSize();
  const int bw = background_.GetWidth();
  const int bh = background_.GetHeight();
  switch (background_mode_) {
    case 1:
      // The last column and row may be cut off: a client area 250 wide and a bitmap 100 wide give
      // copies at 0, 100 and 200.
      for (int y = 0; y < client.y; y += bh) {
        for (int x = 0; x < client.x; x += bw) dc.DrawBitmap(background_, x, y, true);
      }
      break;
    case 2:
      // A bitmap larger than the client area starts at a negative position and is cropped on both
      // sides: 300 in 200 starts at -50.
      dc.DrawBitmap(background_, (client.x - bw) / 2, (client.y - bh) / 2, true);
      break;
    case 3: {
      wxImage image = background_.ConvertToImage();
      // Scale needs a positive width and height, which a collapsed window does not have.
      if (client.x > 0 && client.y > 0) {
        dc.DrawBitmap(wxBitmap(image.Scale(client.x, client.y)), 0, 0, true);
      }
      break;
    }
    default:
      dc.DrawBitmap(background_, 0, 0, true);
      break;
  }
}

void CxDialog::OnSizeOrMove(wxEvent& event) {
  event.Skip();
  if (!IsMaximized() && !IsIconized()) normal_rect_ = GetRect();
  // The centred and stretched modes depend on the client size, so the whole background is drawn
  // again.
  if (background_.IsOk() && event.GetEventType() == wxEVT_SIZE) Refresh();
}

void CxDialog::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!drag_by_client_area_) return;
  // The offset runs from the dialog's corner to the pointer, both in screen coordinates. With the
  // dialog at (100, 100), a press at (150, 130) stores (50, 30), and moving the pointer to (170,
  // 140) puts the dialog at (120, 110).
  drag_offset_ = ClientToScreen(event.GetPosition()) - GetPosition();
  dragging_ = true;
  // The capture keeps motion events coming when a fast pointer leaves the dialog.
  CaptureMouse();
}

void CxDialog::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!dragging_) return;
  dragging_ = false;
  // The capture may already have been lost, and releasing one that is not held is an error in wx.
  if (HasCapture()) ReleaseMouse();
}

void CxDialog::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (dragging_ && event.LeftIsDown()) Move(ClientToScreen(event.GetPosition()) - drag_offset_);
}

}  // namespace qorm::mfc
