/*
 * Fills the offset fields from the parameter object that CommandOffset::Parameters() returns by
 * reference, and writes them back into that same object when the page is left. The constructor
 * only reads it, so an edit reaches the parameters through OnKillActive alone.
 */
#include "Lumivane/ui/command_page_offset.h"

#include <cmath>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/ui/command_page_fields.h"

namespace lumivane {

using namespace command_page_fields;

CCommandPage_Offset::CCommandPage_Offset(wxWindow* book) : CCommandPage(book, kOffsetPageId) {
  const OffsetParameters& values = CommandOffset::Parameters();
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, gap, gap);
  grid->AddGrowableCol(1);
  AddNumberField(*this, *grid, kLeftWidthItem, L"左側", values.leftWidth, kMinWidth, kMaxWidth);
  AddNumberField(*this, *grid, kRightWidthItem, L"右側", values.rightWidth, kMinWidth, kMaxWidth);
  AddNumberField(*this, *grid, kOffsetCountItem, L"回数", values.count, OffsetParameters::kMinCount,
                 OffsetParameters::kMaxCount);
  page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
  page->Add(AddRadioPair(*this, L"コーナー", kCornerFlatId, L"フラット", kCornerRoundId,
                         L"ラウンド", values.corner),
            0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
  AddOkCancel(*page);
  SetSizer(page);
  InitLabels();
}

bool CCommandPage_Offset::OnKillActive() {
  // The base class decides first: if it refuses, no parameter has been touched yet, so the stored
  // set is not left half updated.
  if (!CCommandPage::OnKillActive()) return false;
  OffsetParameters& values = CommandOffset::Parameters();
  values.leftWidth = FieldNumber(*this, kLeftWidthItem);
  values.rightWidth = FieldNumber(*this, kRightWidthItem);
  // Rounds to the nearest whole number where a bare cast would cut off: 2.6 gives 3, not 2.
  values.count = static_cast<int>(std::lround(FieldNumber(*this, kOffsetCountItem)));
  values.corner = RadioValue(*this, kCornerRoundId);
  return true;
}

}  // namespace lumivane
