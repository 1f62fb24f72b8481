/*
 * Wraps the styled text control, whose positions are UTF-8 byte offsets, in an interface of
 * character indices. A running character count and one remembered pair of index and byte position
 * connect the two; OnModified updates them on each reported change, and SetTextUtf8, which loads
 * with change events off, sets them by hand. Selection, range and find methods all convert through
 * PosFromChar and CharFromPos. Bold and colour are style numbers made on demand and kept in two
 * maps, which ApplyFont goes through again whenever the font changes. Font changes also recompute
 * the line spacing, while the gutter width has to be set again by the caller.
 */
#include "libQorm/mfc/controls/rich_edit_ctrl.h"

#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>

#include "libQorm/mfc/controls/rich_edit_rules.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/string/line_search.h"

namespace qorm::mfc {
namespace {

// Styles made for bold and coloured text start here, above the predefined ones.
constexpr int kFirstTextStyle = 40;
// The control stores a style as one byte, so 255 is the highest number; 40 to 255 leaves room for
// 216 combinations of bold and colour.
constexpr int kLastTextStyle = 255;

// OnModified depends on these: the delete event arrives when the text is already gone, so its
// characters must be counted at the before-delete event. Undo and redo also arrive as insertions
// and deletions, which keeps the character count right through them.
constexpr int kChangeEvents = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT |
                              wxSTC_MOD_BEFOREDELETE | wxSTC_PERFORMED_USER |
                              wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO;

// The control's lines for the regular-expression find, each fetched when reached.
class ControlLines : public string::LineSource {
 public:
  // Keeps only a reference, so it must not outlive the control; FindText uses it as a temporary
  // for a single call.
  explicit ControlLines(const CxRichEditCtrl& ctrl) : ctrl_(ctrl) {}
  int LineCount() const override { return ctrl_.GetLineCount(); }
  std::wstring LineText(int line) const override { return ctrl_.GetLineText(line); }

