// The tree view of the component catalogue: dark colours and its strip of three pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>

namespace qorm::mfc {

// The id under which a program registers the tree's picture strip (RegisterIcon): three
// 16 x 16 pictures side by side, transparent by their alpha or, in a strip without alpha,
// where they are magenta (255, 0, 255).
inline constexpr unsigned kTreeImageStripId = 326;

// Our own strip of the catalogue tree's three pictures from the picture source, for the
// current skin: a closed folder, an open folder and a component.
wxBitmap DrawTreeImageStrip();

// A tree control that takes the dark colours under theme 3 (background 203, text 101) and
// keeps them for the selected item too, on the dark list's selection fill, never the light
// system highlight.
class CxTreeView : public wxTreeCtrl {
 public:
  CxTreeView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize,
             long style = wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxBORDER_THEME);
  ~CxTreeView() override;

  // The Explorer look of another platform: kept for callers, it changes nothing here.
  bool m_useExplorerTheme = false;

  // Applies the colours of the colour theme (see the class). Call once after creation.
  virtual void OnInitialUpdate();

  // Makes the tree's image list the strip registered under kTreeImageStripId, cut into
  // 16 x 16 pictures with magenta as the mask. Without a strip the list stays empty and no
  // message is shown.
  void LoadImageList();
  int GetImageCount() const;

  bool IsDark() const { return dark_; }

 private:
  // Paints the selected item in the tree's own colours over what the control drew.
  void PaintSelectedItem();

  std::unique_ptr<wxImageList> m_imageList;
  std::unique_ptr<wxEvtHandler> selection_painter_;
  bool dark_ = false;
};

}  // namespace qorm::mfc
