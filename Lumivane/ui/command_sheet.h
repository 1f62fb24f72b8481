// The modeless property sheet of the active modelling command, and the pages commands hand
// to it. The view creates, shows and closes the sheet; the pages come from the commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/property_sheet.h"

namespace qorm::mfc {
class CxPropertyPage;
}

namespace lumivane {

class CLumivaneVw;

// A page of the command sheet as a command hands it over: made before the sheet exists, its
// window is made in the sheet's book when the sheet takes the page. From then on the sheet
// owns both.
class CommandPage {
 public:
  virtual ~CommandPage() = default;
  // The page's window with the sheet's book as parent (called once).
  virtual qorm::mfc::CxPropertyPage* MakeWindow(wxWindow* book) = 0;
  // The tab's text.
  virtual std::wstring Caption() const = 0;
  // The window MakeWindow made; null before the sheet took the page.
  qorm::mfc::CxPropertyPage* Window() const { return window_; }

 private:
  friend class CCommandSheet;
  qorm::mfc::CxPropertyPage* window_ = nullptr;
};

// A tool window without system menu or close box; Escape and the window manager's close do
// not close it (only its pages and the view do), and it has no OK, Cancel, Apply or Help of
// its own: the pages carry their buttons.
class CCommandSheet : public qorm::mfc::CxPropertySheet {
 public:
  CCommandSheet(const std::wstring& title, wxWindow* parent, CLumivaneVw* view);
  ~CCommandSheet() override;

  // Makes the page's window and adds it as the last page; the sheet owns the page.
  void AddCommandPage(std::unique_ptr<CommandPage> page);
  const std::vector<std::unique_ptr<CommandPage>>& Pages() const { return pages_; }
  // The view whose active command the pages serve; null once the sheet is closing.
  CLumivaneVw* GetView() const { return view_; }

  // Removes every page from the book, deletes the pages and forgets the view, then destroys
  // the window. The windows go at the next idle time (wx's deferred destruction), so a page
  // may close the sheet from inside its own button handler.
  void CloseSheet();

  bool Show(bool show = true) override;

 protected:
  // The sheet's own OK and Cancel are gone; a stray OK or Cancel event closes nothing.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  CLumivaneVw* view_;
  std::vector<std::unique_ptr<CommandPage>> pages_;
  bool grown_ = false;
};

}  // namespace lumivane
