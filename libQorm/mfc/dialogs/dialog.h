// The dialog base of every dialog: remembered placement, bound values, dark skin, key rules.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <map>
#include <string>
#include <string_view>

#include "libQorm/mfc/dialogs/dialog_data.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/window_placement.h"

namespace qorm::mfc {

class CxComboBox;
class CxSelectFileEditCtrl;

// A dialog that, without work in the derived class, restores and saves its placement under
// its placement key, reads bound values when they are bound and writes them back under
// "DialogData" when the dialog ends (OK, Cancel, close), applies the dark skin when skinned
// under theme 3, limits resizing per direction to the size it first opened with, applies
// Escape/Enter rules, runs OnInitDialogEx once about 100 ms after it is shown, enables
// groups by check boxes and can be dragged by its client area.
//
// Use: construct with the template id (or name), set options, Create, build the controls
// with sizers, then ShowModal or Show.
class CxDialog : public wxDialog, public SkinnedWindow, public DialogValues {
 public:
  // Id of the one-shot timer that runs OnInitDialogEx.
  static constexpr int kInitTimerId = 99990001;
  // Key flags.
  static constexpr int kIgnoreEscape = 0x1;
  static constexpr int kIgnoreEnter = 0x2;
  static constexpr int kEnterAsTab = 0x4;
  // Item that shows the header image.
  static constexpr int kHeaderImageId = 1149;
  // Item that shows a picture (SetStaticImage).
  static constexpr int kStaticImageId = 1002;

  // Placement key "Dialog:%u" of the template id.
  CxDialog(unsigned template_id, wxWindow* parent);
  // Placement key "Dialog:%s" of the template name.
  CxDialog(std::wstring_view template_name, wxWindow* parent);
  ~CxDialog() override;

