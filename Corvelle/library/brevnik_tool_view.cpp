/*
 * Builds the controls that show one server tool and fills them from a record. Create must come
 * first, since the other methods use the pointers it sets; the controls themselves belong to the
 * parent window. The methods for properties, preview and link work independently and blank their
 * part when given no tool. ShowLink switches controls on and off, so the caller lays out the
 * window afterwards.
 */
#include "Corvelle/library/brevnik_tool_view.h"

#include <wx/hyperlink.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "Corvelle/library/share_sizer.h"
#include "Corvelle/online/brevnik_result_list.h"
#include "Corvelle/store/record_preview.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"

namespace Corvelle {

using namespace BrevnikLib;

wxSizer* BrevnikToolView::Create(wxWindow* parent, int grid_scheme, int preview_share) {
  const int gap = parent->FromDIP(6);
  preview_ = new qorm::mfc::CxOpenGLWnd(parent, kPreviewId, wxDefaultPosition,
                                        parent->FromDIP(wxSize(280, 150)));
  preview_->background_top = 0x808080;
  preview_->background_bottom = 0xE1E1E1;
  link_ = new wxHyperlinkCtrl(parent, kLinkId, L"製品情報はこちら", L"https://localhost/");
  link_text_ = new wxStaticText(parent, kLinkTextId, wxString());
  // The link and the plain text take turns in the same place, so both start hidden until ShowLink
  // picks one.
  link_->Hide();
  link_text_->Hide();
  grid_ = new qorm::mfc::CxPropertyGridCtrl(parent, kGridId, wxDefaultPosition,
                                            parent->FromDIP(wxSize(280, 260)));
  grid_->SetColorScheme(grid_scheme);
  comment_ = new wxStaticText(parent, kCommentId, wxString());

  auto* column = new ShareSizer(wxVERTICAL);
  column->Add(preview_, preview_share, wxEXPAND | wxBOTTOM, gap);
  column->Add(link_, 0, wxBOTTOM, gap);
  column->Add(link_text_, 0, wxBOTTOM, gap);
  column->Add(grid_, 100 - preview_share, wxEXPAND | wxBOTTOM, gap);
  column->Add(comment_, 0, wxEXPAND);
  return column;
}

void BrevnikToolView::ShowProperties(const ToolRecord* record) {
  grid_->Freeze();
  grid_->Clear();
  for (const PropertyGroup& group : ToolPropertyGroups(record)) {
    wxPGProperty* parent = grid_->AddGroup(group.name);
    int n = 0;
    for (const PropertyRow& r : group.rows) {
      // The name is the group and a running number, such as "基本情報.2" for the third row, so rows
      // with equal captions stay distinct.
      grid_->AppendIn(parent, new wxStringProperty(
                                  r.name, wxString::Format("%s.%d", group.name, n++), r.value));
    }
  }
  grid_->SetAllReadOnly();
  grid_->ExpandAll();
  grid_->Thaw();
  comment_->SetLabel(record ? record->COMMENT : std::wstring());
}

void BrevnikToolView::ShowPreview(const qorm::cnc::Tool* tool) {
  wxBusyCursor wait;
  // Mesh changes need the view's own context; without it the picture is left as it was.
  if (!preview_->MakeCurrent()) return;
  preview_->ClearMeshes();
  // The tool lies along the view: its Z axis to the right, its Y axis up.
  preview_->ViewAngle(0.0, 90.0, 0.0, qorm::math::Point3{0.0, 0.0, 0.0});
  if (tool == nullptr) {
    preview_->Refresh();
    return;
  }
  preview_->culling = 1;
  const auto composition = qorm::cnc::preview::ComposeTool(*tool);
  for (const auto& part : composition.parts) preview_->AddMesh(part.mesh, part.preset);
  // Fitted last, when the meshes it measures are all in.
  preview_->ViewFit(true);
}

void BrevnikToolView::ShowLink(const ToolRecord* record) {
  const ProductLink page = record ? ProductLinkOf(*record) : ProductLink{};
  link_->Show(page.is_link);
  // Three cases: a link, a text that is no link, or neither when the text is empty.
  link_text_->Show(!page.is_link && !page.text.empty());
  if (page.is_link) {
    link_->SetURL(page.text);
    link_->SetToolTip(page.text);
  } else {
    link_text_->SetLabel(page.text);
  }
}

}  // namespace Corvelle
