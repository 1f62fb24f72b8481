/*
 * Paints a hyperlink and handles its keys and activation in place of the generic control. Create
 * makes the window and sets a first font, and the first paint may replace that font with the
 * parent's. The setters and the hover handler only change state and ask for a repaint; OnPaint
 * turns that state into font, colour and position. An activation reaches OnLink as a
 * wxEVT_HYPERLINK, and OnLink sends the parent an event of its own.
 */
#include "libQorm/mfc/controls/link_ctrl.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "libQorm/mfc/controls/link_rules.h"
#include "libQorm/util/qorm_assert.h"

namespace qorm::mfc {

namespace {

// The longest face name a font description takes.
constexpr size_t kMaxFaceLength = 31;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

CxLinkCtrl::CxLinkCtrl() = default;

CxLinkCtrl::CxLinkCtrl(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxString& url, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, label, url, pos, size);
}

bool CxLinkCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& label,
                        const wxString& url, const wxPoint& pos, const wxSize& size) {
  // The window style stays left-aligned whatever SetAlignment is given: OnPaint places the text by
  // alignment_ alone.
  if (!wxGenericHyperlinkCtrl::Create(parent, id, label, url, pos, size,
                                      wxHL_ALIGN_LEFT | wxNO_BORDER)) {
    return false;
  }
  // Read after the base's Create and copied once. OnPaint uses these copies, so a colour set later
  // through the base class does not show.
  m_normalColor = GetNormalColour();
  m_hoverColor = GetHoverColour();
  m_visitedColor = GetVisitedColour();
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Weight is reduced to two steps: a medium font of 500 counts as bold and is drawn at 700.
  SetLinkFont(gui.GetFaceName().ToStdWstring(), gui.GetPointSize(),
              gui.GetStyle() == wxFONTSTYLE_ITALIC, gui.GetNumericWeight() > kNormalWeight);
  // Bound after the base's handlers, so these run first.
  Bind(wxEVT_PAINT, &CxLinkCtrl::OnPaint, this);
  Bind(wxEVT_KEY_DOWN, &CxLinkCtrl::OnKeyDown, this);
  Bind(wxEVT_ENTER_WINDOW, &CxLinkCtrl::OnHover, this);
  Bind(wxEVT_LEAVE_WINDOW, &CxLinkCtrl::OnHover, this);
  Bind(wxEVT_HYPERLINK, &CxLinkCtrl::OnLink, this);
  return true;
}

void CxLinkCtrl::SetLinkFont(const std::wstring& face, int height, bool italic, bool bold) {
  m_font = wxFont(wxFontInfo(height > 0 ? height : 9)
                      .FaceName(wxString(face.substr(0, kMaxFaceLength)))
                      .Italic(italic));
  m_font.SetNumericWeight(bold ? kBoldWeight : kNormalWeight);
  // The underlined font is a copy of m_font, so it is stale from here until OnPaint next needs it.
  m_underlineFontValid = false;
  // This m_parent hides the wxWindow member of that name and is null until the first paint, so an
  // earlier call asks for no repaint.
  if (m_parent != nullptr) Refresh();
}

void CxLinkCtrl::BuildUnderlineFont() {
  m_underlineFont = m_font;
  m_underlineFont.SetUnderlined(true);
  m_underlineFontValid = true;
}

void CxLinkCtrl::SetAlignment(int alignment) {
  alignment_ = alignment & (wxHL_ALIGN_LEFT | wxHL_ALIGN_RIGHT | wxHL_ALIGN_CENTRE);
  Refresh();
}

void CxLinkCtrl::SetMultiline(bool multiline) {
  multiline_ = multiline;
  Refresh();
}

void CxLinkCtrl::SetAlwaysUnderline(bool always) {
  always_underline_ = always;
  Refresh();
}