  // Creates the window (resizable by default). Returns false when wx cannot create it.
  bool Create(const wxString& title, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  // Options, read when the dialog is first shown.
  void SetPlacementKey(std::wstring_view key) { placement_key_ = key; }
  const std::wstring& GetPlacementKey() const { return placement_key_; }
  void SetSkinned(bool skinned) { skinned_ = skinned; }
  bool IsSkinned() const override { return skinned_; }
  // Where the dark decision and the dark colours come from (null: the program's theme). The
  // source must outlive the dialog; set it before the controls are made.
  void SetSkinSource(const SkinSource* source) { skin_source_ = source; }
  const SkinSource& GetSkinSource() const override {
    return skin_source_ != nullptr ? *skin_source_ : ProgramSkinSource();
  }
  void SetSkinChildControls(bool on) { skin_child_controls_ = on; }
  void SetUseThemeFont(bool on) { use_theme_font_ = on; }
  void SetMayShow(bool on) { may_show_ = on; }
  void SetCenterOnStart(bool on, wxWindow* centring_window = nullptr);
  void SetSavePlacement(bool on) { save_placement_ = on; }
  void SetDragByClientArea(bool on) { drag_by_client_area_ = on; }
  void SetModeless(bool on) { modeless_ = on; }
  void SetResizeDirections(bool horizontally, bool vertically);
  void SetForcedPosition(int x, int y) { forced_ = {x, y}; }
  void SetInitialPosition(int x, int y) { initial_position_ = {x, y}; }
  void SetInitialSize(int cx, int cy);
  void SetKeyFlags(int flags) { key_flags_ = flags; }
  int GetKeyFlags() const { return key_flags_; }
  // Background picture, drawn in `mode`: 0 or 4 top-left, 1 tiled, 2 centred, 3 stretched.
  // Returns true; a null bitmap clears the picture (also true). A bitmap without width or
  // height cannot be drawn: the picture is cleared and the result is false.
  bool SetBackgroundBitmap(const wxBitmap& bitmap, int mode);
  const wxBitmap& GetBackgroundBitmap() const { return background_; }
  int GetBackgroundMode() const { return background_mode_; }
  // Sets drawing mode 4 and, with a picture, makes the client area the picture's size
  // without moving the window.
  void FitWindowToBackground();
  // Gives the dialog the focus and asks to keep it above other windows (a hint the window
  // manager may ignore).
  void SetTopMost();
  // Stores the flag, gives the dialog the focus and moves it into (or out of) the band kept
  // above other windows, without moving, sizing or activating it; true when the style took.
  bool SetTopMost(bool top_most);
  bool IsTopMost() const { return top_most_; }
  // Shows or hides every control inside group box `group_id` (the box itself excluded).
  void ShowGroup(int group_id, bool show);
  // Keeps the left, top and right edges and moves the bottom edge to item `id`'s bottom edge.
  void FitHeightToControl(int id);
  // Moves item `id` vertically, size kept, so its bottom edge lies on item `ref_id`'s.
  void AlignBottomWith(int id, int ref_id);
  // The dialog's CxComboBox with item id `id`. A plain combo box of that id is replaced by
  // a CxComboBox in its place (items, selection, text, style, size and sizer slot kept);
  // without an item of that id one is created. Later calls return the same object. Null
  // when another kind of control holds the id.
  CxComboBox* SubclassComboBox(int id);
  // The file edit of item `id`, filter `filter` set on its button. A plain text field of that
  // id is replaced by a CxSelectFileEditCtrl in its place (text, state, size and sizer slot
  // kept); an existing file edit is used as it is. Null, and nothing changed, when another
  // kind of control holds the id or there is none.
  CxSelectFileEditCtrl* SetFileEdit(int id, const std::wstring& filter);
  // A click on check box `check_id` enables or disables the group box `group_id`'s controls.
  void AddCheckGroup(int check_id, int group_id);
  bool IsResizable() const { return resizable_; }

  // Bound values (DialogValues) are stored under the placement key when the dialog ends.
  std::wstring_view DialogValueKey() const override { return placement_key_; }

  // The text of item `id` (a text field's value, else its label); empty without such item.
  std::wstring GetItemText(int id) const;
  // GetItemText read as atof reads it; 0 for an empty text or a missing item.
  double GetItemDouble(int id) const;
  // Enables or disables every control inside group box `group_id`.
  void EnableGroup(int group_id, bool enable);
  // Makes item `id` (a CxEdit) numeric with 3 decimals; other items are left as they are.
  void SetNumericEdit(int id);
  // Makes `bitmap` the dialog's icon (title bar and task bar).
  void SetDialogIcon(const wxBitmap& bitmap);
  // The selection of the combo box or choice with id 1053: its index, -1 when nothing is
  // selected, 0 when the dialog has no such item.
  int GetComboSelection() const;
  // Shows `bitmap` in the header image item (a CxStaticImage with id 1149), when there is one.
  void SetHeaderImage(const wxBitmap& bitmap);
  // Shows `bitmap` in the image item (id kStaticImageId), fitted with its aspect kept. The
  // first call puts one CxStaticImage in the item's place (a placeholder of another kind is
  // replaced, keeping its position and size); later calls reuse it.
  void SetStaticImage(const wxBitmap& bitmap);

  // Restores the stored placement (see ResolveDialogPlacement); nothing when saving
  // placements is off.
  virtual void LoadWindowPlacement();
  // Stores the placement under the placement key; nothing when saving placements is off.
  virtual void SaveWindowPlacement();

  bool Show(bool show = true) override;
  int ShowModal() override;
  void EndModal(int code) override;
  bool Destroy() override;

 protected:
  // Runs once, about 100 ms after the dialog was first shown.
  virtual void OnInitDialogEx() {}
  // OK and Cancel: a modal dialog ends with wxID_OK / wxID_CANCEL, a modeless one is
  // destroyed; both write the bound values and the placement first.
  virtual void OnOK();
  virtual void OnCancel();

 private:
  void InitDefaults();
  void InitOnFirstShow();
  void HoldFixedDirections();
  void WriteBackOnce();
  void EndDialog(int code);
  void OnCharHook(wxKeyEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnCheckBox(wxCommandEvent& event);
  void OnInitTimer(wxTimerEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSizeOrMove(wxEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  wxWindow* parent_ = nullptr;  // the parent Create makes the window with
  std::wstring placement_key_;
  bool use_theme_font_ = true;
  bool skinned_ = true;
  const SkinSource* skin_source_ = nullptr;
  bool skin_child_controls_ = true;
  bool may_show_ = true;
  bool center_on_start_ = false;
  wxWindow* centring_window_ = nullptr;
  bool resizable_ = false;
  bool save_placement_ = true;
  bool drag_by_client_area_ = false;
  bool modeless_ = false;
  bool resize_horizontally_ = true;
  bool resize_vertically_ = true;
  WindowPoint forced_{-1, -1};
  WindowPoint initial_position_{-1, -1};
  int initial_cx_ = -1;
  int initial_cy_ = -1;
  int key_flags_ = 0;
  bool top_most_ = false;
  wxBitmap background_;
  int background_mode_ = 0;
  std::map<int, int> check_groups_;

  bool initialised_ = false;
  bool written_back_ = false;
  wxTimer init_timer_;
  wxRect normal_rect_;
  wxPoint drag_offset_;
  bool dragging_ = false;
};

}  // namespace qorm::mfc
