/*
 * Builds the about box in its constructor: a banner on top, then the icon beside the product line
 * and version, then the OK button. The version text starts empty and is filled once the base class
 * has set up the finished controls.
 */
#include "TorvekRobotEditor/ui/about_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/app/win_app_rules.h"
#include "libQorm/util/file_version.h"

namespace robot_editor {

namespace {

qorm::util::Version ProgramVersion() {
  // The cast gives null when the running application is not a CxWinApp; the version is then read
  // from the module's file.
  if (auto* app = dynamic_cast<qorm::mfc::CxWinApp*>(wxTheApp)) return app->GetModuleVersion();
  qorm::util::Version version;
  qorm::util::ReadFileVersion(qorm::filesystem::Path::GetModulePath().ToFsPath(), version.major,
                              version.minor, version.build, version.revision);
  return version;
}

}  // namespace

std::wstring AboutVersionLine(const std::wstring& appName, const qorm::util::Version& version) {
  return appName + L" " + qorm::mfc::FormatVersionText(version);
}

CAboutDialog::CAboutDialog(wxWindow* parent) : baseDialog(100u, parent) {
  SetSavePlacement(false);
  Create(L"バージョン情報", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticBitmap(this, IDB_ABOUT_BANNER,
                                 LoadEditorBitmap(IDB_ABOUT_BANNER, wxSize(400, 72))),
              0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, IDR_MAINFRAME, LoadEditorBitmap(IDR_MAINFRAME, wxSize(32, 32))),
           0, wxALL, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, wxID_ANY, L"VELMORA Torvekストラヴォン"), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, IDC_VERSION_TEXT, wxEmptyString));
  row->Add(texts, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 12);
  column->Add(row, 1, wxEXPAND);
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  ok->SetDefault();
  column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizer(column);
  // Runs after SetSizer because the base looks controls up by id and lays them out; no label lists
  // are filled here, so nothing is wrapped.
  OnInitDialog();
  FindWindow(IDC_VERSION_TEXT)
      ->SetLabel(AboutVersionLine(wxTheApp->GetAppDisplayName().ToStdWstring(), ProgramVersion()));
  // Must follow SetLabel, so that the dialog is sized for the real version text.
  Fit();
}

}  // namespace robot_editor
