/*
 * Finds pictures by number, drawing the library's own from one table of icon names. LibraryIcon
 * and DiffViewerPicture each admit their own group of ids before reading that table. FindIcon
 * tries LibraryIcon first and then the icons the program registered.
 */
#include "libQord/icons.h"

#include <wx/image.h>

#include <span>

#include "libQord/input_value.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/pictures.h"

namespace qord {
namespace {

// Every picture of the library with its icon name.
std::span<const qorm::mfc::PictureName> LibraryPictureTable() {
  // A new id needs an entry here and a case in one of the two switches below, or it is answered
  // with an invalid bitmap.
  static const qorm::mfc::PictureName kPictures[] = {
      {kIconNeutral, "dialog-information"},
      {kIconInformation, "dialog-information"},
      {kIconError, "dialog-error"},
      {kIconWarning, "dialog-warning"},
      {kDiffViewerIcon, "qorm-compare"},
      {kArrowLast, "go-bottom"},
      {kArrowFirst, "go-top"},
      {kArrowNext, "go-down"},
      {kArrowPrevious, "go-up"},
  };
  return kPictures;
}

}  // namespace

wxBitmap LibraryIcon(unsigned id, int size) {
  switch (id) {
    case kIconNeutral:
    case kIconInformation:
    case kIconError:
    case kIconWarning:
      break;
    default:
      return wxBitmap();
  }
  if (size <= 0) return wxBitmap();
  return qorm::mfc::LoadPicture(LibraryPictureTable(), static_cast<int>(id), size);
}

wxBitmap DiffViewerPicture(unsigned id, int size) {
  switch (id) {
    case kDiffViewerIcon:
    case kArrowLast:
    case kArrowNext:
    case kArrowFirst:
    case kArrowPrevious:
      break;
    default:
      return wxBitmap();
  }
  if (size <= 0) return wxBitmap();
  return qorm::mfc::LoadPicture(LibraryPictureTable(), static_cast<int>(id), size);
}

wxBitmap FindIcon(unsigned id, int size) {
  // The viewer's ids are refused here, so 1021 goes on to the registered icons.
  wxBitmap icon = LibraryIcon(id, size);
  if (icon.IsOk()) return icon;
  icon = qorm::mfc::FindRegisteredIcon(id);
  // Only the width is compared. A registered icon of another width is scaled to a square, so 48 x
  // 48 becomes 32 x 32 for size 32; an invalid one must return before the conversion.
  if (!icon.IsOk() || icon.GetWidth() == size) return icon;
  return wxBitmap(icon.ConvertToImage().Scale(size, size, wxIMAGE_QUALITY_HIGH));
}

}  // namespace qord
