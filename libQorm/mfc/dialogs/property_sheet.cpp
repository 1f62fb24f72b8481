/*
 * Runs a dialog whose pages sit in a notebook or a tree book, and decides when each page is
 * filled, stored and applied. The constructor builds the window and its buttons; pages are added
 * next, and PrepareToShow then does once what needs the pages in place. A page change, by a click
 * or through SetActivePage, asks the page being left with OnKillActive before the coming page is
 * initialised. OK and Apply both go through ApplyPages, which clears the modified marks once the
 * pages have accepted.
 */
#include "libQorm/mfc/dialogs/property_sheet.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile_values.h"

namespace qorm::mfc {

CxPropertySheet::CxPropertySheet(const std::wstring& caption, wxWindow* parent, int first_page,
                                 PropertySheetLook look, long style)
    : CxDialog(caption, parent), look_(look), first_page_(first_page) {
  SetPlacementKey(PropertySheetPlacementKey(caption));
  SetSkinned(GetDefaultSheetSkinned());
  // A sheet keeps the size its pages need: only its position is remembered.
  if (!Create(caption, style)) return;
  // Reached only with a window: after a failed Create, book_, apply_ and help_ stay null, which is
  // why other methods test them.
  if (look_ == PropertySheetLook::kTree) {
    auto* tree_book = new wxTreebook(this, wxID_ANY);
    tree_book->Bind(wxEVT_TREEBOOK_PAGE_CHANGING, &CxPropertySheet::OnPageChanging, this);
    wxTreeCtrl* tree = tree_book->GetTreeCtrl();
    tree->Bind(wxEVT_TREE_ITEM_COLLAPSING, &CxPropertySheet::OnTreeCollapsing, this);
    // Branches never collapse, so they get no expander (which the dark skin would also hide).
    tree->SetWindowStyleFlag((tree->GetWindowStyleFlag() & ~wxTR_HAS_BUTTONS) | wxTR_NO_BUTTONS);
    tree->SetSpacing(4);
    book_ = tree_book;
  } else {
    book_ = new wxNotebook(this, wxID_ANY);
    book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CxPropertySheet::OnPageChanging, this);
  }
  // Stock ids: GTK gives the buttons their usual labels in the user's language.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new CxButton(this, wxID_OK), 0, wxLEFT, 6);
  buttons->Add(new CxButton(this, wxID_CANCEL), 0, wxLEFT, 6);
  apply_ = new CxButton(this, wxID_APPLY);
  // No page is modified yet; UpdateApplyButton enables the button later.
  apply_->Disable();
  buttons->Add(apply_, 0, wxLEFT, 6);
  help_ = new CxButton(this, wxID_HELP);
  buttons->Add(help_, 0, wxLEFT, 6);
  Bind(wxEVT_BUTTON, &CxPropertySheet::OnApply, this, wxID_APPLY);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(book_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  column->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(column);
}

CxPropertySheet::~CxPropertySheet() = default;

void CxPropertySheet::AddPage(CxPropertyPage* page, const std::wstring& caption) {
  if (book_ != nullptr) book_->AddPage(page, wxString(caption), false);
}

bool CxPropertySheet::AddSubPage(CxPropertyPage* page, const std::wstring& caption) {
  // The cast gives null for a notebook as well as for a null book_, so one test covers both.
  auto* tree_book = dynamic_cast<wxTreebook*>(book_);
  if (tree_book == nullptr || tree_book->GetPageCount() == 0) return false;
  return tree_book->AddSubPage(page, wxString(caption), false);
}

int CxPropertySheet::GetPageCount() const {
  return book_ != nullptr ? static_cast<int>(book_->GetPageCount()) : 0;
}

CxPropertyPage* CxPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return dynamic_cast<CxPropertyPage*>(book_->GetPage(static_cast<size_t>(index)));
}

int CxPropertySheet::GetActiveIndex() const {
  return book_ != nullptr ? book_->GetSelection() : wxNOT_FOUND;
}

CxPropertyPage* CxPropertySheet::GetActivePage() const {
  return GetPage(GetActiveIndex());
}

bool CxPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return false;
  if (index == GetActiveIndex()) return true;
  if (CxPropertyPage* leaving = GetActivePage(); leaving != nullptr && !leaving->OnKillActive()) {
    return false;
  }
  if (CxPropertyPage* coming = GetPage(index)) coming->InitOnFirstActivation();
  // ChangeSelection sends no page-changing event, so OnPageChanging does not run; that is why the
  // leave and the first activation are done by hand above.
  book_->ChangeSelection(static_cast<size_t>(index));
  return true;
}

void CxPropertySheet::RemoveHelpButton() {
  if (help_ == nullptr) return;
  help_->Destroy();
  help_ = nullptr;
  if (GetSizer() != nullptr) Layout();
}

