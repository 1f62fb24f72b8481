/*
 * Asks for one number in a modal dialog: DoModal builds the window once and loads the stored
 * offset into the field on each call, and OnOK reads the field back and stores it before the base
 * class takes over.
 */
#include "Lumivane/ui/dialogs/path_point_edit_offset_dialog.h"

#include "Lumivane/edit/point_range_ops.h"

namespace lumivane {

CPathPointEditOffsetNormDialog::CPathPointEditOffsetNormDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

int CPathPointEditOffsetNormDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"軸方向オフセット", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    LayOutNumericDialog(
        *this, {{kHeadingId, L" オフセットパラメータ", {{L"オフセット量", kOffsetId}}}}, kOffsetId);
  }
  offset = LoadAxialOffset();
  SetNumericField(*this, kOffsetId, offset);
  return ShowModal();
}

void CPathPointEditOffsetNormDialog::OnOK() {
  offset = CommitNumericField(*this, kOffsetId);
  StoreAxialOffset(offset);
  baseDialog::OnOK();
}

}  // namespace lumivane
