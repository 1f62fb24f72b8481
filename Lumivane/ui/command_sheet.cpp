#include "Lumivane/ui/command_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/frame.h>

#include "libQorm/mfc/dialogs/property_page.h"

namespace lumivane {

CCommandSheet::CCommandSheet(const std::wstring& title, wxWindow* parent, CLumivaneVw* view)
    : qorm::mfc::CxPropertySheet(title, parent, 0, qorm::mfc::PropertySheetLook::kTabs,
                                 wxCAPTION | wxFRAME_TOOL_WINDOW),
      view_(view) {
  SetModeless(true);
  // Escape reaches the pages (which end the command), never a button of the sheet.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
    } else {
      event.Skip();
    }
  });
  // A modeless sheet has no buttons of its own.
  RemoveHelpButton();
  for (wxWindow* button : {FindWindow(wxID_OK), FindWindow(wxID_CANCEL),
                           static_cast<wxWindow*>(GetApplyButton())}) {
    if (button == nullptr) continue;
    button->Disable();
    button->Hide();
  }
}

CCommandSheet::~CCommandSheet() = default;

void CCommandSheet::AddCommandPage(std::unique_ptr<CommandPage> page) {
  if (page == nullptr || GetBookCtrl() == nullptr) return;
  page->window_ = page->MakeWindow(GetBookCtrl());
  if (page->window_ != nullptr) AddPage(page->window_, page->Caption());
  pages_.push_back(std::move(page));
}

void CCommandSheet::CloseSheet() {
  view_ = nullptr;
  if (wxBookCtrlBase* book = GetBookCtrl()) {
    while (book->GetPageCount() > 0) book->RemovePage(0);
  }
  for (const auto& page : pages_) {
    if (page->window_ != nullptr) page->window_->Hide();
  }
  pages_.clear();
  Destroy();
}

bool CCommandSheet::Show(bool show) {
  const bool changed = qorm::mfc::CxPropertySheet::Show(show);
  // Eight pixels below the pages, where the buttons of a modal sheet would stand.
  if (show && !grown_) {
    grown_ = true;
    SetSize(GetSize() + wxSize(0, 8));
  }
  return changed;
}

}  // namespace lumivane
