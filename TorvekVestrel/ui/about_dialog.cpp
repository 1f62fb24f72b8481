/*
 * Builds the about box from nested sizers and shows it modally, with the version taken from the
 * running application.
 */
#include "TorvekVestrel/ui/about_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "TorvekVestrel/core/catalog_frame.h"
#include "TorvekVestrel/ui/vestrel_pictures.h"
#include "libQorm/mfc/app/win_app.h"

namespace vestrel {

CAboutDlg::CAboutDlg(wxWindow* parent) : baseDialog(100u, parent) {
  SetSavePlacement(false);
  Create(L"バージョン情報", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticBitmap(this, 311, DrawAboutBand(400, 64)), 0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* icon = new wxStaticBitmap(this, 128, wxBitmap());
  icon->SetIcon(DrawAppIcon());
  row->Add(icon, 0, wxALL, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  qorm::util::Version version;
  // If the application object is of another type, the label is made from a default Version.
  if (auto* app = dynamic_cast<qorm::mfc::CxWinApp*>(wxTheApp)) version = app->GetModuleVersion();
  texts->Add(new wxStaticText(this, IDC_ABOUT_VERSION, AboutLabel(version)), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, wxID_ANY, kProductLine));
  row->Add(texts, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 12);
  column->Add(row, 1, wxEXPAND);
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  ok->SetDefault();
  column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
  // Comes last because the dialog's size is computed from the controls already in the sizer.
  SetSizerAndFit(column);
}

void RunAboutBox(wxWindow* parent) {
  // Can live on the stack because ShowModal returns only after the dialog has ended.
  CAboutDlg dialog(parent);
  dialog.ShowModal();
}

}  // namespace vestrel
