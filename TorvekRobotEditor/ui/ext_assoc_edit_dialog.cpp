/*
 * Collects one association, for a single extension or a range of numbers, in m_model, which holds
 * the state while the widgets mirror it. The radio buttons go through SetRangeMode and
 * SetOtherApp, which change the model and let UpdateStates derive what is checked and enabled.
 * Typed text flows the other way, and late: OnOK calls Exchange to read it, then the model's Check
 * to judge it, and lets the base close the dialog only when both accept.
 */
#include "TorvekRobotEditor/ui/ext_assoc_edit_dialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <utility>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "libQorm/mfc/dialogs/select_file_edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace {

constexpr int kRangeMin = 1;
constexpr int kRangeMax = 9999;
constexpr wchar_t kProgramFilter[] = L"すべてのファイル (*.*)|*.*||";
constexpr wchar_t kNotIntegerMessage[] = L"整数を入力してください。";

// The whole (trimmed) text as a decimal integer.
bool ParseInt(const wxString& text, int& value) {
  const std::string bytes =
      qorm::string::WideToUtf8(qorm::string::Trim(text.ToStdWstring()));
  if (bytes.empty()) return false;
  const char* first = bytes.data();
  const char* last = first + bytes.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12" gives
  // 12.
  if (*first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // Parsing must reach the end and fit an int. "12a" stops at the letter and fails although value
  // already holds 12, while a number too large for int leaves value unchanged; callers must go by
  // the result.
  return result.ec == std::errc() && result.ptr == last;
}

// A range number with its spin button (1 to 9999) that writes its value into the edit.
wxTextCtrl* AddNumber(wxWindow* parent, wxSizer* row, int editId, int spinId, int value,
                      wxSpinButton*& spin) {
  auto* edit = new wxTextCtrl(parent, editId, std::to_wstring(value), wxDefaultPosition,
                              wxSize(70, -1), wxTE_RIGHT);
  spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(kRangeMin, kRangeMax);
  spin->SetValue(value);
  // ChangeValue sends no text event, so the spin button's own write does not run the text handler
  // below.
  spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& event) {
    edit->ChangeValue(std::to_wstring(event.GetPosition()));
  });
  edit->Bind(wxEVT_TEXT, [edit, spin](wxCommandEvent&) {
    int typed = 0;
    // Out-of-range or unfinished input leaves the spin button where it was. Typing 10000 into an
    // empty edit moves it to 1, 10, 100 and 1000, and the last zero has no effect on it.
    if (ParseInt(edit->GetValue(), typed) && typed >= kRangeMin && typed <= kRangeMax) {
      spin->SetValue(typed);
    }
  });
  row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  return edit;
}

}  // namespace

