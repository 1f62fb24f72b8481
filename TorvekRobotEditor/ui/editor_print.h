// Printing the text of a view: the printout over the text control, print, quick print,
// preview and the page setup, with one page setup shared by the process.
#pragma once

#include <wx/print.h>

#include <vector>

class wxPageSetupDialogData;

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

// The page setup of the process (paper, orientation, margins in millimetres).
wxPageSetupDialogData& PageSetupData();

// The control's text in pages as the control lays it out (font, line numbers), black on
// white whatever the skin.
class CEditorPrintout : public wxPrintout {
 public:
  CEditorPrintout(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title);

  void OnPreparePrinting() override;
  bool OnPrintPage(int page) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  int GetPageCount() const { return static_cast<int>(m_pageStarts.size()); }

 private:
  // The screen's pixels per inch (96 when unknown).
  wxSize ScreenPpi();
  // Scales the DC so that one logical unit is a screen pixel; false without a page size.
  bool ScaleToScreen(wxDC& dc);

  qorm::mfc::CxRichEditCtrl& m_ctrl;
  wxRect m_pageRect;
  wxRect m_printRect;
  std::vector<int> m_pageStarts;  // byte position where each page starts
};

// Print (with the print dialog when `prompt`), quick print (without), and preview in a
// window of its own. A failed print is reported by the toolkit's printing.
void PrintControl(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title, bool prompt,
                  wxWindow* parent);
void PreviewControl(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title, wxWindow* parent);
// The page setup dialog over PageSetupData.
void ShowPageSetup(wxWindow* parent);

}  // namespace robot_editor
