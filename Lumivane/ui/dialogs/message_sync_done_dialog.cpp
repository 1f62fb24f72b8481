/*
 * Tells the user that a synchronisation has finished and offers two check boxes, whose state
 * travels through closeApp and doNotShowAgain. DoModal builds the window once, sets the boxes from
 * the members and runs it; OnOK copies the boxes back, so another way out leaves both members as
 * they were. The banner behind the header text is drawn in code at whatever size the strip has.
 */
#include "Lumivane/ui/dialogs/message_sync_done_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {
namespace {

constexpr wchar_t kCaption[] = L"VELMORA for Visual Components";
constexpr wchar_t kHeaderText[] = L"VELMORA for Visual Componentsへの同期が完了しました";

// The strip at the top: the header picture stretched across, the header text on it.
class HeaderStrip : public wxPanel {
 public:
  HeaderStrip(wxWindow* parent, const wxSize& size) : wxPanel(parent, wxID_ANY) {
    // The handler below covers the whole client area with the picture, so no separate erasing is
    // needed, and the buffered DC requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      const wxSize client = GetClientSize();
      // The picture is kept between paints and drawn anew only when the strip's size has changed.
      if (!picture_.IsOk() || picture_.GetSize() != client) {
        picture_ = CMessageSyncDoneDialog::HeaderBitmap(client.x, client.y);
      }
      dc.DrawBitmap(picture_, 0, 0);
    });
  }

 private:
  wxBitmap picture_;
};

}  // namespace

wxBitmap CMessageSyncDoneDialog::HeaderBitmap(int width, int height) {
  // A bitmap needs at least one pixel each way, and a strip not yet laid out may report zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  // A deep blue band, lighter to the right, with a path running into a finished mark.
  dc.GradientFillLinear(wxRect(0, 0, width, height), wxColour(24, 44, 78), wxColour(22, 96, 138),
                        wxEAST);
  // Without a graphics context the gradient alone remains. The context lives only inside this
  // block, so its drawing is finished before the bitmap is released below.
  if (std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc)); gc) {
    const double w = width;
    const double h = height;
    gc->SetPen(wxPen(wxColour(255, 255, 255, 48), std::max(1, height / 16)));
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(w * 0.55, h * 0.85);
    // The curve ends 0.9 of the height from the right edge, just short of the circle. At 420 by 56
    // that is x = 369.6, while the circle, with centre 389.2 and radius 16.8, begins at 372.4.
    path.AddCurveToPoint(w * 0.65, h * 0.15, w * 0.72, h * 0.95, w - h * 0.9, h * 0.5);
    gc->StrokePath(path);
    const double r = h * 0.3;
    const double cx = w - h * 0.55;
    const double cy = h * 0.5;
    gc->SetPen(wxPen(wxColour(120, 210, 140), std::max(2, height / 14)));
    gc->SetBrush(wxBrush(wxColour(40, 150, 90)));
    gc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    gc->SetPen(wxPen(wxColour(240, 250, 240), std::max(2, height / 12)));
    wxGraphicsPath tick = gc->CreatePath();
    // The tick's points are fractions of the radius, so it grows with the circle and stays inside
    // it.
    tick.MoveToPoint(cx - r * 0.5, cy);
    tick.AddLineToPoint(cx - r * 0.1, cy + r * 0.4);
    tick.AddLineToPoint(cx + r * 0.55, cy - r * 0.4);
    gc->StrokePath(tick);
  }
  // The bitmap must be deselected from the DC before others may use it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap CMessageSyncDoneDialog::OptionsIcon(int size) {
  return qorm::mfc::LoadPicture("preferences-system", size);
}

CMessageSyncDoneDialog::CMessageSyncDoneDialog(wxWindow* parent) : baseDialog(kTemplateId, parent) {
  BindDialogInt(kSyncDoneCloseAppName, &closeApp, 0);
}

