/*
 * Shows the document's records as a list that holds no copies: a row number is an index into
 * app_.doc.records, and the callbacks fetch text, tips and pictures from there. Whoever changes or
 * reorders the records must therefore call View_refresh. A header click updates the sort settings,
 * sorts the document and refreshes, while menu choices and activation leave through onCommand.
 */
#include "TorvekVestrel/ui/catalog_list_view.h"

#include <wx/listctrl.h>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "TorvekVestrel/ui/vestrel_pictures.h"
#include "libQorm/mfc/controls/command_popup.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/platform/profile.h"

namespace vestrel {

CTorvekVestrelView::CTorvekVestrelView(wxWindow* parent, CatalogApp& app)
    : CxListView(parent, wxID_ANY), app_(app) {
  SetTextCallback([this](int row, int column) -> std::wstring {
    // The records can shrink before View_refresh sets the new count, so a row requested in between
    // may lie past the end.
    if (row < 0 || row >= static_cast<int>(app_.doc.records.size())) return {};
    return ListCellText(app_.doc.records[static_cast<size_t>(row)], column);
  });
  SetInfoTipCallback([this](int row) -> std::wstring {
    if (row < 0 || row >= static_cast<int>(app_.doc.records.size())) return {};
    return ListInfoTip(app_.doc.records[static_cast<size_t>(row)]);
  });
  SetPictureCallbacks(
      [this](int row) -> std::wstring {
        if (row < 0 || row >= static_cast<int>(app_.doc.records.size())) return {};
        // The file name identifies the picture because it moves with the record when sorting,
        // whereas the row number does not.
        return app_.doc.records[static_cast<size_t>(row)][kColFilename];
      },
      [this](int row) -> wxImage {
        if (row < 0 || row >= static_cast<int>(app_.doc.records.size())) return {};
        return LoadThumbnail(
            ThumbnailPath(app_.Folder(), app_.doc.records[static_cast<size_t>(row)]),
            GetBackColour());
      });
  Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
    // The settings must change first, since View_resort sorts by them.
    View_headerClick(app_.settings.user, event.GetColumn());
    View_resort();
  });
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (GetSelectedIndex() != -1 && onCommand) onCommand(ID_COMPONENT_PROPERTY);
  });
  // The context menu "編集": copy the name, the component's properties.
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    const bool selected = GetSelectedIndex() != -1;
    wxPoint at = event.GetPosition();
    // A menu opened from the keyboard has no position; converting that marker to client
    // coordinates would turn it into a meaningless point.
    at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
    const int id = qorm::mfc::PopupCommandMenu(
        *this,
        {{ID_COPY_NAME, L"コンポーネント名をコピー"},
         {ID_COMPONENT_PROPERTY, L"コンポーネント情報..."}},
        [selected](int) { return qorm::mfc::CommandItemState{selected, false}; }, at);
    if (id != 0 && onCommand) onCommand(id);
  });
}

CTorvekVestrelView::~CTorvekVestrelView() {
  // Covers the case where SaveState was not called earlier; otherwise the saved_ flag makes this
  // do nothing.
  SaveState();
}

void CTorvekVestrelView::OnInitialUpdate() {
  CxListView::OnInitialUpdate();
  // Guards against adding the columns twice if initialisation runs again.
  if (GetColumnCount() == 0) {
    for (const ListColumnSpec& column : kListColumns) {
      AddColumn(column.header, column.right_aligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                column.width);
    }
  }
  if (qorm::mfc::CxListCtrl* report = GetReportList()) {
    report->SetSingleStyle(wxLC_SINGLE_SEL, true);
    report->SetSingleStyle(wxLC_HRULES, true);
    report->SetSingleStyle(wxLC_VRULES, true);
  }
  // The columns must exist before their stored widths can be applied.
  LoadColumnWidths(kListWidthId);
  if (!IsDark()) SetViewColours(*wxBLACK, wxColour(220, 220, 220));
  View_setViewMode(
      qorm::platform::ApplicationProfile().GetInt(L"System", L"IconLayout", kViewIcon));
  View_rebuildImageLists();
}

void CTorvekVestrelView::SaveState() {
  // Only the first call writes, so a layout change made after it is not stored.
  if (saved_) return;
  saved_ = true;
  qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
  profile.WriteInt(L"System", L"IconLayout", GetViewMode());
  SaveColumnWidths(kListWidthId);
}

void CTorvekVestrelView::View_refresh() {
  const int count = static_cast<int>(app_.doc.records.size());
  SetItemCount(count);
  SetSortArrow(app_.settings.user.SortItem, app_.settings.user.SortType == 0);
  if (onCount) onCount(count);
}

void CTorvekVestrelView::View_rebuildImageLists() {
  const ImageListSizes sizes = View_imageListSizes(app_.settings.user);
  SetPictureSize(kViewIcon, sizes.large);
  SetPictureSize(kViewSmallIcon, sizes.small);
  SetPictureSize(kViewList, sizes.list);
  SetPictureSize(kViewDetails, sizes.details);
  // Pictures already made have the old sizes, so they are dropped, and setting the current mode
  // again applies the new ones.
  DropPictures();
  SetViewMode(GetViewMode());
  Refresh();
}

void CTorvekVestrelView::View_resort() {
  Doc_sort(app_.doc, app_.settings.user);
  View_refresh();
}

void CTorvekVestrelView::View_setViewMode(int mode) {
  SetViewMode(mode);
}

// The pointer leads into the records vector: use it before the records are sorted or replaced, as
// it may then dangle or show another component.
const ComponentRecord* CTorvekVestrelView::GetSelectedRecord() const {
  const int row = GetSelectedIndex();
  if (row < 0 || row >= static_cast<int>(app_.doc.records.size())) return nullptr;
  return &app_.doc.records[static_cast<size_t>(row)];
}

}  // namespace vestrel