void CxLinkCtrl::OnPaint(wxPaintEvent&) {
  // The paint DC must be created on each paint event, or the system keeps asking for the repaint.
  // The event is not skipped, so the base class does not draw over the result.
  wxPaintDC dc(this);
  m_parent = GetParent();
  // Runs once, and replaces a font set before the first paint when m_useParentFont is on and the
  // parent has a valid font.
  if (!m_fontInitialised) {
    // The parent's font, taken once: a later change of it is not followed.
    if (m_useParentFont && m_parent != nullptr && m_parent->GetFont().IsOk()) {
      const wxFont font = m_parent->GetFont();
      SetLinkFont(font.GetFaceName().ToStdWstring(), font.GetPointSize(),
                  font.GetStyle() == wxFONTSTYLE_ITALIC, font.GetNumericWeight() > kNormalWeight);
    }
    m_fontInitialised = true;
  }
  if ((always_underline_ || hovered_) && !m_underlineFontValid) BuildUnderlineFont();
  dc.SetFont(always_underline_ || hovered_ ? m_underlineFont : m_font);
  // Hover goes before visited: a visited link under the mouse shows the hover colour.
  dc.SetTextForeground(hovered_ ? m_hoverColor : GetVisited() ? m_visitedColor : m_normalColor);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();

  const wxRect area = GetClientRect();
  // Measures in the font selected above, so the text is broken or cut for the font it is drawn in.
  const auto measure = [&dc](std::wstring_view text) {
    return dc.GetTextExtent(wxString(text.data(), text.size())).x;
  };
  const std::wstring label = GetLabel().ToStdWstring();
  if (multiline_) {
    // Wrapped lines start at the left edge whatever the alignment, and lines below the client area
    // are clipped.
    const std::vector<std::wstring> lines = WrapWords(label, area.width, measure);
    int y = area.y;
    shown_text_.clear();
    for (const std::wstring& line : lines) {
      dc.DrawText(wxString(line), area.x, y);
      y += dc.GetCharHeight();
      if (!shown_text_.empty()) shown_text_ += L'\n';
      shown_text_ += line;
    }
  } else {
    shown_text_ = ElideAtWord(label, area.width, measure);
    const wxSize extent = dc.GetTextExtent(wxString(shown_text_));
    int x = area.x;
    if ((alignment_ & wxHL_ALIGN_RIGHT) != 0) {
      // GetRight is the last pixel inside the area, hence the 1: a 30-pixel text in an area of 100
      // starts at 99 + 1 - 30 = 70.
      x = area.GetRight() + 1 - extent.x;
    } else if ((alignment_ & wxHL_ALIGN_CENTRE) != 0) {
      x = area.x + (area.width - extent.x) / 2;
    }
    dc.DrawText(wxString(shown_text_), x, area.y + (area.height - extent.y) / 2);
  }
  if (m_drawFocusRect && HasFocus()) wxRendererNative::Get().DrawFocusRect(this, dc, area, 0);
}

void CxLinkCtrl::OnKeyDown(wxKeyEvent& event) {
  // Space acts as Enter: both activate the link.
  switch (event.GetKeyCode()) {
    case WXK_SPACE:
    case WXK_NUMPAD_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // The key is not skipped, so no character event follows that could activate the link again.
      Activate();
      return;
    default:
      event.Skip();
  }
}

void CxLinkCtrl::OnHover(wxMouseEvent& event) {
  const bool hovered = event.GetEventType() == wxEVT_ENTER_WINDOW;
  if (hovered != hovered_) {
    hovered_ = hovered;
    Refresh();
  }
  event.Skip();
}

void CxLinkCtrl::Activate() {
  // Marked before the event goes out, so handlers already see the link as visited. They must leave
  // the control alive, because Refresh runs after them.
  SetVisited(true);
  wxHyperlinkEvent event(this, GetId(), GetURL());
  GetEventHandler()->ProcessEvent(event);
  Refresh();
}

// A handler bound to the control after Create runs before this one and has to skip the event if
// the parent is to receive it.
void CxLinkCtrl::OnLink(wxHyperlinkEvent& event) {
  // Handed on to the parents here, and counted as handled whatever they do, so the base
  // class never opens the address on its own.
  if (wxWindow* parent = GetParent()) {
    wxHyperlinkEvent forward(this, event.GetId(), event.GetURL());
    parent->GetEventHandler()->ProcessEvent(forward);
  }
}

wxSize CxLinkCtrl::SizeToContent(bool vertical_centre, bool horizontal_centre) {
  QORM_ASSERT(GetHandle() != nullptr, "CxLinkCtrl::SizeToContent needs the control's window");
  if (multiline_) {
    const wxSize best = GetBestSize();
    SetSize(best);
    return best;
  }
  wxClientDC dc(this);
  // Until the first paint this is the font from Create or SetLinkFont, not yet the parent's.
  dc.SetFont(m_font);
  const wxSize text = dc.GetTextExtent(GetLabel());
  const wxRect old = GetRect();
  const LinkRect grown = SizeLinkToText({old.x, old.y, old.width, old.height}, text.x, text.y,
                                        vertical_centre, horizontal_centre);
  SetSize(grown.x, grown.y, grown.width, grown.height);
  return {grown.width, grown.height};
}

}  // namespace qorm::mfc
