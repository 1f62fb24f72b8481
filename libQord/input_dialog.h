// The library's input box: one value in a single-line edit, with title, explanatory text,
// label, icon and an optional check box.
#pragma once

#include <cstdint>
#include <string>

#include "libQord/dll_dialog.h"

class wxButton;
class wxCheckBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace qord {

class QORD_API CInputDialog : public CxDLLDialog {
 public:
  // Icon kinds of SetMainIcon.
  enum ICON { INFORMATION = 0, WARNING = 1, ERROR = 2, CUSTOM = 3 };

  // Template 1008; the title defaults to the application's name, the icon to the grey
  // neutral one while the kind stays 0.
  explicit CInputDialog(wxWindow* parent = nullptr);
  ~CInputDialog() override;

  void SetWindowTitle(const wchar_t* title);
  // The explanatory text above the label.
  void SetContentText(const wchar_t* text);
  // The label directly above the edit.
  void SetLabelText(const wchar_t* text);
  // Whether OK accepts an empty value (default on); without, OK beeps and stays open.
  void EnableEmptyInput(int enable);
  // Whether the box can be cancelled (default on); without, Escape, Cancel and the close
  // box do nothing.
  void EnableCancel(int enable);
  // Shows the check box with `text`, checked when `checked`.
  void EnableCheckBox(const wchar_t* text, int checked);

  // The value text; a null pointer gives an empty text.
  void SetText(const wchar_t* text);
  std::wstring GetText() const { return value_; }
  void SetInt(int value);
  // atoi of the value text.
  int GetInt() const;
  // The value with `decimals` decimals, rounded.
  void SetDouble(double value, int decimals);
  // The value text evaluated as an expression, atof of it when that fails.
  double GetDouble() const;
  // The check box's state read on OK.
  int IsChecked() const { return checked_ ? 1 : 0; }

  // Icon of `kind` (0 information, 1 warning, 2 error, 3 the icon `icon_id` of the library
  // or, failing that, one the program registered); the kind decides the sound when the box
  // opens. A kind outside 0..3 keeps the icon and only stores the kind.
  void SetMainIcon(ICON kind, unsigned icon_id = 0);

  // 1 (IDOK), 2 (IDCANCEL) or -1 when the window cannot be made.
  std::intptr_t DoModal() override;

 protected:
  void OnOK() override;
  void OnCancel() override;

 private:
  void Build();
  void OnClose(wxCloseEvent& event);

  wxBitmap icon_;
  bool empty_input_ = true;
  bool cancel_ = true;
  bool check_box_ = false;
  bool checked_ = false;
  std::wstring title_;
  std::wstring content_;
  std::wstring label_;
  std::wstring check_text_;
  std::wstring value_;
  int icon_kind_ = INFORMATION;

  wxStaticBitmap* icon_label_ = nullptr;
  wxStaticText* content_label_ = nullptr;
  wxStaticText* value_label_ = nullptr;
  wxTextCtrl* edit_ = nullptr;
  wxCheckBox* check_ = nullptr;
  wxButton* cancel_button_ = nullptr;
};

}  // namespace qord
