// The property sheet: pages as tabs or a tree, OK/Cancel/Apply/Help, remembered placement.
#pragma once

#include <wx/bookctrl.h>
#include <wx/button.h>

#include <string>

#include "libQorm/mfc/dialogs/dialog.h"

class wxTreeEvent;

namespace qorm::mfc {

class CxPropertyPage;

// How a sheet shows its pages.
enum class PropertySheetLook {
  kTabs,  // a tab per page
  kTree,  // a tree of page captions beside the pages, always fully expanded
};

// A dialog of CxPropertyPage pages with OK, Cancel, Apply and Help buttons. It remembers its
// placement under "Property:%s" of its caption (stored whenever it closes), starts skinned
// as the process default for sheets says (or as a parent of the dialog family is), colours
// itself and its tree in the dark skin under theme 3 and keeps its tree fully expanded.
//
// Leaving a page (for another page, or with OK or Apply) stores that page's bound values;
// Cancel stores nothing more, so pages already left keep their stored values. OK and Apply
// then ask every page that was activated to apply (CxPropertyPage::OnApply); Apply is
// enabled while a page is marked modified.
//
// Use: construct, create the pages with GetBookCtrl() as parent, AddPage them, ShowModal.
class CxPropertySheet : public CxDialog {
 public:
  // Creates the window with `caption` and the window style `style`; `first_page` is the page
  // shown first. When wx cannot create the window, GetBookCtrl() is null and pages cannot be
  // added.
  CxPropertySheet(const std::wstring& caption, wxWindow* parent, int first_page = 0,
                  PropertySheetLook look = PropertySheetLook::kTabs,
                  long style = wxDEFAULT_DIALOG_STYLE);
  ~CxPropertySheet() override;

  // The parent of the pages.
  wxBookCtrlBase* GetBookCtrl() const { return book_; }
  bool IsTreeLook() const { return look_ == PropertySheetLook::kTree; }

  // Adds a page at the end (at the top level of the tree).
  void AddPage(CxPropertyPage* page, const std::wstring& caption);
  // Tree look: adds a page under the last page added at the top level. False, adding
  // nothing, with the tab look or before any AddPage.
  bool AddSubPage(CxPropertyPage* page, const std::wstring& caption);

  int GetPageCount() const;
  // The page at `index` in the order added; null out of range.
  CxPropertyPage* GetPage(int index) const;
  // The page shown, or null.
  CxPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Shows page `index` as a click on its tab or tree item does: the page shown is left
  // first. False when it refuses to be left or there is no such page.
  bool SetActivePage(int index);

  // Removes the Help button.
  void RemoveHelpButton();
  bool ShowsHelpButton() const { return help_ != nullptr; }
  wxButton* GetApplyButton() const { return apply_; }

  // Enables Apply while any page is modified.
  void UpdateApplyButton();

  int ShowModal() override;
  bool Show(bool show = true) override;

 protected:
  // Leaves the page shown and applies every activated page; true when all accepted, which
  // clears their modified marks. On a refusal the refusing page is shown.
  virtual bool ApplyPages();
  void OnOK() override;

 private:
  void PrepareToShow();
  void ExpandTree();
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnTreeCollapsing(wxTreeEvent& event);

  PropertySheetLook look_;
  int first_page_ = 0;
  wxBookCtrlBase* book_ = nullptr;
  wxButton* apply_ = nullptr;
  wxButton* help_ = nullptr;
  bool prepared_ = false;
};

}  // namespace qorm::mfc
