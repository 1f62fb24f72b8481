/*
 * Builds a message dialog from the public fields of CxTaskDialog when DoModal runs, shows it and
 * returns the id of the pressed button. Callers set the fields first; DoModal then lays out icon,
 * texts, radio buttons, check box and buttons, and the handlers write the user's choices back into
 * the fields and call the virtual notifications. CxMessageTaskDialog presets the fields by message
 * kind, and the free functions at the end choose kind, buttons and default for common messages.
 */
#include "libQorm/mfc/dialogs/task_dialog.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <map>

#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/platform/process.h"
#include "libQorm/string/code_page.h"

namespace qorm::mfc {
namespace {

// The stock wx id of a common button, so GTK gives it its usual label.
int StockWxId(int button_id) {
  // The result only serves to create the button: DoModal ends the dialog with the original
  // `button_id`, not with this one.
  switch (button_id) {
    case IDOK:
      return wxID_OK;
    case IDCANCEL:
      return wxID_CANCEL;
    case IDYES:
      return wxID_YES;
    case IDNO:
      return wxID_NO;
    case IDRETRY:
      return wxID_RETRY;
    default:
      return wxID_CLOSE;
  }
}

wxBitmap IconBitmap(TaskIcon icon, const wxIcon& custom) {
  switch (icon) {
    case TaskIcon::kInformation:
      return wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX);
    case TaskIcon::kWarning:
    case TaskIcon::kShield:
      return wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX);
    case TaskIcon::kError:
      return wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX);
    case TaskIcon::kCustom:
      // An invalid bitmap tells DoModal to leave the icon out.
      return custom.IsOk() ? wxBitmap(custom) : wxBitmap();
    case TaskIcon::kNone:
      break;
  }
  return wxBitmap();
}

// A static text that shows `text` as it is: no mnemonics, no markup.
wxStaticText* PlainText(wxWindow* parent, const std::wstring& text, int wrap) {
  auto* label = new wxStaticText(parent, wxID_ANY, wxString());
  // SetLabelText escapes ampersands, so "A&B" shows as written; text passed to the constructor
  // would be read as having a mnemonic.
  label->SetLabelText(text);
  if (wrap > 0) label->Wrap(wrap);
  return label;
}

}  // namespace

CxTaskDialog::CxTaskDialog(wxWindow* owner) {
  owner_ = owner;
  if (owner_ == nullptr && wxTheApp != nullptr) owner_ = wxTheApp->GetTopWindow();
  if (wxTheApp != nullptr) window_title = wxTheApp->GetAppDisplayName().ToStdWstring();
}

void CxTaskDialog::SetMainIconKind(int kind) {
  // The present icon goes in as the fallback, so an unknown kind keeps it.
  main_icon_ = TaskIconOfKind(kind, main_icon_);
  if (kind == 4) custom_icon = wxIcon();
}

void CxTaskDialog::SetMainIcon(int kind, unsigned icon_id) {
  SetMainIconKind(kind);
  if (kind != 4 || icon_id == 0) return;
  const wxBitmap icon = FindRegisteredIcon(icon_id);
  // SetMainIconKind has already cleared `custom_icon`, so an id without an icon leaves none from
  // an earlier call.
  if (icon.IsOk()) custom_icon.CopyFromBitmap(icon);
}

