#include "Corvelle/library/brevnik_tool_view.h"

#include <wx/hyperlink.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "Corvelle/online/brevnik_result_list.h"
#include "Corvelle/store/record_preview.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/opengl_wnd.h"
#include "libQorm/mfc/property_grid.h"

namespace Corvelle {

using namespace BrevnikLib;

void FillBrevnikProperties(qorm::mfc::CxPropertyGridCtrl& grid, const ToolRecord* record) {
  grid.Freeze();
  grid.Clear();
  for (const PropertyGroup& group : ToolPropertyGroups(record)) {
    wxPGProperty* parent = grid.AddGroup(group.name);
    int n = 0;
    for (const PropertyRow& r : group.rows) {
      grid.AppendIn(parent,
                    new wxStringProperty(r.name, wxString::Format("%s.%d", group.name, n++), r.value));
    }
  }
  grid.SetAllReadOnly();
  grid.ExpandAll();
  grid.Thaw();
}

void ShowBrevnikPreview(qorm::mfc::CxOpenGLWnd& preview, const qorm::cnc::Tool* tool) {
  wxBusyCursor wait;
  if (!preview.MakeCurrent()) return;
  preview.ClearMeshes();
  // The tool lies along the view: its Z axis to the right, its Y axis up.
  preview.ViewAngle(0.0, 90.0, 0.0, qorm::math::Point3{0.0, 0.0, 0.0});
  if (tool == nullptr) {
    preview.Refresh();
    return;
  }
  preview.culling = 1;
  const auto composition = qorm::cnc::preview::ComposeTool(*tool);
  for (const auto& part : composition.parts) preview.AddMesh(part.mesh, part.preset);
  preview.ViewFit(true);
}

void ShowBrevnikProductLink(wxHyperlinkCtrl& link, wxStaticText& text, const ToolRecord* record) {
  const ProductLink page = record ? ProductLinkOf(*record) : ProductLink{};
  link.Show(page.is_link);
  text.Show(!page.is_link && !page.text.empty());
  if (page.is_link) {
    link.SetURL(page.text);
    link.SetToolTip(page.text);
  } else {
    text.SetLabel(page.text);
  }
}

}  // namespace Corvelle
