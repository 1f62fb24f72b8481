/*
 * Splits the text of an editor control into pages and draws them on a printer or in a preview.
 * OnPreparePrinting measures the text once and records where each page starts; OnPrintPage later
 * draws the stretch between two starts, so it depends on that earlier pass. Both scale their DC by
 * the same rule, which keeps measured and drawn pages alike. Printing, preview and the setup
 * dialog work from one page setup held for the whole process.
 */
#include "TorvekRobotEditor/ui/editor_print.h"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include <algorithm>

#include "libQorm/mfc/controls/rich_edit_ctrl.h"

namespace robot_editor {

wxPageSetupDialogData& PageSetupData() {
  // Filled by the lambda on the first call. Callers get a reference, so assigning through it
  // changes the setup for all later prints.
  static wxPageSetupDialogData data = [] {
    wxPageSetupDialogData setup;
    setup.SetMarginTopLeft(wxPoint(15, 15));
    setup.SetMarginBottomRight(wxPoint(15, 15));
    setup.GetPrintData().SetPaperId(wxPAPER_A4);
    return setup;
  }();
  return data;
}

CEditorPrintout::CEditorPrintout(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title)
    : wxPrintout(title), m_ctrl(ctrl) {}

wxSize CEditorPrintout::ScreenPpi() {
  int x = 0;
  int y = 0;
  GetPPIScreen(&x, &y);
  return x > 0 && y > 0 ? wxSize(x, y) : wxSize(96, 96);
}

bool CEditorPrintout::ScaleToScreen(wxDC& dc) {
  const wxSize screen = ScreenPpi();
  int printerX = 0;
  int printerY = 0;
  GetPPIPrinter(&printerX, &printerY);
  // With no printer resolution the screen's is used, which makes that part of the scale 1.
  if (printerX <= 0 || printerY <= 0) {
    printerX = screen.x;
    printerY = screen.y;
  }
  const wxSize dcSize = dc.GetSize();
  int pageX = 0;
  int pageY = 0;
  GetPageSizePixels(&pageX, &pageY);
  if (pageX <= 0 || pageY <= 0) return false;
  // Two ratios multiplied: printer to screen resolution, and DC to page size, which differs from 1
  // in a preview. 600 against 96 ppi gives 6.25, and a preview at a quarter of the page size
  // brings it down to 1.5625.
  dc.SetUserScale(double(printerX) * dcSize.x / (double(screen.x) * pageX),
                  double(printerY) * dcSize.y / (double(screen.y) * pageY));
  return true;
}

void CEditorPrintout::OnPreparePrinting() {
  // Cleared before anything can fail, so a failed preparation leaves a page count of 0 and HasPage
  // refuses each page.
  m_pageStarts.clear();
  wxDC* dc = GetDC();
  if (dc == nullptr || !ScaleToScreen(*dc)) return;
  const wxSize screen = ScreenPpi();
  // The page and its margins in screen pixels.
  int mmX = 0;
  int mmY = 0;
  GetPageSizeMM(&mmX, &mmY);
  // An inch is 25.4 mm, so a 15 mm margin at 96 ppi becomes 56 pixels, the fraction being cut off.
  const auto toX = [&screen](int mm) { return static_cast<int>(mm * screen.x / 25.4); };
  const auto toY = [&screen](int mm) { return static_cast<int>(mm * screen.y / 25.4); };
  m_pageRect = wxRect(0, 0, toX(mmX), toY(mmY));
  const wxPageSetupDialogData& setup = PageSetupData();
  const int left = toX(setup.GetMarginTopLeft().x);
  const int top = toY(setup.GetMarginTopLeft().y);
  const int right = toX(setup.GetMarginBottomRight().x);
  const int bottom = toY(setup.GetMarginBottomRight().y);
  // Margins that use up the whole page still leave a rectangle of 1 pixel rather than an empty or
  // negative one.
  m_printRect = wxRect(left, top, std::max(1, m_pageRect.width - left - right),
                       std::max(1, m_pageRect.height - top - bottom));
  // Set before measuring, because the wrapping decides where pages end.
  m_ctrl.SetPrintColourMode(wxSTC_PRINT_BLACKONWHITE);
  m_ctrl.SetPrintWrapMode(wxSTC_WRAP_WORD);
  const int length = m_ctrl.GetLength();
  int start = 0;
  // The body runs at least once, so an empty text still has one page. Each pass formats without
  // drawing and gets the next page's start: page ends at 2100 and 4200 in 5000 bytes give the
  // starts 0, 2100 and 4200.
  do {
    m_pageStarts.push_back(start);
    const int next = m_ctrl.FormatRange(false, start, length, dc, dc, m_printRect, m_pageRect);
    if (next <= start) break;  // nothing more fits: stop rather than loop
    start = next;
  } while (start < length);
}

bool CEditorPrintout::HasPage(int page) {
  return page >= 1 && page <= GetPageCount();
}

void CEditorPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  *minPage = 1;
  *maxPage = std::max(1, GetPageCount());
  *selPageFrom = 1;
  *selPageTo = *maxPage;
}

bool CEditorPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  // Scaled again for each page, since the DC here need not be the one that was measured.
  if (dc == nullptr || !HasPage(page) || !ScaleToScreen(*dc)) return false;
  const int start = m_pageStarts[static_cast<std::size_t>(page - 1)];
  const int end = page < GetPageCount() ? m_pageStarts[static_cast<std::size_t>(page)]
                                        : m_ctrl.GetLength();
  m_ctrl.FormatRange(true, start, end, dc, dc, m_printRect, m_pageRect);
  return true;
}

void PrintControl(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title, bool prompt,
                  wxWindow* parent) {
  wxPrintDialogData data(PageSetupData().GetPrintData());
  wxPrinter printer(&data);
  CEditorPrintout printout(ctrl, title);
  // Printer choices are kept for next time only after a successful print; a cancelled or failed
  // one leaves the shared setup as it was.
  if (printer.Print(parent, &printout, prompt)) {
    PageSetupData().SetPrintData(printer.GetPrintDialogData().GetPrintData());
  }
}

void PreviewControl(qorm::mfc::CxRichEditCtrl& ctrl, const wxString& title, wxWindow* parent) {
  wxPrintDialogData data(PageSetupData().GetPrintData());
  // wxPrintPreview takes two printouts, one to show and one to print from the preview window. It
  // owns both, so deleting it frees them too; once the frame is made, the frame owns the preview.
  auto* preview = new wxPrintPreview(new CEditorPrintout(ctrl, title),
                                     new CEditorPrintout(ctrl, title), &data);
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new wxPreviewFrame(preview, parent, title, wxDefaultPosition, wxSize(800, 900));
  frame->Centre();
  frame->Initialize();
  frame->Show();
}

void ShowPageSetup(wxWindow* parent) {
  wxPageSetupDialog dialog(parent, &PageSetupData());
  if (dialog.ShowModal() == wxID_OK) PageSetupData() = dialog.GetPageSetupData();
}

}  // namespace robot_editor