int CxTaskDialog::DoModal() {
  if (wxTheApp == nullptr) return 0;
  wxDialog dialog;
  // Creation is a separate step so that a failure can be reported as 0.
  if (!dialog.Create(owner_, wxID_ANY, window_title, wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
    return 0;
  }
  OnCreated(&dialog);
  // Dialog units depend on the dialog's font, so the conversion has to wait until the dialog
  // exists. One horizontal unit is a quarter of the average character width: at 8 pixels per
  // character, a width of 240 gives 480 pixels. The value -1 means no wrapping.
  const int wrap = width > 0 ? dialog.ConvertDialogToPixels(wxSize(width, 0)).x : -1;

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmap icon = IconBitmap(main_icon_, custom_icon);
  if (icon.IsOk()) top->Add(new wxStaticBitmap(&dialog, wxID_ANY, icon), 0, wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  if (!main_instruction.empty()) {
    wxStaticText* heading = PlainText(&dialog, main_instruction, wrap);
    wxFont bold = heading->GetFont();
    bold.MakeBold().MakeLarger();
    heading->SetFont(bold);
    texts->Add(heading, 0, wxBOTTOM, 8);
  }
  if (!content.empty()) texts->Add(PlainText(&dialog, content, wrap), 0, wxBOTTOM, 8);
  std::map<wxWindow*, int> radio_ids;
  for (size_t i = 0; i < radio_buttons.size(); ++i) {
    auto* radio = new wxRadioButton(&dialog, wxID_ANY, wxString(radio_buttons[i].text),
                                    wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    radio_ids[radio] = radio_buttons[i].id;
    // The first button of a group starts selected without sending an event, so the result is
    // preset to match. A value set before DoModal is overwritten when there are radio buttons.
    if (i == 0) chosen_radio_button = radio_buttons[i].id;
    radio->Bind(wxEVT_RADIOBUTTON, [this, id = radio_buttons[i].id](wxCommandEvent&) {
      chosen_radio_button = id;
      OnRadioButtonClicked(id);
    });
    texts->Add(radio, 0, wxBOTTOM, 4);
  }
  top->Add(texts, 1, wxALL | wxEXPAND, 10);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  if (!verification_text.empty()) {
    auto* check = new wxCheckBox(&dialog, wxID_ANY, wxString(verification_text));
    check->SetValue(verification_checked);
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
      verification_checked = event.IsChecked();
      OnVerificationClicked(verification_checked);
    });
    buttons->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  }
  buttons->AddStretchSpacer();
  std::vector<std::pair<wxButton*, int>> all;
  for (const TaskDialogButton& custom : custom_buttons) {
    all.emplace_back(new wxButton(&dialog, wxID_ANY, wxString(custom.text)), custom.id);
  }
  // Custom buttons alone suppress the common ones. With neither custom buttons nor flags, the
  // common list still supplies OK, which `all.front()` below relies on.
  if (custom_buttons.empty() || common_buttons != 0) {
    for (int id : CommonButtonIds(common_buttons)) {
      all.emplace_back(new wxButton(&dialog, StockWxId(id)), id);
    }
  }
  wxButton* default_control = all.front().first;
  for (auto& [button, id] : all) {
    // A `default_button` of 0, or one that matches no button, leaves the first button as the
    // default.
    if (id == default_button) default_control = button;
    // The event is not skipped, so wxDialog's own handling of stock ids such as wxID_OK never
    // closes the dialog. That lets OnButtonClicked keep it open, and makes `id` the modal result.
    button->Bind(wxEVT_BUTTON, [this, &dialog, id = id](wxCommandEvent&) {
      if (!OnButtonClicked(id)) dialog.EndModal(id);
    });
    buttons->Add(button, 0, wxLEFT, 6);
  }
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  if (!footer.empty()) column->Add(PlainText(&dialog, footer, wrap), 0, wxALL, 10);
  dialog.SetSizerAndFit(column);
  default_control->SetDefault();
  default_control->SetFocus();

  // Escape and the close box cancel, whether or not a Cancel button is shown.
  dialog.SetEscapeId(wxID_NONE);
  // The hook sees keys before the focused control does, and Skip passes the others on. Escape ends
  // the dialog without asking OnButtonClicked, so an override cannot hold the dialog open against
  // it.
  dialog.Bind(wxEVT_CHAR_HOOK, [this, &dialog](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      dialog.EndModal(IDCANCEL);
    } else if (event.GetKeyCode() == WXK_F1) {
      OnHelp();
    } else {
      event.Skip();
    }
  });
  dialog.Bind(wxEVT_CLOSE_WINDOW, [&dialog](wxCloseEvent&) { dialog.EndModal(IDCANCEL); });
  if (owner_ != nullptr) {
    dialog.CentreOnParent();
  } else {
    dialog.Centre();
  }
  // Runs after fitting and centring, so an override sees the final geometry.
  OnDialogConstructed(&dialog);
  if (topmost) BringToTopMost(&dialog);
  const int pressed = dialog.ShowModal();
  // The dialog object still exists here; it goes when DoModal returns.
  OnDestroyed();
  // The handlers above end with the IDCANCEL family of ids; the toolkit's own cancel id is mapped
  // to the same result, and a negative result becomes 0.
  if (pressed == wxID_CANCEL) return IDCANCEL;
  return pressed < 0 ? 0 : pressed;
}

