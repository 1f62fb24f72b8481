// The text area of the robot program editor, its previews and the text editor dialog: a
// styled text control with a line-number gutter, wheel and zoom rules, a selection stack and
// a line-by-line regular-expression find.
#pragma once

#include <wx/font.h>
#include <wx/stc/stc.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// A range of character indices; cpMax -1 stands for the end of the text.
struct CHARRANGE {
  long cpMin = 0;
  long cpMax = 0;
};

// What FindText looks for: the range to search, the text or pattern, and the match found.
struct FINDTEXTEXW {
  CHARRANGE chrg;
  std::wstring lpstrText;
  CHARRANGE chrgText;
};

// Find flags of FindText.
inline constexpr unsigned long FR_DOWN = 1;
inline constexpr unsigned long FR_WHOLEWORD = 2;
inline constexpr unsigned long FR_MATCHCASE = 4;

// Every position this class takes or gives is a character index of the text (a line break
// is one character), lines and columns count from 0. The control keeps its text with "\n"
// line ends. It draws its own gutter without flicker and has no text-size limit, no
// dual-font switch and no beep, so none of these needs a step of its own here.
class CxRichEditCtrl : public wxStyledTextCtrl {
 public:
  CxRichEditCtrl(wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0);
  ~CxRichEditCtrl() override;

  // Colours of the gutter's numbers and background (applied at the next paint).
  ColorRef m_lineNumberColor;
  ColorRef m_gutterColor;
  // Width in pixels of the gutter (computed by SetLineNumberDigits).
  int m_gutterWidth = 0;
  // Digits of the line numbers; 0 or less: no gutter.
  int m_lineNumberDigits = 0;
  int m_wheelScrollLines = 2;
  // false: the control hands the focus straight back to the window that had it.
  bool m_acceptFocus = true;
  // false: wheel events are left to the default handling.
  bool m_wheelEnabled = true;
  // ScrollToLine's form: true (the editor's) leaves the caret at the start of the last line,
  // false (the dialog library's) at the end of the text.
  bool m_scrollCaretToLineStart = true;

  // The font of the text and the line numbers. A face fontconfig does not know is drawn as
  // "Monospace", while GetFontFaceName keeps the face that was set.
  bool SetFont(const wxFont& font) override;
  void SetFontName(const std::wstring& face);
  std::wstring GetFontFaceName() const { return face_; }
  int GetFontPointSize() const;
  // Sizes below 1 point are used as 1.
  void SetFontPointSize(int points);

  // Line spacing of the whole text in twentieths of a line (20 single, 40 double), used as 1
  // to 100; the selection stays as it is.
  void SetLineSpacing(int value);
  int GetLineSpacing() const { return line_spacing_; }

  // Sizes the gutter for `digits` digits: the width of digits + 1 '9's in the font; 0 or less
  // hides it and sets a left text margin of 0.
  void SetLineNumberDigits(int digits);
  // Text margins left and right of the text, in pixels.
  void SetTextMargins(int left, int right);

  // Lines from the first visible one to the last one at least partly shown.
  int GetVisibleLineCount() const;
  bool HasSelection() const;
  // {column, line} of the selection end; the column counts characters from the start of the
  // caret's line.
  std::pair<int, int> GetCaretPosition() const;
  // An empty selection at the selection's end (true) or start (false).
  void CollapseSelection(bool toEnd);
  // Makes `line` (-1: the last) the first visible line; the caret goes to the end of the text
  // and, in the editor's form, to the start of its line.
  void ScrollToLine(int line, int unused = 0);

  // Line `line` without CR and LF, however long.
  std::wstring GetLineText(int line) const;
  // Replaces `lines` by every line of the text; returns the count.
  int GetLines(std::vector<std::wstring>& lines) const;

  void SetSelectionBold();
  void SetBold(long start, long end);
  void SetSelectionColor(ColorRef color);

  void PushSelection();
  // Restores the selection pushed last; nothing when none is left.
  void PopSelection();

  // Finds lpstrText in [chrg.cpMin, chrg.cpMax] (cpMax -1: the end of the text): the start
  // of the match, and chrgText set to it; -1 when nothing is found. FR_DOWN searches towards
  // cpMax, otherwise backwards from cpMin. Plain search honours FR_MATCHCASE and
  // FR_WHOLEWORD; with `regex` the pattern is an ECMAScript regular expression searched line
  // by line (qorm::string::RegexFindInLines), FR_WHOLEWORD has no effect, and a bad pattern
  // gives -1.
  long FindText(unsigned long flags, bool regex, FINDTEXTEXW& find);

  // Character-index access.
  long GetTextLengthChars() const { return chars_; }
  // The number of characters with every line break counted as two (CR LF), kept up to date
  // by every change without counting the text again.
  long GetCharCountCrLf() const;
  void GetSel(long& start, long& end) const;
  // Selects [start, end); end -1 selects to the end of the text.
  void SetSel(long start, long end);
  // Character index of the start of `line`; -1: of the caret's line.
  long LineIndex(int line) const;
  int LineFromChar(long index) const;
  std::wstring GetTextRangeChars(long start, long end) const;
  // Replaces [start, end) by `text` as one undo step.
  void ReplaceRangeChars(long start, long end, std::wstring_view text);
  int PosFromChar(long index) const;
  long CharFromPos(int pos) const;

  // Replaces the whole text by UTF-8 bytes (e.g. a decoded file) without a wide copy; line
  // ends should be "\n". Not an undo step; the caret goes to the start.
  void SetTextUtf8(std::string_view bytes);

 private:
  void OnMouseWheel(wxMouseEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnModified(wxStyledTextEvent& event);
  void ApplyFont();
  void ApplyGutterColors();
  // Style number for text with this bold flag and colour (-1: the default colour).
  int StyleFor(bool bold, long long color);
  // Applies `change` to the style of every run of [startPos, endPos).
  template <typename Change>
  void Restyle(int startPos, int endPos, Change change);

  wxFont font_;
  std::wstring face_;
  int line_spacing_ = 20;
  long chars_ = 0;
  long pending_delete_chars_ = 0;
  // A known pair of character index and byte position, so that conversions walk only from
  // there (sequential work, such as replace all, stays linear).
  mutable long anchor_char_ = 0;
  mutable int anchor_pos_ = 0;
  std::vector<CHARRANGE> m_selectionStack;
  // Text styles made for bold and colour: (bold, colour or -1) to style number, and back.
  std::map<std::pair<bool, long long>, int> styles_;
  std::map<int, std::pair<bool, long long>> style_kinds_;
  ColorRef applied_number_color_ = 0xffffffff;
  ColorRef applied_gutter_color_ = 0xffffffff;
};

}  // namespace qorm::mfc
