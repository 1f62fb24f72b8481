/*
 * Builds a command page with two mode buttons and four action buttons, and draws their 24 by 24
 * pictures in code. The chosen mode is kept in the active command's chainPageMode, not in the
 * page. A mode click stores it there, redraws both mode pictures and then sends sub-command 0,
 * while the action buttons send codes 1 to 4. With no active command the page shows chain mode and
 * clicks reach no command.
 */
#include "Lumivane/app/command_page_chain.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/app/command_base.h"
#include "libQorm/mfc/button.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

namespace {

struct ButtonSpec {
  int id;
  const wchar_t* text;
  int image;
};

// The image is the picture of the mode while it is off; ShowMode swaps in the next id when it is
// on, 393 to 394 or 395 to 396.
constexpr ButtonSpec kModeButtons[] = {{CCommandPage_Chain::kChainId, L"チェイン", 393},
                                       {CCommandPage_Chain::kSingleId, L"単一", 395}};
constexpr ButtonSpec kActionButtons[] = {
    {CCommandPage_Chain::kReverseId, L"反転", 397},
    {CCommandPage_Chain::kReverseAllId, L"全て反転", 413},
    {CCommandPage_Chain::kDeselectId, L"選択解除", 398},
    {CCommandPage_Chain::kDeselectAllId, L"全て選択解除", 399}};

// The head's strokes run back from x1, against the direction of the line. Arrow(dc, 4, 8, 20) has
// d = -4, so they end at (16, 4) and (16, 12).
void Arrow(wxDC& dc, int x0, int y, int x1) {
  dc.DrawLine(x0, y, x1, y);
  const int d = x1 > x0 ? -4 : 4;
  dc.DrawLine(x1, y, x1 + d, y - 4);
  dc.DrawLine(x1, y, x1 + d, y + 4);
}

}  // namespace

wxBitmap CCommandPage_Chain::DrawImage(int id) {
  wxBitmap bitmap(24, 24);
  wxMemoryDC dc(bitmap);
  // 394 and 396 are the chain and single images of the mode that is on.
  const bool on = id == 394 || id == 396;
  dc.SetBackground(wxBrush(on ? wxColour(255, 224, 160) : wxColour(240, 240, 240)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(0, 64, 160), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (id) {
    case 393:
    case 394: {  // a chain of three edges
      const wxPoint points[] = {{3, 19}, {9, 6}, {15, 17}, {21, 4}};
      dc.DrawLines(4, points);
      break;
    }
    case 395:
    case 396:  // one edge between two ends
      dc.DrawLine(4, 18, 20, 6);
      dc.DrawCircle(4, 18, 2);
      dc.DrawCircle(20, 6, 2);
      break;
    case 397:  // one edge turned round
      Arrow(dc, 4, 8, 20);
      Arrow(dc, 20, 16, 4);
      break;
    case 413:  // all edges turned round
      Arrow(dc, 4, 5, 20);
      Arrow(dc, 20, 12, 4);
      Arrow(dc, 4, 19, 20);
      break;
    case 398:
    case 399: {  // a cross over one edge, or over a chain
      if (id == 398) {
        dc.DrawLine(3, 12, 21, 12);
      } else {
        const wxPoint points[] = {{3, 19}, {9, 6}, {15, 17}, {21, 4}};
        dc.DrawLines(4, points);
      }
      // The pen changes only after the edge or chain is drawn, so just the cross is red.
      dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
      dc.DrawLine(6, 6, 18, 18);
      dc.DrawLine(18, 6, 6, 18);
      break;
    }
    default:
      break;
  }
  // The bitmap must leave the memory DC before it is handed on, since wx does not let a selected
  // bitmap be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CCommandPage_Chain::CCommandPage_Chain(wxWindow* book) : CCommandPage(book, kChainPageId) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  const auto group = [&](int headingId, const wchar_t* heading, const auto& buttons, int columns) {
    page->Add(new wxStaticText(this, headingId, heading), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
              gap);
    auto* grid = new wxGridSizer(columns, gap, gap);
    for (const ButtonSpec& spec : buttons) {
      auto* button = new qorm::mfc::CxButton(this, spec.id, spec.text, wxDefaultPosition,
                                             wxSize(qorm::mfc::ScaleX(120), -1));
      button->SetIconBitmap(DrawImage(spec.image));
      grid->Add(button, 0, wxEXPAND);
    }
    page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    AddControlId(kHeadingLabels, headingId);
  };
  group(kModeHeadingId, L" 選択モード", kModeButtons, 2);
  group(kActionHeadingId, L" 操作", kActionButtons, 2);
  AddOkCancel(*page);
  SetSizer(page);
  // Runs once both groups have listed their headings and placed them in sizers; a heading added
  // later would keep its plain look.
  InitLabels();

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The mode is stored first, so the command already sees the new value when sub-command 0
        // arrives.
        SetMode(kChainMode);
        SubCommand(0);
      },
      kChainId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        SetMode(kSingleMode);
        SubCommand(0);
      },
      kSingleId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(1); }, kReverseId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(2); }, kReverseAllId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(3); }, kDeselectId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SubCommand(4); }, kDeselectAllId);
  // The sheet sets the page up after it took it: the command's mode is known then.
  CallAfter([this] { ShowMode(); });
}

int CCommandPage_Chain::GetMode() const {
  const CommandBase* command = ActiveCommand();
  return command != nullptr ? command->chainPageMode : kChainMode;
}

// ShowMode reads the mode back through GetMode, so without an active command a click on the single
// button still leaves the chain button lit.
void CCommandPage_Chain::SetMode(int mode) {
  if (CommandBase* command = ActiveCommand()) command->chainPageMode = mode;
  ShowMode();
}

void CCommandPage_Chain::ShowMode() {
  const bool chain = GetMode() == kChainMode;
  // Through the button's own picture, so that a change of skin keeps it.
  if (auto* button = dynamic_cast<qorm::mfc::CxButton*>(FindWindow(kChainId))) {
    button->SetIconBitmap(DrawImage(chain ? 394 : 393));
    button->Refresh();
  }
  if (auto* button = dynamic_cast<qorm::mfc::CxButton*>(FindWindow(kSingleId))) {
    button->SetIconBitmap(DrawImage(chain ? 395 : 396));
    button->Refresh();
  }
}

void CCommandPage_Chain::SubCommand(int code) {
  if (CommandBase* command = ActiveCommand()) command->OnSubCommand(code, 0);
}

}  // namespace lumivane