void CxTaskDialog::OnCreated(wxDialog* /*dialog*/) {}
void CxTaskDialog::OnDialogConstructed(wxDialog* /*dialog*/) {}
void CxTaskDialog::OnDestroyed() {}
bool CxTaskDialog::OnButtonClicked(int /*button_id*/) {
  return false;
}
void CxTaskDialog::OnHyperlinkClicked(const std::wstring& target) {
  platform::OpenWebLink(string::WideToUtf8(target));
}
void CxTaskDialog::OnRadioButtonClicked(int /*radio_id*/) {}
void CxTaskDialog::OnVerificationClicked(bool /*checked*/) {}
void CxTaskDialog::OnHelp() {}

CxMessageTaskDialog::CxMessageTaskDialog(const std::wstring& text, wxWindow* owner, int kind,
                                         const std::wstring& instruction)
    : CxTaskDialog(owner) {
  // The width is in dialog units and makes long messages wrap.
  width = 240;
  SetMainIconKind(kind);
  common_buttons = TDCBF_OK_BUTTON;
  default_button = 0;
  content = text;
  main_instruction = instruction;
  // Replaces the application name that the base constructor put into the title.
  window_title = MessageKindCaption(kind);
}

int ShowMessageTaskDialog(wxWindow* owner, const std::wstring& text,
                          const std::wstring& main_instruction, int common_buttons,
                          int default_button, int kind) {
  CxMessageTaskDialog dialog(text, owner, kind, main_instruction);
  // These replace the constructor's presets of OK and first button, so they must be set before
  // DoModal reads them.
  dialog.common_buttons = common_buttons;
  dialog.default_button = default_button;
  return dialog.DoModal();
}

int ShowMessageBoxOfType(wxWindow* owner, const std::wstring& text, unsigned type) {
  // The combined flags are split into buttons, default and kind, so the kind settles caption and
  // icon as for other messages.
  const MessageBoxRequest request = MessageBoxRequestOfType(type);
  return ShowMessageTaskDialog(owner, text, L"", request.common_buttons, request.default_button,
                               request.kind);
}

int ShowAboutMessage(const std::wstring& text, wxWindow* parent) {
  CxMessageTaskDialog dialog(text, parent, 0, L"");
  // Kind 0 gave the dialog a caption and the information icon; this line and the next replace
  // both.
  dialog.window_title = L"バージョン情報";
  dialog.SetMainIcon(4, kAboutIconId);
  dialog.common_buttons = TDCBF_OK_BUTTON;
  dialog.default_button = IDOK;
  return dialog.DoModal();
}

int ShowCautionMessage(const std::wstring& text, wxWindow* owner) {
  return ShowMessageTaskDialog(owner, text, L"", TDCBF_OK_BUTTON, IDOK, 1);
}

int ShowWarningMessage(const std::wstring& text, wxWindow* owner) {
  return ShowMessageTaskDialog(owner, text, L"", TDCBF_OK_BUTTON, IDOK, 2);
}

int AskYesNo(const std::wstring& text, wxWindow* owner) {
  return ShowMessageTaskDialog(owner, text, L"", TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDYES, 0);
}

int ShowInformation(const std::wstring& text, wxWindow* parent) {
  return ShowMessageTaskDialog(parent, text, L"", TDCBF_OK_BUTTON, IDOK, 0);
}

int ShowError(const std::wstring& text, wxWindow* parent, const std::wstring& title) {
  return ShowMessageTaskDialog(parent, text, title, TDCBF_OK_BUTTON, IDOK, 2);
}

int AskYesNoCaution(const std::wstring& text, wxWindow* parent, int default_button) {
  // A `default_button` that is neither of the two ids leaves the first button as the default.
  return ShowMessageTaskDialog(parent, text, L"", TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                               default_button, 1);
}

}  // namespace qorm::mfc
