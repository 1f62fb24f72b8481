#include "Corvelle/library/brevnik_property_dialog.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Corvelle/library/brevnik_tool_view.h"
#include "Corvelle/library/dialog_size.h"
#include "Corvelle/library/share_sizer.h"
#include "Corvelle/online/brevnik_condition_grid.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/grid_ctrl.h"
#include "libQorm/mfc/opengl_wnd.h"
#include "libQorm/mfc/property_grid.h"

namespace Corvelle {

using namespace BrevnikLib;

namespace {
const wxColour kCellBackground(255, 255, 224);
}  // namespace

CBrevnikPropertyDialog::CBrevnikPropertyDialog(wxWindow* parent)
    : qorm::mfc::CxDialog(kTemplateId, parent) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
}

CBrevnikPropertyDialog::~CBrevnikPropertyDialog() = default;

void CBrevnikPropertyDialog::Build() {
  const int gap = FromDIP(6);
  auto* label = new wxStaticText(this, wxID_ANY, L"被削材別加工条件：");
  conditions_grid_ = new qorm::mfc::CxGridCtrl(this, kConditionGridId, wxDefaultPosition,
                                               wxSize(FromDIP(560), FromDIP(300)));
  // A header click neither sorts nor selects a column.
  conditions_grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [](wxGridEvent&) {});
  preview_ = new qorm::mfc::CxOpenGLWnd(this, kPreviewId, wxDefaultPosition,
                                        wxSize(FromDIP(280), FromDIP(150)));
  preview_->background_top = 0x808080;
  preview_->background_bottom = 0xE1E1E1;
  link_ = new wxHyperlinkCtrl(this, kLinkId, L"製品情報はこちら", L"https://localhost/");
  link_text_ = new wxStaticText(this, kLinkTextId, wxString());
  link_->Hide();
  link_text_->Hide();
  grid_ = new qorm::mfc::CxPropertyGridCtrl(this, kGridId, wxDefaultPosition,
                                            wxSize(FromDIP(280), FromDIP(260)));
  grid_->SetColorScheme(102);
  comment_ = new wxStaticText(this, kCommentId, wxString());

  // Each part grows by its share of a change in the dialog's size: the condition grid 70 per
  // cent of the width; the preview 20 and the property grid 80 per cent of the height.
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(label, 0, wxBOTTOM, gap);
  left->Add(conditions_grid_, 1, wxEXPAND);
  auto* right = new ShareSizer(wxVERTICAL);
  right->Add(preview_, 2, wxEXPAND | wxBOTTOM, gap);
  right->Add(link_, 0, wxBOTTOM, gap);
  right->Add(link_text_, 0, wxBOTTOM, gap);
  right->Add(grid_, 8, wxEXPAND | wxBOTTOM, gap);
  right->Add(comment_, 0, wxEXPAND);
  auto* middle = new ShareSizer(wxHORIZONTAL);
  middle->Add(left, 7, wxEXPAND | wxRIGHT, gap);
  middle->Add(right, 3, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, L"閉じる"));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(middle, 1, wxEXPAND | wxALL, gap * 2);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
  SetSizer(column);
  const wxSize size = TemplateSizeInWorkArea(this, wxSize(621, 367));
  SetInitialSize(size.x, size.y);
  SetSize(size);
  SetCenterOnStart(true);

  FillConditionGrid();
  FillBrevnikProperties(*grid_, record);
  comment_->SetLabel(record ? record->COMMENT : std::wstring());
  grid_->LoadLeftColumnWidth(kTemplateId);
  // The last column follows the grid's width whenever the dialog is resized.
  conditions_grid_->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    StretchSoon();
  });
}

void CBrevnikPropertyDialog::FillConditionGrid() {
  qorm::mfc::CxGridCtrl& g = *conditions_grid_;
  static const std::map<int, std::vector<CuttingCondition>> kNone;
  const std::vector<ConditionGridRow> rows = BuildConditionGrid(conditions ? *conditions : kNone);
  const auto& columns = ConditionGridColumns();

  g.BeginBatch();
  if (g.GetNumberRows() == 0 && g.GetNumberCols() == 0) {
    g.CreateGrid(0, kConditionGridColumns, wxGrid::wxGridSelectCells);
  }
  g.ClearSelection();
  if (g.GetNumberRows() > 0) g.DeleteRows(0, g.GetNumberRows());
  g.stretch_last_column = true;
  g.EnableEditing(false);
  // The first column is the fixed one: the work materials on the label colour.
  g.SetRowLabelSize(0);
  g.SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int c = 0; c < kConditionGridColumns; ++c) {
    g.SetColLabelValue(c, columns[static_cast<std::size_t>(c)].header);
    g.SetColSize(c, FromDIP(columns[static_cast<std::size_t>(c)].width));
  }
  g.LoadColumnWidths(static_cast<int>(kTemplateId));

  g.AppendRows(static_cast<int>(rows.size()));
  const int line_height = g.GetDefaultRowSize();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ConditionGridRow& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < kConditionGridColumns; ++c) {
      g.SetCellValue(r, c, row.cells[static_cast<std::size_t>(c)]);
      switch (columns[static_cast<std::size_t>(c)].align) {
        case GridAlign::kLeftTop: g.SetCellAlignment(r, c, wxALIGN_LEFT, wxALIGN_TOP); break;
        case GridAlign::kCentre: g.SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE); break;
        case GridAlign::kRight: g.SetCellAlignment(r, c, wxALIGN_RIGHT, wxALIGN_CENTRE); break;
      }
    }
    // The fixed first column on the header's colour, the others on pale yellow; the grid's
    // empty area below the rows keeps the window colour.
    g.SetCellBackgroundColour(r, 0, g.GetLabelBackgroundColour());
    for (int c = 1; c < kConditionGridColumns; ++c) g.SetCellBackgroundColour(r, c, kCellBackground);
    g.SetReadOnly(r, 0);
    g.SetRowSize(r, line_height * row.lines);
  }
  g.EndBatch();
  g.ForceRefresh();
  g.StretchLastColumn();
}

void CBrevnikPropertyDialog::StretchSoon() {
  if (stretch_pending_) return;
  stretch_pending_ = true;
  CallAfter([this] {
    stretch_pending_ = false;
    conditions_grid_->StretchLastColumn();
  });
}

void CBrevnikPropertyDialog::OnInitDialogEx() {
  if (tool != nullptr) {
    ShowBrevnikPreview(*preview_, tool);
  } else {
    ShowBrevnikPreview(*preview_, nullptr);
  }
  ShowBrevnikProductLink(*link_, *link_text_, record);
  Layout();
}

int CBrevnikPropertyDialog::DoModal() {
  if (!Create(L"Brevnik 工具プロパティ")) return wxID_CANCEL;
  Build();
  const int code = ShowModal();
  SaveLayout();
  return code;
}

void CBrevnikPropertyDialog::SaveLayout() {
  if (layout_saved_ || conditions_grid_ == nullptr) return;
  layout_saved_ = true;
  conditions_grid_->SaveColumnWidths(static_cast<int>(kTemplateId));
  grid_->SaveLeftColumnWidth(kTemplateId);
}

bool CBrevnikPropertyDialog::Destroy() {
  SaveLayout();
  return qorm::mfc::CxDialog::Destroy();
}

}  // namespace Corvelle
