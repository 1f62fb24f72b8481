#include "Corvelle/library/brevnik_property_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Corvelle/library/dialog_size.h"
#include "Corvelle/library/online_icon.h"
#include "Corvelle/library/share_sizer.h"
#include "Corvelle/online/brevnik_condition_grid.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/controls/grid_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"

namespace Corvelle {

using namespace BrevnikLib;

namespace {
const wxColour kCellBackground(255, 255, 224);
}  // namespace

CBrevnikPropertyDialog::CBrevnikPropertyDialog(wxWindow* parent)
    : qorm::mfc::CxDialog(kTemplateId, parent) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
  SetOnlineIcon(*this);
}

CBrevnikPropertyDialog::~CBrevnikPropertyDialog() = default;

void CBrevnikPropertyDialog::Build() {
  const int gap = FromDIP(6);
  auto* label = new wxStaticText(this, wxID_ANY, L"被削材別加工条件：");
  conditions_grid_ = new qorm::mfc::CxGridCtrl(this, kConditionGridId, wxDefaultPosition,
                                               wxSize(FromDIP(560), FromDIP(300)));
  // A header click neither sorts nor selects a column.
  conditions_grid_->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [](wxGridEvent&) {});

  // Each part grows by its share of a change in the dialog's size: the condition grid 70 per
  // cent of the width; the preview 20 and the property grid 80 per cent of the height.
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(label, 0, wxBOTTOM, gap);
  left->Add(conditions_grid_, 1, wxEXPAND);
  wxSizer* right = view_.Create(this, 102, 20);
  auto* middle = new ShareSizer(wxHORIZONTAL);
  middle->Add(left, 7, wxEXPAND | wxRIGHT, gap);
  middle->Add(right, 3, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, L"閉じる"));
  LayOutAtTemplateSize(*this, middle, buttons, wxSize(621, 367));

  FillConditionGrid();
  view_.ShowProperties(record);
  view_.grid()->LoadLeftColumnWidth(kTemplateId);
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
  view_.ShowPreview(tool);
  view_.ShowLink(record);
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
  view_.grid()->SaveLeftColumnWidth(kTemplateId);
}

bool CBrevnikPropertyDialog::Destroy() {
  SaveLayout();
  return qorm::mfc::CxDialog::Destroy();
}

}  // namespace Corvelle
