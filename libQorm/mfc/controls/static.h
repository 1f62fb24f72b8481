// The label control: own colours and font, blinking, engraved text, and web links.
#pragma once

#include <wx/control.h>
#include <wx/event.h>

#include <optional>
#include <string>

#include "libQorm/mfc/skin/static_style.h"
#include "libQorm/mfc/skin/theme.h"

class wxTimerEvent;

namespace qorm::mfc {

// Sent to the parent when a label that is not a hyperlink is clicked: the event's id is the
// label's id and its int is kStaticClickNotification.
wxDECLARE_EVENT(EVT_STATIC_NOTIFY, wxCommandEvent);

// A static text drawn by itself, in its own text and background colours and font. The text
// is shown as it is: no mnemonics, no markup. With hyperlink on, a click opens the text when
// it is an http or https address, in the default browser; any other text (a file, a
// program, another scheme) is not opened. Every timer event whose owner is the label
// toggles the blink phase; the owner starts and stops the timer.
class CxStatic : public wxControl {
 public:
  // `style` holds the SS_* layout bits (see StaticTextFormatOf).
  CxStatic(wxWindow* parent, wxWindowID id, const wxString& label,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           unsigned style = SS_LEFT);

  // The setters return the label, so calls can be chained.
  // Sets the text colour and redraws at once.
  CxStatic& SetTextColor(ColorRef color);
  // Sets the own background colour and redraws.
  CxStatic& SetBkColor(ColorRef color);
  // Makes the font bold and redraws at once; the flag is not read.
  CxStatic& SetFontBold(bool bold);
  // Underlines the font and redraws at once; the flag is not read.
  CxStatic& SetFontUnderline(bool underline);
  // Switches transparent drawing on (no background) and redraws; the flag is not read.
  CxStatic& SetTransparent(bool transparent);

  // 1: the text blinks with the owner's timer; 0: it does not.
  CxStatic& SetBlinkMode(int mode);
  // Engraved text (white shadow copy), the shadow up-left when `emboss_up`.
  CxStatic& SetEngraved(bool engraved, bool emboss_up = false);
  CxStatic& SetHyperlink(bool hyperlink);
  // The text starts at the centre of the label, its baseline through the centre.
  CxStatic& SetBaselineCentred(bool centred);
  // Paints as a plain label (text in the text colour, no background of its own).
  CxStatic& SetFrameworkPainting(bool on);

  bool IsHyperlink() const { return hyperlink_; }
  bool GetBlinkPhase() const { return blink_phase_; }
  // The colours and flags the next painting uses.
  StaticLook GetLook() const;

  // What a click on a hyperlink label does: opens the text in the default browser when it
  // is a web address. False, opening nothing, for any other text or when the browser
  // cannot be started.
  bool OpenHyperlink() const;

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnSysColourChanged(wxSysColourChangedEvent& event);
  void RedrawNow();

  ColorRef text_color_;
  std::optional<ColorRef> background_;
  bool blink_phase_ = false;
  bool transparent_ = false;
  int blink_mode_ = 0;
  bool emboss_up_ = false;
  bool engraved_ = false;
  bool hyperlink_ = false;
  bool baseline_centred_ = false;
  bool framework_painting_ = false;
  unsigned style_ = SS_LEFT;
};

}  // namespace qorm::mfc
