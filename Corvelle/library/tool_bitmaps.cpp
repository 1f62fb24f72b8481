/*
 * Turns picture numbers into bitmaps through two tables that pair an index or enum value with an
 * icon name, which LoadPicture resolves at the asked size. Tool icons can also be loaded as a
 * whole into an image list. The special icon indexes and the mapping from codes come from the
 * browse tree code, so the icon table has to stay in step with its constants.
 */
#include "Corvelle/library/tool_bitmaps.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>

#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/browse_tree.h"
#include "libQorm/mfc/skin/theme.h"

namespace Corvelle {

std::span<const qorm::mfc::PictureName> ToolIconTable() {
  // By strip index; browse_tree.cpp says which type or category shows which.
  static const qorm::mfc::PictureName kIcons[] = {
      {0, "qorm-tool-square"},
      {1, "qorm-tool-ball"},
      {2, "qorm-tool-radius"},
      {3, "qorm-tool-face"},
      {4, "qorm-tool-chamfer"},
      {5, "qorm-tool-r-chamfer"},
      {6, "qorm-tool-roughing"},
      {7, "qorm-tool-lollipop"},
      {8, "qorm-tool-centre-drill"},
      {9, "qorm-tool-drill"},
      {10, "qorm-tool-reamer"},
      {11, "qorm-tool-tap"},
      {12, "qorm-tool-boring"},
      {13, "qorm-tool-counterbore"},
      {14, "qorm-tool-back-counterbore"},
      {15, "qorm-tool-wire"},
      {16, "qorm-tool-turning"},
      {17, "qorm-tool-saw"},
      {qorm::cnc::browser::kHolderIcon, "qorm-holder"},
      {19, "qorm-tool-other"},
      {qorm::cnc::browser::kAssemblyRootIcon, "qorm-assembly"},
      {qorm::cnc::browser::kSearchIcon, "system-search"},
      {qorm::cnc::browser::kUnknownIcon, "qorm-tool-other"},
  };
  // The span only points at the array, so the array is static to outlive the call.
  return kIcons;
}

std::span<const qorm::mfc::PictureName> ButtonPictureTable() {
  static const qorm::mfc::PictureName kButtons[] = {
      {static_cast<int>(ButtonPicture::kOpen), "document-open"},
      {static_cast<int>(ButtonPicture::kToolMode), "qorm-tool"},
      {static_cast<int>(ButtonPicture::kHolderMode), "qorm-holder"},
      {static_cast<int>(ButtonPicture::kAssemblyMode), "qorm-assembly"},
      {static_cast<int>(ButtonPicture::kAddTool), "qorm-tool-add"},
      {static_cast<int>(ButtonPicture::kAddHolder), "qorm-holder-add"},
      {static_cast<int>(ButtonPicture::kAddAssembly), "qorm-assembly-add"},
      {static_cast<int>(ButtonPicture::kOnline), "qorm-online"},
      {static_cast<int>(ButtonPicture::kSearch), "system-search"},
  };
  return kButtons;
}

wxBitmap DrawToolIcon(int index, int size) {
  return qorm::mfc::LoadPicture(ToolIconTable(), index, size);
}

wxBitmap DrawButtonPicture(ButtonPicture picture, int size, bool pressed) {
  const wxBitmap icon = qorm::mfc::LoadPicture(ButtonPictureTable(), static_cast<int>(picture), size);
  // A picture that failed to load is returned as it is, so the caller can still test IsOk() and
  // never gets a highlighted frame with nothing in it.
  if (!pressed || !icon.IsOk()) return icon;
  // The current mode: the picture on a highlight, framed, in colours its ink reads against
  // on either skin.
  const bool dark = qorm::mfc::GetColorTheme() == qorm::mfc::kDarkThemeId;
  // A 24-bit bitmap has no alpha channel, so the whole area is painted with the highlight before
  // the icon is drawn over it with its transparency.
  wxBitmap bitmap(size, size, 24);
  {
    // The inner block destroys this DC before the return, because a bitmap should not be used
    // elsewhere while it is selected into a wxMemoryDC.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(dark ? wxColour(31, 74, 122) : wxColour(190, 205, 230)));
    dc.Clear();
    dc.SetPen(wxPen(dark ? wxColour(120, 174, 237) : wxColour(60, 90, 150), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size, size);
    dc.DrawBitmap(icon, 0, 0, true);
  }
  return bitmap;
}

void LoadToolImage(wxImageList* list, int size) {
  if (list == nullptr) return;
  // Emptying comes before the size check, so an unsupported size such as 20 leaves the list empty
  // instead of holding icons of the former size.
  list->RemoveAll();
  if (size != 16 && size != 24 && size != 32 && size != 40) return;
  list->Create(size, size, true, 1);
  // Icons go in by ascending strip index, so that an icon's position in the list is its strip
  // index.
  for (int i = 0; i < qorm::cnc::browser::kToolIconCount; ++i) list->Add(DrawToolIcon(i, size));
}

int GetToolImageIndex(int code) {
  return qorm::cnc::browser::ToolImageIndex(code);
}

std::wstring GetToolAttachDirText(int code) {
  return qorm::cnc::browser::AttachDirText(code);
}

}  // namespace Corvelle
