// The library's modal plain-text editor: lines in, edited lines out after OK, with a
// line-number gutter, a toolbar, find, go to line, and a font size and face remembered in the
// program's profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libQord/dll_dialog.h"

class wxButton;
class wxKeyEvent;
class wxStaticBitmap;
class wxStaticText;

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace qord {

class CTextEditorToolBar;

class QORD_API CTextEditor : public CxDLLDialog {
 public:
  static constexpr int kTextItem = 1025;
  static constexpr int kIconItem = 1026;
  static constexpr int kToolBarItem = 1027;
  static constexpr int kContentItem = 1019;

  // Template 1025, key "qord.Dialog:1025"; the title defaults to the application's name.
  explicit CTextEditor(wxWindow* parent = nullptr);
  ~CTextEditor() override;

  void SetWindowTitle(const wchar_t* title);
  // Shown with an icon below the text area when not empty.
  void SetContentText(const wchar_t* text);
  // One button labelled `text` (when not empty) in Cancel's place, ending with OK; takes
  // effect only while the toolbar is shown.
  void SetSingleButtonMode(const wchar_t* text);
  void EnableToolBar(int enable);
  void SetReadOnly(int read_only);
  // Where the caret starts, both from 0.
  void SetInitialCaretPos(int line, int column);
  // Digits of the line numbers; 0 or less: no gutter.
  void SetGutterWidth(int digits);
  // Lines per wheel notch; -1 keeps the control's own.
  void SetWheelScrollMultiplier(int lines);

  void SetText(const std::vector<std::wstring>& lines);
  // The lines as OK read them (as handed in after Cancel); returns their number.
  int GetText(std::vector<std::wstring>& lines) const;

  // 1 (IDOK), 2 (IDCANCEL) or -1 when the window cannot be made.
  std::intptr_t DoModal() override;

  // Writes "FontSize" and "FontName" to the profile whenever the dialog ends.
  void EndModal(int code) override;

 protected:
  // The gutter, background and text colours of the light or dark scheme; neither an undo
  // step nor a change.
  void SetupColor();
  // Single-button mode's buttons, while the toolbar is shown.
  void AdjustLayout();
  void OnOK() override;
  void OnCancel() override;
  // The beep of a find without a match.
  virtual void MessageBeep();
  // The font dialog over screen fonts, starting from `face` at `points`: false when it is
  // cancelled, else the chosen face and size in whole points.
  virtual bool ChooseFont(std::wstring& face, int& points);

 private:
  void Build();
  void InitControl();
  void OnCharHook(wxKeyEvent& event);
  void OnCommand(int id);
  void OnEditFind();
  void OnEditFindNext(bool down);
  void OnEditJump();
  void OnEditFont();
  // Applies a new font size: the control's font, the gutter, the colours, the caret at 0.
  void ApplyFontSize(int size);
  void SetControlFace(const std::wstring& face);
  void PutCaret(long position);
  bool Find(long from, long to, bool down);

  int gutter_digits_ = 6;
  int font_size_ = 10;
  int wheel_lines_ = -1;
  int caret_column_ = 0;
  int caret_line_ = 0;
  bool read_only_ = false;
  bool toolbar_shown_ = true;
  bool single_button_ = false;
  std::wstring title_;
  std::wstring content_;
  std::wstring single_button_text_;
  std::wstring font_name_;
  std::wstring find_text_;
  bool match_case_ = false;
  bool whole_word_ = false;
  bool regex_ = false;
  bool down_ = true;
  qorm::mfc::CxRichEditCtrl* text_ = nullptr;
  std::vector<std::wstring> lines_;
  CTextEditorToolBar* toolbar_ = nullptr;
  wxStaticBitmap* icon_ = nullptr;
  wxStaticText* content_label_ = nullptr;
  wxButton* ok_ = nullptr;
  wxButton* cancel_ = nullptr;
};

}  // namespace qord
