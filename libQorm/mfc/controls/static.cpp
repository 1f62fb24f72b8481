/*
 * Draws a text label entirely by itself. The setters store a colour, a font change or a flag and
 * ask for a repaint; GetLook gathers that state into a StaticLook, PlanStaticPaint turns it into
 * an optional fill and a list of text passes, and OnPaint carries the plan out. Timer events only
 * flip the blink phase, which reaches the screen through the same path. A click either opens the
 * label's text as a web link or sends a notification to the parent.
 */
#include "libQorm/mfc/controls/static.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textwrapper.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/process.h"
#include "libQorm/string/code_page.h"

namespace qorm::mfc {

wxDEFINE_EVENT(EVT_STATIC_NOTIFY, wxCommandEvent);

namespace {

ColorRef SystemColor(wxSystemColour which) {
  return FromWxColour(wxSystemSettings::GetColour(which));
}

// Collects the lines of a text wrapped to a width, as the window's font measures them.
class LineCollector : public wxTextWrapper {
 public:
  std::vector<wxString> lines;

 protected:
  void OnOutputLine(const wxString& line) override { lines.push_back(line); }
};

// Wrap hands each finished line to OnOutputLine, and the lines are joined again with newlines
// between them and none at the end. DrawLabel breaks text only at newlines, so the wrapping has to
// be written into the text before drawing.
wxString Wrapped(wxWindow* window, const wxString& text, int width) {
  LineCollector collector;
  collector.Wrap(window, text, width);
  wxString out;
  for (size_t i = 0; i < collector.lines.size(); ++i) {
    if (i > 0) out += L'\n';
    out += collector.lines[i];
  }
  return out;
}

}  // namespace

// The whole label is repainted on a resize because centred, right-aligned and wrapped text depends
// on the client size, not only on the newly uncovered strip.
CxStatic::CxStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                   const wxSize& size, unsigned style)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      text_color_(SystemColor(wxSYS_COLOUR_WINDOWTEXT)),
      style_(style) {
  // wxAutoBufferedPaintDC requires this style; it also stops wx from erasing the background before
  // the paint event.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetLabel(label);
  // Has to follow SetLabel: a size left at its default is filled in from the best size, which is
  // measured from the label.
  SetInitialSize(size);
  Bind(wxEVT_PAINT, &CxStatic::OnPaint, this);
  Bind(wxEVT_TIMER, &CxStatic::OnTimer, this);
  Bind(wxEVT_LEFT_DOWN, &CxStatic::OnLeftDown, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CxStatic::OnSysColourChanged, this);
}

void CxStatic::RedrawNow() {
  // Refresh only marks the label as dirty; Update then paints it before the setter returns.
  Refresh();
  Update();
}

CxStatic& CxStatic::SetTextColor(ColorRef color) {
  text_color_ = color;
  RedrawNow();
  return *this;
}

CxStatic& CxStatic::SetBkColor(ColorRef color) {
  background_ = color;
  Refresh();
  return *this;
}

CxStatic& CxStatic::SetFontBold(bool /*bold*/) {
  wxFont font = GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  SetFont(font);
  // Bold text can be wider, so a best size cached for the old font no longer holds.
  InvalidateBestSize();
  RedrawNow();
  return *this;
}

CxStatic& CxStatic::SetFontUnderline(bool /*underline*/) {
  wxFont font = GetFont();
  font.SetUnderlined(true);
  SetFont(font);
  RedrawNow();
  return *this;
}

CxStatic& CxStatic::SetTransparent(bool /*transparent*/) {
  transparent_ = true;
  RedrawNow();
  return *this;
}

CxStatic& CxStatic::SetBlinkMode(int mode) {
  blink_mode_ = mode;
  Refresh();
  return *this;
}

CxStatic& CxStatic::SetEngraved(bool engraved, bool emboss_up) {
  engraved_ = engraved;
  emboss_up_ = emboss_up;
  Refresh();
  return *this;
}

CxStatic& CxStatic::SetHyperlink(bool hyperlink) {
  hyperlink_ = hyperlink;
  return *this;
}

CxStatic& CxStatic::SetBaselineCentred(bool centred) {
  baseline_centred_ = centred;
  Refresh();
  return *this;
}

CxStatic& CxStatic::SetFrameworkPainting(bool on) {
  framework_painting_ = on;
  Refresh();
  return *this;
}

// With framework painting on, only the face and text colours are filled in and the other fields
// keep the defaults of StaticLook. The values given to the setters stay stored and count again
// once it is off. System colours are looked up on each call, so a changed colour scheme shows at
// the next painting.
StaticLook CxStatic::GetLook() const {
  StaticLook look;
  look.face = SystemColor(wxSYS_COLOUR_BTNFACE);
  if (framework_painting_) {
    look.text = SystemColor(wxSYS_COLOUR_WINDOWTEXT);
    return look;
  }
  look.text = text_color_;
  look.background = background_;
  look.button_text = SystemColor(wxSYS_COLOUR_BTNTEXT);
  look.transparent = transparent_;
  look.blink_mode = blink_mode_;
  look.blink_phase = blink_phase_;
  look.engraved = engraved_;
  look.emboss_up = emboss_up_;
  look.baseline_centred = baseline_centred_;
  return look;
}

