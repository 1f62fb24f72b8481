/*
 * Shows the start height and thickness of an extrusion and stores them in
 * CommandExtrude::Parameters() once both are acceptable. The fields carry no range validator, so
 * OnKillActive reads and checks each one itself after the base class's check. Results wait in a
 * local array until both have passed, so a bad thickness cannot leave a new start height stored
 * beside the old thickness.
 */
#include "Lumivane/ui/command_page_extrude.h"

#include <wx/dcmemory.h>

#include <cmath>
#include <optional>

#include "Lumivane/doc/commands/command_extrude.h"
#include "Lumivane/doc/commands/extrude_models.h"
#include "Lumivane/ui/command_page_fields.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace lumivane {

using namespace command_page_fields;

namespace {

constexpr wchar_t kNotANumberMessage[] = L"数値を入力して下さい。";

// The number field `id` holds, its expression evaluated first; nothing when it holds none.
std::optional<double> ReadNumber(wxWindow& page, int id) {
  auto* edit = dynamic_cast<qorm::mfc::CxEdit*>(page.FindWindow(id));
  // A missing control counts as a field without a number, so the page is refused and no zero is
  // stored.
  if (edit == nullptr) return std::nullopt;
  // Enter reaches OnOK through the key hook while the focus stays in the field, so the text may
  // still be the typed expression; Commit comes before the parse for that reason.
  edit->Commit();
  return qorm::mfc::ParseFieldNumber(edit->GetValue().ToStdWstring());
}

}  // namespace

wxBitmap CCommandPage_Extrude::DrawPicture() {
  wxBitmap bitmap(160, 72);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The ground line at the start height, and the plate on it seen obliquely: its top face,
  // its front face and its right face, with a round hole through it.
  dc.SetPen(wxPen(wxColour(0, 64, 160), 1, wxPENSTYLE_SHORT_DASH));
  dc.DrawLine(4, 60, 124, 60);
  dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
  dc.SetBrush(wxBrush(wxColour(255, 224, 224)));
  // Depth is a shift of 20 right and 16 up: (20, 30) goes to (40, 14) here, and (84, 60) to (104,
  // 44) on the right face. Keep the shift the same in both, or the faces no longer meet.
  const wxPoint top[] = {{20, 30}, {84, 30}, {104, 14}, {40, 14}};
  dc.DrawPolygon(4, top);
  dc.SetBrush(wxBrush(wxColour(240, 170, 170)));
  const wxPoint front[] = {{20, 30}, {84, 30}, {84, 60}, {20, 60}};
  dc.DrawPolygon(4, front);
  const wxPoint side[] = {{84, 30}, {104, 14}, {104, 44}, {84, 60}};
  dc.DrawPolygon(4, side);
  dc.SetBrush(*wxWHITE_BRUSH);
  // Centred on the top face at (62, 22), the mean of its four corners.
  dc.DrawEllipse(52, 18, 20, 8);
  // The thickness from the start height to the top.
  dc.SetPen(wxPen(*wxBLACK, 1));
  // Runs from y 60 to y 30, the same height as the front face, so a change to the plate must be
  // made here too.
  dc.DrawLine(116, 60, 116, 30);
  dc.DrawLine(113, 33, 116, 30);
  dc.DrawLine(119, 33, 116, 30);
  dc.DrawLine(113, 57, 116, 60);
  dc.DrawLine(119, 57, 116, 60);
  dc.DrawLine(108, 30, 124, 30);
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(wxFontInfo(8));
  dc.DrawText(L"厚み", 122, 38);
  dc.DrawText(L"開始Z", 124, 56);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CCommandPage_Extrude::CCommandPage_Extrude(wxWindow* book) : CCommandPage(book, kExtrudePageId) {
  const ExtrudeParameters& values = CommandExtrude::Parameters();
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  wxFlexGridSizer* grid = AddHeaderAndFieldGrid(*this, *page, DrawPicture());
  // Both fields accept negative numbers, as the later check looks only at the magnitude.
  AddFreeNumberField(*this, *grid, kExtrudeStartZItem, L"開始Z高さ", values.startZ);
  AddFreeNumberField(*this, *grid, kExtrudeThicknessItem, L"厚み", values.thickness);
  page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
  AddOkCancel(*page);
  SetSizer(page);
  InitLabels();
}

bool CCommandPage_Extrude::OnKillActive() {
  if (!CCommandPage::OnKillActive()) return false;
  double read[2] = {0, 0};
  const int ids[2] = {kExtrudeStartZItem, kExtrudeThicknessItem};
  for (int i = 0; i < 2; ++i) {
    const std::optional<double> value = ReadNumber(*this, ids[i]);
    // Beyond the limit the facets would lie at an infinite height.
    const bool inRange = value && std::abs(*value) <= kExtrudeValueLimit;
    // An empty field has no value and gets the "not a number" message; a number beyond the limit
    // gets the range message. NaN fails the comparison as well and is refused.
    if (!inRange) {
      qorm::mfc::ShowWarningMessage(
          value ? qorm::mfc::NumberRangeMessage(-kExtrudeValueLimit, kExtrudeValueLimit)
                : std::wstring(kNotANumberMessage),
          wxGetTopLevelParent(this));
      // The first bad field takes the focus and ends the loop, so with both wrong the start height
      // is reported first.
      if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(ids[i]))) {
        edit->SetFocus();
        edit->SelectAll();
      }
      return false;
    }
    read[i] = *value;
  }
  ExtrudeParameters& values = CommandExtrude::Parameters();
  values.startZ = read[0];
  values.thickness = read[1];
  return true;
}

}  // namespace lumivane
