// A page of a property sheet: bound values stored when the page is left, skin, deferred init.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <map>
#include <string>
#include <string_view>

#include "libQorm/mfc/dialogs/dialog_data.h"
#include "libQorm/mfc/skin/skinned_window.h"

namespace qorm::mfc {

class CxPropertySheet;

// A page shown inside a CxPropertySheet. Its values bound with BindDialog* are stored under
// "DialogData" with the page's value key ("Dialog:%u" of the template id) each time the user
// leaves the page and when the sheet ends with OK or Apply; a page already left keeps its
// stored values even when the sheet is then cancelled. The page takes its skin settings
// from its sheet, runs OnInitDialogEx once about 100 ms after it was first activated and
// enables groups by check boxes.
//
// Use: construct with the sheet's GetBookCtrl() as parent, build the controls with sizers,
// bind values, then add the page to the sheet.
class CxPropertyPage : public wxPanel, public SkinnedWindow, public DialogValues {
 public:
  // Id of the one-shot timer that runs OnInitDialogEx (the dialog base's id).
  static constexpr int kInitTimerId = 99990001;
  // Item that shows the header image.
  static constexpr int kHeaderImageId = 1149;

  // `book` is the book control of the sheet the page is added to.
  CxPropertyPage(wxWindow* book, unsigned template_id);
  ~CxPropertyPage() override;

  // "Dialog:%u" of the template id: the key of the page's values (DialogValues), which are
  // stored each time the page is left.
  const std::wstring& GetValueKey() const { return value_key_; }
  std::wstring_view DialogValueKey() const override { return value_key_; }

  // The sheet the page is shown in; null when its window is not a CxPropertySheet.
  virtual CxPropertySheet* GetParentSheet() const;

  // The sheet's skinned flag; false outside a sheet.
  bool IsSkinned() const override;

  // A click on check box `check_id` enables or disables the group box `group_id`'s controls.
  void AddCheckGroup(int check_id, int group_id);
  // Enables or disables every control inside group box `group_id`.
  void EnableGroup(int group_id, bool enable);
  // Makes item `id` (a CxEdit) numeric with 3 decimals; other items are left as they are.
  void SetNumericEdit(int id);
  // Shows `bitmap` in the header image item (a CxStaticImage with id 1149), when there is one.
  void SetHeaderImage(const wxBitmap& bitmap);

  // Marks the page as changed; the sheet's Apply button is enabled while any page is.
  void SetModified(bool modified = true);
  bool IsModified() const { return modified_; }

  // True once the page was first activated (its controls hold the variables' values).
  bool IsInitialised() const { return initialised_; }

  // The page is being left (for another page, or by OK or Apply): takes the values from the
  // controls (validators) and stores every bound value (ints, doubles, texts, each in name
  // order). Returns false, storing nothing, when a control's value is not valid; the page
  // then stays active.
  virtual bool OnKillActive();

  // OK or Apply was pressed and every page could be left; false keeps the sheet open on
  // this page. The default accepts.
  virtual bool OnApply() { return true; }

 protected:
  // Runs once, about 100 ms after the page was first activated.
  virtual void OnInitDialogEx() {}

 private:
  friend class CxPropertySheet;

  // First activation: the variables' values go into the controls, the dark skin applies
  // when the sheet is skinned under theme 3, and the deferred initialisation is started.
  void InitOnFirstActivation();
  void OnCheckBox(wxCommandEvent& event);
  void OnInitTimer(wxTimerEvent& event);

  std::wstring value_key_;
  std::map<int, int> check_groups_;
  bool modified_ = false;
  bool initialised_ = false;
  wxTimer init_timer_;
};

}  // namespace qorm::mfc
