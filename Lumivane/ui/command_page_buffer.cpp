/*
 * Shows the buffer command's settings and writes them back to CommandBuffer::Parameters(), which
 * the constructor and OnKillActive both use. The controls are filled once, on construction, and
 * stored only when the base class accepts the page. OnOK relies on that order, since the command
 * executes right after the store.
 */
#include "Lumivane/ui/command_page_buffer.h"

#include <wx/dcmemory.h>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/ui/command_page_fields.h"

namespace lumivane {

using namespace command_page_fields;

wxBitmap CCommandPage_Buffer::DrawPicture() {
  wxBitmap bitmap(160, 72);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The picked chain, and its band: the left width above it, the right width below.
  dc.SetPen(wxPen(wxColour(0, 64, 160), 1, wxPENSTYLE_SHORT_DASH));
  dc.DrawLine(20, 40, 140, 40);
  dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // The outline covers y 16 to 56 around the chain at 40, so the left width is drawn 24 high and
  // the right one 16.
  dc.DrawRectangle(20, 16, 121, 41);
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(wxFontInfo(8));
  dc.DrawText(L"左側", 64, 2);
  dc.DrawText(L"右側", 64, 57);
  // The bitmap has to leave the memory DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CCommandPage_Buffer::CCommandPage_Buffer(wxWindow* book) : CCommandPage(book, kBufferPageId) {
  const BufferParameters& values = CommandBuffer::Parameters();
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  wxFlexGridSizer* grid = AddHeaderAndFieldGrid(*this, *page, DrawPicture());
  AddNumberField(*this, *grid, kLeftWidthItem, L"左側", values.leftWidth, kMinWidth, kMaxWidth);
  AddNumberField(*this, *grid, kRightWidthItem, L"右側", values.rightWidth, kMinWidth, kMaxWidth);
  page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
  page->Add(AddRadioPair(*this, L"コーナー", kCornerFlatId, L"フラット", kCornerRoundId,
                         L"ラウンド", values.corner),
            0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
  // The end treatment is kept but not offered: the band's ends are always straight.
  wxSizer* ends =
      AddRadioPair(*this, L"端部", kEndFlatId, L"フラット", kEndRoundId, L"ラウンド", values.end);
  page->Add(ends, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
  // The hidden radios still exist, so OnKillActive reads the stored end value back from them;
  // without them RadioValue would return 0 and overwrite it. The row must already be in `page` for
  // Show to find it, and the last argument makes the search include nested sizers.
  page->Show(ends, false, true);
  page->Add(AddRadioPair(*this, L"包絡線", kEnvelopeOffId, L"しない", kEnvelopeOnId, L"する",
                         values.envelope),
            0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
  AddOkCancel(*page);
  SetSizer(page);
  InitLabels();
}

bool CCommandPage_Buffer::OnKillActive() {
  // On a refusal the function leaves before the first assignment, so the former settings stay
  // whole.
  if (!CCommandPage::OnKillActive()) return false;
  BufferParameters& values = CommandBuffer::Parameters();
  values.leftWidth = FieldNumber(*this, kLeftWidthItem);
  values.rightWidth = FieldNumber(*this, kRightWidthItem);
  // The second radio of each pair carries the value: round checked gives 1, flat gives 0.
  values.corner = RadioValue(*this, kCornerRoundId);
  values.end = RadioValue(*this, kEndRoundId);
  values.envelope = RadioValue(*this, kEnvelopeOnId);
  return true;
}

}  // namespace lumivane
