/*
 * Shows one component in a modal dialog: picture, name, comment, product link and a grid of its
 * properties. The constructor does nearly all the work, building the controls and then filling
 * them from the record and the folder's thumbnail. PropertyLinkOf decides twice about the link,
 * once for how it is shown and again in OnLink for whether it opens. The width of the grid's left
 * column is loaded at the start and stored when the dialog goes.
 */
#include "TorvekVestrel/ui/property_dialog.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/vestrel_pictures.h"
#include "libQorm/mfc/controls/link_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/code_page.h"

namespace vestrel {

namespace {

// Meant for 96 dpi; ScaleX turns it into the width for the current screen.
constexpr int kLeftColumnWidth96 = 120;
constexpr int kPictureSize = 160;

}  // namespace

CPropertyDialog::CPropertyDialog(wxWindow* parent, const CatalogApp& app,
                                 const ComponentRecord& record)
    : baseDialog(IDD_PROPERTY, parent), m_record(record) {
  // Comes before Create and before any control is made, so that they are built with the skin
  // choice already in place.
  SetSkinned(true);  // this dialog turns the dark skin on for itself
  Create(L"コンポーネント情報");
  SetIcon(DrawAppIcon(16));
  const bool dark = qorm::mfc::UseDarkSkin(true);

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"");
  group->GetStaticBox()->SetId(IDC_PROPERTY_GROUP);
  auto* picture = new wxStaticBitmap(group->GetStaticBox(), IDC_PROPERTY_PICTURE, wxBitmap(),
                                     wxDefaultPosition, wxSize(kPictureSize, kPictureSize));
  group->Add(picture, 0, wxALL, 4);
  top->Add(group, 0, wxALL, 8);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, IDC_PROPERTY_NAME, record[kColName]), 0, wxBOTTOM, 6);
  auto* comment =
      new wxTextCtrl(this, IDC_PROPERTY_COMMENT, CommentText(record[kColComment]),
                     wxDefaultPosition, wxSize(320, 90), wxTE_MULTILINE | wxTE_READONLY);
  right->Add(comment, 1, wxEXPAND | wxBOTTOM, 6);
  m_link = new qorm::mfc::CxLinkCtrl(this, IDC_PROPERTY_LINK, L"製品情報はこちらから");
  right->Add(m_link, 0, wxEXPAND);
  top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  column->Add(top, 0, wxEXPAND);

  m_grid = new qorm::mfc::CxPropertyGridCtrl(this, IDC_PROPERTY_GRID, wxDefaultPosition,
                                             wxSize(520, 300));
  column->Add(m_grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* close = new wxButton(this, wxID_CANCEL, L"閉じる");
  close->SetDefault();
  column->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(column);

  // The grid: the group 詳細 with the record's rows, each value also its description.
  wxPGProperty* details = m_grid->AddGroup(kPropertyGroup);
  for (const PropertyRow& row : PropertyRows(record)) {
    wxPGProperty* property =
        m_grid->AppendIn(details, new wxStringProperty(row.label, wxPG_LABEL, row.value));
    property->SetHelpString(row.value);
  }
  m_grid->ExpandAll();
  // The default goes in before the stored width is loaded; the other way round it would overwrite
  // the user's column.
  m_grid->SetSplitterPosition(qorm::mfc::ScaleX(kLeftColumnWidth96));
  m_grid->LoadLeftColumnWidth(static_cast<int>(IDD_PROPERTY));

  switch (PropertyLinkOf(record[kColURL])) {
    case PropertyLink::kHidden:
      m_link->Hide();
      break;
    // An inert link looks just like one that opens; the two part only in OnLink.
    case PropertyLink::kShownInert:
    case PropertyLink::kOpens:
      m_link->m_drawFocusRect = false;
      // The address replaces the caption given at creation, so the user sees the target itself.
      m_link->SetLabel(record[kColURL]);
      m_link->SetURL(record[kColURL]);
      break;
  }
  // The event is not skipped, so it ends here and OnLink alone decides whether the address opens.
  Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnLink(); });

  // The colour handed to LoadThumbnail has to match the dialog's face: theme colour 202 with the
  // dark skin, otherwise the window's own background.
  const wxColour face = dark ? wxColour(qorm::mfc::RedOf(qorm::mfc::GetThemeColor(202)),
                                        qorm::mfc::GreenOf(qorm::mfc::GetThemeColor(202)),
                                        qorm::mfc::BlueOf(qorm::mfc::GetThemeColor(202)))
                             : GetBackgroundColour();
  const wxImage thumbnail = LoadThumbnail(ThumbnailPath(app.Folder(), record), face);
  // Without a usable thumbnail the empty bitmap stays, and the control was created at 160 by 160.
  if (thumbnail.IsOk()) SetStaticImage(wxBitmap(thumbnail));
  Layout();
}

CPropertyDialog::~CPropertyDialog() {
  SaveLeftWidth();
}

void CPropertyDialog::SaveLeftWidth() {
  // Stores the width once; a later call, or one without a grid, does nothing.
  if (m_widthSaved || m_grid == nullptr) return;
  m_widthSaved = true;
  m_grid->SaveLeftColumnWidth(static_cast<int>(IDD_PROPERTY));
}

void CPropertyDialog::OnLink() {
  const std::wstring& url = m_record[kColURL];
  // Hidden and inert addresses stop here, so a click on a link that is merely shown has no effect.
  if (PropertyLinkOf(url) != PropertyLink::kOpens) return;
  // When s_openLink is set it takes the address in place of the system's browser.
  if (s_openLink) {
    s_openLink(url);
    return;
  }
  qorm::platform::OpenWebLink(qorm::string::WideToUtf8(url));
}

void RunPropertyDialog(wxWindow* parent, const CatalogApp& app, const ComponentRecord& record) {
  // The dialog lives on the stack and ShowModal returns only when it is closed, so app and record
  // need to stay valid just for this call.
  CPropertyDialog dialog(parent, app, record);
  dialog.ShowModal();
}

}  // namespace vestrel