void CMessageSyncDoneDialog::Build() {
  // On failure the handle stays null, which is how DoModal learns that there is no window to show.
  if (!Create(kCaption, wxDEFAULT_DIALOG_STYLE)) return;
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);

  const int stripHeight = qorm::mfc::ScaleY(56);
  auto* strip = new HeaderStrip(this, wxSize(qorm::mfc::ScaleX(420), stripHeight));
  header_ = new qorm::mfc::CxStatic(strip, kHeaderTextId, kHeaderText);
  wxFont bigger = header_->GetFont();
  bigger.SetPointSize(bigger.GetPointSize() + 1);
  bigger.SetWeight(wxFONTWEIGHT_BOLD);
  // The font has to be set before the strip's width is computed, because GetBestSize measures the
  // text in its current font. With a gap of 7 and a height of 56, a text 400 wide asks for 400 +
  // 28 + 56 = 484, more than the minimum of 420.
  header_->SetFont(bigger);
  // The text keeps clear of the mark at the right end of the picture.
  strip->SetMinSize(
      wxSize(std::max(qorm::mfc::ScaleX(420), header_->GetBestSize().x + gap * 4 + stripHeight),
             stripHeight));
  auto* stripSizer = new wxBoxSizer(wxHORIZONTAL);
  stripSizer->Add(header_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap * 2);
  strip->SetSizer(stripSizer);
  page->Add(strip, 0, wxEXPAND);

  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, L"オプション");
  wxStaticBox* box = group->GetStaticBox();
  // The controls in the group are children of the static box itself, as wx recommends for a static
  // box sizer.
  group->Add(new wxStaticBitmap(box, wxID_ANY, OptionsIcon(qorm::mfc::ScaleX(32))), 0,
             wxALIGN_TOP | wxALL, gap);
  auto* checks = new wxBoxSizer(wxVERTICAL);
  checks->Add(new wxCheckBox(box, kCloseAppId, L"このアプリケーションを終了する"), 0,
              wxTOP | wxBOTTOM, gap);
  checks->Add(new wxCheckBox(box, kDoNotShowAgainId, L"次回から表示しない"), 0, wxBOTTOM, gap);
  group->Add(checks, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  page->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);

  auto* ok = new wxButton(this, wxID_OK, L"OK");
  page->Add(ok, 0, wxALIGN_RIGHT | wxALL, gap * 2);
  SetSizerAndFit(page);
  ok->SetDefault();
  ok->SetFocus();
  SetCenterOnStart(true, GetParent());
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    // Skip keeps the default initialisation running besides OnInitDialog.
    event.Skip();
    OnInitDialog();
  });
}

void CMessageSyncDoneDialog::OnInitDialog() {
  if (header_ != nullptr) {
    // A transparent background lets the strip's picture show behind the text.
    header_->SetTransparent(true).SetTextColor(
        qorm::mfc::Rgb(kHeaderTextRed, kHeaderTextGreen, kHeaderTextBlue));
  }
  // The information sound of the desktop.
  wxBell();
}

int CMessageSyncDoneDialog::DoModal() {
  if (GetHandle() == nullptr) Build();
  // A second look at the handle catches a failed Build; the caller then gets the same answer as
  // for a cancelled dialog.
  if (GetHandle() == nullptr) return wxID_CANCEL;
  // Set on every run, because a reused window could still show ticks from a run that was
  // cancelled.
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kCloseAppId)))
    check->SetValue(closeApp != 0);
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kDoNotShowAgainId)))
    check->SetValue(doNotShowAgain != 0);
  return ShowModal();
}

void CMessageSyncDoneDialog::OnOK() {
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kCloseAppId)))
    closeApp = check->GetValue() ? 1 : 0;
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kDoNotShowAgainId)))
    doNotShowAgain = check->GetValue() ? 1 : 0;
  // The base class ends the dialog, so the boxes are read first.
  baseDialog::OnOK();
}

}  // namespace lumivane