// Does not test hyperlink_; only the click handler does, so a caller can open the text of a label
// that does not react to clicks.
bool CxStatic::OpenHyperlink() const {
  return platform::OpenWebLink(string::WideToUtf8(GetLabel().ToStdWstring()));
}

// Measures the label at its own line breaks, without word wrapping, and adds 2 pixels each way: a
// text of 80 x 16 gives 82 x 18.
wxSize CxStatic::DoGetBestClientSize() const {
  wxClientDC dc(const_cast<CxStatic*>(this));
  dc.SetFont(GetFont());
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetMultiLineTextExtent(GetLabel(), &width, &height);
  return wxSize(width + 2, height + 2);
}

void CxStatic::OnPaint(wxPaintEvent& /*event*/) {
  const StaticLook look = GetLook();
  const StaticPaintPlan plan = PlanStaticPaint(look);
  // A transparent label draws straight onto the window; any other is buffered.
  std::unique_ptr<wxPaintDC> direct;
  // Both pointers live until the function returns, as dc only borrows from the one that is made.
  // The buffered one copies its picture to the window when destroyed, so the early return below
  // still shows its text.
  std::unique_ptr<wxAutoBufferedPaintDC> buffered;
  wxDC* dc = nullptr;
  if (look.transparent) {
    direct = std::make_unique<wxPaintDC>(this);
    dc = direct.get();
  } else {
    buffered = std::make_unique<wxAutoBufferedPaintDC>(this);
    dc = buffered.get();
  }
  const wxRect client(GetClientSize());
  if (plan.fill) {
    dc->SetBackground(wxBrush(ToWxColour(*plan.fill)));
    dc->Clear();
  }
  dc->SetFont(GetFont());
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  const wxString label = GetLabel();
  if (look.baseline_centred && !framework_painting_) {
    // The text starts at the centre of the client area, its baseline through that centre.
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    dc->GetTextExtent(label, &width, &height, &descent);
    dc->SetTextForeground(ToWxColour(plan.passes.front().color));
    // DrawText takes the top of the text, so the height above the baseline is subtracted. In a 100
    // x 40 client area, a text 16 high with a descent of 4 starts at x 50, y 20 - 12 = 8, which
    // puts the baseline at 20.
    dc->DrawText(label, client.width / 2, client.height / 2 - (height - descent));
    return;
  }
  const StaticTextFormat format = StaticTextFormatOf(style_, label.ToStdWstring());
  int alignment = format.align == StaticAlign::kCenter  ? wxALIGN_CENTRE_HORIZONTAL
                  : format.align == StaticAlign::kRight ? wxALIGN_RIGHT
                                                        : wxALIGN_LEFT;
  wxString text = label;
  text.Replace(L"\r\n", L"\n");
  // Vertical centring wins over word wrap: the breaks become spaces and the text is drawn as one
  // line.
  if (format.vertical_centre) {
    alignment |= wxALIGN_CENTRE_VERTICAL;
    text.Replace(L"\n", L" ");
  } else if (format.word_wrap) {
    text = Wrapped(this, text, client.width);
  }
  // Later passes are drawn over earlier ones, so the order of the plan matters. An offset shifts
  // the whole rectangle, which keeps the alignment the same for each copy.
  for (const StaticTextPass& pass : plan.passes) {
    dc->SetTextForeground(ToWxColour(pass.color));
    wxRect at = client;
    at.Offset(pass.dx, pass.dy);
    dc->DrawLabel(text, at, alignment);
  }
}

// The phase flips whatever the blink mode is; GetLook passes both on to the paint plan.
void CxStatic::OnTimer(wxTimerEvent& event) {
  blink_phase_ = !blink_phase_;
  RedrawNow();
  event.Skip();
}

void CxStatic::OnLeftDown(wxMouseEvent& event) {
  if (hyperlink_) {
    OpenHyperlink();
  } else if (GetParent() != nullptr) {
    wxCommandEvent notify(EVT_STATIC_NOTIFY, GetId());
    notify.SetEventObject(this);
    notify.SetInt(kStaticClickNotification);
    // Goes through the parent's event handler, so handlers pushed onto the parent see it too, and
    // it is processed before this call returns.
    GetParent()->GetEventHandler()->ProcessEvent(notify);
  }
  event.Skip();
}

void CxStatic::OnSysColourChanged(wxSysColourChangedEvent& event) {
  RedrawNow();
  event.Skip();
}

}  // namespace qorm::mfc