CExtAssocEditDialog::CExtAssocEditDialog(wxWindow* parent, const std::wstring& ext,
                                         bool otherApp, const std::wstring& app)
    : baseDialog(365u, parent) {
  // A nonempty extension marks an existing pair, for which UpdateStates locks the extension and
  // the choice of mode.
  m_model.extFixed = !ext.empty();
  m_model.ext = ext;
  m_model.otherApp = otherApp;
  m_model.app = app;
  SetCenterOnStart(true, parent);
  SetResizeDirections(true, false);
  Create(L"拡張子とアプリケーションの設定");
  SetDialogIcon(LoadEditorBitmap(IDR_MAINFRAME, wxSize(32, 32)));

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, IDC_ASSOC_LABEL_EXT, L" 拡張子"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

  // Each pair of radio buttons is one group: a button without wxRB_GROUP joins the group of
  // the radio button made before it in the same parent.
  m_modeExt = new wxRadioButton(this, IDC_ASSOC_MODE_EXT, L"拡張子指定", wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
  column->Add(m_modeExt, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* extBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_ASSOC_EXT_GROUP, L""),
                                      wxHORIZONTAL);
  // UpdateStates walks the static box's children to enable or disable the group, so an input with
  // another parent would be left out.
  wxWindow* extParent = extBox->GetStaticBox();
  extBox->Add(new wxStaticText(extParent, wxID_ANY, L"拡張子："), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_ext = new wxTextCtrl(extParent, IDC_ASSOC_EXT, ext, wxDefaultPosition, wxSize(160, -1));
  extBox->Add(m_ext, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  column->Add(extBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  m_modeRange = new wxRadioButton(this, IDC_ASSOC_MODE_RANGE, L"連番指定");
  column->Add(m_modeRange, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  auto* rangeBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_ASSOC_RANGE_GROUP, L""),
                                        wxHORIZONTAL);
  wxWindow* rangeParent = rangeBox->GetStaticBox();
  m_start = AddNumber(rangeParent, rangeBox, IDC_ASSOC_RANGE_START, IDC_ASSOC_SPIN_START,
                      m_model.rangeStart, m_spinStart);
  rangeBox->Add(new wxStaticText(rangeParent, wxID_ANY, L" ～ "), 0, wxALIGN_CENTER_VERTICAL);
  m_end = AddNumber(rangeParent, rangeBox, IDC_ASSOC_RANGE_END, IDC_ASSOC_SPIN_END,
                    m_model.rangeEnd, m_spinEnd);
  column->Add(rangeBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  column->Add(new wxStaticText(this, IDC_ASSOC_LABEL_APP, L" 関連付けるアプリケーション"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_thisEditor = new wxRadioButton(this, IDC_ASSOC_THIS_EDITOR, L"Torvekロボットコードエディタ",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  column->Add(m_thisEditor, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  m_otherApp = new wxRadioButton(this, IDC_ASSOC_OTHER_APP, L"その他のアプリケーション");
  column->Add(m_otherApp, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  column->Add(new wxTextCtrl(this, IDC_ASSOC_APP, app, wxDefaultPosition, wxSize(380, -1)), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  AddOkCancel(this, column, L"OK");
  SetSizerAndFit(column);
  // The edit is found by its id, so it must have been created before this call.
  m_app = SetFileEdit(IDC_ASSOC_APP, kProgramFilter);

  m_modeExt->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRangeMode(false); });
  m_modeRange->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRangeMode(true); });
  m_thisEditor->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetOtherApp(false); });
  m_otherApp->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetOtherApp(true); });

  m_labelA = {IDC_ASSOC_LABEL_EXT, IDC_ASSOC_LABEL_APP};
  OnInitDialog();
  UpdateStates();
  if (!m_model.extFixed) m_ext->SetFocus();
}

void CExtAssocEditDialog::SetRangeMode(bool range) {
  m_model.rangeMode = range;
  UpdateStates();
}

void CExtAssocEditDialog::SetOtherApp(bool other) {
  m_model.otherApp = other;
  UpdateStates();
}

// Setting a radio button from code sends no event, so the handlers that lead here are not entered
// again.
void CExtAssocEditDialog::UpdateStates() {
  const bool range = m_model.rangeMode;
  (range ? m_modeRange : m_modeExt)->SetValue(true);
  for (wxWindow* control : FindWindow(IDC_ASSOC_EXT_GROUP)->GetChildren()) control->Enable(!range);
  for (wxWindow* control : FindWindow(IDC_ASSOC_RANGE_GROUP)->GetChildren()) control->Enable(range);
  // Must follow the loops above, since a fixed pair in extension mode would otherwise get its
  // extension edit enabled again.
  if (m_model.extFixed) {
    m_modeExt->Disable();
    m_modeRange->Disable();
    m_ext->Disable();
  }
  (m_model.otherApp ? m_otherApp : m_thisEditor)->SetValue(true);
  m_app->Enable(m_model.otherApp);
  if (m_app->GetButton() != nullptr) m_app->GetButton()->Enable(m_model.otherApp);
}

// Stops at the first number that does not parse, so the start is reported before the end. The
// extension and program are copied after that and keep their old model values on failure. In
// extension mode the range texts are not read, so leftovers there cannot block OK.
bool CExtAssocEditDialog::Exchange() {
  if (m_model.rangeMode) {
    const std::pair<wxTextCtrl*, int*> numbers[] = {{m_start, &m_model.rangeStart},
                                                    {m_end, &m_model.rangeEnd}};
    for (auto [edit, value] : numbers) {
      if (!ParseInt(edit->GetValue(), *value)) {
        qorm::mfc::ShowWarningMessage(kNotIntegerMessage, this);
        edit->SetFocus();
        edit->SelectAll();
        return false;
      }
    }
  }
  m_model.ext = m_ext->GetValue().ToStdWstring();
  m_model.app = m_app->GetValue().ToStdWstring();
  return true;
}

void CExtAssocEditDialog::OnOK() {
  if (!Exchange()) return;
  const ExtAssocEditModel::Verdict verdict = m_model.Check();
  // Check may have tidied the extension, so the edit shows the result even when a warning follows.
  // In range mode the extension is not in use and its text is left alone.
  if (!m_model.rangeMode) m_ext->ChangeValue(m_model.ext);
  if (!verdict.message.empty()) {
    qorm::mfc::ShowWarningMessage(verdict.message, this);
    if (verdict.focus == ExtAssocEditModel::Focus::kExtension) m_ext->SetFocus();
    if (verdict.focus == ExtAssocEditModel::Focus::kApplication) m_app->SetFocus();
    return;
  }
  baseDialog::OnOK();
}

}  // namespace robot_editor
