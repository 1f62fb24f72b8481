// What the online result and property dialogs show alike for one server tool: its property
// rows, its 3D preview along the tool axis and the product-page link.
#pragma once

#include "Corvelle/online/brevnik_records.h"

class wxHyperlinkCtrl;
class wxStaticText;

namespace qorm::cnc {
class Tool;
}
namespace qorm::mfc {
class CxOpenGLWnd;
class CxPropertyGridCtrl;
}  // namespace qorm::mfc

namespace Corvelle {

// Rebuilds `grid` with the groups "基本情報" and "パラメータ" of `record` (empty values
// without one), every row read-only.
void FillBrevnikProperties(qorm::mfc::CxPropertyGridCtrl& grid, const BrevnikLib::ToolRecord* record);

// Shows `tool` in `preview` with its Z axis to the right and its Y axis up, fitted; without a
// tool the view repaints empty. Under the wait cursor.
void ShowBrevnikPreview(qorm::mfc::CxOpenGLWnd& preview, const qorm::cnc::Tool* tool);

// The record's product page in `link` (an http or https address) or as plain text in `text`
// (any other address); both hidden without a record or a page.
void ShowBrevnikProductLink(wxHyperlinkCtrl& link, wxStaticText& text,
                            const BrevnikLib::ToolRecord* record);

}  // namespace Corvelle
