/*
 * Runs a modal plain text editor over a vector of lines. The setters store options; DoModal builds
 * the controls at the first opening, restores the saved font, loads the text through InitControl
 * and starts the modal loop. Shortcut keys and toolbar buttons meet in OnCommand, which works on
 * the text control and on the font and search settings held in members. lines_ is the hand-over
 * point: it is joined into the control on opening and read back from it only in OnOK, so a
 * cancelled edit leaves it as it was.
 */
#include "libQord/text_editor.h"

#include <wx/app.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "libQord/icons.h"
#include "libQord/input_dialog.h"
#include "libQord/input_value.h"
#include "libQord/text_editor_find_dialog.h"
#include "libQord/text_editor_rules.h"
#include "libQord/text_editor_toolbar.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/code_page.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1025;
constexpr wchar_t kDiscardQuestion[] = L"変更された内容を破棄しますか？";
constexpr wchar_t kJumpContent[] = L"指定された行へジャンプします。";
constexpr wchar_t kJumpLabel[] = L"行番号";
constexpr wchar_t kFontSizeValue[] = L"FontSize";
constexpr wchar_t kFontNameValue[] = L"FontName";

// The colours of the text area.
constexpr qorm::mfc::ColorRef kDarkNumberColor = 0x808080;
constexpr qorm::mfc::ColorRef kDarkGutterColor = 0x404040;
constexpr int kDarkBackgroundColorId = 202;
constexpr int kDarkTextColorId = 101;
constexpr qorm::mfc::ColorRef kLightNumberColor = 0xC0C0C0;
constexpr qorm::mfc::ColorRef kLightGutterColor = 0xF7F4ED;
constexpr qorm::mfc::ColorRef kLightBackground = 0xFFFCF5;

// The ids Build binds to OnCommand. A new toolbar command needs an entry here as well as a case in
// OnCommand's switch.
constexpr int kCommands[] = {
    kEditCutCommand,      kEditCopyCommand,     kEditPasteCommand,     kEditUndoCommand,
    kEditRedoCommand,     kEditFindCommand,     kEditFindNextCommand,  kEditFindPrevCommand,
    kEditTopCommand,      kEditJumpCommand,     kEditBottomCommand,    kEditFontSmallCommand,
    kEditFontLargeCommand, kEditFontCommand,
};