 private:
  const CxRichEditCtrl& ctrl_;
};

// Characters in UTF-8 bytes: every byte that is not a continuation byte starts one.
long CountUtf8Characters(std::string_view bytes) {
  // The two bytes C3 A9 give 1: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not. The result
  // has to agree with the control's CountCharacters, because later changes are added to it.
  long n = 0;
  for (unsigned char c : bytes) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// Sets up the control before the handlers are bound. The text is empty at this point, so the zero
// character count and the zero anchor are already right.
CxRichEditCtrl::CxRichEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxStyledTextCtrl(parent, id, pos, size, style),
      m_lineNumberColor(Rgb(192, 192, 192)),
      m_gutterColor(FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))) {
  SetCodePage(wxSTC_CP_UTF8);
  // A line break typed by the user is then a single "\n", which the character indices and
  // GetCharCountCrLf rely on.
  SetEOLMode(wxSTC_EOL_LF);
  SetLexer(wxSTC_LEX_CONTAINER);  // styles stay as set (bold and colour ranges)
  UsePopUp(wxSTC_POPUP_NEVER);    // the owner shows its own context menu
  SetEndAtLastLine(false);        // the last line can be scrolled to the top
  SetMarginType(0, wxSTC_MARGIN_NUMBER);
  for (int margin = 0; margin < 3; ++margin) SetMarginWidth(margin, 0);
  SetMarginLeft(0);
  SetMarginRight(0);
  // One zoom only: the font size (Ctrl+wheel); the keyboard zoom of the control is off.
  for (int key : {wxSTC_KEY_ADD, wxSTC_KEY_SUBTRACT, wxSTC_KEY_DIVIDE}) {
    CmdKeyClear(key, wxSTC_KEYMOD_CTRL);
  }
  // Limits the modification events to those OnModified needs; styling text, for example, sends
  // none.
  SetModEventMask(kChangeEvents);

  font_ = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  face_ = font_.GetFaceName().ToStdWstring();
  ApplyFont();

  Bind(wxEVT_MOUSEWHEEL, &CxRichEditCtrl::OnMouseWheel, this);
  Bind(wxEVT_SET_FOCUS, &CxRichEditCtrl::OnSetFocus, this);
  Bind(wxEVT_PAINT, &CxRichEditCtrl::OnPaint, this);
  Bind(wxEVT_STC_MODIFIED, &CxRichEditCtrl::OnModified, this);
}

CxRichEditCtrl::~CxRichEditCtrl() = default;

// --- font, spacing, gutter -------------------------------------------------------------

bool CxRichEditCtrl::SetFont(const wxFont& font) {
  if (!font.IsOk()) return false;
  font_ = font;
  face_ = font.GetFaceName().ToStdWstring();
  wxStyledTextCtrl::SetFont(font);
  ApplyFont();
  return true;
}

void CxRichEditCtrl::SetFontName(const std::wstring& face) {
  // Names are cut to 31 characters, and the cut name is what GetFontFaceName returns and what
  // ApplyFont looks up.
  face_ = face.substr(0, 31);
  font_.SetFaceName(face_);
  ApplyFont();
}

int CxRichEditCtrl::GetFontPointSize() const {
  return font_.GetPointSize();
}

void CxRichEditCtrl::SetFontPointSize(int points) {
  font_.SetPointSize(std::max(points, 1));
  ApplyFont();
}

// Brings all styles in use to the current font. face_ keeps the requested name even when another
// face is drawn, so the request is not lost.
void CxRichEditCtrl::ApplyFont() {
  wxFont drawn = font_;
  // A face that fontconfig does not know ("Consolas" on Linux) is drawn in the monospace
  // family, whose fallbacks hold the Japanese glyphs.
  const bool known = !face_.empty() && wxFontEnumerator::IsValidFacename(face_);
  drawn.SetFaceName(known ? wxString(face_) : wxString("Monospace"));
  for (int style : {static_cast<int>(wxSTC_STYLE_DEFAULT), 0,
                    static_cast<int>(wxSTC_STYLE_LINENUMBER)}) {
    StyleSetFont(style, drawn);
  }
  // StyleSetFont also sets the weight from the font, so the bold flag has to be put back after it.
  for (const auto& [style, kind] : style_kinds_) {
    StyleSetFont(style, drawn);
    StyleSetBold(style, kind.first);
  }
  SetLineSpacing(line_spacing_);  // the extra space follows the text height
}

void CxRichEditCtrl::SetLineSpacing(int value) {
  line_spacing_ = value;
  // TextHeight includes the extra space set by the previous call. Without taking it off, each call
  // would compute from an already widened line and the spacing would grow.
  const int textHeight = TextHeight(0) - GetExtraAscent() - GetExtraDescent();
  const LineSpacingExtras extras = ComputeLineSpacing(value, textHeight);
  SetExtraAscent(extras.ascent);
  SetExtraDescent(extras.descent);
}

void CxRichEditCtrl::SetLineNumberDigits(int digits) {
  m_lineNumberDigits = digits;
  ApplyGutterColors();
  if (digits <= 0) {
    m_gutterWidth = 0;
    SetMarginWidth(0, 0);
    SetMarginLeft(0);
    return;
  }
  // Four digits give the width of "99999", the fifth serving as padding. The width is in pixels of
  // the current line-number font, so it must be computed again after a font change, as
  // OnMouseWheel does.
  m_gutterWidth = TextWidth(wxSTC_STYLE_LINENUMBER, wxString(static_cast<size_t>(digits) + 1, '9'));
  SetMarginWidth(0, m_gutterWidth);
}

void CxRichEditCtrl::SetTextMargins(int left, int right) {
  SetMarginLeft(left);
  SetMarginRight(right);
}

// Sets a colour only when it differs from the one applied last. This runs at each paint, and
// setting a style makes the control redraw, so setting it unconditionally would cause paint after
// paint.
void CxRichEditCtrl::ApplyGutterColors() {
  if (applied_number_color_ != m_lineNumberColor) {
    applied_number_color_ = m_lineNumberColor;
    StyleSetForeground(wxSTC_STYLE_LINENUMBER, ToWxColour(m_lineNumberColor));
  }
  if (applied_gutter_color_ != m_gutterColor) {
    applied_gutter_color_ = m_gutterColor;
    StyleSetBackground(wxSTC_STYLE_LINENUMBER, ToWxColour(m_gutterColor));
  }
}

void CxRichEditCtrl::OnPaint(wxPaintEvent& event) {
  ApplyGutterColors();  // the owners set the public colours directly
  // Passes the event on to the control's own paint handler, which draws the text.
  event.Skip();
}

// --- lines, caret, scrolling -----------------------------------------------------------

int CxRichEditCtrl::GetVisibleLineCount() const {
  const int first = GetFirstVisibleLine();
  const int lineHeight = std::max(1, const_cast<CxRichEditCtrl*>(this)->TextHeight(0));
  const int height = GetClientSize().GetHeight();
  const int last = std::min(GetLineCount() - 1, first + std::max(0, height - 4) / lineHeight);
  return std::max(last, first) - first + 1;
}

bool CxRichEditCtrl::HasSelection() const {
  return GetSelectionStart() != GetSelectionEnd();
}

std::pair<int, int> CxRichEditCtrl::GetCaretPosition() const {
  auto* self = const_cast<CxRichEditCtrl*>(this);
  const int end = GetSelectionEnd();
  const int line = LineFromPosition(end);
  const int caretLineStart = PositionFromLine(self->GetCurrentLine());
  const int column = end >= caretLineStart ? self->CountCharacters(caretLineStart, end)
                                           : -self->CountCharacters(end, caretLineStart);
  return {column, line};
}

void CxRichEditCtrl::CollapseSelection(bool toEnd) {
  SetEmptySelection(toEnd ? GetSelectionEnd() : GetSelectionStart());
}

void CxRichEditCtrl::ScrollToLine(int line, int /*unused*/) {
  Freeze();
  const int length = GetLength();
  SetEmptySelection(length);
  if (m_scrollCaretToLineStart) {
    SetEmptySelection(std::min(PositionFromLine(LineFromPosition(length)), length));
  }
  if (line == -1) line = GetLineCount() - 1;
  LineScroll(0, line - GetFirstVisibleLine());
  Thaw();
  Refresh(true);
  Update();
}

std::wstring CxRichEditCtrl::GetLineText(int line) const {
  // GetLine returns the line together with its line end, which is removed here.
  std::wstring text = GetLine(line).ToStdWstring();
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return text;
}

int CxRichEditCtrl::GetLines(std::vector<std::wstring>& lines) const {
  lines.clear();
  const int count = GetLineCount();
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(GetLineText(i));
  return count;
}

// --- wheel and focus -------------------------------------------------------------------

void CxRichEditCtrl::OnMouseWheel(wxMouseEvent& event) {
  if (!m_wheelEnabled || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  const int delta = event.GetWheelRotation();
  if (!event.ControlDown()) {
    const int lines = WheelScrollLines(delta, m_wheelScrollLines);
    if (lines != 0) LineScroll(0, lines);
    return;
  }
  // Taken before the font changes, so that ScrollToLine can bring the same line back to the top;
  // that call also moves the caret.
  const int first = GetFirstVisibleLine();
  const int size = delta >= 0 ? GetFontPointSize() + 1 : GetFontPointSize() - 1;
  if (size < 1) return;  // consumed all the same
  Freeze();
  SetFontPointSize(size);
  // The digits stay the same, but their width in pixels changed with the font.
  if (m_lineNumberDigits > 0) SetLineNumberDigits(m_lineNumberDigits);
  ScrollToLine(first);
  Thaw();
  Refresh(true);
  Update();
}

void CxRichEditCtrl::OnSetFocus(wxFocusEvent& event) {
  if (m_acceptFocus) {
    event.Skip();
    return;
  }
  // Hand the focus back once this focus change has finished.
  wxWeakRef<wxWindow> previous = event.GetWindow();
  // The weak reference turns null if that window is destroyed before the deferred call runs, and
  // it is null from the start when no window was given.
  CallAfter([previous] {
    if (previous) previous->SetFocus();
  });
}

// --- styles ----------------------------------------------------------------------------

int CxRichEditCtrl::StyleFor(bool bold, long long color) {
  // Plain text in the default colour is style 0 and takes no number from the range.
  if (!bold && color < 0) return 0;
  const auto key = std::make_pair(bold, color);
  if (auto it = styles_.find(key); it != styles_.end()) return it->second;
  // Entries are never removed, so the map's size gives the next free number: the first combination
  // gets 40, the second 41.
  const int style = kFirstTextStyle + static_cast<int>(styles_.size());
  // Once the numbers are used up, a new combination falls back to style 0 and is shown as plain
  // text; existing ones keep working.
  if (style > kLastTextStyle) return 0;
  styles_.emplace(key, style);
  style_kinds_.emplace(style, key);
  StyleSetFont(style, StyleGetFont(0));
  StyleSetBold(style, bold);
  StyleSetForeground(style, color < 0 ? StyleGetForeground(0)
                                      : ToWxColour(static_cast<ColorRef>(color)));
  StyleSetBackground(style, StyleGetBackground(0));
  return style;
}

// Handles each run of equal style as a unit and passes its (bold, colour) pair to `change`, which
// alters one half and keeps the other. A red run made bold goes from (false, red) to (true, red).
// An empty range does nothing.
template <typename Change>
void CxRichEditCtrl::Restyle(int startPos, int endPos, Change change) {
  for (int p = startPos; p < endPos;) {
    const int style = GetStyleAt(p);
    int q = p + 1;
    while (q < endPos && GetStyleAt(q) == style) ++q;
    // A style that StyleFor did not make, such as 0, counts as not bold in the default colour.
    std::pair<bool, long long> kind(false, -1);
    if (auto it = style_kinds_.find(style); it != style_kinds_.end()) kind = it->second;
    kind = change(kind);
    StartStyling(p);
    SetStyling(q - p, StyleFor(kind.first, kind.second));
    p = q;
  }
}

void CxRichEditCtrl::SetSelectionBold() {
  Restyle(GetSelectionStart(), GetSelectionEnd(), [](std::pair<bool, long long> kind) {
    kind.first = true;
    return kind;
  });
}

void CxRichEditCtrl::SetBold(long start, long end) {
  // The range stays selected afterwards; a caller that wants the old selection back can put
  // PushSelection and PopSelection around the call.
  SetSel(start, end);
  SetSelectionBold();
}

void CxRichEditCtrl::SetSelectionColor(ColorRef color) {
  Restyle(GetSelectionStart(), GetSelectionEnd(), [color](std::pair<bool, long long> kind) {
    kind.second = color;
    return kind;
  });
}

// --- selections ------------------------------------------------------------------------

void CxRichEditCtrl::PushSelection() {
  CHARRANGE range;
  GetSel(range.cpMin, range.cpMax);
  m_selectionStack.push_back(range);
}

void CxRichEditCtrl::PopSelection() {
  if (m_selectionStack.empty()) return;
  const CHARRANGE range = m_selectionStack.back();
  m_selectionStack.pop_back();
  SetSel(range.cpMin, range.cpMax);
}

void CxRichEditCtrl::GetSel(long& start, long& end) const {
  start = CharFromPos(GetSelectionStart());
  end = CharFromPos(GetSelectionEnd());
}

void CxRichEditCtrl::SetSel(long start, long end) {
  const int endPos = end < 0 ? GetLength() : PosFromChar(end);
  SetSelection(PosFromChar(start), endPos);
}

// --- character indices -----------------------------------------------------------------

int CxRichEditCtrl::PosFromChar(long index) const {
  auto* self = const_cast<CxRichEditCtrl*>(this);
  index = std::clamp(index, 0L, chars_);
  if (index == chars_) return GetLength();
  // Walk from the nearest known place: the start, the anchor or the end.
  long baseChar = 0;
  int basePos = 0;
  if (std::labs(index - anchor_char_) < std::min(index, chars_ - index)) {
    baseChar = anchor_char_;
    basePos = anchor_pos_;
  } else if (chars_ - index < index) {
    baseChar = chars_;
    basePos = GetLength();
  }
  const int pos = index == baseChar
                      ? basePos
                      : self->PositionRelative(basePos, static_cast<int>(index - baseChar));
  anchor_char_ = index;
  anchor_pos_ = pos;
  return pos;
}

// The reverse of PosFromChar, choosing its base by byte distance instead. CountCharacters needs
// its range in ascending order, so a position before the base is counted from there up to the base
// and subtracted.
long CxRichEditCtrl::CharFromPos(int pos) const {
  auto* self = const_cast<CxRichEditCtrl*>(this);
  const int length = GetLength();
  pos = std::clamp(pos, 0, length);
  long baseChar = 0;
  int basePos = 0;
  if (std::abs(pos - anchor_pos_) < std::min(pos, length - pos)) {
    baseChar = anchor_char_;
    basePos = anchor_pos_;
  } else if (length - pos < pos) {
    baseChar = chars_;
    basePos = length;
  }
  const long index = pos >= basePos ? baseChar + self->CountCharacters(basePos, pos)
                                    : baseChar - self->CountCharacters(pos, basePos);
  anchor_char_ = index;
  anchor_pos_ = pos;
  return index;
}

long CxRichEditCtrl::GetCharCountCrLf() const {
  // "a\nb\n" has 4 characters on 3 lines, the last one empty, giving 4 + 2 = 6.
  return chars_ + (GetLineCount() - 1);
}

long CxRichEditCtrl::LineIndex(int line) const {
  if (line < 0) line = const_cast<CxRichEditCtrl*>(this)->GetCurrentLine();
  return CharFromPos(PositionFromLine(line));
}

int CxRichEditCtrl::LineFromChar(long index) const {
  return LineFromPosition(PosFromChar(index));
}

std::wstring CxRichEditCtrl::GetTextRangeChars(long start, long end) const {
  return const_cast<CxRichEditCtrl*>(this)
      ->GetTextRange(PosFromChar(start), PosFromChar(end))
      .ToStdWstring();
}

void CxRichEditCtrl::ReplaceRangeChars(long start, long end, std::wstring_view text) {
  // Both ends are converted before the text changes, since the replacement moves what follows it.
  // OnModified then brings the character count up to date.
  const int startPos = PosFromChar(start);
  const int endPos = PosFromChar(end);
  BeginUndoAction();
  SetTargetRange(startPos, endPos);
  ReplaceTarget(wxString(text.data(), text.size()));
  EndUndoAction();
}

// Positions and lengths in the event are bytes, so characters are counted separately. Inserting a
// two-byte character before an anchor at character 5, byte 7 moves it to character 6, byte 9. A
// change at or after the anchor leaves it valid.
void CxRichEditCtrl::OnModified(wxStyledTextEvent& event) {
  const int type = event.GetModificationType();
  const int pos = event.GetPosition();
  const int length = event.GetLength();
  if (type & wxSTC_MOD_BEFOREDELETE) {
    pending_delete_chars_ = CountCharacters(pos, pos + length);
  } else if (type & wxSTC_MOD_INSERTTEXT) {
    const long inserted = CountCharacters(pos, pos + length);
    chars_ += inserted;
    if (pos < anchor_pos_) {
      anchor_pos_ += length;
      anchor_char_ += inserted;
    }
  } else if (type & wxSTC_MOD_DELETETEXT) {
    chars_ -= pending_delete_chars_;
    if (pos + length <= anchor_pos_) {
      anchor_pos_ -= length;
      anchor_char_ -= pending_delete_chars_;
    } else if (pos < anchor_pos_) {
      // The anchor lay inside the deleted text, or at a place no longer known, so it returns to
      // the start, where character 0 is byte 0 in any text.
      anchor_pos_ = 0;
      anchor_char_ = 0;
    }
    pending_delete_chars_ = 0;
  }
  event.Skip();
}

void CxRichEditCtrl::SetTextUtf8(std::string_view bytes) {
  // No change events (they would copy the whole text) and no undo record of the load.
  const int mask = GetModEventMask();
  // OnModified does not run from here until the mask is restored, so the count and the anchor must
  // be set below before anything converts an index.
  SetModEventMask(0);
  const bool collect = GetUndoCollection();
  SetUndoCollection(false);
  ClearAll();
  Allocate(static_cast<int>(bytes.size()) + 1);  // one buffer of the final size
  if (!bytes.empty()) AddTextRaw(bytes.data(), static_cast<int>(bytes.size()));
  SetUndoCollection(collect);
  // The earlier undo steps refer to the text that was replaced, so they are dropped.
  EmptyUndoBuffer();
  SetModEventMask(mask);
  chars_ = CountUtf8Characters(bytes);
  anchor_char_ = 0;
  anchor_pos_ = 0;
  SetEmptySelection(0);
  ScrollToStart();
}

// --- find ------------------------------------------------------------------------------

long CxRichEditCtrl::FindText(unsigned long flags, bool regex, FINDTEXTEXW& find) {
  const long cpMin = std::clamp(find.chrg.cpMin, 0L, chars_);
  const long cpMax = find.chrg.cpMax < 0 ? -1 : std::min(find.chrg.cpMax, chars_);
  const bool down = (flags & FR_DOWN) != 0;
  const int startPos = PosFromChar(cpMin);
  int start = -1;
  int matchEnd = -1;
  if (!regex) {
    if (find.lpstrText.empty()) return -1;
    // A negative cpMax is the limit in the direction of the search: the end of the text downwards,
    // the start upwards.
    int endPos = cpMax < 0 ? (down ? GetLength() : 0) : PosFromChar(cpMax);
    SetSearchFlags(((flags & FR_MATCHCASE) ? wxSTC_FIND_MATCHCASE : 0) |
                   ((flags & FR_WHOLEWORD) ? wxSTC_FIND_WHOLEWORD : 0));
    // Backwards the target runs from its start down to its end.
    if (!down) endPos = std::min(endPos, startPos);
    SetTargetRange(startPos, endPos);
    if (SearchInTarget(wxString(find.lpstrText)) < 0) return -1;
    start = GetTargetStart();
    matchEnd = GetTargetEnd();
  } else {
    string::LineSearchRange range;
    range.startLine = LineFromPosition(startPos);
    // Columns are in characters, not bytes, to match the wide strings that ControlLines returns;
    // the match's column and length are turned back into byte positions below.
    range.startCol = CountCharacters(PositionFromLine(range.startLine), startPos);
    if (cpMax >= 0) {
      const int endPos = PosFromChar(cpMax);
      range.endLine = LineFromPosition(endPos);
      range.endCol = CountCharacters(PositionFromLine(range.endLine), endPos);
    }
    range.down = down;
    const string::LineMatch m = string::RegexFindInLines(
        ControlLines(*this), find.lpstrText, range, (flags & FR_MATCHCASE) != 0);
    if (!m.found()) return -1;
    const int lineStart = PositionFromLine(m.line);
    start = m.column == 0 ? lineStart : PositionRelative(lineStart, m.column);
    matchEnd = m.length == 0 ? start : PositionRelative(start, m.length);
  }
  const long result = CharFromPos(start);
  // start and matchEnd are byte positions, so the length is counted in characters; an empty match
  // gives a range with equal ends.
  find.chrgText = {result, result + CountCharacters(start, matchEnd)};
  return result;
}

}  // namespace qorm::mfc
