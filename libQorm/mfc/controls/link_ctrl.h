// The link of the catalogue's property dialog: the dialog's font, aligned and elided text.
#pragma once

#include <wx/font.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

#include <string>

namespace qorm::mfc {

// A link that takes its parent's font at its first paint (bold above weight 400) and keeps
// it; draws its label in the normal, hover or visited colour, underlined while hovered or
// when always underlined; on one line with an ellipsis at a word boundary, aligned left,
// right or centred, or word-wrapped when multi-line. Space and Enter activate it like a
// click. Activation sends wxEVT_HYPERLINK to the link's handlers and its parents and opens
// nothing by itself: the owner decides what opens.
class CxLinkCtrl : public wxGenericHyperlinkCtrl {
 public:
  // Two-step creation: Create makes the window.
  CxLinkCtrl();
  CxLinkCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url = "",
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url = "",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // Replaces the link's font (face cut to 31 characters, height in points, weight 700 when
  // bold else 400); the underlined variant is built again when next needed.
  void SetLinkFont(const std::wstring& face, int height, bool italic, bool bold);
  const wxFont& GetLinkFont() const { return m_font; }
  bool IsFontInitialised() const { return m_fontInitialised; }

  // wxHL_ALIGN_LEFT, wxHL_ALIGN_RIGHT or wxHL_ALIGN_CENTRE.
  void SetAlignment(int alignment);
  int GetAlignment() const { return alignment_; }
  void SetMultiline(bool multiline);
  void SetAlwaysUnderline(bool always);
  bool IsHovered() const { return hovered_; }

  // The text as the last paint showed it (elided or whole; lines joined by '\n').
  const std::wstring& GetShownText() const { return shown_text_; }

  // Sizes the control to its label in the link font plus 6 pixels on every side; with a
  // centring flag centred within its old extent along that axis. A multi-line link takes
  // its best size. Returns the new size. The window must exist (a programming error
  // otherwise).
  wxSize SizeToContent(bool vertical_centre = false, bool horizontal_centre = false);

  // Sends the activation as a click does.
  void Activate();

  bool m_useParentFont = true;
  bool m_drawFocusRect = false;
  wxColour m_normalColor;
  wxColour m_hoverColor;
  wxColour m_visitedColor;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnHover(wxMouseEvent& event);
  void OnLink(wxHyperlinkEvent& event);
  void BuildUnderlineFont();

  wxWindow* m_parent = nullptr;
  wxFont m_font;
  wxFont m_underlineFont;
  bool m_fontInitialised = false;
  bool m_underlineFontValid = false;
  int alignment_ = wxHL_ALIGN_LEFT;
  bool multiline_ = false;
  bool always_underline_ = false;
  bool hovered_ = false;
  std::wstring shown_text_;
};

}  // namespace qorm::mfc
