/*
 * Routes the keys and buttons of a command page to the active command, and makes the pages by
 * dialog id. Enter and the OK button meet in OnOK, Escape and the Cancel button in OnCancel. The
 * page stores no command: each use looks it up again through the enclosing sheet, its view and the
 * view's selection, and a missing link on the way means that nothing runs.
 */
#include "Lumivane/ui/command_page.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_page_buffer.h"
#include "Lumivane/ui/command_page_chain.h"
#include "Lumivane/ui/command_page_extrude.h"
#include "Lumivane/ui/command_page_offset.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/lumivane_view.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CCommandPage::CCommandPage(wxWindow* book, unsigned templateId)
    : basePropertyPage(book, templateId) {
  // Enter and Escape are the page's own, wherever the focus is inside it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
      OnOK();
    } else if (event.GetKeyCode() == WXK_ESCAPE) {
      OnCancel();
    } else {
      // Without Skip the key would end here, and the page's edit fields would get no typing.
      event.Skip();
    }
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, kOkId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, kCancelId);
}

CLumivaneVw* CCommandPage::GetView() const {
  const auto* sheet =
      dynamic_cast<const CCommandSheet*>(wxGetTopLevelParent(const_cast<CCommandPage*>(this)));
  return sheet != nullptr ? sheet->GetView() : nullptr;
}

CommandBase* CCommandPage::ActiveCommand() const {
  CLumivaneVw* view = GetView();
  if (view == nullptr) return nullptr;
  // An active command that is not a ViewCommandAdapter gives null here, so OK leaves it alone.
  auto* adapter = dynamic_cast<ViewCommandAdapter*>(view->Selection().ActiveCommand());
  return adapter != nullptr ? &adapter->Command() : nullptr;
}

void CCommandPage::OnOK() {
  // Must come before Execute: the derived page's override stores the fields, and the command then
  // works with the values just typed.
  if (!OnKillActive()) return;
  if (CommandBase* command = ActiveCommand()) command->Execute();
}

void CCommandPage::OnCancel() {
  // Needs the view but not a modelling command, so it skips the value check and also ends commands
  // that ActiveCommand reports as null.
  if (CLumivaneVw* view = GetView()) view->Selection().EndCommand();
}

void CCommandPage::AddOkCancel(wxSizer& sizer) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kOkId, L"OK"), 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, kCancelId, L"キャンセル"), 0);
  sizer.Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
}

namespace {

// A page of the command sheet made when the sheet takes it.
class ModellingPage : public CommandPage {
 public:
  explicit ModellingPage(int pageId) : pageId_(pageId) {}
  // The window is made here and not in the constructor, because its parent book is known only now.
  qorm::mfc::CxPropertyPage* MakeWindow(wxWindow* book) override {
    switch (pageId_) {
      case kChainPageId:
        return new CCommandPage_Chain(book);
      case kExtrudePageId:
        return new CCommandPage_Extrude(book);
      case kBufferPageId:
        return new CCommandPage_Buffer(book);
      case kOffsetPageId:
        return new CCommandPage_Offset(book);
      default:
        return nullptr;
    }
  }
  std::wstring Caption() const override {
    switch (pageId_) {
      case kChainPageId:
        return L"チェイン";
      case kExtrudePageId:
        return L"押し出し";
      case kBufferPageId:
        return L"複線化";
      case kOffsetPageId:
        return L"オフセット";
      default:
        return {};
    }
  }

 private:
  int pageId_;
};

}  // namespace

// The ids here must match those in MakeWindow and Caption: one added only here would give a page
// with a null window and an empty caption.
std::unique_ptr<CommandPage> MakeCommandPage(int pageId) {
  switch (pageId) {
    case kChainPageId:
    case kExtrudePageId:
    case kBufferPageId:
    case kOffsetPageId:
      return std::make_unique<ModellingPage>(pageId);
    default:
      return nullptr;
  }
}

}  // namespace lumivane
