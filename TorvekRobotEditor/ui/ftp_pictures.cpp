/*
 * Maps the picture ids of the FTP client to icon names and loads bitmaps from them. The tables are
 * static arrays, so the returned spans stay valid for the whole run.
 */
#include "TorvekRobotEditor/ui/ftp_pictures.h"

#include <wx/imaglist.h>

#include <algorithm>

namespace robot_editor {

std::span<const qorm::mfc::PictureName> FtpPictureTable() {
  static const qorm::mfc::PictureName kPictures[] = {
      {IDI_FTP_DOWNLOAD, "qorm-download"},
      {IDI_FTP_UPLOAD, "qorm-upload"},
      {IDI_FTP_DELETE, "edit-delete"},
      {IDI_FTP_CONNECT, "qorm-ftp-connect"},
  };
  return kPictures;
}

std::span<const qorm::mfc::PictureName> FtpListPictureTable() {
  static const qorm::mfc::PictureName kPictures[] = {
      {kFtpImageParent, "qorm-folder-up"},
      {kFtpImageFolder, "folder"},
      {kFtpImageFile, "text-x-generic"},
  };
  return kPictures;
}

wxBitmap FtpIcon(int id, int size) {
  const wxBitmap icon = qorm::mfc::LoadPicture(FtpPictureTable(), id, size);
  // A failed load falls through, so callers get a usable bitmap either way. A size of 0 or less
  // becomes a 1 by 1 picture.
  if (icon.IsOk()) return icon;
  // An empty transparent picture of the asked size.
  wxImage empty(std::max(size, 1), std::max(size, 1));
  // GetAlpha gives null until the alpha channel exists, so this must come before the fill.
  empty.InitAlpha();
  std::fill_n(empty.GetAlpha(), empty.GetWidth() * empty.GetHeight(), static_cast<unsigned char>(0));
  return wxBitmap(empty);
}

wxImageList* CreateFtpImageList() {
  auto* list = new wxImageList(16, 16, true, 3);
  // An image's index is its position of adding, so this order must match the constants 0, 1 and 2.
  for (int image : {kFtpImageParent, kFtpImageFolder, kFtpImageFile}) {
    list->Add(qorm::mfc::LoadPicture(FtpListPictureTable(), image, 16));
  }
  return list;
}

}  // namespace robot_editor