void CxPropertySheet::UpdateApplyButton() {
  bool any = false;
  // The loop ends at the first modified page, since one is enough to enable Apply.
  for (int i = 0; i < GetPageCount() && !any; ++i) {
    const CxPropertyPage* page = GetPage(i);
    any = page != nullptr && page->IsModified();
  }
  if (apply_ != nullptr) apply_->Enable(any);
}

void CxPropertySheet::PrepareToShow() {
  // Both ShowModal and Show lead here. The flag keeps the preparation to one run, so showing the
  // sheet again does not jump back to first_page_.
  if (prepared_ || book_ == nullptr) return;
  prepared_ = true;
  // The caption may have changed since construction.
  SetPlacementKey(PropertySheetPlacementKey(GetTitle().ToStdWstring()));
  // The skinned flag follows a parent of the dialog family, before the first page is
  // coloured (the dialog base decides it again when it is shown).
  if (const auto* parent = dynamic_cast<const SkinnedWindow*>(GetParent())) {
    SetSkinned(parent->IsSkinned());
  }
  if (IsTreeLook()) {
    ExpandTree();
    // The dark tree has the window's own background: a frame sets it off from the page.
    if (UseDarkSkin(IsSkinned())) {
      wxTreeCtrl* tree = static_cast<wxTreebook*>(book_)->GetTreeCtrl();
      tree->SetWindowStyleFlag(tree->GetWindowStyleFlag() | wxBORDER_SIMPLE);
    }
  }
  // An index out of range leaves the book's own selection in place.
  if (first_page_ >= 0 && first_page_ < GetPageCount()) {
    book_->ChangeSelection(static_cast<size_t>(first_page_));
  }
  // This follows the skin and selection steps because the page reads the sheet's skinned flag when
  // it colours itself, and does so only once.
  if (CxPropertyPage* page = GetActivePage()) page->InitOnFirstActivation();
  // Fits the window to the pages and buttons and makes that its minimum size, so it has to wait
  // until the pages are added.
  GetSizer()->SetSizeHints(this);
}

int CxPropertySheet::ShowModal() {
  PrepareToShow();
  return CxDialog::ShowModal();
}

bool CxPropertySheet::Show(bool show) {
  if (show) PrepareToShow();
  return CxDialog::Show(show);
}

void CxPropertySheet::ExpandTree() {
  auto* tree_book = dynamic_cast<wxTreebook*>(book_);
  if (tree_book == nullptr) return;
  for (size_t i = 0; i < tree_book->GetPageCount(); ++i) tree_book->ExpandNode(i, true);
}

void CxPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
  // Only the book's own events: a book inside a page has its own pages.
  if (event.GetEventObject() != book_) {
    event.Skip();
    return;
  }
  // With no earlier selection the old index is -1, GetPage returns null and there is nothing to
  // leave.
  if (CxPropertyPage* leaving = GetPage(event.GetOldSelection())) {
    if (!leaving->OnKillActive()) {
      event.Veto();
      // GTK's notebook may switch although the change was vetoed: switch back.
      CallAfter([this, old = event.GetOldSelection()] {
        if (book_ != nullptr && GetActiveIndex() != old) {
          book_->ChangeSelection(static_cast<size_t>(old));
        }
      });
      return;
    }
  }
  // The coming page is filled before the switch completes, so it appears with its values in place.
  if (CxPropertyPage* coming = GetPage(event.GetSelection())) coming->InitOnFirstActivation();
  event.Skip();
}

void CxPropertySheet::OnTreeCollapsing(wxTreeEvent& event) {
  event.Veto();
}

bool CxPropertySheet::ApplyPages() {
  // The active page is the one whose edits may not be stored yet; the others stored theirs when
  // they were left.
  if (CxPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) {
    return false;
  }
  for (int i = 0; i < GetPageCount(); ++i) {
    CxPropertyPage* page = GetPage(i);
    // A page never activated has not had its variables put into its controls, so it has nothing to
    // apply.
    if (page == nullptr || !page->IsInitialised()) continue;
    if (!page->OnApply()) {
      // With page 0 active and page 2 refusing, pages 0 and 1 have already applied, the book moves
      // to page 2, and the modified marks all stay, so Apply keeps its state.
      if (i != GetActiveIndex()) book_->ChangeSelection(static_cast<size_t>(i));
      return false;
    }
  }
  for (int i = 0; i < GetPageCount(); ++i) {
    if (CxPropertyPage* page = GetPage(i)) page->modified_ = false;
  }
  UpdateApplyButton();
  return true;
}

void CxPropertySheet::OnApply(wxCommandEvent& /*event*/) {
  ApplyPages();
}

void CxPropertySheet::OnOK() {
  // On a refusal the base OnOK is not reached and the sheet stays open.
  if (ApplyPages()) CxDialog::OnOK();
}

}  // namespace qorm::mfc
