/*
 * Edits a private copy of the launcher's settings, which the caller fetches through GetSettings
 * after the dialog ends with OK. The constructor lays out the controls and fills them from the
 * copy. OnOK checks the timeout text first and writes to the copy only when it is a valid integer,
 * so a refused or cancelled dialog leaves the copy as it was given.
 */
#include "TorvekRobotEditorLauncher/ui/setup_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <optional>
#include <string>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/string/code_page.h"

namespace launcher {
namespace {

// Decodes the literals explicitly as UTF-8; a plain char pointer given to wxString would be
// converted by the current locale and could garble the Japanese texts.
wxString U8(const char* text) {
  return wxString::FromUTF8(text);
}

// The text as an int, as an integer exchange reads it: blanks around it allowed, an optional
// sign, decimal digits, within the range of int.
std::optional<int> ParseInteger(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // Empty text and text of blanks alone end here, so the range below holds at least one character
  // and reading *begin is valid.
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand: "+5" is
  // read as "5".
  if (*begin == '+') ++begin;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The error code covers missing digits and values beyond int, such as 2147483648. The pointer
  // check refuses text left over after the number: "2x" stops at the x. A lone "+" leaves an empty
  // range.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace

CTorvekRobotEditorLauncherSetupDialog::CTorvekRobotEditorLauncherSetupDialog(
    const LauncherSettings& settings)
    : CxDialog(135u, nullptr), settings_(settings) {
  SetSavePlacement(false);
  SetSkinned(false);
  Create(U8("Torvekロボットコードエディタランチャー"), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* options = new wxStaticBoxSizer(wxVERTICAL, this, U8("オプション"));
  options->GetStaticBox()->SetId(1009);
  wxWindow* box = options->GetStaticBox();
  filter_select_ = new wxCheckBox(
      box, kFilterSelectId,
      U8("Torvekロボットコードエディタで開く前にフィルター選択ダイアログを表示する"));
  single_instance_ =
      new wxCheckBox(box, kSingleInstanceId, U8("すべてのファイルを単一ウィンドウで開く"));
  file_name_sort_ = new wxCheckBox(box, kFileNameSortId, U8("ファイル名でソートして開く"));
  file_name_sort_->Disable();  // shown, but it cannot be changed here
  for (wxCheckBox* check : {filter_select_, single_instance_, file_name_sort_}) {
    options->Add(check, 0, wxALL, 4);
  }
  auto* timeout_row = new wxBoxSizer(wxHORIZONTAL);
  timeout_row->Add(new wxStaticText(box, wxID_ANY, U8("ファイル受信タイムアウト値：")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 4);
  timeout_ = new wxTextCtrl(box, kTimeoutId, wxString(), wxDefaultPosition, wxSize(60, -1));
  timeout_row->Add(timeout_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  timeout_row->Add(new wxStaticText(box, wxID_ANY, U8("(既定値 2)")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 4);
  options->Add(timeout_row, 0, wxALL, 0);
  column->Add(options, 0, wxEXPAND | wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new qorm::mfc::CxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new qorm::mfc::CxButton(this, wxID_CANCEL, U8("キャンセル")), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(column);

  // Any value other than 0 shows as ticked. OK then writes 1 for a ticked box, so a stored 5
  // becomes 1.
  filter_select_->SetValue(settings_.EnableFilterSelect != 0);
  single_instance_->SetValue(settings_.EnableSingleInstance != 0);
  file_name_sort_->SetValue(settings_.EnableFileNameSort != 0);
  timeout_->SetValue(std::to_string(settings_.Timeout));
}

void CTorvekRobotEditorLauncherSetupDialog::OnInitDialogEx() {
  SetTopMost();
}

void CTorvekRobotEditorLauncherSetupDialog::OnOK() {
  // Parsed before any field is assigned, so a bad timeout cannot leave the settings half changed.
  // " 10 " gives 10.
  const std::optional<int> timeout = ParseInteger(timeout_->GetValue().ToStdString(wxConvUTF8));
  if (!timeout) {
    qorm::mfc::AppMessageBox(L"整数を入力してください。", qorm::mfc::MB_OK | qorm::mfc::MB_ICONWARNING);
    timeout_->SetFocus();
    timeout_->SelectAll();
    // Leaving without calling CxDialog::OnOK keeps the dialog open, with the refused text selected
    // for retyping.
    return;
  }
  // EnableFileNameSort is not read back: its box is disabled, and settings_ still holds the value
  // it was given.
  settings_.EnableFilterSelect = filter_select_->GetValue() ? 1 : 0;
  settings_.EnableSingleInstance = single_instance_->GetValue() ? 1 : 0;
  settings_.Timeout = *timeout;
  CxDialog::OnOK();
}

}  // namespace launcher
