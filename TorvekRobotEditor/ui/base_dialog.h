// The editor's dialog base: coloured labels of three kinds, link labels and side pictures.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "libQorm/mfc/dialogs/dialog.h"

namespace qorm::mfc {
class CxRichEditCtrl;
class CxStatic;
}

namespace robot_editor {

// The picture frame of the tool dialogs that SetSidePicture fills.
inline constexpr int IDC_SIDE_PICTURE = 1026;

// Every dialog of the editor derives from this. A derived dialog builds its controls, fills
// the lists (label ids of kind A, B, C, link ids, side pictures) and then calls
// OnInitDialog, which wraps each listed label once in a CxStatic in the same place:
//   kind A: bold, thin border (a one-pixel frame around the label), black text on RGB(221, 231, 238);
//   kind B: bold, thin border, white text on RGB(249, 162, 38);
//   kind C: bold, thin border, white text on RGB(196, 75, 68);
//   link:   transparent, underlined, hand cursor; a click opens it only when it is an
//           http(s) address.
// An id listed in two kinds takes the first kind's look (A before B before C); an id the
// dialog does not hold gets no wrapper.
class baseDialog : public qorm::mfc::CxDialog {
 public:
  baseDialog(unsigned template_id, wxWindow* parent);

  // Adds {1026, bitmap id}: the picture of the tool dialogs' frame 1026.
  void SetSidePicture(int bitmap_id);

  // The label that wraps `id`; null when none.
  qorm::mfc::CxStatic* GetWrappedLabel(int id) const;

  // The dialog sets its font on every control when it is first shown: the labels' bold and
  // underlined fonts, and the editor's font face and size of the panes named by
  // KeepEditorFont, are set again after that.
  bool TransferDataToWindow() override;

  // A text pane that shows program text as the editor does (its columns line up): it keeps
  // the editor's FontName and FontSize, not the dialog's font.
  void KeepEditorFont(qorm::mfc::CxRichEditCtrl* pane) { m_editorPanes.push_back(pane); }

 protected:
  // Wraps the listed labels and shows the side pictures; returns true.
  virtual bool OnInitDialog();

  std::vector<int> m_labelA;
  std::vector<int> m_labelB;
  std::vector<int> m_labelC;
  std::vector<int> m_links;
  std::vector<std::pair<int, int>> m_sidePictures;  // {control id, bitmap id}

 private:
  // The wrapper of `id`, made once (inside a one-pixel border frame when `bordered`); null
  // when the dialog has no window `id` or it is wrapped already.
  qorm::mfc::CxStatic* Wrap(int id, bool bordered);
  void ApplyFonts();

  std::map<int, qorm::mfc::CxStatic*> m_wrapped;  // owned by wx as children
  std::vector<qorm::mfc::CxStatic*> m_bold;
  std::vector<qorm::mfc::CxStatic*> m_underlined;
  std::vector<qorm::mfc::CxRichEditCtrl*> m_editorPanes;  // owned by wx as children
};

}  // namespace robot_editor