std::wstring TextOf(const wchar_t* text) {
  return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

CTextEditor::CTextEditor(wxWindow* parent) : CxDLLDialog(kTemplateId, parent) {
  if (wxTheApp != nullptr) title_ = wxTheApp->GetAppDisplayName().ToStdWstring();
  SetInitialSize(qorm::mfc::ScaleX(800), qorm::mfc::ScaleY(600));
}

CTextEditor::~CTextEditor() = default;

void CTextEditor::SetWindowTitle(const wchar_t* title) {
  title_ = TextOf(title);
}

void CTextEditor::SetContentText(const wchar_t* text) {
  content_ = TextOf(text);
}

void CTextEditor::SetSingleButtonMode(const wchar_t* text) {
  single_button_ = true;
  single_button_text_ = TextOf(text);
}

// Must be set before the first DoModal, because Build creates the toolbar or leaves it out for
// good.
void CTextEditor::EnableToolBar(int enable) {
  toolbar_shown_ = enable != 0;
}

void CTextEditor::SetReadOnly(int read_only) {
  read_only_ = read_only != 0;
}

// Stored unchecked; InitControl turns the pair into a character position when the text is loaded.
void CTextEditor::SetInitialCaretPos(int line, int column) {
  caret_line_ = line;
  caret_column_ = column;
}

void CTextEditor::SetGutterWidth(int digits) {
  gutter_digits_ = digits;
}

void CTextEditor::SetWheelScrollMultiplier(int lines) {
  wheel_lines_ = lines;
}

void CTextEditor::SetText(const std::vector<std::wstring>& lines) {
  lines_ = lines;
}

// Gives the lines last set or last accepted with OK, not the text being edited while the dialog is
// open.
int CTextEditor::GetText(std::vector<std::wstring>& lines) const {
  lines = lines_;
  return static_cast<int>(lines.size());
}

void CTextEditor::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  // Stays null when the toolbar is not wanted, which the sizer code below and AdjustLayout test
  // for.
  if (toolbar_shown_) toolbar_ = new CTextEditorToolBar(this, kToolBarItem);
  text_ = new qorm::mfc::CxRichEditCtrl(this, kTextItem);
  // In this library the control's scrolling leaves the caret at the end of the text.
  text_->m_scrollCaretToLineStart = false;
  icon_ = new wxStaticBitmap(this, kIconItem, LibraryIcon(kIconInformation, qorm::mfc::ScaleX(16)));
  content_label_ = new wxStaticText(this, kContentItem, wxString());
  ok_ = new qorm::mfc::CxButton(this, wxID_OK, "OK");
  cancel_ = new qorm::mfc::CxButton(this, wxID_CANCEL, L"キャンセル");

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(icon_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(content_label_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->AddStretchSpacer();
  bottom->Add(ok_, 0, wxRIGHT, gap);
  bottom->Add(cancel_, 0);
  auto* page = new wxBoxSizer(wxVERTICAL);
  if (toolbar_ != nullptr) page->Add(toolbar_, 0, wxEXPAND);
  page->Add(text_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  page->Add(bottom, 0, wxEXPAND | wxALL, gap);
  SetSizer(page);

  // The dialog's font on every control but the text area, whose font is the editor's own.
  SetUseThemeFont(false);
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  std::vector<wxWindow*> children;
  qorm::mfc::GetChildWindows(this, children);
  for (wxWindow* child : children) {
    if (child != text_) child->SetFont(font);
  }
  SetFont(font);

  // The hook sees a key before the focused control does, so the shortcuts work wherever the focus
  // is.
  Bind(wxEVT_CHAR_HOOK, &CTextEditor::OnCharHook, this);
  for (const int id : kCommands) {
    Bind(wxEVT_TOOL, [this](wxCommandEvent& event) { OnCommand(event.GetId()); }, id);
  }
}

std::intptr_t CTextEditor::DoModal() {
  const bool first = GetHandle() == nullptr;
  if (!CreateOnce(title_, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)) return -1;
  if (first) Build();

  // The present size and name are passed along as fallbacks. The stored size may be any number, so
  // it goes through UsableFontSize before use.
  font_size_ = UsableFontSize(ReadDialogInt(kFontSizeValue, font_size_));
  font_name_ = ReadDialogString(kFontNameValue, font_name_);
  content_label_->SetLabelText(content_);
  // The icon belongs to the explanatory text, so both are shown or hidden together.
  content_label_->Show(!content_.empty());
  icon_->Show(!content_.empty());
  InitControl();
  AdjustLayout();
  GetSizer()->Layout();
  // Queued so that it runs inside the modal loop; a focus set right here could be replaced by the
  // dialog's own initial focus.
  CallAfter([this] { text_->SetFocus(); });
  return RunModal();
}

void CTextEditor::InitControl() {
  // An earlier opening may have left the control read-only, and Scintilla refuses text changes in
  // that state. The caller's setting goes back on below, after the text is in.
  text_->SetReadOnly(false);
  // The value -1 keeps the control's own scroll step.
  if (wheel_lines_ != -1) text_->m_wheelScrollLines = wheel_lines_;
  if (!font_name_.empty()) SetControlFace(font_name_);
  text_->SetFontPointSize(font_size_);
  text_->SetLineNumberDigits(gutter_digits_);
  const std::wstring text = JoinEditorLines(lines_);
  // As UTF-8 in one piece: no change events copying the whole text, no undo record.
  text_->SetTextUtf8(qorm::string::WideToUtf8(text));
  SetupColor();
  // The colouring is neither an undo step nor a change.
  PutCaret(0);
  text_->EmptyUndoBuffer();
  // From here on GetModify reports the user's edits alone, which is what OnCancel relies on for
  // its question.
  text_->SetSavePoint();
  text_->SetReadOnly(read_only_);
  // Has to come last, because SetupColor leaves the caret at the end and the reset above puts it
  // at 0.
  PutCaret(StartCaretPosition(text, caret_line_, caret_column_));
}

void CTextEditor::SetupColor() {
  const qorm::mfc::SkinSource& skin = GetSkinSource();
  const bool dark = skin.UseDarkSkin(IsSkinned());
  qorm::mfc::ColorRef background = kLightBackground;
  if (dark) {
    text_->m_lineNumberColor = kDarkNumberColor;
    text_->m_gutterColor = kDarkGutterColor;
    background = skin.SkinColor(kDarkBackgroundColorId);
    const wxColour text = qorm::mfc::ToWxColour(skin.SkinColor(kDarkTextColorId));
    // Scintilla draws text that no lexer has styled in style 0, while the default style covers the
    // area without text. Both need the colour, or the two would differ.
    for (const int style : {static_cast<int>(wxSTC_STYLE_DEFAULT), 0}) {
      text_->StyleSetForeground(style, text);
    }
    // Scintilla's caret is black unless told otherwise and would hardly show on the dark
    // background.
    text_->SetCaretForeground(text);
  } else {
    text_->m_lineNumberColor = kLightNumberColor;
    text_->m_gutterColor = kLightGutterColor;
  }
  for (const int style : {static_cast<int>(wxSTC_STYLE_DEFAULT), 0}) {
    text_->StyleSetBackground(style, qorm::mfc::ToWxColour(background));
  }
  // Leaves the caret at the end of the text, so each caller places it again afterwards.
  PutCaret(text_->GetTextLengthChars());
  text_->Refresh();
}

void CTextEditor::AdjustLayout() {
  if (!toolbar_shown_ || toolbar_ == nullptr || text_ == nullptr || GetHandle() == nullptr) return;
  if (single_button_) {
    // With Cancel hidden, OK moves to the right edge where Cancel stood.
    cancel_->Hide();
    // The `true` makes the search go into nested sizers: OK sits in the bottom row, not directly
    // in the page sizer. Its border was the gap to Cancel.
    GetSizer()->GetItem(ok_, true)->SetBorder(0);
    if (!single_button_text_.empty()) ok_->SetLabel(single_button_text_);
  }
  Layout();
}

void CTextEditor::SetControlFace(const std::wstring& face) {
  // The whole face through the control's font: a name cut to the 31 characters of a Windows
  // font description would make fontconfig draw another font.
  text_->SetFont(wxFont(wxFontInfo(font_size_).FaceName(face)));
}

// `position` counts characters, while the control's own positions count UTF-8 bytes, hence
// PosFromChar. Behind two Japanese characters of three bytes each, character position 2 is byte
// position 6.
void CTextEditor::PutCaret(long position) {
  // Straight to an empty selection: moving the two ends one after the other would select
  // the text between them for a moment and offer it as the X primary selection.
  text_->SetEmptySelection(text_->PosFromChar(position));
  text_->EnsureCaretVisible();
}

void CTextEditor::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_TAB) {
    // A tab into the text wherever the focus is; a read-only control refuses it.
    text_->ReplaceSelection("\t");
    // Without Skip the key goes no further, so Tab does not also move the focus to the next
    // control.
    return;
  }
  // Many keyboard layouts report AltGr as Ctrl and Alt together; leaving Alt out keeps the
  // characters typed with it from starting a command.
  if (event.ControlDown() && !event.AltDown()) {
    switch (key) {
      // Each of these returns without Skip, otherwise the text control would handle the same key
      // again and, for example, paste twice.
      case 'C':
        OnCommand(kEditCopyCommand);
        return;
      case 'X':
        OnCommand(kEditCutCommand);
        return;
      case 'V':
        OnCommand(kEditPasteCommand);
        return;
      case 'F':
        OnCommand(kEditFindCommand);
        return;
      case 'G':
        OnCommand(kEditJumpCommand);
        return;
      default:
        break;
    }
  }
  if (key == WXK_F3) {
    OnCommand(event.ShiftDown() ? kEditFindPrevCommand : kEditFindNextCommand);
    return;
  }
  event.Skip();  // the control's own keys and the dialog's Escape and Enter rules
}

void CTextEditor::OnCommand(int id) {
  switch (id) {
    case kEditCutCommand:
      text_->Cut();
      break;
    case kEditCopyCommand:
      text_->Copy();
      break;
    case kEditPasteCommand:
      text_->Paste();  // the control takes text only
      break;
    case kEditUndoCommand:
      text_->Undo();
      break;
    case kEditRedoCommand:
      text_->Redo();
      break;
    case kEditFindCommand:
      OnEditFind();
      break;
    case kEditFindNextCommand:
      OnEditFindNext(true);
      break;
    case kEditFindPrevCommand:
      OnEditFindNext(false);
      break;
    case kEditTopCommand:
      PutCaret(0);
      break;
    case kEditJumpCommand:
      OnEditJump();
      break;
    case kEditBottomCommand:
      PutCaret(text_->GetTextLengthChars());
      break;
    case kEditFontSmallCommand:
      ApplyFontSize(SmallerFontSize(font_size_));
      break;
    case kEditFontLargeCommand:
      ApplyFontSize(LargerFontSize(font_size_));
      break;
    case kEditFontCommand:
      OnEditFont();
      break;
    default:
      break;
  }
}

// Searches from..to with the stored text and options, then selects the hit and scrolls to it.
// Without a hit it returns false before the selection is changed, so a repeated search starts from
// the same place.
bool CTextEditor::Find(long from, long to, bool down) {
  qorm::mfc::FINDTEXTEXW find;
  find.chrg = {from, to};
  find.lpstrText = find_text_;
  const unsigned long flags = (down ? qorm::mfc::FR_DOWN : 0) |
                              (match_case_ ? qorm::mfc::FR_MATCHCASE : 0) |
                              (whole_word_ ? qorm::mfc::FR_WHOLEWORD : 0);
  if (text_->FindText(flags, regex_, find) < 0) return false;
  // chrg held the range to search; chrgText comes back with the bounds of the hit.
  text_->SetSel(find.chrgText.cpMin, find.chrgText.cpMax);
  text_->EnsureCaretVisible();
  return true;
}

void CTextEditor::OnEditFind() {
  // Until something is found or the find dialog is cancelled.
  for (;;) {
    // A new dialog for each round, filled from the members, so after a miss it opens again with
    // what was just entered.
    CTextEditorFindDialog dialog(this);
    dialog.SetSkinned(IsSkinned());
    dialog.m_findText = find_text_;
    dialog.m_matchCase = match_case_;
    dialog.m_wholeWord = whole_word_;
    dialog.m_regex = regex_;
    dialog.m_direction = down_ ? 1 : 0;
    // Cancelling returns before the members are written, so the previous search settings stay in
    // force.
    if (dialog.DoModal() != qorm::mfc::IDOK) return;
    // Kept before the search runs, so find next and find previous can use the new text even when
    // this search finds nothing.
    find_text_ = dialog.m_findText;
    match_case_ = dialog.m_matchCase;
    whole_word_ = dialog.m_wholeWord;
    regex_ = dialog.m_regex;
    // Remembered for the dialog alone; find next and find previous bring their own direction.
    down_ = dialog.m_direction != 0;
    long start = 0;
    long end = 0;
    text_->GetSel(start, end);
    const FindRange range = FindDialogRange(down_, start, end, text_->GetTextLengthChars());
    if (Find(range.from, range.to, range.down)) return;
    MessageBeep();
  }
}

void CTextEditor::OnEditFindNext(bool down) {
  // There is nothing to repeat until the find dialog has been accepted with a text.
  if (find_text_.empty()) {
    MessageBeep();
    return;
  }
  long start = 0;
  long end = 0;
  text_->GetSel(start, end);
  // The search goes on from the edge of the selection that lies in its direction, so the present
  // hit is not found again. With characters 5 to 8 selected, the next search is given 8 and the
  // previous one 5.
  const FindRange range =
      down ? FindNextRange(end, text_->GetTextLengthChars()) : FindPreviousRange(start);
  if (!Find(range.from, range.to, range.down)) MessageBeep();
}

void CTextEditor::OnEditJump() {
  CInputDialog input(this);
  input.SetSkinned(IsSkinned());
  input.SetWindowTitle(title_.c_str());
  input.SetContentText(kJumpContent);
  input.SetLabelText(kJumpLabel);
  input.SetText(L"");
  // An empty value is let through as well; GoToLineTarget gets the text as typed and has to cope
  // with it.
  input.EnableEmptyInput(1);
  if (input.DoModal() != qorm::mfc::IDOK) return;
  const long length = text_->GetTextLengthChars();
  const long position = text_->LineIndex(GoToLineTarget(input.GetText(), text_->GetLineCount()));
  // A negative result or one at or past the end goes to the end of the text. With a length of 100,
  // -1 gives 100 and 40 stays 40.
  PutCaret(position < 0 || position >= length ? length : position);
}

void CTextEditor::ApplyFontSize(int size) {
  if (size == font_size_) return;  // the smallest size stays as it is
  font_size_ = size;
  text_->SetFontPointSize(font_size_);
  // The digits' width follows the font, so the gutter is set again after each font change.
  text_->SetLineNumberDigits(gutter_digits_);
  SetupColor();
  PutCaret(0);
}

// `face` and `points` are the preselection on the way in. They are overwritten only when a valid
// font was chosen, so on false the caller's values still hold.
bool CTextEditor::ChooseFont(std::wstring& face, int& points) {
  wxFontData data;
  data.SetInitialFont(wxFont(wxFontInfo(points).FaceName(face)));
  // Only face and size are taken over, so underline, strikeout and colour are not offered.
  data.EnableEffects(false);
  data.SetAllowSymbols(false);
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return false;
  face = chosen.GetFaceName().ToStdWstring();
  points = chosen.GetPointSize();
  return true;
}

void CTextEditor::OnEditFont() {
  // Asks the control, because font_name_ can be empty while the control draws in its default face.
  std::wstring face = text_->GetFontFaceName();
  int points = font_size_;
  if (!ChooseFont(face, points)) return;
  // The chosen size passes the same check as a stored one.
  font_size_ = UsableFontSize(points);
  font_name_ = face;
  // The whole font is set first, with font_size_ already updated, because SetControlFace builds it
  // from that size.
  SetControlFace(font_name_);
  text_->SetFontPointSize(font_size_);
  text_->SetLineNumberDigits(gutter_digits_);
  SetupColor();
  PutCaret(0);
}

void CTextEditor::OnOK() {
  wxBusyCursor wait;
  // Must happen before the base class ends the dialog, as GetText hands out lines_ and not the
  // control's content.
  text_->GetLines(lines_);
  CxDLLDialog::OnOK();
}

void CTextEditor::OnCancel() {
  // text_ is tested because the controls exist only after Build. No is the default button, and any
  // answer but Yes keeps the dialog open with the edits in it.
  if (text_ != nullptr && text_->GetModify() &&
      qorm::mfc::AppMessageBox(kDiscardQuestion, qorm::mfc::MB_YESNO | qorm::mfc::MB_ICONWARNING |
                                                     qorm::mfc::MB_DEFBUTTON2) != qorm::mfc::IDYES) {
    return;
  }
  CxDLLDialog::OnCancel();
}

// Stores the font without looking at `code`, so a font chosen in a session that ends with Cancel
// is kept although the text is discarded.
void CTextEditor::EndModal(int code) {
  WriteDialogInt(kFontSizeValue, font_size_);
  WriteDialogString(kFontNameValue, font_name_);
  CxDLLDialog::EndModal(code);
}

void CTextEditor::MessageBeep() {
  wxBell();
}

}  // namespace qord
