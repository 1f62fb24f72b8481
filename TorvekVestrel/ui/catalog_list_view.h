// The catalogue's list: the document's rows in four modes with their thumbnails.
#pragma once

#include <functional>
#include <string>

#include "TorvekVestrel/core/catalog_db.h"
#include "libQorm/mfc/controls/list_view.h"

namespace vestrel {

struct CatalogApp;

// Thin over CxListView: texts, info tips and thumbnails come from the document's rows;
// pictures are cached by Filename, so a search or a sort keeps them.
class CTorvekVestrelView : public qorm::mfc::CxListView {
 public:
  CTorvekVestrelView(wxWindow* parent, CatalogApp& app);
  ~CTorvekVestrelView() override;

  // Columns, styles, stored widths, colours, the stored mode and the image sizes.
  void OnInitialUpdate() override;

  // Shows the document's rows afresh: count, sort arrow, status text. Pictures stay.
  void View_refresh();
  // Takes the image sizes from the settings and forgets every picture.
  void View_rebuildImageLists();
  // Sorts the rows by the settings and shows them.
  void View_resort();
  // Mode 0 icons, 1 details, 2 small icons, 3 list.
  void View_setViewMode(int mode);

  // The record of the selected row; null without a selection.
  const ComponentRecord* GetSelectedRecord() const;

  // Called with the count text after each refresh (the frame's status bar).
  std::function<void(int count)> onCount;
  // Runs a command of the list (32822 on double click, the context menu's commands).
  std::function<void(int id)> onCommand;

 private:
  void SaveState();

  CatalogApp& app_;
  bool saved_ = false;
};

}  // namespace vestrel
