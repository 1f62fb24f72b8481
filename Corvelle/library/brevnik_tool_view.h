// What the online result and property dialogs show alike for one server tool, in the column
// at their right: a 3D preview along the tool axis, the product-page link, the property rows
// and the tool comment.
#pragma once

#include "Corvelle/online/brevnik_records.h"

class wxHyperlinkCtrl;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace qorm::cnc {
class Tool;
}
namespace qorm::mfc {
class CxOpenGLWnd;
class CxPropertyGridCtrl;
}  // namespace qorm::mfc

namespace Corvelle {

class BrevnikToolView {
 public:
  // Window ids: the templates' numbers less 40000.
  static constexpr int kPreviewId = 61002 - 40000;
  static constexpr int kGridId = 61005 - 40000;
  static constexpr int kCommentId = 61102 - 40000;
  static constexpr int kLinkId = 61103 - 40000;
  static constexpr int kLinkTextId = 61104 - 40000;  // the link's place, for a text that is no link

  // Creates the controls in `parent`, the property grid in colour scheme `grid_scheme`, and
  // returns their column: the preview grows by `preview_share` and the grid by the rest of
  // 100 per cent of a change in height.
  wxSizer* Create(wxWindow* parent, int grid_scheme, int preview_share);

  // The groups "基本情報" and "パラメータ" of `record` (empty values without one), every row
  // read-only, and its comment.
  void ShowProperties(const BrevnikLib::ToolRecord* record);
  // `tool` with its Z axis to the right and its Y axis up, fitted; without a tool the view
  // repaints empty. Under the wait cursor.
  void ShowPreview(const qorm::cnc::Tool* tool);
  // The record's product page as a link (an http or https address) or as plain text (any
  // other address); nothing without a record or a page.
  void ShowLink(const BrevnikLib::ToolRecord* record);

  qorm::mfc::CxOpenGLWnd* preview() const { return preview_; }
  qorm::mfc::CxPropertyGridCtrl* grid() const { return grid_; }

 private:
  qorm::mfc::CxOpenGLWnd* preview_ = nullptr;
  wxHyperlinkCtrl* link_ = nullptr;
  wxStaticText* link_text_ = nullptr;
  qorm::mfc::CxPropertyGridCtrl* grid_ = nullptr;
  wxStaticText* comment_ = nullptr;
};

}  // namespace Corvelle
