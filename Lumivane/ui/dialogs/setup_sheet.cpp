/*
 * Runs the settings sheet and draws the banner at the top of its pages. RunSetupSheet gives each
 * page a copy of the user settings, shows the sheet modally and, after OK, passes what the pages
 * hold to StoreSetupSheet. The system page also gets a reference to `profile.system`, which its
 * advanced editor changes directly.
 */
#include "Lumivane/ui/dialogs/setup_sheet.h"

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/dialogs/setup_disp_page.h"
#include "Lumivane/ui/dialogs/setup_system_page.h"
#include "libQorm/mfc/dialogs/property_sheet.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

// The text is kept as the window's label, where OnPaint fetches it. A full repaint on resize is
// needed because the gradient spans the whole width.
CSetupBanner::CSetupBanner(wxWindow* parent, wxWindowID id, const wxString& text)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
  SetLabel(text);
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxFont font = GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  SetFont(font);
  // Measured after the bold font is set, so the height fits the text as drawn: 16 pixels of text
  // and an unscaled margin of 14 give 30.
  SetMinSize(wxSize(-1, GetTextExtent(text).y + qorm::mfc::ScaleY(14)));
  Bind(wxEVT_PAINT, &CSetupBanner::OnPaint, this);
}

void CSetupBanner::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect r = GetClientRect();
  // The banner: slate blue fading to a darker tone, a thin light line along the bottom.
  dc.GradientFillLinear(r, wxColour(72, 96, 128), wxColour(32, 44, 64), wxEAST);
  dc.SetPen(wxPen(wxColour(120, 150, 190)));
  // DrawLine leaves out its end point, hence the extra pixel on the right.
  dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight() + 1, r.GetBottom());
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxColour(228, 228, 228));
  const wxSize text = dc.GetTextExtent(GetLabel());
  dc.DrawText(GetLabel(), qorm::mfc::ScaleX(10), (r.height - text.y) / 2);
}

namespace {

// The tree's five images: three sheets of paper, the general settings and the screen.
constexpr qorm::mfc::PictureName kTreePictures[] = {
    {0, "text-x-generic"}, {1, "text-x-generic"},  {2, "text-x-generic"},
    {3, "preferences-system"}, {4, "video-display"},
};

}  // namespace

// An image's index is its row's position in the table, since Add appends. The caller owns the
// returned list.
wxImageList* MakeSetupImageList() {
  auto* images = new wxImageList(16, 16, true);
  for (const qorm::mfc::PictureName& row : kTreePictures) {
    images->Add(qorm::mfc::LoadPicture(row.icon, 16));
  }
  return images;
}

int RunSetupSheet(wxWindow* parent, CLumivaneDoc& doc, ViewerProfile& profile) {
  qorm::mfc::CxPropertySheet sheet(L"設定", parent, 0, qorm::mfc::PropertySheetLook::kTree);
  auto* book = dynamic_cast<wxTreebook*>(sheet.GetBookCtrl());
  if (book == nullptr) return wxID_CANCEL;
  auto* system = new CSetupSystemPage(book, SetupSystemValues::From(profile.user), profile.system);
  auto* disp = new CSetupDispPage(book, SetupDispValues::From(profile.user));
  // AssignImageList hands the list over to the book, which deletes it.
  book->AssignImageList(MakeSetupImageList());
  sheet.AddPage(system, L"全般");
  sheet.AddPage(disp, L"画面");
  // Page numbers follow the order of the AddPage calls above.
  book->SetPageImage(0, 3);
  book->SetPageImage(1, 4);
  book->GetTreeCtrl()->SetMinSize(wxSize(qorm::mfc::ScaleX(180), -1));
  // The book sizes itself by the page it shows first: both pages get the larger one's size.
  wxSize pageSize = system->GetBestSize();
  // IncTo takes the larger width and the larger height separately: 300x400 and 350x380 give
  // 350x400.
  pageSize.IncTo(disp->GetBestSize());
  system->SetMinSize(pageSize);
  disp->SetMinSize(pageSize);
  sheet.RemoveHelpButton();
  if (wxButton* apply = sheet.GetApplyButton()) apply->Hide();
  sheet.Layout();
  if (sheet.ShowModal() != wxID_OK) return wxID_CANCEL;
  // The pages belong to the sheet, a local object, so they still exist after ShowModal and their
  // values can be read here.
  StoreSetupSheet(system->GetValues(), disp->GetValues(), profile.user, doc);
  return wxID_OK;
}

}  // namespace lumivane
